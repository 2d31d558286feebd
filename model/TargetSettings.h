#pragma once
// The nine target settings that every listed file's target record follows,
// kept in the user defaults under their keys and, while the main window
// works with them, in a working copy. A setting is given when it holds text
// other than the single blank " "; a numeric one when its number is not 0.
#include "model/FileData.h"
#include "model/SettingKeys.h"

#include <QString>

struct TargetSettings {
    QString _extNameSelectTitle;
    QString _vcodecSelectTitle;
    QString _resolutionSelectTitle;
    QString _framerateSelectTitle;
    QString _bitateSelectTitle;
    QString _acodecSelectTitle;
    QString _achannelSelectTitle;
    QString _asamplerateSelectTitle;
    QString _abitateSelectTitle;

    // Reads all nine from the user defaults (absent keys, and values out of
    // their range, give null strings).
    void refreshFromUserDefaults();
    // "extNameSelectTitle" is removed when empty or " ", the others when empty.
    void writeToUserDefaults() const;

    static bool isGiven(const QString& setting);

    // The shared rules, each taking the source's value where the setting is not given.
    static void frameSize(const QString& setting, const FileData& source, int32_t& width, int32_t& height);
    static int32_t channels(const QString& setting, const FileData& source);
    static QString text(const QString& setting, const QString& sourceValue);
    static int32_t bitrate(const QString& setting, int32_t sourceValue);
    // Kilobytes for `duration` seconds at the two rates in kbit/s.
    static double estimatedSize(double duration, double videoRate, double audioRate);
};

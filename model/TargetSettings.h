#pragma once
// The nine target settings that every listed file's target follows, and the
// custom frame size, kept in the user defaults under their keys and, while
// the main window works with them, in a working copy. A setting is given as
// targetsetting::isGiven tells; a numeric one when its number is not 0.
// The texts are what the user picked; TargetValues is what they mean, read
// by the one rule of each setting below.
#include "model/FileData.h"
#include "model/SettingKeys.h"
#include "model/TargetSettingTable.h"

#include <QString>

// A "WxH" frame size setting as values: "Custom" takes the custom width and
// height the user typed; any side of 0 (or a setting not given) is not set.
struct TargetFrameSize {
    bool custom = false;
    int32_t width = 0;
    int32_t height = 0;
};

// The custom frame size the user typed ("resolutionSelectCustom-Width" and
// -Height), which "Custom" stands for; a side not above 0 is not set.
struct CustomSize {
    qint64 width = 0;
    qint64 height = 0;
};

// The settings as values. Text not given reads as empty, a number not given
// (or written 0) as 0: the source's value, or the engine's own, stands.
struct TargetValues {
    QString extension;
    QString videoCodec;
    TargetFrameSize frameSize;
    double fps = 0;
    int32_t videoBitrate = 0;  // kbit/s
    QString audioCodec;
    int32_t channels = 0;  // "2(Stereo)" is 2
    int32_t sampleRate = 0;
    int32_t audioBitrate = 0;  // kbit/s

    // The value, or the source's where the setting gives none.
    template <typename T>
    static T orSource(const T& value, const T& source)
    {
        return value != T() ? value : source;
    }
};

struct TargetSettings {
    // The working copy, each as the user picked it (model/TargetSettingTable.h
    // lists them once; its entries reach these through operator[]).
    QString _extNameSelectTitle;
    QString _vcodecSelectTitle;
    QString _resolutionSelectTitle;
    QString _framerateSelectTitle;
    QString _bitateSelectTitle;
    QString _acodecSelectTitle;
    QString _achannelSelectTitle;
    QString _asamplerateSelectTitle;
    QString _abitateSelectTitle;
    CustomSize custom;

    QString& operator[](const TargetSettingInfo& setting) { return this->*setting.text; }
    const QString& operator[](const TargetSettingInfo& setting) const { return this->*setting.text; }

    // Reads all nine and the custom size from the user defaults (absent keys, and values out of
    // their range, give null strings).
    void refreshFromUserDefaults();
    // Reads one setting again from the user defaults.
    void refresh(const TargetSettingInfo& setting);
    // Reads the custom size again from the user defaults.
    void refreshCustomSize();
    // Saves all nine: each stored when given, removed when blank. The custom
    // size is the settings dialog's to write.
    void writeToUserDefaults() const;

    // All nine read into values, each by its rule below.
    TargetValues values() const;

    // The rule of each kind of setting, the one place a setting's text is read.
    static QString textOf(const QString& setting);
    static double numberOf(const QString& setting);        // the leading number
    static int32_t wholeNumberOf(const QString& setting);  // the leading whole number
    static TargetFrameSize frameSizeOf(const QString& setting);
};

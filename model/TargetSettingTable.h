#pragma once
// Every target setting described once: the key it is stored under, the
// profile value that gives a preset's own value of it, the flag the settings
// dialog reports it with, and whether it is a video setting. The preset loader, the settings dialog, the store and the
// working copy (model/TargetSettings.h) go through it instead of naming the
// settings again.
#include "model/SettingKeys.h"

#include <QString>
#include <array>

struct TargetSettings;

struct TargetSettingInfo {
    const QString& key;            // the user-default key
    const char* profileKey;        // the profile's "Parameter" key; nullptr: "ExtName" of "Main"
    QString TargetSettings::*text;  // where a working copy holds it
    qint64 flag;                    // the dialog's SettingFlag; 0: not in the dialog
    bool video;  // a video setting, which a preset of the audio category does not set
    // The dialog shows each option followed by `unit` and stores it without;
    // `keepItem` offers "keep the source's value" (the setting removed).
    const char* unit;
    bool keepItem;
};

// The nine, in the order profiles list them: the extension first, then the
// dialog's eight in the order of its pop-ups.
extern const std::array<TargetSettingInfo, 9> kTargetSettings;

namespace targetsetting {

// The setting the dialog reports with `flag`, or nullptr.
const TargetSettingInfo* byFlag(qint64 flag);
// The setting stored under `key`, or nullptr.
const TargetSettingInfo* byKey(const QString& key);
// The dialog's eight (all but the extension), in the order of its pop-ups.
bool inDialog(const TargetSettingInfo& setting);

// Whether a setting's text gives a value: absent, empty and the single blank
// " " give none (the source's value stands). The one place a blank is told.
bool isGiven(const QString& text);

// The kind of preset a category holds: the audio category's presets are audio presets.
PresetFileType presetFileType(const QString& category);
// Whether a preset of `kind` has video settings: an audio preset sets none.
bool setsVideo(PresetFileType kind);
// Whether loading a preset of `kind` sets `setting`.
bool presetSets(const TargetSettingInfo& setting, PresetFileType kind);

}  // namespace targetsetting

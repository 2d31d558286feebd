/*
 * Holds the nine target settings once, in one table, with lookups over it. byFlag and byKey scan
 * the table in order and return the first entry that matches. isGiven is the single test for a
 * blank value. presetSets combines an entry's video mark with the kind of preset being loaded.
 */
#include "model/TargetSettingTable.h"

#include "model/PresetCatalogue.h"
#include "model/TargetSettings.h"

using T = TargetSettings;

// The extension comes first. It has no profile key and flag 0, so it stays out of the dialog.
const std::array<TargetSettingInfo, 9> kTargetSettings = {{
    // key, profile value, working copy, dialog flag, video, unit, keep item
    {SettingKey::extName, nullptr, &T::_extNameSelectTitle, 0, false, nullptr, false},
    {SettingKey::vcodec, "vcodec", &T::_vcodecSelectTitle, kSettingVideoCodec, true, nullptr, false},
    {SettingKey::resolution, "s", &T::_resolutionSelectTitle, kSettingFrameSize, true, nullptr, true},
    {SettingKey::framerate, "r", &T::_framerateSelectTitle, kSettingFrameRate, true, " fps", true},
    {SettingKey::bitrate, "b", &T::_bitateSelectTitle, kSettingVideoBitrate, true, " kbps", true},
    {SettingKey::acodec, "acodec", &T::_acodecSelectTitle, kSettingAudioCodec, false, nullptr, false},
    {SettingKey::achannel, "ac", &T::_achannelSelectTitle, kSettingChannels, false, nullptr, true},
    {SettingKey::asamplerate, "ar", &T::_asamplerateSelectTitle, kSettingSampleRate, false, " hz", true},
    {SettingKey::abitrate, "ab", &T::_abitateSelectTitle, kSettingAudioBitrate, false, " kbps", true},
}};

namespace targetsetting {

const TargetSettingInfo* byFlag(qint64 flag)
{
    for (const TargetSettingInfo& setting : kTargetSettings)
        if (setting.flag != 0 && setting.flag == flag)
            return &setting;
    return nullptr;
}

const TargetSettingInfo* byKey(const QString& key)
{
    for (const TargetSettingInfo& setting : kTargetSettings)
        if (setting.key == key)
            return &setting;
    return nullptr;
}

bool inDialog(const TargetSettingInfo& setting) { return setting.flag != 0; }

// Only "" and " " count as not given: a value of two blanks counts as given.
bool isGiven(const QString& text) { return !text.isEmpty() && text != QLatin1String(" "); }

PresetFileType presetFileType(const QString& category)
{
    return isAudioCategory(category) ? kFileTypeAudio : kFileTypeVideo;
}

bool setsVideo(PresetFileType kind) { return kind != kFileTypeAudio; }

// In an audio preset, vcodec (a video setting) gives false and acodec gives true; in a video
// preset every setting gives true.
bool presetSets(const TargetSettingInfo& setting, PresetFileType kind) { return !setting.video || setsVideo(kind); }

}  // namespace targetsetting

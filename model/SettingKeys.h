#pragma once
// The user-default keys that more than one file reads or writes, letter for
// letter, and the numbered flags the advanced-settings dialog reports.
#include <QString>
#include <array>

namespace SettingKey {
// The nine target settings.
inline const QString extName = QStringLiteral("extNameSelectTitle");
inline const QString vcodec = QStringLiteral("vcodecSelectTitle");
inline const QString resolution = QStringLiteral("resolutionSelectTitle");
inline const QString framerate = QStringLiteral("framerateSelectTitle");
inline const QString bitrate = QStringLiteral("bitateSelectTitle");
inline const QString acodec = QStringLiteral("acodecSelectTitle");
inline const QString achannel = QStringLiteral("achannelSelectTitle");
inline const QString asamplerate = QStringLiteral("asamplerateSelectTitle");
inline const QString abitrate = QStringLiteral("abitateSelectTitle");
// The two numbers of the "Custom" frame size.
inline const QString customWidth = QStringLiteral("resolutionSelectCustom-Width");
inline const QString customHeight = QStringLiteral("resolutionSelectCustom-Height");
}  // namespace SettingKey

// The resolution setting that stands for the two custom numbers.
inline const QString kCustomResolution = QStringLiteral("Custom");

// One bit per target setting, as the advanced-settings dialog reports a change.
enum SettingFlag : qint64 {
    kSettingVideoCodec = 1,
    kSettingFrameSize = 2,
    kSettingFrameRate = 4,
    kSettingVideoBitrate = 8,
    kSettingAudioCodec = 16,
    kSettingChannels = 32,
    kSettingSampleRate = 64,
    kSettingAudioBitrate = 128,
};

// The kind of preset a settings dialog is opened for: an audio preset has no video settings.
enum PresetFileType : qint64 { kFileTypeVideo = 1, kFileTypeAudio = 2 };

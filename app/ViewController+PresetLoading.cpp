// Loading a preset and applying single target settings to every listed file.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "foundation/UserDefaults.h"
#include "model/KeptLength.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"
#include "model/StoredValues.h"

namespace {
void applyVideoTargets(const TargetValues& v, SimpleData& entry)
{
    FileData& target = entry.targetData;
    const FileData& source = entry.sourceData;
    v.frameSizeFor(source, target.width, target.height);
    target.fps = v.fps;
    target.bitrate = TargetValues::orSource(v.videoBitrate, source.bitrate);
    target.metadata_vcodec = TargetValues::orSource(v.videoCodec, source.metadata_vcodec);
}
}  // namespace

void ViewController::setViewChildesPf(const QString& requestedPath)
{
    const QString path = requestedPath.isEmpty() ? defaultProfilePath() : requestedPath;
    // A profile that cannot be read changes nothing (the picker names it).
    if (!stored::isUsableProfile(path)) {
        qCWarning(lcApp, "profile %s cannot be read; the target settings stay", qPrintable(path));
        return;
    }
    const bool audioOnly = isAudioCategory(picker->shownCategory());
    TargetSettings& s = targetSettings;
    if (!audioOnly) {
        s._vcodecSelectTitle = profileDefault(QStringLiteral("vcodec"), path);
        s._resolutionSelectTitle = profileDefault(QStringLiteral("s"), path);
        s._framerateSelectTitle = profileDefault(QStringLiteral("r"), path);
        s._bitateSelectTitle = profileDefault(QStringLiteral("b"), path);
    }
    s._extNameSelectTitle = profileExtension(path);
    s._acodecSelectTitle = profileDefault(QStringLiteral("acodec"), path);
    s._achannelSelectTitle = profileDefault(QStringLiteral("ac"), path);
    s._asamplerateSelectTitle = profileDefault(QStringLiteral("ar"), path);
    s._abitateSelectTitle = profileDefault(QStringLiteral("ab"), path);

    const TargetValues v = s.values();
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        FileData& target = entry->targetData;
        const FileData& source = entry->sourceData;
        if (!audioOnly)
            applyVideoTargets(v, *entry);
        target.extension = TargetValues::orSource(v.extension, source.extension);
        target.a_codec = TargetValues::orSource(v.audioCodec, source.a_codec);
        target.a_channel = TargetValues::orSource(v.channels, source.a_channel);
        target.a_bitrate = TargetValues::orSource(v.audioBitrate, source.a_bitrate);
        target.fileSize = estimatedSize(*entry);
    }
    s.writeToUserDefaults();
    reloadFileTable();
}

bool ViewController::customFrameSizeChosen() const
{
    return targetSettings._resolutionSelectTitle == kCustomResolution;
}

void ViewController::applyChangedSetting(qint64 flag, SimpleData& entry)
{
    TargetSettings& s = targetSettings;
    FileData& target = entry.targetData;
    const FileData& source = entry.sourceData;
    switch (flag) {
    case kSettingVideoCodec:
        s._vcodecSelectTitle = stored::targetSetting(SettingKey::vcodec);
        break;
    case kSettingFrameSize:
        if (stored::targetSetting(SettingKey::resolution) == kCustomResolution) {
            const qint64 customWidth = stored::customSizePart(SettingKey::customWidth);
            const qint64 customHeight = stored::customSizePart(SettingKey::customHeight);
            if (customWidth > 0)
                target.width = static_cast<int32_t>(customWidth);
            if (customHeight > 0)
                target.height = static_cast<int32_t>(customHeight);
            s._resolutionSelectTitle = QStringLiteral("%1x%2").arg(target.width).arg(target.height);
        } else {
            UserDefaults::remove(SettingKey::customWidth);
            UserDefaults::remove(SettingKey::customHeight);
            s._resolutionSelectTitle = stored::targetSetting(SettingKey::resolution);
            s.values().frameSizeFor(source, target.width, target.height);
        }
        break;
    case kSettingFrameRate:
        s._framerateSelectTitle = stored::targetSetting(SettingKey::framerate);
        target.fps = TargetValues::orSource(s.values().fps, target.fps);
        break;
    case kSettingVideoBitrate:
    case kSettingAudioBitrate: {
        // Both rates are read again, so the estimate counts both settings.
        s._bitateSelectTitle = stored::targetSetting(SettingKey::bitrate);
        s._abitateSelectTitle = stored::targetSetting(SettingKey::abitrate);
        const TargetValues v = s.values();
        target.bitrate = TargetValues::orSource(v.videoBitrate, source.bitrate);
        target.a_bitrate = TargetValues::orSource(v.audioBitrate, source.a_bitrate);
        target.fileSize = estimatedSize(entry);
        break;
    }
    case kSettingAudioCodec:
        s._acodecSelectTitle = stored::targetSetting(SettingKey::acodec);
        target.a_codec = TargetValues::orSource(s.values().audioCodec, source.a_codec);
        break;
    case kSettingChannels:
        s._achannelSelectTitle = stored::targetSetting(SettingKey::achannel);
        target.a_channel = TargetValues::orSource(s.values().channels, source.a_channel);
        break;
    case kSettingSampleRate:
        s._asamplerateSelectTitle = stored::targetSetting(SettingKey::asamplerate);
        target.a_samplerate = TargetValues::orSource(s.values().sampleRate, source.a_samplerate);
        break;
    default:
        break;
    }
}

void ViewController::settingChangedHandler(qint64 flag)
{
    if (fileList._fileArray.isEmpty())
        return;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray))
        applyChangedSetting(flag, *entry);
    reloadFileTable();
}

void ViewController::settingsResetHandler()
{
    if (fileList._fileArray.isEmpty())
        return;
    // The rate flags among them re-estimate the size.
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray))
        for (const SettingFlag flag : kAllSettingFlags)
            applyChangedSetting(flag, *entry);
    reloadFileTable();
}

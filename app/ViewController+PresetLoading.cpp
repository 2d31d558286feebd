// Loading a preset and applying single target settings to every listed file.
#include "app/ViewController.h"

#include "foundation/LeadingNumber.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"
#include "model/StoredValues.h"

namespace {
void applyVideoTargets(const TargetSettings& settings, SimpleData& entry)
{
    FileData& target = entry.targetData;
    const FileData& source = entry.sourceData;
    TargetSettings::frameSize(settings._resolutionSelectTitle, source, target.width, target.height);
    target.fps =
        TargetSettings::isGiven(settings._framerateSelectTitle) ? leadingDouble(settings._framerateSelectTitle) : 0;
    target.bitrate = TargetSettings::bitrate(settings._bitateSelectTitle, source.bitrate);
    target.metadata_vcodec = TargetSettings::text(settings._vcodecSelectTitle, source.metadata_vcodec);
}

// Re-estimates from the settings' own rates, falling back to the source's.
void reestimateSize(const TargetSettings& settings, SimpleData& entry)
{
    const FileData& source = entry.sourceData;
    const double video =
        TargetSettings::isGiven(settings._bitateSelectTitle) ? leadingDouble(settings._bitateSelectTitle) : 0;
    const double audio =
        TargetSettings::isGiven(settings._abitateSelectTitle) ? leadingDouble(settings._abitateSelectTitle) : 0;
    entry.targetData.fileSize = TargetSettings::estimatedSize(source.duration, video != 0 ? video : source.bitrate,
                                                              audio != 0 ? audio : source.a_bitrate);
}
}  // namespace

void ViewController::setViewChildesPf(const QString& requestedPath)
{
    const QString path = requestedPath.isEmpty() ? defaultProfilePath() : requestedPath;
    // A profile that cannot be read changes nothing (the picker names it).
    if (!stored::isUsableProfile(path)) {
        qWarning("profile %s cannot be read; the target settings stay", qPrintable(path));
        return;
    }
    const bool audioOnly = isAudioCategory(picker._functionItemTitle);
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

    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        FileData& target = entry->targetData;
        const FileData& source = entry->sourceData;
        if (!audioOnly)
            applyVideoTargets(s, *entry);
        target.extension = TargetSettings::text(s._extNameSelectTitle, source.extension);
        target.a_codec = TargetSettings::text(s._acodecSelectTitle, source.a_codec);
        target.a_channel = TargetSettings::channels(s._achannelSelectTitle, source);
        target.a_bitrate = TargetSettings::bitrate(s._abitateSelectTitle, source.a_bitrate);
        target.fileSize = TargetSettings::estimatedSize(target.duration, target.bitrate, target.a_bitrate);
    }
    s.writeToUserDefaults();
    reloadFileTable();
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
            TargetSettings::frameSize(s._resolutionSelectTitle, source, target.width, target.height);
        }
        break;
    case kSettingFrameRate: {
        s._framerateSelectTitle = stored::targetSetting(SettingKey::framerate);
        const double fps =
            TargetSettings::isGiven(s._framerateSelectTitle) ? leadingDouble(s._framerateSelectTitle) : 0;
        if (fps != 0)
            target.fps = fps;
        break;
    }
    case kSettingVideoBitrate:
    case kSettingAudioBitrate:
        s._bitateSelectTitle = stored::targetSetting(SettingKey::bitrate);
        s._abitateSelectTitle = stored::targetSetting(SettingKey::abitrate);
        if (flag == kSettingVideoBitrate)
            target.bitrate = TargetSettings::bitrate(s._bitateSelectTitle, source.bitrate);
        else
            target.a_bitrate = TargetSettings::bitrate(s._abitateSelectTitle, source.a_bitrate);
        reestimateSize(s, entry);
        break;
    case kSettingAudioCodec:
        s._acodecSelectTitle = stored::targetSetting(SettingKey::acodec);
        target.a_codec = TargetSettings::text(s._acodecSelectTitle, source.a_codec);
        break;
    case kSettingChannels:
        s._achannelSelectTitle = stored::targetSetting(SettingKey::achannel);
        target.a_channel = TargetSettings::channels(s._achannelSelectTitle, source);
        break;
    case kSettingSampleRate: {
        s._asamplerateSelectTitle = stored::targetSetting(SettingKey::asamplerate);
        const int32_t rate =
            TargetSettings::isGiven(s._asamplerateSelectTitle) ? leadingInt(s._asamplerateSelectTitle) : 0;
        target.a_samplerate = rate != 0 ? rate : source.a_samplerate;
        break;
    }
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
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        for (const SettingFlag flag : kAllSettingFlags)
            applyChangedSetting(flag, *entry);
        reestimateSize(targetSettings, *entry);
    }
    reloadFileTable();
}

// Loading a preset and applying single target settings. The settings are
// saved where the conversion reads them; every listed file's target follows
// from them (model/TargetPlan.h), so the rows are shown again.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"
#include "model/StoredValues.h"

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

    s.writeToUserDefaults();
    reloadFileTable();
}

bool ViewController::customFrameSizeChosen() const
{
    return targetSettings._resolutionSelectTitle == kCustomResolution;
}

void ViewController::applyChangedSetting(qint64 flag)
{
    TargetSettings& s = targetSettings;
    switch (flag) {
    case kSettingVideoCodec:
        s._vcodecSelectTitle = stored::targetSetting(SettingKey::vcodec);
        break;
    case kSettingFrameSize:
        // "Custom" stands for the two custom numbers, kept beside it; any
        // other size leaves them unused.
        if (stored::targetSetting(SettingKey::resolution) != kCustomResolution) {
            UserDefaults::remove(SettingKey::customWidth);
            UserDefaults::remove(SettingKey::customHeight);
        }
        s._resolutionSelectTitle = stored::targetSetting(SettingKey::resolution);
        s.custom = {UserDefaults::integer(SettingKey::customWidth), UserDefaults::integer(SettingKey::customHeight)};
        break;
    case kSettingFrameRate:
        s._framerateSelectTitle = stored::targetSetting(SettingKey::framerate);
        break;
    case kSettingVideoBitrate:
    case kSettingAudioBitrate:
        // Both rates are read again, so the estimate counts both settings.
        s._bitateSelectTitle = stored::targetSetting(SettingKey::bitrate);
        s._abitateSelectTitle = stored::targetSetting(SettingKey::abitrate);
        break;
    case kSettingAudioCodec:
        s._acodecSelectTitle = stored::targetSetting(SettingKey::acodec);
        break;
    case kSettingChannels:
        s._achannelSelectTitle = stored::targetSetting(SettingKey::achannel);
        break;
    case kSettingSampleRate:
        s._asamplerateSelectTitle = stored::targetSetting(SettingKey::asamplerate);
        break;
    default:
        break;
    }
}

void ViewController::settingChangedHandler(qint64 flag)
{
    if (files->isEmpty())
        return;
    applyChangedSetting(flag);
    reloadFileTable();
}

void ViewController::settingsResetHandler()
{
    if (files->isEmpty())
        return;
    for (const SettingFlag flag : kAllSettingFlags)
        applyChangedSetting(flag);
    reloadFileTable();
}

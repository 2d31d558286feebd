// Loading a preset and applying single target settings. The settings are
// saved where the conversion reads them; every listed file's target follows
// from them (model/TargetPlan.h), so the rows are shown again.
#include "app/ViewController.h"

#include "app/AppLogging.h"
#include "model/PresetCatalogue.h"
#include "model/PresetDefaults.h"
#include "model/StoredValues.h"

void ViewController::setViewChildesPf(const QString& requestedPath)
{
    const QString path = requestedPath.isEmpty() ? defaultProfilePath() : requestedPath;
    // A profile that cannot be read changes nothing (the picker names it).
    if (!stored::isUsableProfile(path)) {
        qCWarning(lcApp, "profile %s cannot be read; the target settings stay", qPrintable(path));
        return;
    }
    const PresetFileType kind = targetsetting::presetFileType(picker->shownCategory());
    takePresetDefaults(targetSettings, path,
                       [kind](const TargetSettingInfo& setting) { return targetsetting::presetSets(setting, kind); });
    // The picker may have cleared a custom size this preset leaves alone.
    targetSettings.refreshFromUserDefaults();
    reloadFileTable();
}

bool ViewController::customFrameSizeChosen() const
{
    return targetSettings._resolutionSelectTitle == kCustomResolution;
}

void ViewController::applyChangedSetting(qint64 flag)
{
    const TargetSettingInfo* setting = targetsetting::byFlag(flag);
    if (!setting)
        return;
    if (flag == kSettingFrameSize) {
        // "Custom" stands for the two custom numbers, kept beside it; any
        // other size leaves them unused.
        if (stored::targetSetting(SettingKey::resolution) != kCustomResolution)
            stored::removeCustomSize();
        targetSettings.refreshCustomSize();
    }
    targetSettings.refresh(*setting);
    // Both rates are read again, so the estimate counts both settings.
    if (flag == kSettingVideoBitrate || flag == kSettingAudioBitrate) {
        targetSettings.refresh(*targetsetting::byFlag(kSettingVideoBitrate));
        targetSettings.refresh(*targetsetting::byFlag(kSettingAudioBitrate));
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
    for (const TargetSettingInfo& setting : kTargetSettings)
        if (targetsetting::inDialog(setting))
            applyChangedSetting(setting.flag);
    reloadFileTable();
}

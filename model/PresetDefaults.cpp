/*
 * Reads each chosen setting's value from a preset profile and stores it both in the settings in
 * memory and in the stored user values.
 */
#include "model/PresetDefaults.h"

#include "model/ProfileReader.h"
#include "model/StoredValues.h"

QString presetDefault(const TargetSettingInfo& setting, const QString& path)
{
    // A setting without a profile key is the extension, read from ExtName in Main.
    if (!setting.profileKey)
        return profileExtension(path);
    return profileDefault(QLatin1String(setting.profileKey), path);
}

void takePresetDefaults(TargetSettings& settings, const QString& path,
                        const std::function<bool(const TargetSettingInfo&)>& which)
{
    for (const TargetSettingInfo& setting : kTargetSettings) {
        if (!which(setting))
            continue;
        settings[setting] = presetDefault(setting, path);
        stored::setTargetSetting(setting.key, settings[setting]);
    }
}

#pragma once
// A preset's own values of the target settings, as its profile gives them,
// and the one writer that puts them in place: loading a preset and the
// settings dialog's "Default" both go through it.
#include "model/TargetSettings.h"

#include <QString>
#include <functional>

// A preset's own value of `setting`: the extension as "ExtName" of "Main"
// gives it, any other the default of its "Parameter" value.
QString presetDefault(const TargetSettingInfo& setting, const QString& path);

// Takes the preset's own value of each setting `which` accepts into
// `settings` and saves it: stored when given, removed when blank. Settings
// `which` refuses keep their value, in `settings` and in the user defaults.
void takePresetDefaults(TargetSettings& settings, const QString& path,
                        const std::function<bool(const TargetSettingInfo&)>& which);

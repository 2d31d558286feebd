#include "model/TargetSettings.h"

#include "foundation/LeadingNumber.h"
#include "foundation/UserDefaults.h"
#include "model/StoredValues.h"

#include <array>

namespace {
// The fields in the order of kTargetSettingKeys.
template <typename Settings>
auto fieldsOf(Settings& s)
{
    return std::array{&s._extNameSelectTitle,   &s._vcodecSelectTitle,      &s._resolutionSelectTitle,
                      &s._framerateSelectTitle, &s._bitateSelectTitle,      &s._acodecSelectTitle,
                      &s._achannelSelectTitle,  &s._asamplerateSelectTitle, &s._abitateSelectTitle};
}
}  // namespace

void TargetSettings::refreshFromUserDefaults()
{
    const auto fields = fieldsOf(*this);
    for (int i = 0; i < 9; ++i)
        *fields[i] = stored::targetSetting(kTargetSettingKeys[i]);
    custom = {UserDefaults::integer(SettingKey::customWidth), UserDefaults::integer(SettingKey::customHeight)};
}

void TargetSettings::writeToUserDefaults() const
{
    const auto fields = fieldsOf(*this);
    for (int i = 0; i < 9; ++i) {
        const QString& value = *fields[i];
        const QString& key = kTargetSettingKeys[i];
        const bool keep = i == 0 ? (!value.isEmpty() && value != QLatin1String(" ")) : !value.isEmpty();
        if (keep)
            UserDefaults::setString(key, value);
        else
            UserDefaults::remove(key);
    }
}

TargetValues TargetSettings::values() const
{
    TargetValues v;
    v.extension = textOf(_extNameSelectTitle);
    v.videoCodec = textOf(_vcodecSelectTitle);
    v.frameSize = frameSizeOf(_resolutionSelectTitle);
    v.fps = numberOf(_framerateSelectTitle);
    // Rates are whole kbit/s, as the engine takes them.
    v.videoBitrate = static_cast<int32_t>(numberOf(_bitateSelectTitle));
    v.audioCodec = textOf(_acodecSelectTitle);
    v.channels = wholeNumberOf(_achannelSelectTitle);
    v.sampleRate = wholeNumberOf(_asamplerateSelectTitle);
    v.audioBitrate = static_cast<int32_t>(numberOf(_abitateSelectTitle));
    return v;
}

bool TargetSettings::isGiven(const QString& setting) { return !setting.isEmpty() && setting != QLatin1String(" "); }

QString TargetSettings::textOf(const QString& setting) { return isGiven(setting) ? setting : QString(); }

double TargetSettings::numberOf(const QString& setting) { return isGiven(setting) ? leadingDouble(setting) : 0; }

int32_t TargetSettings::wholeNumberOf(const QString& setting) { return isGiven(setting) ? leadingInt(setting) : 0; }

TargetFrameSize TargetSettings::frameSizeOf(const QString& setting)
{
    if (!isGiven(setting))
        return {};
    if (setting == kCustomResolution)
        return {true, 0, 0};
    const QStringList sides = setting.split(QLatin1Char('x'));
    return {false, leadingInt(sides.first()), leadingInt(sides.last())};
}

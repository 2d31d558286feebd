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

bool TargetSettings::isGiven(const QString& setting) { return !setting.isEmpty() && setting != QLatin1String(" "); }

void TargetSettings::frameSize(const QString& setting, const FileData& source, int32_t& width, int32_t& height)
{
    width = 0;
    height = 0;
    if (isGiven(setting)) {
        const QStringList pieces = setting.split(QLatin1Char('x'));
        width = leadingInt(pieces.first());
        height = leadingInt(pieces.last());
    }
    if (width == 0)
        width = source.width;
    if (height == 0)
        height = source.height;
}

int32_t TargetSettings::channels(const QString& setting, const FileData& source)
{
    if (!isGiven(setting))
        return source.a_channel;
    QString text = setting;
    const int label = int(text.indexOf(QLatin1String("(Stereo)")));
    if (label >= 0)
        text = text.left(label);
    const int32_t value = leadingInt(text);
    return value != 0 ? value : source.a_channel;
}

QString TargetSettings::text(const QString& setting, const QString& sourceValue)
{
    return isGiven(setting) ? setting : sourceValue;
}

int32_t TargetSettings::bitrate(const QString& setting, int32_t sourceValue)
{
    const double value = isGiven(setting) ? leadingDouble(setting) : 0.0;
    return value != 0 ? static_cast<int32_t>(value) : sourceValue;
}

double TargetSettings::estimatedSize(double duration, double videoRate, double audioRate)
{
    return duration * (videoRate + audioRate) * 0.125;
}

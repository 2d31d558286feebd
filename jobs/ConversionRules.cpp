#include "jobs/ConversionRules.h"

#include "foundation/LeadingNumber.h"
#include "model/SettingKeys.h"

namespace conversion {

FrameSize frameSize(const SimpleData& entry, const QString& resolution, CustomSize custom)
{
    FrameSize size{entry.targetData.width, entry.targetData.height};
    if (!entry.keepAspectratio && TargetSettings::isGiven(resolution)) {
        if (resolution == kCustomResolution) {
            if (custom.width > 0)
                size.width = static_cast<int32_t>(custom.width);
            if (custom.height > 0)
                size.height = static_cast<int32_t>(custom.height);
        } else {
            const QStringList pieces = resolution.split(QLatin1Char('x'));
            size.width = leadingInt(pieces.first());
            size.height = leadingInt(pieces.last());
        }
    }
    if (records::normalisedAngle(entry.convertRateAngle) % 180 == 90)
        std::swap(size.width, size.height);
    return size;
}

int32_t channels(const QString& setting)
{
    if (!TargetSettings::isGiven(setting))
        return 0;
    const int label = int(setting.indexOf(QLatin1String("(Stereo)")));
    return leadingInt(label >= 0 ? setting.left(label) : setting);
}

int32_t sampleRate(const QString& setting) { return TargetSettings::isGiven(setting) ? leadingInt(setting) : 0; }

QSizeF watermarkFrame(const FileData& record, int32_t userAngle)
{
    return records::turnedSize(QSizeF(record.width, record.height), userAngle);
}

records::TimeSpan cutOutPartRange(int part, qint64 cutStart, qint64 cutStop, float durationSeconds)
{
    if (part == 0)
        return {0, cutStart};
    const float end = durationSeconds * 1000000.0f;  // single precision, as the duration is kept
    const double latestStart = double(end) - 500000.0;
    return {static_cast<qint64>(std::min(double(cutStop), latestStart)), static_cast<qint64>(end)};
}

}  // namespace conversion

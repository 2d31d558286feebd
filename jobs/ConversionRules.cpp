#include "jobs/ConversionRules.h"

#include "controls/HelpClass.h"
#include "foundation/Geometry.h"
#include "foundation/LeadingNumber.h"

#include <QFile>
#include <cstring>

namespace conversion {

FrameSize frameSize(const SimpleData& entry, const QString& resolution, qint64 customWidth, qint64 customHeight)
{
    FrameSize size{entry.targetData.width, entry.targetData.height};
    // A crop with no size chosen by the user keeps the cropped picture's own
    // size (the engine's: the turned picture less the margins, made even),
    // never the source's size stretched over it.
    const RECT& m = entry.convertCropSize;
    if (!TargetSettings::isGiven(resolution) && entry.clipRect != QRectF() && (m.left || m.top || m.right || m.bottom))
        return {};
    if (!entry.keepAspectratio && TargetSettings::isGiven(resolution)) {
        if (resolution == QLatin1String("Custom")) {
            if (customWidth > 0)
                size.width = static_cast<int32_t>(customWidth);
            if (customHeight > 0)
                size.height = static_cast<int32_t>(customHeight);
        } else {
            const QStringList pieces = resolution.split(QLatin1Char('x'));
            size.width = leadingInt(pieces.first());
            size.height = leadingInt(pieces.last());
        }
    }
    const int32_t angle = entry.convertRateAngle;
    if (angle == 90 || angle == 270 || angle == -90 || angle == -270)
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
    if (userAngle == 90 || userAngle == 270)
        return QSizeF(record.height, record.width);
    return QSizeF(record.width, record.height);
}

int32_t watermarkTextSize(float viewWidth, float fontSize, const QSizeF& frame, int32_t targetWidth)
{
    const double V = viewWidth, F = fontSize, Wf = frame.width(), Hf = frame.height();
    if (V <= 0)
        return static_cast<int32_t>(targetWidth / 855.0 * F);
    if (V > Wf)
        return static_cast<int32_t>(V / Wf * F * 2 / 3);
    if (Wf > Hf)
        return static_cast<int32_t>(Wf / V * F * 0.5);
    return static_cast<int32_t>(Wf / V * F * 3 * 0.5);
}

void copyText(char* field, size_t size, const QString& text)
{
    std::memset(field, 0, size);
    const QByteArray bytes = text.toUtf8();
    size_t length = std::min<size_t>(bytes.size(), size - 1);
    // Back off to the start of a character that the cut would split.
    if (length < size_t(bytes.size())) {
        while (length > 0 && (static_cast<unsigned char>(bytes[qsizetype(length)]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, bytes.constData(), length);
}

bool copyPath(char* field, size_t size, const QString& path)
{
    std::memset(field, 0, size);
    const QByteArray bytes = QFile::encodeName(path);
    if (size_t(bytes.size()) >= size)
        return false;
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
    return true;
}

std::optional<IMAGE_WATERMARK_PARAM> imageWatermark(const SimpleData& entry, const QSizeF& frame)
{
    IMAGE_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    const WaterParam& water = *entry.waterParam;
    if (!copyPath(param.path, sizeof param.path, water.waterImagePath))
        return std::nullopt;
    const QRectF r = water.waterPercentClipRect;  // y measured from the bottom
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>((1 - (r.y() + r.height())) * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    param.rect.bottom = static_cast<int32_t>((1 - r.y()) * Hf);
    param.transparence = static_cast<int32_t>(water.waterAlph);
    param.start_time = entry.cutTimeRange_start;
    param.end_time = entry.cutTimeRange_stop;
    return param;
}

TEXT_WATERMARK_PARAM textWatermark(const SimpleData& entry, const QSizeF& frame)
{
    TEXT_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    const WaterParam& water = *entry.waterParam;
    copyText(param.text, sizeof param.text, water.waterText);
    copyText(param.szFontName, sizeof param.szFontName, water.waterFontName);
    param.fontclr = HelpClass::retDwordColorVolue(water.waterFontColor);
    param.transparence = static_cast<int32_t>(water.waterAlph);
    param.fontsize = watermarkTextSize(water.waterViewFrameWidth, water.waterFontSize, frame, entry.targetData.width);
    const QRectF r = water.waterPercentClipRect;
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>(r.y() * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    // The box's height is the width fraction times the frame height, as the
    // preview lays the text box out.
    param.rect.bottom = static_cast<int32_t>(param.rect.top + r.width() * Hf);
    param.start_time = entry.cutTimeRange_start;
    param.end_time = entry.cutTimeRange_stop;
    return param;
}

std::optional<SUBTITLE_PARAM> subtitle(const SubtitleParam& settings)
{
    SUBTITLE_PARAM param;
    std::memset(&param, 0, sizeof param);
    if (!copyPath(param.subtitle_path, sizeof param.subtitle_path, settings.subtitlePath)
        || !copyPath(param.font_path, sizeof param.font_path, settings.fontPath))
        return std::nullopt;
    param.position = settings.positon;
    param.font_size = settings.fontSize;
    param.shadow = settings.shadow;
    param.color = HelpClass::retDwordColorVolue(settings.fontColor);
    param.shadow_color = param.color;
    return param;
}

QString uniqueOutputPath(const QString& folder, const QString& base, const QString& extension)
{
    QString path = QStringLiteral("%1/%2.%3").arg(folder, base, extension);
    for (qint64 n = 2; QFile::exists(path); ++n)
        path = QStringLiteral("%1/%2(%3).%4").arg(folder, base).arg(n).arg(extension);
    return path;
}

QString baseName(const SimpleData& entry)
{
    const int dot = int(entry.name.lastIndexOf(QLatin1Char('.')));
    return dot > 0 ? entry.name.left(dot) : entry.name;
}

CutRange cutOutPartRange(int part, qint64 cutStart, qint64 cutStop, float durationSeconds)
{
    if (part == 0)
        return {0, cutStart};
    const float end = durationSeconds * 1000000.0f;  // single precision, as the duration is kept
    const double latestStart = double(end) - 500000.0;
    return {static_cast<qint64>(std::min(double(cutStop), latestStart)), static_cast<qint64>(end)};
}

}  // namespace conversion

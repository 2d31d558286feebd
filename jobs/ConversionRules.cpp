#include "jobs/ConversionRules.h"

#include "controls/HelpClass.h"
#include "foundation/Geometry.h"
#include "foundation/LeadingNumber.h"

#include <QFile>
#include <algorithm>
#include <cmath>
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

int32_t watermarkTextSize(double frameWidth, float fontSize, float viewWidth)
{
    constexpr double kLargest = 16384;  // no frame is wider
    const double V = viewWidth, F = fontSize;
    if (!std::isfinite(F) || F <= 0)
        return 0;
    const double size = V > 0 && std::isfinite(V) && frameWidth > 0 ? frameWidth * F / V : F;
    return static_cast<int32_t>(std::min(size, kLargest));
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

int32_t transparencePercent(double waterAlph)
{
    if (!std::isfinite(waterAlph))
        return 0;
    return static_cast<int32_t>(std::clamp(waterAlph, 0.0, 100.0));
}

std::optional<IMAGE_WATERMARK_PARAM> imageWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span)
{
    IMAGE_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    if (!copyPath(param.path, sizeof param.path, water.waterImagePath))
        return std::nullopt;
    // Fractions measured from the bottom; the record's rectangle runs top-down.
    const QRectF r = water.waterPercentClipRect;
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>((1 - (r.y() + r.height())) * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    param.rect.bottom = static_cast<int32_t>((1 - r.y()) * Hf);
    param.transparence = transparencePercent(water.waterAlph);
    param.start_time = span.start;
    param.end_time = span.end;
    return param;
}

TEXT_WATERMARK_PARAM textWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span)
{
    TEXT_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    copyText(param.text, sizeof param.text, water.waterText);
    copyText(param.szFontName, sizeof param.szFontName, water.waterFontName);
    // A text without a colour is white, as the overlay draws it.
    param.fontclr =
        HelpClass::retDwordColorVolue(water.waterFontColor.isValid() ? water.waterFontColor : QColor(Qt::white));
    param.transparence = transparencePercent(water.waterAlph);
    param.fontsize = watermarkTextSize(frame.width(), water.waterFontSize, water.waterViewFrameWidth);
    // Bottom-up, as the renderer draws: `top` is the text's lower edge above
    // the bottom of the frame, `bottom` its upper edge.
    const QRectF r = water.waterPercentClipRect;
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>(r.y() * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    param.rect.bottom = static_cast<int32_t>(param.rect.top + r.height() * Hf);
    param.start_time = span.start;
    param.end_time = span.end;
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

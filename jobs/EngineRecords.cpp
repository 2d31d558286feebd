#include "jobs/EngineRecords.h"

#include "controls/HelpClass.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace records {

int32_t normalisedAngle(int32_t degrees)
{
    const int32_t turned = degrees % 360;
    return turned < 0 ? turned + 360 : turned;
}

QSizeF turnedSize(const QSizeF& size, int32_t degrees)
{
    const int32_t angle = normalisedAngle(degrees);
    return angle == 90 || angle == 270 ? size.transposed() : size;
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
    param.transparence = static_cast<int32_t>(water.waterAlph);
    param.start_time = span.start;
    param.end_time = span.end;
    return param;
}

TEXT_WATERMARK_PARAM textWatermark(const WaterParam& water, const QSizeF& frame, TimeSpan span, int32_t targetWidth)
{
    TEXT_WATERMARK_PARAM param;
    std::memset(&param, 0, sizeof param);
    copyText(param.text, sizeof param.text, water.waterText);
    copyText(param.szFontName, sizeof param.szFontName, water.waterFontName);
    param.fontclr = HelpClass::retDwordColorVolue(water.waterFontColor);
    param.transparence = static_cast<int32_t>(water.waterAlph);
    param.fontsize = watermarkTextSize(water.waterViewFrameWidth, water.waterFontSize, frame, targetWidth);
    const QRectF r = water.waterPercentClipRect;
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>(r.y() * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    // The box's height is the width fraction times the frame height, as the
    // preview lays the text box out.
    param.rect.bottom = static_cast<int32_t>(param.rect.top + r.width() * Hf);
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
    param.color = HelpClass::retDwordColorVolue(settings.fontColor.isValid() ? settings.fontColor : QColor(Qt::white));
    param.shadow_color = param.color;
    return param;
}

}  // namespace records

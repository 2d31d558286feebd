/*
 * Builds the engine's fixed-size records for watermarks and subtitles from an entry's settings.
 * Text is copied in with copyText, which cuts at a character boundary, and paths with copyPath,
 * which refuses a path too long for its field; a refused path makes the whole record nullopt.
 * Rectangle fractions are scaled by the frame's size, the font size by the frame's width against
 * the preview's width, and the opacity is kept to 0..100.
 */
#include "jobs/EngineRecords.h"

#include "foundation/FontFolder.h"
#include "jobs/DrawTextToBitmap.h"
#include "model/PictureShape.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace records {

int32_t watermarkTextSize(double frameWidth, float fontSize, float viewWidth)
{
    const double V = viewWidth, F = fontSize;
    // A size of 0 makes DrawTextToBitmap draw nothing.
    if (!std::isfinite(F) || F <= 0)
        return 0;
    // For example, a frame 1920 wide with a font size of 24 in a view 640 wide gives 1920 * 24 /
    // 640 = 72. Without a usable view width or frame width, the font size is used as is.
    const double size = V > 0 && std::isfinite(V) && frameWidth > 0 ? frameWidth * F / V : F;
    // The cap comes before the cast, so a huge ratio cannot overflow int32_t.
    return static_cast<int32_t>(std::min<double>(size, MEDIACORE_MAX_FRAME_SIDE));
}

int32_t transparencePercent(double waterAlph)
{
    // NaN would pass through clamp, and its cast would be undefined.
    if (!std::isfinite(waterAlph))
        return 0;
    return static_cast<int32_t>(std::clamp(waterAlph, 0.0, 100.0));
}

void copyText(char* field, size_t size, const QString& text)
{
    std::memset(field, 0, size);
    const QByteArray bytes = text.toUtf8();
    // One byte is always left for the terminating NUL, so a field of 4 bytes holds at most 3.
    size_t length = std::min<size_t>(bytes.size(), size - 1);
    // Back off to the start of a character that the cut would split.
    if (length < size_t(bytes.size())) {
        // Continuation bytes have the form 10xxxxxx. For example, "aé" is 61 C3 A9; in a 3-byte
        // field the cut falls at 2, where A9 is a continuation byte, so only "a" is copied.
        while (length > 0 && (static_cast<unsigned char>(bytes[qsizetype(length)]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(field, bytes.constData(), length);
}

bool copyPath(char* field, size_t size, const QString& path)
{
    std::memset(field, 0, size);
    const QByteArray bytes = QFile::encodeName(path);
    // A path that leaves no room for its NUL is refused rather than cut, since a shortened path
    // would name another file.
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
    const pictureshape::Rows rows = pictureshape::rowsFromTop(r, 1);
    const double Wf = frame.width(), Hf = frame.height();
    // Truncated toward zero: an x of 0.1 on a frame 1920 wide gives a left edge of 192.
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    param.rect.top = static_cast<int32_t>(rows.top * Hf);
    param.rect.right = static_cast<int32_t>((r.x() + r.width()) * Wf);
    param.rect.bottom = static_cast<int32_t>(rows.bottom * Hf);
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
    param.fontclr = textColourWord(water.waterFontColor);
    param.transparence = transparencePercent(water.waterAlph);
    param.fontsize = watermarkTextSize(frame.width(), water.waterFontSize, water.waterViewFrameWidth);
    // Bottom-up, as the renderer draws: `top` is the text's lower edge above
    // the bottom of the frame, `bottom` its upper edge.
    const QRectF r = water.waterPercentClipRect;
    const double Wf = frame.width(), Hf = frame.height();
    param.rect.left = static_cast<int32_t>(r.x() * Wf);
    // For example, a y of 0.05 and a height of 0.1 on a frame 1080 high give a top of 54 and a
    // bottom of 162.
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
    // Either path too long for its field fails the record, and setEdits then returns false.
    if (!copyPath(param.subtitle_path, sizeof param.subtitle_path, settings.subtitlePath)
        || !copyPath(param.font_path, sizeof param.font_path, usableSubtitleFont(settings.fontPath)))
        return std::nullopt;
    param.position = settings.positon;
    param.font_size = settings.fontSize;
    param.shadow = settings.shadow;
    param.color = textColourWord(settings.fontColor);
    param.shadow_color = param.color;
    return param;
}

QString usableSubtitleFont(const QString& stored)
{
    const QFileInfo file(stored);
    // An empty path stays empty, and a readable font file is kept.
    if (stored.isEmpty() || (file.isFile() && file.isReadable()))
        return stored;
    const QStringList fonts = fontFolderNames(fontFolder());
    // Otherwise the first font listed in the font folder is used, or an empty path when the folder
    // has none.
    return fonts.isEmpty() ? QString() : fontFolderPath(fonts.first());
}

}  // namespace records

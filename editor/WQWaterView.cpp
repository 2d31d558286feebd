#include "editor/WQWaterView.h"
#include "editor/EditorLogging.h"

#include "controls/HelpClass.h"
#include "editor/WQCropTmpView.h"
#include "jobs/DrawTextToBitmap.h"
#include "jobs/WatermarkText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The renderer's baseline: this many video pixels above the box's lower edge.
constexpr qreal kBaselinePixels = 8;

const char* handleName(int32_t code)
{
    static const char* const names[] = {"none",        "top left",     "top right",  "bottom left",   "bottom right",
                                        "left middle", "right middle", "top middle", "bottom middle", "move"};
    return code >= 0 && code <= 9 ? names[code] : "none";
}
}  // namespace

WQWaterView::WQWaterView(const QRectF& frame, QWidget* parent) : PictureOverlay(frame, QColor(0, 0, 0, 0), parent) {}

WQWaterView::~WQWaterView() { qCDebug(lcEditor, "%s", "-[WQWaterView dealloc]"); }

void WQWaterView::setClipRect(const QRectF& rect) { applyClipRect(limitedClipRect(rect, kMinimumSide, false)); }

QSizeF WQWaterView::pointsPerPixel() const
{
    // No zero width or height reaches a division: an unknown video size
    // draws the text at its size in points.
    const QSizeF O = frameSize();
    const QSizeF V = videoSize();
    if (V.width() <= 0 || V.height() <= 0 || O.width() <= 0 || O.height() <= 0)
        return QSizeF(1, 1);
    return QSizeF(O.width() / V.width(), O.height() / V.height());
}

QSizeF WQWaterView::textExtent() const
{
    const QString text = waterMarkString_.isEmpty() ? QStringLiteral(" ") : waterMarkString_;
    const WatermarkTextLine line = layoutWatermarkText(text, watermarkFaceName(waterMarkFont_), textPixelSize_);
    const QSizeF scale = pointsPerPixel();
    return QSizeF(line.width * scale.width(), (kBaselinePixels + line.ascent) * scale.height());
}

int32_t WQWaterView::handleAt(const QPointF& p) const
{
    const QRectF r = getclipRectFrame();
    const float px = float(p.x()), py = float(p.y());
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const auto nearMiddle = [](qreal v, qreal middle) { return middle - 10 < v && v < middle + 10; };
    const auto column = [&](int32_t top, int32_t bottom, int32_t middle) {
        if (std::abs(py - (y + h)) < 10)
            return top;
        if (std::abs(py - y) < 10)
            return bottom;
        if (nearMiddle(py, y + h / 2))
            return middle;
        return int32_t(MoveHandle);
    };
    if (std::abs(px - x) < 20)
        return column(TopLeftHandle, BottomLeftHandle, LeftEdgeHandle);
    if (std::abs(px - (x + w)) < 20)
        return column(TopRightHandle, BottomRightHandle, RightEdgeHandle);
    // The bottom middle wins over the top middle.
    if (std::abs(py - y) < 10 && nearMiddle(px, x + w / 2))
        return BottomEdgeHandle;
    if (std::abs(py - (y + h)) < 10 && nearMiddle(px, x + w / 2))
        return TopEdgeHandle;
    // Anywhere else, inside the box or outside it, the press moves the box.
    return MoveHandle;
}

void WQWaterView::mouseDown(const QPointF& p)
{
    if (delegate_)
        delegate_->actionMouseMoveBeginForWaterViewBlock(this, QRectF());
    const QRectF f = frameRect();
    qCDebug(lcEditor, "x:%f y:%f w:%f h:%f", f.x(), f.y(), f.width(), f.height());
    // The move first; a text box is only ever moved, wherever it is grabbed.
    setTouchPoint(MoveHandle);
    takeGrabOffsets(p);
    if (markWaterType_ != TextMark)
        setTouchPoint(handleAt(p));
    qCDebug(lcEditorGeometry, "watermark handle: %s", handleName(touchPoint()));
}

void WQWaterView::mouseDragged(const QPointF& p)
{
    const int32_t code = touchPoint();
    if (code == MoveHandle)
        applyClipRect(movedRect(p));
    else if (code >= TopLeftHandle && code <= BottomEdgeHandle && markWaterType_ != TextMark)
        applyClipRect(edgeDraggedRect(code, p, kMinimumSide, 40));
    if (delegate_)
        delegate_->actionMouseMovedForWaterViewBlock(this, getclipRectFrame());
}

void WQWaterView::mouseUp(const QPointF&)
{
    setTouchPoint(NoHandle);
    if (delegate_)
        delegate_->actionMouseMoveEndForWaterViewBlock(this, getPercentImageClipRect());
    const QRectF r = getclipRectFrame();
    qCDebug(lcEditor, "%lf,%lf,%lf,%lf", r.x(), r.y(), r.width(), r.height());
}

void WQWaterView::paintEvent(QPaintEvent*)
{
    // Nothing is cleared: the picture beneath shows through around the mark.
    QPainter painter(this);
    if (markWaterType_ == PictureMark) {
        // The opacity holds for the handles and the border too: at 100 the
        // whole box vanishes, as the picture does in the output.
        painter.setOpacity(1.0 - std::clamp(waterMarkAlph_, 0, 100) / 100.0);
        paintPicture(painter);
        paintHandleSquares(painter, true);
    } else if (markWaterType_ == TextMark) {
        paintText(painter);
        painter.setOpacity(1.0);
    }
    paintDashedBorder(painter);
}

void WQWaterView::paintPicture(QPainter& painter) const
{
    if (waterMark_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaled to fill the box, its proportions not kept, as the engine scales it.
    painter.drawImage(widgetRect(getclipRectFrame()), waterMark_);
}

void WQWaterView::paintText(QPainter& painter)
{
    if (waterMarkString_.isEmpty())
        waterMarkString_ = QStringLiteral(" ");
    // The colour as the record carries it: whole components, no alpha of its own.
    const QColor chosen = waterMarkColor_.isValid() ? waterMarkColor_ : QColor(Qt::white);
    const QColor colour = watermarkTextColour(HelpClass::retDwordColorVolue(chosen), waterMarkAlph_);
    qCDebug(lcEditor, "绘制文本颜色 ： red :%d green:%d blue:%d", colour.red(), colour.green(), colour.blue());
    if (colour.alpha() == 0)
        return;
    const WatermarkTextLine line =
        layoutWatermarkText(waterMarkString_, watermarkFaceName(waterMarkFont_), textPixelSize_);
    // Where the renderer puts the baseline, in video pixels from the lower
    // left: (left, top + 8), each edge truncated as the record truncates it.
    const QSizeF scale = pointsPerPixel();
    const QSizeF O = frameSize();
    const QRectF f = getPercentTextClipRect();
    const QSizeF V(O.width() / scale.width(), O.height() / scale.height());
    const qreal left = std::trunc(f.x() * V.width());
    const qreal top = std::trunc(f.y() * V.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(colour);
    painter.translate(left * scale.width(), O.height() - (top + kBaselinePixels) * scale.height());
    painter.scale(scale.width(), scale.height());
    for (const QGlyphRun& run : line.runs)
        painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

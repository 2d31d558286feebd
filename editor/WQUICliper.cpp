#include "editor/WQUICliper.h"
#include "editor/EditorLogging.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kZone = 15;           // half the side of a handle's press zone
constexpr qreal kMinimumDrag = 15;    // a free drag keeps each side this long
constexpr qreal kMinimumLeft = 40;    // the left edge handle keeps this width
constexpr qreal kMinimumLocked = 20;  // the smaller side of an aspect-locked drag

const char* handleName(int32_t code)
{
    static const char* const names[] = {"none",        "top left",     "top right",  "bottom left",   "bottom right",
                                        "left middle", "right middle", "top middle", "bottom middle", "inside"};
    return code >= 0 && code <= 9 ? names[code] : "none";
}

}  // namespace

WQUICliper::WQUICliper(const QRectF& frame, QWidget* parent)
    : PictureOverlay(frame, QColor::fromRgbF(0, 0, 0, 0.5), parent)
{
}

WQUICliper::~WQUICliper() { qCDebug(lcEditor, "%s", "-[WQUICliper dealloc]"); }

void WQUICliper::setClipRect(const QRectF& rect)
{
    applyClipRect(limitedClipRect(rect, kMinimumCrop, crop_Type_ == AspectLockedCrop));
}

void WQUICliper::showClipRect(const QRectF& rect)
{
    applyClipRect(keptInside(rect, frameSize(), crop_Type_ == AspectLockedCrop));
}

void WQUICliper::setCropType(int32_t type)
{
    crop_Type_ = type;
    update();
}

int32_t WQUICliper::handleAt(const QPointF& point) const
{
    const QRectF r = getclipRectFrame();
    const float px = float(point.x());
    const float py = float(point.y());
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const auto column = [&](int32_t top, int32_t bottom, int32_t middle) -> int32_t {
        if (std::abs(py - (y + h - 5)) < kZone)
            return top;
        if (std::abs(py - (y + 5)) < kZone)
            return bottom;
        if (y + h / 2 - kZone < py && py < y + h / 2 + kZone)
            return middle;
        return NoHandle;
    };
    // Corners win over edge middles, top over bottom, left over right; a
    // band along each edge inside the rectangle belongs to these tests.
    if (std::abs(px - (x + 5)) < kZone)
        return column(TopLeftHandle, BottomLeftHandle, LeftEdgeHandle);
    if (std::abs(px - (x + w - 5)) < kZone)
        return column(TopRightHandle, BottomRightHandle, RightEdgeHandle);
    const bool middleX = x + w / 2 - kZone < px && px < x + w / 2 + kZone;
    if (std::abs(py - (y + h - 5)) < kZone)
        return middleX ? TopEdgeHandle : NoHandle;
    if (std::abs(py - (y + 5)) < kZone)
        return middleX ? BottomEdgeHandle : NoHandle;
    if (x < px && px < x + w && y < py && py < y + h)
        return MoveHandle;
    return NoHandle;
}

void WQUICliper::mouseDown(const QPointF& p)
{
    if (delegate_)
        delegate_->actionMoveBeginForWQUICliperBlock(this, QRectF());
    const QRectF f = frameRect();
    qCDebug(lcEditor, "x:%f y:%f w:%f h:%f", f.x(), f.y(), f.width(), f.height());
    const int32_t code = handleAt(p);
    // A press on no handle keeps the code it found (0 after a release).
    if (code != NoHandle) {
        setTouchPoint(code);
        if (code == MoveHandle)
            takeGrabOffsets(QPointF(float(p.x()), float(p.y())));
    }
    qCDebug(lcEditorGeometry, "crop handle: %s", handleName(touchPoint()));
}

void WQUICliper::mouseDragged(const QPointF& p)
{
    if (crop_Type_ == AspectLockedCrop) {
        mouseMove(p);
        return;
    }
    const int32_t code = touchPoint();
    if (code == MoveHandle)
        applyClipRect(movedRect(p));
    else if (code != NoHandle)
        applyClipRect(edgeDraggedRect(code, p, kMinimumDrag, kMinimumLeft));
    qCDebug(lcEditorGeometry, "crop drag: %s", handleName(code));
    reportMoved();
}

void WQUICliper::mouseMove(const QPointF& p)
{
    const int32_t code = touchPoint();
    const QSizeF O = frameSize();
    const QRectF r = getclipRectFrame();
    const qreal x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();  // y-up: top() is y0
    if (code == MoveHandle) {
        applyClipRect(movedRect(p));
    } else if (code >= TopLeftHandle && code <= BottomRightHandle && O.height() > 0) {
        // The picture's proportions as drawn: the frame is fitted on the
        // display aspect, so for square pixels this is the video's width over
        // its height, and with any pixel shape it keeps the crop in pixels at
        // the video's own proportions.
        const float ratio = float(O.width() / O.height());
        // Only the pointer's height over the fixed horizontal edge counts.
        const bool topCorner = code == TopLeftHandle || code == TopRightHandle;
        const float d = float(topCorner ? p.y() - y0 : y1 - p.y());
        float w = 0, h = 0;
        if (ratio >= 1) {
            h = std::max(d, float(kMinimumLocked));
            w = ratio * h;
        } else {
            w = std::max(ratio * d, float(kMinimumLocked));
            h = std::max(w / ratio, d);
        }
        // The corner opposite the dragged one stays; the size shrinks, by
        // one factor, to the room left on the dragged side.
        const bool leftCorner = code == TopLeftHandle || code == BottomLeftHandle;
        const qreal roomW = leftCorner ? x1 : O.width() - x0;
        const qreal roomH = topCorner ? O.height() - y0 : y1;
        const qreal s = std::min({1.0, roomW / w, roomH / h});
        const qreal nw = w * s, nh = h * s;
        const qreal nx = leftCorner ? x1 - nw : x0;
        const qreal ny = topCorner ? y0 : y1 - nh;
        applyClipRect(keptInside(QRectF(nx, ny, nw, nh), O, true));
    }
    const QRectF now = getclipRectFrame();
    qCDebug(lcEditor, "%lf,%lf,%lf,%lf", now.x(), now.y(), now.width(), now.height());
    reportMoved();
}

void WQUICliper::mouseUp(const QPointF&)
{
    setTouchPoint(NoHandle);
    const QRectF r = getclipRectFrame();
    qCDebug(lcEditor, "%lf,%lf,%lf,%lf", r.x(), r.y(), r.width(), r.height());
}

void WQUICliper::reportMoved()
{
    if (delegate_)
        delegate_->actionMovedForWQUICliperBlock(this, getclipRectFrame());
}

void WQUICliper::paintEvent(QPaintEvent*)
{
    // Nothing is cleared: the picture beneath shows through, dimmed only by
    // the masks outside the rectangle.
    QPainter painter(this);
    paintHandleSquares(painter, crop_Type_ != AspectLockedCrop);
    paintDashedBorder(painter);
}

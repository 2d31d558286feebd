/*
 * Implements the shared overlay. Every change of the rectangle goes through applyClipRect, which
 * stores it, tiles the four masks around it and repaints. Mouse events are turned into y-up
 * overlay points and handed to the subclass's mouseDown, mouseDragged and mouseUp. A subclass
 * computes its new rectangle with movedRect, edgeDraggedRect or limitedClipRect, all of which end
 * in keptInside. The painting helpers draw the handles and the border from the stored rectangle.
 */
#include "editor/PictureOverlay.h"

#include "editor/WQCropTmpView.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Each value passes through float, which is how getclipRectFrame and getPercentRect report them.
QRectF singlePrecision(const QRectF& r)
{
    return QRectF(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
}

}  // namespace

PictureOverlay::PictureOverlay(const QRectF& frame, const QColor& maskColor, QWidget* parent) : QWidget(parent)
{
    // Only the masks, the squares and the border are drawn: the picture
    // beneath must show through everywhere else.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setUpFrame(this, frame);
    // Added in the order left, top, right, bottom, as the tiling names them.
    for (WQCropTmpView** mask : {&leftView_, &topView_, &rightView_, &bottomView_}) {
        *mask = new WQCropTmpView(this);
        (*mask)->setBackgroundColor(maskColor);
    }
    // The starting rectangle is the frame inset by 1 point on each side. For a 100 x 50 frame it
    // is (1, 1, 98, 48), leaving four 1-point mask strips.
    const QSizeF O = frameSize();
    applyClipRect(QRectF(1, 1, O.width() - 2, O.height() - 2));
}

PictureOverlay::~PictureOverlay() = default;

void PictureOverlay::setFrameRect(const QRectF& frame)
{
    // cliprect_ is not changed here. layoutMasks clamps only the strips to the new frame.
    setUpFrame(this, frame);
    layoutMasks();
    update();
}

QRectF PictureOverlay::frameRect() const { return upFrame(this); }

QSizeF PictureOverlay::frameSize() const { return upFrame(this).size(); }

void PictureOverlay::fitOnPicture(QWidget* host, const QRectF& picture)
{
    // setParent hides a widget, so whether it was shown is read first and restored after. Without
    // a parent, the overlay's own hidden flag stands in for that.
    if (host && parentWidget() != host) {
        const bool shown = parentWidget() ? isVisibleTo(parentWidget()) : !isHidden();
        setParent(host);
        setVisible(shown);
    }
    setFrameRect(picture);
}

QRectF PictureOverlay::getclipRectFrame() const { return singlePrecision(cliprect_); }

QRectF PictureOverlay::getPercentRect() const
{
    const QSizeF O = frameSize();
    // An empty frame would divide by zero, so the zero rectangle is returned instead.
    if (O.width() <= 0 || O.height() <= 0)
        return {};
    const QRectF r = getclipRectFrame();
    // For a 200 x 100 frame and the rectangle (50, 25, 100, 50), this gives (0.25, 0.25, 0.5,
    // 0.5).
    return singlePrecision(
        QRectF(r.x() / O.width(), r.y() / O.height(), r.width() / O.width(), r.height() / O.height()));
}

QPointF PictureOverlay::upPoint(const QPointF& widgetPoint) const
{
    // Flips y against the frame height. In a 100-high frame, widget point (30, 20) is overlay
    // point (30, 80).
    return QPointF(widgetPoint.x(), frameSize().height() - widgetPoint.y());
}

QRectF PictureOverlay::widgetRect(const QRectF& upRect) const { return flipRect(upRect, frameSize().height()); }

QPointF PictureOverlay::clampedToFrame(const QPointF& p) const
{
    const QSizeF O = frameSize();
    // The max with 0 keeps each upper bound from falling below the lower one for an empty frame,
    // which std::clamp requires.
    return QPointF(std::clamp(p.x(), 0.0, std::max(0.0, O.width())), std::clamp(p.y(), 0.0, std::max(0.0, O.height())));
}

QRectF PictureOverlay::handleSquare(int32_t code) const
{
    const QRectF r = cliprect_;
    const qreal x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();  // y-up: top() is y0
    const qreal s = kHandleSide;
    // midX and midY centre a square on an edge. For x0 = 0 and x1 = 100, midX is 45.
    const qreal midX = x0 + (x1 - x0) / 2 - s / 2;
    const qreal midY = y0 + (y1 - y0) / 2 - s / 2;
    switch (code) {
    // Top squares start at y1 - s, so they stay inside the rectangle below its top edge. Bottom
    // squares start at y0.
    case TopLeftHandle:
        return QRectF(x0, y1 - s, s, s);
    case TopRightHandle:
        return QRectF(x1 - s, y1 - s, s, s);
    case BottomLeftHandle:
        return QRectF(x0, y0, s, s);
    case BottomRightHandle:
        return QRectF(x1 - s, y0, s, s);
    case LeftEdgeHandle:
        return QRectF(x0, midY, s, s);
    case RightEdgeHandle:
        return QRectF(x1 - s, midY, s, s);
    case TopEdgeHandle:
        return QRectF(midX, y1 - s, s, s);
    case BottomEdgeHandle:
        return QRectF(midX, y0, s, s);
    default:
        return {};
    }
}

QRectF PictureOverlay::limitedClipRect(const QRectF& rect, qreal minimum, bool keepRatio) const
{
    const QSizeF O = frameSize();
    QRectF r = rect;
    // s only grows the rectangle. For 20 x 5 with minimum 10, s is 2 and the rectangle becomes 40
    // x 10; keptInside may then shrink it to fit the frame.
    if (keepRatio && r.width() > 0 && r.height() > 0) {
        // Both sides by one factor, so the proportions survive the widening.
        const qreal s = std::max({1.0, minimum / r.width(), minimum / r.height()});
        r.setSize(r.size() * s);
    } else {
        // Each side is capped at the frame first and then raised to minimum. keptInside then caps
        // it at the frame again, so the frame's size wins in the end.
        r.setHeight(std::max(minimum, std::min(r.height(), O.height())));
        r.setWidth(std::max(minimum, std::min(r.width(), O.width())));
    }
    return keptInside(r, O, keepRatio);
}

QRectF PictureOverlay::keptInside(const QRectF& rect, const QSizeF& bounds, bool keepRatio)
{
    const qreal W = std::max(0.0, bounds.width());
    const qreal H = std::max(0.0, bounds.height());
    qreal w = std::max(0.0, rect.width());
    qreal h = std::max(0.0, rect.height());
    if (keepRatio && w > 0 && h > 0) {
        // s never exceeds 1, so this branch only shrinks. A 300 x 100 rectangle in a 200 x 200
        // frame becomes 200 x 66.7.
        const qreal s = std::min({1.0, W / w, H / h});
        w *= s;
        h *= s;
    } else {
        w = std::min(w, W);
        h = std::min(h, H);
    }
    // With w at most W, W - w is never negative, so the clamp is valid. The origin moves just far
    // enough for the far edge to meet the frame.
    const qreal x = std::clamp(rect.x(), 0.0, W - w);
    const qreal y = std::clamp(rect.y(), 0.0, H - h);
    return QRectF(x, y, w, h);
}

void PictureOverlay::applyClipRect(const QRectF& rect)
{
    cliprect_ = rect;
    layoutMasks();
    update();
}

void PictureOverlay::layoutMasks()
{
    // Whole pixels, each edge rounded once, so the four strips meet without
    // a gap or an overlap whatever the fractions.
    const QSizeF O = frameSize();
    const int W = std::max(0, int(std::lround(O.width())));
    const int H = std::max(0, int(std::lround(O.height())));
    const int x0 = std::clamp(int(std::lround(cliprect_.left())), 0, W);
    // Clamping x1 from x0 keeps the widths x1 - x0 and W - x1 non-negative, even for a rectangle
    // lying partly outside the frame.
    const int x1 = std::clamp(int(std::lround(cliprect_.right())), x0, W);
    // Qt's rows: the rectangle's top edge y1 is row H - y1.
    const int top = std::clamp(int(std::lround(O.height() - cliprect_.bottom())), 0, H);
    const int bottom = std::clamp(int(std::lround(O.height() - cliprect_.top())), top, H);
    // The left and right strips span the full height, while the top and bottom strips span only
    // the rectangle's width. For H = 50 and edges y0 = 10 and y1 = 40, the top strip covers rows 0
    // to 10 and the bottom strip rows 40 to 50.
    leftView_->setGeometry(0, 0, x0, H);
    rightView_->setGeometry(x1, 0, W - x1, H);
    topView_->setGeometry(x0, 0, x1 - x0, top);
    bottomView_->setGeometry(x0, bottom, x1 - x0, H - bottom);
}

void PictureOverlay::takeGrabOffsets(const QPointF& p)
{
    const QRectF r = getclipRectFrame();
    grabLeft_ = float(p.x() - r.x());
    grabBottom_ = float(p.y() - r.y());
}

QRectF PictureOverlay::movedRect(const QPointF& p) const
{
    const QSizeF O = frameSize();
    QRectF r = cliprect_;
    // The grab offsets keep the pressed point under the pointer. x and y are limited to [0, W -
    // width] so that the rectangle stops at the frame's edge. keptInside still handles a rectangle
    // wider than the frame, for which W - width is negative.
    qreal x = p.x() - grabLeft_;
    qreal y = p.y() - grabBottom_;
    x = x < 0 ? 0 : (x > O.width() - r.width() ? O.width() - r.width() : x);
    y = y < 0 ? 0 : (y > O.height() - r.height() ? O.height() - r.height() : y);
    r.moveTo(x, y);
    return keptInside(r, O, false);
}

QRectF PictureOverlay::edgeDraggedRect(int32_t code, const QPointF& p, qreal minSide, qreal minLeftEdge) const
{
    qreal x0 = cliprect_.left(), y0 = cliprect_.top(), x1 = cliprect_.right(), y1 = cliprect_.bottom();
    const qreal px = p.x(), py = p.y();
    switch (code) {
    case TopLeftHandle:
        // Each dragged edge stops minSide short of the opposite edge. Dragging the top left of (0,
        // 0, 100, 100) to (150, 20) with minSide 10 gives x0 = 90 and y1 = 20.
        x0 = std::min(px, x1 - minSide);
        y1 = std::max(py, y0 + minSide);
        break;
    case TopRightHandle:
        x1 = std::max(px, x0 + minSide);
        y1 = std::max(py, y0 + minSide);
        break;
    case BottomLeftHandle:
        x0 = std::min(px, x1 - minSide);
        y0 = std::min(py, y1 - minSide);
        break;
    case BottomRightHandle:
        x1 = std::max(px, x0 + minSide);
        y0 = std::min(py, y1 - minSide);
        break;
    case LeftEdgeHandle:
        // Only the left edge middle uses minLeftEdge in place of minSide.
        x0 = std::min(px, x1 - minLeftEdge);
        break;
    case RightEdgeHandle:
        x1 = std::max(px, x0 + minSide);
        break;
    case TopEdgeHandle:
        y1 = std::max(py, y0 + minSide);
        break;
    case BottomEdgeHandle:
        y0 = std::min(py, y1 - minSide);
        break;
    default:
        break;
    }
    // A minimum side pushed past the frame (a rectangle against its edge)
    // shifts back inside rather than leaving it.
    return keptInside(QRectF(x0, y0, x1 - x0, y1 - y0), frameSize(), false);
}

void PictureOverlay::paintHandleSquares(QPainter& painter, bool edgeMiddles) const
{
    // Codes 1 to 4 are the corners and 5 to 8 the edge middles, so the loop's upper end decides
    // whether the middles are drawn.
    const int last = edgeMiddles ? BottomEdgeHandle : BottomRightHandle;
    for (int code = TopLeftHandle; code <= last; ++code)
        painter.fillRect(widgetRect(handleSquare(code)), Qt::white);
}

void PictureOverlay::paintDashedBorder(QPainter& painter) const
{
    QPen pen(Qt::white, 1);
    // Qt counts dash lengths in pen widths, so at width 1 this is 10 points drawn and 5 left out.
    pen.setDashPattern({10, 5});
    pen.setDashOffset(0);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // From the top left down the left edge, along the bottom, up the right
    // edge and back along the top, on the rectangle's outermost pixels.
    const QRectF w = widgetRect(cliprect_).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPolygonF line{w.topLeft(), w.bottomLeft(), w.bottomRight(), w.topRight(), w.topLeft()};
    painter.drawPolyline(line);
    painter.restore();
}

void PictureOverlay::mousePressEvent(QMouseEvent* event)
{
    // Other buttons fall through to QWidget, so only the left button starts a drag.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Moves and the release count only while dragging_ is set, so a release without this press
    // never reaches mouseUp.
    dragging_ = true;
    mouseDown(upPoint(event->position()));
    event->accept();
}

void PictureOverlay::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Only drag points are clamped. The press and release points reach the subclass as they are,
    // and may lie outside the frame.
    mouseDragged(clampedToFrame(upPoint(event->position())));
    event->accept();
}

void PictureOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    mouseUp(upPoint(event->position()));
    event->accept();
}

void PictureOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The strips are laid out again whenever Qt resizes the overlay, whatever set the size.
    layoutMasks();
}

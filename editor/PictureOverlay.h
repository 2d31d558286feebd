#pragma once
// The common part of the overlays laid on the preview picture: the crop
// overlay (WQUICliper) and the watermark overlay (WQWaterView). It holds the
// frame fitted on the picture rectangle, one rectangle in the overlay's own
// points, the four WQCropTmpView masks tiled around that rectangle, the
// handle squares and the dashed border, and the mouse plumbing that turns
// Qt's press, move and release into the overlay's own points.
//
// Coordinates: every point and rectangle the overlay stores, takes and
// reports is in its own points, y-up (origin at its lower left corner, x to
// the right, y upward); W x H is the size of its frame. Its frame is y-up in
// the parent's coordinates (foundation/Geometry). Qt's widget coordinates
// grow downward; upPoint and widgetRect are the only conversions.
//
// Mask tiling, for a rectangle with edges x0 (left), y0 (bottom), x1 (right)
// and y1 (top):
//   leftView   (0, 0, x0, H)           rightView  (x1, 0, W - x1, H)
//   topView    (x0, y1, x1 - x0, H - y1)   bottomView (x0, 0, x1 - x0, y0)
//
// Handle codes: 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom
// right, 5 left edge middle, 6 right edge middle, 7 top edge middle, 8 bottom
// edge middle, 9 inside (move the whole rectangle). The 10 x 10 handle squares
// lie inside the rectangle, flush with its corners and edges.
//
// The overlay knows nothing of video pixels: its owner converts with the
// fractions of the frame. Main thread only.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QPainter;
class WQCropTmpView;

class PictureOverlay : public QWidget {
    Q_OBJECT
public:
    enum Handle : int32_t {
        NoHandle = 0,
        TopLeftHandle = 1,
        TopRightHandle = 2,
        BottomLeftHandle = 3,
        BottomRightHandle = 4,
        LeftEdgeHandle = 5,
        RightEdgeHandle = 6,
        TopEdgeHandle = 7,
        BottomEdgeHandle = 8,
        MoveHandle = 9,
    };
    static constexpr qreal kHandleSide = 10;

    // `frame` is y-up in the parent's coordinates. The masks, in `maskColor`,
    // start as 1-point strips along the edges, so the rectangle is the frame
    // inset by 1 point until the owner sets one.
    PictureOverlay(const QRectF& frame, const QColor& maskColor, QWidget* parent = nullptr);
    ~PictureOverlay() override;

    // ---- Frame ----
    // Sets the frame (y-up in the parent). The rectangle keeps its points;
    // the owner sets it again for the new frame.
    void setFrameRect(const QRectF& frame);
    // The frame as last set, y-up in the parent.
    QRectF frameRect() const;
    // W x H, the frame's size in points (not rounded to whole pixels).
    QSizeF frameSize() const;
    // Puts the overlay on `host` at `picture` (y-up in the host). An overlay
    // that lies on another view (the view of a player made again) is moved
    // onto `host` and keeps whether it was shown. A null host only sets the frame.
    void fitOnPicture(QWidget* host, const QRectF& picture);

    QSizeF videoSize() const { return videoSize_; }
    void setVideoSize(const QSizeF& size) { videoSize_ = size; }

    // ---- The rectangle ----
    // The rectangle in overlay points, each value rounded to single precision.
    QRectF getclipRectFrame() const;
    // The rectangle as fractions of the frame (x / W, y / H, width / W,
    // height / H), y from the bottom; the zero rectangle for an empty frame.
    QRectF getPercentRect() const;

    WQCropTmpView* leftView() const { return leftView_; }
    WQCropTmpView* rightView() const { return rightView_; }
    WQCropTmpView* topView() const { return topView_; }
    WQCropTmpView* bottomView() const { return bottomView_; }

    // ---- Conversions between Qt's widget coordinates and overlay points ----
    QPointF upPoint(const QPointF& widgetPoint) const;
    QRectF widgetRect(const QRectF& upRect) const;
    // `p` kept within [0, W] x [0, H].
    QPointF clampedToFrame(const QPointF& p) const;
    // The 10 x 10 square of handle `code` (1 to 8) for the current rectangle.
    QRectF handleSquare(int32_t code) const;

    // ---- Shared rules on rectangles ----
    // `rect` with width and height first limited to [minimum, W] and
    // [minimum, H] (each side at least `minimum` unless the frame itself is
    // smaller; with keepRatio both sides grow by one factor), then kept
    // inside the frame (keptInside).
    QRectF limitedClipRect(const QRectF& rect, qreal minimum, bool keepRatio) const;
    // `rect` shifted, then shrunk, so that it lies inside [0, W] x [0, H]:
    // no edge ever leaves the frame. With keepRatio a rectangle too large is
    // shrunk by one factor on both sides, keeping its proportions.
    static QRectF keptInside(const QRectF& rect, const QSizeF& bounds, bool keepRatio);

    // The handle code of the current press (0 when none).
    int32_t touchPoint() const { return touchPoint_; }

protected:
    // Stores `rect` as it is (the overlays apply their own limits first),
    // lays out the masks and redraws.
    void applyClipRect(const QRectF& rect);

    // The drag plumbing: each press, drag step and release of the left
    // button, in overlay points. A drag step's point is already kept within
    // the frame.
    virtual void mouseDown(const QPointF& p) = 0;
    virtual void mouseDragged(const QPointF& p) = 0;
    virtual void mouseUp(const QPointF& p) = 0;

    void setTouchPoint(int32_t code) { touchPoint_ = code; }
    // The move (code 9): the press's offsets from the rectangle's origin.
    void takeGrabOffsets(const QPointF& p);
    // The rectangle moved so that the grab point follows `p`, kept inside the
    // frame; its size unchanged.
    QRectF movedRect(const QPointF& p) const;
    // A free drag of edge or corner `code` (1 to 8) to `p`: the dragged edges
    // follow the point, keeping each side at least `minSide`; the left edge
    // handle keeps a width of `minLeftEdge`. Codes 0 and 9 change nothing.
    QRectF edgeDraggedRect(int32_t code, const QPointF& p, qreal minSide, qreal minLeftEdge) const;

    // White squares on the four corners, and on the four edge middles too
    // when `edgeMiddles`.
    void paintHandleSquares(QPainter& painter, bool edgeMiddles) const;
    // The dashed border, 10 points drawn and 5 left out, 1 point wide, white.
    void paintDashedBorder(QPainter& painter) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    float grabLeft_ = 0;    // pointer x minus rectangle x at the press that chose the move
    float grabBottom_ = 0;  // pointer y minus rectangle y

private:
    void layoutMasks();

    QRectF cliprect_;
    QSizeF videoSize_;
    int32_t touchPoint_ = NoHandle;
    bool dragging_ = false;
    WQCropTmpView* leftView_ = nullptr;
    WQCropTmpView* rightView_ = nullptr;
    WQCropTmpView* topView_ = nullptr;
    WQCropTmpView* bottomView_ = nullptr;
};

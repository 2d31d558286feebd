#pragma once
// The crop overlay: dims everything outside the crop rectangle, marks it
// with a dashed border and handle squares, and lets the user move it or drag
// its corners and edges. It reports the rectangle, in its own points, to its
// delegate (the edit window), which turns it into video pixels. Frame,
// masks, coordinates and the mouse plumbing: PictureOverlay.
//
// The rectangle never leaves the frame: the 60-point minimum, the
// aspect-locked corner drags and a frame smaller than the minimum all shift
// and then shrink it (keeping its proportions when locked), so that no crop
// margin can come out negative.
#include "editor/PictureOverlay.h"

class WQUICliper;

// Every report is optional; the overlay calls the delegate only when it is set.
class WQUICliperDelegate {
public:
    virtual ~WQUICliperDelegate() = default;
    // At every press, before the handle is chosen, with the zero rectangle.
    virtual void actionMoveBeginForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) {}
    // After every drag step (also one that changed nothing), with the
    // rectangle as it is after the step.
    virtual void actionMovedForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) {}
    // Declared for owners; the crop overlay never sends it.
    virtual void actionMoveEndForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) {}
};

class WQUICliper : public PictureOverlay {
    Q_OBJECT
public:
    // Drag modes of setCropType.
    enum CropType : int32_t { FreeCrop = 1, AspectLockedCrop = 2 };
    // The smallest crop setClipRect gives, in points.
    static constexpr qreal kMinimumCrop = 60;

    explicit WQUICliper(const QRectF& frame, QWidget* parent = nullptr);
    ~WQUICliper() override;

    // Width and height limited to [60, W] and [60, H], then kept inside the
    // frame (shifted, then shrunk; by one factor in drag mode 2).
    void setClipRect(const QRectF& rect);
    // A crop made earlier shown again as it is: only kept inside the frame,
    // never widened to the minimum, since a drag may have made it smaller.
    void showClipRect(const QRectF& rect);

    // 2 locks corner drags to the picture's proportions; any other value
    // drags freely. The rectangle does not change.
    void setCropType(int32_t type);
    int32_t crop_Type() const { return crop_Type_; }
    void setCrop_Type(int32_t type) { crop_Type_ = type; }

    WQUICliperDelegate* delegate() const { return delegate_; }
    void setDelegate(WQUICliperDelegate* delegate) { delegate_ = delegate; }

    // One aspect-locked drag step to `p` (overlay points, within the frame).
    void mouseMove(const QPointF& p);

    // The handle a press at `p` chooses for the current rectangle (0 none).
    int32_t handleAt(const QPointF& p) const;

protected:
    void mouseDown(const QPointF& p) override;
    void mouseDragged(const QPointF& p) override;
    void mouseUp(const QPointF& p) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reportMoved();

    int32_t crop_Type_ = FreeCrop;
    WQUICliperDelegate* delegate_ = nullptr;
};

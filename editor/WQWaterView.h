#pragma once
// The watermark overlay: lies on the preview picture while the watermark
// tool is shown and the preview is paused. It draws the watermark itself (a
// picture scaled to its box, or a text in its font, colour and transparency)
// with a dashed border, lets the user move the box and, for a picture,
// resize it by eight handles, and reports the box to its delegate.
//
// Built on the overlays' common part (PictureOverlay: y-up points, masks,
// handle squares, drag plumbing); its masks are transparent and carry the
// geometry only. A text is drawn exactly as the renderer draws it into the
// video: the same glyph run, at the record's size in video pixels, from the
// same baseline 8 pixels above the box's lower edge, scaled from the video
// picture onto the overlay. Main thread only.
#include "editor/PictureOverlay.h"

#include <QFont>
#include <QImage>
#include <QString>

class WQWaterView;

// Every method optional; each takes the overlay and a rectangle.
class WQWaterViewDelegate {
public:
    virtual ~WQWaterViewDelegate() = default;
    // At every press, before a handle is chosen: the zero rectangle.
    virtual void actionMouseMoveBeginForWaterViewBlock(WQWaterView* view, const QRectF& waterRect) {}
    // After every drag step: the box in overlay points.
    virtual void actionMouseMovedForWaterViewBlock(WQWaterView* view, const QRectF& waterRect) {}
    // At every release: the box as fractions of the overlay.
    virtual void actionMouseMoveEndForWaterViewBlock(WQWaterView* view, const QRectF& waterRect) {}
};

class WQWaterView : public PictureOverlay {
    Q_OBJECT
public:
    // What is shown (markWaterType).
    enum MarkType : int32_t { NoMark = 0, PictureMark = 1, TextMark = 2 };
    // Below this the box is never made (width and height, in points).
    static constexpr qreal kMinimumSide = 10;

    explicit WQWaterView(const QRectF& frame, QWidget* parent = nullptr);
    ~WQWaterView() override;

    // The box, its width and height kept to [10, W] x [10, H], inside the frame.
    void setClipRect(const QRectF& rect);
    // The box as fractions of the frame (y from the bottom); the text's
    // rectangle is the box, so both are the same.
    QRectF getPercentImageClipRect() const { return getPercentRect(); }
    QRectF getPercentTextClipRect() const { return getPercentRect(); }

    // Settings; none of them redraws, the owner does (update()).
    const QImage& waterMark() const { return waterMark_; }
    void setWaterMark(const QImage& image) { waterMark_ = image; }
    const QString& waterMarkString() const { return waterMarkString_; }
    void setWaterMarkString(const QString& text) { waterMarkString_ = text; }
    // Its face (family and style, watermarkFaceName) names the text's font.
    const QFont& waterMarkFont() const { return waterMarkFont_; }
    void setWaterMarkFont(const QFont& font) { waterMarkFont_ = font; }
    // Invalid draws white.
    const QColor& waterMarkColor() const { return waterMarkColor_; }
    void setWaterMarkColor(const QColor& color) { waterMarkColor_ = color; }
    // Percent: 0 opaque to 100 invisible.
    int32_t waterMarkAlph() const { return waterMarkAlph_; }
    void setWaterMarkAlph(int32_t percent) { waterMarkAlph_ = percent; }
    int32_t markWaterType() const { return markWaterType_; }
    void setMarkWaterType(int32_t type) { markWaterType_ = type; }
    // The text's size in pixels of the video picture: the record's size.
    int textPixelSize() const { return textPixelSize_; }
    void setTextPixelSize(int pixels) { textPixelSize_ = pixels; }

    // The size the text takes on the overlay, in points: its advance, and
    // the baseline's 8 pixels plus the font's ascent, scaled to the overlay.
    QSizeF textExtent() const;
    // Overlay points per video pixel, horizontally and vertically (1 when
    // the video size is not known).
    QSizeF pointsPerPixel() const;

    WQWaterViewDelegate* delegate() const { return delegate_; }
    void setDelegate(WQWaterViewDelegate* delegate) { delegate_ = delegate; }

protected:
    void mouseDown(const QPointF& p) override;
    void mouseDragged(const QPointF& p) override;
    void mouseUp(const QPointF& p) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The handle a press at `p` chooses on a picture's box (9 when none).
    int32_t handleAt(const QPointF& p) const;
    void paintPicture(QPainter& painter) const;
    void paintText(QPainter& painter);

    QImage waterMark_;
    QString waterMarkString_;
    QFont waterMarkFont_;
    QColor waterMarkColor_;
    int32_t waterMarkAlph_ = 0;
    int32_t markWaterType_ = NoMark;
    int textPixelSize_ = 0;
    WQWaterViewDelegate* delegate_ = nullptr;
};

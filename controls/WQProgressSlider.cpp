/*
 * Builds the slider from three image parts created in this order, so the knob is drawn over the
 * played tint and the tint over the track, each centred in the slider's height. layoutParts places
 * all three from progress_ after a new frame or a real resize. setProgress and dragTo move only
 * the knob and change only the tint's width. A left press reports mouse-down and then drags, and
 * the release reports the value where the drag ended.
 */
#include "controls/WQProgressSlider.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "controls/KnobTravel.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr unsigned kAllFlags = MinXMargin | WidthSizable | MaxXMargin | MinYMargin | HeightSizable | MaxYMargin;
constexpr qreal kTrackHeight = 10;
constexpr qreal kKnobSide = 17;

// ScaleAxesIndependently stretches the image over the part's whole frame; a radius of 5, half the
// 10-high track, gives the two track parts round ends.
ImageView* makePart(QWidget* parent, const char* image, bool rounded)
{
    auto* part = new ImageView(parent);
    part->setImageScaling(ImageView::ScaleAxesIndependently);
    part->setImage(bundleImage(QString::fromLatin1(image)));
    if (rounded)
        part->setCornerRadius(5);
    return part;
}
}  // namespace

WQProgressSlider::WQProgressSlider(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    progressBackView_ = makePart(this, "Brisvale.bundle/Resources/play_notplayed_bkg.png", true);
    setUpFrame(progressBackView_, QRectF(0, (h - kTrackHeight) / 2, w, kTrackHeight), kAllFlags);
    progressTintView_ = makePart(this, "Brisvale.bundle/Resources/play_played_bkg.png", true);
    setUpFrame(progressTintView_, QRectF(0, (h - kTrackHeight) / 2, w, kTrackHeight), kAllFlags);
    tickMarkView_ = makePart(this, "Brisvale.bundle/Resources/play_drag_normal.png", false);
    setUpFrame(tickMarkView_, QRectF(0, (h - kKnobSide) / 2, kKnobSide, kKnobSide), kAllFlags);
    progress_ = 0;
    laidOutSize_ = size();
}

WQProgressSlider::~WQProgressSlider() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQProgressSlider::setFrame(const QRectF& frame)
{
    setPartFrame(this, frame);
    layoutParts();
}

void WQProgressSlider::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a real change of size lays out again: the first show of a slider
    // that was never resized keeps its parts where they are.
    if (size() != laidOutSize_)
        layoutParts();
}

void WQProgressSlider::layoutParts()
{
    laidOutSize_ = size();
    const qreal w = width();
    const qreal h = height();
    const qreal kw = upFrame(tickMarkView_).width();
    setPartFrame(progressBackView_, QRectF(0, (h - kTrackHeight) / 2, w, kTrackHeight));
    // The knob's left edge travels over w - kw, and progress scales that travel; the upper bound
    // is kept at 0 or above for a slider narrower than its knob. With w = 200 and a 17-wide knob,
    // progress 0.5 gives x = 91.5 and a tint 100 wide, and progress 2 stops at x = 183.
    const qreal x = std::clamp<qreal>(progress_ * (w - kw), 0, qMax<qreal>(0, w - kw));
    setPartFrame(progressTintView_, QRectF(0, (h - kTrackHeight) / 2, x + kw / 2, kTrackHeight));
    setPartFrame(tickMarkView_, QRectF(x, (h - kKnobSide) / 2, kKnobSide, kKnobSide));
}

void WQProgressSlider::setProgress(float progress)
{
    progress_ = progress;
    const float kw = float(upFrame(tickMarkView_).width());
    const float x = placeKnob(tickMarkView_, Qt::Horizontal, progress);
    const QRectF tint = upFrame(progressTintView_);
    // The tint keeps its origin and height; only its width changes, to x plus half the knob's
    // width.
    setPartFrame(progressTintView_, QRectF(tint.x(), tint.y(), x + kw / 2, tint.height()));
    qCDebug(lcControls, "progress:%f", double(progress));
}

void WQProgressSlider::dragTo(qreal px)
{
    // A track no wider than the knob leaves the knob no travel: the value is 0.
    progress_ = dragKnob(tickMarkView_, progressBackView_, Qt::Horizontal, px).value_or(0.0f);
    const QRectF knob = upFrame(tickMarkView_);
    const QRectF tint = upFrame(progressTintView_);
    setPartFrame(progressTintView_, QRectF(tint.x(), tint.y(), knob.x() + knob.width() / 2, tint.height()));
    qCDebug(lcControls, "progressValue:%f", double(progress_));
    if (delegate_)
        delegate_->actionProgressForProgressSliderBlock(this, progress_);
}

void WQProgressSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (delegate_ && delegate_->respondsToMouseDownForProgressSlider()) {
        // The listener gets the value held before the press, and then dragTo reports the value
        // under the pointer. Without such a listener the press is still accepted, so the moves
        // that follow come here and drag.
        delegate_->actionMouseDownForProgressSliderBlock(this, progress_);
        dragTo(upPoint(this, event->position()).x());
    }
}

void WQProgressSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(upPoint(this, event->position()).x());
}

void WQProgressSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The value reported is the one the last drag left, or the one from before the press when
    // there was no drag.
    if (delegate_)
        delegate_->actionMouseUpForProgressSliderBlock(this, progress_);
}

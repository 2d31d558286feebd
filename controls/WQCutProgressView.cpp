/*
 * Draws a trim bar from five ImageViews (track, highlight, play-head knob and two handles) whose
 * frames are read and written in y-up terms through upFrame and setPartFrame. The value setters
 * turn fractions into positions (value times track width plus inset) and then move the handles to
 * the highlight's ends. A press decides which part is held. Each drag moves that part, and a
 * handle drag rebuilds the highlight from the handle frames and reads the fractions back through
 * valueAt. relayout must run layoutParts first, since that resets every frame, and then restores
 * the knob's remembered value and the range.
 */
#include "controls/WQCutProgressView.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>

namespace {
const char* const kPlainTrack = "Brisvale.bundle/Resources/play_notplayed_bkg.png";
const char* const kFocusTrack = "Brisvale.bundle/Resources/edit_trim_focus.png";
const char* const kLeftHandle = "Brisvale.bundle/Resources/edit_trimleft_normal.png";
const char* const kRightHandle = "Brisvale.bundle/Resources/edit_trimright_normal.png";
const char* const kPlayHead = "Brisvale.bundle/Resources/edit_trimknob_normal.png";

QImage image(const char* path) { return bundleImage(QString::fromLatin1(path)); }

ImageView* makePart(QWidget* parent, bool rounded)
{
    auto* part = new ImageView(parent);
    part->setImageScaling(ImageView::ScaleAxesIndependently);
    // Only the track and the highlight get rounded corners.
    if (rounded)
        part->setCornerRadius(5);
    return part;
}
}  // namespace

WQCutProgressView::WQCutProgressView(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    progressBackView_ = makePart(this, true);
    progressTintView_ = makePart(this, true);
    tickMarkView_ = makePart(this, false);
    tickMarkView_->setImage(image(kPlayHead));
    handLeftView_ = makePart(this, false);
    handRightView_ = makePart(this, false);
    applyModeImages();
    layoutParts();
    // The values are only zeroed, not applied: the highlight keeps covering the whole track, with
    // the handles at its ends, until a setter runs.
    lowerValue_ = 0;
    upperValue_ = 0;
    progress_ = 0;
}

WQCutProgressView::~WQCutProgressView() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQCutProgressView::layoutParts()
{
    // Remembered so that resizeEvent can skip events that bring no new size.
    laidOutSize_ = size();
    const qreal w = width();
    const qreal h = height();
    // For a 200 x 30 bar the track is (9, 10, 182, 10), centred vertically and inset 9 on each
    // side.
    const QRectF track(kTrackInset, (h - kTrackHeight) / 2, w - 2 * kTrackInset, kTrackHeight);
    setPartFrame(progressBackView_, track);
    setPartFrame(progressTintView_, track);
    // The knob's top is flush with the bar's top (for h 30 it spans y 6 to 30). The handles sit at
    // the bottom: the left one in the inset before the track, the right one starting at the
    // track's right end (x 191 for a 200-wide bar).
    setPartFrame(tickMarkView_, QRectF(0, h - kKnobHeight, kKnobWidth, kKnobHeight));
    setPartFrame(handLeftView_, QRectF(0, 0, kHandleWidth, kHandleHeight));
    setPartFrame(handRightView_, QRectF(track.width() + kTrackInset, 0, kHandleWidth, kHandleHeight));
}

void WQCutProgressView::setFrame(const QRectF& frame)
{
    setPartFrame(this, frame);
    relayout();
}

void WQCutProgressView::relayout()
{
    layoutParts();
    placeKnob(knobAt_);
    setLowerValue(lowerValue_, upperValue_);
}

void WQCutProgressView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a real change of size lays out again: the first show of a bar
    // that was never resized keeps its parts where they are.
    if (size() == laidOutSize_)
        return;
    relayout();
}

void WQCutProgressView::applyModeImages()
{
    // Inverse mode swaps both the track and highlight images and the two handle images.
    progressBackView_->setImage(image(isFanxuan_ ? kFocusTrack : kPlainTrack));
    progressTintView_->setImage(image(isFanxuan_ ? kPlainTrack : kFocusTrack));
    handLeftView_->setImage(image(isFanxuan_ ? kRightHandle : kLeftHandle));
    handRightView_->setImage(image(isFanxuan_ ? kLeftHandle : kRightHandle));
}

void WQCutProgressView::setIsFanxuan(bool isFanxuan)
{
    isFanxuan_ = isFanxuan;
    applyModeImages();
    update();
}

void WQCutProgressView::placeLeftHandle()
{
    const QRectF selection = upFrame(progressTintView_);
    QRectF left = upFrame(handLeftView_);
    // Normal mode puts the handle just left of the highlight's start; inverse mode puts its left
    // edge on the start, inside the range.
    left.moveLeft(isFanxuan_ ? selection.x() : selection.x() - left.width());
    setPartFrame(handLeftView_, left);
}

void WQCutProgressView::placeRightHandle()
{
    const QRectF selection = upFrame(progressTintView_);
    QRectF right = upFrame(handRightView_);
    const qreal end = selection.x() + selection.width();
    right.moveLeft(isFanxuan_ ? end - right.width() : end);
    setPartFrame(handRightView_, right);
}

void WQCutProgressView::setLowerValue(float lowerValue, float upperValue)
{
    // Example: with track width 182 and values 0.25 and 0.75, a is 45.5 and b is 136.5. The
    // highlight then runs from x 54.5 with width 91, and in normal mode the left handle sits at x
    // 45.5 and the right one at 145.5.
    const float tw = float(upFrame(progressBackView_).width());
    const float a = lowerValue * tw;
    const float b = upperValue * tw;
    QRectF selection = upFrame(progressTintView_);
    selection.setRect(a + float(kTrackInset), selection.y(), b - a, selection.height());
    setPartFrame(progressTintView_, selection);
    placeLeftHandle();
    lowerValue_ = lowerValue;
    placeRightHandle();
    upperValue_ = upperValue;
}

void WQCutProgressView::setLowerValue(float lowerValue)
{
    const float tw = float(upFrame(progressBackView_).width());
    QRectF selection = upFrame(progressTintView_);
    selection.setRect(lowerValue * tw + float(kTrackInset), selection.y(), (upperValue_ - lowerValue) * tw,
                      selection.height());
    setPartFrame(progressTintView_, selection);
    placeLeftHandle();
    lowerValue_ = lowerValue;
}

void WQCutProgressView::setUpperValue(float upperValue)
{
    const float tw = float(upFrame(progressBackView_).width());
    QRectF selection = upFrame(progressTintView_);
    // Only the width changes: the highlight's x is assumed to still match lowerValue_.
    selection.setWidth(upperValue * tw - lowerValue_ * tw);
    setPartFrame(progressTintView_, selection);
    placeRightHandle();
    upperValue_ = upperValue;
}

void WQCutProgressView::setProgress(float progress)
{
    qCDebug(lcControls, "时间进度：%f", double(progress));
    placeKnob(progress);
    progress_ = progress;
}

void WQCutProgressView::placeKnob(float value)
{
    const float tw = float(upFrame(progressBackView_).width());
    QRectF knob = upFrame(tickMarkView_);
    const float kw = float(knob.width());
    // Example: track 182, knob 15 and value 0.5 give x 92.5, centring the knob on bar x 100. On a
    // 200-wide bar any x above 185 is held at 185.
    float x = value * tw + float(kTrackInset) - kw / 2;
    // Held inside the bar's right end only: a value below 0 may push the
    // knob past the left end.
    if (x > float(width()) - kw)
        x = float(width()) - kw;
    knob.moveLeft(x);
    setPartFrame(tickMarkView_, knob);
    knobAt_ = value;
}

float WQCutProgressView::valueAt(qreal x) const
{
    const QRectF track = upFrame(progressBackView_);
    // Example: for a track starting at x 9 with width 182, x 100 gives 0.5 and x 0 gives about
    // -0.05; nothing here bounds the result.
    return track.width() > 0 ? float((x - track.x()) / track.width()) : 0.0f;
}

float WQCutProgressView::knobValue() const
{
    const QRectF knob = upFrame(tickMarkView_);
    return valueAt(knob.x() + knob.width() / 2);
}

void WQCutProgressView::moveKnobCentreTo(qreal x)
{
    QRectF knob = upFrame(tickMarkView_);
    knob.moveLeft(x - knob.width() / 2);
    setPartFrame(tickMarkView_, knob);
    knobAt_ = valueAt(x);
}

void WQCutProgressView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    qCDebug(lcControls, "%s", "-[WQCutProgressView mouseDown:]");
    const QPointF point = upPoint(this, event->position());
    const qreal x = point.x();
    const qreal y = point.y();
    const QRectF track = upFrame(progressBackView_);
    const QRectF left = upFrame(handLeftView_);
    const QRectF right = upFrame(handRightView_);
    // Only the lower half of the bar holds the handles.
    const bool lowerHalf = y < track.y() + track.height() / 2;
    handtick_ = false;
    // The comparisons are strict, so a press exactly on a handle's edge takes the knob instead.
    if (left.x() < x && x < left.x() + left.width() && lowerHalf) {
        handLeft_ = true;
        handRight_ = false;
    } else if (right.x() < x && x < right.x() + right.width() && lowerHalf) {
        handRight_ = true;
        handLeft_ = false;
    } else {
        handLeft_ = false;
        handRight_ = false;
        handtick_ = true;
        // The knob centre is held between x 0 and the track's right end before seeking.
        qreal c = qMax<qreal>(x, 0);
        c = qMin(c, track.x() + track.width());
        moveKnobCentreTo(c);
        if (delegate_)
            delegate_->actionSeekToTimeForCutProgressViewBlock(this, valueAt(c));
    }
    // Read after the branches, so a handle press reports the knob's unchanged value.
    const float value = knobValue();
    qCDebug(lcControls, "progress : %f", double(value));
    if (delegate_)
        delegate_->actionMouseDownForCutProgressViewBlock(this, value);
}

void WQCutProgressView::dragTick(qreal x)
{
    const QRectF track = upFrame(progressBackView_);
    const qreal kw = upFrame(tickMarkView_).width();
    // Dragging keeps the centre at least half a knob width in, so the knob's left edge stays at 0
    // or beyond, unlike on a press. The seek value is bounded to 0..1.
    qreal c = qMax(x, kw / 2);
    c = qMin(c, track.x() + track.width());
    moveKnobCentreTo(c);
    if (delegate_)
        delegate_->actionSeekToTimeForCutProgressViewBlock(this, qBound(0.0f, valueAt(c), 1.0f));
}

void WQCutProgressView::dragLeft(qreal x)
{
    const QRectF track = upFrame(progressBackView_);
    const QRectF right = upFrame(handRightView_);
    QRectF left = upFrame(handLeftView_);
    // With track x 9 and a 9-wide handle the centre can go down to 4.5, putting the handle's left
    // edge at 0. The centre never passes the right handle's left edge.
    qreal c = qMax(x, track.x() - left.width() / 2);
    c = qMin(c, right.x());
    // The start never passes the end: in normal mode the handles, outside
    // the range, may touch but not overlap.
    if (!isFanxuan_)
        c = qMin(c, right.x() - left.width() / 2);
    left.moveLeft(c - left.width() / 2);
    setPartFrame(handLeftView_, left);
    // The play-head follows the start's place.
    moveKnobCentreTo(isFanxuan_ ? left.x() : left.x() + left.width());
}

void WQCutProgressView::dragRight(qreal x)
{
    const QRectF track = upFrame(progressBackView_);
    const QRectF left = upFrame(handLeftView_);
    QRectF right = upFrame(handRightView_);
    // For track width 182 and a 9-wide handle the centre tops out at 195.5, so the handle's right
    // edge reaches 200.
    qreal c = qMin(x, track.width() + 1.5 * right.width());
    c = qMax(c, left.x() + left.width());
    if (!isFanxuan_)
        c = qMax(c, left.x() + left.width() + right.width() / 2);
    right.moveLeft(c - right.width() / 2);
    setPartFrame(handRightView_, right);
    // The play-head follows the end's place.
    moveKnobCentreTo(isFanxuan_ ? right.x() + right.width() : right.x());
}

void WQCutProgressView::laySelectionBetweenHandles()
{
    const QRectF left = upFrame(handLeftView_);
    const QRectF right = upFrame(handRightView_);
    // Normal mode spans the gap between the handles; inverse mode spans from the left handle's
    // left edge to the right handle's right edge. The stored values are bounded to 0..1, although
    // the highlight frame is not.
    const qreal start = isFanxuan_ ? left.x() : left.x() + left.width();
    const qreal end = isFanxuan_ ? right.x() + right.width() : right.x();
    QRectF selection = upFrame(progressTintView_);
    selection.setRect(start, selection.y(), end - start, selection.height());
    setPartFrame(progressTintView_, selection);
    lowerValue_ = qBound(0.0f, valueAt(start), 1.0f);
    upperValue_ = qBound(0.0f, valueAt(end), 1.0f);
}

void WQCutProgressView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without the left button held do nothing.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = upPoint(this, event->position());
    qCDebug(lcControls, "%s ：touchPoint.x : %f touchPoint.y : %f", "-[WQCutProgressView mouseDragged:]", point.x(),
            point.y());
    if (handtick_) {
        dragTick(point.x());
        return;
    }
    if (handLeft_)
        dragLeft(point.x());
    else if (handRight_)
        dragRight(point.x());
    // Reached after a handle drag, or with nothing held; the report goes out only while a handle
    // is held.
    laySelectionBetweenHandles();
    if (delegate_ && (handLeft_ || handRight_))
        delegate_->actionMouseMovedForCutProgressViewBlock(this, lowerValue_, upperValue_, handLeft_ ? 1 : 2);
}

void WQCutProgressView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The hold ends before the report, so the delegate sees no part held.
    handLeft_ = false;
    handRight_ = false;
    handtick_ = false;
    const float value = knobValue();
    qCDebug(lcControls, "progress : %f", double(value));
    if (delegate_)
        delegate_->actionMouseUpForCutProgressViewBlock(this, value);
}

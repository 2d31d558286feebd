/*
 * A vertical slider built from two three-piece ImageView stacks, a slot and a knob, in y-up
 * coordinates. The owner sets a value from the top through setVerticalRulerValue, which turns it
 * into the bottom-up fraction that placeKnob takes. Pointer drags go through dragTo, where
 * dragKnob moves the knob and the fraction it returns is turned back into a value from the top.
 * The delegate hears a press only when it says it handles one, and it hears each drag step and
 * each release.
 */
#include "controls/VerticalRuler.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "controls/KnobTravel.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>

namespace {
ImageView* makePiece(QWidget* container, const char* image, const QRectF& frame)
{
    auto* piece = new ImageView(container);
    piece->setImageScaling(ImageView::ScaleAxesIndependently);
    piece->setImage(bundleImage(QString::fromLatin1(image)));
    setUpFrame(piece, frame);
    return piece;
}
}  // namespace

VerticalRuler::VerticalRuler(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();

    rulerBackView_ = new ImageView(this);
    rulerBackView_->setCornerRadius(5);
    // The slot follows the ruler's height; the knob is placed from the value.
    setUpFrame(rulerBackView_, QRectF(0, 0, w, h), HeightSizable);
    rulerBackTopView_ =
        makePiece(rulerBackView_, "Brisvale.bundle/Resources/Edit_knobslotTopImage_.png", QRectF(0, h - 11, w, 11));
    setAutoresize(rulerBackTopView_, MinYMargin);
    rulerBackMiddleView_ =
        makePiece(rulerBackView_, "Brisvale.bundle/Resources/Edit_knobslotCenterImage_.png", QRectF(0, 11, w, h - 22));
    setAutoresize(rulerBackMiddleView_, HeightSizable);
    rulerBackBottomView_ =
        makePiece(rulerBackView_, "Brisvale.bundle/Resources/Edit_knobslotBottomImage_.png", QRectF(0, 0, w, 11));

    tickMarkView_ = new ImageView(this);
    // The knob container is kKnobHeight tall and starts at y 0, the bottom in y-up coordinates.
    setUpFrame(tickMarkView_, QRectF(0, 0, w, kKnobHeight));
    tickMarkTopView_ =
        makePiece(tickMarkView_, "Brisvale.bundle/Resources/Edit_knobTopImage_.png", QRectF(0, 42, w, 8));
    // Overlaps each cap by two points.
    tickMarkMiddleView_ =
        makePiece(tickMarkView_, "Brisvale.bundle/Resources/Edit_knobCenterImage_.png", QRectF(0, 6, w, 38));
    tickMarkBottomView_ =
        makePiece(tickMarkView_, "Brisvale.bundle/Resources/Edit_knobBottomImage_.png", QRectF(0, 0, w, 8));
    rulerValue_ = 0;
}

VerticalRuler::~VerticalRuler() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void VerticalRuler::setVerticalRulerValue(float value)
{
    // Example: value 0.25, a quarter down from the top, stores 0.75 and places the knob 0.75 of
    // its travel from the bottom. For a 200-tall ruler with a 50-tall knob, that start is 0.75 *
    // 150 = 112.5.
    rulerValue_ = 1 - value;
    placeKnob(tickMarkView_, Qt::Vertical, 1 - value);
    qCDebug(lcControls, "progress:%f", double(rulerValue_));
}

void VerticalRuler::dragTo(qreal py)
{
    qCDebug(lcControls, "y:%f", py);
    // The value counts from the top; a slot no taller than the knob leaves it
    // no travel: the value is 0 (top).
    const std::optional<float> fromBottom = dragKnob(tickMarkView_, rulerBackView_, Qt::Vertical, py);
    // Example: slot 200 tall at 0, knob 50, pointer at y 150. The centre stays at 150, the start
    // is 125, fromBottom is 125 / 150 ≈ 0.833, and the stored value is ≈ 0.167.
    rulerValue_ = fromBottom ? 1 - *fromBottom : 0.0f;
    qCDebug(lcControls, "progressValue:%f", double(rulerValue_));
    if (delegate_)
        delegate_->actionMouseMovedForVerticalRulerBlock(this, rulerValue_);
}

void VerticalRuler::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored so the press goes on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Without a responding delegate the press is still accepted but neither reports nor moves the
    // knob; later moves with the left button held still drag.
    if (delegate_ && delegate_->respondsToMouseDownForVerticalRuler()) {
        // The press is reported with the value from before the knob jumps to the pointer.
        delegate_->actionMouseDownForVerticalRulerBlock(this, rulerValue_);
        dragTo(upPoint(this, event->position()).y());
    }
}

void VerticalRuler::mouseMoveEvent(QMouseEvent* event)
{
    // During a move, buttons() holds the pressed set, while button() names no button.
    if (event->buttons() & Qt::LeftButton)
        dragTo(upPoint(this, event->position()).y());
}

void VerticalRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The release reports the value stored by the last drag or set, and does not move the knob.
    if (delegate_)
        delegate_->actionMouseUpForVerticalRulerBlock(this, rulerValue_);
}

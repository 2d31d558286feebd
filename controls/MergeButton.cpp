/*
 * A slide switch: the button paints its track image itself, and a knob ImageView covers half its
 * width. setselected moves the knob to the left or right half for the new state, while the inline
 * setSelected records only the flag. Clicks arrive through QAbstractButton's signals.
 */
#include "controls/MergeButton.h"

#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QPainter>

MergeButton::MergeButton(const QRectF& frame, QWidget* parent) : QAbstractButton(parent)
{
    // The switch never takes keyboard focus, so only the pointer operates it.
    setFocusPolicy(Qt::NoFocus);
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    image_ = bundleImage(QStringLiteral("Brisvale.bundle/Resources/MergeBackground.png"));

    knobView_ = new ImageView(this);
    knobView_->setImageScaling(ImageView::ScaleAxesIndependently);
    knobView_->setImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/MergeKnob.png")));
    // The knob starts over the left half, the off position, stretched to fill its frame.
    setUpFrame(knobView_, QRectF(0, 0, w / 2, h), HeightSizable);
}

MergeButton::~MergeButton() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void MergeButton::setselected(bool selected)
{
    selected_ = selected;
    const qreal w = width();
    const qreal h = height();
    // The position is computed from the current width, so a switch resized after construction
    // places the knob for its new size.
    setUpFrame(knobView_, QRectF(selected ? w / 2 : 0, 0, w / 2, h), HeightSizable);
}

void MergeButton::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The platform button's image: centred, scaled down when it is larger.
    const QRectF bounds(rect());
    QSizeF size = image_.deviceIndependentSize();
    // Only an image larger than the button is scaled down, keeping its aspect ratio; a smaller one
    // is drawn at its natural size, centred.
    if (size.width() > bounds.width() || size.height() > bounds.height())
        size.scale(bounds.size(), Qt::KeepAspectRatio);
    // Half opacity dims only this widget's track painting; the knob is a separate child view and
    // is not dimmed by it.
    if (!isEnabled())
        painter.setOpacity(0.5);
    painter.drawImage(QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size), image_);
}

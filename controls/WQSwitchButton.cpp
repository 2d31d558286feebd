/*
 * Shows an on/off state through a left image square and a title label, both drawn from
 * ButtonStateLook's image and colour for a state. A left press shows the Heighted look. The left
 * release flips selected_, shows the new state's resting look and then reports, so the delegate
 * reads the new selected().
 */
#include "controls/WQSwitchButton.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QLabel>
#include <QMouseEvent>

WQSwitchButton::WQSwitchButton(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();

    titleLabel_ = makeTitleLabel(this, stSongFont(13), Qt::AlignLeft);
    // The label starts 5 past the h-wide image square and ends 5 before the right edge: with w =
    // 120 and h = 30 it spans x 35 to 115.
    setUpFrame(titleLabel_, QRectF(h + 5, (h - 18) / 2, w - h - 10, 20), HeightSizable);
    setLabelColor(titleLabel_, Qt::white);

    // Stacked above the label.
    imageView_ = new ImageView(this);
    setUpFrame(imageView_, QRectF(0, 0, h, h), HeightSizable);
}

WQSwitchButton::~WQSwitchButton() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQSwitchButton::showLook(LookState state)
{
    const QImage& image = this->image(state);
    const QColor color = this->color(state);
    // A null image or an empty title leaves that part showing its previous look.
    if (!image.isNull())
        imageView_->setImage(image);
    if (!title_.isEmpty()) {
        titleLabel_->setText(title_);
        setLabelColor(titleLabel_, color.isValid() ? color : QColor(Qt::black));
    }
}

void WQSwitchButton::setSelected(bool selected)
{
    selected_ = selected;
    showLook(restingState(true, selected));
}

void WQSwitchButton::down() { showLook(LookState::Heighted); }

void WQSwitchButton::up()
{
    setSelected(!selected_);
    if (delegate_)
        delegate_->actionMouseUpForSwitchButtonBlock(this);
}

void WQSwitchButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    down();
}

void WQSwitchButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    up();
}

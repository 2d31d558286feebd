/*
 * Pairs WQRadioIcon, a checkable button that draws an image or the style's radio indicator and
 * never toggles itself, with a title label over a background image. WQRadioButton keeps its own
 * enabled_ and selected_ flags and pushes them to the icon and the label. A click on the icon and
 * a left release on the control both run actioniconBtn, which selects the control and, when it is
 * enabled, reports to the delegate.
 */
#include "controls/WQRadioButton.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

WQRadioIcon::WQRadioIcon(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void WQRadioIcon::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void WQRadioIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!image_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Natural size, scaled down when larger than the icon.
        QSizeF size = image_.deviceIndependentSize();
        if (size.width() > width() || size.height() > height())
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        // For example, a 40 by 20 image in a 20 by 20 icon is drawn 20 by 10 at y = 5.
        painter.drawImage(
            QRectF((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height()), image_);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // Capped at the icon's width, so the indicator's square stays inside a narrow icon, centred
    // both ways.
    const int side = qMin(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this), width());
    option.rect = QRect((width() - side) / 2, (height() - side) / 2, side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);
}

WQRadioButton::WQRadioButton(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    title_ = QStringLiteral("title");

    backgroundView_ = new ImageView(this);
    setUpFrame(backgroundView_, QRectF(0, 0, w, h), HeightSizable);

    iconView_ = new WQRadioIcon(this);
    setUpFrame(iconView_, QRectF(5, (h - 20) / 2, 20, 20));
    // setEnabled(true) below sets the check back to selected_, which is still false.
    iconView_->setChecked(true);
    connect(iconView_, &QAbstractButton::clicked, this, &WQRadioButton::actioniconBtn);

    titleLabel_ = makeTitleLabel(this, stSongFont(13), Qt::AlignLeft);
    setUpFrame(titleLabel_, QRectF(25, (h - 25) / 2 - 3, w - 30, 25), HeightSizable);
    setLabelColor(titleLabel_, Qt::white);

    // This runs the control's own setEnabled, not QWidget's; the later setSelected(false) also
    // puts the placeholder title into the label.
    setEnabled(true);
    setNormalColor(Qt::white);
    setHeightedColor(Qt::white);
    setSelectedColor(orangeColor());
    setSelected(false);
}

WQRadioButton::~WQRadioButton() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQRadioButton::showTitle(const QColor& color) { setLabelColor(titleLabel_, color); }

void WQRadioButton::setSelected(bool selected)
{
    selected_ = selected;
    // While the control is disabled, the icon keeps its old check; setEnabled(true) copies
    // selected_ to it later.
    if (enabled_)
        iconView_->setChecked(selected);
    showTitle(titleColor(enabled_, selected_));
    if (!title_.isNull())
        titleLabel_->setText(title_);
}

void WQRadioButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // The icon is the platform's own button: its enabled state is Qt's.
    iconView_->setEnabled(enabled);
    if (enabled)
        iconView_->setChecked(selected_);
    showTitle(titleColor(enabled_, selected_));
}

void WQRadioButton::setFont(const QFont& font)
{
    font_ = font;
    titleLabel_->setFont(font);
}

void WQRadioButton::actioniconBtn()
{
    // selected_ is set even when the control is disabled, though nothing is reported then; the
    // icon shows it once setEnabled(true) runs.
    selected_ = true;
    iconView_->setEnabled(enabled_);
    showTitle(titleColor(enabled_, selected_));
    if (!enabled_)
        return;
    iconView_->setChecked(true);
    if (delegate_)
        delegate_->actionMouseUpForWQRadioButtonBlock(this);
    update();
}

void WQRadioButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A disabled control still accepts the press, so the press does not pass on to the parent.
    if (!enabled_)
        return;
    // With a null heightedImage the icon stays as it is; the title still takes heightedColor.
    if (!heightedImage().isNull())
        iconView_->setImage(heightedImage());
    showTitle(heightedColor());
}

void WQRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (enabled_)
        actioniconBtn();
}

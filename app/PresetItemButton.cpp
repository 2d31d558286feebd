#include "app/PresetItemButton.h"

#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

#include <QPainter>
#include <QToolButton>

PresetItemButton::PresetItemButton(const QImage& icon, qint64 tag, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), tag_(tag)
{
    setCursor(Qt::PointingHandCursor);
    gear_ = new QToolButton(this);
    gear_->setAutoRaise(true);
    gear_->setProperty("tag", kGearTag);
    gear_->setIcon(QIcon(QPixmap::fromImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/setingParam.png")))));
    // The gear is drawn small in its frame's lower right corner, below the
    // title's line, whose last letters reach into the frame.
    gear_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; padding: 8px 0px 0px 8px; }"));
    gear_->hide();
    connect(gear_, &QToolButton::clicked, this, [this] { emit gearClicked(this); });
}

void PresetItemButton::setAttributedTitle(const AttributedString& title)
{
    title_ = title;
    update();
}

void PresetItemButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The gear sits in the item's lower right corner: (width - 28, 0, 28, 28) measured upward.
    setUpFrame(gear_, QRectF(width() - 28, 0, 28, 28));
    gear_->setIconSize(QSize(kGearIconSide, kGearIconSide));
}

QRectF PresetItemButton::iconRect() const
{
    // Small enough to leave the title two whole lines below it.
    const qreal side = qMin(52.0, width() - 20.0);
    return QRectF((width() - side) / 2, 4, side, side);
}

QRectF PresetItemButton::titleRect() const
{
    const qreal top = iconRect().bottom() + 3;
    const QRectF whole(2, top, width() - 4, height() - top);
    // A second line reaches down beside the chosen item's gear: the title
    // then keeps to the left of the gear's picture.
    const bool twoLines = attributedStringBounds(whole, title_).height()
                          > attributedStringBounds(QRectF(0, 0, 1e6, 1e6), title_).height() + 0.5;
    if (gear_->isVisibleTo(this) && twoLines)
        return whole.adjusted(0, 0, -kGearIconSide, 0);
    return whole;
}

void PresetItemButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The image above the title; no highlight while pressed.
    if (!icon_.isNull())
        painter.drawImage(iconRect(), icon_);
    drawAttributedString(painter, titleRect(), title_);
}

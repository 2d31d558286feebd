/*
 * Builds one tool-bar item inside the frame it is given: an icon label over a title label, both
 * transparent to the mouse so presses reach the item itself. The model supplies a normal and an
 * optional dimmed image and title, and setClickable switches between them. A left press within the
 * middle band reaches the delegate only while the item is clickable. The icon is faded by painting
 * it into a new image.
 */
#include "controls/ZQToolBarItem.h"

#include "foundation/Fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qreal kIconSide = 27;
constexpr qreal kIconOpacity = 0.5;  // in every state
}

ZQToolBarItem::ZQToolBarItem(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    setGeometry(frame);
    const qreal w = frame.width(), h = frame.height();
    // 42 is the icon's 27 plus the title's 15, so the pair is centred vertically. Example: a 110
    // by 55 frame puts the icon at x 41.5 and y 6.5, rounded to 42 and 7, and the title at y 34.
    const qreal iconX = (w - kIconSide) / 2, iconY = (h - 42) / 2;

    iconImageView_ = new QLabel(this);
    iconImageView_->setGeometry(qRound(iconX), qRound(iconY), int(kIconSide), int(kIconSide));
    iconImageView_->setAlignment(Qt::AlignCenter);

    titleField_ = new QLabel(this);
    titleField_->setGeometry(0, qRound(iconY + kIconSide), int(w), 15);
    titleField_->setFont(systemFont(12));
    titleField_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    titleField_->setWordWrap(false);
    // Without this a press on a label would be delivered to the label's parent, this item, in the
    // label's coordinates rather than the item's.
    titleField_->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts in the dimmed colour, matching clickable_ being false.
    setTitleColor(unableTitleColor_);
}

ZQToolBarItem::~ZQToolBarItem() = default;

void ZQToolBarItem::setBarModel(const ZQToolBarModel& model)
{
    barModel_ = model;
    // The item starts unclickable, so the dimmed image and title are shown first, falling back to
    // the normal ones when the model has none.
    showIcon(!model.unableImage.isNull() ? model.unableImage : model.nomalImage);
    titleField_->setText(!model.unableTitle.isEmpty() ? model.unableTitle : model.nomalTitle);
}

void ZQToolBarItem::setClickable(bool clickable)
{
    clickable_ = clickable;
    if (clickable) {
        // A null normal image clears the icon.
        showIcon(barModel_.nomalImage);
        setTitleColor(nomalTitleColor_);
        return;
    }
    // A missing dimmed image or title leaves whatever is shown now.
    if (!barModel_.unableImage.isNull())
        showIcon(barModel_.unableImage);
    if (!barModel_.unableTitle.isEmpty())
        titleField_->setText(barModel_.unableTitle);
    if (unableTitleColor_.isValid())
        setTitleColor(unableTitleColor_);
}

void ZQToolBarItem::mousePressEvent(QMouseEvent* event)
{
    // Example: a width of 110 with kClickWidth 60 gives a margin of 25, so only x from 25 up to 85
    // counts. At a width of 60 or less the margin is not positive and the whole width counts.
    const qreal margin = (width() - kClickWidth) / 2.0;
    const qreal x = event->position().x();
    if (margin > 0 && (x < margin || x >= width() - margin))
        return;  // beside the item, below the title's overhang
    // Presses left unused here stay accepted and do not propagate to the parent.
    if (event->button() == Qt::LeftButton && clickable_ && mDelegate_)
        mDelegate_->toolBarItemClicked(this);
}

// QWidget's default double-click handler calls mousePressEvent, so this empty override keeps a
// double click from reporting a second click.
void ZQToolBarItem::mouseDoubleClickEvent(QMouseEvent*) {}

void ZQToolBarItem::showIcon(const QImage& image)
{
    // A null image empties the label.
    if (image.isNull()) {
        iconImageView_->clear();
        return;
    }
    // Scaled proportionally, up or down, to the icon's square, and at half
    // opacity in every state. The fading is drawn into the picture: an
    // opacity effect on the label would make every paint of it first visit
    // each widget of the window, thousands of them beside a long file list.
    const QSize side = iconImageView_->size() * iconImageView_->devicePixelRatioF();
    const QImage scaled = image.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A new QImage holds undefined pixels, so it is cleared to transparent before the faded copy
    // is drawn on it.
    QImage faded(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(kIconOpacity);
    painter.drawImage(0, 0, scaled);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(faded);
    pixmap.setDevicePixelRatio(iconImageView_->devicePixelRatioF());
    iconImageView_->setPixmap(pixmap);
}

void ZQToolBarItem::setTitleColor(const QColor& color)
{
    // WindowText is the role a QLabel draws its text with.
    QPalette palette = titleField_->palette();
    palette.setColor(QPalette::WindowText, color);
    titleField_->setPalette(palette);
}

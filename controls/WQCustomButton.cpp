#include "controls/WQCustomButton.h"

#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>

namespace {
QColor lightGrey() { return QColor::fromRgbF(0.828f, 0.828f, 0.828f); }
QColor lightBlue() { return QColor::fromRgbF(0.404f, 0.756f, 1.0f); }
}  // namespace

WQCustomButton::WQCustomButton(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    fontsize_ = 12;
    enabled_ = true;
    fontname_ = QStringLiteral("STSong");

    backView_ = new ImageView(this);
    backView_->setImageScaling(ImageView::ScaleAxesIndependently);
    setUpFrame(backView_, QRectF(0, 0, w, h));

    imageView_ = new ImageView(this);
    setUpFrame(imageView_, QRectF(0, 15, w, h - 15));

    // Two points wider than the button on each side; on top, so it takes the
    // presses wherever it covers the button.
    titleBtn_ = new WQTitleButton(this);
    setUpFrame(titleBtn_, QRectF(-2, 0, w + 4, h));
    titleBtn_->setDelegate(this);
}

WQCustomButton::~WQCustomButton() { qDebug("%s", Q_FUNC_INFO); }

void WQCustomButton::setSelected(bool selected)
{
    selected_ = selected;
    if (title_.isEmpty())
        title_ = QStringLiteral("  ");
    QImage back, image;
    QColor color;
    if (!enabled_) {
        back = disableBackImage_;
        image = disableImage_;
        if (!disableTitleColor_.isValid())
            disableTitleColor_ = lightBlue();
        color = disableTitleColor_;
    } else if (selected) {
        back = selectedBackImage_;
        image = selectedImage_;
        if (!selectedTitleColor_.isValid())
            selectedTitleColor_ = lightBlue();
        color = selectedTitleColor_;
    } else {
        back = normalBackImage_;
        image = normalImage_;
        if (!normalTitleColor_.isValid())
            normalTitleColor_ = lightGrey();
        color = normalTitleColor_;
    }
    backView_->setImage(back);
    imageView_->setImage(image);
    setTitle(title_, color, 2);
}

void WQCustomButton::setTitle(const QString& title, const QColor& color, qint64 textAlignment)
{
    const qint64 size = fontsize_ >= 1 ? fontsize_ : 12;
    titleBtn_->setAttributedStringTitle(HelpClass::retButtonTitle(title, color, fontname_, size, false, textAlignment));
}

void WQCustomButton::setCellTextPosition(quint64 position)
{
    cellTextPosition_ = position;
    const qreal w = upFrame(this).width();
    const qreal h = upFrame(this).height();
    QRectF image;
    QRectF title;
    bool placeTitle = titleLab_;
    switch (position) {
    case ImageRightTitleLeft:
        image = QRectF(w - h, 0, h, h);
        title = QRectF(0, 0, image.x(), h);
        break;
    case ImageLeftTitleRight:
        image = QRectF(0, 0, h, h);
        title = QRectF(image.right(), 0, w - image.right(), h);
        break;
    case TitleAbove:
        image = QRectF(0, 0, w, h - 15);
        title = QRectF(0, h - 15, w, 18);
        break;
    case TitleBelow:
        image = QRectF(0, 18, w, h - 15);
        title = QRectF(0, 4, w, 18);
        break;
    case ImageOnly:
        image = QRectF(0, 0, w, h);
        placeTitle = false;
        break;
    default:
        return;
    }
    setUpFrame(imageView_, image);
    if (placeTitle)
        titleBtn_->setFrame(title);
}

void WQCustomButton::setTitleRect(const QRectF& rect) { titleBtn_->setFrame(rect); }

void WQCustomButton::actionTouchUpInslid()
{
    if (enabled_ && delegate_)
        delegate_->actionMouseUpForCustomButtonBlock(this);
}

void WQCustomButton::pressed()
{
    if (!enabled_)
        return;
    if (!hightideBackImage_.isNull())
        backView_->setImage(hightideBackImage_);
    else
        actionTouchUpInslid();
}

void WQCustomButton::released()
{
    if (enabled_ && !hightideBackImage_.isNull())
        actionTouchUpInslid();
}

void WQCustomButton::actionMouseDownForTitleButtonBlock(WQTitleButton*) { pressed(); }
void WQCustomButton::actionMouseUpForTitleButtonBlock(WQTitleButton*) { released(); }

void WQCustomButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed();
}

void WQCustomButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    released();
}

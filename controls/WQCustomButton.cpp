/*
 * Composes a button from a stretched back ImageView, a foreground ImageView and a WQTitleButton on
 * top. The title button's presses come back through its delegate calls into the same pressed and
 * released path as the widget's own left presses. setSelected picks the resting state, fills a
 * missing title colour and pushes that state's images and title. layoutParts recomputes the three
 * frames from the stored layout choices on every resize. Whether the delegate hears on press or on
 * release depends only on whether a pressed back image is set at that moment.
 */
#include "controls/WQCustomButton.h"

#include "controls/ControlsLogging.h"
#include "controls/HelpClass.h"
#include "controls/ImageView.h"
#include "foundation/Geometry.h"

#include <QMouseEvent>

namespace {
// Default title colours: grey for the normal state, blue for any other.
QColor lightGrey() { return QColor::fromRgbF(0.828f, 0.828f, 0.828f); }
QColor lightBlue() { return QColor::fromRgbF(0.404f, 0.756f, 1.0f); }
}  // namespace

WQCustomButton::WQCustomButton(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    fontsize_ = 12;
    enabled_ = true;
    fontname_ = QStringLiteral("STSong");

    backView_ = new ImageView(this);
    backView_->setImageScaling(ImageView::ScaleAxesIndependently);
    imageView_ = new ImageView(this);
    // On top, so it takes the presses wherever it covers the button.
    titleBtn_ = new WQTitleButton(this);
    titleBtn_->setDelegate(this);
    layoutParts();
}

WQCustomButton::~WQCustomButton() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQCustomButton::setSelected(bool selected)
{
    selected_ = selected;
    // An empty title becomes two spaces, and is stored that way, before the attributed title is
    // built.
    if (title_.isEmpty())
        title_ = QStringLiteral("  ");
    const LookState state = ButtonStateLook::restingState(enabled_, selected);
    // An invalid colour counts as unset; the default is stored, so later calls keep it.
    if (!face_.color(state).isValid())
        face_.setColor(state, state == LookState::Normal ? lightGrey() : lightBlue());
    backView_->setImage(back_.image(state));
    imageView_->setImage(face_.image(state));
    setTitle(title_, face_.color(state), 2);
}

void WQCustomButton::setTitle(const QString& title, const QColor& color, qint64 textAlignment)
{
    // A size of 0 or below falls back to 12.
    const qint64 size = fontsize_ >= 1 ? fontsize_ : 12;
    titleBtn_->setAttributedStringTitle(HelpClass::retButtonTitle(title, color, fontname_, size, false, textAlignment));
}

namespace {
// The image view's and title area's frames of a layout code for a w x h button.
bool layoutFrames(quint64 position, qreal w, qreal h, QRectF* image, QRectF* title)
{
    // For a 100 x 40 button, code 0 gives image (60,0,40,40) and title (0,0,60,40). Code 2 gives
    // image (0,0,100,25) with the title (0,25,100,18) above it in y-up terms.
    switch (position) {
    case WQCustomButton::ImageRightTitleLeft:
        *image = QRectF(w - h, 0, h, h);
        *title = QRectF(0, 0, image->x(), h);
        return true;
    case WQCustomButton::ImageLeftTitleRight:
        *image = QRectF(0, 0, h, h);
        *title = QRectF(image->right(), 0, w - image->right(), h);
        return true;
    case WQCustomButton::TitleAbove:
        *image = QRectF(0, 0, w, h - 15);
        *title = QRectF(0, h - 15, w, 18);
        return true;
    case WQCustomButton::TitleBelow:
        *image = QRectF(0, 18, w, h - 15);
        *title = QRectF(0, 4, w, 18);
        return true;
    case WQCustomButton::ImageOnly:
        *image = QRectF(0, 0, w, h);
        *title = QRectF();
        return true;
    default:
        return false;
    }
}
}  // namespace

void WQCustomButton::setCellTextPosition(quint64 position)
{
    cellTextPosition_ = position;
    QRectF image, title;
    // Called at size zero only to test the code; an unknown code returns here, having stored
    // nothing but cellTextPosition.
    if (!layoutFrames(position, 0, 0, &image, &title))
        return;
    imageLaidOut_ = true;
    imageLayout_ = position;
    // The title keeps its earlier place unless titleLab is set and the code shows a title.
    const bool placeTitle = titleLab_ && position != ImageOnly;
    if (placeTitle) {
        titlePlace_ = TitlePlace::Layout;
        titleLayout_ = position;
    }
    layoutParts();
    if (placeTitle)
        titleBtn_->setFrame(upFrame(titleBtn_));
}

void WQCustomButton::setTitleRect(const QRectF& rect)
{
    titlePlace_ = TitlePlace::Rect;
    titleRect_ = rect;
    // No relayout happens here; the rectangle is kept and reused, exactly as given, by every later
    // layoutParts.
    titleBtn_->setFrame(rect);
}

void WQCustomButton::layoutParts()
{
    if (!backView_)
        return;  // not built yet
    const qreal w = width();
    const qreal h = height();
    setUpFrame(backView_, QRectF(0, 0, w, h));
    // Without a layout code the image fills the width and all but the lowest 15 points.
    QRectF image(0, 15, w, h - 15), unused;
    if (imageLaidOut_)
        layoutFrames(imageLayout_, w, h, &image, &unused);
    setUpFrame(imageView_, image);
    // Two points wider than the button on each side.
    QRectF title(-2, 0, w + 4, h);
    if (titlePlace_ == TitlePlace::Layout)
        layoutFrames(titleLayout_, w, h, &unused, &title);
    else if (titlePlace_ == TitlePlace::Rect)
        title = titleRect_;
    setUpFrame(titleBtn_, title);
}

void WQCustomButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void WQCustomButton::actionTouchUpInslid()
{
    if (enabled_ && delegate_)
        delegate_->actionMouseUpForCustomButtonBlock(this);
}

void WQCustomButton::pressed()
{
    if (!enabled_)
        return;
    // With a pressed background the report waits for the release; without one it goes out now.
    if (!hightideBackImage().isNull())
        backView_->setImage(hightideBackImage());
    else
        actionTouchUpInslid();
}

void WQCustomButton::released()
{
    if (enabled_ && !hightideBackImage().isNull())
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

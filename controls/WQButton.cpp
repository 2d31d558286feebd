/*
 * Builds a titled image button from a stretched ImageView background and a label, and turns a left
 * press and release into a selection reported to the delegate. A press shows the pressed
 * background and colour. The release puts the resting background back and calls actioniconBtn,
 * which sets selected, reapplies the colour rule and then reports. setEnabled, setSelected and
 * setTitle each end by recolouring the label for the current (enabled, selected) pair.
 */
#include "controls/WQButton.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QLabel>
#include <QMouseEvent>

WQButton::WQButton(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();
    title_ = QStringLiteral("title");

    backgroundView_ = new ImageView(this);
    backgroundView_->setImageScaling(ImageView::ScaleAxesIndependently);
    setUpFrame(backgroundView_, QRectF(0, 0, w, h), WidthSizable | HeightSizable);
    backImage_ = bundleImage(QStringLiteral("Brisvale.bundle/Resources/edit_cancel_normal.png"));
    heightBackImage_ = bundleImage(QStringLiteral("Brisvale.bundle/Resources/edit_cancel_alternate.png"));
    backgroundView_->setImage(backImage_);

    titleLabel_ = makeTitleLabel(this, stSongFont(12), Qt::AlignHCenter);
    setUpFrame(titleLabel_, QRectF(0, -5, w, 30));
    titleLabel_->setText(title_);
    setLabelColor(titleLabel_, Qt::white);

    // These setters run after the label exists because each one recolours it; setSelected(false)
    // comes last, so the label ends with the colour for enabled and not selected.
    setEnabled(true);
    setNormalColor(Qt::white);
    setHeightedColor(Qt::white);
    setSelectedColor(orangeColor());
    setSelected(false);
}

WQButton::~WQButton() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void WQButton::applyColorRule() { setLabelColor(titleLabel_, titleColor(enabled_, selected_)); }

void WQButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    applyColorRule();
}

void WQButton::setSelected(bool selected)
{
    selected_ = selected;
    applyColorRule();
    // A null title leaves the label's text untouched.
    if (!title_.isNull())
        titleLabel_->setText(title_);
}

void WQButton::setTitle(const QString& title)
{
    title_ = title;
    titleLabel_->setText(title);
    applyColorRule();
}

void WQButton::setFont(const QFont& font)
{
    font_ = font;
    titleLabel_->setFont(font);
}

void WQButton::setBackImage(const QImage& image)
{
    backImage_ = image;
    backgroundView_->setImage(image);
}

void WQButton::normalColorChanged() { setLabelColor(titleLabel_, normalColor()); }

void WQButton::setTitleLabelFrame(const QRectF& frame)
{
    titleLabelFrame_ = frame;
    setUpFrame(titleLabel_, frame);
}

void WQButton::actioniconBtn()
{
    // Selected is set before the enabled check, so a disabled button called directly still turns
    // selected and is recoloured; only the report and the repaint are skipped.
    selected_ = true;
    applyColorRule();
    if (!enabled_)
        return;
    if (delegate_)
        delegate_->actionMouseUpForWQButtonBlock(this);
    update();
}

void WQButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A disabled button still accepts the left press, so the press does not pass on to the parent.
    if (!enabled_)
        return;
    setLabelColor(titleLabel_, heightedColor());
    backgroundView_->setImage(heightBackImage_);
}

void WQButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!enabled_)
        return;
    backgroundView_->setImage(backImage_);
    actioniconBtn();
}

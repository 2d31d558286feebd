/*
 * A bar made of a track and a fill, both stretched ImageViews with 5-point rounded corners,
 * anchored at the bar's left. setProgress sets the fill's width from the track's current width. A
 * resize or setFrame stretches the track to the whole bar but leaves the fill's width as it is.
 */
#include "controls/NSProgressView.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Geometry.h"

namespace {
ImageView* makeRoundedPart(QWidget* parent, const char* image)
{
    auto* part = new ImageView(parent);
    part->setImageScaling(ImageView::ScaleAxesIndependently);
    part->setImage(bundleImage(QString::fromLatin1(image)));
    part->setCornerRadius(5);
    return part;
}
}  // namespace

NSProgressView::NSProgressView(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    progressBackView_ = makeRoundedPart(this, "Brisvale.bundle/Resources/play_notplayed_bkg.png");
    setUpFrame(progressBackView_, QRectF(0, 0, frame.width(), frame.height()));
    progressTintView_ = makeRoundedPart(this, "Brisvale.bundle/Resources/progress_seek.png");
    // The fill starts with zero width. It is created after the track, so as the later sibling it
    // draws on top.
    setUpFrame(progressTintView_, QRectF(0, 0, 0, frame.height()));
}

NSProgressView::~NSProgressView() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void NSProgressView::setFrame(const QRectF& frame)
{
    setPartFrame(this, frame);
    // Both the bar and its track take the new size here; the fill is not touched.
    setPartFrame(progressBackView_, QRectF(0, 0, frame.width(), frame.height()));
}

void NSProgressView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setPartFrame(progressBackView_, QRectF(0, 0, width(), height()));
}

void NSProgressView::setProgress(float progress)
{
    const QRectF fill = upFrame(progressTintView_);
    const float trackWidth = float(upFrame(progressBackView_).width());
    // Progress is not clamped. For example, 0.25 on a 200-wide track gives a 50-wide fill, keeping
    // the fill's x, y and height.
    setPartFrame(progressTintView_, QRectF(fill.x(), fill.y(), progress * trackWidth, fill.height()));
}

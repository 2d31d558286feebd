/*
 * Builds an effect row: a check image at the left, centred in height, and the title label beside
 * it. The normal and selected looks come from the bundle. selected() applies the resting look, and
 * a left press reports the row to the delegate.
 */
#include "controls/EffectTableCellView.h"

#include "controls/ControlSupport.h"
#include "controls/ControlsLogging.h"
#include "controls/ImageView.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

#include <QLabel>
#include <QMouseEvent>

EffectTableCellView::EffectTableCellView(const QRectF& frame, QWidget* parent) : QWidget(parent)
{
    setUpFrame(this, frame);
    const qreal w = frame.width();
    const qreal h = frame.height();

    checkView_ = new ImageView(this);
    checkView_->setImageScaling(ImageView::ScaleAxesIndependently);
    // The check is 20 by 20 at x 10; in a row 40 high its y is 10.
    setUpFrame(checkView_, QRectF(10, (h - 20) / 2, 20, 20));

    titleLabel_ = makeTitleLabel(this, stSongFont(13), Qt::AlignLeft);
    // The label spans the width after the check, its y 6 below centred: in a row 40 high, (40 -
    // 30) / 2 - 6 = -1.
    setUpFrame(titleLabel_, QRectF(40, (h - 30) / 2 - 6, w - 40, 30), HeightSizable);

    setNormalColor(Qt::white);
    setHeightedColor(Qt::white);
    setSelectedColor(orangeColor());
    setNormalImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/checkNoFiles.png")));
    setHeightedImage(normalImage());
    setSelectedImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/checkFiles.png")));
    // Shows the normal colour and image from the start.
    selected(false);
}

EffectTableCellView::~EffectTableCellView() { qCDebug(lcControls, "%s", Q_FUNC_INFO); }

void EffectTableCellView::selected(bool flag)
{
    selected_ = flag;
    // With enabled fixed true, only Normal or Selected looks are ever shown.
    const LookState state = restingState(true, flag);
    setLabelColor(titleLabel_, color(state));
    checkView_->setImage(image(state));
}

void EffectTableCellView::mousePressEvent(QMouseEvent* event)
{
    // Ignored presses pass on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (delegate_)
        delegate_->actionMouseDownForEffectTableCellViewBlock(this, row_);
}

// The seek strip under the edit window's preview: built, laid out across
// the preview's width, one of its two bars shown, and the seek bar answered.
#include "editor/SeekStrip.h"

#include "controls/ImageView.h"
#include "editor/EditPreview.h"
#include "editor/PanelParts.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"

using namespace panelparts;

namespace {

// Over the 855-point preview the window is built for, above its bottom bar;
// the window's first relayout fits it to the preview.
const QRectF kFirstFrame(0, 70, 855, 48);

}  // namespace

// Only stores the preview; no widget exists until initPlayerBottomView runs, and layOut,
// showRangeBar and the seek callbacks all use what it builds.
SeekStrip::SeekStrip(EditPreview& preview, QObject* parent) : QObject(parent), preview(preview) {}

void SeekStrip::initPlayerBottomView(QWidget* parent)
{
    // With the 855 by 48 first frame the seek bar sits at x 80, y (48 - 10) / 2 = 19, 695 wide and
    // 17 tall, and the range bar at y 9, 30 tall; both leave 80 points either side for the time
    // labels.
    const qreal W = kFirstFrame.width();
    const qreal H = kFirstFrame.height();
    playerBottomView_ = holdingPicture(parent, "eidt_playslider.png");
    setUpFrame(playerBottomView_, kFirstFrame);

    progressSlider_ = new WQProgressSlider(QRectF(80, (H - 10) / 2, W - 160, 17), playerBottomView_);
    progressSlider_->setDelegate(this);
    progressSlider_->hide();
    // The trim panel answers it and sets its mode.
    cutProgressView_ = new WQCutProgressView(QRectF(80, (H - 30) / 2, W - 160, 30), playerBottomView_);
    cutProgressView_->hide();

    // Read-only, frameless and without focus, the labels only display what the transport writes
    // and never take the keyboard from a field; they get their frames in layOut, not here.
    const auto timeLabel = [this](const QString& text) {
        auto* label = new WQTextField(playerBottomView_);
        label->setFont(stSongFont(11));
        label->setAlignment(Qt::AlignCenter);
        label->setFrame(false);
        label->setReadOnly(true);
        label->setFocusPolicy(Qt::NoFocus);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setText(text);
        return label;
    };
    wqPlayerLeftTimeLabel_ = timeLabel(QStringLiteral("00"));
    wqPlayerRightTimeLabel_ = timeLabel(QString());
    preview.transport()->setSlider(progressSlider_);
    preview.transport()->setTimeLabels(wqPlayerLeftTimeLabel_.data(), wqPlayerRightTimeLabel_.data());
}

// Repeats the first layout's arithmetic for any frame: for a width of 1000 both bars span x 80 to
// 920 and the right label starts at 920.
void SeekStrip::layOut(const QRectF& frame)
{
    const qreal W = frame.width();
    const qreal H = frame.height();
    setUpFrame(playerBottomView_, frame);
    progressSlider_->setFrame(QRectF(80, (H - 10) / 2, W - 160, 17));
    cutProgressView_->setFrame(QRectF(80, (H - 30) / 2, W - 160, 30));
    setUpFrame(wqPlayerLeftTimeLabel_, QRectF(0, (H - 20) / 2, 80, 20));
    setUpFrame(wqPlayerRightTimeLabel_, QRectF(W - 80, (H - 20) / 2, 80, 20));
}

// The value is copied only from the bar currently visible, so a repeated call with the same flag
// copies nothing; the range bar's knob value is clamped to 0 through 1 before it reaches the seek
// bar.
void SeekStrip::showRangeBar(bool shown)
{
    if (shown && !progressSlider_->isHidden())
        cutProgressView_->setProgress(progressSlider_->progress());
    else if (!shown && !cutProgressView_->isHidden())
        progressSlider_->setProgress(qBound(0.0f, cutProgressView_->knobValue(), 1.0f));
    // Visibility changes only after the copy, because the isHidden tests above must see the old
    // state.
    progressSlider_->setVisible(!shown);
    cutProgressView_->setVisible(shown);
}

// Answers only its own slider, and holds playback only when the preview has a player; the press
// position is ignored.
void SeekStrip::actionMouseDownForProgressSliderBlock(WQProgressSlider* slider, float)
{
    if (slider == progressSlider_ && preview.player())
        preview.transport()->holdForSeek();
}

void SeekStrip::actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress)
{
    if (slider == progressSlider_)
        preview.transport()->seekToFraction(progress);
}

// Same guard as the press, so a hold begun there is resumed here.
void SeekStrip::actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float)
{
    if (slider == progressSlider_ && preview.player())
        preview.transport()->resumeAfterSeek();
}

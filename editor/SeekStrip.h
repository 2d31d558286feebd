#pragma once
// The seek strip under the edit window's preview: the seek bar, the trim
// range bar shown in its place while the trim tool is, and the time labels
// either side. It answers the seek bar (a press holds playback, a drag
// seeks, the release resumes); the trim tool answers the range bar. The
// window places it and lays it out for the preview's width.
#include "controls/ImageView.h"
#include "controls/WQCutProgressView.h"
#include "controls/WQProgressSlider.h"
#include "controls/WQTextField.h"

#include <QObject>
#include <QPointer>
#include <QRectF>

class EditPreview;

class SeekStrip : public QObject, public WQProgressSliderDelegate {
    Q_OBJECT
public:
    SeekStrip(EditPreview& preview, QObject* parent);

    // Built once in `parent` at its first frame, above the window's bottom
    // bar, with both bars hidden; the preview's transport drives the seek
    // bar and the labels from then on.
    void initPlayerBottomView(QWidget* parent);
    // At `frame` (y-up) again, the bars and the labels across its width.
    void layOut(const QRectF& frame);
    // The range bar in place of the seek bar, or the seek bar back; the bar
    // that takes over shows the preview's place where the other left it.
    void showRangeBar(bool shown);

    ImageView* playerBottomView() const { return playerBottomView_; }
    WQProgressSlider* progressSlider() const { return progressSlider_; }
    WQCutProgressView* cutProgressView() const { return cutProgressView_; }
    WQTextField* wqPlayerLeftTimeLabel() const { return wqPlayerLeftTimeLabel_; }
    WQTextField* wqPlayerRightTimeLabel() const { return wqPlayerRightTimeLabel_; }

    void actionMouseDownForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    void actionProgressForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    void actionMouseUpForProgressSliderBlock(WQProgressSlider* slider, float progress) override;
    bool respondsToMouseDownForProgressSlider() const override { return true; }

private:
    EditPreview& preview;
    // Children of the window's content, which deletes them with itself.
    QPointer<ImageView> playerBottomView_;
    QPointer<WQProgressSlider> progressSlider_;
    QPointer<WQCutProgressView> cutProgressView_;
    QPointer<WQTextField> wqPlayerLeftTimeLabel_;
    QPointer<WQTextField> wqPlayerRightTimeLabel_;
};

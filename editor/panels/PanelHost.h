#pragma once
// What a tool panel of the edit window may ask of the window: the shown
// file's edits, the preview and the strip under it, the picture's size and
// place, the window's sheets, and the two events that reach beyond one panel
// (the picture turned, the preview's watermark). The window implements it;
// a panel knows no other panel and no other part of the window.
#include "model/FileEdits.h"

#include <QRectF>
#include <QSizeF>

class EditPreview;
class QString;
class QWidget;
class WQCutProgressView;
class WQTextField;

class PanelHost {
public:
    // ---- The file shown ----
    // Its edits: the window's own copy, which the panels change and which
    // Done and previous/next hand back.
    virtual FileEdits& fileEdits() = 0;
    // Its video stream count as the opener gave it: above 0 with a picture.
    virtual int32_t shownVideostream() const = 0;
    // One frame of it in microseconds (40 ms when its rate is unknown).
    virtual qint64 frameMicroseconds() const = 0;

    // ---- The preview ----
    virtual EditPreview& preview() = 0;
    // Playing or paused as by the play button: the watermark's place and
    // the play-selection button follow.
    virtual void playPreview(bool play) = 0;
    // The strip under the preview: the trim range bar (shown with the trim
    // tool in place of the seek bar) and the time labels either side of it.
    // The window lays them out; the trim tool answers the bar.
    virtual WQCutProgressView* cutProgressView() const = 0;
    virtual WQTextField* wqPlayerLeftTimeLabel() const = 0;
    virtual WQTextField* wqPlayerRightTimeLabel() const = 0;

    // ---- The picture ----
    // Its size in video pixels, turned by the rotation, taken now.
    virtual QSizeF getVideoSizeForTrack() const = 0;
    // The same as the window last took it, and taking it again.
    virtual QSizeF videoSize() const = 0;
    virtual QSizeF takeVideoSize() = 0;
    // Where the player draws it on its view (y-up).
    virtual QRectF pictureRect() const = 0;
    // The preview area: where an overlay lies while there is no player view.
    virtual QWidget* playerView() const = 0;
    // The picture was turned: the crop and the watermark start again on it.
    virtual void pictureShapeChanged() = 0;
    // The preview's watermark follows the stored one.
    virtual void updatePreviewWatermark() = 0;

    // ---- The window ----
    virtual QWidget* dialogParent() = 0;
    // A one-button sheet on the window; a null message shows "AlertMessageText".
    virtual void showAlertMessage(const QString& message, const QString& informative) = 0;
    // Closed: a field losing the focus as the window goes changes nothing.
    virtual bool isClosed() const = 0;

protected:
    ~PanelHost() = default;
};

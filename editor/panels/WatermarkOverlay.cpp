// The watermark overlay on the preview: made from the stored settings when
// a file is opened, laid on the picture again by every relayout and after a
// rotation, its box always restored from the stored fractions; and Done's
// completion of an empty box.
#include "editor/panels/WatermarkPanel.h"
#include "editor/EditorLogging.h"

#include "editor/WatermarkPicture.h"
#include "editor/WatermarkPlacement.h"
#include "controls/WQTextField.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "jobs/WatermarkText.h"

#include <QSlider>

using namespace watermarkplacement;

// Returns without touching any existing overlay when the host's shownVideostream() is below 1;
// otherwise it replaces the overlay with a new one made for the current picture rectangle.
void WatermarkPanel::initWatermarkView()
{
    if (host.shownVideostream() < 1)
        return;
    host.takeVideoSize();
    // The overlay lives on the player's view when there is one, otherwise on the host's
    // playerView().
    QWidget* parent = player() && player()->view() ? player()->view() : host.playerView();
    QRectF picture = host.pictureRect();
    // Without a player, or with a null picture rectangle, the overlay covers the whole parent: a
    // 640×360 parent gives (0, 0, 640, 360).
    if (!player() || picture.isNull())
        picture = QRectF(0, 0, parent->width(), parent->height());
    qCDebug(lcEditor, "videoRect: %lf %lf %lf %lf", picture.x(), picture.y(), picture.width(), picture.height());
    // watermarkView is a QPointer, so it is null once the player's view has deleted the overlay,
    // and deleting null does nothing.
    delete watermark.watermarkView;

    auto* view = new WQWaterView(picture, parent);
    watermark.watermarkView = view;
    loadWatermarkOverlay();
    view->setDelegate(this);
}

// Resets the overlay to an empty mark, then fills it only for a stored Image or Text type; for any
// other type it stays at NoMark with white text and the stored or slider transparency.
void WatermarkPanel::loadWatermarkOverlay()
{
    WQWaterView* view = watermark.watermarkView;
    if (!view)
        return;
    host.takeVideoSize();
    view->setVideoSize(host.videoSize());
    // On this file's picture first, so that the box is placed on its frame.
    const QRectF picture = host.pictureRect();
    if (player() && player()->view() && !picture.isNull())
        view->fitOnPicture(player()->view(), picture);
    // Nothing of another file's mark stays: the content starts as a new overlay's.
    view->setMarkWaterType(WQWaterView::NoMark);
    view->setWaterMark(QImage());
    view->setWaterMarkString(QString());
    view->setWaterMarkFont(stSongFont(edits().waterParam.waterFontSize));
    view->setWaterMarkColor(Qt::white);
    // The slider's value is used once the panel is built; before that the stored waterAlph is
    // used.
    view->setWaterMarkAlph(watermark.waterAlphSlider ? watermark.waterAlphSlider->value()
                                                     : int(edits().waterParam.waterAlph));
    // A null result from fromFractions means no box is stored, and the branches below then fall
    // back to other boxes.
    const QRectF stored = fromFractions(edits().waterParam.waterPercentClipRect, view->frameSize());
    if (edits().waterParam.waterType == WaterParam::Image) {
        view->setWaterMark(readWatermarkPicture(edits().waterParam.waterImagePath));
        // The picture's box is chosen in this order: the stored fractions, then the absolute
        // waterRect if it is not all zero, then a placement worked out from the picture's own
        // size.
        if (!stored.isNull())
            view->setClipRect(stored);
        else if (!isZeroRect(edits().waterParam.waterRect))
            view->setClipRect(edits().waterParam.waterRect);
        else
            view->setClipRect(picturePlacement(view->waterMark().size(), QRectF(), view->frameSize()));
    } else if (edits().waterParam.waterType == WaterParam::Text) {
        view->setWaterMarkString(fittedWaterText(edits().waterParam.waterText));
        view->setWaterMarkFont(watermarkFont(edits().waterParam.waterFontName, int(edits().waterParam.waterFontSize)));
        view->setWaterMarkColor(edits().waterParam.waterFontColor.isValid() ? edits().waterParam.waterFontColor
                                                                          : QColor(Qt::white));
        // The pixel size is set before textExtent() is read for the fallback box below.
        view->setTextPixelSize(waterTextPixelSize());
        // Without stored fractions, the text's extent is fitted and centred against the overlay's
        // current box.
        view->setClipRect(
            !stored.isNull() ? stored : fitAndCentre(view->textExtent(), view->getclipRectFrame(), view->frameSize()));
    }
    // The overlay stays hidden until waterEnAbeld(true) finds the panel shown and a mark type set.
    view->hide();
}

// Needs the slider that initWaterView builds, because it is read here with no null check.
void WatermarkPanel::placeWatermarkOverlay(const QRectF& picture)
{
    WQWaterView* view = watermark.watermarkView;
    if (!view)
        return;
    view->setVideoSize(host.videoSize());
    // The slider is set back to the stored transparency without emitting valueChanged, and the
    // overlay then takes that value.
    setWaterAlphSliderValue(int(edits().waterParam.waterAlph));
    view->setWaterMarkAlph(watermark.waterAlphSlider->value());
    QWidget* parent = player() && player()->view() ? player()->view() : nullptr;
    if (!picture.isNull())
        view->fitOnPicture(parent, picture);
    view->setTextPixelSize(waterTextPixelSize());
    // The box follows the picture: the same fractions on the new frame, so
    // the output does not move. Nothing stored is rewritten here.
    const QRectF stored = fromFractions(edits().waterParam.waterPercentClipRect, view->frameSize());
    // Without stored fractions, the overlay's current box is set on it again.
    view->setClipRect(!stored.isNull() ? stored : view->getclipRectFrame());
    const QRectF r = view->getclipRectFrame();
    qCDebug(lcEditorGeometry, "waterRect: %lf %lf %lf %lf", r.x(), r.y(), r.width(), r.height());
    view->update();
}

// The type and text are reset before the overlay is placed, so the field and the overlay show the
// default text. Because the type is then None, playerUpdateWater clears any image or text mark the
// player still holds.
void WatermarkPanel::pictureShapeChanged(const QRectF& picture)
{
    edits().waterParam.waterType = WaterParam::None;
    edits().waterParam.waterText = mainText("watermark");
    if (watermark.waterContentLabel)
        watermark.waterContentLabel->setText(fittedWaterText(edits().waterParam.waterText));
    if (WQWaterView* view = watermark.watermarkView) {
        // The picture is reloaded from waterImagePath, which the rotation leaves in place.
        view->setWaterMark(readWatermarkPicture(edits().waterParam.waterImagePath));
        view->setWaterMarkString(fittedWaterText(edits().waterParam.waterText));
    }
    placeWatermarkOverlay(picture);
    actionNoneCntentTypeBtn();
    playerUpdateWater();
}

// Changes no settings. playerUpdateWater sends something only if the player already holds a mark
// of the stored kind.
void WatermarkPanel::pictureMoved(const QRectF& picture)
{
    placeWatermarkOverlay(picture);
    playerUpdateWater();
}

// A zero width or a zero height counts as empty: (0.1, 0.1, 0.3, 0) is refilled. Without an
// overlay the result is a null rect. Any type other than PictureMark, including NoMark, takes the
// text percentages.
void WatermarkPanel::completeWaterPercentClipRect()
{
    QRectF& fractions = edits().waterParam.waterPercentClipRect;
    if (fractions.width() != 0 && fractions.height() != 0)
        return;
    const WQWaterView* view = watermark.watermarkView;
    fractions = !view                                               ? QRectF()
                : view->markWaterType() == WQWaterView::PictureMark ? view->getPercentImageClipRect()
                                                                    : view->getPercentTextClipRect();
    qCDebug(lcEditor, "get_waterParam.waterPercentClipRect");
}

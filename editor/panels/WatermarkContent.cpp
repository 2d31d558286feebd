// The watermark tool: the three content types, the picture, text, font,
// colour and transparency, the box the user moves, and every write into the
// edits' WaterParam. The overlay's making and placing is in
// WatermarkOverlay.cpp, the player's mark in WatermarkPreview.cpp.
//
// The stored fractions are the placement: the overlay's box is restored from
// them whenever the tab is shown or the overlay's frame changes, and placed
// anew only when its content changes (a new picture, text or font, or a
// type the user picks). A text's size is the pair (waterFontSize,
// waterViewFrameWidth): a size in overlay points and the overlay picture's
// width it was chosen on; the preview, the overlay and the output all take
// their size in video pixels from it by one rule (watermarkTextSize).
#include "editor/panels/WatermarkPanel.h"
#include "editor/EditorLogging.h"

#include "controls/WQTextField.h"
#include "editor/ColorWell.h"
#include "editor/EditPreview.h"
#include "editor/WatermarkPicture.h"
#include "editor/WatermarkPlacement.h"
#include "foundation/Dialogs.h"
#include "foundation/MainStrings.h"
#include "jobs/EngineRecords.h"
#include "jobs/WatermarkText.h"

#include <QSlider>

using namespace watermarkplacement;

QString WatermarkPanel::fittedWaterText(const QString& text)
{
    // What the record's field holds: 259 bytes of UTF-8, cut between characters.
    char field[sizeof(TEXT_WATERMARK_PARAM::text)];
    records::copyText(field, sizeof field, text);
    const QString fitted = QString::fromUtf8(field);
    return fitted == text ? text : fitted;
}

int WatermarkPanel::waterTextPixelSize() const
{
    return records::watermarkTextSize(host.videoSize().width(), edits().waterParam.waterFontSize,
                                      edits().waterParam.waterViewFrameWidth);
}

QSizeF WatermarkPanel::waterOverlaySize() const
{
    return watermark.watermarkView ? watermark.watermarkView->frameSize() : QSizeF();
}

void WatermarkPanel::storeWaterBox()
{
    WQWaterView* view = watermark.watermarkView;
    edits().waterParam.waterRect = view->getclipRectFrame();
    edits().waterParam.waterPercentClipRect = view->markWaterType() == WQWaterView::PictureMark
                                                ? view->getPercentImageClipRect()
                                                : view->getPercentTextClipRect();
}

void WatermarkPanel::storeWaterTextSettings()
{
    WQWaterView* view = watermark.watermarkView;
    edits().waterParam.waterText = watermark.waterContentLabel->text();
    edits().waterParam.waterFontName = watermarkFaceName(view->waterMarkFont());
}

void WatermarkPanel::showRecordTransparency()
{
    // The overlay draws the mark as the output gets it, whatever the type before.
    if (WQWaterView* view = watermark.watermarkView)
        view->setWaterMarkAlph(int(edits().waterParam.waterAlph));
}

void WatermarkPanel::giveWaterSizeItsOverlayWidth()
{
    // A size stored without the overlay width it was chosen on is taken as
    // chosen on this overlay, from this first write of the text on.
    const qreal W = waterOverlaySize().width();
    if (edits().waterParam.waterViewFrameWidth <= 0 && W > 0)
        edits().waterParam.waterViewFrameWidth = float(W);
}

void WatermarkPanel::actionMouseUpForWQRadioButtonBlock(WQRadioButton* button)
{
    if (!button)
        return;
    if (button == watermark.noneCntentTypeBtn)
        actionNoneCntentTypeBtn();
    else if (button == watermark.imageCntentTypeBtn)
        showImageContent(true);
    else if (button == watermark.textCntentTypeBtn)
        showTextContent(true);
}

void WatermarkPanel::actionNoneCntentTypeBtn()
{
    if (!watermark.noneCntentTypeBtn)
        return;
    setWaterContentControls(watermark.noneCntentTypeBtn);
    if (WQWaterView* view = watermark.watermarkView) {
        view->hide();
        view->setMarkWaterType(WQWaterView::NoMark);
    }
    edits().waterParam.waterType = WaterParam::None;
    setWaterAlphSliderValue(0);
    edits().waterParam.waterAlph = 0;
    showRecordTransparency();
}

void WatermarkPanel::actionImageCntentTypeBtn() { showImageContent(false); }

void WatermarkPanel::actionTextCntentTypeBtn() { showTextContent(false); }

void WatermarkPanel::showImageContent(bool userPicked)
{
    WQWaterView* view = watermark.watermarkView;
    if (!watermark.imageCntentTypeBtn || !view)
        return;
    setWaterContentControls(watermark.imageCntentTypeBtn);
    const bool placeAnew = userPicked && edits().waterParam.waterType != WaterParam::Image;
    view->setVisible(!edits().waterParam.waterImagePath.isEmpty() && !isPlaying());
    view->setMarkWaterType(WQWaterView::PictureMark);
    edits().waterParam.waterType = WaterParam::Image;
    const QRectF stored = fromFractions(edits().waterParam.waterPercentClipRect, view->frameSize());
    if (placeAnew || stored.isNull()) {
        const QRectF box = view->getclipRectFrame();
        const QSizeF picture = view->waterMark().size();
        view->setClipRect(isUntouchedBox(box) ? picturePlacement(picture, box, view->frameSize())
                                              : pictureInPlace(picture, box));
        storeWaterBox();
        edits().waterParam.waterAlph = watermark.waterAlphSlider->value();
    } else {
        view->setClipRect(stored);
    }
    showRecordTransparency();
    view->update();
}

void WatermarkPanel::showTextContent(bool userPicked)
{
    WQWaterView* view = watermark.watermarkView;
    if (!watermark.textCntentTypeBtn || !view)
        return;
    setWaterContentControls(watermark.textCntentTypeBtn);
    const bool placeAnew = userPicked && edits().waterParam.waterType != WaterParam::Text;
    view->setWaterMarkColor(edits().waterParam.waterFontColor.isValid() ? edits().waterParam.waterFontColor
                                                                      : QColor(Qt::white));
    view->setMarkWaterType(WQWaterView::TextMark);
    view->setWaterMarkString(watermark.waterContentLabel->text());
    edits().waterParam.waterType = WaterParam::Text;
    const QRectF stored = fromFractions(edits().waterParam.waterPercentClipRect, view->frameSize());
    if (placeAnew || stored.isNull()) {
        giveWaterSizeItsOverlayWidth();
        view->setTextPixelSize(waterTextPixelSize());
        // A text as wide as its box stays where it is.
        const QRectF box = view->getclipRectFrame();
        if (float(view->textExtent().width()) != float(box.width()))
            view->setClipRect(fitAndCentre(view->textExtent(), box, view->frameSize()));
        storeWaterBox();
        storeWaterTextSettings();
        edits().waterParam.waterAlph = watermark.waterAlphSlider->value();
    } else {
        view->setTextPixelSize(waterTextPixelSize());
        view->setClipRect(stored);
    }
    showRecordTransparency();
    view->setVisible(!isPlaying() && !watermark.waterContentLabel->text().isEmpty());
    view->update();
}

void WatermarkPanel::actionaddWaterImageFilesBtn()
{
    WQWaterView* view = watermark.watermarkView;
    if (edits().waterParam.waterType != WaterParam::Image || !view)
        return;
    OpenPanelOptions options = OpenPanelOptions::files(
        {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("tiff"), QStringLiteral("JPEG")},
        mainText("select a file"), QStringLiteral("OK"));
    options.canCreateDirectories = true;
    const QStringList chosen = Dialogs::shared().runOpenPanel(host.dialogParent(), options);
    if (chosen.isEmpty())
        return;
    for (const QString& path : chosen)
        qCDebug(lcEditor, "%s", qPrintable(path));
    const QString path = chosen.last();
    // A picture that cannot be read, or whose path the record cannot hold,
    // is refused now, and the earlier one stays.
    char field[sizeof(IMAGE_WATERMARK_PARAM::path)];
    if (!records::copyPath(field, sizeof field, path)) {
        host.showAlertMessage(QString(), mainText("Watermark_Image_Path_Too_Long"));
        return;
    }
    const QImage picture = readWatermarkPicture(path);
    if (picture.isNull()) {
        host.showAlertMessage(QString(), mainText("Watermark_Image_Unreadable"));
        return;
    }
    edits().waterParam.waterImagePath = path;
    view->setWaterMark(picture);
    view->setMarkWaterType(WQWaterView::PictureMark);
    view->setClipRect(picturePlacement(picture.size(), view->getclipRectFrame(), view->frameSize()));
    edits().waterParam.waterType = WaterParam::Image;
    edits().waterParam.waterAlph = watermark.waterAlphSlider->value();
    storeWaterBox();
    view->show();
    view->update();
    // The player is not given the picture: while the panel is usable it is
    // edited on the overlay alone, and the next tab hands it over.
}

void WatermarkPanel::actionwaterFontBtn()
{
    WQWaterView* view = watermark.watermarkView;
    if (!view)
        return;
    qCDebug(lcEditor, "%s", qPrintable(edits().waterParam.waterFontName));
    // The dialog opens on the face the text is drawn in, as it lists it.
    QFont initial = watermarkInstalledFace(edits().waterParam.waterFontName);
    initial.setPointSizeF(qMax(1.0f, edits().waterParam.waterFontSize));
    const std::optional<QFont> chosen = Dialogs::shared().chooseFont(host.dialogParent(), initial);
    if (!chosen || this->view()->isHidden())
        return;
    // The dialog's size is taken once as points of the overlay (a pixel
    // each); from here on only pixel sizes are used, on both sides.
    const qreal size = chosen->pixelSize() > 0 ? chosen->pixelSize() : chosen->pointSizeF();
    // The face, style included: the overlay draws what the record names.
    view->setWaterMarkFont(watermarkFont(watermarkFaceName(*chosen), int(size)));
    if (size > 0) {
        edits().waterParam.waterFontSize = float(size);
        edits().waterParam.waterViewFrameWidth = float(waterOverlaySize().width());
    }
    qCDebug(lcEditor, "%s", qPrintable(chosen->toString()));
    view->setTextPixelSize(waterTextPixelSize());
    view->setClipRect(fitInPlace(view->textExtent(), view->getclipRectFrame(), view->frameSize()));
    storeWaterBox();
    storeWaterTextSettings();
    view->update();
}

void WatermarkPanel::actionwaterColorBtn()
{
    WQWaterView* view = watermark.watermarkView;
    if (!view)
        return;
    const QColor current =
        edits().waterParam.waterFontColor.isValid() ? edits().waterParam.waterFontColor : QColor(Qt::white);
    const std::optional<QColor> chosen = Dialogs::shared().chooseColor(host.dialogParent(), current);
    if (!chosen || !chosen->isValid() || this->view()->isHidden())
        return;
    // The record carries red, green and blue; the transparency is the slider's.
    const QColor colour = QColor::fromRgb(chosen->red(), chosen->green(), chosen->blue());
    qCDebug(lcEditor, "color:%s", qPrintable(colour.name()));
    edits().waterParam.waterFontColor = colour;
    view->setWaterMarkColor(colour);
    watermark.waterColorBtn->setColor(colour);
    view->update();
}

void WatermarkPanel::actionWaterAlphSlider()
{
    const int percent = watermark.waterAlphSlider->value();
    edits().waterParam.waterAlph = percent;
    if (WQWaterView* view = watermark.watermarkView) {
        view->setWaterMarkAlph(percent);
        view->update();
    }
    MoviePlayerControl* player = this->player();
    if (isPlaying()) {
        playerUpdateWater();
    } else if (player) {
        player->ClearWatermask();
        player->Refresh();
    }
}

void WatermarkPanel::actionMouseMoveEndForWaterViewBlock(WQWaterView* view, const QRectF&)
{
    if (!view || view != watermark.watermarkView)
        return;
    storeWaterBox();
}

void WatermarkPanel::waterTextChanged()
{
    WQWaterView* view = watermark.watermarkView;
    WQTextField* field = watermark.waterContentLabel;
    if (!view || !field)
        return;
    // The field holds no more than the record: the overlay never shows more than the output.
    const QString text = fittedWaterText(field->text());
    if (text != field->text()) {
        const int cursor = qMin(field->cursorPosition(), int(text.size()));
        field->setText(text);
        field->setCursorPosition(cursor);
    }
    view->setWaterMarkString(text);
    giveWaterSizeItsOverlayWidth();
    view->setTextPixelSize(waterTextPixelSize());
    view->setClipRect(fitInPlace(view->textExtent(), view->getclipRectFrame(), view->frameSize()));
    storeWaterBox();
    storeWaterTextSettings();
    view->setVisible(!isPlaying() && !text.isEmpty());
    view->update();
}

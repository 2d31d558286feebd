// The crop panel: the picture's size, the crop's width, height, top and left
// fields, the keep-aspect switch and Reset. A field's end of editing works
// the new crop out in pixels from the stored one; the overlay and the fields
// then follow the stored crop (CropOverlay.cpp).
#include "editor/panels/CropPanel.h"
#include "editor/EditorLogging.h"

#include "controls/ImageView.h"
#include "editor/EditPreview.h"
#include "editor/PanelParts.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "model/PictureShape.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

using namespace panelparts;

namespace {

// Rounds to a whole number and pads to at least two digits with zeros: 7.6 gives "08", 123.4 gives
// "123".
QString zeroPadded(double value) { return QString::asprintf("%02.f", value); }

}  // namespace

void CropPanel::initCropView()
{
    // A file whose stream count is not above 0 gets no crop panel, and the field pointers stay
    // null, so showEdits and writeCropFields return early for it.
    if (host.shownVideostream() <= 0)
        return;
    QWidget* panel = cropView();
    // The background is inset 40 points left and right and 70 at both vertical ends of the panel;
    // every control below is placed inside it.
    crop.cropBackImageV = holdingPicture(panel, "edit_cropViewbackground.png",
                                         QRectF(40, 70, panel->width() - 80, panel->height() - 140));
    ImageView* back = crop.cropBackImageV;
    // Each row's y is an offset from B, the background's height, so the rows keep their spacing to
    // that edge whatever the panel's size.
    const qreal B = back->height();
    const qreal BW = back->width();

    whiteLabel(back, mainText("Original Size:"), QRectF(0, B - 50, 100, 20), Qt::AlignLeft);
    crop.original_SizeLabel = whiteLabel(back, QString(), QRectF(0, B - 70, BW, 20), Qt::AlignHCenter);
    whiteLabel(back, mainText("Crop Area Size:"), QRectF(0, B - 93, 110, 20), Qt::AlignLeft);

    // Two equal fields with 30-point margins and a 30-point "x" between them: for BW 290 each
    // field is 100 wide, with width at 30 to 130, "x" at 130 to 160 and height at 160 to 260.
    const qreal fieldWidth = (BW - 90) / 2;
    ImageView* widthBack = holdingPicture(back, "trim_textfield.png", QRectF(30, B - 122, fieldWidth, 20));
    ImageView* heightBack =
        holdingPicture(back, "trim_textfield.png", QRectF(BW - fieldWidth - 30, B - 122, fieldWidth, 20));
    whiteLabel(back, QStringLiteral("x"), QRectF(BW - fieldWidth - 30 - 30, B - 122, 30, 20), Qt::AlignHCenter);

    // The switch reports to actionMouseUpForSwitchButtonBlock through its delegate and starts off,
    // which matches free dragging.
    crop.keepAspectBtn = new WQSwitchButton(QRectF(0, B - 150, 180, 23), back);
    crop.keepAspectBtn->setTitle(mainText("Keep Aspect Ratio"));
    crop.keepAspectBtn->setNormalColor(Qt::white);
    crop.keepAspectBtn->setHeightedColor(Qt::white);
    crop.keepAspectBtn->setSelectedColor(Qt::white);
    crop.keepAspectBtn->setNormalImage(resource("checkNoFiles.png"));
    crop.keepAspectBtn->setHeightedImage(resource("checkNoFiles.png"));
    crop.keepAspectBtn->setSelectedImage(resource("checkFiles.png"));
    crop.keepAspectBtn->setDelegate(this);
    crop.keepAspectBtn->setSelected(false);

    holdingPicture(back, "blankBkg.bmp", QRectF(0, B - 171, BW - 10, 1));
    whiteLabel(back, mainText("Position Of Crop Area:"), QRectF(0, B - 206, 180, 20), Qt::AlignLeft);
    whiteLabel(back, mainText("Top:"), QRectF(30, B - 226, 100, 20), Qt::AlignLeft);
    whiteLabel(back, mainText("Left:"), QRectF(30, B - 251, 100, 20), Qt::AlignLeft);
    ImageView* topBack = holdingPicture(back, "trim_textfield.png", QRectF(140, B - 226, 80, 20));
    ImageView* leftBack = holdingPicture(back, "trim_textfield.png", QRectF(140, B - 251, 80, 20));

    // Each field's lambda captures that field's own pointer, so cropFieldDidEndEditing can tell
    // which of the four ended.
    const auto field = [this](ImageView* holder) {
        WQTextField* f = whiteField(holder, QStringLiteral("0"), QRectF(0, 0, holder->width(), 20));
        // Typing changes nothing until the editing ends.
        connect(f, &QLineEdit::editingFinished, this, [this, f] { cropFieldDidEndEditing(f); });
        return f;
    };
    crop.cropWidthField = field(widthBack);
    crop.cropHeightField = field(heightBack);
    crop.cropTopField = field(topBack);
    crop.cropLeftField = field(leftBack);

    // Reset reaches cropReset through actionMouseUpForWQButtonBlock.
    crop.edit_cropCancelBtn = new WQButton(QRectF(140, 12, 80, 30), back);
    crop.edit_cropCancelBtn->setBackImage(resource("edit_btnCancel_normal.png"));
    crop.edit_cropCancelBtn->setHeightBackImage(resource("edit_btnCancel_down.png"));
    crop.edit_cropCancelBtn->setFont(stSongFont(13));
    crop.edit_cropCancelBtn->setTitle(mainText("Reset"));
    crop.edit_cropCancelBtn->setTitleLabelFrame(QRectF(0, -4, 80, 30));
    crop.edit_cropCancelBtn->setDelegate(this);
    crop.edit_cropCancelBtn->setSelected(false);
    // Fills the size label and the four fields now that they exist.
    showEdits();
}

void CropPanel::showEdits()
{
    // Until initCropView has built the panel there is nothing to show.
    if (!crop.original_SizeLabel)
        return;
    // The stored crop is prepared first, so the size label and the fields below read this file's
    // values.
    prepareStoredCrop();
    const QSizeF video = host.getVideoSizeForTrack();
    crop.original_SizeLabel->setText(QString::asprintf("%.f x %.f", video.width(), video.height()));
    // The switch is the panel's own state: each file starts with free dragging.
    crop.keepAspectBtn->setSelected(false);
    if (crop.cliper)
        crop.cliper->setCropType(WQUICliper::FreeCrop);
    // Fields are written only for a picture of known, non-empty size; otherwise they keep their
    // earlier text.
    if (cropUsable())
        writeCropFields(CropFieldStyle::Moved);
}

void CropPanel::writeCropFields(CropFieldStyle style)
{
    if (!crop.cropWidthField)
        return;
    const QRectF& r = edits().clipRect;
    // clipRect is y-up, so the top field's value is converted to rows from the picture's top using
    // the last taken picture height.
    const double top = pictureshape::rowsFromTop(r, host.videoSize().height()).top;
    crop.cropWidthField->setText(zeroPadded(r.width()));
    crop.cropHeightField->setText(zeroPadded(r.height()));
    // Moved truncates, so 12.7 shows "12"; Typed rounds and pads, so 12.7 shows "13" and 5 shows
    // "05". Width and height are always rounded.
    if (style == CropFieldStyle::Moved) {
        crop.cropLeftField->setText(QString::asprintf("%i", int(r.x())));
        crop.cropTopField->setText(QString::asprintf("%i", int(top)));
    } else {
        crop.cropLeftField->setText(zeroPadded(r.x()));
        crop.cropTopField->setText(zeroPadded(top));
    }
}

void CropPanel::cropFieldDidEndEditing(WQTextField* field)
{
    // A closing window ignores its fields' last edits, and a field left
    // without typing changes nothing (its text was written from the crop).
    if (host.isClosed() || !field || !field->isModified() || !cropUsable())
        return;
    // Cleared so that a second editingFinished for the same text, such as Return followed by focus
    // loss, returns at the isModified check above.
    field->setModified(false);
    // The picture size is taken afresh before W and H are read.
    host.takeVideoSize();
    const double W = host.videoSize().width();
    const double H = host.videoSize().height();
    const QRectF F = host.pictureRect();
    // F's width and height divide the minimum below, and an empty rectangle would make that a
    // division by zero.
    if (F.isEmpty())
        return;
    const bool keep = crop.keepAspectBtn && crop.keepAspectBtn->selected();
    QRectF r = edits().clipRect;  // y-up: r.y() is the distance from the bottom

    if (field == crop.cropWidthField || field == crop.cropHeightField) {
        const bool widthField = field == crop.cropWidthField;
        // The overlay's 60-point minimum turned into pixels; with the switch
        // on, the minimum of the shorter side sets the longer one's.
        double m = widthField ? W / F.width() * 60 : H / F.height() * 60;
        // For a 1920x1080 picture shown at 480x270, the height's minimum is 4 x 60 = 240, so a
        // locked width may not go below 240 x 1920/1080, about 426.7.
        if (keep && widthField && W > H)
            m = (W / H) * (H / F.height() * 60);
        if (keep && !widthField && H > W)
            m = (H / W) * (W / F.width() * 60);
        const double whole = widthField ? W : H;
        // A value under the minimum is replaced by the minimum as zeroPadded rounds it, so 426.7
        // becomes "427".
        if (field->integerValue() < m)
            field->setText(zeroPadded(m));
        // A size over the whole picture becomes the whole picture, and the crop moves to x 0 or y
        // 0 so that it fits.
        if (field->integerValue() > whole) {
            field->setText(zeroPadded(whole));
            if (widthField)
                r.moveLeft(0);
            else
                r.moveTop(0);
        }
        // The size rule: the other side follows with the switch on, then the
        // crop is pushed back onto the picture.
        if (widthField) {
            // integerValue is read again, so the rectangle takes any clamped value written into
            // the field above.
            r.setWidth(double(field->integerValue()));
            if (keep)
                r.setHeight(H / W * r.width());
        } else {
            r.setHeight(double(field->integerValue()));
            if (keep)
                r.setWidth(W / H * r.height());
        }
        // Pushed back onto the picture: with W 1920, x 1000 and a new width of 1200, x becomes
        // 720.
        if (r.x() + r.width() > W)
            r.moveLeft(W - r.width());
        if (r.y() + r.height() > H)
            r.moveTop(H - r.height());
    } else if (field == crop.cropTopField) {
        const double t = double(field->integerValue());
        // The typed top becomes a y-up offset and is clamped to [0, H - height]; std::max keeps
        // the upper bound from dropping below 0 when the crop is taller than H, which std::clamp
        // does not allow.
        r.moveTop(std::clamp(pictureshape::upFromTop(t, r.height(), H), 0.0, std::max(0.0, H - r.height())));
    } else if (field == crop.cropLeftField) {
        // The same clamp for the left edge; x needs no turning.
        r.moveLeft(std::clamp(double(field->integerValue()), 0.0, std::max(0.0, W - r.width())));
    } else {
        return;
    }
    applyTypedCrop(r);
}

void CropPanel::applyTypedCrop(const QRectF& pixels)
{
    // The crop is stored first, the overlay may then hold it to its minimum, and only after that
    // are the fields rewritten, so they show what was finally stored.
    edits().setCrop(pixels, host.videoSize());
    showTypedCropOnOverlay();
    writeCropFields(CropFieldStyle::Typed);
    const QRectF& v = edits().clipRect;
    qCDebug(lcEditor, "v_x: %f v_y: %f v_w: %f v_h: %f", v.x(), v.y(), v.width(), v.height());
}

void CropPanel::actionMouseUpForWQButtonBlock(WQButton* button)
{
    // Only Reset is handled; it is unselected before the crop is reset.
    if (button && button == crop.edit_cropCancelBtn) {
        button->setSelected(false);
        cropReset();
    }
}

void CropPanel::actionMouseUpForSwitchButtonBlock(WQSwitchButton* button)
{
    // Only the keep-aspect switch, with an overlay and a usable picture, changes anything.
    if (!button || button != crop.keepAspectBtn || !crop.cliper || !cropUsable())
        return;
    if (!button->selected()) {
        // Off: the crop stays, dragging is free again.
        crop.cliper->setCropType(WQUICliper::FreeCrop);
        return;
    }
    // On: the crop returns to the whole picture, whose proportions drags keep.
    host.takeVideoSize();
    const QRectF F = host.pictureRect();
    qCDebug(lcEditor, "videoRect: %lf %lf %lf %lf", F.x(), F.y(), F.width(), F.height());
    // The crop becomes the whole picture before the aspect lock is set, so the locked proportions
    // are the picture's own.
    resetCropToWholePicture(F);
    writeCropFields(CropFieldStyle::Moved);
    host.preview().refreshIfNeeded();
    crop.cliper->setCropType(WQUICliper::AspectLockedCrop);
}

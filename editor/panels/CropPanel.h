#pragma once
// The crop tool: the crop overlay on the preview, the panel with the
// picture's size, the crop's width, height, top and left fields, the
// keep-aspect switch and Reset.
//
// One authority: the edits' clipRect, the crop rectangle in pixels of the
// turned picture (y-up), with the margins convertCropSize derived from it.
// The overlay and the four fields are derived from it; only the user's own
// moves (a drag, a field, the switch, Reset, a rotation) change it, so that
// relayouts and tab clicks never let a crop grow by rounding.
#include "controls/WQButton.h"
#include "controls/WQSwitchButton.h"
#include "controls/WQTextField.h"
#include "editor/WQUICliper.h"
#include "editor/panels/ToolPanel.h"

class ImageView;
class QLabel;

class CropPanel : public ToolPanel, public WQUICliperDelegate, public WQSwitchButtonDelegate, public WQButtonDelegate {
    Q_OBJECT
public:
    CropPanel(PanelHost& host, QObject* parent);

    struct CropState {
        QPointer<WQUICliper> cliper;  // on the player's view, which deletes it with itself
        WQButton* edit_cropCancelBtn = nullptr;
        ImageView* cropBackImageV = nullptr;
        QLabel* original_SizeLabel = nullptr;
        WQTextField* cropWidthField = nullptr;
        WQTextField* cropHeightField = nullptr;
        WQTextField* cropTopField = nullptr;
        WQTextField* cropLeftField = nullptr;
        WQSwitchButton* keepAspectBtn = nullptr;
    };
    const CropState& state() const { return crop; }
    QWidget* cropView() const { return view(); }

    // The overlay on the preview, made right after the player.
    void initPlayerCliper();
    void initCropView();
    // The crop can be worked with: a picture of a known, non-empty size.
    bool cropUsable() const;
    // The tabs' synchronisation: the overlay shows the stored crop again and
    // the fields are written from it.
    void cropSynchronise();
    void cropReset();
    // The panel shows this file: its picture size, the fields from the
    // stored crop, the keep-aspect switch off (free dragging).
    void showEdits() override;
    // Relayout: the overlay onto the fitted picture rectangle (on the
    // current player's view) with the stored crop.
    void pictureMoved(const QRectF& picture) override;
    // A rotation: the crop returns to the whole picture as now shown,
    // dragged freely; the switch shows the drag mode it stands for.
    void pictureShapeChanged(const QRectF& picture) override;

    // The overlay's moves: a drag step stores the overlay's rectangle.
    void actionMoveBeginForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) override;
    void actionMovedForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) override;
    void actionMoveEndForWQUICliperBlock(WQUICliper* cliper, const QRectF& clipRect) override;
    void actionMouseUpForSwitchButtonBlock(WQSwitchButton* button) override;
    // Reset, the panel's one plain button.
    void actionMouseUpForWQButtonBlock(WQButton* button) override;
    // The end of editing of one of the four crop fields.
    void cropFieldDidEndEditing(WQTextField* field);

private:
    // The stored crop made ready for this file's picture: the angle from the
    // rotate table, the picture size, a zero crop as the whole picture. A
    // file without a picture keeps its stored values as they are.
    void prepareStoredCrop();
    // The crop rectangle and its margins back to the whole picture, the
    // overlay over all of `picture`.
    void resetCropToWholePicture(const QRectF& picture);
    // How the left and top fields are written: "%i" after a move of the
    // overlay, "%02.f" after a field edit.
    enum class CropFieldStyle { Moved, Typed };
    void writeCropFields(CropFieldStyle style);
    // The zero rectangle (no crop yet) becomes the whole picture; a crop
    // reaching off the picture is brought back onto it.
    void normaliseStoredCrop();
    // The overlay shows the stored crop as it is; the stored crop never
    // follows the overlay's limits.
    void showStoredCropOnOverlay();
    // A crop just typed: the overlay holds it to its 60-point minimum and
    // the stored crop takes what the overlay shows.
    void showTypedCropOnOverlay();
    // A crop worked out from the fields: stored, shown, the fields rewritten.
    void applyTypedCrop(const QRectF& pixels);
    // The player's view, where the overlay lies, or none.
    QWidget* overlayHost() const;

    CropState crop;
};

#pragma once
// The watermark tool: the content type radios, the text field with its font
// and colour buttons, the image button, the transparency slider, the
// overlay on the preview where the mark is moved, and the mark the player
// shows while the preview plays or another tool is shown. Every change is
// kept in the watermark settings of the window's edits.
//
// The panel (WatermarkPanel.cpp), the content and every write of the
// settings (WatermarkContent.cpp), the overlay's making and placing
// (WatermarkOverlay.cpp), the player's mark (WatermarkPreview.cpp).
#include "MoviePlayerControl.h"
#include "controls/WQRadioButton.h"
#include "editor/WQWaterView.h"
#include "editor/panels/ToolPanel.h"

#include <optional>

class ColorWell;
class QLabel;
class QSlider;
class WQCustomButton;
class WQTextField;

class WatermarkPanel : public ToolPanel, public WQRadioButtonDelegate, public WQWaterViewDelegate {
    Q_OBJECT
public:
    WatermarkPanel(PanelHost& host, QObject* parent);

    // Kinds of mark the player holds (addWaterType).
    enum PlayerMark : qint64 { PlayerMarkUnknown = 0, PlayerMarkNone = 1, PlayerMarkImage = 2, PlayerMarkText = 4 };
    struct WatermarkState {
        QPointer<WQWaterView> watermarkView;  // on the player's view, which deletes it with itself
        WQRadioButton* noneCntentTypeBtn = nullptr;
        WQRadioButton* imageCntentTypeBtn = nullptr;
        WQRadioButton* textCntentTypeBtn = nullptr;
        WQTextField* waterContentLabel = nullptr;
        QAbstractButton* addWaterImageFilesBtn = nullptr;
        QAbstractButton* waterFontBtn = nullptr;
        ColorWell* waterColorBtn = nullptr;  // the text's colour: the font dialog has none
        WQCustomButton* waterAlphorBtn = nullptr;
        QLabel* waterAlphBigLabe = nullptr;
        QLabel* waterAlphLowLabe = nullptr;
        QSlider* waterAlphSlider = nullptr;
        qint64 addWaterType = PlayerMarkUnknown;
    };
    const WatermarkState& state() const { return watermark; }

    void initWaterView();
    void initWatermarkView();
    // The panel as built for this file's settings, and the overlay with
    // this file's mark.
    void showEdits() override;
    // The panel as built for this file's settings: its text, colour and
    // transparency, the type radios at none until the tab shows the type.
    void showWaterSettings();
    // The overlay holds this file's mark (picture or text, font, colour,
    // box from the stored fractions) and nothing of another file's; hidden.
    void loadWatermarkOverlay();
    // The tab is shown: the stored type is shown again with its placement.
    void showStoredType();
    // The overlay leaves the picture (playback, another tab).
    void hideOverlay();
    // The panel's controls and the overlay usable only while paused.
    void waterEnAbeld(bool enabled);
    // The content types. Called by the tab and the rotation, they restore
    // the stored placement; a type the user picks places the box anew.
    void actionNoneCntentTypeBtn();
    void actionImageCntentTypeBtn();
    void actionTextCntentTypeBtn();
    void actionMouseUpForWQRadioButtonBlock(WQRadioButton* button) override;
    void actionaddWaterImageFilesBtn();
    void actionwaterFontBtn();
    void actionwaterColorBtn();
    void actionWaterAlphSlider();
    // The text field was edited.
    void waterTextChanged();
    void actionMouseMoveEndForWaterViewBlock(WQWaterView* view, const QRectF& waterRect) override;
    // The player's mark: given (added, or updated while it shows the same
    // kind), updated, taken away; a new player holds none yet.
    void playerAddWater();
    void playerRemoveWater();
    void playerUpdateWater();
    void forgetPlayerMark() { watermark.addWaterType = PlayerMarkUnknown; }
    // Relayout: the overlay onto the fitted picture rectangle, its box
    // restored from the stored fractions, and the player's mark updated.
    void pictureMoved(const QRectF& picture) override;
    // A rotation: the watermark returns to none with the default text, the
    // overlay onto the turned picture, and a mark the player still shows in
    // the old orientation is taken away. The picture and the placement stay.
    void pictureShapeChanged(const QRectF& picture) override;
    // Done: an empty percentage box is filled from the overlay.
    void completeWaterPercentClipRect();
    // The records the player is given, built by the conversion's own builders.
    std::optional<IMAGE_WATERMARK_PARAM> previewImageWatermark() const;
    TEXT_WATERMARK_PARAM previewTextWatermark() const;
    // `text` cut to what a record's text field holds (259 bytes of UTF-8).
    static QString fittedWaterText(const QString& text);

private:
    MoviePlayerControl* player() const;
    bool isPlaying() const;
    // The overlay onto the picture, its box from the stored fractions.
    void placeWatermarkOverlay(const QRectF& picture);
    void showImageContent(bool userPicked);
    void showTextContent(bool userPicked);
    // The panel's look for the chosen type: radios, enabled controls, labels.
    void setWaterContentControls(WQRadioButton* chosen);
    void setWaterEndLabelsColour(const QColor& colour);
    void setWaterAlphSliderValue(int percent);
    // The text's size in video pixels, by the one rule.
    int waterTextPixelSize() const;
    QSizeF waterOverlaySize() const;
    // The overlay's box into waterRect and waterPercentClipRect.
    void storeWaterBox();
    // The field's text and the overlay's font name.
    void storeWaterTextSettings();
    // A size stored without its overlay width gets the overlay's.
    void giveWaterSizeItsOverlayWidth();
    // The overlay takes the stored transparency (a type chosen).
    void showRecordTransparency();
    void sendWaterToPlayer(bool update);

    WatermarkState watermark;
};

// The watermark panel: the content type radios, the text field with its
// font and colour buttons, the image button, and the transparency box; and
// enabling them (only while the preview is paused on the watermark tab).
#include "editor/panels/WatermarkPanel.h"

#include "controls/ImageView.h"
#include "controls/WQCustomButton.h"
#include "controls/WQTextField.h"
#include "editor/EditPreview.h"
#include "editor/ColorWell.h"
#include "editor/EditImageButton.h"
#include "editor/PanelParts.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

using namespace panelparts;

namespace {

// The grey used for the transparency end labels and the transparency button's unselected title
// while no content type is chosen.
const QColor kGrey(136, 136, 136);

// The title is white in every state; a disabled radio is drawn at 70% opacity.
WQRadioButton* contentRadio(QWidget* panel, const QRectF& frame, const char* titleKey, bool selected)
{
    auto* radio = new WQRadioButton(frame, panel);
    radio->setTitle(mainText(titleKey));
    radio->setNormalColor(Qt::white);
    radio->setHeightedColor(Qt::white);
    radio->setSelectedColor(Qt::white);
    radio->setDisabledColor(QColor::fromRgbF(1, 1, 1, 0.7));
    radio->setSelected(selected);
    return radio;
}

// Each button starts disabled; setWaterContentControls and waterEnAbeld enable it for the matching
// type.
EditImageButton* panelButton(QWidget* panel, const QRectF& frame, const char* image)
{
    auto* button = new EditImageButton(panel);
    button->setImage(resource(image));
    setUpFrame(button, frame);
    button->setEnabled(false);
    return button;
}

// Only the font and alignment are set here; the text colour comes later through the palette, in
// setWaterEndLabelsColour.
QLabel* endLabel(QWidget* box, const QString& text, const QRectF& frame, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, box);
    label->setFont(stSongFont(13));
    label->setAlignment(alignment | Qt::AlignVCenter);
    setUpFrame(label, frame);
    return label;
}

}  // namespace

// Builds no widgets; initWaterView does that once the panel's view exists.
WatermarkPanel::WatermarkPanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

MoviePlayerControl* WatermarkPanel::player() const { return host.preview().player(); }

bool WatermarkPanel::isPlaying() const { return host.preview().isPlaying(); }

// The panel is filled from the settings first, then the overlay is loaded with this file's mark.
void WatermarkPanel::showEdits()
{
    showWaterSettings();
    loadWatermarkOverlay();
}

// Rows are measured up from the panel's bottom edge. With a 300-high panel, the None radio sits at
// y 260, Image at 220 and Text at 180, and the text field shares the Text row.
void WatermarkPanel::initWaterView()
{
    QWidget* panel = view();
    WatermarkState& w = watermark;
    const qreal PW = panel->width();
    const qreal PH = panel->height();

    w.noneCntentTypeBtn = contentRadio(panel, QRectF(15, PH - 40, 140, 22), "None", true);
    w.imageCntentTypeBtn = contentRadio(panel, QRectF(15, PH - 80, 140, 22), "Image type", false);
    w.textCntentTypeBtn = contentRadio(panel, QRectF(15, PH - 120, 140, 22), "Text type", false);
    // The panel is the delegate of all three radios and gets their clicks through
    // actionMouseUpForWQRadioButtonBlock.
    for (WQRadioButton* radio : {w.noneCntentTypeBtn, w.imageCntentTypeBtn, w.textCntentTypeBtn})
        radio->setDelegate(this);

    auto* textBack = new ImageView(panel);
    // The background keeps its mouse events, so clicks reach the field placed inside it.
    textBack->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    textBack->setImageScaling(ImageView::ScaleAxesIndependently);
    textBack->setImage(resource("trim_textfield.png"));
    setUpFrame(textBack, QRectF(120, PH - 120, PW - 170, 20));
    w.waterContentLabel = new WQTextField(textBack);
    w.waterContentLabel->setFont(systemFont(15));
    w.waterContentLabel->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    w.waterContentLabel->setFrame(false);
    w.waterContentLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    w.waterContentLabel->setEnabled(false);
    setUpFrame(w.waterContentLabel, QRectF(0, 0, textBack->width(), textBack->height()));
    // textEdited fires only for the user's edits, not for setText, so loading the settings does
    // not call waterTextChanged.
    connect(w.waterContentLabel, &QLineEdit::textEdited, this, [this] { waterTextChanged(); });

    w.waterFontBtn = panelButton(panel, QRectF(PW - 40, PH - 125, 30, 30), "edit_font_normal.png");
    connect(w.waterFontBtn, &QAbstractButton::clicked, this, [this] { actionwaterFontBtn(); });
    w.addWaterImageFilesBtn = panelButton(panel, QRectF(PW - 40, PH - 85, 30, 30), "edit_openImage_normal.png");
    connect(w.addWaterImageFilesBtn, &QAbstractButton::clicked, this, [this] { actionaddWaterImageFilesBtn(); });
    // The font dialog has no colour: the text's colour has a button of its
    // own under the font button, showing the colour.
    w.waterColorBtn = new ColorWell(panel);
    w.waterColorBtn->setToolTip(mainText("Text colour"));
    setUpFrame(w.waterColorBtn, QRectF(PW - 40, PH - 160, 30, 30));
    w.waterColorBtn->setEnabled(false);
    connect(w.waterColorBtn, &QAbstractButton::clicked, this, [this] { actionwaterColorBtn(); });

    auto* box = new ImageView(panel);
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    box->setImageScaling(ImageView::ScaleAxesIndependently);
    box->setImage(resource("WSBoxA1.png"));
    setUpFrame(box, QRectF(30, 180, PW - 60, 60));
    const qreal BW = box->width();
    const qreal BH = box->height();
    // With a 240-wide box the button sits at x 50, 150 wide, along the box's bottom 42 points.
    w.waterAlphorBtn = new WQCustomButton(QRectF((BW - 140) * 0.5, BH - 42, 150, 42), box);
    w.waterAlphorBtn->setNormalImage(resource("edit_transparency_2.png"));
    w.waterAlphorBtn->setSelectedImage(resource("edit_transparency.png"));
    w.waterAlphorBtn->setTitle(mainText("Transparency"));
    w.waterAlphorBtn->setFontsize(13);
    w.waterAlphorBtn->setTitleLab(true);
    w.waterAlphorBtn->setCellTextPosition(WQCustomButton::ImageLeftTitleRight);
    w.waterAlphorBtn->setNormalTitleColor(kGrey);
    w.waterAlphorBtn->setSelectedTitleColor(Qt::white);
    w.waterAlphorBtn->setSelected(false);

    // "0" is shown at the left end and "100" at the right end, matching the slider's range of 0 to
    // 100.
    w.waterAlphBigLabe = endLabel(box, QStringLiteral("0"), QRectF(10, 5, 30, 21), Qt::AlignRight);
    w.waterAlphLowLabe = endLabel(box, QStringLiteral("100"), QRectF(BW - 40, 5, 30, 21), Qt::AlignLeft);
    setWaterEndLabelsColour(kGrey);

    // The platform's slider is 28 points high (21 on older systems).
    constexpr qreal kSliderHeight = 28;
    w.waterAlphSlider = new QSlider(Qt::Horizontal, box);
    w.waterAlphSlider->setRange(0, 100);
    w.waterAlphSlider->setFocusPolicy(Qt::NoFocus);
    // With the 28-point height the slider's y is (21 − 28) / 2 + 4 = 0.5, roughly centring it on
    // the 21-high label row.
    setUpFrame(w.waterAlphSlider, QRectF(40, (21 - kSliderHeight) / 2 + 4, BW - 80, kSliderHeight));
    w.waterAlphSlider->setEnabled(false);
    // Because setWaterAlphSliderValue blocks signals, only the user's moves reach
    // actionWaterAlphSlider.
    connect(w.waterAlphSlider, &QSlider::valueChanged, this, [this] { actionWaterAlphSlider(); });
    // Called last because it writes to the field, the colour well and the slider, all of which
    // must exist by then.
    showWaterSettings();
}

void WatermarkPanel::showWaterSettings()
{
    WatermarkState& w = watermark;
    // Returns when the panel has not been built yet.
    if (!w.waterContentLabel)
        return;
    const QString stored = edits().waterParam.waterText;
    // An empty stored text shows the "WaterMark" string in the field but does not change the
    // stored value.
    w.waterContentLabel->setText(fittedWaterText(stored.isEmpty() ? mainText("WaterMark") : stored));
    w.waterColorBtn->setColor(edits().waterParam.waterFontColor);
    setWaterAlphSliderValue(int(edits().waterParam.waterAlph));
    // As built: none chosen and the controls off; the tab shows the stored type.
    setWaterContentControls(w.noneCntentTypeBtn);
}

// The blocker restores the slider's previous signal state when it leaves scope.
void WatermarkPanel::setWaterAlphSliderValue(int percent)
{
    // Set in code, the slider reports nothing: only the user's moves act.
    const QSignalBlocker quiet(watermark.waterAlphSlider);
    watermark.waterAlphSlider->setValue(percent);
}

void WatermarkPanel::setWaterEndLabelsColour(const QColor& colour)
{
    // A label that is not built yet is skipped.
    for (QLabel* label : {watermark.waterAlphBigLabe, watermark.waterAlphLowLabe}) {
        if (!label)
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
}

// Exactly the chosen radio is selected. Passing the None radio, or a pointer that matches none of
// them, turns off every content control and greys the labels.
void WatermarkPanel::setWaterContentControls(WQRadioButton* chosen)
{
    WatermarkState& w = watermark;
    for (WQRadioButton* radio : {w.noneCntentTypeBtn, w.imageCntentTypeBtn, w.textCntentTypeBtn})
        radio->setSelected(radio == chosen);
    const bool image = chosen == w.imageCntentTypeBtn;
    const bool text = chosen == w.textCntentTypeBtn;
    w.addWaterImageFilesBtn->setEnabled(image);
    w.waterContentLabel->setEnabled(text);
    w.waterFontBtn->setEnabled(text);
    w.waterColorBtn->setEnabled(text);
    w.waterAlphSlider->setEnabled(image || text);
    setWaterEndLabelsColour(image || text ? QColor(Qt::white) : kGrey);
    w.waterAlphorBtn->setSelected(image || text);
}

// Unlike setWaterContentControls, this reads the radios' current selection, and the slider follows
// the stored waterType rather than the chosen radio.
void WatermarkPanel::waterEnAbeld(bool enabled)
{
    WatermarkState& w = watermark;
    if (!w.noneCntentTypeBtn)
        return;
    for (WQRadioButton* radio : {w.noneCntentTypeBtn, w.imageCntentTypeBtn, w.textCntentTypeBtn})
        radio->setEnabled(enabled);
    const bool text = enabled && w.textCntentTypeBtn->selected();
    w.addWaterImageFilesBtn->setEnabled(enabled && w.imageCntentTypeBtn->selected());
    w.waterContentLabel->setEnabled(text);
    w.waterFontBtn->setEnabled(text);
    w.waterColorBtn->setEnabled(text);
    const bool marked = enabled && edits().waterParam.waterType != WaterParam::None;
    w.waterAlphSlider->setEnabled(marked);
    w.waterAlphorBtn->setSelected(marked);
    if (!enabled)
        return;
    // The player holds no mark while the panel is usable: it is edited on the overlay.
    w.addWaterType = PlayerMarkNone;
    // The overlay is only ever shown here, never hidden; hiding is left to hideOverlay and
    // loadWatermarkOverlay.
    if (w.watermarkView && !view()->isHidden() && w.watermarkView->markWaterType() != WQWaterView::NoMark)
        w.watermarkView->show();
}

// A stored None calls nothing, leaving the radios at None as showWaterSettings set them.
void WatermarkPanel::showStoredType()
{
    if (edits().waterParam.waterType == WaterParam::Text)
        actionTextCntentTypeBtn();
    else if (edits().waterParam.waterType == WaterParam::Image)
        actionImageCntentTypeBtn();
}

// Does nothing when there is no overlay.
void WatermarkPanel::hideOverlay()
{
    if (watermark.watermarkView)
        watermark.watermarkView->hide();
}

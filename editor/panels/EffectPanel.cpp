// The effect tool's panel: the volume and picture sliders, the effect list
// with its ruler, "Apply To All Videos" and Reset.
#include "editor/panels/EffectPanel.h"
#include "editor/EditorLogging.h"

#include "controls/HelpClass.h"
#include "editor/EditPreview.h"
#include "editor/EditTitledButton.h"
#include "editor/PanelParts.h"
#include "editor/ValueSlider.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"
#include "foundation/Geometry.h"
#include "foundation/LeadingNumber.h"
#include "foundation/MainStrings.h"
#include "model/EditResult.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using namespace panelparts;

namespace {

// The apply-to-all codes besides EditResult::kApplyToAllVideos (2, every file).
constexpr qint64 kApplyAfterReset = 1;  // this file only, set by Reset
// applyToAll_ is 0 after the view is built and then takes one of these codes or
// EditResult::kApplyToAllVideos: Reset gives 1, and ticking an effect after Reset, or pressing the
// button while it is on, gives 4.
constexpr qint64 kApplyTurnedOff = 4;   // this file only, the button pressed again

constexpr qreal kSliderHeight = 28;
constexpr qreal kRowHeight = 30;

// The slider runs from x 110 to 50 points short of the right edge, leaving that strip for the
// value label at W - 50.
ValueSlider* panelSlider(QWidget* parent, qreal labelY, qreal W, double minimum, double maximum, int steps)
{
    auto* slider = new ValueSlider(minimum, maximum, steps, parent);
    // A 28-high slider centred on the 20-high label row and raised one point, so its y is labelY -
    // 5.
    setUpFrame(slider, QRectF(110, labelY + (20 - kSliderHeight) / 2 - 1, W - 160, kSliderHeight));
    return slider;
}

EditTitledButton* panelButton(QWidget* parent, const char* titleKey, const QRectF& frame)
{
    auto* button = new EditTitledButton(parent);
    // Every panel button shares the Reset background picture and a white 13-point title.
    button->setImage(bundleImage(QStringLiteral("Brisvale.bundle/Resources/edit_btnCancel_normal.png")));
    button->setAttributedTitle(
        HelpClass::retButtonTitle(mainText(titleKey), Qt::white, QStringLiteral("STSong"), 13, false, 0));
    setUpFrame(button, frame);
    return button;
}

// The gain as a truncated percentage: 1.0 gives "100", and 1.234 gives "123".
QString percentText(double gain) { return QString::number(int(std::trunc(gain * 100))); }

}  // namespace

EffectPanel::EffectPanel(PanelHost& host, QObject* parent) : ToolPanel(host, parent) {}

void EffectPanel::initEffectView()
{
    // Only a negative stream count skips this panel; a count of 0 still builds it, unlike the crop
    // panel, which needs a count above 0.
    if (host.shownVideostream() < 0)
        return;
    QWidget* panel = kxfxView();
    const qreal W = panel->width();
    const qreal H = panel->height();

    // Label rows sit 40 points apart, counted from H, and each slider and value label below uses
    // the same offset.
    whiteLabel(panel, mainText("Volume:"), QRectF(30, H - 39, 80, 20), Qt::AlignRight);
    whiteLabel(panel, mainText("Brightness:"), QRectF(30, H - 79, 80, 20), Qt::AlignRight);
    whiteLabel(panel, mainText("Contrast:"), QRectF(30, H - 119, 80, 20), Qt::AlignRight);
    whiteLabel(panel, mainText("Saturation:"), QRectF(30, H - 159, 80, 20), Qt::AlignRight);

    // Steps of a thousandth for the volume, whole numbers for the picture.
    effect.volueSlider = panelSlider(panel, H - 39, W, 0.0, 2.0, 2000);
    effect.brightnessSlider = panelSlider(panel, H - 79, W, -255, 255, 510);
    effect.contrastSlider = panelSlider(panel, H - 119, W, -100, 100, 200);
    effect.saturationSlider = panelSlider(panel, H - 159, W, -100, 100, 200);
    // The volume handler receives the value itself; the other three handlers read their slider's
    // integerValue into their label.
    connect(effect.volueSlider, &ValueSlider::valueMoved, this, [this](double v) { action_volueSlider(v); });
    connect(effect.brightnessSlider, &ValueSlider::valueMoved, this, [this] { action_brightnessSlider(); });
    connect(effect.contrastSlider, &ValueSlider::valueMoved, this, [this] { action_contrastSlider(); });
    connect(effect.saturationSlider, &ValueSlider::valueMoved, this, [this] { action_saturationSlider(); });

    // Value labels sit one point below their label rows, in the 50-point strip to the right of the
    // sliders.
    effect.volueValueLabel = whiteLabel(panel, QString(), QRectF(W - 50, H - 40, 40, 20), Qt::AlignLeft);
    effect.brightnessValueLabel = whiteLabel(panel, QString(), QRectF(W - 50, H - 80, 40, 20), Qt::AlignLeft);
    effect.contrastValueLabel = whiteLabel(panel, QString(), QRectF(W - 50, H - 120, 40, 20), Qt::AlignLeft);
    effect.saturationValueLabe = whiteLabel(panel, QString(), QRectF(W - 50, H - 160, 40, 20), Qt::AlignLeft);

    // A box with a thin light border and no title.
    auto* box = new QFrame(panel);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    QPalette boxPalette = box->palette();
    // White at alpha 60 gives the faint border.
    boxPalette.setColor(QPalette::WindowText, QColor(255, 255, 255, 60));
    box->setPalette(boxPalette);
    effect.listBox = box;
    // The list takes what a shortened panel gives up; the sliders above it
    // stay under the tabs and the buttons below it at the bottom.
    setUpFrame(effect.listBox, QRectF(40, 66, W - 80, H - 240), HeightSizable);
    const qreal boxWidth = effect.listBox->width();

    // The dark palette goes on both the scroll area and its viewport, with autofill on each, so
    // neither shows the panel's background.
    effect.filterScrollView = new QScrollArea(effect.listBox);
    effect.filterScrollView->setFrameShape(QFrame::NoFrame);
    effect.filterScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    effect.filterScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette dark = effect.filterScrollView->palette();
    dark.setColor(QPalette::Window, QColor(60, 60, 60));
    effect.filterScrollView->setPalette(dark);
    effect.filterScrollView->setAutoFillBackground(true);
    effect.filterScrollView->viewport()->setPalette(dark);
    effect.filterScrollView->viewport()->setAutoFillBackground(true);
    // The scroll area is two points wider than the box and 20 shorter, and like the box it follows
    // the panel's height.
    setUpFrame(effect.filterScrollView, QRectF(0, 0, boxWidth + 2, H - 260), HeightSizable);
    const qreal S = effect.filterScrollView->height();
    const qreal listWidth = effect.filterScrollView->width();

    // The ruler sits 32 points in from the list's right edge, spans its height S and resizes with
    // it.
    effect.verticalRuler = new VerticalRuler(QRectF(listWidth - 32, 0, 15, S), effect.listBox);
    setAutoresize(effect.verticalRuler, HeightSizable);
    effect.verticalRuler->setDelegate(this);
    effect.verticalRuler->setVerticalRulerValue(0);

    // The document holds one 30-point row per entry, so 3 entries give a D of 90.
    const qreal D = kRowHeight * effectTypes_.size();
    effect.filterScrollDocumentView = new QWidget;
    effect.filterScrollDocumentView->resize(int(listWidth), int(D));
    effect.filterScrollDocumentView->setPalette(dark);
    for (qsizetype i = 0; i < effectTypes_.size(); ++i) {
        const EffectEntry& entry = effectTypes_[i];
        // Row i's y is D - 30(i+1): with 3 entries, row 0 is at 60, row 1 at 30 and row 2 at 0.
        auto* row = new EffectTableCellView(QRectF(0, D - kRowHeight * qreal(i + 1), listWidth, kRowHeight),
                                            effect.filterScrollDocumentView);
        // The row number comes back in actionMouseDownForEffectTableCellViewBlock, which indexes
        // effectTypes_ with it.
        row->setRow(i);
        row->titleLabel()->setText(entry.name);
        row->setDelegate(this);
        effect.effectTableCells << row;
    }
    effect.filterScrollView->setWidget(effect.filterScrollDocumentView);
    // The top rows first.
    effect.filterScrollView->verticalScrollBar()->setValue(0);
    // valueChanged covers scrolling, and rangeChanged covers a height change that alters the
    // maximum, so the ruler's fraction stays right in both cases.
    connect(effect.filterScrollView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scrollViewDidChangeNotification(); });
    connect(effect.filterScrollView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrollViewDidChangeNotification(); });

    effect.aplayToAllVideosBtn = panelButton(panel, "Apply To All Videos", QRectF(40, 20, 140, 30));
    // Checkable so that its look shows the apply-to-all state; actionAplayToAllVideos sets the
    // check itself.
    effect.aplayToAllVideosBtn->setCheckable(true);
    effect.aplayToAllVideosBtn->setChecked(false);
    connect(effect.aplayToAllVideosBtn, &QAbstractButton::clicked, this, [this] { actionAplayToAllVideos(); });
    effect.effectReset = panelButton(panel, "Reset", QRectF(W - 120, 20, 80, 30));
    for (QWidget* button :
         {static_cast<QWidget*>(effect.aplayToAllVideosBtn), static_cast<QWidget*>(effect.effectReset)})
        setAutoresize(button, MaxYMargin);
    connect(effect.effectReset, &QAbstractButton::clicked, this, [this] { actionEffectReset(); });
    // Each build starts with no apply-to-all request.
    applyToAll_ = 0;
    showEdits();
}

void EffectPanel::showEdits()
{
    const FileEdits& e = edits();
    // Until initEffectView builds the sliders there is nothing to fill.
    if (!effect.volueSlider)
        return;
    effect.volueSlider->setDoubleValue(e.volume);
    effect.brightnessSlider->setDoubleValue(e.brightness);
    effect.contrastSlider->setDoubleValue(e.contrast);
    effect.saturationSlider->setDoubleValue(e.saturation);
    effect.volueValueLabel->setText(percentText(e.volume));
    effect.brightnessValueLabel->setText(QString::number(e.brightness));
    effect.contrastValueLabel->setText(QString::number(e.contrast));
    effect.saturationValueLabe->setText(QString::number(e.saturation));
    // The loop is bounded by both lists, so it never indexes past either; each tick shows whether
    // its entry's id is in the edits.
    for (qsizetype i = 0; i < effect.effectTableCells.size() && i < effectTypes_.size(); ++i)
        effect.effectTableCells[i]->selected(e.effectTypes.contains(effectTypes_[i].id));
}

void EffectPanel::action_volueSlider(double value)
{
    // The volume is written to the edits at once, unlike the picture values (see storeEdits).
    effect.volueValueLabel->setText(percentText(value));
    edits().volume = value;
    // Without a player the edits still change, and the preview is refreshed only when a player
    // exists.
    if (MoviePlayerControl* player = host.preview().player()) {
        player->SetVolume(value);
        host.preview().refreshIfNeeded();
    }
}

void EffectPanel::action_brightnessSlider()
{
    // Only the label changes here; sendShownAdjustment and storeEdits read the values back from
    // the labels.
    effect.brightnessValueLabel->setText(QString::number(effect.brightnessSlider->integerValue()));
    sendShownAdjustment();
}

void EffectPanel::action_contrastSlider()
{
    effect.contrastValueLabel->setText(QString::number(effect.contrastSlider->integerValue()));
    sendShownAdjustment();
}

void EffectPanel::action_saturationSlider()
{
    effect.saturationValueLabe->setText(QString::number(effect.saturationSlider->integerValue()));
    sendShownAdjustment();
}

void EffectPanel::actionMouseDownForEffectTableCellViewBlock(EffectTableCellView* view, qint64 row)
{
    if (!view || effectTypes_.isEmpty())
        return;
    // Rows out of range are clamped, so row 7 with 5 entries acts on entry 4.
    row = std::clamp<qint64>(row, 0, effectTypes_.size() - 1);
    view->selected(true);
    const EffectEntry& entry = effectTypes_[row];
    QList<int32_t>& ids = edits().effectTypes;
    view->titleLabel()->setText(entry.name);
    // A press toggles: an id already present is removed, otherwise it is appended, and the cell's
    // tick follows.
    if (ids.contains(entry.id)) {
        view->selected(false);
        ids.removeAll(entry.id);
    } else {
        view->selected(true);
        ids.append(entry.id);
    }
    // After Reset (code 1), ticking any effect turns the code to 4; a press that leaves no effect
    // ticked keeps it at 1.
    if (!ids.isEmpty() && applyToAll_ == kApplyAfterReset)
        applyToAll_ = kApplyTurnedOff;

    // A plain ascending order: the chain is built in id order whatever the
    // order of the presses.
    std::sort(ids.begin(), ids.end());
    MoviePlayerControl* player = host.preview().player();
    // The player's effect chain is cleared and rebuilt from the sorted ids, so it matches the
    // edits rather than the order of the presses.
    if (player)
        player->ClearImageEffect();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        qCDebug(lcEditor, "effectType_%d : %d", int(i), ids[i]);
        if (player)
            player->AddImageEffect(ids[i]);
    }
    if (player)
        host.preview().refreshIfNeeded();
}

void EffectPanel::actionAplayToAllVideos()
{
    // Toggles: 2 becomes 4, and 0, 1 or 4 become 2.
    applyToAll_ = applyToAll_ == EditResult::kApplyToAllVideos ? kApplyTurnedOff : EditResult::kApplyToAllVideos;
    // The button's look says whether Done will give every file these values.
    effect.aplayToAllVideosBtn->setChecked(applyToAll_ == EditResult::kApplyToAllVideos);
}

void EffectPanel::actionEffectReset()
{
    FileEdits& e = edits();
    // Reset both clears the values and marks this file only, unticking the button.
    applyToAll_ = kApplyAfterReset;
    effect.aplayToAllVideosBtn->setChecked(false);
    e.saturation = 0;
    e.contrast = 0;
    e.brightness = 0;
    e.volume = 1.0;
    e.effectTypes.clear();
    effect.volueSlider->setDoubleValue(1.0);
    effect.brightnessSlider->setDoubleValue(0);
    effect.contrastSlider->setDoubleValue(0);
    effect.saturationSlider->setDoubleValue(0);
    // percentText(1.0) writes "100".
    effect.volueValueLabel->setText(percentText(1.0));
    effect.brightnessValueLabel->setText(QStringLiteral("0"));
    effect.contrastValueLabel->setText(QStringLiteral("0"));
    effect.saturationValueLabe->setText(QStringLiteral("0"));
    for (EffectTableCellView* row : std::as_const(effect.effectTableCells))
        row->selected(false);
    // The player gets the neutral values too, so the preview matches the cleared edits.
    if (MoviePlayerControl* player = host.preview().player()) {
        player->SetVolume(1.0);
        player->SetBCS(0, 0, 0);
        player->ClearImageEffect();
        host.preview().refreshIfNeeded();
    }
}

void EffectPanel::scrollViewDidChangeNotification()
{
    if (!effect.filterScrollView || !effect.verticalRuler)
        return;
    const QScrollBar* bar = effect.filterScrollView->verticalScrollBar();
    // A list no taller than its view does not scroll: the knob stays at the top.
    const float fromTop = bar->maximum() > 0 ? float(bar->value()) / float(bar->maximum()) : 0.0f;
    effect.verticalRuler->setVerticalRulerValue(fromTop);
}

void EffectPanel::actionMouseMovedForVerticalRulerBlock(VerticalRuler*, float rulerValue)
{
    if (!effect.filterScrollView)
        return;
    // The ruler counts from the top (0 with the knob at the top), as the
    // scroll bar does; the product is taken in single precision.
    QScrollBar* bar = effect.filterScrollView->verticalScrollBar();
    // 0.25 of a maximum of 200 rounds to 50; the bar's valueChanged then sets the ruler from the
    // bar again.
    bar->setValue(int(std::lround(rulerValue * float(bar->maximum()))));
}

EffectPanel::Adjustment EffectPanel::shownAdjustment() const
{
    // The sliders write their values into the labels; without the panel the
    // values the file came with stand. Read with the C locale's rules,
    // whatever the user's locale writes.
    if (!effect.brightnessValueLabel || !effect.contrastValueLabel || !effect.saturationValueLabe)
        return {edits().brightness, edits().contrast, edits().saturation};
    return {leadingInt(effect.brightnessValueLabel->text()), leadingInt(effect.contrastValueLabel->text()),
            leadingInt(effect.saturationValueLabe->text())};
}

// Only the three picture values are handed back here; their handlers write the volume and the
// effect ids into edits() as they change.
void EffectPanel::storeEdits(FileEdits& shown) const
{
    const Adjustment adjustment = shownAdjustment();
    shown.brightness = adjustment.brightness;
    shown.contrast = adjustment.contrast;
    shown.saturation = adjustment.saturation;
}

// The three adjustment sliders write their label; the preview gets what the
// three labels show, so one slider never undoes another's unsaved move.
void EffectPanel::sendShownAdjustment()
{
    MoviePlayerControl* player = host.preview().player();
    // With no player there is nothing to send, and the labels still hold the values for
    // storeEdits.
    if (!player)
        return;
    const Adjustment shown = shownAdjustment();
    // All three labels are sent together, so moving one slider also resends the other two as they
    // are shown.
    player->SetBCS(shown.brightness, shown.contrast, shown.saturation);
    host.preview().refreshIfNeeded();
}

#pragma once
// The effect tool: the preview's volume, the picture adjustment (brightness,
// contrast, saturation) and the image effects, the effect list with its
// ruler, "Apply To All Videos" and Reset. Every change goes to the preview at
// once; the values stay in the window's edits until Done or a step to
// another file, except brightness, contrast and saturation, which are handed
// back as the value labels show them.
#include "controls/EffectTableCellView.h"
#include "controls/VerticalRuler.h"
#include "editor/EffectList.h"
#include "editor/panels/ToolPanel.h"

class EditTitledButton;
class QLabel;
class QScrollArea;
class ValueSlider;

class EffectPanel : public ToolPanel, public EffectTableCellViewDelegate, public WQVerticalRulerDelegate {
    Q_OBJECT
public:
    EffectPanel(PanelHost& host, QObject* parent);

    struct EffectState {
        ValueSlider* volueSlider = nullptr;
        ValueSlider* brightnessSlider = nullptr;
        ValueSlider* contrastSlider = nullptr;
        ValueSlider* saturationSlider = nullptr;
        QLabel* volueValueLabel = nullptr;
        QLabel* brightnessValueLabel = nullptr;
        QLabel* contrastValueLabel = nullptr;
        QLabel* saturationValueLabe = nullptr;
        QWidget* listBox = nullptr;
        QScrollArea* filterScrollView = nullptr;
        QWidget* filterScrollDocumentView = nullptr;
        VerticalRuler* verticalRuler = nullptr;
        QList<EffectTableCellView*> effectTableCells;  // row view i shows entry i
        EditTitledButton* aplayToAllVideosBtn = nullptr;
        EditTitledButton* effectReset = nullptr;
    };
    const EffectState& state() const { return effect; }
    QWidget* kxfxView() const { return view(); }

    // The effect list offered, read once when the window opens.
    const QList<EffectEntry>& effectTypes() const { return effectTypes_; }
    void setEffectTypes(const QList<EffectEntry>& types) { effectTypes_ = types; }
    // The apply-to-all code: EditResult::kApplyToAllVideos asks for every file.
    qint64 WQplay_To_AllVideos() const { return applyToAll_; }

    void initEffectView();
    // The sliders, value labels and ticks show the edits.
    void showEdits() override;
    // Brightness, contrast and saturation as the value labels show them.
    void storeEdits(FileEdits& shown) const override;

    void action_volueSlider(double value);
    void action_brightnessSlider();
    void action_contrastSlider();
    void action_saturationSlider();
    void actionAplayToAllVideos();
    void actionEffectReset();
    void actionMouseDownForEffectTableCellViewBlock(EffectTableCellView* view, qint64 row) override;
    void actionMouseMovedForVerticalRulerBlock(VerticalRuler* ruler, float rulerValue) override;
    void actionMouseDownForVerticalRulerBlock(VerticalRuler*, float) override {}
    void actionMouseUpForVerticalRulerBlock(VerticalRuler*, float) override {}
    // Implemented, so a press moves the knob to the pointer.
    bool respondsToMouseDownForVerticalRuler() const override { return true; }
    // The list scrolled (wheel, scroller, or the ruler itself): the ruler follows.
    void scrollViewDidChangeNotification();

private:
    struct Adjustment {
        int32_t brightness = 0;
        int32_t contrast = 0;
        int32_t saturation = 0;
    };
    // Brightness, contrast and saturation as the value labels show them.
    Adjustment shownAdjustment() const;
    // The preview takes the picture adjustment the labels show.
    void sendShownAdjustment();

    EffectState effect;
    QList<EffectEntry> effectTypes_;
    qint64 applyToAll_ = 0;
};

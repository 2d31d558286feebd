// The effect tool against a recording player: the panel as built from the
// stored values, the volume and picture sliders (the preview gets what the
// labels show, Done hands the labels back), the effect rows (one list, a
// plain ascending order, duplicates and all), the apply-to-all codes and the
// button's look, Reset, and the list's ruler.
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "editor/EditTitledButton.h"
#include "editor/EditWindowFixture.h"
#include "editor/ValueSlider.h"
#include "foundation/Geometry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Adds helpers to the fixture: finding an effect's row by id, pressing it, reading its tick, and
// filtering the recording player's calls down to the preview's effect calls.
struct EditWindowEffect : EditWindowFixture {
    EditVideoWindowController* openOnEffects(const SimpleDataPtr& = {})
    {
        // Opens the first listed file on the effect tab. The recorded calls are then cleared, so
        // later checks see only the calls made by the test's own steps.
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
        record.clear();
        return edit;
    }
    // The row view of effect `id`.
    static EffectTableCellView* rowOf(EditVideoWindowController* edit, int32_t id)
    {
        // Finds the id's index in the panel's effect list and returns the cell at that index,
        // because the cells follow the list's order. An id that isn't listed gives nullptr, since
        // QList::value returns a default-constructed value out of range.
        for (qsizetype i = 0; i < edit->panels.effect->effectTypes().size(); ++i)
            if (edit->panels.effect->effectTypes()[i].id == id)
                return edit->panels.effect->state().effectTableCells.value(i);
        return nullptr;
    }
    static void press(EditVideoWindowController* edit, int32_t id)
    {
        // A missing id fails here. ASSERT_TRUE in a void helper only returns from the helper, so
        // the calling test goes on.
        EffectTableCellView* row = rowOf(edit, id);
        ASSERT_TRUE(row) << id;
        // Calls the panel's mouse-down action directly with the row and its index, with no mouse
        // event in between.
        edit->panels.effect->actionMouseDownForEffectTableCellViewBlock(row, row->row());
    }
    static bool checked(EditVideoWindowController* edit, int32_t id)
    {
        // A row counts as ticked when its check view shows the selected image; a missing row
        // counts as not ticked.
        EffectTableCellView* row = rowOf(edit, id);
        return row && row->checkView()->image() == row->selectedImage();
    }
    // Moves a slider as the user does: the knob to `value`, reported.
    static void move(ValueSlider* slider, double value) { slider->setValue(slider->stepFor(value)); }
    QStringList previewCalls() const
    {
        // Keeps every recorded call except those starting with setFrame, in their order, so the
        // expected lists name only volume, picture and effect calls.
        QStringList calls;
        for (const QString& call : record.calls)
            if (!call.startsWith("setFrame"))
                calls << call;
        return calls;
    }
};

}  // namespace

TEST_F(EditWindowEffect, PanelShowsTheStoredValuesInItsFrames)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->volume = 1.5;
    entry->brightness = 40;
    entry->contrast = -20;
    entry->saturation = 10;
    // Stored ids in an order other than the list's, so ticking is shown to go by id and not by
    // position.
    entry->effectTypes = {9, 2};
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
    const auto& e = edit->panels.effect->state();
    EXPECT_TRUE(edit->panels.effect->kxfxView()->isVisible());
    // The label shows the factor times 100, so a stored 1.5 reads 150.
    EXPECT_EQ(e.volueValueLabel->text(), "150");
    EXPECT_EQ(e.brightnessValueLabel->text(), "40");
    EXPECT_EQ(e.contrastValueLabel->text(), "-20");
    EXPECT_EQ(e.saturationValueLabe->text(), "10");
    EXPECT_DOUBLE_EQ(e.volueSlider->doubleValue(), 1.5);
    EXPECT_EQ(e.brightnessSlider->integerValue(), 40);
    EXPECT_EQ(e.contrastSlider->integerValue(), -20);
    EXPECT_EQ(e.saturationSlider->integerValue(), 10);
    // Frames of the 396 x 468 panel, y-up.
    EXPECT_EQ(upFrame(e.volueSlider), QRectF(110, 424, 236, 28));
    EXPECT_EQ(upFrame(e.saturationSlider), QRectF(110, 304, 236, 28));
    EXPECT_EQ(upFrame(e.listBox), QRectF(40, 66, 316, 228));
    EXPECT_EQ(upFrame(e.filterScrollView), QRectF(0, 0, 318, 208));
    EXPECT_EQ(upFrame(e.verticalRuler), QRectF(286, 0, 15, 208));
    EXPECT_EQ(upFrame(e.aplayToAllVideosBtn), QRectF(40, 20, 140, 30));
    EXPECT_EQ(upFrame(e.effectReset), QRectF(276, 20, 80, 30));
    // One row per listed effect, in list order, the stored ones ticked.
    ASSERT_EQ(e.effectTableCells.size(), edit->panels.effect->effectTypes().size());
    ASSERT_GE(e.effectTableCells.size(), 8);
    for (qsizetype i = 0; i < e.effectTableCells.size(); ++i) {
        const int32_t id = edit->panels.effect->effectTypes()[i].id;
        EXPECT_EQ(e.effectTableCells[i]->titleLabel()->text(), edit->panels.effect->effectTypes()[i].name);
        // Rows are stacked 30 apart from y 0, so the fourth row (i = 3) sits at 90.
        EXPECT_EQ(e.effectTableCells[i]->y(), 30 * i);
        EXPECT_EQ(checked(edit, id), id == 9 || id == 2) << id;
    }
    EXPECT_FALSE(e.aplayToAllVideosBtn->isChecked());
    // 0 is the untouched code; the apply-to-all cases below show the others.
    EXPECT_EQ(edit->panels.effect->WQplay_To_AllVideos(), 0);
}

TEST_F(EditWindowEffect, VolumeSliderSetsTheLabelTheValueAndThePreviewOnly)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnEffects(files[0]);
    const struct {
        double value;
        const char* label;
    } cases[] = {{0.555, "55"}, {2.0, "200"}, {0.0, "0"}};
    for (const auto& c : cases) {
        record.clear();
        move(edit->panels.effect->state().volueSlider, c.value);
        EXPECT_EQ(edit->panels.effect->state().volueValueLabel->text(), c.label);
        EXPECT_DOUBLE_EQ(edit->edits.volume, c.value);
        // Opened and not yet played: the preview is redrawn at once.
        EXPECT_EQ(previewCalls(), QStringList({QString("SetVolume %1").arg(c.value), "Refresh"}));
    }
    // Done hands back the last value set, 0, which matches the label.
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_DOUBLE_EQ(dones[0].edits.volume, 0.0);
}

TEST_F(EditWindowEffect, PictureSlidersSendWhatTheLabelsShowAndDoneHandsTheLabelsBack)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->brightness = 5;
    entry->contrast = 12;
    entry->saturation = -30;
    EditVideoWindowController* edit = openOnEffects(entry);
    // With needRefresh off, a slider move sends SetBCS alone, with no Refresh after it.
    edit->playback.needRefresh = false;
    move(edit->panels.effect->state().brightnessSlider, 40);
    EXPECT_EQ(edit->panels.effect->state().brightnessValueLabel->text(), "40");
    // SetBCS carries all three picture values each time: the moved brightness 40 with the opened
    // contrast 12 and saturation -30.
    EXPECT_EQ(previewCalls(), QStringList({"SetBCS 40 12 -30"}));
    // The property keeps the value the window was opened with.
    EXPECT_EQ(edit->edits.brightness, 5);
    move(edit->panels.effect->state().contrastSlider, -100);
    move(edit->panels.effect->state().saturationSlider, 100);
    // Each call builds on the last: contrast -100 keeps brightness 40, and saturation 100 keeps
    // both.
    EXPECT_EQ(previewCalls(), QStringList({"SetBCS 40 12 -30", "SetBCS 40 -100 -30", "SetBCS 40 -100 100"}));
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.brightness, 40);
    EXPECT_EQ(dones[0].edits.contrast, -100);
    EXPECT_EQ(dones[0].edits.saturation, 100);
}

TEST_F(EditWindowEffect, RowsToggleTheirIdAndThePreviewGetsTheListAscending)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnEffects(files[0]);
    // Pressed as 7 then 3, the list still comes out ascending.
    press(edit, 7);
    press(edit, 3);
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>({3, 7}));
    EXPECT_TRUE(checked(edit, 3));
    EXPECT_TRUE(checked(edit, 7));
    // Each press clears the preview's effects and sends the list again, so two presses give two
    // ClearImageEffect calls.
    EXPECT_EQ(record.callsStartingWith("ClearImageEffect").size(), 2);
    record.clear();
    press(edit, 3);  // checked: it leaves the list
    EXPECT_FALSE(checked(edit, 3));
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>({7}));
    // Unticking 3 sends the remaining list, just 7, after a clear, then one Refresh.
    EXPECT_EQ(previewCalls(), QStringList({"ClearImageEffect", "AddImageEffect 7", "Refresh"}));
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.effectTypes, QList<int32_t>({7}));
}

TEST_F(EditWindowEffect, StoredOrderIsReplayedAndTheFirstPressSortsEvenWithDuplicates)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->effectTypes = {9, 2, 9, 5};
    EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
    // On opening, the stored list goes to the preview as it stands, unsorted and with the
    // duplicate.
    EXPECT_EQ(record.callsStartingWith("AddImageEffect"),
              QStringList({"AddImageEffect 9", "AddImageEffect 2", "AddImageEffect 9", "AddImageEffect 5"}));
    EXPECT_TRUE(checked(edit, 9));
    EXPECT_TRUE(checked(edit, 2));
    record.clear();
    // The first press adds 1 and sorts the whole list, keeping both copies of 9.
    press(edit, 1);
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>({1, 2, 5, 9, 9}));
    EXPECT_EQ(record.callsStartingWith("AddImageEffect"),
              QStringList({"AddImageEffect 1", "AddImageEffect 2", "AddImageEffect 5", "AddImageEffect 9",
                           "AddImageEffect 9"}));
    // Pressing a row whose id is listed twice takes every copy out.
    press(edit, 9);
    EXPECT_EQ(edit->edits.effectTypes, QList<int32_t>({1, 2, 5}));
    EXPECT_FALSE(checked(edit, 9));
}

TEST_F(EditWindowEffect, ApplyToAllCodesFollowTheButtonResetAndRows)
{
    addFile("one.mp4");
    const struct {
        const char* name;
        std::function<void(EditVideoWindowController*)> steps;
        // The panel's apply-to-all code: 0 untouched, 2 on, 4 turned off or changed by a row, 1
        // after Reset.
        qint64 code;
        bool look;
    } cases[] = {
        {"untouched", [](EditVideoWindowController*) {}, 0, false},
        {"on", [](EditVideoWindowController* e) { e->panels.effect->state().aplayToAllVideosBtn->click(); }, 2, true},
        {"on then off",
         [](EditVideoWindowController* e) {
             e->panels.effect->state().aplayToAllVideosBtn->click();
             e->panels.effect->state().aplayToAllVideosBtn->click();
         },
         4, false},
        {"on then Reset",
         [](EditVideoWindowController* e) {
             e->panels.effect->state().aplayToAllVideosBtn->click();
             e->panels.effect->state().effectReset->click();
         },
         1, false},
        {"Reset then on",
         [](EditVideoWindowController* e) {
             e->panels.effect->state().aplayToAllVideosBtn->click();
             e->panels.effect->state().effectReset->click();
             e->panels.effect->state().aplayToAllVideosBtn->click();
         },
         2, true},
        {"Reset then a row",
         [](EditVideoWindowController* e) {
             e->panels.effect->state().effectReset->click();
             press(e, 4);
         },
         4, false},
    };
    // Each case opens the window afresh and empties dones, so dones[0] belongs to this case alone.
    for (const auto& c : cases) {
        dones.clear();
        EditVideoWindowController* edit = open(0, EditVideoWindowController::Effect);
        c.steps(edit);
        // The code is read before Done. The button's checked look is checked separately, because
        // codes 1 and 4 both show unchecked.
        EXPECT_EQ(edit->panels.effect->WQplay_To_AllVideos(), c.code) << c.name;
        EXPECT_EQ(edit->panels.effect->state().aplayToAllVideosBtn->isChecked(), c.look) << c.name;
        edit->actionDoneBtn(insides::doneButton(edit));
        // Lets the window's closing finish before the handed-back edits are read.
        settle();
        ASSERT_EQ(dones.size(), 1) << c.name;
        // Done passes the panel's code on unchanged as applyToAll.
        EXPECT_EQ(dones[0].applyToAll, c.code) << c.name;
    }
}

TEST_F(EditWindowEffect, ResetClearsEverythingAndCancelLeavesTheEntryAsItWas)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->volume = 0.5;
    entry->brightness = 40;
    entry->contrast = 12;
    entry->saturation = -30;
    entry->effectTypes = {2, 5};
    EditVideoWindowController* edit = openOnEffects(entry);
    // Moved after opening, so Reset is shown to undo an unsaved move as well as the stored values.
    move(edit->panels.effect->state().brightnessSlider, 80);
    record.clear();
    edit->panels.effect->state().effectReset->click();
    EXPECT_TRUE(edit->edits.effectTypes.isEmpty());
    // Volume goes back to 1.0, which reads 100.
    EXPECT_EQ(edit->panels.effect->state().volueValueLabel->text(), "100");
    for (QLabel* label :
         {edit->panels.effect->state().brightnessValueLabel, edit->panels.effect->state().contrastValueLabel,
          edit->panels.effect->state().saturationValueLabe})
        EXPECT_EQ(label->text(), "0");
    EXPECT_DOUBLE_EQ(edit->panels.effect->state().volueSlider->doubleValue(), 1.0);
    EXPECT_EQ(edit->panels.effect->state().brightnessSlider->integerValue(), 0);
    EXPECT_EQ(edit->edits.brightness, 0);
    EXPECT_DOUBLE_EQ(edit->edits.volume, 1.0);
    for (EffectTableCellView* row : edit->panels.effect->state().effectTableCells)
        EXPECT_EQ(row->checkView()->image(), row->normalImage());
    // Reset sends one call per part: volume 1, all three picture values 0, the effects cleared,
    // then a single Refresh.
    EXPECT_EQ(previewCalls(), QStringList({"SetVolume 1", "SetBCS 0 0 0", "ClearImageEffect", "Refresh"}));
    // Cancel drops the window's edits, so the entry keeps the values it was opened with.
    edit->actionCancelBtn(insides::cancelButton(edit));
    settle();
    EXPECT_EQ(entry->effectTypes, QList<int32_t>({2, 5}));
    EXPECT_EQ(entry->brightness, 40);
    EXPECT_DOUBLE_EQ(entry->volume, 0.5);
}

// The knob is at the top with the first rows shown; dragging it to the
// bottom, in the ruler's own coordinates, shows the last rows; scrolling
// the list moves the knob.
TEST_F(EditWindowEffect, RulerAndListScrollTogether)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnEffects(files[0]);
    QScrollBar* bar = edit->panels.effect->state().filterScrollView->verticalScrollBar();
    VerticalRuler* ruler = edit->panels.effect->state().verticalRuler;
    ASSERT_GT(bar->maximum(), 0) << "the list is taller than its view";
    EXPECT_EQ(bar->value(), 0);
    // Before any scrolling, the knob touches the ruler's top: in y-up frames, its bottom equals
    // the ruler's height.
    EXPECT_NEAR(upFrame(ruler->tickMarkView()).bottom(), ruler->height(), 0.5);

    // Builds events in the ruler's own Qt coordinates (y down), at x 7 inside the 15-wide ruler,
    // and sends them straight to it.
    const auto mouse = [&](QEvent::Type type, qreal qtY, Qt::MouseButtons buttons) {
        const QPointF at(7, qtY);
        QMouseEvent event(type, at, ruler->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(ruler, &event);
    };
    mouse(QEvent::MouseButtonPress, 20, Qt::LeftButton);
    // Qt y of height minus 1 is the ruler's bottom row, the far end of the knob's travel.
    mouse(QEvent::MouseMove, ruler->height() - 1, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, ruler->height() - 1, Qt::NoButton);
    EXPECT_EQ(bar->value(), bar->maximum());
    // At the list's end the knob lies at the ruler's bottom, y-up y 0.
    EXPECT_NEAR(upFrame(ruler->tickMarkView()).y(), 0, 0.5);

    bar->setValue(bar->maximum() / 2);
    // The knob's y-up y runs from travel at the list's top down to 0 at its end.
    const qreal travel = ruler->height() - VerticalRuler::kKnobHeight;
    // At half the maximum the knob sits about half the travel up. For example, with a maximum of
    // 101, a value of 50 gives travel times 51/101.
    EXPECT_NEAR(upFrame(ruler->tickMarkView()).y(), travel * (1 - double(bar->value()) / bar->maximum()), 0.5);
    bar->setValue(0);
    EXPECT_NEAR(upFrame(ruler->tickMarkView()).y(), travel, 0.5);
}

// A list no taller than its view leaves the knob at the top.
TEST_F(EditWindowEffect, ShortListKeepsTheKnobAtTheTop)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = openOnEffects(files[0]);
    QScrollBar* bar = edit->panels.effect->state().filterScrollView->verticalScrollBar();
    // A 60-high document in the 208-high view leaves nothing to scroll.
    edit->panels.effect->state().filterScrollDocumentView->resize(
        edit->panels.effect->state().filterScrollDocumentView->width(), 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
    // The change is announced to the panel by hand, so the ruler is placed again for the short
    // list.
    edit->panels.effect->scrollViewDidChangeNotification();
    VerticalRuler* ruler = edit->panels.effect->state().verticalRuler;
    EXPECT_NEAR(upFrame(ruler->tickMarkView()).bottom(), ruler->height(), 0.5);
    // A knob move to 1.0 with nothing to scroll leaves the list at 0.
    edit->panels.effect->actionMouseMovedForVerticalRulerBlock(ruler, 1.0f);
    EXPECT_EQ(bar->value(), 0);
}

TEST(EffectList, EntriesInFileOrderAndAnEntryWithoutIdCountsAsZero)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("EffectList.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three entries: one with both keys, one without EffectId, and one with its keys in the other
    // order.
    QTextStream(&file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<dict><key>EffectName</key><string>Warm</string><key>EffectId</key><integer>9</integer></dict>
<dict><key>EffectName</key><string>Nameless id</string></dict>
<dict><key>EffectId</key><integer>3</integer><key>EffectName</key><string>Negative</string></dict>
</array></plist>)";
    file.close();
    const QList<EffectEntry> entries = readEffectListFile(path);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, "Warm");
    EXPECT_EQ(entries[0].id, 9);
    EXPECT_EQ(entries[1].name, "Nameless id");
    // An entry without EffectId reads as id 0 and keeps its place in the list.
    EXPECT_EQ(entries[1].id, 0);
    EXPECT_EQ(entries[2].name, "Negative");
    EXPECT_EQ(entries[2].id, 3);
    // A file that doesn't exist gives an empty list.
    EXPECT_TRUE(readEffectListFile(folder.filePath("missing.plist")).isEmpty());
}

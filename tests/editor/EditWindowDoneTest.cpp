// Done and closing: the hand-back of the range in exact microseconds, the
// refusal of a range that is empty or leaves nothing, and exactly one close
// callback per way of closing.
#include "common/UserInput.h"
#include "editor/EditWindowFixture.h"

#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>

// Adds nothing to EditWindowFixture. Each test relies on the base's helpers (addFile, open,
// settle) and on the counters it fills: closebacks, dones, record and dialogs.alerts.
struct EditWindowDone : EditWindowFixture {};

// Each way of closing must give exactly one close callback, one player close and one stop. Only
// Done yields a result. The tracked window must be gone and the main window visible afterwards.
TEST_F(EditWindowDone, EveryWayOfClosingCallsTheCloseCallbackOnce)
{
    addFile("one.mp4");
    // name labels failures, close performs the closing, and dones is the number of results that
    // way must hand back (1 only for Done).
    struct Way {
        const char* name;
        std::function<void(EditVideoWindowController*)> close;
        int dones;
    };
    const Way ways[] = {
        {"Cancel", [](EditVideoWindowController* e) { e->actionMouseUpForWQButtonBlock(insides::cancelButton(e)); }, 0},
        {"Done", [](EditVideoWindowController* e) { e->actionMouseUpForWQButtonBlock(insides::doneButton(e)); }, 1},
        {"close button", [](EditVideoWindowController* e) { e->close(); }, 0},
        {"close twice",
         [](EditVideoWindowController* e) {
             // A close request followed by a real close must still count as one closing, because
             // the loop expects closebacks to be 1, not 2.
             e->windowShouldClose();
             e->close();
         },
         0},
        {"Cancel clicked",
         [](EditVideoWindowController* e) { clickLikeUser(insides::cancelButton(e), insides::cancelButton(e)->rect().center()); },
         0},
        {"deleted", [](EditVideoWindowController* e) { delete e; }, 0},
    };
    // Every counter is cleared before the window opens, so the counts checked below belong to this
    // way alone.
    for (const Way& way : ways) {
        closebacks = 0;
        dones.clear();
        record.clear();
        EditVideoWindowController* edit = open(0);
        edit->action_playPauseBtn();  // closing while playing stops the player
        way.close(edit);
        settle();
        EXPECT_EQ(closebacks, 1) << way.name;
        EXPECT_EQ(dones.size(), way.dones) << way.name;
        EXPECT_TRUE(window.isNull()) << way.name;
        EXPECT_TRUE(mainWindow.isVisible()) << way.name;
        EXPECT_EQ(record.closes, 1) << way.name;
        // One stop because playback was started before closing; the paused test below expects
        // none.
        EXPECT_EQ(record.stops, 1) << way.name;
    }
}

// Without pressing play, closing still closes the player once but sends it no stop.
TEST_F(EditWindowDone, ClosingWhilePausedClosesThePlayerWithoutStopping)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->close();
    settle();
    EXPECT_EQ(record.stops, 0);
    EXPECT_EQ(record.closes, 1);
}

// The last two boxes hold seconds and hundredths. Start 00.50 s gives 50 hundredths = 500000 µs.
// Stop 02.00 s gives 2000000 µs. The range is kept, not cut out, and the result names the same
// entry.
TEST_F(EditWindowDone, DoneHandsBackTheRangeInExactMicroseconds)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    typeIntoTrimBox(edit, edit->panels.trim->state().start, {"00", "00", "00", "50"});
    typeIntoTrimBox(edit, edit->panels.trim->state().stop, {"00", "00", "02", "00"});
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 500000);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 2000000);
    EXPECT_FALSE(dones[0].edits.isTrimFanxuan);
    EXPECT_EQ(dones[0].entry, files[0]);
    EXPECT_EQ(closebacks, 1);
}

// The boxes get text through setText alone, with no end-of-editing call, yet Done reads them.
// Start 01.36 s gives 1360000 µs and stop 05.00 s gives 5000000 µs.
TEST_F(EditWindowDone, FieldsTypedWithoutCommittingCountToo)
{
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->panels.trim->state().start.second->setText("01");
    edit->panels.trim->state().start.hundredth->setText("36");
    edit->panels.trim->state().stop.second->setText("05");
    edit->panels.trim->state().stop.hundredth->setText("00");
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 1360000);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 5000000);
}

// The entry gets a value in every group of edits: range, cut-out flag, angle, colour, volume,
// flip, effects, crop and text watermark. Opening and pressing Done twice must hand back each
// value unchanged.
TEST_F(EditWindowDone, ReopeningAndDoneHandsBackTheVerySameValues)
{
    SimpleDataPtr entry = addFile("one.mp4");
    entry->cutTimeRange_start = 1234567;
    entry->cutTimeRange_stop = 8765431;
    entry->isTrimFanxuan = true;
    entry->convertRateAngle = 270;
    entry->brightness = 12;
    entry->contrast = -7;
    entry->saturation = 33;
    entry->volume = 0.75;
    entry->hFlip = 1;
    entry->effectTypes = {2, 5};
    entry->clipRect = QRectF(10, 20, 100, 80);
    entry->convertCropSize = RECT{10, 20, 210, 140};
    entry->keepAspectratio = true;
    entry->waterParam.waterType = WaterParam::Text;
    entry->waterParam.waterText = "mark";
    entry->waterParam.waterFontSize = 20;
    entry->waterParam.waterViewFrameWidth = 480;
    // After each round the range is written back into the entry, so the second round opens from
    // what the first handed back.
    for (int round = 0; round < 2; ++round) {
        EditVideoWindowController* edit = open(0);
        edit->actionDoneBtn(insides::doneButton(edit));
        settle();
        ASSERT_EQ(dones.size(), round + 1);
        const EditResult& r = dones.last();
        EXPECT_EQ(r.edits.cutTimeRange_start, 1234567);
        EXPECT_EQ(r.edits.cutTimeRange_stop, 8765431);
        EXPECT_TRUE(r.edits.isTrimFanxuan);
        EXPECT_EQ(r.edits.convertRateAngle, 270);
        EXPECT_EQ(r.edits.brightness, 12);
        EXPECT_EQ(r.edits.contrast, -7);
        EXPECT_EQ(r.edits.saturation, 33);
        EXPECT_DOUBLE_EQ(r.edits.volume, 0.75);
        EXPECT_EQ(r.edits.hFlip, 1);
        EXPECT_EQ(r.edits.vFlip, 0);
        EXPECT_EQ(r.edits.effectTypes, QList<int32_t>({2, 5}));
        EXPECT_EQ(r.edits.clipRect, QRectF(10, 20, 100, 80));
        EXPECT_EQ(r.edits.convertCropSize.right, 210);
        EXPECT_TRUE(r.edits.keepAspectratio);
        EXPECT_EQ(r.edits.waterParam.waterText, "mark");
        // The text's size and the overlay width it was chosen on stay a pair:
        // Done does not put another width beside the same size.
        EXPECT_EQ(r.edits.waterParam.waterFontSize, 20.0f);
        EXPECT_EQ(r.edits.waterParam.waterViewFrameWidth, 480.0f);
        EXPECT_NE(&r.edits.waterParam, &entry->waterParam);  // the window's own copy
        // The main window stores the values; the next opening starts from them.
        entry->cutTimeRange_start = r.edits.cutTimeRange_start;
        entry->cutTimeRange_stop = r.edits.cutTimeRange_stop;
    }
}

// Every case fills all eight boxes and presses Done. The window must refuse: no result, no close
// callback, still visible, one alert with the given text, and the Done button not left selected.
// The watermark text must be untouched.
TEST_F(EditWindowDone, BadRangeIsRefusedWithAnAlertAndLosesNothing)
{
    // With the file 10 seconds long, 0 to 10.00 s covers all of it.
    seconds = 10;
    SimpleDataPtr entry = addFile("one.mp4");
    struct Case {
        const char* name;
        bool cutOut;
        QStringList start, stop;
        const char* alert;
    };
    const Case cases[] = {
        {"equal",
         false,
         {"00", "00", "03", "00"},
         {"00", "00", "03", "00"},
         "The end time must lie after the start time. Nothing was changed."},
        {"reversed",
         false,
         {"00", "00", "05", "00"},
         {"00", "00", "02", "00"},
         "The end time must lie after the start time. Nothing was changed."},
        {"cuts out everything",
         true,
         {"00", "00", "00", "00"},
         {"00", "00", "10", "00"},
         "Cutting out this range would leave nothing of the file. Nothing was changed."},
        {"cuts out everything but a part of a frame",
         true,
         {"00", "00", "00", "00"},
         {"00", "00", "09", "99"},
         "Cutting out this range would leave nothing of the file. Nothing was changed."},
    };
    entry->waterParam.waterText = "kept";
    for (const Case& c : cases) {
        // The flag decides what counts as bad. When the range is kept, equal or reversed ends
        // fail. When it is cut out, 0 to 10.00 s leaves nothing, and 0 to 9.99 s leaves only 0.01
        // s, which is also refused.
        entry->isTrimFanxuan = c.cutOut;
        dialogs.alerts.clear();
        closebacks = 0;
        EditVideoWindowController* edit = open(0);
        const QList<WQTextField*> start = edit->panels.trim->state().start.fields();
        const QList<WQTextField*> stop = edit->panels.trim->state().stop.fields();
        for (int i = 0; i < 4; ++i) {
            start[i]->setText(c.start[i]);
            stop[i]->setText(c.stop[i]);
        }
        // Done goes through the window's button handler here, not actionDoneBtn, so the refusal is
        // tested on the path a click takes.
        edit->actionMouseUpForWQButtonBlock(insides::doneButton(edit));
        settle();
        EXPECT_TRUE(dones.isEmpty()) << c.name;
        EXPECT_EQ(closebacks, 0) << c.name;
        ASSERT_FALSE(window.isNull()) << c.name;
        EXPECT_TRUE(edit->isVisible()) << c.name;
        ASSERT_EQ(dialogs.alerts.size(), 1) << c.name;
        EXPECT_EQ(dialogs.alerts[0].informativeText, c.alert) << c.name;
        // Refusing must not reset other edits held by the window.
        EXPECT_EQ(edit->edits.waterParam.waterText, "kept");
        EXPECT_FALSE(insides::doneButton(edit)->selected());
        // The window still works: Cancel closes it.
        edit->actionMouseUpForWQButtonBlock(insides::cancelButton(edit));
        settle();
        EXPECT_EQ(closebacks, 1) << c.name;
    }
}

TEST_F(EditWindowDone, TimesAreKeptInsideTheFile)
{
    // A stop of 3 minutes lies past the 10-second end. The handed-back stop is held at the file's
    // length, 10000000 µs, and the start stays 0.
    seconds = 10;
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    edit->panels.trim->state().stop.minute->setText("03");
    edit->actionDoneBtn(insides::doneButton(edit));
    ASSERT_EQ(dones.size(), 1);
    EXPECT_EQ(dones[0].edits.cutTimeRange_start, 0);
    EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 10000000);
}

// The temporary file holds bytes that are not a movie, so the real player opens it with duration
// 0. Both flag values must survive a step away and a Done unchanged.
TEST_F(EditWindowDone, AnUntouchedRangeOfAFileThePlayerCannotOpenIsHandedBackAsItWas)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.mp4");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a movie at all");
    file.close();
    realPlayerPaths << broken;
    for (bool cutsOut : {false, true}) {
        files.clear();
        dones.clear();
        dialogs.alerts.clear();
        SimpleDataPtr entry = addFile("broken.mp4");
        entry->path = broken;
        entry->isTrimFanxuan = cutsOut;
        SimpleDataPtr next = addFile("next.mp4");
        EditVideoWindowController* edit = open(0);
        // A duration of 0 shows the player could not read the file. Without it, the rest would
        // test an ordinary file.
        ASSERT_EQ(edit->playback.durationMicroseconds(), 0);
        // Stepping away writes the untouched range back as it was, with no alert.
        edit->actionDownFilesBtn();
        settle();
        EXPECT_EQ(edit->fileIndex, 1) << cutsOut;
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << cutsOut;
        EXPECT_EQ(entry->cutTimeRange_start, 0) << cutsOut;
        // A range of 0 to 0 is written back, not checked against a 0-length file, so no alert
        // appears even when cutsOut is true.
        EXPECT_EQ(entry->cutTimeRange_stop, 0) << cutsOut << ": the whole file";
        EXPECT_EQ(entry->isTrimFanxuan, cutsOut);
        // Back on it, Done hands it back as it was.
        edit->actionUpFile();
        settle();
        edit->actionDoneBtn(insides::doneButton(edit));
        settle();
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << cutsOut;
        ASSERT_EQ(dones.size(), 1) << cutsOut;
        EXPECT_EQ(dones[0].edits.cutTimeRange_start, 0) << cutsOut;
        EXPECT_EQ(dones[0].edits.cutTimeRange_stop, 0) << cutsOut;
        EXPECT_EQ(dones[0].edits.isTrimFanxuan, cutsOut);
    }
}

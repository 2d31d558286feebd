// The whole road through the real windows and the real engine: a file whose
// every second has its own grey level is added, its edit window opened from
// its row, a range set in the fields (or by dragging the handles), Done
// pressed and the file converted; ffprobe and the ffmpeg command judge the
// output: its length, its sound, and which seconds its pictures come from.
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "editor/EditVideoWindowController.h"
#include "controls/ImageView.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "common/Wait.h"

#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace {

// Types into a time field as the user does: select it, type the digits.
void typeInto(WQTextField* field, const QString& digits)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, digits);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& qtPoint, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, qtPoint, widget->mapToGlobal(qtPoint), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Drags a handle of the range bar so that its end of the range lands on
// `fraction`, in steps, the way a mouse drag arrives.
void dragHandle(WQCutProgressView* bar, bool left, float fraction)
{
    ImageView* handle = left ? bar->handLeftView() : bar->handRightView();
    const QRectF track = upFrame(bar->progressBackView());
    const QRectF h = upFrame(handle);
    const qreal upY = h.center().y();
    const qreal fromX = h.center().x();
    // The left handle stands left of the range's start, the right one right of its end.
    const qreal toX = track.x() + fraction * track.width() + (left ? -h.width() / 2 : h.width() / 2);
    const auto qt = [&](qreal x) { return QPointF(x, bar->height() - upY); };
    sendMouse(bar, QEvent::MouseButtonPress, qt(fromX), Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        sendMouse(bar, QEvent::MouseMove, qt(fromX + (toX - fromX) * i / 10), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, qt(toX), Qt::NoButton);
}

}  // namespace

namespace {
struct CutCase;
}

struct EditWindowEndToEnd : MainWindowFixture {
    QString out;
    SimpleDataPtr entry;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
        addThroughPanel({copy(fixtures::greySecondsMp4(), "grey.mp4")});
        ASSERT_EQ(view->files->entries().size(), 1);
        entry = view->files->entries().first();
        // The picker's first video preset: H.264 and AAC in MP4.
        view->picker->actionFunctionItem(view->picker->state()._function_Items.first());
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (item->tag() == 1)
                view->picker->actionFunctionItemScrollChild(item);
        ASSERT_EQ(view->targetSettings._extNameSelectTitle, "mp4");
    }

    // Opens the edit window by the row's edit button, as a user does.
    EditVideoWindowController* openFromRow()
    {
        EditVideoWindowController* edit = openEditFromRow(entry);
        EXPECT_TRUE(view->windows->_editting);
        EXPECT_FALSE(controller->window()->isVisible());
        return edit;
    }

    // Whole seconds into the seconds fields: the start, the stop, and the
    // start again, since while typing a start is held at or before the stop
    // box and a stop at or after the start box (each key rewrites the box).
    void setRange(EditVideoWindowController* edit, int startSeconds, int stopSeconds)
    {
        typeInto(edit->panels.trim->state().start.second, QString::number(startSeconds));
        typeInto(edit->panels.trim->state().stop.second, QString::number(stopSeconds));
        typeInto(edit->panels.trim->state().start.second, QString::number(startSeconds));
        edit->panels.trim->state().start.second->clearFocus();
        EXPECT_EQ(edit->panels.trim->state().start.second->text(), QString::asprintf("%02d", startSeconds));
        EXPECT_EQ(edit->panels.trim->state().stop.second->text(), QString::asprintf("%02d", stopSeconds));
    }

    void pressDone(EditVideoWindowController* edit)
    {
        QPointer<EditVideoWindowController> guard(edit);
        clickLikeUser(insides::doneButton(edit), insides::doneButton(edit)->rect().center());
        ASSERT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));
        EXPECT_FALSE(view->windows->_editting);
        EXPECT_TRUE(controller->window()->isVisible());
    }

    void cutOutAndCheck(const CutCase& c);

    // Converts the list and returns the one output.
    QString convert()
    {
        view->convertStartButtonAction();
        const bool ended = waitFor(
            [&] { return !view->batchRuns() && QDir(out).entryList(QDir::Files).size() == 1; }, 120000);
        EXPECT_TRUE(ended);
        EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
        const QStringList files = QDir(out).entryList(QDir::Files);
        return files.size() == 1 ? QDir(out).filePath(files.first()) : QString();
    }
};

TEST_F(EditWindowEndToEnd, KeepTwoToFourSecondsTypedInTheFields)
{
    EditVideoWindowController* edit = openFromRow();
    ASSERT_TRUE(edit);
    setRange(edit, 2, 4);
    pressDone(edit);
    EXPECT_EQ(entry->cutTimeRange_start, 2000000);
    EXPECT_EQ(entry->cutTimeRange_stop, 4000000);
    EXPECT_FALSE(entry->isTrimFanxuan);

    const QString output = convert();
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    ASSERT_TRUE(probed.video() && probed.audio());
    EXPECT_NEAR(probed.duration, 2.0, 0.04);
    const QList<int> seconds = fixtures::greySecondsShown(output);
    ASSERT_FALSE(seconds.isEmpty());
    EXPECT_EQ(seconds.first(), 2);
    EXPECT_EQ(seconds.last(), 3);
}

TEST_F(EditWindowEndToEnd, KeepARangeSetByDraggingTheHandles)
{
    EditVideoWindowController* edit = openFromRow();
    ASSERT_TRUE(edit);
    WQCutProgressView* bar = edit->strip->cutProgressView();
    dragHandle(bar, false, 0.395f);
    dragHandle(bar, true, 0.205f);
    EXPECT_NEAR(bar->lowerValue(), 0.205, 0.003);
    EXPECT_NEAR(bar->upperValue(), 0.395, 0.003);
    pressDone(edit);
    const double start = entry->cutTimeRange_start / 1e6;
    const double stop = entry->cutTimeRange_stop / 1e6;
    EXPECT_NEAR(start, 2.05, 0.03);
    EXPECT_NEAR(stop, 3.95, 0.03);

    const QString output = convert();
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.audio());
    EXPECT_NEAR(probed.duration, stop - start, 0.06);
    const QList<int> seconds = fixtures::greySecondsShown(output);
    ASSERT_FALSE(seconds.isEmpty());
    EXPECT_EQ(seconds.first(), 2);
    EXPECT_EQ(seconds.last(), 3);
}

namespace {
struct CutCase {
    const char* name;
    int start;
    int stop;
    double duration;
    QList<int> kept;  // the seconds left, in order
};
}  // namespace

// Cuts `c`'s range out through the edit window, converts, and judges the output.
void EditWindowEndToEnd::cutOutAndCheck(const CutCase& c)
{
    SCOPED_TRACE(c.name);
    for (const QString& file : QDir(out).entryList(QDir::Files))
        QFile::remove(QDir(out).filePath(file));
    EditVideoWindowController* edit = openFromRow();
    ASSERT_TRUE(edit);
    edit->panels.trim->state().preferenceBtn->setCurrentIndex(1);
    emit edit->panels.trim->state().preferenceBtn->activated(1);
    setRange(edit, c.start, c.stop);
    pressDone(edit);
    EXPECT_TRUE(entry->isTrimFanxuan);

    const QString output = convert();
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    ASSERT_TRUE(probed.video() && probed.audio());
    EXPECT_NEAR(probed.duration, c.duration, 0.04);
    // Each kept second whole and in order, and nothing of the cut range.
    QList<int> kept;
    for (int second : fixtures::greySecondsShown(output))
        if (kept.isEmpty() || kept.last() != second)
            kept << second;
    EXPECT_EQ(kept, c.kept);
}

TEST_F(EditWindowEndToEnd, DeleteModeCutsTheRangeOut)
{
    const CutCase cases[] = {
        {"two to four", 2, 4, 8.0, {0, 1, 4, 5, 6, 7, 8, 9}},
        {"from the start", 0, 2, 8.0, {2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const CutCase& c : cases)
        cutOutAndCheck(c);
}

TEST_F(EditWindowEndToEnd, DeleteModeToTheEndLeavesOnlyWhatCameBefore)
{
    cutOutAndCheck({"six to the end", 6, 10, 6.0, {0, 1, 2, 3, 4, 5}});
}

// A file's edits go back to the file the edit window showed, however the
// main window's rows moved while it was open: with a row above the edited
// one removed, Done, and a step to the next file, land on the files shown,
// never on whatever now sits at their old rows; each step refreshes the row
// it wrote at once.
//
// While the edit window is open the main window is hidden and no batch can
// run, so the user has no way to remove a row; the row's own delete button,
// pressed as the row reports it, stands for a removal that slips through.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "editor/TrimBoxInput.h"

#include <QLabel>
#include <QPointer>

namespace {

struct EditsByIdentity : MainWindowFixture {
    SimpleDataPtr a;
    SimpleDataPtr b;
    SimpleDataPtr c;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        const QString source = fixtures::h264AacMp4();  // 3 s
        addThroughPanel({copy(source, "a.mp4"), copy(source, "b.mp4"), copy(source, "c.mp4")});
        ASSERT_EQ(view->files->entries().size(), 3);
        a = view->files->entries()[0];
        b = view->files->entries()[1];
        c = view->files->entries()[2];
    }

    // The edit window opened on `b`, then the row of `a` above it removed.
    EditVideoWindowController* openOnBThenRemoveA()
    {
        EditVideoWindowController* edit = openEditFromRow(b);
        CustomTableCellView* row = insides::shownRow(view, a);
        EXPECT_TRUE(row);
        if (row)
            row->actionMouseUpForCustomButtonBlock(row->deletedFilesBtn);
        EXPECT_EQ(view->files->entries(), (FileList{b, c}));
        return edit;
    }

    static void keepRange(EditVideoWindowController* edit, const QStringList& start, const QStringList& stop)
    {
        typeIntoTrimBox(edit, edit->panels.trim->state().start, start);
        typeIntoTrimBox(edit, edit->panels.trim->state().stop, stop);
    }

    QString rowLength(const SimpleDataPtr& entry) const
    {
        CustomTableCellView* row = insides::shownRow(view, entry);
        return row ? row->targetLabels().timeLength->text() : QString();
    }

    void pressDone(EditVideoWindowController* edit)
    {
        QPointer<EditVideoWindowController> guard(edit);
        clickLikeUser(insides::doneButton(edit), insides::doneButton(edit)->rect().center());
        EXPECT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));
    }
};

}  // namespace

TEST_F(EditsByIdentity, DoneLandsOnTheFileShownAfterARowAboveWentAway)
{
    EditVideoWindowController* edit = openOnBThenRemoveA();
    ASSERT_TRUE(edit);
    keepRange(edit, {"00", "00", "00", "50"}, {"00", "00", "01", "50"});
    pressDone(edit);

    EXPECT_EQ(b->cutTimeRange_start, 500000);
    EXPECT_EQ(b->cutTimeRange_stop, 1500000);
    EXPECT_EQ(rowLength(b), "00:00:01");
    // The file now at b's old row keeps its own.
    EXPECT_EQ(c->cutTimeRange_start, 0);
    EXPECT_EQ(c->cutTimeRange_stop, 0);
    EXPECT_EQ(rowLength(c), "00:00:03");
}

TEST_F(EditsByIdentity, NextAndDoneLandOnTheFilesShownAfterARowAboveWentAway)
{
    EditVideoWindowController* edit = openOnBThenRemoveA();
    ASSERT_TRUE(edit);
    keepRange(edit, {"00", "00", "00", "50"}, {"00", "00", "01", "50"});
    clickLikeUser(insides::nextFileButton(edit), insides::nextFileButton(edit)->rect().center());
    QCoreApplication::processEvents();

    // The step wrote the file shown and refreshed its row, and went on to
    // the file that followed it.
    EXPECT_EQ(b->cutTimeRange_start, 500000);
    EXPECT_EQ(b->cutTimeRange_stop, 1500000);
    EXPECT_EQ(rowLength(b), "00:00:01");
    EXPECT_EQ(c->cutTimeRange_stop, 0);
    EXPECT_EQ(edit->filePath, c->path);

    keepRange(edit, {"00", "00", "01", "00"}, {"00", "00", "03", "00"});
    pressDone(edit);
    EXPECT_EQ(c->cutTimeRange_start, 1000000);
    EXPECT_EQ(c->cutTimeRange_stop, 3000000);
    EXPECT_EQ(rowLength(c), "00:00:02");
    EXPECT_EQ(b->cutTimeRange_start, 500000);
    EXPECT_EQ(b->cutTimeRange_stop, 1500000);
}

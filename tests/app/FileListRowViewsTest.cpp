// The file list makes row views only for the rows on screen and a few beside
// them, handing a view that scrolled off to the row that scrolls on. What a
// row shows comes from the list's model, so a row that scrolls into view
// shows exactly what a row kept on screen all along would, its buttons act
// on the entry it shows now, and deleting and adding while scrolled leaves
// every row on screen showing its own entry in its own place.
#include "MainWindowFixture.h"

#include "app/PlayerWindController.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "foundation/Bundle.h"
#include "model/EditResult.h"
#include "model/FileListModel.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <cmath>

namespace {

// What a row shows of its file's conversion and of the list's state, as a
// user sees it.
struct RowLook {
    QString status;
    QString tooltip;
    bool barShown = false;
    int fillPercent = 0;  // of the bar's track, when shown
    bool editShown = true;
    bool selected = false;
    qint64 background = 0;  // the picture behind the row
    bool deleteShown = true;
    bool editEnabled = true;
    bool playEnabled = true;
    QString targetLength;

    bool operator==(const RowLook&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const RowLook& look)
    {
        return out << "status \"" << look.status.toStdString() << "\" tooltip \"" << look.tooltip.toStdString()
                   << "\" bar " << (look.barShown ? "shown " : "hidden ") << look.fillPercent << " %, edit "
                   << (look.editShown ? "shown" : "hidden") << (look.selected ? ", selected" : "") << ", delete "
                   << (look.deleteShown ? "shown" : "hidden") << ", edit " << (look.editEnabled ? "on" : "off")
                   << ", play " << (look.playEnabled ? "on" : "off") << ", target " << look.targetLength.toStdString();
    }
};

RowLook lookOf(const CustomTableCellView* row)
{
    RowLook look;
    look.status = row->exportStatuesLabel()->text();
    look.tooltip = row->exportStatuesLabel()->toolTip();
    look.barShown = row->progressView()->isVisible() && row->waitImageView()->isVisible();
    if (look.barShown) {
        const NSProgressView* bar = row->progressView();
        look.fillPercent =
            int(std::lround(100.0 * bar->progressTintView()->width() / bar->progressBackView()->width()));
    }
    look.editShown = row->editFilesBtn->isVisible();
    look.selected = row->selected();
    look.background = row->backImageView()->image().cacheKey();
    look.deleteShown = row->deletedFilesBtn->isVisible();
    look.editEnabled = row->editFilesBtn->enabled();
    look.playEnabled = row->playBtn->enabled();
    look.targetLength = row->targetLabels().timeLength->text();
    return look;
}

qint64 background(bool selected)
{
    return bundleImage(
               QStringLiteral("Brisvale.bundle/Resources/")
               + (selected ? QStringLiteral("tableViewBgSelected.png") : QStringLiteral("download_tableviewBg.png")))
        .cacheKey();
}

// A row of a three-second clip that nothing happened to.
RowLook plainLook()
{
    RowLook look;
    look.background = background(false);
    look.targetLength = QStringLiteral("00:00:03");
    return look;
}

}  // namespace

struct FileListRowViews : MainWindowFixture {
    FileTableView* table() const { return insides::fileTable(view); }
    QScrollArea* scrollArea() const { return insides::listScrollArea(view); }
    SimpleDataPtr entry(qint64 row) const { return view->files->entryAt(row); }

    // The rows the viewport shows, whole or in part.
    std::pair<qint64, qint64> rowsOnScreen() const
    {
        const int top = -table()->y();
        const int bottom = top + scrollArea()->viewport()->height() - 1;
        return {top / CustomTableCellView::kRowHeight, std::min<qint64>(bottom / CustomTableCellView::kRowHeight, view->files->size() - 1)};
    }
    // As many views as rows fit the viewport, one more cut at each edge, and
    // the few kept beside them.
    qint64 screenful() const
    {
        const int height = scrollArea()->viewport()->height();
        return (height + CustomTableCellView::kRowHeight - 1) / CustomTableCellView::kRowHeight + 1 + 2 * FileTableView::kRowsBeyondView;
    }
    QList<CustomTableCellView*> allRowViews() const
    {
        // Rows of entries taken off the list wait for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return table()->findChildren<CustomTableCellView*>();
    }

    // Every row on screen has a view in its place showing its own entry as
    // the model holds it; every view in use shows a row of its own; the
    // views waiting to be used again are hidden and hold no entry.
    void expectEveryShownRowRight() const
    {
        const auto [first, last] = rowsOnScreen();
        ASSERT_LE(first, last);
        for (qint64 row = first; row <= last; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            CustomTableCellView* shown = insides::shownRowAt(view, row);
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->entry(), entry(row));
            EXPECT_EQ(insides::shownRow(view, entry(row)), shown);
            EXPECT_EQ(shown->geometry(), insides::placeOfRow(view, row));
            EXPECT_EQ(shown->width(), scrollArea()->viewport()->width());
            EXPECT_EQ(shown->titleLabel()->text(), entry(row)->name);
            EXPECT_EQ(shown->thumbImageView->image().cacheKey(), entry(row)->thumbImage.cacheKey());
            EXPECT_EQ(shown->selected(), row == view->files->selectedRow());
            EXPECT_EQ(shown->exportStatuesLabel()->text(), exportStatusText(view->files->shownStatus(row)));
        }
        QSet<qint64> rows;
        for (CustomTableCellView* used : insides::shownRows(view)) {
            EXPECT_FALSE(rows.contains(used->row())) << used->row();
            rows.insert(used->row());
            EXPECT_EQ(used->entry(), entry(used->row()));
            EXPECT_TRUE(used->isVisible());
        }
        for (CustomTableCellView* any : table()->findChildren<CustomTableCellView*>()) {
            if (!insides::shownRows(view).contains(any)) {
                EXPECT_FALSE(any->isVisible());
                EXPECT_FALSE(any->entry());
            }
        }
    }
};

TEST_F(FileListRowViews, ManyFilesMakeAboutAScreenfulOfRowViews)
{
    const int count = 60;
    addThroughPanel(copies(fixtures::h264AacMp4(), count));
    ASSERT_EQ(view->files->size(), count);
    ASSERT_EQ(view->numberOfRowsInTableView(), count);
    ASSERT_GT(table()->height(), 4 * scrollArea()->viewport()->height());
    EXPECT_LE(allRowViews().size(), screenful());
    expectEveryShownRowRight();

    // Scrolled through from the end to the top and back in steps of a
    // third of a row, as a wheel does: the same few views, handed on.
    QSet<CustomTableCellView*> made;
    QScrollBar* bar = scrollArea()->verticalScrollBar();
    QList<int> steps;
    for (int value = bar->maximum(); value > 0; value -= 40)
        steps << value;
    steps << 0;
    for (qsizetype i = steps.size() - 1; i >= 0; --i)
        steps << steps.at(i);
    for (const int value : std::as_const(steps)) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << value);
        bar->setValue(value);
        expectEveryShownRowRight();
        const QList<CustomTableCellView*> now = allRowViews();
        EXPECT_LE(now.size(), screenful());
        for (CustomTableCellView* one : now)
            made.insert(one);
    }
    EXPECT_LE(made.size(), screenful());
    // Each row scrolled to has its view, and the views stay as few.
    for (qint64 row = 0; row < count; row += 7) {
        table()->scrollRowToVisible(row);
        ASSERT_TRUE(insides::shownRowAt(view, row)) << row;
        EXPECT_TRUE(insides::shownRowAt(view, row)->isVisible()) << row;
    }
    EXPECT_LE(allRowViews().size(), screenful());
}

TEST_F(FileListRowViews, RowScrolledIntoViewShowsWhatChangedWhileItWasOffScreen)
{
    const int count = 40;
    addThroughPanel(copies(fixtures::h264AacMp4(), count));
    ASSERT_EQ(view->files->size(), count);
    FileListModel* files = view->files;
    const auto setStatus = [files](const SimpleDataPtr& e, ExportStatus status, const QString& why = {}) {
        e->exportStatus = status;
        e->exportFailure = why;
        files->showStatus(e);
    };
    struct Case {
        const char* label;
        std::function<void(const SimpleDataPtr&)> happen;
        std::function<void(RowLook&)> shows;  // what changes from a plain row
    };
    const QString reason = QStringLiteral("The output folder is full");
    const Case cases[] = {
        {"waiting", [&](const SimpleDataPtr& e) { setStatus(e, ExportStatus::Waiting); },
         [](RowLook& look) { look.status = exportStatusText(ExportStatus::Waiting); }},
        {"converting, at 37 %",
         [&](const SimpleDataPtr& e) {
             setStatus(e, ExportStatus::Waiting);
             files->setProgressShown(e, true);
             files->setProgress(e, 37);
         },
         [](RowLook& look) {
             look.status = exportStatusText(ExportStatus::Waiting);
             look.barShown = true;
             look.fillPercent = 37;
             look.editShown = false;
         }},
        {"failed, with its reason", [&](const SimpleDataPtr& e) { setStatus(e, ExportStatus::Fail, reason); },
         [&](RowLook& look) {
             look.status = exportStatusText(ExportStatus::Fail);
             look.tooltip = reason;
         }},
        {"finished, its bar put away",
         [&](const SimpleDataPtr& e) {
             files->setProgressShown(e, true);
             files->setProgress(e, 100);
             setStatus(e, ExportStatus::Finished);
             files->setProgressShown(e, false);
         },
         [](RowLook& look) { look.status = exportStatusText(ExportStatus::Finished); }},
        {"joining its parts, at 60 %",
         [&](const SimpleDataPtr& e) {
             files->showJoining(e);
             files->setProgress(e, 60);
         },
         [](RowLook& look) {
             look.status = exportStatusText(ExportStatus::Amalgamating);
             look.barShown = true;
             look.fillPercent = 60;
             look.editShown = false;
         }},
        {"trimmed to one second",
         [&](const SimpleDataPtr& e) {
             EditResult trim;
             trim.entry = e;
             trim.edits.cutTimeRange_start = 500000;
             trim.edits.cutTimeRange_stop = 1500000;
             view->windows->storeEntryEdits(trim);
         },
         [](RowLook& look) { look.targetLength = QStringLiteral("00:00:01"); }},
    };
    const qsizetype caseCount = std::size(cases);
    // Case i happens to row 2i + 1 near the top, off screen, and to row
    // 20 + 2i while it shows; the rows between stay plain.
    const auto offRow = [](qsizetype i) { return qint64(2 * i + 1); };
    const auto onRow = [](qsizetype i) { return qint64(20 + 2 * i); };
    QList<RowLook> keptAllAlong;
    for (qsizetype i = 0; i < caseCount; ++i) {
        SCOPED_TRACE(cases[i].label);
        table()->scrollRowToVisible(onRow(i));
        ASSERT_FALSE(insides::shownRow(view, entry(offRow(i))));
        CustomTableCellView* shown = insides::shownRow(view, entry(onRow(i)));
        ASSERT_TRUE(shown);
        cases[i].happen(entry(onRow(i)));
        cases[i].happen(entry(offRow(i)));
        keptAllAlong << lookOf(shown);
        RowLook expected = plainLook();
        cases[i].shows(expected);
        EXPECT_EQ(keptAllAlong.last(), expected);
    }
    // Chosen while off screen; the row chosen before (the last) goes plain.
    ASSERT_EQ(view->files->selectedRow(), count - 1);
    const qint64 chosen = offRow(caseCount);
    ASSERT_FALSE(insides::shownRowAt(view, chosen));
    view->tableViewSelectionDidChange(chosen);

    // Scrolled up, the views of the changed rows above are handed down.
    const QList<CustomTableCellView*> made = allRowViews();
    for (qint64 row = chosen; row >= 0; --row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        table()->scrollRowToVisible(row);
        CustomTableCellView* shown = insides::shownRowAt(view, row);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(made.contains(shown));
        RowLook expected = plainLook();
        if (row == chosen) {
            expected.selected = true;
            expected.background = background(true);
        } else if (row % 2 == 1) {
            expected = keptAllAlong.at(row / 2);
        }
        EXPECT_EQ(lookOf(shown), expected);
        expectEveryShownRowRight();
    }
    EXPECT_EQ(lookOf(rowShowing(entry(count - 1))), plainLook());
}

TEST_F(FileListRowViews, ButtonsOfAHandedOnRowActOnTheEntryItShowsNow)
{
    const int count = 30;
    addThroughPanel(copies(fixtures::h264AacMp4(), count));
    ASSERT_EQ(view->files->size(), count);
    // A view that showed a row at the top shows another file at the end.
    table()->scrollRowToVisible(0);
    QMap<QPointer<CustomTableCellView>, SimpleDataPtr> atTheTop;
    for (CustomTableCellView* shown : insides::shownRows(view))
        atTheTop.insert(shown, shown->entry());
    table()->scrollRowToVisible(count - 1);
    // One whose buttons a user reaches: on screen, under nothing else.
    const auto reachable = [](QWidget* button) {
        QWidget* window = button->window();
        QWidget* hit = window->childAt(button->mapTo(window, button->rect().center()));
        return hit == button || button->isAncestorOf(hit);
    };
    QPointer<CustomTableCellView> handedOn;
    for (auto it = atTheTop.cbegin(); it != atTheTop.cend() && !handedOn; ++it) {
        CustomTableCellView* shown = it.key();
        if (shown && shown->isVisible() && reachable(shown->playBtn) && reachable(shown->editFilesBtn)
            && reachable(shown->deletedFilesBtn))
            handedOn = shown;
    }
    ASSERT_TRUE(handedOn);
    const SimpleDataPtr before = atTheTop.value(handedOn);
    const SimpleDataPtr now = handedOn->entry();
    ASSERT_TRUE(now);
    ASSERT_NE(now, before);
    ASSERT_GE(view->files->indexOf(now), view->files->indexOf(before) + 10);
    ASSERT_EQ(handedOn->titleLabel()->text(), now->name);

    // Play: the player window opens on the file the row shows.
    QString played;
    QTimer inside;
    QObject::connect(&inside, &QTimer::timeout, [&] {
        if (auto* player = qobject_cast<PlayerWindController*>(QApplication::activeModalWidget())) {
            played = player->filePath;
            player->close();
        }
    });
    inside.start(10);
    clickLikeUser(handedOn->playBtn, handedOn->playBtn->rect().center());
    EXPECT_TRUE(waitFor([&] { return !played.isEmpty() && !view->windows->_isPlayVideo; }, 10000));
    inside.stop();
    EXPECT_EQ(played, now->path);

    // Edit: the edit window opens on it.
    ASSERT_TRUE(handedOn);
    clickLikeUser(handedOn->editFilesBtn, handedOn->editFilesBtn->rect().center());
    QPointer<EditVideoWindowController> edit =
        qobject_cast<EditVideoWindowController*>(view->windows->_editWindow.data());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->filePath, now->path);
    EXPECT_EQ(edit->fileIndex, view->files->indexOf(now));
    edit->actionCancelBtn(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_TRUE(controller->window()->isVisible());

    // Delete: that file leaves the list, the first one stays.
    ASSERT_TRUE(handedOn);
    clickLikeUser(handedOn->deletedFilesBtn, handedOn->deletedFilesBtn->rect().center());
    EXPECT_FALSE(view->files->contains(now));
    EXPECT_TRUE(view->files->contains(before));
    EXPECT_EQ(view->files->size(), count - 1);
    expectEveryShownRowRight();
}

TEST_F(FileListRowViews, DeletingAndAddingWhileScrolledKeepsEveryShownRowRight)
{
    const int count = 30;
    const QStringList paths = copies(fixtures::h264AacMp4(), count + 5);
    addThroughPanel(paths.mid(0, count));
    ASSERT_EQ(view->files->size(), count);
    table()->scrollRowToVisible(15);
    view->tableViewSelectionDidChange(15);
    expectEveryShownRowRight();

    struct Step {
        const char* label;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a row on screen deleted by its button",
         [&] {
             const auto [first, last] = rowsOnScreen();
             CustomTableCellView* shown = insides::shownRowAt(view, (first + last) / 2);
             clickLikeUser(shown->deletedFilesBtn, shown->deletedFilesBtn->rect().center());
         }},
        {"the chosen row deleted", [&] { view->deleteEntry(entry(view->files->selectedRow())); }},
        {"a row above the screen deleted", [&] { view->deleteEntry(entry(1)); }},
        {"a row below the screen deleted", [&] { view->deleteEntry(entry(view->files->size() - 2)); }},
        {"the first row deleted", [&] { view->deleteEntry(entry(0)); }},
        // The rows follow the model alone, with no reload after: the chosen
        // index now falls on the next file.
        {"the row above the chosen one taken off the model",
         [&] { view->files->remove(entry(view->files->selectedRow() - 1)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        const qint64 before = view->files->size();
        step.act();
        QCoreApplication::processEvents();
        ASSERT_EQ(view->files->size(), before - 1);
        expectEveryShownRowRight();
        EXPECT_LE(allRowViews().size(), screenful());
    }

    // Files added while the list shows its middle: the rows on screen stay
    // right as each comes, and the list ends scrolled to the last.
    table()->scrollRowToVisible(10);
    int checked = 0;
    const QMetaObject::Connection watch = QObject::connect(view->files, &QAbstractItemModel::rowsInserted, view, [&] {
        ++checked;
        expectEveryShownRowRight();
    });
    addThroughPanel(paths.mid(count));
    QObject::disconnect(watch);
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(view->files->size(), count - qint64(std::size(steps)) + 5);
    expectEveryShownRowRight();
    EXPECT_EQ(insides::shownRowAt(view, view->files->size() - 1)->entry()->name, QStringLiteral("clip34.mp4"));
    EXPECT_LE(allRowViews().size(), screenful());
}

TEST_F(FileListRowViews, AButtonHeldWhileItsRowIsHandedOnActsOnNothing)
{
    const int count = 30;
    addThroughPanel(copies(fixtures::h264AacMp4(), count));
    ASSERT_EQ(view->files->size(), count);
    table()->scrollRowToVisible(0);
    QWidget* window = controller->window();
    const auto pointOn = [window](QWidget* button) {
        return button->mapTo(window, button->rect().center());
    };
    // The lowest row at the top whose delete button the user reaches (the
    // first row's view may wait unused at the end: fewer rows are made there).
    QPointer<CustomTableCellView> row;
    for (CustomTableCellView* shown : insides::shownRows(view)) {
        QWidget* hit = shown->isVisible() ? window->childAt(pointOn(shown->deletedFilesBtn)) : nullptr;
        if (hit && (hit == shown->deletedFilesBtn || shown->deletedFilesBtn->isAncestorOf(hit))
            && (!row || shown->row() > row->row()))
            row = shown;
    }
    ASSERT_TRUE(row);
    const SimpleDataPtr pressedOn = row->entry();
    // Its delete button is pressed, the wheel takes the list to its end
    // (the row goes on to another file), and the button is let go where the
    // pointer stayed.
    const QPoint at = pointOn(row->deletedFilesBtn);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    table()->scrollRowToVisible(count - 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(row && row->isVisible());
    ASSERT_NE(row->entry(), pressedOn);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->files->size(), count);
    expectEveryShownRowRight();
}

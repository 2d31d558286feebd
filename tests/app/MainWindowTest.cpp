/*
 * Checks the main window's behaviour through the controller with a faked screen size. The window
 * and content sizes follow from the screen, and the window is centred with its own size as its
 * minimum. Toolbar items become clickable as the file list, batch state and converted entry
 * change, and the toolbar stays on top after a resize. A first start and a later start log
 * different analytics events without using the network. Closing the window stops a running
 * conversion. The helpers read the toolbar's clickable flags and the tracker's line-per-event log,
 * and ScreenOf fakes the screen size for one scope.
 */
#include "app/ContentSize.h"
#include "app/MainWindowFixture.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "common/MediaFixtures.h"
#include "foundation/Screen.h"

#include <MfSensorsAnalytics.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include "jobs/EngineJob.h"
#include <gtest/gtest.h>

namespace {
// Reads each toolbar item's clickable flag in the order items() returns them, so the expected
// six-entry lists below start with the first item.
QList<bool> clickableItems(ViewController* view)
{
    QList<bool> flags;
    for (ZQToolBarItem* item : insides::toolBar(view)->items())
        flags << item->clickable();
    return flags;
}

// Treats the log as one JSON object per line, skips blank lines and collects each "type". A log
// that cannot be opened gives an empty list.
QStringList loggedEventTypes()
{
    QStringList types;
    QFile file(MFSensorsTracker::logFilePath());
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                types << QJsonDocument::fromJson(line).object()["type"].toString();
    return types;
}

// Holds the faked main-screen size for one scope and clears the override on destruction, so later
// tests see the real screen again.
struct ScreenOf {
    explicit ScreenOf(QSizeF size) { setMainScreenSizeForTesting(size); }
    ~ScreenOf() { setMainScreenSizeForTesting(std::nullopt); }
};
}  // namespace

TEST(MainWindow, SizeFollowsTheScreen)
{
    struct Case {
        QSizeF screen;
        QSizeF window;
        int W, H;
    };
    // A 1440 screen gives a 1250-wide window, and a 1024 screen gives a window 24 narrower, 1000.
    // A 600-high screen gives a fractional window height of 527.5, yet the content height stays
    // whole at 503.
    const Case cases[] = {
        {{1440, 900}, {1250, 633}, 1250, 604},
        {{1024, 768}, {1000, 633}, 1000, 604},
        {{1280, 600}, {1250, 527.5}, 1250, 503},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NSMainWindowController::mainWindowSize(c.screen), c.window);
        const ContentSize content = contentSizeForScreen(c.screen);
        EXPECT_EQ(content.W, c.W);
        EXPECT_EQ(content.H, c.H);
    }
}

TEST(MainWindow, CentredWithItsSizeAsMinimum)
{
    ScreenOf screen({1024, 768});
    NSMainWindowController controller;
    QMainWindow* window = controller.window();
    // x is (1024 - 1000) / 2 = 12. y is (768 - 633) / 2 = 67.5, which the geometry holds as 67.
    EXPECT_EQ(window->geometry(), QRect(12, 67, 1000, 633));
    EXPECT_EQ(window->minimumSize(), QSize(1000, 633));
    EXPECT_EQ(window->windowTitle(), "Brisvale Video Converter");
}

TEST(MainWindow, ToolBarFollowsTheListAndTheSelectedFile)
{
    ScreenOf screen({1440, 900});
    NSMainWindowController controller;
    ViewController* view = controller.contentViewController();
    controller.showWindow();
    // With an empty list, only the first of the six items can be clicked.
    EXPECT_EQ(clickableItems(view), QList<bool>({true, false, false, false, false, false}));

    // false enables only the second item as well; true enables all six.
    view->tools->setToolBarItemEnabeldForType(false);
    EXPECT_EQ(clickableItems(view), QList<bool>({true, true, false, false, false, false}));
    view->tools->setToolBarItemEnabeldForType(true);
    EXPECT_EQ(clickableItems(view), QList<bool>({true, true, true, true, true, true}));

    // Nothing is clickable while a batch runs; afterwards the converted file decides.
    view->setEnableViewChild(false);
    EXPECT_EQ(clickableItems(view), QList<bool>(6, false));
    // A source marked as not existing is made the row being converted. Re-enabling then gives the
    // same two clickable items as the false case above.
    auto entry = std::make_shared<SimpleData>();
    entry->sourceData.exist = 0;
    view->files->append(entry);
    insides::currentConvertRow(view) = 0;
    view->setEnableViewChild(true);
    EXPECT_EQ(clickableItems(view), QList<bool>({true, true, false, false, false, false}));
    // With the list emptied, re-enabling falls back to the first item alone.
    view->files->clear();
    view->setEnableViewChild(true);
    EXPECT_EQ(clickableItems(view), QList<bool>({true, false, false, false, false, false}));
}

TEST(MainWindow, ToolBarStaysOnTopAcrossResizes)
{
    ScreenOf screen({1440, 900});
    NSMainWindowController controller;
    ViewController* view = controller.contentViewController();
    controller.showWindow();
    controller.window()->resize(1400, 800);
    // Lets the resize reach the layouts before any geometry is read.
    QCoreApplication::processEvents();
    const QRect bar = insides::toolBar(view)->geometry();
    EXPECT_EQ(bar.top(), 0);
    EXPECT_EQ(bar.width(), view->width());
    // The 660-wide tool view is centred, so a 1400-wide view would put it at (1400 - 660) / 2 =
    // 370.
    EXPECT_EQ(insides::toolBar(view)->toolView()->geometry().x(), (view->width() - 660) / 2);
}

TEST(MainWindow, FirstStartReportsActivityLaterStartsLaunch)
{
    // Start from a machine that never ran the application, whatever ran before in this process.
    QSettings().clear();
    // Removing the log means only the two constructions below can add events.
    QFile::remove(MFSensorsTracker::logFilePath());
    {
        // Each scope destroys its controller before the next one is built, so the second counts as
        // a later start.
        NSMainWindowController first;
    }
    {
        NSMainWindowController second;
    }
    // Exactly two events: the first start logs "activity", and the later one logs "launch".
    EXPECT_EQ(loggedEventTypes(), QStringList({"activity", "launch"}));
    // With no server URL and no requests, the events exist only in the local log.
    EXPECT_TRUE(MFSensorsTracker::sharedInstance()->serverURL().isEmpty());
    EXPECT_EQ(MFSensorsTracker::networkRequestCount(), 0);
}

struct ClosingMainWindow : MainWindowFixture {};

TEST_F(ClosingMainWindow, StopsTheRunningConversionAndLeavesNoPartialOutput)
{
    // The folder has to exist before it is set as the output path.
    const QString out = folder.filePath("out");
    QDir().mkpath(out);
    view->bottomBar->setOutputPath(out);
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    view->convertStartButtonAction();
    // _hVC is set once the conversion has started; without it the checks below mean nothing.
    ASSERT_TRUE(insides::queueState(view)._hVC);

    // Another window closing changes nothing.
    QWidget other;
    // An unrelated widget closing must not reach the main window's close handling.
    other.show();
    other.close();
    ASSERT_TRUE(insides::queueState(view)._hVC);
    EXPECT_TRUE(insides::queueState(view)._hVC->isRunning());

    // The stop must finish inside close(): right after it, no engine call runs and _hVC is
    // cleared.
    controller->window()->close();
    EXPECT_FALSE(EngineJob::anyCallRunning());
    EXPECT_FALSE(insides::queueState(view)._hVC);
    // Neither the output nor the engine's temporary file is left.
    EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

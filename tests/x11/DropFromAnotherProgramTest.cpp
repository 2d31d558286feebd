// Files dragged from another program onto the main window through a real X
// server: the drag source runs in its own process and real pointer events
// move it, so the drag is offered, answered and dropped as a file manager's is.
// Needs an X server (ctest runs it under xvfb-run when that is installed);
// without one it is skipped.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScrollArea>
#include <QTest>

namespace {

// Where a drag enters the window before it goes on to the list.
enum class Entry { ToolBar, PresetStrip, BottomBar, List };

struct DropCase {
    const char* name;
    Entry entry;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

QPoint centreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

}  // namespace

struct DropFromAnotherProgram : MainWindowFixture {
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb";
        MainWindowFixture::SetUp();
        QMainWindow* window = controller->window();
        window->raise();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        settle(200);
    }

    // The drag source in its own process: presses on its window, goes
    // through `points` (global) and releases over the last. Its answer, for
    // example "drag done 1".
    QString dragAlong(const QStringList& files, const QList<QPoint>& points, bool asText = false)
    {
        QStringList arguments;
        if (asText)
            arguments << QStringLiteral("--text");
        arguments << files << QStringLiteral("--");
        for (const QPoint& p : points)
            arguments << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        QProcess source;
        source.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        source.start(QStringLiteral(DRAG_SOURCE_PATH), arguments);
        EXPECT_TRUE(source.waitForStarted());
        // This window answers the drag meanwhile.
        EXPECT_TRUE(waitFor([&] { return source.state() == QProcess::NotRunning; }, 40000));
        settle(100);
        return QString::fromUtf8(source.readAllStandardOutput()).trimmed();
    }

    QPoint entryPoint(Entry entry) const
    {
        switch (entry) {
        case Entry::ToolBar:
            return centreOf(insides::toolBar(view));
        case Entry::PresetStrip:
            return centreOf(view->picker->state()._functionView);
        case Entry::BottomBar:
            return centreOf(view->bottomBar->state()._bottomView);
        case Entry::List:
            break;
        }
        return listPoint();
    }
    QPoint listPoint() const { return centreOf(insides::dropArea(view)); }
    // Left of the window at the height of `p`, so that a move to `p` enters the window there.
    QPoint besideWindow(QPoint p) const { return QPoint(controller->window()->geometry().left() - 40, p.y()); }
};

class DropEntering : public DropFromAnotherProgram, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropEntering, FilesDroppedOnTheListAreAddedWhereverTheDragEntered)
{
    const QString video = copy(fixtures::h264AacMp4(), "dragged.mp4");
    const QString song = copy(fixtures::audioWithCover(), "dragged.mp3");
    const QPoint entry = entryPoint(GetParam().entry);
    EXPECT_EQ(dragAlong({video, song}, {besideWindow(entry), entry, listPoint()}), "drag done 1");
    EXPECT_TRUE(waitFor([&] { return view->files->entries().size() == 2; }));
    EXPECT_EQ(listedNames(), QStringList({"dragged.mp4", "dragged.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(Table, DropEntering,
                         ::testing::Values(DropCase{"ToolBar", Entry::ToolBar},
                                           DropCase{"PresetStrip", Entry::PresetStrip},
                                           DropCase{"BottomBar", Entry::BottomBar},
                                           DropCase{"List", Entry::List}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropFromAnotherProgram, ADropOutsideTheListIsRefused)
{
    const QString video = copy(fixtures::h264AacMp4(), "dragged.mp4");
    // Over the list first, then dropped on the tool bar.
    EXPECT_EQ(dragAlong({video}, {besideWindow(listPoint()), listPoint(), entryPoint(Entry::ToolBar)}), "drag done 0");
    EXPECT_TRUE(view->files->entries().isEmpty());
}

TEST_F(DropFromAnotherProgram, TextIsRefusedOverTheList)
{
    const QString video = copy(fixtures::h264AacMp4(), "dragged.mp4");
    EXPECT_EQ(dragAlong({video}, {besideWindow(listPoint()), listPoint()}, true), "drag done 0");
    EXPECT_TRUE(view->files->entries().isEmpty());
}

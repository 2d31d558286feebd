// The edit window on a real short screen (1024 x 600 under Xvfb) managed by a
// window manager with a panel: the window, title bar included, lies inside
// the screen's available area, so it can be moved by its title bar and Cancel
// and Done are not under the panel; and it can still be made smaller there.
// Run by run-under-window-manager.sh; the X display and the manager are its.
#include "editor/EditWindowFixture.h"

#include "common/Wait.h"
#include "controls/ImageView.h"
#include "controls/WQCustomButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <iostream>
#include <tuple>
#include <vector>

struct EditWindowOnAShortScreen : EditWindowFixture {
    void SetUp() override
    {
        EditWindowFixture::SetUp();
        // The real screen, not the fixture's pretended one.
        setMainScreenSizeForTesting(std::nullopt);
    }
};

TEST_F(EditWindowOnAShortScreen, FitsTheAvailableAreaTitleBarIncluded)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry(), QRect(0, 0, 1024, 600));
    addFile("one.mp4");
    EditVideoWindowController* edit = open(0);
    ASSERT_TRUE(waitFor([&] { return edit->frameGeometry().top() < edit->geometry().top(); }, 10000))
        << "no window manager framed the window";
    const QRect available = screen->availableGeometry();
    std::cout << "available " << available.width() << "x" << available.height() << " at " << available.x() << ","
              << available.y() << "\n";
    const auto fits = [&] { return available.contains(edit->frameGeometry()); };
    waitFor(fits, 3000);
    const QRect frame = edit->frameGeometry();
    const QRect client = edit->geometry();
    std::cout << "frame " << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y()
              << ", client " << client.width() << "x" << client.height() << " at " << client.x() << ","
              << client.y() << "\n";
    EXPECT_TRUE(fits()) << "the window reaches beyond the available area";
    // Cancel and Done lie inside the available area, above any panel.
    for (QWidget* button : {static_cast<QWidget*>(insides::cancelButton(edit)), static_cast<QWidget*>(insides::doneButton(edit))})
        EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    // The smallest window the user can make fits there too.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    EXPECT_LE(edit->minimumWidth() + margins.left() + margins.right(), available.width());
    EXPECT_LE(edit->minimumHeight() + margins.top() + margins.bottom(), available.height());

    // Each tool as the user sees it, title bar and panel included: every
    // control of its panel shows whole, under the tabs and above the bottom
    // bar, however much shorter the framed window became than it was built.
    const auto globalRect = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    const std::vector<std::tuple<const char*, WQCustomButton*, QWidget*>> tools = {
        {"trim", edit->tabs->trimItem(), edit->panels.trim->trimView()},
        {"rotate", edit->tabs->rotateItem(), edit->panels.rotate->adjustView()},
        {"crop", edit->tabs->cropItem(), edit->panels.crop->cropView()},
        {"effect", edit->tabs->effecttem(), edit->panels.effect->kxfxView()},
        {"watermark", edit->tabs->waterItem(), edit->panels.watermark->view()}};
    for (const auto& [name, tab, panel] : tools) {
        edit->tabs->actionMouseUpForCustomButtonBlock(tab);
        ::settle(300);
        ASSERT_TRUE(panel->isVisible()) << name;
        const QRect right = globalRect(insides::rightContentView(edit));
        const int underTabs = globalRect(insides::rightTopView(edit)).bottom() + 1;
        for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            const QRect shown = globalRect(control);
            EXPECT_TRUE(right.contains(shown) && shown.top() >= underTabs)
                << name << ": " << control->metaObject()->className() << " at " << shown.x() << "," << shown.y() << " "
                << shown.width() << "x" << shown.height() << " outside " << right.x() << "," << underTabs << " to "
                << right.bottom();
        }
        EXPECT_TRUE(screen->grabWindow(0).save(folder + QStringLiteral("/edit-window-short-screen-%1.png").arg(name)));
    }
}

/*
 * Checks the preset picker in the main window: its categories, its pages of preset buttons with
 * arrows, and the indices it keeps in UserDefaults. Custom presets are written as files into the
 * custom preset folder, which puts a "Custom" category first. SetUp clears QSettings and that
 * folder and fixes the screen at 1440x900, so each test starts as on a fresh machine. start()
 * destroys the old controller before it builds a new one, so calling it twice stands for a restart
 * that reads what the first run stored. Helpers read the picker's state: its buttons sorted by
 * tag, both arrows' enabled flags, and a category by its 1-based number.
 */
#include "app/NSMainWindowController.h"
#include "app/PresetItemButton.h"
#include "app/ViewController.h"
#include "common/AnsweringDialogs.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Screen.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include "controls/ImageView.h"
#include <QSettings>
#include <gtest/gtest.h>

namespace {
// Custom presets named "p01" ... with distinct extensions, so that loading
// one shows which.
void makeCustomPresets(int count)
{
    // mkpath also creates any missing parent folders.
    QDir().mkpath(customPresetFolder());
    for (int i = 1; i <= count; ++i) {
        // Pads the number to two digits, so i = 7 gives "p07.pf" and files sort in number order.
        QFile file(customPresetFolder() + QStringLiteral("/p%1.pf").arg(i, 2, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        // Each file gets its own extension, "x" plus its number, so the stored extension shows
        // which preset was loaded.
        file.write(QStringLiteral("[Parameter]\r\nvcodec=h264\r\ns=0\r\n[Main]\r\nExtName=x%1\r\n").arg(i).toUtf8());
    }
}

// Owns the controller, while view points into it and is replaced by every start().
struct Picker : ::testing::Test {
    std::unique_ptr<NSMainWindowController> controller;
    ViewController* view = nullptr;

    // Clearing the settings and the custom folder removes anything an earlier test stored.
    void SetUp() override
    {
        QSettings().clear();
        QDir(customPresetFolder()).removeRecursively();
        setMainScreenSizeForTesting(QSizeF(1440, 900));
    }
    void TearDown() override { setMainScreenSizeForTesting(std::nullopt); }

    // Resetting before make_unique destroys the old window first, so two windows never exist at
    // once.
    void start()
    {
        controller.reset();
        controller = std::make_unique<NSMainWindowController>();
        view = controller->contentViewController();
    }
    QList<PresetItemButton*> items() const
    {
        QList<PresetItemButton*> list = view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>();
        // Sorting by tag makes at(0) the lowest-tagged button, whatever order findChildren yields.
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->tag() < b->tag(); });
        return list;
    }
    // The first value is the left arrow's enabled flag, and the second is the right arrow's.
    std::pair<bool, bool> arrows() const
    {
        return {view->picker->state()._left_move_item_Btn->isEnabled(), view->picker->state()._right_move_item_Btn->isEnabled()};
    }
    // Numbers start at 1, as the stored selectFunListItemIndex does, so category(1) is
    // _function_Items[0].
    WQCustomButton* category(int number) const { return view->picker->state()._function_Items.at(number - 1); }
};
}  // namespace

TEST_F(Picker, FirstStartLoadsTheFirstPresetLaterStartsKeepTheSettings)
{
    start();
    // With no custom presets, the four built-in categories are listed and Video comes first.
    EXPECT_EQ(view->picker->state()._functionList, QStringList({"Video", "Audio", "Devices", "Web"}));
    // The stored indices are 1-based: the first category and its first preset.
    EXPECT_EQ(UserDefaults::integer("selectFunListItemIndex"), 1);
    EXPECT_EQ(UserDefaults::integer("selectItemIndex"), 1);
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mp4");
    EXPECT_TRUE(category(1)->selected());
    EXPECT_FALSE(category(2)->selected());
    // The selected preset's button shows its gear.
    EXPECT_TRUE(items().first()->gear()->isVisibleTo(items().first()));
    EXPECT_EQ(view->picker->state()._showFunctionBtn->title(), "Target Format: mp4(H.264)");

    // A change made in the advanced settings survives the next start.
    UserDefaults::setString("extNameSelectTitle", "mov");
    // The restart must not reload the preset, which would overwrite the stored "mov".
    start();
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mov");
    EXPECT_EQ(view->picker->state()._selectItemIndex, 1);
}

TEST_F(Picker, PagesAndArrows)
{
    struct Case {
        int presets;
        int page;
        std::pair<bool, bool> arrows;
    };
    // 8 presets fit on one page, while 17 take exactly three pages (0 to 2), so a page holds 8.
    // Each page moves the scroll bar by 800, so page 2 sits at 1600.
    const Case cases[] = {
        {8, 0, {false, false}}, {17, 0, {false, true}}, {17, 1, {true, true}},
        {17, 2, {true, false}}, {0, 0, {false, false}},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        QDir(customPresetFolder()).removeRecursively();
        // Rebuilding the folder and settings in each case keeps the cases independent.
        makeCustomPresets(c.presets);
        start();
        // With no custom presets there is no "Custom" category, so Video comes first.
        if (c.presets == 0) {  // no custom presets: no "Custom" category either
            EXPECT_EQ(view->picker->state()._functionList.first(), "Video");
            continue;
        }
        ASSERT_EQ(view->picker->state()._functionItemTitle, "Custom");
        EXPECT_EQ(items().size(), c.presets);
        for (int i = 0; i < c.page; ++i)
            view->picker->action_right_move_item_Btn();
        EXPECT_EQ(arrows(), c.arrows) << c.presets << " presets, page " << c.page;
        EXPECT_EQ(view->picker->state()._functionItemScrollview->horizontalScrollBar()->value(), c.page * 800);
    }
}

TEST_F(Picker, EachCategoryRemembersItsPage)
{
    // The 17 custom presets make Custom category 1, which pushes Video to category 2.
    makeCustomPresets(17);
    start();
    view->picker->action_right_move_item_Btn();
    view->picker->action_right_move_item_Btn();
    view->picker->actionFunctionItem(category(2));  // Video: 13 presets, page 0
    view->picker->action_right_move_item_Btn();
    // Each category stores its page under its title plus "_selectFunctionOfsetIndex".
    EXPECT_EQ(UserDefaults::integer("Video_selectFunctionOfsetIndex"), 1);
    view->picker->actionFunctionItem(category(1));
    // Returning to Custom restores page 2, which is its last page, so only the left arrow is
    // enabled.
    EXPECT_EQ(view->picker->state()._selectFunctionOfsetIndex, 2);
    EXPECT_EQ(arrows(), std::make_pair(true, false));
    view->picker->action_left_move_item_Btn();
    // Moving left updates Custom's own stored page, from 2 to 1.
    EXPECT_EQ(UserDefaults::integer("Custom_selectFunctionOfsetIndex"), 1);
}

TEST_F(Picker, AnotherCategoryShowsNoHighlightUntilAPresetIsChosen)
{
    start();
    view->picker->actionFunctionItem(category(2));  // Audio
    EXPECT_EQ(view->picker->state()._functionItemTitle, "Audio");
    // Showing another category hides the highlight and loads nothing until a preset is pressed.
    EXPECT_FALSE(view->picker->state()._itemSelectView->isVisibleTo(view->picker->state()._functionItemDocument));
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mp4");  // nothing loaded

    // Pressing a preset loads it and stores both its category and its own index.
    view->picker->actionFunctionItemScrollChild(items().at(0));  // mp3
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mp3");
    EXPECT_EQ(UserDefaults::integer("selectFunListItemIndex"), 2);
    // Loading an audio preset leaves the video codec setting as it was.
    EXPECT_EQ(UserDefaults::string("vcodecSelectTitle"), "h264");  // an audio preset keeps the video settings

    // Pressing the category that holds the chosen preset loads it again.
    UserDefaults::setString("abitateSelectTitle", "64");
    // The audio preset is reloaded, which puts its bitrate of 192 back over the hand-set 64.
    view->picker->actionFunctionItem(category(2));
    EXPECT_EQ(UserDefaults::string("abitateSelectTitle"), "192");
}

TEST_F(Picker, StoredCategoryBeyondTheListShowsTheFirst)
{
    // Index 9 points past the four categories.
    UserDefaults::setInteger("selectFunListItemIndex", 9);
    UserDefaults::setInteger("selectItemIndex", 3);
    start();
    EXPECT_EQ(view->picker->state()._functionItemTitle, "Video");
    EXPECT_EQ(UserDefaults::integer("selectFunListItemIndex"), 1);
    // The stored category is rewritten to 1, but the preset index 3 is kept.
    EXPECT_EQ(view->picker->state()._selectItemIndex, 3);
}

TEST_F(Picker, ChoosingInAnotherCategoryDropsACustomFrameSize)
{
    start();
    // Both the view's setting and the stored one are set to "Custom", as the advanced settings
    // would leave them.
    view->targetSettings._resolutionSelectTitle = "Custom";
    UserDefaults::setString("resolutionSelectTitle", "Custom");
    view->picker->actionFunctionItem(category(3));               // Devices
    view->picker->actionFunctionItemScrollChild(items().at(1));  // "Phone 720p"
    // The chosen device preset's own frame size replaces "Custom".
    EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "1280x720");
}

TEST_F(Picker, FoldingGivesTheRoomToTheList)
{
    start();
    controller->showWindow();
    const QRectF unfolded = upFrame(view->picker->state()._tabbarView);
    view->picker->actionShowFunction();
    EXPECT_TRUE(view->picker->state()._showFunction);
    // Folding raises the tab bar to y = 50 - 180 + 32 = -98.
    EXPECT_EQ(upFrame(view->picker->state()._tabbarView).y(), 50 - 180 + 32);
    view->picker->actionShowFunction();
    // Unfolding brings the tab bar back exactly to where it was.
    EXPECT_EQ(upFrame(view->picker->state()._tabbarView), unfolded);
}

TEST_F(Picker, FirstChoiceLoadsAlsoWhenTheStoredPresetIsBeyondTheCategory)
{
    // The 12th preset of category 2, chosen while "Custom" came first; the
    // custom presets have gone since, and category 2 is Audio with fewer presets.
    UserDefaults::setInteger("selectFunListItemIndex", 2);
    // Index 12 lies beyond the presets Audio has, as the assertion below confirms.
    UserDefaults::setInteger("selectItemIndex", 12);
    UserDefaults::setString("extNameSelectTitle", "mov");
    start();
    ASSERT_EQ(view->picker->state()._functionItemTitle, "Audio");
    ASSERT_LT(items().size(), 12);
    // A start shows the stored category but loads no preset, so "mov" stays.
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mov");  // a start loads nothing

    // click() goes through the button's own signal rather than calling the picker's action
    // directly.
    items().at(0)->click();  // mp3
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mp3");
    // The index stored after the click is the clicked preset's, 1, and no longer the stale 12.
    EXPECT_EQ(UserDefaults::integer("selectItemIndex"), 1);
    EXPECT_TRUE(items().at(0)->gear()->isVisibleTo(items().at(0)));
}

TEST_F(Picker, AudioPresetAfterARestartKeepsTheStoredVideoSettings)
{
    // The first start loads mp4, so the video values set below replace what it loaded.
    start();  // the first start loads the first video preset
    // As the advanced settings leave them.
    const std::pair<const char*, const char*> video[] = {
        {"vcodecSelectTitle", "hevc"},
        {"resolutionSelectTitle", "1280x720"},
        {"framerateSelectTitle", "25"},
        {"bitateSelectTitle", "2500"},
    };
    for (const auto& [key, value] : video)
        UserDefaults::setString(key, value);

    // The second start stands for a restart in which the video settings are read back from
    // storage.
    start();                                // a restart, no file added
    view->picker->actionFunctionItem(category(2));  // Audio
    items().at(0)->click();                 // mp3
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mp3");
    EXPECT_EQ(UserDefaults::string("acodecSelectTitle"), "mp3");
    // Loading mp3 sets the audio codec but leaves all four stored video values unchanged.
    for (const auto& [key, value] : video)
        EXPECT_EQ(UserDefaults::string(key), value) << key;
}

TEST_F(Picker, PresetNamesThatWouldBeHiddenAreRefusedWithTheAlert)
{
    // Records the alerts instead of showing them, for as long as it lives.
    AnsweringDialogs dialogs;
    start();
    // Posts the notification that the preset-saving code listens for, with a name and a value.
    const auto save = [](const QString& name) {
        NotificationCenter::defaultCenter().post(NSAddPfFileNotification,
                                                 QVariantMap{{"fileName", name}, {"value", "custom={x}"}});
    };
    // A leading dot, a bare dot and a slash are each refused, with one alert per name.
    for (const char* name : {".hidden", ".", "a/b"})
        save(name);
    ASSERT_EQ(dialogs.alerts.size(), 3);
    for (const AlertOptions& alert : dialogs.alerts)
        EXPECT_EQ(alert.informativeText, mainText("Custom_Name_Invalid"));
    // None of the refused names creates even the preset folder.
    EXPECT_FALSE(QDir(customPresetFolder()).exists());

    // A usable name is saved and listed from the next start on.
    save("Mine");
    // No fourth alert, so "Mine" was accepted.
    EXPECT_EQ(dialogs.alerts.size(), 3);
    start();
    // Only a restart lists the new preset, and its "Custom" category now comes first.
    EXPECT_EQ(view->picker->state()._functionList.first(), "Custom");
    EXPECT_EQ(presetNamesInCategory("Custom"), QStringList({"Mine"}));
    // Removes the preset so that later tests start without a Custom category.
    QDir(customPresetFolder()).removeRecursively();
}

/*
 * Tests of the advanced settings dialog and the preset-name dialog. Each SettingWindow test writes
 * a profile to a temporary file and opens the dialog on it with file type 1 or 2. It then checks
 * what the pop-ups show, what reaches UserDefaults under keys such as framerateSelectTitle, and
 * what the dialog reports through its two callbacks. Each pop-up is reached by a flag that is a
 * power of two, from 1 (video codec) to 128 (audio bitrate). A choice reports its flag, while
 * "Default" reports through the reset callback. The last two tests open the dialog from the main
 * window and follow the stored frame size into the row's Target column, and in the last test into
 * what ffprobe finds in the written file.
 */
#include "app/InputFileNameWindowController.h"
#include "app/MainWindowFixture.h"
#include "app/SettingWindowController.h"
#include "common/MediaFixtures.h"
#include "common/PopUpGestures.h"
#include "foundation/MainStrings.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {
// Profile in the dialog's format, with CRLF line ends. Each key under [Parameter] holds the
// preset's value before the comma and the offered options in braces. The s key offers Custom, so
// the size fields can be reached.
const QByteArray kVideoProfile =
    "[Parameter]\r\nvcodec=h264, {h264,mpeg4}\r\ns=0, {640x360,1280x720,Custom}\r\nr=0, {25,30}\r\n"
    "b=2000, {1000,2000}\r\nacodec=aac, {aac,mp3}\r\nac=2(Stereo), {1,2(Stereo)}\r\nar=44100, {44100,48000}\r\n"
    "ab=128, {128,192}\r\n[Main]\r\nExtName=mp4\r\n";

// The dialog's "Default" button.
QPushButton* defaultButton(SettingWindowController* dialog)
{
    // Matched by visible text, so the lookup follows whatever mainText gives for "Default". It
    // returns null when no button carries that text, and each caller asserts against that.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == mainText("Default"))
            return button;
    return nullptr;
}

// dir keeps the profile file alive for the whole test. flags collects, in order, each flag the
// dialog passes to selectSettingCallbackBlock. resets counts calls of settingCallbackBlock.
struct SettingWindow : ::testing::Test {
    QTemporaryDir dir;
    QList<qint64> flags;
    int resets = 0;

    // A stored choice left by an earlier test would change which item each pop-up shows, so every
    // test starts from empty settings.
    void SetUp() override { QSettings().clear(); }

    std::unique_ptr<SettingWindowController> open(qint64 fileType, const QByteArray& profile = kVideoProfile)
    {
        // Every open writes the same file name, so a second dialog in one test reads whatever
        // profile was written last.
        const QString path = dir.filePath("p.pf");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(profile);
        file.close();
        // The profile path and both callbacks are set before displayViewChildes, which builds the
        // pop-ups from the profile. Both callbacks capture this, so the returned dialog must be
        // destroyed before the fixture.
        auto dialog = std::make_unique<SettingWindowController>(fileType);
        dialog->setPfPath(path);
        dialog->selectSettingCallbackBlock = [this](qint64 flag) { flags << flag; };
        dialog->settingCallbackBlock = [this] { ++resets; };
        dialog->displayViewChildes();
        return dialog;
    }
    static QStringList items(QComboBox* popUp)
    {
        // Titles in order as the user sees them, units included, such as "25 fps".
        QStringList titles;
        for (int i = 0; i < popUp->count(); ++i)
            titles << popUp->itemText(i);
        return titles;
    }
};
}  // namespace

TEST_F(SettingWindow, PopUpsShowTheProfilesOptionsAndTheStoredChoice)
{
    UserDefaults::setString("framerateSelectTitle", "30");
    // Neither this bitrate nor the vp9 below appears in the profile's lists. The channel value is
    // stored with spaces around it.
    UserDefaults::setString("bitateSelectTitle", "777");  // not listed
    UserDefaults::setString("vcodecSelectTitle", "vp9");  // not listed
    UserDefaults::setString("achannelSelectTitle", " 2(Stereo) ");
    auto dialog = open(1);
    // Frame rates get a "Keep original" item at index 0 ahead of the profile's options, and each
    // option gets " fps" appended.
    EXPECT_EQ(items(dialog->popUp(4)), QStringList({"Keep original", "25 fps", "30 fps"}));
    EXPECT_EQ(dialog->popUp(4)->currentText(), "30 fps");
    // An unlisted stored bitrate falls back to the pop-up's first item.
    EXPECT_EQ(dialog->popUp(8)->currentIndex(), 0);
    // h264 is both the profile's value and the first option, so the unlisted vp9 gives way to it.
    EXPECT_EQ(dialog->popUp(1)->currentText(), "h264");
    // The stored channel text matches its item once its spaces are trimmed.
    EXPECT_EQ(dialog->popUp(32)->currentText(), "2(Stereo)");
    // Index 1, because index 0 is the keep item. Sample rates carry " hz".
    EXPECT_EQ(dialog->popUp(64)->itemText(1), "44100 hz");
    // A fallback shown in a pop-up is not written back to the stored value.
    EXPECT_EQ(UserDefaults::string("bitateSelectTitle"), "777");  // stays until the user chooses
    // The stored frame size is not Custom, so the size fields and the create button stay hidden.
    EXPECT_FALSE(dialog->customWidth()->isVisible());
    EXPECT_TRUE(dialog->createCustomBtn()->isHidden());
}

TEST_F(SettingWindow, ChoosingStoresTheValueWithoutItsUnitAndReports)
{
    auto dialog = open(1);
    // The touchUpInslide_ handlers take the chosen item's title. The value is stored without its
    // unit, so "25 fps" becomes "25".
    dialog->touchUpInslide_v3("25 fps");
    dialog->touchUpInslide_a4("128 kbps");
    dialog->touchUpInslide_a2("2(Stereo)");
    // Choosing "Keep original" leaves asamplerateSelectTitle absent rather than storing the title.
    dialog->touchUpInslide_a3("Keep original");
    EXPECT_EQ(UserDefaults::string("framerateSelectTitle"), "25");
    EXPECT_EQ(UserDefaults::string("abitateSelectTitle"), "128");
    EXPECT_EQ(UserDefaults::string("achannelSelectTitle"), "2(Stereo)");
    EXPECT_FALSE(UserDefaults::has("asamplerateSelectTitle"));
    // One flag per call, in call order: frame rate 4, audio bitrate 128, channels 32, sample rate
    // 64.
    EXPECT_EQ(flags, QList<qint64>({4, 128, 32, 64}));
}

TEST_F(SettingWindow, CustomFrameSizeWidensTheWindowAndStoresTheTypedNumbers)
{
    auto dialog = open(1);
    dialog->show();
    dialog->touchUpInslide_v2("Custom");
    EXPECT_TRUE(dialog->isWideLayout());
    EXPECT_EQ(dialog->width(), 480);
    EXPECT_TRUE(dialog->customWidth()->isVisible());
    flags.clear();
    // setText alone fires the field's change handler, so each edit is stored with no keystroke.
    dialog->customWidth()->setText("641");
    dialog->customHeight()->setText("-360");
    // The digits as typed: no bound, rounding or even number here (the
    // plan makes what is written even, tests below).
    EXPECT_EQ(UserDefaults::integer("resolutionSelectCustom-Width"), 641);
    // "-360" is stored as 360, because the sign is not read as part of the number.
    EXPECT_EQ(UserDefaults::integer("resolutionSelectCustom-Height"), 360);
    // Each field edit reports the resolution flag once, giving two flags for two fields.
    EXPECT_EQ(flags, QList<qint64>({2, 2}));

    // "Default" puts the preset's values back and changes neither the
    // layout nor the size fields: they stay shown, with their text.
    flags.clear();
    QPushButton* button = defaultButton(dialog.get());
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The profile's s value is 0, which the pop-up shows as its keep item at index 0.
    EXPECT_EQ(dialog->popUp(2)->currentIndex(), 0);
    EXPECT_EQ(dialog->popUp(2)->currentText(), mainText("Keep_Origen"));
    EXPECT_TRUE(dialog->customWidth()->isVisible());
    EXPECT_TRUE(dialog->customHeight()->isVisible());
    EXPECT_EQ(dialog->customWidth()->text(), "641");
    EXPECT_EQ(dialog->customHeight()->text(), "-360");
    EXPECT_TRUE(dialog->isWideLayout());
    EXPECT_EQ(dialog->width(), 480);
    // The reset goes out once through settingCallbackBlock, and the selection callback stays
    // silent.
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(flags.isEmpty());  // a reset, told once, not a choice
    // The dialog leaves the two custom-size keys alone (the opener's reset handler decides).
    EXPECT_EQ(UserDefaults::integer("resolutionSelectCustom-Width"), 641);
    EXPECT_EQ(UserDefaults::integer("resolutionSelectCustom-Height"), 360);

    // A listed size narrows the window back and hides the fields again.
    dialog->touchUpInslide_v2("1280x720");
    EXPECT_EQ(dialog->width(), 360);
    EXPECT_FALSE(dialog->customWidth()->isVisible());
}

TEST_F(SettingWindow, StoredCustomSizeOpensWide)
{
    UserDefaults::setString("resolutionSelectTitle", "Custom");
    // A stored Custom gives a 480x480 frame. x = 100 + (1250 − 480) / 2 = 485, and y lies 77 below
    // the rect's top, within half a pixel of centre.
    EXPECT_EQ(SettingWindowController::frameForOpening(1, QRect(100, 100, 1250, 633)), QRect(485, 177, 480, 480));
    auto dialog = open(1);
    EXPECT_TRUE(dialog->isWideLayout());
    EXPECT_TRUE(dialog->customWidth()->text().isEmpty());
    EXPECT_EQ(dialog->popUp(2)->currentText(), "Custom");
    // For file type 2 the same stored Custom gives a 480x292 frame.
    EXPECT_EQ(SettingWindowController::frameForOpening(2, QRect(0, 0, 1000, 600)).size(), QSize(480, 292));
}

TEST_F(SettingWindow, CustomSizeTexts)
{
    UserDefaults::setString("resolutionSelectTitle", "Custom");
    auto dialog = open(1);
    dialog->show();
    struct Case {
        const char* text;
        int32_t number;  // read and stored as it is
    };
    // The reading skips text before the first digit and stops at the first non-digit after it. For
    // example, "12a5" gives 12, "x-7y" gives 7, and "abc" or "" give 0. Overflow clamps to
    // INT32_MAX, and 16385 passes although it exceeds the engine limit that the plan applies
    // later.
    const Case cases[] = {
        {"12a5", 12}, {"abc", 0}, {"641", 641}, {"", 0},         {"-640", 640}, {"99999999999", INT32_MAX},
        {"1", 1},     {"0", 0},   {"16385", 16385}, {"x-7y", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingWindowController::numForStringValue(c.text), c.number) << c.text;
        flags.clear();
        // Each case runs through the field, so the stored key always exists afterwards, even when
        // the value read is 0.
        dialog->customWidth()->setText(c.text);
        EXPECT_EQ(dialog->customWidth()->text(), c.text);  // the field keeps what was typed
        ASSERT_TRUE(UserDefaults::has("resolutionSelectCustom-Width")) << c.text;
        EXPECT_EQ(UserDefaults::value("resolutionSelectCustom-Width").toLongLong(), c.number) << c.text;
        // flags was cleared before the edit, so exactly one resolution flag per text is expected.
        EXPECT_EQ(flags, QList<qint64>({2})) << c.text;
    }
    // Opened again, the fields show the stored numbers, 0 too.
    UserDefaults::setInteger("resolutionSelectCustom-Width", 0);
    UserDefaults::setInteger("resolutionSelectCustom-Height", INT32_MAX);
    auto again = open(1);
    EXPECT_EQ(again->customWidth()->text(), "0");
    EXPECT_EQ(again->customHeight()->text(), "2147483647");
}

TEST_F(SettingWindow, DefaultRestoresThePresetForAudioPresetsToo)
{
    UserDefaults::setString("vcodecSelectTitle", "vp9");
    UserDefaults::setString("acodecSelectTitle", "mp3");
    auto dialog =
        open(2, "[Parameter]\r\nvcodec=h264\r\nac=2\r\nar=44100\r\nab=, {96,128}\r\n[Main]\r\nExtName=m4a\r\n");
    // File type 2 has no video codec pop-up, and the audio codec pop-up has no items.
    EXPECT_EQ(dialog->popUp(1), nullptr);
    EXPECT_EQ(dialog->popUp(16)->count(), 0);  // no "acodec" in the profile
    dialog->actiondefaultBtn();
    // Default still stores the profile's video codec, although no pop-up shows it.
    EXPECT_EQ(UserDefaults::string("vcodecSelectTitle"), "h264");
    // The profile has no acodec and no s, so both keys end absent after Default.
    EXPECT_FALSE(UserDefaults::has("acodecSelectTitle"));
    EXPECT_FALSE(UserDefaults::has("resolutionSelectTitle"));
    EXPECT_EQ(UserDefaults::string("abitateSelectTitle"), "96");  // an empty head falls back to the list
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(flags.isEmpty());
}

TEST_F(SettingWindow, DialogReadingOfValues)
{
    // The default is the text before the comma, trimmed of the spaces around the options.
    EXPECT_EQ(SettingWindowController::resultSelectItemTitleForContentStr("1280x720, {1920x1080, 1280x720, 640x480}"),
              "1280x720");
    EXPECT_EQ(SettingWindowController::resultContentStrForArr("1280x720, {1920x1080, 1280x720, 640x480}"),
              QStringList({"1920x1080", "1280x720", "640x480"}));
    // When the head is empty, the first listed option stands in as the default.
    EXPECT_EQ(SettingWindowController::resultSelectItemTitleForContentStr(", {AAC, MP3}"), "AAC");
    EXPECT_EQ(SettingWindowController::resultSelectItemTitleForContentStr("2(Stereo)"), "2(Stereo)");
    // Text without a comma is both the default and the only option.
    EXPECT_EQ(SettingWindowController::resultContentStrForArr("2(Stereo)"), QStringList({"2(Stereo)"}));
    EXPECT_TRUE(SettingWindowController::resultSelectItemTitleForContentStr("\"\"").isNull());
    // Text without a default is the empty text, as the preset loading reads it.
    const QString commas = SettingWindowController::resultSelectItemTitleForContentStr(",,");
    EXPECT_TRUE(commas.isEmpty() && !commas.isNull());
}

namespace {
// Settings unlike the test profile's defaults, so that "Default" would change every one.
const std::pair<const char*, QVariant> kStoredSettings[] = {
    {"vcodecSelectTitle", "mpeg4"},         {"resolutionSelectTitle", "Custom"}, {"framerateSelectTitle", "30"},
    {"bitateSelectTitle", "1000"},          {"acodecSelectTitle", "mp3"},        {"achannelSelectTitle", "1"},
    {"asamplerateSelectTitle", "48000"},    {"abitateSelectTitle", "192"},       {"resolutionSelectCustom-Width", 640},
    {"resolutionSelectCustom-Height", 360},
};

// Each key maps to its stored value, or to a null QVariant when absent. That way, a key removed by
// a gesture still counts as a change.
QMap<QString, QVariant> storedSettings()
{
    QMap<QString, QVariant> values;
    for (const auto& [key, value] : kStoredSettings)
        values[key] = UserDefaults::has(key) ? UserDefaults::value(key) : QVariant();
    return values;
}

using popupgesture::turnWheel;
using popupgesture::typeAheadLetter;
}  // namespace

TEST_F(SettingWindow, OnlyChoosingAnItemStoresAValue)
{
    for (const auto& [key, value] : kStoredSettings)
        UserDefaults::setValue(key, value);
    auto dialog = open(1);
    dialog->show();
    ASSERT_TRUE(dialog->isWideLayout());  // the stored "Custom" shows the size fields
    const QMap<QString, QVariant> before = storedSettings();

    // Gestures that reach a pop-up or a size field without choosing anything.
    struct Gesture {
        const char* name;
        std::function<void(QWidget*)> apply;
    };
    // Builds a gesture that sends one key press with the given modifiers to the widget.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [k, modifiers](QWidget* w) { QTest::keyClick(w, k, modifiers); };
    };
    const Gesture gestures[] = {
        {"Return", key(Qt::Key_Return)},
        {"Enter", key(Qt::Key_Enter, Qt::KeypadModifier)},
        {"wheel up", [](QWidget* w) { turnWheel(w, 120); }},
        {"wheel down", [](QWidget* w) { turnWheel(w, -120); }},
        {"type-ahead",
         [](QWidget* w) {
             // Only pop-ups take type-ahead. The line edits get no keys from this gesture.
             if (auto* popUp = qobject_cast<QComboBox*>(w))
                 QTest::keyClicks(w, typeAheadLetter(popUp));
         }},
        {"Home", key(Qt::Key_Home)},
        {"End", key(Qt::Key_End)},
        {"Page Down", key(Qt::Key_PageDown)},
    };
    QList<std::pair<std::string, QWidget*>> targets;
    // Flags double from 1 to 128, so all eight pop-ups are covered before the two size fields.
    for (int flag = 1; flag <= 128; flag *= 2)
        targets.append({"pop-up " + std::to_string(flag), dialog->popUp(flag)});
    targets.append({"width field", dialog->customWidth()});
    targets.append({"height field", dialog->customHeight()});
    for (const auto& [name, target] : targets) {
        const auto* popUp = qobject_cast<QComboBox*>(target);
        // -1 marks a size field, whose current index is never checked.
        const int shown = popUp ? popUp->currentIndex() : -1;
        for (const Gesture& gesture : gestures) {
            // Focus comes first so that key events reach the target rather than another widget.
            target->setFocus();
            gesture.apply(target);
            const std::string where = std::string(gesture.name) + " over " + name;
            // None of the gestures may store, report a flag, reset or close the dialog.
            EXPECT_EQ(storedSettings(), before) << where;
            EXPECT_TRUE(flags.isEmpty()) << where;
            EXPECT_EQ(resets, 0) << where;
            if (popUp) {
                EXPECT_EQ(popUp->currentIndex(), shown) << where;
            }
            EXPECT_TRUE(dialog->isVisible()) << where;
            // Each case starts from the stored settings, also after a failure.
            for (const auto& [key, value] : kStoredSettings)
                UserDefaults::setValue(key, value);
            // Clearing the recorders here keeps one gesture's failure out of the next case's
            // checks.
            flags.clear();
            resets = 0;
        }
    }

    // Choosing an item from the opened list stores it and reports the flag.
    struct Choice {
        int flag;
        QString item;
        const char* key;
        // A null stored value means the choice removes its key, as the keep item for the frame
        // size does.
        QString stored;  // null: the key is removed
    };
    const Choice choices[] = {
        {1, "h264", "vcodecSelectTitle", "h264"},
        {2, mainText("Keep_Origen"), "resolutionSelectTitle", QString()},
        {4, "25 fps", "framerateSelectTitle", "25"},
        {8, "2000 kbps", "bitateSelectTitle", "2000"},
        {16, "aac", "acodecSelectTitle", "aac"},
        {32, "2(Stereo)", "achannelSelectTitle", "2(Stereo)"},
        {64, "44100 hz", "asamplerateSelectTitle", "44100"},
        {128, "128 kbps", "abitateSelectTitle", "128"},
    };
    for (const Choice& choice : choices) {
        QComboBox* popUp = dialog->popUp(choice.flag);
        const int item = popUp->findText(choice.item);
        ASSERT_GE(item, 0) << choice.key;
        // The list must be open so that Return picks the highlighted row, which is the path that
        // counts as choosing.
        popUp->showPopup();
        QAbstractItemView* list = popUp->view();
        ASSERT_TRUE(list->isVisible()) << choice.key;
        // Highlighting the row alone is not a choice. The Return on the next line makes it one.
        list->setCurrentIndex(list->model()->index(item, 0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible()) << choice.key;
        EXPECT_EQ(popUp->currentIndex(), item) << choice.key;
        EXPECT_EQ(UserDefaults::has(choice.key), !choice.stored.isNull()) << choice.key;
        EXPECT_EQ(UserDefaults::string(choice.key), choice.stored) << choice.key;
        ASSERT_FALSE(flags.isEmpty()) << choice.key;
        EXPECT_EQ(flags.last(), choice.flag);
    }
    // One flag per choice, in the order of the table.
    EXPECT_EQ(flags, QList<qint64>({1, 2, 4, 8, 16, 32, 64, 128}));
    // Choosing the keep item for the frame size left Custom, so the size fields are hidden again.
    EXPECT_FALSE(dialog->isWideLayout());  // the keep item hid the size fields
    EXPECT_EQ(resets, 0);
}

TEST_F(SettingWindow, ArrowKeysOpenTheListWithoutChoosing)
{
    UserDefaults::setString("framerateSelectTitle", "25");
    auto dialog = open(1);
    dialog->show();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QComboBox* popUp = dialog->popUp(4);
        // Down and Up each open the list. Closing it with hidePopup leaves the shown item and the
        // stored 25 as they were.
        QTest::keyClick(popUp, key);
        EXPECT_TRUE(popUp->view()->isVisible());
        popUp->hidePopup();
        EXPECT_EQ(popUp->currentText(), "25 fps");
    }
    EXPECT_EQ(UserDefaults::string("framerateSelectTitle"), "25");
    EXPECT_TRUE(flags.isEmpty());
}

TEST(PresetNameDialog, PostsTheNameAndTheCustomValue)
{
    QVariantMap posted;
    int posts = 0;
    QObject receiver;
    // Collects only the notification that adds a preset file, keeping its map and counting posts.
    QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::notificationPosted, &receiver,
                     [&](const QString& name, const QVariant& object) {
                         if (name == NSAddPfFileNotification) {
                             posted = object.toMap();
                             ++posts;
                         }
                     });
    InputFileNameWindowController dialog;
    dialog.customValue = "custom={640x360}";
    // With the name field empty, OK posts nothing, even though a custom value is set.
    dialog.actionOkBtn();  // empty name: nothing
    EXPECT_EQ(posts, 0);
    dialog.nameNameField->setText("Mine");
    dialog.actionOkBtn();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(posted.value("fileName").toString(), "Mine");
    // The post carries the typed name and the custom value unchanged.
    EXPECT_EQ(posted.value("value").toString(), "custom={640x360}");
}

namespace {
// The dialog as a user meets it: opened by the chosen preset's gear over the
// main window, which lists a file.
struct SettingWindowOverMainWindow : MainWindowFixture {
    QString targetFrame(const SimpleDataPtr& entry) const
    {
        // The row's resolution label in the form "W*H", as the main window shows it for that
        // entry.
        return insides::shownRow(view, entry)->targetLabels().resolution->text();
    }
};
}  // namespace

// "Default" while the wide layout shows: the resolution pop-up shows the
// preset's own size, the size fields stay shown with what was typed and the
// window stays wide. The main window then forgets the custom size, since
// the stored frame size is no longer "Custom", and the row shows the
// preset's size.
TEST_F(SettingWindowOverMainWindow, DefaultKeepsTheWideLayoutAndTheMainWindowForgetsTheCustomSize)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();
    // This preset's own size is 640x360, which the row shows before any custom size.
    choosePreset(QStringLiteral("Video"), QStringLiteral("3gp(H.264)"));  // its own size: 640x360
    ASSERT_EQ(targetFrame(entry), "640*360");

    struct Seen {
        bool wide = false;
        int width = 0;
        bool fieldsShown = false;
        QString widthText, heightText, frameSize, rowFrame;
    } beforeDefault, afterDefault;
    // Records the dialog and the row at one moment, so the state before and after Default can be
    // compared once the dialog has closed.
    const auto look = [&](SettingWindowController* dialog, Seen& seen) {
        seen.wide = dialog->isWideLayout();
        seen.width = dialog->width();
        seen.fieldsShown = dialog->customWidth()->isVisible() && dialog->customHeight()->isVisible();
        seen.widthText = dialog->customWidth()->text();
        seen.heightText = dialog->customHeight()->text();
        seen.frameSize = dialog->popUp(2)->currentText();
        seen.rowFrame = targetFrame(entry);
    };
    // The lambda runs while the advanced settings dialog is open over the main window.
    ASSERT_TRUE(useAdvancedSettings([&](SettingWindowController* dialog) {
        EXPECT_TRUE(chooseFromList(dialog->popUp(2), QStringLiteral("Custom")));
        QTest::keyClicks(dialog->customWidth(), QStringLiteral("400"));
        QTest::keyClicks(dialog->customHeight(), QStringLiteral("300"));
        look(dialog, beforeDefault);
        QPushButton* button = defaultButton(dialog);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        look(dialog, afterDefault);
    }));

    EXPECT_TRUE(beforeDefault.wide);
    // The row already followed the typed 400x300 while the dialog was open.
    EXPECT_EQ(beforeDefault.rowFrame, "400*300");
    EXPECT_TRUE(afterDefault.wide);
    EXPECT_EQ(afterDefault.width, 480);
    EXPECT_TRUE(afterDefault.fieldsShown);
    EXPECT_EQ(afterDefault.widthText, "400");
    EXPECT_EQ(afterDefault.heightText, "300");
    EXPECT_EQ(afterDefault.frameSize, "640x360");
    EXPECT_EQ(afterDefault.rowFrame, "640*360");
    // After the reset, the main window stores the preset's size and removes both custom keys, so
    // the row falls back to 640x360.
    EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "640x360");
    EXPECT_FALSE(UserDefaults::has("resolutionSelectCustom-Width"));
    EXPECT_FALSE(UserDefaults::has("resolutionSelectCustom-Height"));
}

// A size typed into the advanced settings is stored as the dialog reads it;
// what is written is the plan's alone: each side even, from 2 to the
// engine's 16384, a side of 0 the source's. The row's Target column shows
// that size before the conversion, ffprobe finds it after.
TEST_F(SettingWindowOverMainWindow, ATypedSizeIsStoredAsReadAndWrittenEvenWithinTheEngineLimit)
{
    struct Case {
        const char* label;
        const char* width;
        const char* height;
        qint64 storedWidth, storedHeight;
        int writtenWidth, writtenHeight;
    };
    // Worked cases. 641x361 writes 640x360, each side rounded down to even. INT32_MAX is capped at
    // 16384, and 1 rises to 2. "-642" and "x9" store 642 and 9 and write 642x8. 0 and an empty
    // field both mean the source's 320x240.
    const Case cases[] = {
        {"odd sides", "641", "361", 641, 361, 640, 360},
        {"far too wide, too low", "99999999999", "1", INT32_MAX, 1, 16384, 2},
        {"signs and letters", "-642", "x9", 642, 9, 642, 8},
        {"zero and nothing: the source's", "0", "", 0, 0, 320, 240},
    };
    const QString out = useOutputFolder();
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mov")});  // 320x240
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));
    // As a user retypes a field: all of it selected, deleted, then typed.
    const auto retype = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(useAdvancedSettings([&](SettingWindowController* dialog) {
            // From the second case on, the stored Custom reopens the dialog already wide, so the
            // item is chosen only when needed.
            if (dialog->popUp(2)->currentText() != QLatin1String("Custom")) {
                EXPECT_TRUE(chooseFromList(dialog->popUp(2), QStringLiteral("Custom")));
            }
            retype(dialog->customWidth(), QString::fromLatin1(c.width));
            retype(dialog->customHeight(), QString::fromLatin1(c.height));
        }));
        EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "Custom");
        EXPECT_EQ(UserDefaults::value("resolutionSelectCustom-Width").toLongLong(), c.storedWidth);
        EXPECT_EQ(UserDefaults::value("resolutionSelectCustom-Height").toLongLong(), c.storedHeight);
        // The row shows the plan's size before conversion, and ffprobe must find the same size in
        // the output.
        EXPECT_EQ(targetFrame(entry), QStringLiteral("%1*%2").arg(c.writtenWidth).arg(c.writtenHeight));

        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
        ASSERT_EQ(entry->exportStatus, ExportStatus::Finished) << entry->exportFailure.toStdString();
        const ProbedMedia written = ffprobe(entry->exportPath);
        ASSERT_TRUE(written.ok && written.video());
        EXPECT_EQ(written.video()->width, c.writtenWidth);
        EXPECT_EQ(written.video()->height, c.writtenHeight);
        // The output is removed before the next case converts again.
        QFile::remove(entry->exportPath);
    }
}

/*
 * Checks that loading a preset profile, changing one stored setting through settingChangedHandler,
 * or applying all of them through settingsResetHandler updates the main window's working copy of
 * target settings. Each listed file's target plan and row labels follow from that working copy.
 * entryOf builds a listed file's probed source, PresetLoading clears every stored target key so
 * targets start as the source, and profile writes a fresh .pf file. shown and row read back what
 * the window computes. Values are stored with UserDefaults before each handler call, which then
 * reads them from there.
 */
#include "app/MainWindowFixture.h"
#include "foundation/UserDefaults.h"
#include "model/TargetPlan.h"

#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Bitrates are in kbit/s: the defaults 5000 and 256 over 60 s give 5256 × 60 × 0.125 = 39420,
// which is 38.5 MB after dividing by 1024, as checked below.
SimpleDataPtr entryOf(int width, int height, float duration, int bitrate = 5000, int abitrate = 256)
{
    auto entry = std::make_shared<SimpleData>();
    FileData& source = entry->sourceData;
    source.exist = 1;  // a picture and sound, as the probe reports them
    source.a_exist = 1;
    source.width = width;
    source.height = height;
    source.duration = duration;
    source.bitrate = bitrate;
    source.a_bitrate = abitrate;
    source.fps = 25;
    source.extension = "mov";
    source.metadata_vcodec = "h264";
    source.a_codec = "aac";
    source.a_channel = 2;
    source.a_samplerate = 48000;
    return entry;
}

// The real main window, with no target setting stored: each listed file's
// target is its source until a preset or a setting changes it.
struct PresetLoading : MainWindowFixture {
    QTemporaryDir dir;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Removing every target key and then refreshing the working copy makes each file's target
        // its source until a test stores a value.
        for (const TargetSettingInfo& setting : kTargetSettings)
            UserDefaults::remove(setting.key);
        view->targetSettings.refreshFromUserDefaults();
    }

    QString profile(const QByteArray& parameters, const QByteArray& main = "[Main]\r\nExtName=mp4\r\n")
    {
        // The counter gives each call its own file, p1.pf, p2.pf and so on, so a later profile
        // never reuses an earlier one's path.
        const QString path = dir.filePath(QStringLiteral("p%1.pf").arg(++count));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Parameter lines must end in \r\n so the Main section starts on its own line; passing
        // "[Main]\r\n" alone gives a profile with no extension.
        file.write("[Parameter]\r\n" + parameters + main);
        return path;
    }
    SimpleDataPtr add(int width, int height, float duration = 10)
    {
        SimpleDataPtr entry = entryOf(width, height, duration);
        view->files->append(entry);
        return entry;
    }
    // The target the window goes by: the rows show it, and the conversion
    // reads the same working copy of the settings.
    TargetPlan shown(const SimpleData& entry) const { return targetPlan(entry, view->targetSettings); }
    // What the row of `entry` shows in its Target column.
    CustomTableCellView::ColumnLabels row(const SimpleDataPtr& entry) const
    {
        CustomTableCellView* cell = insides::shownRow(view, entry);
        EXPECT_TRUE(cell);
        return cell->targetLabels();
    }
    int count = 0;
};
}  // namespace

TEST_F(PresetLoading, EmptyPathLoadsTheDefaultProfile)
{
    SimpleDataPtr entry = add(640, 480);
    view->setViewChildesPf(QString());
    EXPECT_EQ(UserDefaults::string("extNameSelectTitle"), "mkv");
    EXPECT_EQ(UserDefaults::string("vcodecSelectTitle"), "hevc");
    EXPECT_EQ(shown(*entry).extension, "mkv");
    EXPECT_EQ(shown(*entry).videoCodec, "hevc");
}

TEST_F(PresetLoading, FrameSizeRateAndRatesReachEveryFile)
{
    SimpleDataPtr first = add(640, 480, 60);
    SimpleDataPtr second = add(1920, 1080);
    view->setViewChildesPf(
        profile("vcodec=h264, {h264}\r\ns=0, {1280x720}\r\nr=30\r\nb=1000, {1000}\r\n"
                "acodec=mp3\r\nac=1(Stereo), {1,2}\r\nar=22050\r\nab=128, {128}\r\n"));
    // s=0 keeps each file's own frame size, 640 wide for the first and 1080 high for the second,
    // and ac=1(Stereo) is read as one channel, the number before the parenthesis.
    TargetPlan target = shown(*first);
    EXPECT_EQ(target.frame.width, 640);
    EXPECT_EQ(shown(*second).frame.height, 1080);
    EXPECT_EQ(target.fps, 30);
    EXPECT_EQ(target.bitrate, 1000);
    EXPECT_EQ(target.audioCodec, "mp3");
    EXPECT_EQ(target.channels, 1);
    EXPECT_EQ(target.sampleRate, 22050);  // what the conversion hands the engine
    // The estimate is duration × (video + audio kbit/s) × 0.125: 60 × (1000 + 128) × 0.125 = 8460.
    EXPECT_DOUBLE_EQ(target.fileSize, 60 * 1128 * 0.125);

    // A second preset replaces the first as a whole: keys it does not name are removed rather than
    // kept.
    view->setViewChildesPf(profile("s=1280x720, {1280x720}\r\n"));
    EXPECT_EQ(shown(*first).frame.width, 1280);
    EXPECT_EQ(shown(*second).frame.height, 720);
    // Settings the profile lacks follow the source.
    EXPECT_EQ(shown(*first).bitrate, 5000);
    EXPECT_FALSE(UserDefaults::has("bitateSelectTitle"));
}

TEST_F(PresetLoading, MissingExtensionFollowsTheSource)
{
    SimpleDataPtr entry = add(640, 480);
    UserDefaults::setString("extNameSelectTitle", "avi");
    // A Main section without ExtName removes the stored extension, so the avi stored before is
    // dropped and the source's mov is shown.
    view->setViewChildesPf(profile("vcodec=h264\r\n", "[Main]\r\n"));
    EXPECT_FALSE(UserDefaults::has("extNameSelectTitle"));
    EXPECT_EQ(shown(*entry).extension, "mov");
}

TEST_F(PresetLoading, AudioPresetLeavesTheVideoSettingsAlone)
{
    SimpleDataPtr entry = add(640, 480);
    view->setViewChildesPf(profile("vcodec=h264\r\ns=1280x720\r\nr=30\r\nb=1000\r\n"));
    // With the picker on the Audio category, the mp3 preset sets only the audio settings and the
    // extension, leaving the size, codec and rate from the first preset.
    view->picker->setShownCategory("Audio");
    view->setViewChildesPf(profile("acodec=mp3\r\nab=320\r\n", "[Main]\r\nExtName=mp3\r\n"));
    const TargetPlan target = shown(*entry);
    EXPECT_EQ(target.frame.width, 1280);
    EXPECT_EQ(target.videoCodec, "h264");
    EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "1280x720");
    EXPECT_EQ(target.extension, "mp3");
    EXPECT_EQ(target.a_bitrate, 320);
}

// What the dialog chose while no file was listed (the working copy then
// stays as it was) is still chosen after an audio preset.
TEST_F(PresetLoading, AudioPresetKeepsTheVideoSettingsTheDialogChose)
{
    view->setViewChildesPf(profile("vcodec=h264\r\ns=1280x720\r\n"));
    UserDefaults::setString("resolutionSelectTitle", "640x360");
    view->settingChangedHandler(2);
    view->picker->setShownCategory("Audio");
    view->setViewChildesPf(profile("acodec=mp3\r\n", "[Main]\r\nExtName=mp3\r\n"));
    EXPECT_EQ(UserDefaults::string("resolutionSelectTitle"), "640x360");
    // A file listed only now gets 640 wide, so the 640x360 the dialog stored survived the audio
    // preset.
    EXPECT_EQ(shown(*add(1920, 1080)).frame.width, 640);
}

TEST_F(PresetLoading, CustomFrameSizeChange)
{
    SimpleDataPtr first = add(640, 480);
    SimpleDataPtr second = add(1920, 1080);
    UserDefaults::setString("resolutionSelectTitle", "Custom");
    UserDefaults::setInteger("resolutionSelectCustom-Width", 400);
    // A custom height of 0 takes the source's height, so the first file becomes 400 × 480 and the
    // second keeps 1080.
    UserDefaults::setInteger("resolutionSelectCustom-Height", 0);
    view->settingChangedHandler(2);
    EXPECT_EQ(shown(*first).frame.width, 400);
    EXPECT_EQ(shown(*first).frame.height, 480);
    EXPECT_EQ(shown(*second).frame.height, 1080);
    // The window reads the size where the conversion reads it.
    EXPECT_EQ(view->targetSettings._resolutionSelectTitle, "Custom");

    // Switching back to a listed size drops the custom width and height from storage, and 854x480
    // gives a width of 854.
    UserDefaults::setString("resolutionSelectTitle", "854x480");
    view->settingChangedHandler(2);
    EXPECT_FALSE(UserDefaults::has("resolutionSelectCustom-Width"));
    EXPECT_FALSE(UserDefaults::has("resolutionSelectCustom-Height"));
    EXPECT_EQ(shown(*first).frame.width, 854);
}

TEST_F(PresetLoading, SingleSettingChanges)
{
    SimpleDataPtr entry = add(640, 480, 60);
    view->settingChangedHandler(4);  // key absent: the source's rate, which the engine keeps
    EXPECT_EQ(shown(*entry).fps, 25);
    UserDefaults::setString("framerateSelectTitle", "29.97");
    view->settingChangedHandler(4);
    EXPECT_DOUBLE_EQ(shown(*entry).fps, 29.97);

    UserDefaults::setString("bitateSelectTitle", "1000");
    UserDefaults::setString("abitateSelectTitle", "128");
    EXPECT_EQ(row(entry).videoSize->text(), "38.5 MB");  // 5000 + 256 kbit/s, as the file was listed
    // Storing the rates alone leaves the row at its old estimate; after flag 8 the estimate uses
    // both stored rates, 60 × 1128 × 0.125 = 8460, shown as 8460 / 1024 ≈ 8.3 MB.
    view->settingChangedHandler(8);
    EXPECT_EQ(shown(*entry).bitrate, 1000);
    EXPECT_DOUBLE_EQ(shown(*entry).fileSize, 8460);
    EXPECT_EQ(row(entry).videoSize->text(), "8.3 MB");

    UserDefaults::setString("asamplerateSelectTitle", "22050");
    view->settingChangedHandler(64);
    EXPECT_EQ(shown(*entry).sampleRate, 22050);
    UserDefaults::setString("asamplerateSelectTitle", "0");
    view->settingChangedHandler(64);
    EXPECT_EQ(shown(*entry).sampleRate, 48000);  // 0: the source's
    UserDefaults::setString("achannelSelectTitle", "1");
    view->settingChangedHandler(32);
    EXPECT_EQ(shown(*entry).channels, 1);
    // "2(Stereo)" is read as 2, the number before the parenthesis.
    UserDefaults::setString("achannelSelectTitle", "2(Stereo)");
    view->settingChangedHandler(32);
    EXPECT_EQ(shown(*entry).channels, 2);
    UserDefaults::setString("acodecSelectTitle", "mp3");
    view->settingChangedHandler(16);
    EXPECT_EQ(shown(*entry).audioCodec, "mp3");
    // A blank codec name counts as none, so the source's aac comes back.
    UserDefaults::setString("acodecSelectTitle", " ");
    view->settingChangedHandler(16);
    EXPECT_EQ(shown(*entry).audioCodec, "aac");
    view->settingChangedHandler(3);  // unknown flags change nothing
}

TEST_F(PresetLoading, HandlersDoNothingForAnEmptyList)
{
    // With no file listed, neither handler touches the working copy, so the stored vp9 never
    // reaches it.
    UserDefaults::setString("vcodecSelectTitle", "vp9");
    view->settingChangedHandler(1);
    view->settingsResetHandler();
    EXPECT_TRUE(view->targetSettings._vcodecSelectTitle.isNull());
}

TEST_F(PresetLoading, ResetAppliesEverySetting)
{
    SimpleDataPtr entry = add(640, 480, 60);
    UserDefaults::setString("resolutionSelectTitle", "320x240");
    UserDefaults::setString("bitateSelectTitle", "1000");
    UserDefaults::setString("abitateSelectTitle", "128");
    UserDefaults::setString("acodecSelectTitle", "opus");
    // Stored values alone do not move the row; it still shows the source size until the reset
    // applies them.
    EXPECT_EQ(row(entry).resolution->text(), "640*480");
    view->settingsResetHandler();
    const TargetPlan target = shown(*entry);
    EXPECT_EQ(target.frame.width, 320);
    EXPECT_EQ(target.audioCodec, "opus");
    // The same numbers as with a single rate change: 60 s at 1000 + 128 kbit/s gives 8460.
    EXPECT_DOUBLE_EQ(target.fileSize, 8460);
    EXPECT_EQ(row(entry).resolution->text(), "320*240");
    EXPECT_EQ(row(entry).videoSize->text(), "8.3 MB");
}

// A trimmed file's estimate counts only what the conversion keeps, whichever
// setting changed last: a preset, one rate, or all settings at once.
TEST_F(PresetLoading, SizeEstimateCountsTheTrim)
{
    // Stores the rates that the per-setting and reset cases then apply; the preset case gets them
    // from its profile instead.
    const auto setRates = [] {
        UserDefaults::setString("bitateSelectTitle", "1000");
        UserDefaults::setString("abitateSelectTitle", "128");
    };
    const std::pair<const char*, std::function<void(PresetLoading&)>> changes[] = {
        {"a preset",
         [](PresetLoading& t) { t.view->setViewChildesPf(t.profile("b=1000, {1000}\r\nab=128, {128}\r\n")); }},
        {"the video rate",
         [&](PresetLoading& t) {
             setRates();
             t.view->settingChangedHandler(8);
         }},
        {"the audio rate",
         [&](PresetLoading& t) {
             setRates();
             t.view->settingChangedHandler(128);
         }},
        {"a reset",
         [&](PresetLoading& t) {
             setRates();
             t.view->settingsResetHandler();
         }},
    };
    for (const bool cutsOut : {false, true}) {
        for (const auto& [label, change] : changes) {
            // Clearing storage and the list before each case keeps one case's rates from leaking
            // into the next.
            QSettings().clear();
            view->files->clear();
            SimpleDataPtr entry = add(640, 480, 60);
            // The range spans 2 of the file's 60 seconds: with isTrimFanxuan false only those 2
            // are counted, and with it true they are cut out, leaving 58.
            entry->cutTimeRange_start = 1000000;
            entry->cutTimeRange_stop = 3000000;
            entry->isTrimFanxuan = cutsOut;
            change(*this);
            const double kept = cutsOut ? 58 : 2;
            EXPECT_DOUBLE_EQ(shown(*entry).fileSize, kept * 1128 * 0.125)
                << (cutsOut ? "cut out" : "kept") << ", after " << label;
        }
    }
}

// A settings file and custom presets damaged on disk, met through the real
// main window: values out of range fall back to their defaults when read,
// and a custom preset that cannot be read is refused with an alert naming it.
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "controls/WQButton.h"
#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/SettingKeys.h"
#include "model/TargetPlan.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace {
struct DamagedSettings : MainWindowFixture {
    void SetUp() override
    {
        QDir(customPresetFolder()).removeRecursively();
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QDir(customPresetFolder()).removeRecursively();
    }
    PresetItemButton* item(qint64 tag) const
    {
        for (PresetItemButton* button : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (button->tag() == tag)
                return button;
        return nullptr;
    }
};

}  // namespace

TEST_F(DamagedSettings, CustomPresetThatCannotBeReadIsRefusedWithAnAlertNamingIt)
{
    QFile source(bundleRoot() + QStringLiteral("/functionFolder/Video/mp4(H.264).pf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    QDir().mkpath(customPresetFolder());
    const auto preset = [](const QString& name, const QByteArray& bytes) {
        QFile file(customPresetFolder() + QLatin1Char('/') + name + QStringLiteral(".pf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto changed = [&](const QByteArray& line, const QByteArray& instead) {
        EXPECT_TRUE(whole.contains(line + "\r\n"));
        return QByteArray(whole).replace(line + "\r\n", instead + "\r\n");
    };
    preset("a-good", whole);
    preset("b-empty", {});
    preset("c-noise", fixtures::noise(2048, 3));
    preset("d-half", whole.left(whole.size() / 2));
    // An output written as segments beside itself, and values that do not
    // read as their kinds: a codec list on a 10 MB line (read cut short, it
    // would give the codec "h"), a frame size that is no size.
    preset("e-segments", changed("ExtName=mp4", "ExtName=mpd"));
    preset("f-long-line", changed("vcodec=h264, {h264,hevc,mpeg4}", "vcodec=a," + QByteArray("h264,").repeated(2 << 20)));
    preset("g-no-size", changed("s=0, {640x360,854x480,1280x720,1920x1080,Custom}", "s=wide, {wide}"));
    QSettings().clear();
    start();  // a first start: the first custom preset is loaded
    ASSERT_EQ(view->picker->state()._functionItemTitle, kCustomCategory);
    ASSERT_EQ(view->picker->state()._functionItemChilds,
              QStringList({"a-good", "b-empty", "c-noise", "d-half", "e-segments", "f-long-line", "g-no-size"}));
    ASSERT_EQ(UserDefaults::string(SettingKey::extName), "mp4");
    const QString header = view->picker->state()._showFunctionBtn->title();

    for (qint64 tag = 2; tag <= 7; ++tag) {
        const QString name = view->picker->state()._functionItemChilds.at(tag - 1);
        SCOPED_TRACE(name.toStdString());
        const qsizetype alerts = dialogs.alerts.size();
        view->picker->actionFunctionItemScrollChild(item(tag));
        ASSERT_EQ(dialogs.alerts.size(), alerts + 1);
        EXPECT_EQ(dialogs.alerts.last().informativeText, mainText("Preset_Unreadable").arg(name));
        EXPECT_TRUE(dialogs.alerts.last().informativeText.contains(name));
        // Nothing changed: the chosen preset, its settings and the header.
        EXPECT_EQ(view->picker->state()._selectItemIndex, 1);
        EXPECT_EQ(UserDefaults::integer(QStringLiteral("selectItemIndex")), 1);
        EXPECT_EQ(UserDefaults::string(SettingKey::extName), "mp4");
        EXPECT_EQ(UserDefaults::string(SettingKey::vcodec), "h264");
        EXPECT_EQ(view->picker->state()._showFunctionBtn->title(), header);
    }
}

TEST_F(DamagedSettings, ValuesOutOfRangeFallBackToTheirDefaultsAndTheConversionWorks)
{
    UserDefaults::setInteger(QStringLiteral("Video_selectFunctionOfsetIndex"), 999);
    UserDefaults::setInteger(QStringLiteral("selectItemIndex"), 999);
    UserDefaults::setString(SettingKey::bitrate, QStringLiteral("99999999999"));
    UserDefaults::setString(SettingKey::extName, QStringLiteral("../../elsewhere/x"));
    UserDefaults::setString(SettingKey::abitrate, QStringLiteral("128"));
    start();
    const QString out = useOutputFolder();

    // The preset strip shows its first page with the first preset chosen.
    EXPECT_EQ(view->picker->state()._functionItemTitle, "Video");
    EXPECT_EQ(view->picker->state()._selectFunctionOfsetIndex, 0);
    EXPECT_EQ(view->picker->state()._functionItemScrollview->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(UserDefaults::integer(QStringLiteral("Video_selectFunctionOfsetIndex")), 0);
    EXPECT_EQ(view->picker->state()._selectItemIndex, 1);
    // The damaged values left the settings; the sound one in range stays.
    EXPECT_FALSE(UserDefaults::has(SettingKey::bitrate));
    EXPECT_FALSE(UserDefaults::has(SettingKey::extName));
    EXPECT_EQ(UserDefaults::string(SettingKey::abitrate), "128");

    // A file takes its own bit rate and extension, and converts.
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleData& entry = *view->files->entries().first();
    const TargetPlan target = targetPlan(entry, view->targetSettings);
    EXPECT_EQ(target.bitrate, entry.sourceData.bitrate);
    EXPECT_EQ(target.extension, "mp4");
    EXPECT_GT(target.fileSize, 0);
    EXPECT_LT(target.fileSize, 1e6);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return view->batchRuns(); }, 5000));
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    EXPECT_EQ(entry.exportStatues(), mainText("Finished"));
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"clip.mp4"});
    EXPECT_FALSE(QDir(folder.path() + "/elsewhere").exists());
}

TEST_F(DamagedSettings, RememberedOutputFoldersAreAbsoluteCleanPaths)
{
    const QString good = folder.filePath("good");
    QDir().mkpath(good);
    UserDefaults::setStringList(QStringLiteral("OutputDirArray"),
                                {QStringLiteral("relative/out"), folder.path() + "/x/../../escape", good});
    UserDefaults::setInteger(QStringLiteral("OutputDirIndex"), 2);
    start();
    EXPECT_EQ(view->bottomBar->state()._outputPath, good);
    UserDefaults::setInteger(QStringLiteral("OutputDirIndex"), 3);
    start();
    EXPECT_EQ(view->bottomBar->state()._outputPath, BottomBarPanel::defaultOutputFolder());
}

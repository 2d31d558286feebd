// A frame rate too low for the clip, stored in the settings as a user's
// earlier choice or a hand edit leaves it, met through the real main window
// and the real engine: the output keeps the clip's picture, shown for the
// clip's length, and the row says "Finished". ffprobe checks the output.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/SettingKeys.h"
#include "model/TargetPlan.h"

#include <QDir>

namespace {
struct LowFrameRate : MainWindowFixture {};
}  // namespace

TEST_F(LowFrameRate, StoredRateOfATenthKeepsTheClipsPicture)
{
    UserDefaults::setString(SettingKey::framerate, QStringLiteral("0.1"));
    start();
    const QString out = useOutputFolder();
    ASSERT_EQ(UserDefaults::string(SettingKey::framerate), "0.1");

    addThroughPanel({copy(fixtures::h264AacMp4(), QStringLiteral("clip.mp4"))});  // 3 s
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleData& entry = *view->files->entries().first();
    EXPECT_DOUBLE_EQ(targetPlan(entry, view->targetSettings).fps, 0.1);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return view->batchRuns(); }, 5000));
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 120000));
    EXPECT_EQ(entry.exportStatues(), mainText("Finished"));

    const QStringList outputs = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(outputs, QStringList{"clip.mp4"});
    const QString output = QDir(out).filePath(outputs.first());
    const ProbedMedia probed = ffprobe(output, true);
    ASSERT_TRUE(probed.ok);
    ASSERT_TRUE(probed.video()) << "the picture was dropped";
    EXPECT_EQ(probed.video()->packets, 1);
    EXPECT_TRUE(fixtures::decodesCleanly(output));
    EXPECT_EQ(fixtures::decodePictures(output).frames.size(), 1);
    EXPECT_NEAR(probed.video()->duration, 3.0, 0.05);
    EXPECT_LT(probed.duration, 3.1);
}

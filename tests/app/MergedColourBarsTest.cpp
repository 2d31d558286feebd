// Standard- and high-definition recordings converted by one preset to one
// size and merged, through the real main window: the SD clip's colours are
// re-expressed for HD, so both outputs describe their colour alike, the merge
// copies them into one file, and a decoder that honours the tags (the ffmpeg
// command's decoding to RGB) shows each clip's bars as its source showed them.
#include "app/MainWindowFixture.h"
#include "common/ColourBars.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/Wait.h"
#include "controls/MergeButton.h"
#include "foundation/MainStrings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

constexpr int kLevels = 6;      // how far a bar may move, per channel
constexpr int kClipFrames = 5;  // the bars' 0.2 s at 25 frames per second

struct MergedColourBars : MainWindowFixture {};

}  // namespace

TEST_F(MergedColourBars, SdAndHdSourcesMergeWithTheirOwnColours)
{
    const QString out = useOutputFolder();
    const QString sd = fixtures::sdBarsMp4(true);  // 640x360, bt601
    const QString hd = fixtures::hdBarsMp4(true);  // 1280x720, bt709
    ASSERT_FALSE(sd.isEmpty());
    ASSERT_FALSE(hd.isEmpty());
    choosePreset(QStringLiteral("Devices"), QStringLiteral("Phone 720p"));
    addThroughPanel({copy(sd, "sd.mp4"), copy(hd, "hd.mp4")});
    ASSERT_EQ(view->files->entries().size(), 2);
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    dialogs.alerts.clear();
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor(
        [&] {
            return !view->batchRuns() && insides::queueState(view).mergeOutputPath.isEmpty()
                   && (QDir(out).entryList(QDir::Files).size() == 1 || !dialogs.alerts.isEmpty());
        },
        120000));
    for (const SimpleDataPtr& entry : view->files->entries())
        EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << entry->name.toStdString();
    ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.first().informativeText.toStdString();
    const QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    const QString merged = QDir(out).filePath(left.first());
    const ProbedMedia probed = ffprobe(merged);
    ASSERT_TRUE(probed.ok && probed.video());
    EXPECT_EQ(QSize(probed.video()->width, probed.video()->height), QSize(1280, 720));
    EXPECT_EQ(probed.video()->raw.value("color_space").toString(), "bt709");
    EXPECT_TRUE(fixtures::decodesCleanly(merged));

    // The first picture of each clip against its source as a player shows it.
    const struct {
        const char* label;
        QString source;
        int picture;
    } clips[] = {{"sd", sd, 0}, {"hd", hd, kClipFrames}};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.label);
        const QImage shown = decodedPicture(clip.source);
        const QList<double> bars = barCentres(shown);
        ASSERT_GE(bars.size(), 7) << "the source's bars";
        const QList<Rgb> expected = coloursAt(shown, bars);
        const QList<Rgb> written = coloursAt(decodedPicture(merged, clip.picture), bars);
        EXPECT_LE(largestDifference(written, expected), kLevels)
            << "source " << describe(expected) << "\nmerged " << describe(written);
    }
}

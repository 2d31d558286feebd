// The row's progress bar while a file converts, through the real main
// window and the real engine, on a file whose bytes mislead a measure of
// the work: 60 s of picture and sound followed by 50 MB of padding. Sampled
// against the work done as the system tells it (how far the job has read
// through the bytes where ffprobe finds the packets), the bar moves through
// the middle of its track while the work goes on and never runs more than
// 10 points ahead of it.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/ProgressPace.h"
#include "common/ProgressTraps.h"
#include "controls/ImageView.h"
#include "controls/NSProgressView.h"
#include "foundation/MainStrings.h"
#include "jobs/EngineJob.h"

#include <QDir>
#include <QLabel>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace {

using RowProgress = MainWindowFixture;

TEST_F(RowProgress, BarFollowsTheWorkOfAFilePaddedAfterItsStreams)
{
    const QString out = useOutputFolder();
    const QString input = fixtures::mp4WithPaddingAfterItsStreams();
    ASSERT_FALSE(input.isEmpty()) << "fixture mp4WithPaddingAfterItsStreams could not be made";
    const fixtures::PacketBytes packets = fixtures::packetBytes(input);
    ASSERT_GT(QFileInfo(input).size() - packets.end, 50 * 1024 * 1024) << "the fixture ends in padding";
    addThroughPanel({input});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();

    view->convertStartButtonAction();
    ASSERT_TRUE(view->batchRuns());
    std::vector<fixtures::PaceSample> samples;
    double pixel = 1;  // one pixel of the track, in points of the bar
    int fd = -1;
    const bool ended = waitFor(
        [&] {
            if (!view->batchRuns() && !EngineJob::anyCallRunning())
                return true;
            const CustomTableCellView* row = insides::shownRow(view, entry);
            if (!row || !row->progressView()->isVisible())
                return false;
            const NSProgressView* bar = row->progressView();
            const double track = bar->progressBackView()->width();
            if (track <= 0)
                return false;
            pixel = 100.0 / track;
            const double shown = 100.0 * bar->progressTintView()->width() / track;
            qint64 position = fd >= 0 ? fixtures::readPosition(fd) : -1;
            if (position < 0 && (fd = fixtures::descriptorOf(input)) >= 0)
                position = fixtures::readPosition(fd);
            if (position >= 0)
                samples.push_back({shown, fixtures::workDone(position, packets)});
            return false;
        },
        240000);
    ASSERT_TRUE(ended);
    QCoreApplication::processEvents();
    ASSERT_EQ(entry->exportStatues(), mainText("Finished"));
    EXPECT_NEAR(ffprobe(QDir(out).filePath(QFileInfo(entry->exportPath).fileName())).duration, 60, 0.2);

    const fixtures::Pace pace = fixtures::paceOf(samples);
    const auto middle = std::find_if(samples.begin(), samples.end(),
                                     [](const fixtures::PaceSample& s) { return s.percent >= 25 && s.percent <= 75; });
    double highest = 0;
    for (const fixtures::PaceSample& s : samples)
        highest = std::max(highest, s.percent);
    std::cout << pace.samples << " samples of the bar; " << pace.valuesBetween << " values shown; largest lead "
              << pace.largestLead << " points at work " << pace.leadAt << "\n";
    EXPECT_TRUE(middle != samples.end()) << "the bar went no further than " << highest << " % in " << pace.samples
                                         << " samples";
    EXPECT_LE(pace.largestLead, 10 + pixel) << "with " << pace.leadAt << " % of the work done";
}

}  // namespace

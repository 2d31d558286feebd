// Join jobs: stream copy of clips in call order into one file that plays
// straight through, and refusal of clips that cannot be joined that way.
#include "EngineLog.h"
#include "EngineTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Three parts of one input, converted with the same settings, as the cut-out
// export and the merge produce them.
struct Parts {
    QTemporaryDir folder;
    QStringList paths;
};

void makeParts(Parts& parts, const QString& extension)
{
    const std::pair<int64_t, int64_t> ranges[] = {{0, 1000000}, {1000000, 2200000}, {2200000, 3000000}};
    int n = 0;
    for (const auto& range : ranges) {
        const QString path = parts.folder.filePath(QString("part%1.%2").arg(++n).arg(extension));
        ConvertRequest request;
        request.vcodec = "libx264";
        request.acodec = "aac";
        request.cut = range;
        ASSERT_EQ(convertFile(fixtures::h264AacMp4(), path, request), 1);
        parts.paths << path;
    }
}

int32_t join(const QStringList& clips, const QString& output, double* progress = nullptr)
{
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(output).constData());
    for (const QString& clip : clips)
        EXPECT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0) << qPrintable(clip);
    apiMediaJoinSetVideoFrameSize(job, 320, 240);
    EXPECT_GE(apiMediaJoinSetAudioCodec(job, "copy"), 0);
    EXPECT_GE(apiMediaJoinSetVideoCodec(job, "copy"), 0);
    const int32_t result = apiMediaJoinStart(job);
    if (progress)
        *progress = apiMediaJoinGetProgress(job);
    apiMediaJoinClose(job);
    return result;
}

class JoinTest : public ::testing::TestWithParam<const char*> {};

TEST_P(JoinTest, ThreePartsPlayStraightThrough)
{
    Parts parts;
    makeParts(parts, GetParam());
    ASSERT_EQ(parts.paths.size(), 3);
    const QString output = parts.folder.filePath(QString("joined.") + GetParam());
    double progress = 0;
    ASSERT_GE(join(parts.paths, output, &progress), 0);
    EXPECT_EQ(progress, 100.0);

    double durations = 0;
    qint64 videoPackets = 0;
    qint64 audioPackets = 0;
    for (const QString& part : parts.paths) {
        const ProbedMedia p = ffprobe(part, true);
        durations += p.duration;
        videoPackets += p.video()->packets;
        audioPackets += p.audio()->packets;
    }
    const ProbedMedia joined = ffprobe(output, true);
    ASSERT_TRUE(joined.ok);
    ASSERT_NE(joined.video(), nullptr);
    ASSERT_NE(joined.audio(), nullptr);
    EXPECT_EQ(joined.video()->packets, videoPackets);
    EXPECT_EQ(joined.audio()->packets, audioPackets);
    // Each later part keeps its audio encoder's lead-in (about 23 ms) so that
    // its sound stays in step with its picture.
    EXPECT_NEAR(joined.duration, durations, 0.1);
    EXPECT_NEAR(joined.video()->duration, joined.audio()->duration, 0.1) << "picture and sound end together";
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << qPrintable(errors);
}

INSTANTIATE_TEST_SUITE_P(Containers, JoinTest, ::testing::Values("mp4", "mkv"));

TEST(Join, IncompatibleClipsAreRefused)
{
    Parts parts;
    makeParts(parts, "mp4");
    const QString smaller = parts.folder.filePath("smaller.mp4");
    ConvertRequest request;
    request.width = 160;
    request.height = 120;
    ASSERT_EQ(convertFile(fixtures::h264AacMp4(), smaller, request), 1);
    const QString soundOnly = parts.folder.filePath("sound.m4a");
    ASSERT_EQ(convertFile(fixtures::h264AacMp4(), soundOnly), 1);

    const QString output = parts.folder.filePath("joined.mp4");
    EngineErrorLog log;
    EXPECT_EQ(join({parts.paths[0], smaller}, output), MEDIACORE_FAILED);
    EXPECT_TRUE(log.mentions("clip 2 is encoded differently from the first"));
    EXPECT_EQ(join({parts.paths[0], soundOnly}, output), MEDIACORE_FAILED);
    EXPECT_TRUE(log.mentions("clip 2 holds other streams than the first"));
    EXPECT_EQ(join({parts.paths[0], fixtures::hevcMkv()}, output), MEDIACORE_FAILED);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(folderEntries(parts.folder.path()).size(), 5) << "only the inputs remain";
}

TEST(Join, RefusesWhatItCannotDo)
{
    QTemporaryDir folder;
    MediaJoinHandle job = apiMediaJoinCreate();
    EXPECT_GT(apiMediaJoinSetOutputPath(job, utf8(folder.filePath("j.mp4")).constData()), 0);
    EXPECT_EQ(apiMediaJoinAddMediaClip(job, utf8(folder.filePath("missing.mp4")).constData(), 0, 0), 0);
    EXPECT_EQ(apiMediaJoinAddMediaClip(job, utf8(fixtures::h264AacMp4()).constData(), 1000, 0), 0);
    EXPECT_EQ(apiMediaJoinAddMediaClip(job, utf8(fixtures::h264AacMp4()).constData(), 0, 0), 1);
    EXPECT_EQ(apiMediaJoinAddMediaClip(job, utf8(fixtures::h264AacMp4()).constData(), 0, 0), 2);
    EXPECT_LT(apiMediaJoinSetVideoCodec(job, "libx264"), 0);
    EXPECT_EQ(apiMediaJoinStart(job), MEDIACORE_FAILED) << "a refused codec makes Start fail";
    apiMediaJoinClose(job);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());

    // No clip at all.
    job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(folder.filePath("j.mp4")).constData());
    EXPECT_EQ(apiMediaJoinStart(job), MEDIACORE_FAILED);
    apiMediaJoinClose(job);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

TEST(Join, StoppedJoinLeavesNothing)
{
    QTemporaryDir folder;
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(folder.filePath("j.mp4")).constData());
    apiMediaJoinAddMediaClip(job, utf8(fixtures::h264AacMp4()).constData(), 0, 0);
    EXPECT_EQ(apiMediaJoinStop(job), 1);
    EXPECT_EQ(apiMediaJoinStart(job), MEDIACORE_STOPPED);
    apiMediaJoinClose(job);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

}  // namespace

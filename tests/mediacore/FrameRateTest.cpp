// Frame rates asked for in decimals, as the settings give them: the NTSC
// rates are written as their exact fractions, which players show as 23.976
// and which MPEG-2 takes, and whole rates as whole numbers; a rate too low
// for the clip keeps its first picture.
#include "EngineTestSupport.h"
#include "common/NumberedPictures.h"
#include "common/QtPrinters.h"

#include <gtest/gtest.h>

TEST(FrameRates, AskedRatesAreWrittenAsTheirExactFractions)
{
    struct Case {
        double fps;
        const char* extension;
        const char* written;  // ffprobe's r_frame_rate and avg_frame_rate
    };
    const Case cases[] = {
        {23.976, "mp4", "24000/1001"}, {29.97, "mp4", "30000/1001"}, {59.94, "mp4", "60000/1001"},
        {29.97, "mpg", "30000/1001"},  {24, "mp4", "24/1"},          {30, "mp4", "30/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 fps into %2").arg(c.fps).arg(c.extension).toStdString());
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("out.") + c.extension);
        ConvertRequest request;
        request.fps = c.fps;
        ASSERT_EQ(convertFile(fixtures::h264AacMp4(), output, request), 1);
        const ProbedMedia probed = ffprobe(output);
        ASSERT_TRUE(probed.ok && probed.video());
        EXPECT_EQ(probed.video()->raw.value("r_frame_rate").toString(), c.written);
        EXPECT_EQ(probed.video()->raw.value("avg_frame_rate").toString(), c.written);
    }
}

// A rate whose period is longer than the clip: the frame-rate step would
// round every picture away (the output held sound only) and what it keeps
// would last a whole period (at 0.000001 fps, eleven days). The output holds
// the clip's first picture, shown for the clip's length.
TEST(FrameRates, RateTooLowForTheClipKeepsItsFirstPictureForTheClipsLength)
{
    const QString clip = fixtures::numberedPictures(QStringLiteral("mp4"));  // 5 s
    ASSERT_FALSE(clip.isEmpty());
    // At 0.15 (a period of 6.7 s) the step keeps one picture, the last of
    // its period's first half, lasting the whole period; below, none.
    for (const double fps : {0.15, 0.1, 0.01, 0.001, 0.000001}) {
        SCOPED_TRACE(QStringLiteral("%1 fps").arg(fps).toStdString());
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("out.mp4"));
        ConvertRequest request;
        request.fps = fps;
        ASSERT_EQ(convertFile(clip, output, request), 1);
        const ProbedMedia probed = ffprobe(output, true);
        ASSERT_TRUE(probed.ok);
        ASSERT_TRUE(probed.video()) << "the picture was dropped";
        EXPECT_EQ(probed.video()->packets, 1);
        EXPECT_EQ(fixtures::numbersShown(output), QList<int>{0}) << "the clip's first picture";
        EXPECT_NEAR(probed.video()->duration, 5.0, 0.05);
        EXPECT_LT(probed.duration, 5.1);
        ASSERT_TRUE(probed.audio());
        EXPECT_NEAR(probed.audio()->duration, 5.0, 0.05);
    }
}

// The same for a kept range shorter than the period: the range's first
// picture, shown for the range's length.
TEST(FrameRates, RateTooLowForTheRangeKeepsItsFirstPicture)
{
    const QString clip = fixtures::numberedPictures(QStringLiteral("mp4"));
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.mp4"));
    ConvertRequest request;
    request.fps = 1;
    request.cut = std::make_pair(int64_t(2'000'000), int64_t(2'400'000));  // pictures 50 to 59
    ASSERT_EQ(convertFile(clip, output, request), 1);
    const ProbedMedia probed = ffprobe(output, true);
    ASSERT_TRUE(probed.ok);
    ASSERT_TRUE(probed.video()) << "the picture was dropped";
    EXPECT_EQ(fixtures::numbersShown(output), QList<int>{50 % fixtures::kNumberedCycle});
    EXPECT_NEAR(probed.video()->duration, 0.4, 0.05);
    EXPECT_LT(probed.duration, 0.45);
}

// A container whose readers show every picture for the rate's period (AVI,
// Ogg, MPEG-TS) cannot show it for the clip's length: such a rate is refused
// there, as a rate of 0 is, and nothing is left behind.
TEST(FrameRates, RateTooLowForAContainerThatShowsWholePeriodsIsRefused)
{
    const QString clip = fixtures::numberedPictures(QStringLiteral("mp4"));
    ASSERT_FALSE(clip.isEmpty());
    for (const char* extension : {"avi", "ts", "ogv"}) {
        SCOPED_TRACE(extension);
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("out.") + extension);
        ConvertRequest request;
        request.fps = 0.1;
        MediaConvertHandle job = prepareConversion(clip, output, request);
        EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
        const char* detail = nullptr;
        EXPECT_EQ(apiMediaConvertGetFailure(job, &detail), MEDIACORE_REASON_TARGET_SETTINGS);
        EXPECT_TRUE(QString::fromUtf8(detail ? detail : "").contains(QStringLiteral("frame rate out of range")))
            << (detail ? detail : "");
        apiMediaConvertClose(job);
        EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
        // A rate the clip holds a picture of converts.
        request.fps = 1;
        EXPECT_EQ(convertFile(clip, output, request), 1);
    }
}

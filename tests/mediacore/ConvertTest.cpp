// Conversion jobs: what ffprobe finds in the output, for settings given and
// left unset, and the refusals of settings that cannot be honoured.
#include "EngineLog.h"
#include "EngineTestSupport.h"
#include "common/NumberedPictures.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr double kFrame = 1.0 / 25;  // every fixture runs at 25 fps

struct Expected {
    QString vcodec;  // empty: no video stream
    int width = 0;
    int height = 0;
    double fps = 25;
    QString acodec;  // empty: no audio stream
    int channels = 0;
    int sampleRate = 0;
    double duration = 0;  // seconds; 0: the input's, as ffprobe reports it
};

struct ConvertCase {
    const char* label;
    std::function<QString()> fixture;
    const char* extension;
    ConvertRequest request;
    Expected expected;
};

// Test names and messages show the case by its label.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.label; }

class ConvertTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTest, OutputIsWhatWasAsked)
{
    const ConvertCase& c = GetParam();
    const QString input = c.fixture();
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QString("out.") + c.extension);
    ASSERT_EQ(convertFile(input, output, c.request), 1);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{QString("out.") + c.extension}) << "no temporary file left";

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    const Expected& e = c.expected;
    const ProbedStream* video = probed.video();
    if (e.vcodec.isEmpty()) {
        EXPECT_EQ(video, nullptr);
    } else {
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->codecName, e.vcodec);
        EXPECT_EQ(video->width, e.width);
        EXPECT_EQ(video->height, e.height);
        EXPECT_NEAR(video->frameRate, e.fps, 0.01);
        EXPECT_EQ(video->rotation, 0) << "the picture is written upright";
    }
    const ProbedStream* audio = probed.audio();
    if (e.acodec.isEmpty()) {
        EXPECT_EQ(audio, nullptr);
    } else {
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->codecName, e.acodec);
        EXPECT_EQ(audio->channels, e.channels);
        EXPECT_EQ(audio->sampleRate, e.sampleRate);
    }
    // Within a frame, plus one audio packet of encoder delay at most.
    const double duration = e.duration > 0 ? e.duration : ffprobe(input).duration;
    EXPECT_NEAR(probed.duration, duration, kFrame + 0.03);
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << qPrintable(errors);
}

ConvertRequest given(std::function<void(ConvertRequest&)> set)
{
    ConvertRequest r;
    set(r);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConvertTest,
    ::testing::Values(
        ConvertCase{"every_setting_given",
                    fixtures::h264AacMp4,
                    "mp4",
                    given([](ConvertRequest& r) {
                        r.vcodec = "libx264";
                        r.width = 160;
                        r.height = 120;
                        r.videoKbps = 300;
                        r.fps = 15;
                        r.acodec = "aac";
                        r.audioKbps = 64;
                        r.channels = 1;
                        r.sampleRate = 22050;
                    }),
                    {"h264", 160, 120, 15, "aac", 1, 22050, 3.0}},
        ConvertCase{"codec_names_not_encoder_names",
                    fixtures::mpeg4Mp3Avi,
                    "avi",
                    given([](ConvertRequest& r) {
                        r.vcodec = "mpeg4";
                        r.acodec = "mp3";
                    }),
                    {"mpeg4", 320, 240, 25, "mp3", 1, 44100, 0}},
        ConvertCase{
            "unset_keeps_hevc_in_mp4", fixtures::hevcMkv, "mp4", {}, {"hevc", 320, 240, 25, "aac", 1, 44100, 2.0}},
        ConvertCase{"unset_keeps_vp9_opus_in_mkv",
                    fixtures::vp9OpusWebm,
                    "mkv",
                    {},
                    {"vp9", 320, 240, 25, "opus", 1, 48000, 2.0}},
        // WebM cannot hold H.264 or AAC: its usual codecs are used instead.
        ConvertCase{"unset_falls_back_to_container_codecs",
                    fixtures::h264AacMp4,
                    "webm",
                    {},
                    {"vp9", 320, 240, 25, "opus", 2, 48000, 3.0}},
        ConvertCase{"audio_container_drops_picture",
                    fixtures::h264AacMp4,
                    "mp3",
                    given([](ConvertRequest& r) {
                        r.vcodec = "libx264";  // left over from a video preset
                        r.width = 1280;
                        r.height = 720;
                        r.acodec = "libmp3lame";
                        r.audioKbps = 128;
                    }),
                    {"", 0, 0, 0, "mp3", 2, 44100, 3.0}},
        ConvertCase{"m4a_is_sound_only", fixtures::h264AacMp4, "m4a", {}, {"", 0, 0, 0, "aac", 2, 44100, 3.0}},
        ConvertCase{"odd_size_made_even", fixtures::oddSizeMp4, "mp4", {}, {"h264", 320, 240, 25, "", 0, 0, 1.0}},
        ConvertCase{"odd_asked_size_made_even",
                    fixtures::h264AacMp4,
                    "mp4",
                    given([](ConvertRequest& r) {
                        r.width = 201;
                        r.height = 151;
                    }),
                    {"h264", 200, 150, 25, "aac", 2, 44100, 3.0}},
        ConvertCase{"rotation_applied", fixtures::rotatedMp4, "mkv", {}, {"h264", 240, 320, 25, "aac", 2, 44100, 3.0}},
        ConvertCase{"cover_is_not_video", fixtures::audioWithCover, "mp4", {}, {"", 0, 0, 0, "mp3", 1, 44100, 3.0}},
        ConvertCase{"surround_to_stereo",
                    fixtures::surroundAc3Mkv,
                    "mp4",
                    given(
                        [](ConvertRequest& r) {
                            r.acodec = "aac";
                            r.channels = 2;
                        }),
                    {"h264", 320, 240, 25, "aac", 2, 48000, 2.0}},
        ConvertCase{"surround_kept", fixtures::surroundAc3Mkv, "mkv", {}, {"h264", 320, 240, 25, "ac3", 6, 48000, 2.0}},
        ConvertCase{"cut_gives_the_range",
                    fixtures::h264AacMp4,
                    "mp4",
                    given([](ConvertRequest& r) { r.cut = std::make_pair(int64_t(1000000), int64_t(2200000)); }),
                    {"h264", 320, 240, 25, "aac", 2, 44100, 1.2}},
        // Containers without an index of key pictures; the range starts between them.
        ConvertCase{"cut_of_mpeg_ts_gives_the_range",
                    [] { return fixtures::numberedPictures("ts"); },
                    "mp4",
                    given([](ConvertRequest& r) { r.cut = std::make_pair(int64_t(1320000), int64_t(4320000)); }),
                    {"h264", 160, 120, 25, "aac", 2, 44100, 3.0}},
        ConvertCase{"cut_of_mpeg_ps_gives_the_range",
                    [] { return fixtures::numberedPictures("mpg"); },
                    "mp4",
                    given([](ConvertRequest& r) {
                        r.vcodec = "libx264";
                        r.acodec = "aac";
                        r.cut = std::make_pair(int64_t(1320000), int64_t(4320000));
                    }),
                    {"h264", 160, 120, 25, "aac", 1, 48000, 3.0}},
        ConvertCase{"cut_past_the_end_stops_at_the_end",
                    fixtures::mpeg4Mp3Avi,
                    "mkv",
                    given([](ConvertRequest& r) { r.cut = std::make_pair(int64_t(1500000), int64_t(9000000)); }),
                    {"mpeg4", 320, 240, 25, "mp3", 1, 44100, 0.5}}),
    [](const auto& info) { return std::string(info.param.label); });

// The converted picture is the input's picture as shown.
TEST(Convert, RotatedInputComesOutUpright)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("upright.mp4");
    ASSERT_EQ(convertFile(fixtures::rotatedMp4(), output), 1);
    const QString ours = folder.filePath("ours.gray");
    const QString reference = folder.filePath("reference.gray");
    ASSERT_TRUE(fixtures::runFfmpeg({"-i", output, "-frames:v", "1", "-pix_fmt", "gray", "-f", "rawvideo", ours}));
    ASSERT_TRUE(fixtures::runFfmpeg(
        {"-i", fixtures::rotatedMp4(), "-frames:v", "1", "-pix_fmt", "gray", "-f", "rawvideo", reference}));
    QFile a(ours), b(reference);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray x = a.readAll(), y = b.readAll();
    ASSERT_EQ(x.size(), 240 * 320);
    ASSERT_EQ(x.size(), y.size());
    double difference = 0;
    for (int i = 0; i < x.size(); ++i)
        difference += std::abs(int(uint8_t(x[i])) - int(uint8_t(y[i])));
    EXPECT_LT(difference / x.size(), 4.0);
}

struct RefusalCase {
    const char* label;
    const char* extension;
    std::function<void(MediaConvertHandle)> set;
};

// Test names and messages show the case by its label.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A setting the engine cannot honour makes Start fail and leaves nothing.
TEST_P(RefusalTest, StartFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    const QString output = folder.filePath(QString("out.") + GetParam().extension);
    MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), output, {});
    GetParam().set(job);
    EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
    apiMediaConvertClose(job);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusalTest,
    ::testing::Values(RefusalCase{"unknown_video_codec", "mp4",
                                  [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertSetVcodec(h, "nonsense"), 0); }},
                      RefusalCase{"unknown_audio_codec", "mp4",
                                  [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertSetAcodec(h, "nonsense"), 0); }},
                      RefusalCase{"video_codec_container_cannot_hold", "webm",
                                  [](MediaConvertHandle h) { apiMediaConvertSetVcodec(h, "mpeg4"); }},
                      RefusalCase{"audio_codec_container_cannot_hold", "webm",
                                  [](MediaConvertHandle h) { apiMediaConvertSetAcodec(h, "libmp3lame"); }},
                      RefusalCase{"sample_rate_encoder_cannot_take", "webm",
                                  [](MediaConvertHandle h) { apiMediaConvertSetAudioEncodeContext(h, 2, 44100); }},
                      RefusalCase{"channels_encoder_cannot_take", "mp3",
                                  [](MediaConvertHandle h) { apiMediaConvertSetAudioEncodeContext(h, 6, 0); }},
                      RefusalCase{
                          "frame_size_out_of_range", "mp4",
                          [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertSetVideoFrameSize(h, 0, 20000), 0); }},
                      RefusalCase{"empty_cut_range", "mp4",
                                  [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertSetCutTime(h, 0, 0), 0); }},
                      RefusalCase{"cut_after_the_end", "mp4",
                                  [](MediaConvertHandle h) { apiMediaConvertSetCutTime(h, 50000000, 60000000); }},
                      RefusalCase{"subtitle_path_longer_than_its_field", "mp4",
                                  [](MediaConvertHandle h) {
                                      SUBTITLE_PARAM subtitle{};
                                      memset(subtitle.subtitle_path, 'a', sizeof subtitle.subtitle_path);
                                      EXPECT_LT(apiMediaConvertSetSubtitle(h, subtitle), 0);
                                  }},
                      RefusalCase{"crop_larger_than_the_picture", "mp4",
                                  [](MediaConvertHandle h) {
                                      apiMediaConvertSetCropSize(h, RECT{200, 0, 200, 0});
                                  }},
                      RefusalCase{"crop_larger_than_the_turned_picture", "mp4",
                                  [](MediaConvertHandle h) {
                                      // 320 wide, but 240 once turned.
                                      apiMediaConvertSetRotateAngle(h, 90);
                                      apiMediaConvertSetCropSize(h, RECT{120, 0, 120, 0});
                                  }},
                      RefusalCase{"negative_crop", "mp4",
                                  [](MediaConvertHandle h) {
                                      EXPECT_LT(apiMediaConvertSetCropSize(h, RECT{-2, 0, 0, 0}), 0);
                                  }},
                      RefusalCase{"rotation_not_a_quarter_turn", "mp4",
                                  [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertSetRotateAngle(h, 45), 0); }},
                      RefusalCase{"brightness_out_of_range", "mp4",
                                  [](MediaConvertHandle h) { EXPECT_LT(apiMediaConvertAdjustBCS(h, 256, 0, 0), 0); }},
                      RefusalCase{"watermark_path_longer_than_its_field", "mp4",
                                  [](MediaConvertHandle h) {
                                      IMAGE_WATERMARK_PARAM mark{};
                                      memset(mark.path, 'a', sizeof mark.path);
                                      EXPECT_LT(apiMediaConvertAddImageWatermask(h, mark), 0);
                                  }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Convert, OutputPathsThatCannotBeWritten)
{
    QTemporaryDir folder;
    const QString taken = folder.filePath("taken.mp4");
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
    }
    MediaConvertHandle job = apiMediaConvertCreate();
    ASSERT_GT(apiMediaConvertSetInputMedia(job, utf8(fixtures::h264AacMp4()).constData()), 0);
    EXPECT_LE(apiMediaConvertSetOutputPath(job, utf8(taken).constData()), 0) << "an existing file is never replaced";
    EXPECT_LE(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("missing/out.mp4")).constData()), 0);
    EXPECT_LE(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("no-extension")).constData()), 0);
    EXPECT_LE(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("out.unknownext")).constData()), 0);
    EXPECT_LE(apiMediaConvertSetOutputPath(job, nullptr), 0);
    EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
    apiMediaConvertClose(job);
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's own file"));

    // A folder that exists but where nothing can be created, even by root.
    EXPECT_EQ(convertFile(fixtures::h264AacMp4(), "/proc/converter-test-output.mp4"), MEDIACORE_FAILED);
    EXPECT_FALSE(QFile::exists("/proc/converter-test-output.mp4"));
}

// A second Start reads the input afresh; when the file has gone since, Start
// fails, leaves nothing and says that the input cannot be read.
TEST(Convert, secondStartReadsTheInputAgain)
{
    QTemporaryDir folder;
    const QString input = folder.filePath("input.mp4");
    ASSERT_TRUE(QFile::copy(fixtures::h264AacMp4(), input));
    MediaConvertHandle job = apiMediaConvertCreate();
    ASSERT_GT(apiMediaConvertSetInputMedia(job, utf8(input).constData()), 0);
    ASSERT_GT(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("first.mkv")).constData()), 0);
    ASSERT_EQ(apiMediaConvertStart(job), 1);

    ASSERT_TRUE(QFile::remove(input));
    ASSERT_GT(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("second.mkv")).constData()), 0);
    {
        EngineErrorLog log;
        EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
        EXPECT_TRUE(log.mentions("input cannot be read")) << qPrintable(log.lines().join('\n'));
    }
    ASSERT_TRUE(QFile::copy(fixtures::h264AacMp4(), input));
    ASSERT_GT(apiMediaConvertSetOutputPath(job, utf8(folder.filePath("third.mkv")).constData()), 0);
    EXPECT_EQ(apiMediaConvertStart(job), 1) << "the input is read again from its start";
    apiMediaConvertClose(job);
    EXPECT_EQ(folderEntries(folder.path()), (QStringList{"first.mkv", "input.mp4", "third.mkv"}));
    EXPECT_NEAR(ffprobe(folder.filePath("third.mkv")).duration, ffprobe(folder.filePath("first.mkv")).duration, kFrame);
}

// A clip long enough that converting it takes far longer than stopping it.
QString longClip()
{
    return fixtures::mediaFixture(
        {"long",
         "mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=20", "-f", "lavfi", "-i", "sine=frequency=300:duration=20",
          "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest"}});
}

TEST(Convert, StopFromAnotherThreadEndsStartAndLeavesNothing)
{
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(longClip(), folder.filePath("stopped.mp4"),
                                               given([](ConvertRequest& r) { r.vcodec = "libx264"; }));
    std::atomic<int32_t> result{0};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = apiMediaConvertStart(job);
        finished = true;
    });
    // Poll as the app's timer does until the job is under way; progress never falls.
    int32_t last = 0;
    for (int i = 0; i < 2000 && last < 2 && !finished; ++i) {
        const int32_t now = apiMediaConvertGetProgress(job);
        ASSERT_GE(now, last);
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(finished) << "the job must still be running when it is stopped";
    const auto stopAt = std::chrono::steady_clock::now();
    EXPECT_EQ(apiMediaConvertStop(job), 1);
    worker.join();
    const auto waited = std::chrono::steady_clock::now() - stopAt;
    // Generous bound: only a stop that is not honoured comes near it.
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(result.load(), MEDIACORE_STOPPED);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
    EXPECT_EQ(apiMediaConvertClose(job), 1);
}

TEST(Convert, StopBeforeStartMakesStartReturnAtOnce)
{
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), folder.filePath("never.mp4"), {});
    EXPECT_EQ(apiMediaConvertStop(job), 1);
    EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_STOPPED);
    apiMediaConvertClose(job);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

TEST(Convert, CloseWhileRunningStopsAndWaits)
{
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(longClip(), folder.filePath("closed.mp4"), {});
    std::atomic<int32_t> result{0};
    std::thread worker([&] { result = apiMediaConvertStart(job); });
    for (int i = 0; i < 2000 && apiMediaConvertGetProgress(job) < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(apiMediaConvertClose(job), 1);
    worker.join();
    EXPECT_EQ(result.load(), MEDIACORE_STOPPED);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

TEST(Convert, ProgressEndsAtHundred)
{
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(fixtures::mpeg4Mp3Avi(), folder.filePath("p.mkv"), {});
    EXPECT_EQ(apiMediaConvertGetProgress(job), 0);
    EXPECT_EQ(apiMediaConvertStart(job), 1);
    EXPECT_EQ(apiMediaConvertGetProgress(job), 100);
    apiMediaConvertClose(job);
}

}  // namespace

namespace {

// Every picture of the input comes out, the last one included, and the
// output is an ordinary file of the user's (umask applies, not 0600).
TEST(Convert, KeepsEveryFrameAndUsualPermissions)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("all.mkv");
    const mode_t mask = umask(022);
    const int32_t result = convertFile(fixtures::h264AacMp4(), output);
    umask(mask);
    ASSERT_EQ(result, 1);
    const ProbedMedia in = ffprobe(fixtures::h264AacMp4(), true);
    const ProbedMedia out = ffprobe(output, true);
    ASSERT_TRUE(out.ok && out.video());
    EXPECT_EQ(out.video()->packets, in.video()->packets);
    EXPECT_EQ(QFile::permissions(output) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

}  // namespace

// Join jobs: stream copy of clips in call order into one file that plays
// straight through, and refusal of clips that cannot be joined that way.
#include "EngineLog.h"
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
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
    // Each later part leaves out its sound encoder's priming (one packet),
    // and at most the last sound packet of the part before it, whose
    // decoded frame would run past that part's picture.
    const qint64 joins = parts.paths.size() - 1;
    EXPECT_LE(joined.audio()->packets, audioPackets - joins);
    EXPECT_GE(joined.audio()->packets, audioPackets - 2 * joins);
    EXPECT_NEAR(joined.duration, durations, 0.1);
    EXPECT_NEAR(joined.video()->duration, joined.audio()->duration, 0.1) << "picture and sound end together";
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << qPrintable(errors);
}

INSTANTIATE_TEST_SUITE_P(Containers, JoinTest, ::testing::Values("mp4", "mkv"));

// The picture's length: from its first picture to the end of its last, as
// ffprobe reads their times (25 fps).
double pictureLength(const QString& path)
{
    const QList<double> times = fixtures::pictureTimes(path);
    return times.isEmpty() ? 0 : times.last() + 0.04 - times.first();
}

TEST(Join, SoundStaysWithItsPictureAcrossEveryJoin)
{
    struct Case {
        const char* label;
        const char* extension;
        std::vector<std::pair<int64_t, int64_t>> ranges;  // microseconds of the fixture, one part each
        int copies;                                       // each part joined this many times in a row
    };
    const Case cases[] = {
        {"four one-second parts (mp4)", "mp4", {{0, 1000000}, {1000000, 2000000}, {2000000, 3000000}, {3000000, 4000000}}, 1},
        {"four one-second parts (mkv)", "mkv", {{0, 1000000}, {1000000, 2000000}, {2000000, 3000000}, {3000000, 4000000}}, 1},
        // Cut on picture boundaries, so that each part on its own keeps its
        // sound with its picture.
        {"a cut-out's two parts", "mp4", {{0, 1320000}, {2120000, 4000000}}, 1},
        {"thirty one-second parts", "mp4", {{0, 1000000}}, 30},
    };
    const QString source = fixtures::flashAndBeepMkv();
    ASSERT_FALSE(source.isEmpty());
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QStringList clips;
        QList<double> expected;  // where the marks belong in the join
        double length = 0;       // the parts' pictures together
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const auto [from, to] = c.ranges[i];
            const QString part = folder.filePath(QStringLiteral("part%1.%2").arg(i).arg(c.extension));
            ConvertRequest request;
            request.vcodec = "libx264";
            request.acodec = "aac";
            request.cut = c.ranges[i];
            ASSERT_EQ(convertFile(source, part, request), 1) << c.label;
            const double partLength = pictureLength(part);
            for (int copy = 0; copy < c.copies; ++copy) {
                for (int second = 0; second < 4; ++second) {
                    const double mark = second + fixtures::kMarkInSecond;
                    if (mark * 1e6 >= double(from) && mark * 1e6 < double(to))
                        expected << length + mark - double(from) / 1e6;
                }
                clips << part;
                length += partLength;
            }
        }
        const QString output = folder.filePath(QStringLiteral("joined.%1").arg(c.extension));
        ASSERT_GE(join(clips, output), 0) << c.label;

        // Times count from the first picture: a Matroska file starts its
        // picture after its sound's priming.
        const double first = fixtures::pictureTimes(output).value(0);
        const double joins = clips.size() - 1;
        // Each part's pictures follow the last before them by one frame,
        // however many joins came before.
        EXPECT_EQ(fixtures::picturesOffTheirGrid(fixtures::pictureTimes(output), "25").toStdString(), "") << c.label;
        EXPECT_NEAR(pictureLength(output), length, 2e-6) << c.label;
        EXPECT_NEAR(ffprobe(output).duration - first, length, 0.025 + 0.002 * joins) << c.label;
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(output), QString()) << c.label;
        EXPECT_EQ(fixtures::decodeWarnings(output), QString()) << c.label;
        // Every flash is seen where its part puts it and its beep is heard
        // with it: whole sound packets are copied, so within half of one
        // (the container's millisecond and the part's own sync aside).
        const double halfPacket = 1024.0 / 44100 / 2;
        QList<double> flashes = fixtures::flashTimes(output);
        for (double& flash : flashes)
            flash -= first;
        const QList<double> beeps = fixtures::beepTimes(output);
        ASSERT_EQ(flashes.size(), expected.size()) << c.label;
        ASSERT_EQ(beeps.size(), expected.size()) << c.label;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(flashes[i], expected[i], 2e-6) << c.label << ", flash " << i;
            EXPECT_NEAR(beeps[i] - first, flashes[i], halfPacket + 0.001) << c.label << ", beep " << i;
        }
    }
}

TEST(Join, PicturesKeepTheirGridOverTwoHundredJoinsInEveryContainer)
{
    // 29.97 fps, which a container counting in milliseconds rounds and whose
    // frame rate it may guess as 30: short clips of two lengths, 200 joins.
    const QString rate = QStringLiteral("30000/1001");
    const QString source = fixtures::flashAndBeepMkv(2, rate, 48000);
    ASSERT_FALSE(source.isEmpty());
    const struct {
        const char* extension;
        const char* acodec;
        double rounding;  // how far the container's own times may lie from the grid, seconds
    } cases[] = {{"mkv", "aac", 0.001 + 1e-6}, {"flv", "libmp3lame", 0.001 + 1e-6}, {"ts", "aac", 2e-6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        QTemporaryDir folder;
        QStringList clips;
        for (const auto& range : {std::pair<int64_t, int64_t>{300000, 600000}, {1300000, 1720000}}) {
            ConvertRequest request;
            request.vcodec = "libx264";
            request.acodec = c.acodec;
            request.sampleRate = QString(c.extension) == "flv" ? 44100 : 48000;
            request.cut = range;
            clips << folder.filePath(QStringLiteral("%1.%2").arg(range.first).arg(c.extension));
            ASSERT_EQ(convertFile(source, clips.last(), request), 1);
        }
        QStringList many;
        for (int i = 0; i < 100; ++i)
            many << clips;
        const QString output = folder.filePath(QStringLiteral("joined.%1").arg(c.extension));
        MediaJoinHandle job = apiMediaJoinCreate();
        apiMediaJoinSetOutputPath(job, utf8(output).constData());
        for (const QString& clip : many)
            apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0);
        apiMediaJoinSetAudioCodec(job, "copy");
        apiMediaJoinSetVideoCodec(job, "copy");
        ASSERT_GE(apiMediaJoinStart(job), 0);
        apiMediaJoinClose(job);

        const QList<double> pictures = fixtures::pictureTimes(output);
        const qsizetype expected =
            100 * (fixtures::pictureTimes(clips[0]).size() + fixtures::pictureTimes(clips[1]).size());
        ASSERT_EQ(pictures.size(), expected);
        const double period = fixtures::framePeriod(rate);
        double worst = 0;
        for (qsizetype i = 0; i < pictures.size(); ++i)
            worst = std::max(worst, std::abs(pictures[i] - pictures[0] - i * period));
        EXPECT_LE(worst, c.rounding) << "pictures drift from their grid";
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(output).toStdString(), "");
        EXPECT_EQ(fixtures::decodeWarnings(output).toStdString(), "");
    }
}

// Every difference the engine names when it refuses `clips`, one a line:
// "2 video frame size: 320x240, 160x120".
QString joinDifferences(const QStringList& clips, const QString& output, int32_t* result)
{
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(output).constData());
    for (const QString& clip : clips)
        EXPECT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0) << qPrintable(clip);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    *result = apiMediaJoinStart(job);
    const int32_t count = apiMediaJoinGetDifferences(job, nullptr, 0);
    EXPECT_GE(count, 0);
    std::vector<MEDIA_CLIP_DIFFERENCE> differences(size_t(std::max(count, 0)));
    EXPECT_EQ(apiMediaJoinGetDifferences(job, differences.data(), count), count);
    apiMediaJoinClose(job);
    const QMap<int32_t, QString> kinds{{MEDIACORE_DIFFER_STREAMS, "streams"},
                                       {MEDIACORE_DIFFER_CODEC, "codec"},
                                       {MEDIACORE_DIFFER_FRAME_SIZE, "frame size"},
                                       {MEDIACORE_DIFFER_PIXEL_FORMAT, "pixel format"},
                                       {MEDIACORE_DIFFER_FRAME_RATE, "frame rate"},
                                       {MEDIACORE_DIFFER_SAMPLE_RATE, "sample rate"},
                                       {MEDIACORE_DIFFER_CHANNELS, "channels"},
                                       {MEDIACORE_DIFFER_TURN, "turn"},
                                       {MEDIACORE_DIFFER_SET_UP, "set-up"},
                                       {MEDIACORE_DIFFER_COLOUR, "colour"},
                                       {MEDIACORE_DIFFER_SHAPE, "shape"}};
    QStringList lines;
    for (const MEDIA_CLIP_DIFFERENCE& d : differences)
        lines << QStringLiteral("%1 %2 %3: %4, %5")
                     .arg(d.clip)
                     .arg(d.sound ? "audio" : "video", kinds.value(d.what, QString::number(d.what)),
                          QString::fromUtf8(d.first), QString::fromUtf8(d.other));
    return lines.join('\n');
}

// A FLAC of one second of a sine at `frequency`, coded with `options` besides.
QString sineFlac(int frequency, const QStringList& options = {})
{
    return fixtures::sine(frequency, QStringLiteral("flac"), QStringList{"-c:a", "flac"} + options);
}

// Joins `clips` and tells what the engine found differing.
MEDIA_CLIP_DIFFERENCE joinDifference(const QStringList& clips, const QString& output, int32_t* result)
{
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(output).constData());
    for (const QString& clip : clips)
        EXPECT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0) << qPrintable(clip);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    *result = apiMediaJoinStart(job);
    MEDIA_CLIP_DIFFERENCE difference{};
    EXPECT_GE(apiMediaJoinGetDifference(job, &difference), 0);
    apiMediaJoinClose(job);
    return difference;
}

TEST(Join, IncompatibleClipsAreRefusedNamingWhatDiffers)
{
    // Outputs of one target that differ in one thing each, as a batch makes
    // them from files of different kinds.
    Parts parts;
    makeParts(parts, "mp4");
    const auto convert = [&](const QString& name, std::function<void(ConvertRequest&)> change) {
        const QString path = parts.folder.filePath(name);
        ConvertRequest request;
        request.vcodec = "libx264";
        request.acodec = "aac";
        change(request);
        EXPECT_EQ(convertFile(fixtures::h264AacMp4(), path, request), 1) << qPrintable(name);
        return path;
    };
    const QString at24 = convert("24.mp4", [](ConvertRequest& r) { r.fps = 24; });
    const QString at30 = convert("30.mp4", [](ConvertRequest& r) { r.fps = 30; });
    const QString smaller = convert("smaller.mp4", [](ConvertRequest& r) { r.width = 160, r.height = 120; });
    const QString at48k = convert("48k.mp4", [](ConvertRequest& r) { r.sampleRate = 48000; });
    const QString mono = convert("mono.mp4", [](ConvertRequest& r) { r.channels = 1; });
    const QString soundOnly = parts.folder.filePath("sound.m4a");
    ASSERT_EQ(convertFile(fixtures::h264AacMp4(), soundOnly), 1);
    const QString part = parts.paths[0];
    // Sited apart and encoded otherwise: the siting hides no real difference.
    const QString sitedHigh = parts.folder.filePath("sited high.mp4");
    ConvertRequest sitedRequest;
    sitedRequest.vcodec = "libx264";
    sitedRequest.acodec = "aac";
    ASSERT_EQ(convertFile(fixtures::sitedChromaMp4("center"), sitedHigh, sitedRequest), 1);
    const auto vp9 = [](const char* sar) {
        return fixtures::anamorphic("mkv", "720x576", sar, {"-c:v", "libvpx-vp9", "-deadline", "realtime"});
    };

    struct Case {
        const char* label;
        QStringList clips;
        int32_t what;
        int clip;
        bool sound;
        const char* first;
        const char* other;
        const char* logged;
    };
    const Case cases[] = {
        {"24, 25 and 30 fps", {at24, part, at30}, MEDIACORE_DIFFER_FRAME_RATE, 2, false, "24", "25",
         "clip 2 has 25 frames per second, the first 24"},
        {"another frame size", {part, smaller}, MEDIACORE_DIFFER_FRAME_SIZE, 2, false, "320x240", "160x120",
         "clip 2 is 160x120, the first 320x240"},
        {"another sample rate", {part, part, at48k}, MEDIACORE_DIFFER_SAMPLE_RATE, 3, true, "44100", "48000",
         "clip 3's audio has 48000 Hz, the first's 44100 Hz"},
        {"fewer channels", {part, mono}, MEDIACORE_DIFFER_CHANNELS, 2, true, "2", "1",
         "clip 2's audio has 1 channels, the first's 2"},
        {"sound only", {part, soundOnly}, MEDIACORE_DIFFER_STREAMS, 2, false, "video+audio", "audio",
         "clip 2 holds only audio, the first video and audio"},
        {"another codec", {part, fixtures::hevcMkv()}, MEDIACORE_DIFFER_CODEC, 2, false, "h264", "hevc",
         "clip 2's video is hevc, the first's h264"},
        // The same size, rate and sound, from another encoder's settings.
        {"another profile", {part, fixtures::h264AacMp4()}, MEDIACORE_DIFFER_SET_UP, 2, false, "High@L2.0",
         "Constrained Baseline@L1.3", "clip 2's video is encoded as Constrained Baseline@L1.3, the first's as High@L2.0"},
        {"turned", {fixtures::h264AacMp4(), fixtures::rotatedMp4()}, MEDIACORE_DIFFER_TURN, 2, false, "0", "90",
         "clip 2 is turned 90 degrees, the first 0"},
        // One frame size shown in two shapes, told in the codec's set-up
        // (MPEG-2) or only by the container (VP9 in Matroska).
        {"16:9 and 4:3 in MPEG-2", {fixtures::anamorphicMpeg2("720x576", "64/45"),
         fixtures::anamorphicMpeg2("720x576", "16/15")}, MEDIACORE_DIFFER_SHAPE, 2, false, "16:9", "4:3",
         "clip 2 is shown at 4:3, the first at 16:9"},
        {"16:9 and 4:3 in VP9", {vp9("64/45"), vp9("16/15")}, MEDIACORE_DIFFER_SHAPE, 2, false, "16:9", "4:3",
         "clip 2 is shown at 4:3, the first at 16:9"},
        {"HD told in bt709 and in bt601", {fixtures::hdBarsMp4(true), fixtures::hdBarsBt601Mp4()},
         MEDIACORE_DIFFER_COLOUR, 2, false, "bt709", "smpte170m",
         "clip 2's colour is told as smpte170m, the first's as bt709"},
        // FLAC's stream information tells the bits per sample a decoder reads.
        {"FLAC of 16 and 24 bits", {sineFlac(440), sineFlac(880, {"-sample_fmt", "s32"})}, MEDIACORE_DIFFER_SET_UP,
         2, true, "16-bit", "24-bit", "clip 2's audio is encoded as 24-bit, the first's as 16-bit"},
        {"another profile, sited otherwise", {sitedHigh, fixtures::sitedChromaMp4("left")}, MEDIACORE_DIFFER_SET_UP, 2,
         false, "High@L3.0", "Constrained Baseline@L3.0",
         "clip 2's video is encoded as Constrained Baseline@L3.0, the first's as High@L3.0"},
    };
    const QString output = parts.folder.filePath("joined.mp4");
    for (const Case& c : cases) {
        EngineErrorLog log;
        int32_t result = 0;
        const MEDIA_CLIP_DIFFERENCE difference = joinDifference(c.clips, output, &result);
        EXPECT_EQ(result, MEDIACORE_FAILED) << c.label;
        EXPECT_EQ(difference.what, c.what) << c.label;
        EXPECT_EQ(difference.clip, c.clip) << c.label;
        EXPECT_EQ(difference.sound, c.sound ? 1 : 0) << c.label;
        EXPECT_STREQ(difference.first, c.first) << c.label;
        EXPECT_STREQ(difference.other, c.other) << c.label;
        EXPECT_TRUE(log.mentions(c.logged)) << c.label << ": " << log.lines().join("\n").toStdString();
        EXPECT_FALSE(QFile::exists(output)) << c.label;
    }
    // Clips that can be joined tell no difference.
    int32_t result = 0;
    EXPECT_EQ(joinDifference({part, parts.paths[1]}, output, &result).what, MEDIACORE_DIFFER_NONE);
    EXPECT_GE(result, 0);
}

TEST(Join, FlacClipsJoinUnderAHeaderThatTellsTheirWholeLength)
{
    // Each FLAC's header tells its own length, frame sizes and fingerprint,
    // which differ for any two clips; the joined file's tells the length of
    // all, frames no larger than its largest block (a decoder refuses a
    // larger frame) and no fingerprint.
    const struct {
        const char* label;
        QStringList clips;
        int largestBlock;
    } cases[] = {
        {"440 and 880 Hz", {sineFlac(440), sineFlac(880)}, 4608},
        {"blocks of 1152, then of 4608", {sineFlac(440, {"-frame_size", "1152"}), sineFlac(880)}, 4608},
        {"three clips", {sineFlac(880), sineFlac(440), sineFlac(880)}, 4608},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (const QString& clip : c.clips)
            ASSERT_FALSE(clip.isEmpty());
        const QString output = folder.filePath(QStringLiteral("%1.flac").arg(c.label));
        EngineErrorLog log;
        int32_t result = 0;
        EXPECT_EQ(joinDifference(c.clips, output, &result).what, MEDIACORE_DIFFER_NONE);
        ASSERT_GE(result, 0) << log.lines().join("\n").toStdString();
        const double seconds = c.clips.size();
        printf("%s: %.6f s told, %.6f s decoded\n", c.label, ffprobe(output).duration,
               fixtures::decodedLength(output).soundSeconds);
        EXPECT_NEAR(ffprobe(output).duration, seconds, 1.0 / 44100) << "the length the joined file tells";
        QString errors;
        EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << errors.toStdString();
        EXPECT_NEAR(fixtures::decodedLength(output).soundSeconds, seconds, 1.0 / 44100);

        // The header as written: "fLaC", the stream information's block header, its 34 bytes.
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(42);
        ASSERT_TRUE(head.size() == 42 && head.startsWith("fLaC") && (head[4] & 0x7F) == 0)
            << "the joined file starts with its stream information";
        const auto byte = [&](int i) { return quint64(quint8(head[8 + i])); };
        EXPECT_EQ(byte(2) << 8 | byte(3), quint64(c.largestBlock)) << "the largest block";
        const quint64 samples = (byte(13) & 0x0F) << 32 | byte(14) << 24 | byte(15) << 16 | byte(16) << 8 | byte(17);
        EXPECT_EQ(samples, quint64(44100 * c.clips.size())) << "the samples it tells";
        EXPECT_EQ(head.mid(26, 16), QByteArray(16, '\0')) << "no fingerprint of one clip's sound";
    }
}

TEST(Join, ClipsThatDifferInSeveralWaysAreRefusedNamingEveryDifference)
{
    // Outputs of one target kept at their sources' sizes, rates and sound:
    // the refusal names all that differs, clip by clip, so that one more
    // conversion mends it. What follows from a named difference (H.264's
    // level from the size, AAC's set-up from its sample rate) is not named
    // again.
    QTemporaryDir folder;
    const auto convert = [&](const QString& name, std::function<void(ConvertRequest&)> change) {
        const QString path = folder.filePath(name);
        ConvertRequest request;
        request.vcodec = "libx264";
        request.acodec = "aac";
        change(request);
        EXPECT_EQ(convertFile(fixtures::h264AacMp4(), path, request), 1) << qPrintable(name);
        return path;
    };
    const QString kept = convert("kept.mp4", [](ConvertRequest&) {});
    const QString smaller = convert("smaller.mp4", [](ConvertRequest& r) { r.width = 160, r.height = 120; });
    const QString at30 = convert("30.mp4", [](ConvertRequest& r) { r.fps = 30; });
    const QString smallerAt30 = convert("smaller 30.mp4", [](ConvertRequest& r) {
        r.width = 160, r.height = 120;
        r.fps = 30;
    });
    const QString otherSound = convert("smaller 30 mono 48k.mp4", [](ConvertRequest& r) {
        r.width = 160, r.height = 120;
        r.fps = 30;
        r.channels = 1;
        r.sampleRate = 48000;
    });
    const QString mp3 = fixtures::sine(440, QStringLiteral("mp3"), {"-c:a", "libmp3lame"});
    ASSERT_FALSE(mp3.isEmpty());

    const struct {
        const char* label;
        QStringList clips;
        const char* named;
        const char* logged;
    } cases[] = {
        {"another size and rate", {kept, smallerAt30},
         "2 video frame size: 320x240, 160x120\n"
         "2 video frame rate: 25, 30",
         "join refused: clip 2 is 160x120, the first 320x240; clip 2 has 30 frames per second, the first 25"},
        {"another size, rate, sample rate and channels", {kept, otherSound},
         "2 video frame size: 320x240, 160x120\n"
         "2 video frame rate: 25, 30\n"
         "2 audio sample rate: 44100, 48000\n"
         "2 audio channels: 2, 1",
         "join refused: clip 2 is 160x120, the first 320x240; clip 2 has 30 frames per second, the first 25; "
         "clip 2's audio has 48000 Hz, the first's 44100 Hz; clip 2's audio has 1 channels, the first's 2"},
        {"one clip another size, the next another rate", {kept, smaller, at30, kept},
         "2 video frame size: 320x240, 160x120\n"
         "3 video frame rate: 25, 30",
         "join refused: clip 2 is 160x120, the first 320x240; clip 3 has 30 frames per second, the first 25"},
        {"sound alone in another codec and channels", {kept, mp3},
         "2 video streams: video+audio, audio\n"
         "2 audio codec: aac, mp3\n"
         "2 audio channels: 2, 1",
         "join refused: clip 2 holds only audio, the first video and audio; clip 2's audio is mp3, the first's aac; "
         "clip 2's audio has 1 channels, the first's 2"},
    };
    const QString output = folder.filePath("joined.mp4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EngineErrorLog log;
        int32_t result = 0;
        EXPECT_EQ(joinDifferences(c.clips, output, &result).toStdString(), c.named);
        EXPECT_EQ(result, MEDIACORE_FAILED);
        EXPECT_TRUE(log.mentions(c.logged)) << log.lines().join("\n").toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
    // A record of the first difference alone, as before.
    int32_t result = 0;
    const MEDIA_CLIP_DIFFERENCE first = joinDifference({kept, smallerAt30}, output, &result);
    EXPECT_EQ(first.what, MEDIACORE_DIFFER_FRAME_SIZE);
    EXPECT_STREQ(first.other, "160x120");
}

TEST(Join, OutputsSitedApartJoinTellingTheFirstClipsSiting)
{
    // Outputs of one target whose sources sited their chroma samples apart
    // (MPEG-1 centred, DV top left, a phone left): the join tells the first
    // clip's siting for every picture, in the set-up and in the stream
    // information that MPEG-TS repeats in its packets.
    const struct {
        const char* extension;
        const char* vcodec;
    } targets[] = {{"mp4", "libx264"}, {"ts", "libx264"}, {"mkv", "libx265"}};
    for (const auto& target : targets) {
        SCOPED_TRACE(target.extension);
        QTemporaryDir folder;
        QStringList clips;
        for (const char* siting : {"center", "left", "topleft"}) {
            clips << folder.filePath(QStringLiteral("%1.%2").arg(siting, target.extension));
            ConvertRequest request;
            request.vcodec = target.vcodec;
            request.acodec = "aac";
            ASSERT_EQ(convertFile(fixtures::sitedChromaMp4(siting), clips.last(), request), 1);
            ASSERT_EQ(ffprobe(clips.last()).video()->raw.value("chroma_location").toString(), siting);
        }
        const QString output = folder.filePath(QStringLiteral("joined.%1").arg(target.extension));
        EngineErrorLog log;
        int32_t result = 0;
        EXPECT_EQ(joinDifference(clips, output, &result).what, MEDIACORE_DIFFER_NONE);
        ASSERT_GE(result, 0);
        EXPECT_EQ(log.lines().join("\n").toStdString(), "");
        const ProbedMedia joined = ffprobe(output, true);
        ASSERT_TRUE(joined.video());
        EXPECT_EQ(joined.video()->raw.value("chroma_location").toString(), "center");
        EXPECT_EQ(joined.video()->packets, 75);
        EXPECT_EQ(fixtures::chromaSitingsShown(output).toStdString(), "center: 75");
        EXPECT_EQ(fixtures::decodeWarnings(output).toStdString(), "");
    }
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

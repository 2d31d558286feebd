// The rule that mends times against both sides of it. Honest files whose
// times are their content (long steps, still stretches, late sound, lying
// headers, files still being written) keep their length and every picture
// at its time, within a picture of the output. Damaged files (bits flipped
// in every kind of container) end with at most what they hold, their
// streams placed together. ffprobe and the ffmpeg command judge.
#include "EngineTestSupport.h"
#include "common/TimingCorpus.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using fixtures::HonestFile;

struct HonestCase {
    std::string label;
    std::function<HonestFile()> make;
    double fps = 0;  // the target's frame rate; 0 keeps the source's
    std::optional<std::pair<int64_t, int64_t>> cut;
    bool cheapSound = false;  // MP2 into Matroska: an hour of sound converts in seconds
};

void PrintTo(const HonestCase& c, std::ostream* os) { *os << c.label; }

HonestCase honestCase(std::string label, std::function<HonestFile()> make, double fps = 0,
                      std::optional<std::pair<int64_t, int64_t>> cut = std::nullopt, bool cheapSound = false)
{
    return {std::move(label), std::move(make), fps, cut, cheapSound};
}

std::vector<HonestCase> honestCases()
{
    std::vector<HonestCase> cases;
    for (const char* ext : {"mp4", "mov", "mkv"}) {
        const QString e = QString::fromLatin1(ext);
        for (const bool sound : {false, true}) {
            for (const bool bFrames : {true, false}) {
                for (const double fps : {0.0, 25.0}) {
                    const std::string tail = std::string(sound ? "_sound" : "_mute") + (bFrames ? "_bframes" : "")
                                             + (fps > 0 ? "_25fps" : "") + "_" + ext;
                    cases.push_back(honestCase("time_lapse_20s" + tail,
                                     [=] { return fixtures::timeLapse(20, e, sound, bFrames); }, fps));
                    cases.push_back(honestCase("still_screen" + tail,
                                     [=] { return fixtures::stillScreen(e, sound, bFrames); }, fps));
                }
            }
        }
        for (const double fps : {0.0, 25.0}) {
            cases.push_back(honestCase(std::string("time_lapse_60s") + (fps > 0 ? "_25fps" : "") + "_" + ext,
                             [=] { return fixtures::timeLapse(60, e, false, true); }, fps));
        }
        // A range that starts inside the still stretch, as a cut-out's
        // second part does: it starts with the picture shown there.
        cases.push_back(honestCase(std::string("still_screen_from_20_02_s_") + ext,
                         [=] { return fixtures::stillScreen(e, true, true); }, 0,
                         std::make_pair<int64_t, int64_t>(20020000, 50000000)));
    }
    for (const char* ext : {"mp4", "mkv"}) {
        const QString e = QString::fromLatin1(ext);
        cases.push_back(honestCase(std::string("late_sound_") + ext, [=] { return fixtures::lateSound(e); }));
        cases.push_back(honestCase(std::string("header_says_1_s_") + ext, [=] { return fixtures::headerSaying(e, false); }));
        for (const double fps : {0.0, 25.0}) {
            cases.push_back(honestCase(std::string("still_screen_being_written") + (fps > 0 ? "_25fps_" : "_") + ext,
                             [=] { return fixtures::stillScreenBeingWritten(e); }, fps));
        }
    }
    cases.push_back(honestCase("header_says_10_h_mkv", [] { return fixtures::headerSaying("mkv", true); }));
    cases.push_back(honestCase("picture_over_an_hour_of_sound", [] { return fixtures::pictureOverAnHour(); }, 1, std::nullopt,
                     true));
    return cases;
}

class HonestTimings : public ::testing::TestWithParam<HonestCase> {};

TEST_P(HonestTimings, KeepTheirLengthAndEveryPictureAtItsTime)
{
    const HonestCase& c = GetParam();
    const HonestFile file = c.make();
    ASSERT_FALSE(file.path.isEmpty() || file.reference.isEmpty());
    const ProbedMedia source = ffprobe(file.reference);
    ASSERT_TRUE(source.ok && source.video()) << file.reference.toStdString();
    const double from = c.cut ? double(c.cut->first) / 1e6 : 0;
    // A file still being written tells no length: its sound, all along, does.
    const double whole = source.duration > 0 ? source.duration : fixtures::decodedLength(file.reference).soundSeconds;
    const double length = c.cut ? double(c.cut->second - c.cut->first) / 1e6 : whole;

    QTemporaryDir folder;
    const QString output = folder.filePath(c.cheapSound ? "converted.mkv" : "converted.mp4");
    ConvertRequest request;
    request.fps = c.fps;
    request.cut = c.cut;
    // Enough bits for each picture to be told from the others: a
    // time-lapse's own rate would starve 25 pictures a second.
    request.videoKbps = 400;
    if (c.cheapSound)
        request.acodec = "mp2";
    ASSERT_EQ(convertFile(file.path, output, request), 1) << file.path.toStdString();

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok && probed.video()) << output.toStdString();
    ASSERT_GT(probed.video()->frameRate, 0);
    // "Within a picture": one of the output's pictures, which at a
    // time-lapse's own rate is its step.
    const double picture = 1 / (c.fps > 0 ? c.fps : probed.video()->frameRate);
    EXPECT_NEAR(probed.duration, length, picture + 0.05) << file.path.toStdString();
    EXPECT_EQ(fixtures::picturesOutOfPlace(file.reference, output, picture + 0.01, from).toStdString(), "")
        << file.reference.toStdString() << " -> " << output.toStdString();
    if (file.sound) {
        ASSERT_TRUE(probed.audio());
        // All of it, and no more than the output's length (sound is padded
        // to the last picture's end where the pictures end later).
        const double sound = c.cut ? length : fixtures::decodedLength(file.reference).soundSeconds;
        const double written = fixtures::decodedLength(output).soundSeconds;
        EXPECT_GE(written, sound - 0.1);
        EXPECT_LE(written, std::max(sound, probed.duration) + 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, HonestTimings, ::testing::ValuesIn(honestCases()),
                         [](const auto& info) { return info.param.label; });

// ---- Damaged ----

constexpr double kFrame = 1.0 / 25;  // every damaged file's source runs at 25 fps
// The files convert to well under a megabyte; a conversion that has written
// this much is running away.
constexpr qint64 kRunaway = 8 * 1024 * 1024;
// How far muxers let one stream run ahead of another.
constexpr double kPlacedTogether = 2.0;
constexpr unsigned kSeeds = 35;

struct DamagedCase {
    fixtures::DamagedContainer container;
    unsigned seed;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << fixtures::containerLabel(c.container) << c.seed; }

std::vector<DamagedCase> damagedCases()
{
    std::vector<DamagedCase> cases;
    for (const fixtures::DamagedContainer container : fixtures::kDamagedContainers) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed)
            cases.push_back({container, seed});
    }
    return cases;
}

class DamagedTimings : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTimings, EndWithAtMostWhatTheFileHoldsItsStreamsTogether)
{
    const fixtures::DamagedFile file = fixtures::damagedTimings(GetParam().container, GetParam().seed);
    ASSERT_FALSE(file.damaged.isEmpty());
    const ProbedMedia clean = ffprobe(file.clean);
    ASSERT_TRUE(clean.ok) << file.clean.toStdString();
    // What the file holds: what its clean self decodes to, or more where a
    // flipped bit makes a frame decode longer (the ffmpeg command's count).
    const fixtures::DecodedLength whole = fixtures::decodedLength(file.clean);
    const fixtures::DecodedLength left = fixtures::decodedLength(file.damaged);
    const int pictures = std::max(whole.pictures, left.pictures);
    const double holds =
        std::max({clean.duration, whole.soundSeconds, left.soundSeconds, pictures * kFrame}) + kFrame + 0.03;

    QTemporaryDir folder;
    const QString output = folder.filePath("converted.mp4");
    MediaConvertHandle job = prepareConversion(file.damaged, output, {});
    bool ranAway = false;
    const int32_t result = convertUnlessRunningAway(job, folder.path(), kRunaway, ranAway);
    apiMediaConvertClose(job);
    ASSERT_FALSE(ranAway) << file.damaged.toStdString() << ": still writing past " << kRunaway << " bytes";
    if (result != 1 && !QFileInfo::exists(output))
        return;  // refused as damaged: nothing written

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok) << file.damaged.toStdString() << " -> " << output.toStdString();
    EXPECT_LE(probed.duration, holds) << file.damaged.toStdString();
    double earliest = 1e18, latest = -1e18;
    for (const ProbedStream& stream : probed.streams) {
        EXPECT_LE(stream.duration, holds) << stream.codecType.toStdString() << " of " << file.damaged.toStdString();
        bool ok = false;
        const double start = stream.raw.value("start_time").toString().toDouble(&ok);
        if (ok)
            earliest = std::min(earliest, start), latest = std::max(latest, start);
    }
    EXPECT_LE(latest - earliest, kPlacedTogether) << "streams start apart in " << file.damaged.toStdString();
    const fixtures::DecodedLength written = fixtures::decodedLength(output);
    // A damaged step can make a file's rate look five times its own (an
    // FLV's 8 ms step: 125 a second), and the output is written at that
    // rate, each picture repeated: what a viewer sees are the file's
    // pictures, in no more time than it holds (the lengths above).
    EXPECT_LE(fixtures::distinctPictures(output), pictures) << file.damaged.toStdString();
    EXPECT_LE(written.soundSeconds, holds) << file.damaged.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedTimings, ::testing::ValuesIn(damagedCases()), [](const auto& info) {
    return std::string(fixtures::containerLabel(info.param.container)) + "_seed_" + std::to_string(info.param.seed);
});

}  // namespace

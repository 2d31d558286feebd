// An output shows as its source did: it is tagged with the colour it holds,
// and a decoder that honours the tags (the ffmpeg command's decoding to RGB)
// shows every bar as the source shows in a player, whatever the size: kept,
// HD made SD, SD made HD; tagged, untagged (taken as players take them) or
// full-range sources. HDR stays HDR where the target holds ten bits, and is
// mapped to SDR where it does not. Judged by ffprobe and the ffmpeg command.
#include "EngineTestSupport.h"
#include "common/ColourBars.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr int kLevels = 6;  // how far a bar may move, per channel

struct Tags {
    QString matrix;
    QString primaries;
    QString transfer;
    QString range;
    bool operator==(const Tags&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Tags& t)
{
    return os << t.matrix.toStdString() << "/" << t.primaries.toStdString() << "/" << t.transfer.toStdString() << "/"
              << t.range.toStdString();
}

Tags tagsOf(const QString& path)
{
    const ProbedMedia probed = ffprobe(path);
    if (!probed.video())
        return {};
    // ffprobe leaves out what is unknown.
    const auto tag = [&](const char* key) { return probed.video()->raw.value(key).toString("unknown"); };
    return {tag("color_space"), tag("color_primaries"), tag("color_transfer"), tag("color_range")};
}

// The side data ffprobe lists for the file's video stream and its first picture.
QJsonArray sideData(const QString& path)
{
    QProcess process;
    process.start("ffprobe", {"-v", "error", "-select_streams", "v:0", "-read_intervals", "%+#1", "-show_frames",
                              "-show_streams", "-of", "json", path});
    process.waitForFinished(60000);
    const QJsonObject root = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QJsonArray all;
    for (const char* list : {"streams", "frames"})
        for (const QJsonValue& item : root.value(list).toArray())
            for (const QJsonValue& data : item.toObject().value("side_data_list").toArray())
                all.append(data);
    return all;
}

// A fraction as ffprobe prints it ("13250/50000").
double fraction(const QJsonValue& value)
{
    const QStringList parts = value.toString().split('/');
    return parts.size() == 2 && parts[1].toDouble() != 0 ? parts[0].toDouble() / parts[1].toDouble() : -1;
}

QJsonObject sideDataOfType(const QJsonArray& all, const QString& type)
{
    for (const QJsonValue& data : all)
        if (data.toObject().value("side_data_type").toString() == type)
            return data.toObject();
    return {};
}

// Every case is written as H.264 in MP4 at a rate that keeps the bars
// clean, unless it names another target.
struct ColourCase {
    const char* label;
    QString (*source)();
    // How a player reads the source: untagged files by their size.
    const char* sourceReading;
    int width;  // 0: the size kept
    int height;
    Tags tags;
    const char* vcodec = "h264";
    const char* extension = "mp4";
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.label; }

QString hdTagged() { return fixtures::hdBarsMp4(true); }
QString hdUntagged() { return fixtures::hdBarsMp4(false); }
QString sdTagged() { return fixtures::sdBarsMp4(true); }
QString sdUntagged() { return fixtures::sdBarsMp4(false); }

const Tags kHd{"bt709", "bt709", "bt709", "tv"};
const Tags kHdInSd{"smpte170m", "bt709", "bt709", "tv"};
const Tags kSd{"smpte170m", "smpte170m", "smpte170m", "tv"};
const Tags kSdInHd{"bt709", "smpte170m", "smpte170m", "tv"};
const Tags kHdFull{"bt709", "bt709", "bt709", "pc"};
const Tags kHdFullInSd{"smpte170m", "bt709", "bt709", "pc"};
const Tags kJpeg{"bt470bg", "bt470bg", "smpte170m", "pc"};
const Tags kJpegInHd{"bt709", "bt470bg", "smpte170m", "pc"};
const Tags kUntagged{"unknown", "unknown", "unknown", "unknown"};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, OutputIsTaggedAndShowsTheSourcesBars)
{
    const ColourCase& c = GetParam();
    const QString source = c.source();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QString("bars.") + c.extension);
    ConvertRequest request;
    request.vcodec = c.vcodec;
    request.videoKbps = 8000;
    request.width = c.width;
    request.height = c.height;
    ASSERT_EQ(convertFile(source, output, request), 1);

    EXPECT_EQ(tagsOf(output), c.tags);
    const QImage shown = decodedPicture(source, 0, c.sourceReading);
    const QList<double> bars = barCentres(shown);
    ASSERT_GE(bars.size(), 7) << "the source's bars";
    const QList<Rgb> expected = coloursAt(shown, bars);
    // Where the output cannot be tagged, it is read as players read untagged files.
    const QString reading = c.tags == kUntagged
                                ? QString("setparams=colorspace=%1").arg(c.height >= 720 ? "bt709" : "smpte170m")
                                : QString();
    const QList<Rgb> written = coloursAt(decodedPicture(output, 0, reading), bars);
    EXPECT_LE(largestDifference(written, expected), kLevels)
        << "source " << describe(expected) << "\noutput " << describe(written);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ColourTest,
    ::testing::Values(
        ColourCase{"hd_bt709_kept", hdTagged, "", 0, 0, kHd},
        ColourCase{"hd_bt709_made_sd", hdTagged, "", 640, 360, kHdInSd},
        ColourCase{"sd_bt601_kept", sdTagged, "", 0, 0, kSd},
        ColourCase{"sd_bt601_made_hd", sdTagged, "", 1280, 720, kSdInHd},
        ColourCase{"hd_untagged_kept", hdUntagged, "setparams=colorspace=bt709", 0, 0, kHd},
        ColourCase{"hd_untagged_made_sd", hdUntagged, "setparams=colorspace=bt709", 640, 360, kHdInSd},
        ColourCase{"sd_untagged_kept", sdUntagged, "setparams=colorspace=smpte170m", 0, 0, kSd},
        ColourCase{"sd_untagged_made_hd", sdUntagged, "setparams=colorspace=smpte170m", 1280, 720, kSdInHd},
        ColourCase{"hd_full_range_kept", fixtures::hdFullRangeBarsMp4, "", 0, 0, kHdFull},
        ColourCase{"hd_full_range_made_sd", fixtures::hdFullRangeBarsMp4, "", 640, 360, kHdFullInSd},
        ColourCase{"sd_mjpeg_kept", fixtures::sdMjpegBarsAvi, "", 0, 0, kJpeg},
        ColourCase{"sd_mjpeg_made_hd", fixtures::sdMjpegBarsAvi, "", 1280, 720, kJpegInHd},
        // A target that holds no tag: the pictures take what players assume.
        ColourCase{"hd_bt709_made_sd_in_avi", hdTagged, "", 640, 360, kUntagged, "mpeg4", "avi"},
        ColourCase{"sd_mjpeg_made_hd_in_avi", fixtures::sdMjpegBarsAvi, "", 1280, 720, kUntagged, "mpeg4", "avi"}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.label); });

// Full-range sources keep their levels where the output can say so.
TEST(Colour, FullRangeSourceKeepsItsLevels)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("full.mp4");
    ConvertRequest request;
    request.vcodec = "h264";
    request.videoKbps = 8000;
    ASSERT_EQ(convertFile(fixtures::sdMjpegBarsAvi(), output, request), 1);
    ASSERT_TRUE(ffprobe(output).video());
    EXPECT_EQ(ffprobe(output).video()->raw.value("pix_fmt").toString().toStdString(), "yuvj420p");
    const fixtures::DecodedPictures source = fixtures::decodePictures(fixtures::sdMjpegBarsAvi(), "gray");
    const fixtures::DecodedPictures written = fixtures::decodePictures(output, "gray");
    ASSERT_FALSE(source.frames.isEmpty());
    ASSERT_FALSE(written.frames.isEmpty());
    // The 75% white bar's luma as stored, at the left, a third down.
    const int at = (source.height / 3) * source.width + source.width / 14;
    EXPECT_NEAR(uint8_t(written.frames[0][at]), uint8_t(source.frames[0][at]), 2);
}

struct HdrCase {
    const char* label;
    const char* vcodec;
    const char* extension;
    const char* pixelFormat;
    const char* profile;
};

void PrintTo(const HdrCase& c, std::ostream* os) { *os << c.label; }

class HdrKeptTest : public ::testing::TestWithParam<HdrCase> {};

TEST_P(HdrKeptTest, TenBitsAndHdrTagsKept)
{
    const HdrCase& c = GetParam();
    QTemporaryDir folder;
    const QString output = folder.filePath(QString("hdr.") + c.extension);
    ConvertRequest request;
    request.vcodec = c.vcodec;
    request.videoKbps = 4000;
    ASSERT_EQ(convertFile(fixtures::hdrBarsMp4(), output, request), 1);

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(probed.video()->raw.value("pix_fmt").toString().toStdString(), c.pixelFormat);
    EXPECT_EQ(probed.video()->raw.value("profile").toString().toStdString(), c.profile);
    EXPECT_EQ(tagsOf(output), (Tags{"bt2020nc", "bt2020", "smpte2084", "tv"}));
    const QJsonArray side = sideData(output);
    const QJsonObject mastering = sideDataOfType(side, "Mastering display metadata");
    EXPECT_DOUBLE_EQ(fraction(mastering.value("max_luminance")), 1000) << QJsonDocument(side).toJson().data();
    EXPECT_DOUBLE_EQ(fraction(mastering.value("green_x")), 0.265);
    EXPECT_EQ(sideDataOfType(side, "Content light level metadata").value("max_content").toInt(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Targets, HdrKeptTest,
                         ::testing::Values(HdrCase{"hevc_mp4", "hevc", "mp4", "yuv420p10le", "Main 10"},
                                           HdrCase{"vp9_webm", "vp9", "webm", "yuv420p10le", "Profile 2"},
                                           HdrCase{"prores_mov", "prores_ks", "mov", "yuv422p10le", "HQ"}),
                         [](const ::testing::TestParamInfo<HdrCase>& info) { return std::string(info.param.label); });

// Where the target holds eight bits only, the tones are mapped to SDR as a
// screen shows HDR: the output is tagged bt709 SDR and shows the bars as the
// ffmpeg command's own tone mapping does, not the washed-out PQ numbers.
TEST(Colour, HdrToH264IsToneMappedToSdr)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("sdr.mp4");
    ConvertRequest request;
    request.vcodec = "h264";
    request.videoKbps = 8000;
    ASSERT_EQ(convertFile(fixtures::hdrBarsMp4(), output, request), 1);

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(probed.video()->raw.value("pix_fmt").toString().toStdString(), "yuv420p");
    EXPECT_EQ(tagsOf(output), kHd);
    const QImage mapped = decodedPicture(fixtures::hdrBarsMp4(), 0, fixtures::hdrToSdrFilter());
    const QList<double> bars = barCentres(mapped);
    ASSERT_GE(bars.size(), 7);
    const QList<Rgb> expected = coloursAt(mapped, bars);
    const QList<Rgb> written = coloursAt(decodedPicture(output), bars);
    EXPECT_LE(largestDifference(written, expected), kLevels)
        << "tone-mapped " << describe(expected) << "\noutput " << describe(written);
    // Sensible colours: the greys stay grey, the colour bars keep their hue.
    for (const Rgb& bar : written) {
        const int low = std::min({bar[0], bar[1], bar[2]});
        const int high = std::max({bar[0], bar[1], bar[2]});
        EXPECT_TRUE(high - low <= kLevels || high - low >= 80) << describe({bar});
    }
}

}  // namespace

// Every preset of the catalogue must convert: its values are ones the engine
// accepts and its container can hold. Each preset's defaults go through the
// engine the way a conversion hands them over, and ffprobe checks the result.
#include "common/MediaFixtures.h"
#include "foundation/Bundle.h"
#include "foundation/LeadingNumber.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"

#include "MediaCore.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One case of the suite: the catalogue category the preset is listed under, the .pf file's name
// without its extension, and that file's path.
struct Preset {
    QString category;
    QString name;
    QString path;
};

// Read from the source tree: the list is made before the application
// exists, when test names are listed.
QList<Preset> allPresets()
{
    // CONVERTER_SOURCE_DIR comes from the build; pf.dat gives under frmFormat a Count and then
    // Type1 to TypeN, each naming a folder of .pf files beside it.
    const QString folder = QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/functionFolder");
    const QString catalogue = folder + QStringLiteral("/pf.dat");
    QList<Preset> presets;
    // When Count reads as 0 the loop never runs and the suite is instantiated with no cases.
    const int count = leadingInt(ReadPfValue("frmFormat", "Count", catalogue));
    for (int i = 1; i <= count; ++i) {
        const QString category =
            new_startAndendnospaceString(ReadPfValue("frmFormat", QStringLiteral("Type%1").arg(i), catalogue));
        // Files are taken in name order, so cases keep the same order and names from run to run; a
        // category whose folder is missing adds no cases.
        for (const QFileInfo& profile : QDir(folder + "/" + category).entryInfoList({"*.pf"}, QDir::Files, QDir::Name))
            presets << Preset{category, profile.completeBaseName(), profile.filePath()};
    }
    return presets;
}

// The value of `key` in the preset's Parameter section, as resultSelectItemTitleForContentStr
// turns it; the test treats an empty or zero result as "the preset sets nothing".
QString defaultOf(const QString& path, const char* key)
{
    return resultSelectItemTitleForContentStr(ReadPfValue(QStringLiteral("Parameter"), QLatin1String(key), path));
}

// Half a second of a small picture with stereo sound: enough to prove that
// every codec, size and rate combination is accepted.
QString fixture()
{
    return fixtures::mediaFixture({QStringLiteral("preset-source"),
                                   QStringLiteral("mp4"),
                                   {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=10:duration=0.5", "-f", "lavfi",
                                    "-i", "sine=frequency=440:sample_rate=44100:duration=0.5", "-ac", "2", "-c:v",
                                    "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}});
}

// What GoogleTest shows for a case: "Video/3gp (H.264)", not the record's bytes.
void PrintTo(const Preset& preset, std::ostream* os)
{
    *os << preset.category.toStdString() << "/" << preset.name.toStdString();
}

// A test name of letters, digits and single underscores: "Video_3gp_H_264".
std::string caseName(const ::testing::TestParamInfo<Preset>& info)
{
    // Traced for "Video" and "3gp (H.264)": letters and digits are kept, and each run of other
    // characters becomes one '_', giving "Video_3gp_H_264_".
    QString name;
    for (const QChar c : info.param.category + QLatin1Char(' ') + info.param.name) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.endsWith(QLatin1Char('_')))
            name += QLatin1Char('_');
    }
    // A name ending in punctuation, such as ")" above, leaves a trailing '_', and this loop drops
    // it.
    while (name.endsWith(QLatin1Char('_')))
        name.chop(1);
    return name.toStdString();
}

class PresetConversion : public ::testing::TestWithParam<Preset> {};
}  // namespace

TEST_P(PresetConversion, ConvertsWithItsOwnValues)
{
    const Preset preset = GetParam();
    const QString source = fixture();
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir out;
    // The output file takes the extension from the preset's Main/ExtName, so the engine writes the
    // container that the preset names.
    const QString extension = new_startAndendnospaceString(ReadPfValue("Main", "ExtName", preset.path));
    const QString output = out.filePath("out." + extension);
    // Audio presets get no video options, and their output is then expected to have no picture
    // stream.
    const bool audioOnly = isAudioCategory(preset.category);

    MediaConvertHandle job = apiMediaConvertCreate();
    ASSERT_NE(job, nullptr);
    // Each engine call is asserted to return above 0; the later optional setters are called
    // without checking their results.
    ASSERT_GT(apiMediaConvertSetInputMedia(job, source.toUtf8().constData()), 0);
    const QString vcodec = defaultOf(preset.path, "vcodec");
    const QString size = defaultOf(preset.path, "s");
    int width = 0, height = 0;
    if (!audioOnly) {
        // Each value reaches the engine only when the preset gives one, so a missing value is left
        // unset and the checks below expect the source's own value.
        if (!vcodec.isEmpty())
            apiMediaConvertSetVcodec(job, vcodec.toUtf8().constData());
        // A size such as "640x480" splits at the first and last 'x' into 640 and 480; a missing
        // size reads as 0 and 0, and the frame size is not set.
        width = leadingInt(size.section('x', 0, 0));
        height = leadingInt(size.section('x', -1));
        if (width > 0 && height > 0)
            apiMediaConvertSetVideoFrameSize(job, width, height);
        // The if's initialiser skips a bitrate or frame rate that reads as 0, so an empty default
        // never sets a zero rate.
        if (const int rate = int(leadingDouble(defaultOf(preset.path, "b"))))
            apiMediaConvertSetVideoBitrate(job, rate);
        if (const double fps = leadingDouble(defaultOf(preset.path, "r")))
            apiMediaConvertSetVideoFps(job, fps);
    }
    const QString acodec = defaultOf(preset.path, "acodec");
    if (!acodec.isEmpty())
        apiMediaConvertSetAcodec(job, acodec.toUtf8().constData());
    if (const int rate = int(leadingDouble(defaultOf(preset.path, "ab"))))
        apiMediaConvertSetAudioBitrate(job, rate);
    const int channels = leadingInt(defaultOf(preset.path, "ac"));
    const int sampleRate = leadingInt(defaultOf(preset.path, "ar"));
    // Channels and sample rate share one call, so when only one is given the other is passed as 0.
    if (channels || sampleRate)
        apiMediaConvertSetAudioEncodeContext(job, channels, sampleRate);
    ASSERT_GT(apiMediaConvertSetOutputPath(job, output.toUtf8().constData()), 0) << output.toStdString();
    const int started = apiMediaConvertStart(job);
    // The job is closed before the assertion, so a start that fails does not leave the handle open
    // when the test returns.
    apiMediaConvertClose(job);
    ASSERT_GT(started, 0) << preset.category.toStdString() << "/" << preset.name.toStdString();

    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    if (audioOnly) {
        EXPECT_EQ(probed.video(), nullptr);
    } else {
        ASSERT_NE(probed.video(), nullptr);
        EXPECT_EQ(probed.video()->codecName, vcodec);
        // With no preset size, the output must keep the fixture's 320x240; likewise, 2 channels
        // and 44100 Hz are expected below when the preset gives none.
        EXPECT_EQ(probed.video()->width, width > 0 ? width : 320);
        EXPECT_EQ(probed.video()->height, height > 0 ? height : 240);
    }
    ASSERT_NE(probed.audio(), nullptr);
    EXPECT_EQ(probed.audio()->codecName, acodec);
    EXPECT_EQ(probed.audio()->channels, channels ? channels : 2);
    EXPECT_EQ(probed.audio()->sampleRate, sampleRate ? sampleRate : 44100);
}

// allPresets() runs when the suite is registered, and caseName turns each preset into its test
// name; PrintTo sits in Preset's namespace, so GoogleTest finds it when printing a case.
INSTANTIATE_TEST_SUITE_P(Catalogue, PresetConversion, ::testing::ValuesIn(allPresets()), caseName);

// A conversion writes exactly what the ffmpeg command writes with the same
// settings: every packet of every stream, its bytes and its times, as the
// ffmpeg command's framemd5 lists them. This holds however the engine spreads
// its work over threads, and it is what makes the engine's speed comparable
// with the command's in bench/. The engine converts in a process of its own,
// as the command does.
#include "EngineTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// 640x360 HEVC at 30 fps with 48 kHz stereo AAC, 4 s: long enough that the
// pictures outnumber every queue and encoder delay many times over.
QString hevcAac48k()
{
    return fixtures::mediaFixture(
        {"hevc-aac48k",
         "mp4",
         {"-f",       "lavfi",     "-i",           "testsrc2=s=640x360:r=30:d=4",
          "-f",       "lavfi",     "-i",           "sine=frequency=440:sample_rate=48000:duration=4",
          "-ac",      "2",         "-c:v",         "libx265",
          "-preset",  "ultrafast", "-x265-params", "log-level=error",
          "-pix_fmt", "yuv420p",   "-tag:v",       "hvc1",
          "-c:a",     "aac",       "-shortest"}});
}

// The same, its picture tagged bt709 as a camera tags it: the ffmpeg command
// carries the tags over, and so does the engine.
QString taggedHevcAac48k()
{
    return fixtures::mediaFixture(
        {"hevc-aac48k-bt709",
         "mp4",
         {"-f",          "lavfi",       "-i",               "testsrc2=s=640x360:r=30:d=4",
          "-f",          "lavfi",       "-i",               "sine=frequency=440:sample_rate=48000:duration=4",
          "-ac",         "2",           "-c:v",             "libx265",
          "-preset",     "ultrafast",   "-x265-params",     "log-level=error",
          "-pix_fmt",    "yuv420p",     "-colorspace",      "bt709",
          "-color_trc",  "bt709",       "-color_primaries", "bt709",
          "-color_range", "tv",         "-tag:v",           "hvc1",
          "-c:a",        "aac",         "-shortest"}});
}

// The colour tags ffprobe reads from a file's picture.
QStringList colourTags(const QString& path)
{
    const ProbedMedia probed = ffprobe(path);
    if (!probed.video())
        return {};
    QStringList tags;
    for (const char* key : {"color_space", "color_primaries", "color_transfer", "color_range"})
        tags << probed.video()->raw.value(key).toString();
    return tags;
}

// Each packet's line: stream, times, size and digest; the comment lines
// naming time bases are left out. Empty when ffmpeg failed.
QList<QByteArray> packetDigests(const QString& path)
{
    const QString list = path + ".framemd5";
    if (!fixtures::runFfmpeg({"-i", path, "-map", "0", "-c", "copy", "-f", "framemd5", list}))
        return {};
    QFile file(list);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> packets;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.startsWith('#'))
            packets += line;
    }
    return packets;
}

// Converts in a process of its own, as the ffmpeg command does (see
// tests/mediacore_process/ConvertOnce.cpp for why); true when Start gave 1.
bool convertInOwnProcess(const QString& input, const QString& output, const QStringList& settings)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/convert_once", QStringList{input, output} + settings);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct IdentityCase {
    const char* label;
    QString (*input)();
    const char* extension;
    QStringList engineSettings;  // name=value, as convert_once takes them
    QStringList ffmpegSettings;  // the same settings for the ffmpeg command
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.label; }

class ConvertIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ConvertIdentityTest, EveryPacketIsTheFfmpegCommands)
{
    const IdentityCase& c = GetParam();
    const QString input = c.input();
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const QString ours = folder.filePath(QString("engine.") + c.extension);
    const QString theirs = folder.filePath(QString("ffmpeg.") + c.extension);
    ASSERT_TRUE(convertInOwnProcess(input, ours, c.engineSettings));
    ASSERT_TRUE(fixtures::runFfmpeg(QStringList{"-i", input} + c.ffmpegSettings + QStringList{theirs}));

    // A tagged source's tags reach both outputs alike.
    if (!ffprobe(input).video()->raw.value("color_space").toString().isEmpty()) {
        EXPECT_EQ(colourTags(ours), colourTags(theirs));
    }
    const QList<QByteArray> expected = packetDigests(theirs);
    ASSERT_GT(expected.size(), 200) << "both streams hold many packets";
    const QList<QByteArray> written = packetDigests(ours);
    EXPECT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < std::min(written.size(), expected.size()); ++i)
        ASSERT_EQ(written[i].toStdString(), expected[i].toStdString()) << "packet line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ConvertIdentityTest,
    ::testing::Values(
        // The "mp4(H.264)" preset's settings on HEVC: new codecs, a new sample rate.
        IdentityCase{"mp4_h264_preset_from_hevc",
                     hevcAac48k,
                     "mp4",
                     {"vcodec=h264", "vkbps=4000", "acodec=aac", "akbps=192", "channels=2", "rate=44100"},
                     {"-c:v", "libx264", "-b:v", "4000k", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-ar", "44100"}},
        IdentityCase{"mp4_h264_preset_from_tagged_hevc",
                     taggedHevcAac48k,
                     "mp4",
                     {"vcodec=h264", "vkbps=4000", "acodec=aac", "akbps=192", "channels=2", "rate=44100"},
                     {"-c:v", "libx264", "-b:v", "4000k", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-ar", "44100"}},
        // H.264 again into another container, the sound's rate kept.
        IdentityCase{"mkv_h264_from_h264",
                     fixtures::h264AacMp4,
                     "mkv",
                     {"vcodec=libx264", "vkbps=1000", "acodec=aac", "akbps=128"},
                     {"-c:v", "libx264", "-b:v", "1000k", "-c:a", "aac", "-b:a", "128k"}}),
    [](const ::testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.label); });

}  // namespace

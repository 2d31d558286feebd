// Bad input: files that are not media, are damaged or cannot be read, and
// null handles. Each gives a failure result, leaves no file and never crashes.
#include "EngineTestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <unistd.h>

namespace {

// Makes the bad input inside `folder` and returns its path.
using MakeBadInput = std::function<QString(const QString& folder)>;

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray fixtureBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

struct BadCase {
    const char* label;
    MakeBadInput make;
};

// Test names and messages show the case by its label.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

const BadCase kBadInputs[] = {
    {"zero_bytes", [](const QString& f) { return writeFile(f + "/empty.mp4", {}); }},
    {"truncated_mp4",
     [](const QString& f) {
         const QByteArray whole = fixtureBytes(fixtures::h264AacMp4());
         return writeFile(f + "/truncated.mp4", whole.left(whole.size() / 3));
     }},
    {"garbage",
     [](const QString& f) {
         std::mt19937 random(7);
         QByteArray bytes(64 * 1024, 0);
         for (char& c : bytes)
             c = char(random());
         return writeFile(f + "/garbage.mkv", bytes);
     }},
    {"text_named_mp4", [](const QString& f) { return writeFile(f + "/notes.mp4", "just some words\n"); }},
    {"folder",
     [](const QString& f) {
         QDir(f).mkdir("folder.mp4");
         return f + "/folder.mp4";
     }},
    {"missing", [](const QString& f) { return f + "/missing.mp4"; }},
    {"unreadable",
     [](const QString& f) {
         // Root reads any file whatever its mode; a file whose reads fail
         // stands in for it then.
         if (geteuid() == 0) {
             QFile::link("/proc/self/mem", f + "/unreadable.mp4");
         } else {
             writeFile(f + "/unreadable.mp4", fixtureBytes(fixtures::h264AacMp4()));
             QFile::setPermissions(f + "/unreadable.mp4", QFileDevice::Permissions());
         }
         return f + "/unreadable.mp4";
     }},
    {"path_beyond_any_file_name", [](const QString& f) { return f + "/" + QString(300, QChar('x')) + ".mp4"; }},
};

class BadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, ProbeRefuses)
{
    QTemporaryDir folder;
    const QString path = GetParam().make(folder.path());
    EXPECT_EQ(MediaOpen(utf8(path).constData()), nullptr);
}

TEST_P(BadInputTest, ConversionRefusesAndLeavesNothing)
{
    QTemporaryDir folder;
    QTemporaryDir outputs;
    const QString path = GetParam().make(folder.path());
    MediaConvertHandle job = apiMediaConvertCreate();
    EXPECT_LE(apiMediaConvertSetInputMedia(job, utf8(path).constData()), 0);
    EXPECT_GT(apiMediaConvertSetOutputPath(job, utf8(outputs.filePath("out.mp4")).constData()), 0);
    EXPECT_EQ(apiMediaConvertStart(job), MEDIACORE_FAILED);
    apiMediaConvertClose(job);
    EXPECT_TRUE(folderEntries(outputs.path()).isEmpty());
}

TEST_P(BadInputTest, JoinRefusesTheClip)
{
    QTemporaryDir folder;
    const QString path = GetParam().make(folder.path());
    MediaJoinHandle job = apiMediaJoinCreate();
    EXPECT_EQ(apiMediaJoinAddMediaClip(job, utf8(path).constData(), 0, 0), 0);
    apiMediaJoinClose(job);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.label); });

// A file damaged in its middle still probes and converts as far as it can be
// read; whatever the result, only a whole output or nothing is left.
TEST(BadInput, DamagedMiddleGivesWholeOutputOrNothing)
{
    QTemporaryDir folder;
    QByteArray bytes = fixtureBytes(fixtures::hevcMkv());
    std::mt19937 random(11);
    for (int i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 97)
        bytes[i] = char(random());
    const QString input = writeFile(folder.filePath("damaged.mkv"), bytes);
    QTemporaryDir outputs;
    const int32_t result = convertFile(input, outputs.filePath("out.mkv"));
    if (result == 1) {
        EXPECT_EQ(folderEntries(outputs.path()), QStringList{"out.mkv"});
    } else {
        EXPECT_TRUE(folderEntries(outputs.path()).isEmpty());
    }
}

TEST(NullHandles, EveryCallAnswersFailure)
{
    AUDIO_STREAM_INFO audio{};
    VIDEO_STREAM_INFO video{};
    uint8_t pixel[4] = {};
    EXPECT_LT(MediaGetInfo(nullptr, &audio, &video), 0);
    EXPECT_LT(MediaGetDuration(nullptr), 0);
    EXPECT_LT(MediaSnapshot(nullptr, 0, 1, 1, pixel, 0), 0);
    EXPECT_LT(MediaClose(nullptr), 0);
    EXPECT_EQ(MediaOpen(nullptr), nullptr);

    MediaConvertHandle c = nullptr;
    EXPECT_LE(apiMediaConvertSetInputMedia(c, "x.mp4"), 0);
    EXPECT_LT(apiMediaConvertSetVcodec(c, "libx264"), 0);
    EXPECT_LT(apiMediaConvertSetVideoFrameSize(c, 2, 2), 0);
    EXPECT_LT(apiMediaConvertSetVideoBitrate(c, 1), 0);
    EXPECT_LT(apiMediaConvertSetVideoFps(c, 25), 0);
    EXPECT_LT(apiMediaConvertSetAcodec(c, "aac"), 0);
    EXPECT_LT(apiMediaConvertSetAudioBitrate(c, 1), 0);
    EXPECT_LT(apiMediaConvertSetAudioEncodeContext(c, 2, 44100), 0);
    EXPECT_LT(apiMediaConvertSetSubtitle(c, SUBTITLE_PARAM{}), 0);
    EXPECT_LT(apiMediaConvertAddImageEffect(c, 1), 0);
    EXPECT_LT(apiMediaConvertAdjustBCS(c, 0, 0, 0), 0);
    EXPECT_LT(apiMediaConvertSetCutTime(c, 0, 1), 0);
    EXPECT_LT(apiMediaConvertSetCropSize(c, RECT{}), 0);
    EXPECT_LT(apiMediaConvertHFlipStatus(c, 0), 0);
    EXPECT_LT(apiMediaConvertVFlipStatus(c, 0), 0);
    EXPECT_LT(apiMediaConvertSetRotateAngle(c, 0), 0);
    EXPECT_LT(apiMediaConvertAddImageWatermask(c, IMAGE_WATERMARK_PARAM{}), 0);
    EXPECT_LT(apiMediaConvertAddTextWatermask(c, TEXT_WATERMARK_PARAM{}), 0);
    EXPECT_LE(apiMediaConvertSetOutputPath(c, "x.mp4"), 0);
    EXPECT_LE(apiMediaConvertStart(c), 0);
    EXPECT_LT(apiMediaConvertGetProgress(c), 0);
    EXPECT_LT(apiMediaConvertStop(c), 0);
    EXPECT_LE(apiMediaConvertClose(c), 0);

    MediaJoinHandle j = nullptr;
    EXPECT_LT(apiMediaJoinSetOutputPath(j, "x.mp4"), 0);
    EXPECT_EQ(apiMediaJoinAddMediaClip(j, "x.mp4", 0, 0), 0);
    EXPECT_LT(apiMediaJoinSetVideoFrameSize(j, 2, 2), 0);
    EXPECT_LT(apiMediaJoinSetAudioCodec(j, "copy"), 0);
    EXPECT_LT(apiMediaJoinSetVideoCodec(j, "copy"), 0);
    EXPECT_LT(apiMediaJoinStart(j), 0);
    EXPECT_LT(apiMediaJoinGetProgress(j), 0);
    EXPECT_LT(apiMediaJoinStop(j), 0);
    EXPECT_LT(apiMediaJoinClose(j), 0);
}

}  // namespace

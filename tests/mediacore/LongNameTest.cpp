// Names as long as the file system takes (255 bytes): the engine's temporary
// file beside the output must fit too, its name cut at a character boundary.
#include "EngineTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr int kNameMax = 255;  // bytes of one name on Linux file systems

struct NameCase {
    const char* label;
    QString inputName;
    QString outputName;
    bool join;  // join the input with itself instead of converting it
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class LongNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LongNameTest, jobSucceedsAndLeavesOnlyItsOutput)
{
    const NameCase& c = GetParam();
    ASSERT_LE(utf8(c.inputName).size(), kNameMax);
    ASSERT_LE(utf8(c.outputName).size(), kNameMax);
    QTemporaryDir folder;
    const QString input = folder.filePath(c.inputName);
    ASSERT_TRUE(QFile::copy(fixtures::h264AacMp4(), input));
    const QString output = folder.filePath(c.outputName);
    if (c.join) {
        MediaJoinHandle job = apiMediaJoinCreate();
        ASSERT_GT(apiMediaJoinSetOutputPath(job, utf8(output).constData()), 0);
        ASSERT_EQ(apiMediaJoinAddMediaClip(job, utf8(input).constData(), 0, 0), 1);
        ASSERT_EQ(apiMediaJoinAddMediaClip(job, utf8(input).constData(), 0, 0), 2);
        apiMediaJoinSetAudioCodec(job, "copy");
        apiMediaJoinSetVideoCodec(job, "copy");
        EXPECT_EQ(apiMediaJoinStart(job), 0);
        apiMediaJoinClose(job);
    } else {
        EXPECT_EQ(convertFile(input, output), 1);
    }
    QStringList expected{c.inputName, c.outputName};
    QStringList found = folderEntries(folder.path());
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected) << "no temporary file left";
    EXPECT_TRUE(ffprobe(output).ok);
}

// 'a' then two-byte characters: a cut at an even byte count falls inside one.
const QString kAccents = QString("a") + QString(125, QChar(0x00E9));  // 251 bytes

INSTANTIATE_TEST_SUITE_P(
    Names, LongNameTest,
    ::testing::Values(NameCase{"input_of_250_bytes", QString(246, 'i') + ".mp4", QString(246, 'i') + ".mkv", false},
                      NameCase{"output_of_255_bytes", "in.mp4", QString(251, 'o') + ".mp4", false},
                      NameCase{"output_of_255_bytes_in_two_byte_characters", "in.mp4", kAccents + ".mkv", false},
                      NameCase{"joined_output_of_255_bytes", "in.mp4", kAccents + ".mp4", true}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace

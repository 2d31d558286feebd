// Outputs are written only in containers whose whole output is the one file
// named: the others (DASH and HLS playlists with their segments, picture
// sequences) would write files of fixed names beside it, over the user's.
// They are refused before anything is written, with their reason.
#include "EngineTestSupport.h"
#include "common/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ExtensionCase {
    const char* extension;
    bool written;  // a conversion may write it
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.extension; }

class OutputExtension : public ::testing::TestWithParam<ExtensionCase> {};

// The files a DASH, HLS or picture sequence output would write beside itself.
const QStringList kUsersFiles{"init-stream0.m4s", "chunk-stream0-00001.m4s", "converted0.ts", "converted-001.jpg"};

TEST_P(OutputExtension, OnlyOneFileOutputsAreWritten)
{
    const ExtensionCase& c = GetParam();
    EXPECT_EQ(MediaProbeOutputExtension(c.extension) > 0, c.written);

    QTemporaryDir folder;
    for (const QString& name : kUsersFiles) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own " + name.toUtf8());
    }
    const QString output = folder.filePath(QStringLiteral("converted.") + c.extension);
    MediaConvertHandle job = apiMediaConvertCreate();
    apiMediaConvertSetInputMedia(job, utf8(fixtures::h264AacMp4()).constData());
    EXPECT_EQ(apiMediaConvertSetOutputPath(job, utf8(output).constData()) > 0, c.written);
    const int32_t result = apiMediaConvertStart(job);
    const char* detail = nullptr;
    const int32_t reason = apiMediaConvertGetFailure(job, &detail);
    const std::string why = detail ? detail : "";
    apiMediaConvertClose(job);

    MediaJoinHandle join = apiMediaJoinCreate();
    EXPECT_EQ(apiMediaJoinSetOutputPath(join, utf8(folder.filePath(QStringLiteral("joined.") + c.extension)).constData()) > 0,
              c.written);
    apiMediaJoinClose(join);

    QStringList left = kUsersFiles;
    if (c.written) {
        EXPECT_EQ(result, 1);
        left << QStringLiteral("converted.") + c.extension;
    } else {
        EXPECT_EQ(result, MEDIACORE_FAILED);
        EXPECT_EQ(reason, MEDIACORE_REASON_TARGET_SETTINGS);
        EXPECT_NE(why.find("beside the output"), std::string::npos) << why;
    }
    // Nothing else was written, and the user's files are as they were.
    left.sort();
    EXPECT_EQ(folderEntries(folder.path()), left);
    for (const QString& name : kUsersFiles) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the user's own " + name.toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(Containers, OutputExtension,
                         ::testing::Values(ExtensionCase{"mp4", true}, ExtensionCase{"mkv", true},
                                           ExtensionCase{"mpd", false}, ExtensionCase{"m3u8", false},
                                           ExtensionCase{"jpg", false}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST(OutputExtension, NamesNoContainer)
{
    for (const char* extension : std::initializer_list<const char*>{"", "nonsense", "mp4/..", nullptr})
        EXPECT_LT(MediaProbeOutputExtension(extension), 0) << (extension ? extension : "(null)");
}

}  // namespace

// Files whose header says they last a second while they hold far more: the
// conversion writes everything that decodes, judged by decoding the source
// and the output with the ffmpeg command.
#include "EngineTestSupport.h"
#include "common/LyingHeaders.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct LyingCase {
    const char* label;
    fixtures::LyingContainer container;
    const char* output;  // the target's extension
};

void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.label; }

class LyingHeaders : public ::testing::TestWithParam<LyingCase> {};

TEST_P(LyingHeaders, EverythingThatDecodesIsConverted)
{
    const LyingCase& c = GetParam();
    const fixtures::LyingFile file = fixtures::lyingHeaderFile(c.container);
    ASSERT_FALSE(file.lying.isEmpty());
    ASSERT_NEAR(ffprobe(file.lying).duration, file.declaredSeconds, 0.05) << "the header carries its length";
    const fixtures::DecodedLength held = fixtures::decodedLength(file.clean);
    ASSERT_GT(held.soundSeconds, 4.9);
    const double length = ffprobe(file.clean).duration;

    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("converted.") + c.output);
    ASSERT_EQ(convertFile(file.lying, output), 1);

    const fixtures::DecodedLength written = fixtures::decodedLength(output);
    EXPECT_EQ(written.pictures, held.pictures);  // -1 for both when there is no picture
    EXPECT_NEAR(written.soundSeconds, held.soundSeconds, 0.1);
    EXPECT_NEAR(ffprobe(output).duration, length, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Containers, LyingHeaders,
                         ::testing::Values(LyingCase{"mkv_to_mp4", fixtures::LyingContainer::Matroska, "mp4"},
                                           LyingCase{"mp4_to_mkv", fixtures::LyingContainer::Mp4, "mkv"},
                                           LyingCase{"flac_to_mp3", fixtures::LyingContainer::Flac, "mp3"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

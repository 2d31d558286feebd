// A conversion's progress moves with the work done, on files that mislead
// one of its measures: bytes of no stream after the packets (a padding box,
// an attachment), a header that says far more or far less than the file
// holds, and a short range kept from a long file. Sampled while the engine
// converts, against the work done as the system tells it (how far the job
// has read through the bytes where ffprobe finds the packets it needs):
// never still while a tenth of the work is done, never more than 10 points
// ahead of it.
#include "EngineTestSupport.h"
#include "common/LyingHeaders.h"
#include "common/ProgressPace.h"
#include "common/ProgressTraps.h"

#include <QFileInfo>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace {

constexpr double kTenth = 10;      // points of the run the progress may stay still
constexpr double kMostAhead = 10;  // points it may say beyond the work done

struct PaceCase {
    const char* label;
    QString (*file)();
    const char* output;      // the target's extension
    double declaredSeconds;  // the length the file's header says, as ffprobe reads it
    qint64 bytesAfter;       // at least this many bytes of no packet after the packets
    double convertedSeconds;
    std::optional<std::pair<int64_t, int64_t>> cut;  // microseconds
    const char* interval;  // where the packets the conversion needs lie (ffprobe's -read_intervals)
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.label; }

class ProgressPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ProgressPace, MovesWithTheWorkDone)
{
    const PaceCase& c = GetParam();
    const QString input = c.file();
    ASSERT_FALSE(input.isEmpty()) << "fixture " << c.label << " could not be made";
    const fixtures::PacketBytes packets = fixtures::packetBytes(input, QString::fromLatin1(c.interval));
    ASSERT_GT(packets.end, packets.first) << "ffprobe finds no packets in " << c.label;
    EXPECT_NEAR(packets.declaredSeconds, c.declaredSeconds, 1) << "fixture " << c.label << " says its length";
    ASSERT_GE(QFileInfo(input).size() - packets.end, c.bytesAfter)
        << "fixture " << c.label << " ends after its packets";

    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("converted.") + c.output);
    ConvertRequest request;
    request.cut = c.cut;
    MediaConvertHandle job = prepareConversion(input, output, request);
    const int fd = fixtures::descriptorOf(input);
    ASSERT_GE(fd, 0) << "the job holds its input open once it is given";

    std::vector<fixtures::PaceSample> samples;
    std::atomic<int32_t> result{0};
    std::atomic<bool> done{false};
    std::thread start([&] {
        result = apiMediaConvertStart(job);
        done = true;
    });
    while (!done) {
        // Progress first: the work read after it is at least the work it saw.
        const int32_t percent = apiMediaConvertGetProgress(job);
        const qint64 position = fixtures::readPosition(fd);
        if (position >= 0)
            samples.push_back({double(percent), fixtures::workDone(position, packets)});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    start.join();
    ASSERT_EQ(result.load(), 1);
    samples.push_back({double(apiMediaConvertGetProgress(job)), 100});
    apiMediaConvertClose(job);

    const fixtures::Pace pace = fixtures::paceOf(samples);
    std::cout << c.label << ": " << pace.samples << " samples; longest still " << pace.longestStill
              << " points of work from " << pace.stillFrom << "; largest lead " << pace.largestLead
              << " points at work " << pace.leadAt << "\n";
    EXPECT_EQ(samples.back().percent, 100);
    EXPECT_LE(pace.longestStill, kTenth) << "still from " << pace.stillFrom << " % of the work done";
    EXPECT_LE(pace.largestLead, kMostAhead) << "with " << pace.leadAt << " % of the work done";
    EXPECT_NEAR(ffprobe(output).duration, c.convertedSeconds, 0.2);
}

constexpr qint64 kPadding = 50 * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    MisleadingFiles, ProgressPace,
    ::testing::Values(PaceCase{"mp4_with_50MB_free_box_after_its_streams", fixtures::mp4WithPaddingAfterItsStreams,
                               "mp4", 60, kPadding, 60, std::nullopt, ""},
                      PaceCase{"mkv_of_180s_saying_10h", fixtures::matroskaSayingTenHours, "mp4", 36000, 0, 180,
                               std::nullopt, ""},
                      PaceCase{"mkv_with_50MB_attachment_at_its_end", fixtures::matroskaWithAttachmentAtItsEnd, "mp4",
                               60, kPadding, 60, std::nullopt, ""},
                      PaceCase{"mkv_of_20s_saying_1s",
                               [] { return fixtures::lyingHeaderFile(fixtures::LyingContainer::Matroska).lying; },
                               "mp4", 1, 0, 20, std::nullopt, ""},
                      PaceCase{"wav_of_2h_10s_kept_at_the_hour", fixtures::twoHoursOfSilence, "mp3", 7200, 0, 10,
                               std::make_pair(int64_t(3600'000'000), int64_t(3610'000'000)), "3600%3610"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// A conversion runs on two threads joined by a FrameQueue: the queue keeps
// order and bound, and an error or a stop on either side ends both; a write
// that fails on the encoding thread ends the whole job and leaves nothing.
#include "EngineTestSupport.h"
#include "FrameQueue.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace std::chrono_literals;
using mediacore::FrameQueue;

// Longer than any wait the queue should need, short enough to fail fast.
constexpr auto kPromptly = 2s;

media::FramePtr frameAt(int64_t pts)
{
    media::FramePtr frame = media::makeFrame();
    frame->pts = pts;
    return frame;
}

TEST(FrameQueue, KeepsTheOrderAndHoldsNoMoreThanItsBound)
{
    std::atomic<bool> stop{false};
    FrameQueue queue(2, 4, stop);  // the pictures bound first
    ASSERT_EQ(queue.push(0, frameAt(0).get(), true), 0);
    ASSERT_EQ(queue.push(1, frameAt(1).get(), false), 0);
    ASSERT_EQ(queue.push(0, frameAt(2).get(), true), 0);
    // A third picture waits for room.
    auto third = std::async(std::launch::async, [&] { return queue.push(0, frameAt(3).get(), true); });
    EXPECT_EQ(third.wait_for(100ms), std::future_status::timeout);
    FrameQueue::Entry entry;
    ASSERT_EQ(queue.pop(entry), 0);
    EXPECT_EQ(entry.frame->pts, 0);
    ASSERT_EQ(third.wait_for(kPromptly), std::future_status::ready);
    EXPECT_EQ(third.get(), 0);
    ASSERT_EQ(queue.push(1, nullptr, false), 0);  // stream 1 ends
    queue.finish();
    const std::vector<std::pair<size_t, int64_t>> expected{{1, 1}, {0, 2}, {0, 3}, {1, -1}};
    for (const auto& [stream, pts] : expected) {
        ASSERT_EQ(queue.pop(entry), 0);
        EXPECT_EQ(entry.stream, stream);
        EXPECT_EQ(entry.frame ? entry.frame->pts : -1, pts);
    }
    EXPECT_EQ(queue.pop(entry), AVERROR_EOF);
}

// Each side waiting, the other side failing or the job stopping: the waiting
// side returns at once with the reason.
TEST(FrameQueue, AnErrorOrAStopOnEitherSideEndsTheOther)
{
    struct Case {
        const char* label;
        bool encodingSideWaits;  // else the decoding side waits on a full queue
        bool stop;               // else the other side fails
    };
    for (const Case& c :
         {Case{"decoding waits, encoding fails", false, false}, Case{"encoding waits, decoding fails", true, false},
          Case{"decoding waits, job stopped", false, true}, Case{"encoding waits, job stopped", true, true}}) {
        SCOPED_TRACE(c.label);
        std::atomic<bool> stop{false};
        FrameQueue queue(1, 1, stop);
        if (!c.encodingSideWaits) {
            ASSERT_EQ(queue.push(0, frameAt(0).get(), true), 0);  // full now
        }
        auto waiting = std::async(std::launch::async, [&] {
            FrameQueue::Entry entry;
            return c.encodingSideWaits ? queue.pop(entry) : queue.push(0, frameAt(1).get(), true);
        });
        EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
        if (c.stop)
            stop = true;  // nobody signals: the waiting side must notice by itself
        else
            queue.fail(AVERROR(EIO));
        ASSERT_EQ(waiting.wait_for(kPromptly), std::future_status::ready);
        EXPECT_EQ(waiting.get(), c.stop ? AVERROR_EXIT : AVERROR(EIO));
    }
}

// While it lives, files of this process may grow no further than `bytes`, as
// on a disk that is full: writes past it fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

// The disk fills up mid-way: the write fails on the encoding thread, which
// must end the decoding thread too; Start fails and removes what it wrote.
TEST(ConvertThreads, AWriteThatFailsMidwayEndsStartAndLeavesNothing)
{
    const QString input = fixtures::mediaFixture(
        {"ten-seconds",
         "mp4",
         {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=10", "-f", "lavfi", "-i", "sine=frequency=300:duration=10",
          "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-shortest"}});
    ASSERT_FALSE(input.isEmpty());  // made before the limit, which ffmpeg would inherit
    QTemporaryDir folder;
    int32_t result = 0;
    {
        FileSizeLimit limit(256 * 1024);
        ConvertRequest request;
        request.vcodec = "libx264";
        result = convertFile(input, folder.filePath("full.mp4"), request);
    }
    EXPECT_EQ(result, MEDIACORE_FAILED);
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty());
}

}  // namespace

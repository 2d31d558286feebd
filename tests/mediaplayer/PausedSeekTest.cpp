// Paused seeks through the decode thread: whichever way a seek is answered
// (the pictures already decoded, the previews kept around the position,
// decoding on, or a seek of the file with pictures nothing refers to left
// out on the way), the picture shown is the one at that time, identical to
// the ffmpeg command's decode of the whole file, and the sound waiting to be
// played starts at the asked time with the samples ffmpeg decodes there.
#include "mediaplayer/DecodeDriver.h"

#include "common/MediaFixtures.h"
#include "media/MediaInput.h"
#include "playback/PictureRenderer.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <random>

using namespace playertest;

namespace {

constexpr QSize kBox(96, 72);

// The picture on screen at `us`: the last one starting at or before it.
int pictureAt(const QList<ShownPicture>& pictures, int64_t us)
{
    int index = 0;
    while (index + 1 < pictures.size() && pictures[index + 1].startUs <= us)
        ++index;
    return index;
}

QByteArray hashOf(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return hash.result().toHex();
}

// The frame's planes packed as the ffmpeg command writes yuv420p.
QByteArray packed420(const AVFrame* frame)
{
    QByteArray bytes;
    for (int plane = 0; plane < 3; ++plane) {
        const int width = plane ? (frame->width + 1) / 2 : frame->width;
        const int height = plane ? (frame->height + 1) / 2 : frame->height;
        for (int y = 0; y < height; ++y)
            bytes.append(reinterpret_cast<const char*>(frame->data[plane] + y * frame->linesize[plane]), width);
    }
    return bytes;
}

// What the player draws for ffmpeg's picture: the ffmpeg command's decode
// put in a frame like the decoder's (its colour properties) and drawn by a
// renderer of its own.
class ReferenceDrawing {
public:
    ReferenceDrawing(const AVStream* stream, const fixtures::DecodedPictures& decoded, const AVFrame* like)
        : renderer_(stream), decoded_(decoded)
    {
        frame_ = media::makeFrame();
        av_frame_copy_props(frame_.get(), like);
        frame_->width = like->width;
        frame_->height = like->height;
        frame_->format = like->format;
        av_frame_get_buffer(frame_.get(), 0);
    }

    QByteArray hash(int index)
    {
        const QByteArray& bytes = decoded_.frames[index];
        const uint8_t* at = reinterpret_cast<const uint8_t*>(bytes.constData());
        for (int plane = 0; plane < 3; ++plane) {
            const int width = plane ? (frame_->width + 1) / 2 : frame_->width;
            const int height = plane ? (frame_->height + 1) / 2 : frame_->height;
            for (int y = 0; y < height; ++y, at += width)
                std::copy_n(at, width, frame_->data[plane] + y * frame_->linesize[plane]);
        }
        frame_->pts = ++pts_;
        return hashOf(renderer_.render(frame_.get(), {}, 0, kBox));
    }

private:
    playback::PictureRenderer renderer_;
    const fixtures::DecodedPictures& decoded_;
    media::FramePtr frame_;
    int64_t pts_ = 0;
};

// Targets of every kind: random times, each followed by small steps back
// (previews kept), small and larger steps on (decoded already, decoding
// on), the first moment after B pictures (nothing refers to most of them),
// picture edges, the start and past the end.
std::vector<int64_t> targetsFor(const QList<ShownPicture>& pictures, int64_t durationUs)
{
    std::mt19937 random(23);
    std::vector<int64_t> targets;
    auto startOf = [&](int index) { return pictures[std::clamp<int>(index, 0, int(pictures.size()) - 1)].startUs; };
    for (int i = 0; i < 24; ++i) {
        const int index = int(random() % pictures.size());
        targets.push_back(startOf(index) + 20000);
        for (int step : {-1, -2, 1, -3, 3, 2, 20, -1})
            targets.push_back(startOf(index + step) + 2 + int64_t(random() % 30000));
    }
    int afterB = 0;
    for (int i = 0; i + 1 < pictures.size() && afterB < 24; ++i) {
        if (pictures[i].type == 'B' && random() % 3 == 0) {
            targets.push_back(pictures[i + 1].startUs);
            targets.push_back(pictures[i + 1].startUs - 1);
            ++afterB;
        }
    }
    targets.push_back(0);
    targets.push_back(durationUs + 500000);
    targets.push_back(startOf(int(pictures.size()) / 2));
    return targets;
}

struct Fixture {
    const char* name;
    QString (*path)();
    bool leavesOut;  // the decoder can leave out pictures nothing refers to
};

class PausedSeek : public ::testing::TestWithParam<Fixture> {};

TEST_P(PausedSeek, EveryShownPictureIsTheOneAtThatTimeAsFfmpegDecodesIt)
{
    const QString path = GetParam().path();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    const fixtures::DecodedPictures decoded = fixtures::decodePictures(path, QStringLiteral("yuv420p"));
    ASSERT_GT(pictures.size(), 100);
    ASSERT_EQ(decoded.frames.size(), pictures.size());

    DecodeDriver driver(path, kBox);
    ASSERT_NE(driver.video(), nullptr);
    // The first picture, decoded on its own before frame threads take over.
    media::FramePtr first = driver.shownFrame();
    ASSERT_TRUE(first);
    EXPECT_TRUE(packed420(first.get()) == decoded.frames[0]);
    ReferenceDrawing reference(driver.video(), decoded, first.get());

    const std::vector<int64_t> targets = targetsFor(pictures, pictures.back().startUs + 40000);
    int checked = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const int64_t target = targets[i];
        const int index = pictureAt(pictures, target);
        SCOPED_TRACE(testing::Message() << "seek " << i << " to " << target << " us: picture " << index << " ("
                                        << pictures[index].type << ")");
        const std::optional<DecodeDriver::Shown> shown = driver.seek(target);
        ASSERT_TRUE(shown);
        EXPECT_NEAR(shown->ptsUs, pictures[index].startUs, 2);
        EXPECT_EQ(hashOf(shown->image), reference.hash(index));
        // The decoded picture itself, now and then: asking for it brings the
        // decoder to a picture shown from the cache, which changes the path
        // the next seeks take.
        if (i % 5 == 4 || target == targets.back()) {
            const media::FramePtr frame = driver.shownFrame();
            ASSERT_TRUE(frame);
            EXPECT_TRUE(packed420(frame.get()) == decoded.frames[index]);
            ++checked;
        }
        if (i % 7 == 0)
            driver.settle();  // lets previews be drawn ahead of the next seeks
    }
    const playback::DecodeThread::Stats stats = driver.finish();
    EXPECT_GT(checked, 20);
    // Every way of answering was taken.
    EXPECT_GT(stats.seeksFromDecoded, 0);
    EXPECT_GT(stats.seeksFromCache, 0);
    EXPECT_GT(stats.seeksDecodingOn, 0);
    EXPECT_GT(stats.seeksFlushing, 0);
    if (GetParam().leavesOut)
        EXPECT_GT(stats.packetsDiscardable, 0);
    else
        EXPECT_EQ(stats.packetsDiscardable, 0);
}

// A seek asked while another still looks for its picture replaces it: the
// later one's picture is the only one shown (the first one's too only when
// it was found before the thread took the later one), and it is the right
// one, whether decoding goes on to it (later in the same group), or the first
// one is given up (earlier, or another group). Each round opens the file
// afresh, so that no picture of the target was kept from before.
TEST_P(PausedSeek, ALaterSeekReplacesOneStillLookingForItsPicture)
{
    const QString path = GetParam().path();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    const fixtures::DecodedPictures decoded = fixtures::decodePictures(path, QStringLiteral("yuv420p"));
    ASSERT_EQ(decoded.frames.size(), pictures.size());
    std::mt19937 random(5);
    int replaced = 0;  // the first one's picture never shown, where it was not on the way
    for (int round = 0; round < 12; ++round) {
        const int index = 60 + int(random() % (pictures.size() - 60));
        int key = index;
        while (key > 0 && pictures[key].type != 'I')
            --key;
        const int first = round % 3 == 0 ? key + int(random() % (index - key + 1))
                          : round % 3 == 1 ? std::min<int>(index + 1 + int(random() % 30), int(pictures.size()) - 1)
                                           : 20 + int(random() % std::max(1, key - 20));
        SCOPED_TRACE(testing::Message() << "seek to picture " << first << " replaced by one to picture " << index);
        DecodeDriver driver(path, kBox);
        ASSERT_NE(driver.video(), nullptr);
        media::FramePtr like = driver.shownFrame();
        ASSERT_TRUE(like);
        ReferenceDrawing reference(driver.video(), decoded, like.get());
        const size_t before = driver.shownCount();
        ASSERT_TRUE(driver.seekTaken(pictures[first].startUs + 1000));
        driver.seekReplacing(pictures[index].startUs + 1000);
        std::vector<DecodeDriver::Shown> shown;
        while (shown.empty() || std::abs(shown.back().ptsUs - pictures[index].startUs) > 2) {
            ASSERT_LT(shown.size(), 2u);
            ASSERT_TRUE(driver.waitForShown(before + shown.size()));
            shown = driver.shownSince(before);
        }
        driver.settle();
        shown = driver.shownSince(before);
        ASSERT_LE(shown.size(), 2u);
        if (shown.size() == 2)
            EXPECT_NEAR(shown.front().ptsUs, pictures[first].startUs, 2);
        else if (round % 3 != 1)
            ++replaced;
        EXPECT_EQ(hashOf(shown.back().image), reference.hash(index));
        const media::FramePtr frame = driver.shownFrame();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(packed420(frame.get()) == decoded.frames[index]);
    }
    EXPECT_GT(replaced, 0);
}

// The first picture after opening, at the start or at a stored trim start
// (a key picture, or a picture after one), decoded before frame threads take
// over. It is shown once: decoding it again by frame threads only hands
// over its frame.
TEST_P(PausedSeek, FirstPictureAfterOpeningIsTheOneFfmpegDecodesThere)
{
    const QString path = GetParam().path();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    const fixtures::DecodedPictures decoded = fixtures::decodePictures(path, QStringLiteral("yuv420p"));
    ASSERT_EQ(decoded.frames.size(), pictures.size());
    int key = 1;
    while (key < pictures.size() && pictures[key].type != 'I')
        ++key;
    ASSERT_LT(key + 3, pictures.size());

    for (const int64_t target : {int64_t(0), pictures[key].startUs, pictures[key + 3].startUs + 1000}) {
        const int index = pictureAt(pictures, target);
        SCOPED_TRACE(testing::Message() << "opened at " << target << " us: picture " << index);
        DecodeDriver driver(path, kBox, nullptr, false, target);
        const media::FramePtr frame = driver.shownFrame();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(packed420(frame.get()) == decoded.frames[index]);
        driver.settle();
        EXPECT_EQ(driver.shownCount(), 1u);
    }
}

// Going back to positions sought before takes hardly any new memory for
// decoded pictures: what the decoders let go is kept for them across flushes
// of the file and the change to the frame-threaded decoder, and shared by its
// threads. (How many are out at once varies a little with the timing: how
// far the thread has read ahead when the next seek comes.)
TEST_P(PausedSeek, SeekingAmongPositionsAgainTakesNoNewPictureMemory)
{
    const QString path = GetParam().path();
    ASSERT_FALSE(path.isEmpty());
    const QList<ShownPicture> pictures = ffprobePictures(path);
    ASSERT_FALSE(pictures.isEmpty());
    DecodeDriver driver(path, kBox);
    // Farther apart than the previews kept around one position, so that each
    // round decodes again.
    const int64_t positions[] = {1'300'000, 6'700'000, 3'100'000, 5'300'000, 300'000, 7'500'000};
    int madeBefore = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (const int64_t us : positions) {
            const std::optional<DecodeDriver::Shown> shown = driver.seek(us);
            ASSERT_TRUE(shown);
            // The picture at that time, however the seek was carried out.
            EXPECT_NEAR(shown->ptsUs, pictures[pictureAt(pictures, us)].startUs, 2) << us;
            driver.settle();
        }
        if (round == 0)
            madeBefore = driver.pictureBuffersMade();
    }
    EXPECT_GT(madeBefore, 0);
    EXPECT_LE(driver.pictureBuffersMade() - madeBefore, madeBefore / 4);
    driver.finish();
}

INSTANTIATE_TEST_SUITE_P(Codecs, PausedSeek,
                         ::testing::Values(Fixture{"H264", seekH264Mp4, true}, Fixture{"H264_TS", seekH264Ts, true},
                                           Fixture{"H264_MKV", seekH264Mkv, true}, Fixture{"HEVC", seekHevcMp4, true},
                                           Fixture{"HEVC_TS", seekHevcTs, false},
                                           Fixture{"HEVC_MKV", seekHevcMkv, true},
                                           Fixture{"MPEG2_MKV", seekMpeg2Mkv, true},
                                           Fixture{"MPEG2_MP4", seekMpeg2Mp4, true},
                                           Fixture{"MPEG2_TS", seekMpeg2Ts, true},
                                           Fixture{"MPEG4", seekMpeg4Mp4, true},
                                           Fixture{"MPEG4_MKV", seekMpeg4Mkv, true},
                                           Fixture{"MPEG4_TS", seekMpeg4Ts, true}, Fixture{"VP9", seekVp9Webm, false},
                                           Fixture{"VP9_MP4", seekVp9Mp4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The samples waiting after a seek are ffmpeg's from the asked time on:
// kept from what waited, they start at the target; decoded anew, with the
// sound frame that holds the target. A quarter second is compared, after the
// first two sound frames when they were decoded anew: the decoder starts a
// stretch without the frame before to overlap with, as any seek does.
void expectSoundFrom(const RecordingSink& sink, const std::vector<float>& expected, int64_t targetUs, int rate,
                     bool exactStart)
{
    const std::optional<int64_t> front = sink.frontUs();
    ASSERT_TRUE(front);
    if (exactStart)
        EXPECT_NEAR(double(*front), double(targetUs), 1e6 / rate + 1);
    else
        EXPECT_TRUE(*front <= targetUs && *front > targetUs - 1024 * 1e6 / rate) << *front;
    const std::vector<float> waiting = sink.samples();
    const size_t from = exactStart ? 0 : 2048;
    ASSERT_GE(waiting.size(), from + size_t(rate / 4));
    const int64_t at = (*front * rate + 500000) / 1000000;
    ASSERT_LT(size_t(at) + waiting.size(), expected.size() + 1);
    // One sample either way for the rounding of times to microseconds.
    bool matched = false;
    for (int64_t shift : {0, -1, 1}) {
        if (at + shift < 0)
            continue;
        bool same = true;
        for (size_t i = from; i < from + size_t(rate / 4) && same; ++i)
            same = waiting[i] == expected[size_t(at + shift) + i];
        matched = matched || same;
    }
    EXPECT_TRUE(matched) << "the sound waiting does not start at " << *front << " us";
}

TEST(PausedSeekSound, SoundWaitingStartsAtTheTargetWhicheverWayTheSeekWent)
{
    const QString path = seekH264Mp4();
    const std::vector<float> expected = ffmpegSound(path);
    constexpr int kRate = 44100;
    ASSERT_GT(expected.size(), size_t(kRate * 7));
    RecordingSink sink(kRate, 1);
    DecodeDriver driver(path, kBox, &sink);
    struct Step {
        int64_t us;
        bool exactStart;  // kept from what waited (false: decoded anew)
        bool play;        // playing starts after the seek
    };
    // 2.1 s: a seek of the file; on 0.2 s: within what waits; on 1.4 s in
    // the same group of pictures: decoding on, the sound decoded anew; back
    // a little: what was heard is gone, the picture comes from the cache and
    // playing starts with a seek of the file.
    const Step steps[] = {
        {2100000, false, false}, {2300000, true, false}, {3700000, false, false}, {3690000, false, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.us);
        ASSERT_TRUE(driver.seek(step.us));
        if (step.play)
            driver.play();
        // The thread fills the sink to half a second (nothing plays it).
        for (int i = 0; i < 100 && (sink.bufferedUs() < 450000 || sink.frontUs().value_or(INT64_MAX) > step.us); ++i)
            driver.settle();
        expectSoundFrom(sink, expected, step.us, kRate, step.exactStart);
        if (step.play)
            driver.pause();
    }
    const playback::DecodeThread::Stats stats = driver.finish();
    EXPECT_GE(stats.seeksDecodingOn + stats.seeksFromDecoded, 2);
}

}  // namespace

TEST(PausedSeekSound, SoundHandedOverAfterOpeningStartsAtThePlayHead)
{
    const QString path = seekH264Mp4();
    const std::vector<float> expected = ffmpegSound(path);
    constexpr int kRate = 44100;
    RecordingSink sink(kRate, 1);
    // The player's way: the thread opens the file and shows its first
    // picture, reading on past sound it cannot decode yet, before the sound
    // output exists; playing then starts at the first picture.
    DecodeDriver driver(path, kBox, &sink, true);
    driver.settle();
    driver.play();
    for (int i = 0; i < 100 && (sink.bufferedUs() < 450000 || sink.frontUs().value_or(INT64_MAX) > 0); ++i)
        driver.settle();
    expectSoundFrom(sink, expected, 0, kRate, false);
}

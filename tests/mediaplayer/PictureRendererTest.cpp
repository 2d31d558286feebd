// The player's picture renderer: the size pictures are made at, and pictures
// drawn in whatever order paused seeks ask for them.
#include "mediaplayer/PlayerTestSupport.h"
#include "playback/PictureRenderer.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace playback;

TEST(PictureRenderer, FitsThePictureInsideTheBox)
{
    EXPECT_EQ(fittedSize({1920, 1080}, {1000, 700}), QSize(1000, 563));
    EXPECT_EQ(fittedSize({240, 320}, {1000, 700}), QSize(525, 700));
    EXPECT_EQ(fittedSize({100, 100}, {0, 0}), QSize(100, 100));
    EXPECT_EQ(fittedSize({4000, 2}, {100, 100}), QSize(100, 1));
    // Pictures for the view are made at even sizes; snapshots at the full size.
    EXPECT_EQ(previewSize({1920, 1080}, {1025, 660}), QSize(1024, 576));
    EXPECT_EQ(previewSize({4000, 2}, {101, 100}), QSize(100, 2));
    EXPECT_EQ(previewSize({321, 241}, {}), QSize(321, 241));
}

namespace {

constexpr int kPictures = 6;
constexpr int64_t kPictureUs = 40000;  // a renderer without a stream counts in microseconds
constexpr QSize kBox(48, 36);

// Picture `index`: 64 x 48 yuv420p, each one its own pattern.
media::FramePtr testPicture(int index)
{
    media::FramePtr frame = media::makeFrame();
    frame->width = 64;
    frame->height = 48;
    frame->format = AV_PIX_FMT_YUV420P;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane ? 1 : 0;
        for (int y = 0; y < frame->height >> shift; ++y) {
            for (int x = 0; x < frame->width >> shift; ++x)
                frame->data[plane][y * frame->linesize[plane] + x] = uint8_t(x * (3 + plane) + y * 5 + index * 37);
        }
    }
    frame->pts = index * kPictureUs;
    return frame;
}

QByteArray hashOf(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return hash.result().toHex();
}

}  // namespace

// Each picture comes out as a renderer of its own draws it, whether the
// chain was kept (every step draws each picture alone) or built afresh (a
// step not known to, here a watermark shown for a while); the pictures drawn
// outlive the renderer.
TEST(PictureRenderer, PicturesDrawnInAnyOrderAreDrawnAsAlone)
{
    QTemporaryDir dir;
    const QByteArray markPath = playertest::watermarkPicture(dir.path()).toUtf8();
    IMAGE_WATERMARK_PARAM mark{};
    std::memcpy(mark.path, markPath.constData(), size_t(markPath.size()));
    mark.rect = {4, 4, 36, 20};
    mark.start_time = 2 * kPictureUs;
    mark.end_time = 4 * kPictureUs;

    struct Case {
        const char* name;
        media::PictureSettings picture;
    };
    std::vector<Case> cases(3);
    cases[0].name = "plain";
    cases[1].name = "turned, flipped and adjusted";
    cases[1].picture.rotateAngle = 90;
    cases[1].picture.hFlip = true;
    cases[1].picture.brightness = 30;
    cases[1].picture.saturation = -40;
    cases[2].name = "with a watermark for a while";
    cases[2].picture.imageWatermarks = {mark};

    std::vector<media::FramePtr> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures.push_back(testPicture(i));
        ASSERT_TRUE(pictures.back());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QByteArray> alone;
        for (const media::FramePtr& picture : pictures) {
            PictureRenderer own(nullptr);
            alone.push_back(hashOf(own.render(picture.get(), c.picture, 1, kBox)));
        }
        EXPECT_NE(alone[1], alone[2]);
        std::vector<std::pair<int, QImage>> drawn;
        {
            PictureRenderer renderer(nullptr);
            for (int index : {3, 0, 5, 1, 4, 2, 2, 3}) {
                const QImage image = renderer.render(pictures[size_t(index)].get(), c.picture, 1, kBox);
                ASSERT_FALSE(image.isNull());
                EXPECT_EQ(hashOf(image), alone[size_t(index)]) << "picture " << index;
                drawn.emplace_back(index, image);
            }
        }
        for (const auto& [index, image] : drawn)
            EXPECT_EQ(hashOf(image), alone[size_t(index)]) << "picture " << index << " after the renderer";
    }
}

// A subtitle file that is gone while the mark's picture is there: the chain
// with both is refused after the mark was made, and the picture shows the
// mark alone, drawn by a chain of its own (none of the refused one's parts).
TEST(PictureRenderer, AMarkStaysWhenTheSubtitleAfterItIsGone)
{
    QTemporaryDir dir;
    const QByteArray markPath = playertest::watermarkPicture(dir.path()).toUtf8();
    media::PictureSettings markOnly;
    IMAGE_WATERMARK_PARAM mark{};
    std::memcpy(mark.path, markPath.constData(), size_t(markPath.size()));
    mark.rect = {4, 4, 36, 20};
    markOnly.imageWatermarks = {mark};
    media::PictureSettings withSubtitle = markOnly;
    SUBTITLE_PARAM subtitle{};
    const QByteArray gone = dir.filePath(QStringLiteral("gone.srt")).toUtf8();
    std::memcpy(subtitle.subtitle_path, gone.constData(), size_t(gone.size()));
    subtitle.position = -1;
    withSubtitle.subtitle = subtitle;

    const media::FramePtr picture = testPicture(1);
    ASSERT_TRUE(picture);
    const QByteArray wanted = hashOf(PictureRenderer(nullptr).render(picture.get(), markOnly, 1, kBox));
    PictureRenderer renderer(nullptr);
    for (uint64_t version = 1; version <= 3; ++version) {
        const QImage image = renderer.render(picture.get(), withSubtitle, version, kBox);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(hashOf(image), wanted) << "version " << version;
    }
}

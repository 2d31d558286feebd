// Opening a file for playing from its header alone (mp4, mov, Matroska):
// the same streams, start, duration, rates and turn as a full probe, nothing
// decoded on the way, and the same pictures decoded afterwards. Other files
// are probed in full.
#include "mediaplayer/DecodeDriver.h"
#include "mediaplayer/PlayerTestSupport.h"

#include "media/MediaInput.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace playertest;

namespace {

// The first `count` pictures from the file's start: pts and a hash of the pixels.
QStringList firstPictures(media::MediaInput& input, int count)
{
    QStringList pictures;
    AVStream* video = input.video();
    // Seeks back to the start time so both inputs decode from the same place whatever openInput
    // read; no video or a failed seek gives an empty list.
    if (!video || avformat_seek_file(input.format.get(), -1, INT64_MIN, input.startTime(), input.startTime(), 0) < 0)
        return pictures;
    // Discarding every other stream leaves only video packets to read.
    for (unsigned i = 0; i < input.format->nb_streams; ++i)
        input.format->streams[i]->discard = i == unsigned(video->index) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    media::CodecContextPtr decoder = media::openDecoder(video, media::DecodeThreading::Throughput);
    if (!decoder)
        return pictures;
    media::FramePtr frame = media::makeFrame();
    // Each decoded picture is hashed; returning AVERROR_EOF once count entries are collected stops
    // the reading.
    media::readUntilPicture(input.format.get(), video->index, decoder.get(), 4 * count, [&](AVFrame* f) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        // Planes after the first are hashed at half the height rounded up, e.g. 61 rows for a
        // height of 121; the rows include any linesize padding.
        for (int plane = 0; plane < AV_NUM_DATA_POINTERS && f->data[plane]; ++plane)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(f->data[plane]),
                                        qsizetype(f->linesize[plane]) * (plane ? (f->height + 1) / 2 : f->height)));
        pictures
            << QStringLiteral("%1 %2").arg(f->best_effort_timestamp).arg(QString::fromLatin1(hash.result().toHex()));
        return pictures.size() >= count ? AVERROR_EOF : 0;
    });
    return pictures;
}

}  // namespace

TEST(HeaderProbe, FindsWhatAFullProbeFindsWithoutDecoding)
{
    // fromHeader says whether the header-only open is expected to leave the pixel format unknown;
    // the avi and the mp3 with a cover are expected to be probed in full.
    struct Case {
        const char* name;
        QString path;
        bool fromHeader;
    };
    const Case cases[] = {
        {"h264 aac mp4", fixtures::h264AacMp4(), true},
        {"turned mp4", fixtures::rotatedMp4(), true},
        {"hevc mkv", fixtures::hevcMkv(), true},
        {"vp9 opus webm", fixtures::vp9OpusWebm(), true},
        {"ac3 5.1 mkv", fixtures::surroundAc3Mkv(), true},
        {"ffv1 mkv", fixtures::quadrantsMkv(), true},
        {"odd 4:4:4 mp4", fixtures::oddSizeMp4(), true},
        {"B pyramid mp4", seekH264Mp4(), true},
        {"hevc B pyramid mp4", seekHevcMp4(), true},
        {"vp9 hidden pictures webm", seekVp9Webm(), true},
        {"sound only m4a", soundOnlyM4a(), true},
        {"mpeg4 mp3 avi", fixtures::mpeg4Mp3Avi(), false},
        {"mp3 with a cover", fixtures::audioWithCover(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        media::MediaInput full;
        media::MediaInput header;
        // The same file opened twice, once with a full probe and once from the header, so every
        // field below compares the two.
        ASSERT_GE(media::openInput(c.path.toStdString(), full, nullptr, media::Probe::Full), 0);
        ASSERT_GE(media::openInput(c.path.toStdString(), header, nullptr, media::Probe::Header), 0);
        EXPECT_EQ(header.videoIndex, full.videoIndex);
        EXPECT_EQ(header.audioIndex, full.audioIndex);
        EXPECT_EQ(header.startTime(), full.startTime());
        EXPECT_EQ(header.duration(), full.duration());
        if (AVStream* video = full.video()) {
            AVStream* shown = header.video();
            ASSERT_NE(shown, nullptr);
            // A decoder tells the pixel format: unknown when nothing was decoded.
            EXPECT_EQ(shown->codecpar->format == AV_PIX_FMT_NONE, c.fromHeader);
            EXPECT_EQ(av_cmp_q(shown->time_base, video->time_base), 0);
            EXPECT_EQ(av_cmp_q(media::streamFrameRate(header.format.get(), shown),
                               media::streamFrameRate(full.format.get(), video)),
                      0);
            EXPECT_EQ(media::streamRotation(shown), media::streamRotation(video));
            EXPECT_EQ(av_cmp_q(shown->sample_aspect_ratio, video->sample_aspect_ratio), 0);
            EXPECT_EQ(shown->codecpar->width, video->codecpar->width);
            EXPECT_EQ(shown->codecpar->height, video->codecpar->height);
            // The first 12 pictures, by timestamp and MD5 of the pixels, must match, so that
            // opening from the header decodes the same pictures.
            const QStringList pictures = firstPictures(full, 12);
            EXPECT_FALSE(pictures.isEmpty());
            EXPECT_EQ(firstPictures(header, 12), pictures);
        }
        // Sound streams are checked for time base, sample rate and channel count.
        if (AVStream* sound = full.audio()) {
            AVStream* heard = header.audio();
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(av_cmp_q(heard->time_base, sound->time_base), 0);
            EXPECT_EQ(heard->codecpar->sample_rate, sound->codecpar->sample_rate);
            EXPECT_EQ(heard->codecpar->ch_layout.nb_channels, sound->codecpar->ch_layout.nb_channels);
        }
    }
}

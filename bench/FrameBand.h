#pragma once
// Clips whose every picture carries its own number in a band across its top:
// 16 blocks side by side, block b white when bit b of the picture's number
// (counted from 0) is set, black otherwise. Flat blocks survive compression
// and scaling, so that a benchmark can tell from the picture on screen alone
// which one it is.
#include "BenchSupport.h"

#include <QImage>
#include <QRectF>
#include <string>
#include <vector>

namespace bench {

constexpr int kBandBits = 16;
constexpr int kBandClipWidth = 1920;
constexpr int kBandClipHeight = 1080;
constexpr int kBandHeight = 64;  // in the clip's pixels

// The ffmpeg arguments (before the output name) of a 1080p H.264 clip,
// veryfast at 8 Mbit/s, with a key picture every `gop` pictures, at `fps`,
// `seconds` long, the band over a moving test pattern; with a stereo tone in
// AAC when `sound`.
inline std::vector<std::string> bandedClipArguments(int fps, int seconds, int gop, bool sound)
{
    const std::string rate = std::to_string(fps);
    const std::string length = std::to_string(seconds);
    const std::string size = std::to_string(kBandClipWidth) + "x" + std::to_string(kBandClipHeight);
    const std::string blockWidth = std::to_string(kBandClipWidth / kBandBits);
    std::vector<std::string> args{"-f",
                                  "lavfi",
                                  "-i",
                                  "testsrc2=s=" + size + ":r=" + rate + ":d=" + length,
                                  "-f",
                                  "lavfi",
                                  "-i",
                                  "nullsrc=s=" + std::to_string(kBandClipWidth) + "x" + std::to_string(kBandHeight)
                                      + ":r=" + rate + ":d=" + length + ",geq=lum='if(bitand(N\\,pow(2\\,floor(X/"
                                      + blockWidth + ")))\\,235\\,16)':cb=128:cr=128"};
    if (sound)
        args.insert(args.end(), {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + length});
    const std::string key = std::to_string(gop);
    args.insert(args.end(), {"-filter_complex", "[0:v][1:v]overlay=0:0:shortest=1,format=yuv420p[v]", "-map", "[v]",
                             "-c:v", "libx264", "-preset", "veryfast", "-b:v", "8000k", "-g", key, "-keyint_min", key,
                             "-sc_threshold", "0"});
    if (sound)
        args.insert(args.end(), {"-map", "2:a", "-ac", "2", "-c:a", "aac", "-b:a", "192k"});
    args.push_back("-shortest");
    return args;
}

// Where the band lies in a view of `viewSize` that shows the clip fitted
// inside with its proportions, centred (as the player's view does).
inline QRect bandRect(QSize viewSize)
{
    const double scale =
        std::min(double(viewSize.width()) / kBandClipWidth, double(viewSize.height()) / kBandClipHeight);
    const QSizeF shown(kBandClipWidth * scale, kBandClipHeight * scale);
    const QPointF origin((viewSize.width() - shown.width()) / 2, (viewSize.height() - shown.height()) / 2);
    return QRectF(origin, QSizeF(shown.width(), kBandHeight * scale)).toAlignedRect();
}

// The number a band shows; `band` holds the band's rectangle and nothing else.
inline int bandNumber(const QImage& band)
{
    if (band.isNull())
        return -1;
    int number = 0;
    const int y = band.height() / 2;
    for (int bit = 0; bit < kBandBits; ++bit) {
        const int x = int((bit + 0.5) * band.width() / kBandBits);
        if (qGray(band.pixel(x, y)) > 128)
            number |= 1 << bit;
    }
    return number;
}

}  // namespace bench

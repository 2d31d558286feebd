// One engine conversion in a process of its own, for tests that compare the
// engine's bytes with the ffmpeg command's. libx264's macroblock tree reads
// memory it never wrote for the last pictures of a stream, so what it writes
// there depends on what the heap held before (MALLOC_PERTURB_ shows it, for
// the ffmpeg command too); a fresh process gives both the same start.
//
// Usage: convert_once <input> <output> [vcodec=NAME] [vkbps=N] [acodec=NAME]
//                     [akbps=N] [channels=N] [rate=N] [size=WxH] [fps=N]
//                     [cut=START-STOP] (microseconds)
// Prints Start's result; exits 0 when it is 1.
#include "mediacore/EngineTestSupport.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: convert_once <input> <output> [name=value ...]\n");
        return 2;
    }
    ConvertRequest request;
    for (int i = 3; i < argc; ++i) {
        const QString argument = QString::fromUtf8(argv[i]);
        const QString name = argument.section('=', 0, 0);
        const QString value = argument.section('=', 1);
        if (name == "vcodec")
            request.vcodec = value;
        else if (name == "vkbps")
            request.videoKbps = value.toInt();
        else if (name == "acodec")
            request.acodec = value;
        else if (name == "akbps")
            request.audioKbps = value.toInt();
        else if (name == "channels")
            request.channels = value.toInt();
        else if (name == "rate")
            request.sampleRate = value.toInt();
        else if (name == "size") {
            request.width = value.section('x', 0, 0).toInt();
            request.height = value.section('x', 1).toInt();
        } else if (name == "fps") {
            request.fps = value.toDouble();
        } else if (name == "cut") {
            request.cut = std::make_pair(value.section('-', 0, 0).toLongLong(), value.section('-', 1).toLongLong());
        } else {
            std::fprintf(stderr, "unknown setting %s\n", argv[i]);
            return 2;
        }
    }
    const int32_t result = convertFile(QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]), request);
    std::printf("%d\n", result);
    return result == 1 ? 0 : 1;
}

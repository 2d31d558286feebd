// Preview playback on two cores (the process pins itself to CPUs 0 and 1;
// the ffmpeg peer inherits the pinning), on a 1080p H.264 clip of 20 s at
// 30 fps with a key picture every 2 s:
//
// 1. Throughput: every picture decoded and filtered to the player window's
//    picture size in BGRA through the player's own decoder set-up and
//    renderer, as fast as they go, against `ffmpeg` decoding and scaling the
//    same way into a null output. Speed over 30 fps is the headroom over
//    real time.
// 2. Live playback: the player's decode thread playing the clip for 8 s on
//    its wall clock: pictures shown and skipped, and the share of the time
//    the thread was busy.
// 3. Paused seeks, on that clip and on a 1080p H.264 clip of 30 s with a key
//    picture every 250: the time from asking a paused player for a new time
//    to its picture being handed to the view, at random times, against
//    `ffmpeg -ss T -i clip -an -frames:v 1 -f null -`, which decodes from the
//    key picture before T to T. The peer's process start (`ffmpeg -version`,
//    measured beside each run) is taken off its time, so that the ratio
//    compares the decoding. After each random seek, seeks to pictures a few
//    back or ahead (within what was decoded around it) are timed on their own.
//
// Run by hand: build/bench/bench_player [--runs N] [--seeks-only]   (default 3
// runs each; each run of the seeks is 10 random targets per clip)
#include "BenchSupport.h"

#include "media/MediaInput.h"
#include "playback/DecodeThread.h"
#include "playback/PictureRenderer.h"

#include <QGuiApplication>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <random>
#include <sched.h>
#include <thread>

namespace {

constexpr int kBoxWidth = 1025;  // the player window's picture area on a 1440 x 900 screen
constexpr int kBoxHeight = 660;
constexpr double kClipFps = 30;
constexpr double kClipSeconds = 20;

bool pinToTwoCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    CPU_SET(1, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Decodes and renders every picture the way the player does; returns the count.
int64_t decodeAndRenderAll(const std::string& path)
{
    media::MediaInput input;
    if (media::openInput(path, input) < 0)
        return -1;
    AVStream* stream = input.video();
    for (unsigned i = 0; i < input.format->nb_streams; ++i)
        input.format->streams[i]->discard = AVDISCARD_ALL;
    stream->discard = AVDISCARD_DEFAULT;
    media::CodecContextPtr decoder = media::openDecoder(stream, media::DecodeThreading::Throughput);
    playback::PictureRenderer renderer(stream);
    const media::PictureSettings picture;
    media::PacketPtr packet = media::makePacket();
    media::FramePtr frame = media::makeFrame();
    int64_t pictures = 0;
    auto render = [&](AVFrame* f) {
        f->pts = f->best_effort_timestamp;
        if (!renderer.render(f, picture, 0, QSize(kBoxWidth, kBoxHeight)).isNull())
            ++pictures;
        return 0;
    };
    while (av_read_frame(input.format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream->index)
            media::decodePacket(decoder.get(), packet.get(), frame.get(), render);
        av_packet_unref(packet.get());
    }
    media::decodePacket(decoder.get(), nullptr, frame.get(), render);
    return pictures;
}

// A decode thread with a view that takes every picture at once; pictures
// handed over are counted and can be waited for.
struct Player {
    explicit Player(const std::string& path)
    {
        media::MediaInput input;
        opened = media::openInput(path, input, &shared.quit, media::Probe::Header) >= 0;
        shared.commands.seekTo = 0;
        shared.commands.viewSize = QSize(kBoxWidth, kBoxHeight);
        playback::DecodeCallbacks callbacks;
        callbacks.pictureReady = [this](QImage, int64_t, uint64_t, QSize) {
            shared.framesInFlight.fetch_sub(1);
            std::lock_guard lock(mutex);
            ++pictures;
            shown.notify_all();
        };
        callbacks.playbackEnded = [](uint64_t) {};
        thread = std::make_unique<playback::DecodeThread>(std::move(input), shared, nullptr, callbacks);
        thread->start();
    }

    bool waitForPictures(int64_t count)
    {
        std::unique_lock lock(mutex);
        return shown.wait_for(lock, std::chrono::seconds(20), [&] { return pictures >= count; });
    }

    // Seconds from asking for `target` to its picture handed to the view.
    double seek(double target)
    {
        int64_t before = 0;
        {
            std::lock_guard lock(mutex);
            before = pictures;
        }
        return bench::seconds([&] {
            shared.command([target](playback::PlayerCommands& c, playback::PlaybackClock& clock) {
                c.seekTo = int64_t(target * 1e6);
                ++c.serial;
                clock.set(int64_t(target * 1e6), playback::steadyNow());
            });
            waitForPictures(before + 1);
        });
    }

    playback::PlayerShared shared;
    std::unique_ptr<playback::DecodeThread> thread;
    bool opened = false;
    std::mutex mutex;
    std::condition_variable shown;
    int64_t pictures = 0;  // guarded by mutex
};

// Paused seeks on `path` (`seconds` long) to `count` random times, each
// against the peer decoding from the key picture to that time, then to
// pictures near it that were decoded on the way.
void measureSeeks(const bench::fs::path& path, const char* label, double seconds, int gop, int count)
{
    Player player(path.string());
    player.waitForPictures(1);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> times(0.5, seconds - 0.5);
    std::vector<double> ours;
    bench::PeerTimes peer;
    std::vector<double> near;
    const double frame = 1 / kClipFps;
    for (int i = 0; i < count; ++i) {
        const double target = times(random);
        ours.push_back(player.seek(target));
        const std::vector<std::string> peerCommand{
            "ffmpeg",    "-nostdin", "-v", "error", "-ss", std::to_string(target), "-i", path.string(), "-an",
            "-frames:v", "1",        "-f", "null",  "-"};
        bench::runPeer({peerCommand}, peer);
        // A handle moved back and forth near the target, as when trimming
        // to a picture; the peer ran meanwhile, as a pause would. Only to
        // pictures decoded on the way: not before the key picture.
        const double key = std::floor(target / frame / gop) * gop * frame;
        for (int step : {-3, -1, 2, -8, 4, -12, 1}) {
            if (target + step * frame >= key + frame)
                near.push_back(player.seek(target + step * frame));
        }
    }
    player.thread->stop();
    const playback::DecodeThread::Stats stats = player.thread->stats();
    char what[160];
    std::snprintf(what, sizeof what, "paused seek to a random time, 1080p H.264 %s, 2 cores", label);
    bench::reportStartsTakenOff(what, ours, peer, 1, "ffmpeg -nostdin -v error -ss T -i clip -an -frames:v 1 -f null -",
                                "ffmpeg", 0.5);
    std::printf(
        "  slowest %.0f ms; pictures near it, already decoded: median %.1f ms, slowest %.1f ms over %zu "
        "seeks (target <= 50 ms) %s\n",
        1000 * *std::max_element(ours.begin(), ours.end()), 1000 * bench::median(near),
        1000 * *std::max_element(near.begin(), near.end()), near.size(),
        *std::max_element(near.begin(), near.end()) <= 0.05 ? "MET" : "MISSED");
    std::printf(
        "  answered from: decoded pictures %lld, previews kept %lld, decoding on %lld, a seek of the file %lld; "
        "%lld packets left to skip\n",
        static_cast<long long>(stats.seeksFromDecoded), static_cast<long long>(stats.seeksFromCache),
        static_cast<long long>(stats.seeksDecodingOn), static_cast<long long>(stats.seeksFlushing),
        static_cast<long long>(stats.packetsDiscardable));
    std::printf("  previews kept around a paused position: at most %zu MiB and %zu pictures\n",
                playback::PictureCache::kMaxBytes >> 20, playback::PictureCache::kMaxPictures);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 3);
    if (!pinToTwoCores())
        std::printf("could not pin to two cores: the figures are for every core\n");
    const fs::path input = bench::workFolder() / "player-1080p-20s.mp4";
    if (!bench::makeInput(input,
                          {"-f",       "lavfi",    "-i",       "testsrc2=s=1920x1080:r=30:d=20",
                           "-f",       "lavfi",    "-i",       "sine=frequency=440:sample_rate=48000:duration=20",
                           "-ac",      "2",        "-c:v",     "libx264",
                           "-preset",  "veryfast", "-b:v",     "8000k",
                           "-g",       "60",       "-pix_fmt", "yuv420p",
                           "-c:a",     "aac",      "-b:a",     "192k",
                           "-shortest"})) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }

    bool seeksOnly = false;
    for (int i = 1; i < argc; ++i)
        seeksOnly = seeksOnly || std::string(argv[i]) == "--seeks-only";

    // 1. Throughput.
    const std::vector<std::string> peer{"ffmpeg", "-nostdin", "-v",
                                        "error",  "-i",       input.string(),
                                        "-an",    "-vf",      "scale=1024:576:flags=bicubic,format=bgra",
                                        "-f",     "null",     "-"};
    std::vector<double> ours;
    std::vector<double> theirs;
    int64_t pictures = 0;
    for (int i = 0; i < runs && !seeksOnly; ++i) {
        ours.push_back(bench::seconds([&] { pictures = decodeAndRenderAll(input.string()); }));
        bool ok = false;
        theirs.push_back(bench::seconds([&] { ok = bench::run(peer); }));
        if (pictures <= 0 || !ok) {
            std::fprintf(stderr, "decoding failed\n");
            return 1;
        }
        std::printf("run %d: player %.3f s (%lld pictures), ffmpeg %.3f s\n", i + 1, ours.back(),
                    static_cast<long long>(pictures), theirs.back());
        std::fflush(stdout);
    }
    if (!seeksOnly) {
        const double fps = double(pictures) / bench::median(ours);
        std::printf(
            "decode and filter 1080p H.264 for the preview: %.1f pictures/s = %.2f x real time (%.0f fps clip)\n", fps,
            fps / kClipFps, kClipFps);
        bench::report("decode and filter 1080p H.264 to the window's size", ours, theirs, bench::commandText(peer),
                      1.3);

        // 2. Live playback on the wall clock.
        {
            Player player(input.string());
            player.waitForPictures(1);
            player.shared.command([](playback::PlayerCommands& c, playback::PlaybackClock&) {
                c.playing = true;
                ++c.serial;
            });
            const double playSeconds = 8;
            std::this_thread::sleep_for(std::chrono::duration<double>(playSeconds));
            player.thread->stop();
            const playback::DecodeThread::Stats stats = player.thread->stats();
            std::printf(
                "live playback for %.0f s: %lld pictures shown, %lld skipped (%.0f due); decode thread busy %.0f%% "
                "of the time\n",
                playSeconds, static_cast<long long>(stats.picturesShown), static_cast<long long>(stats.picturesSkipped),
                playSeconds * kClipFps, 100.0 * stats.busySeconds / (playSeconds + 0.5));
        }
    }

    // 3. Paused seeks.
    const fs::path longGop = bench::workFolder() / "player-1080p-30s-gop250.mp4";
    if (!bench::makeInput(longGop, {"-f",
                                    "lavfi",
                                    "-i",
                                    "testsrc2=s=1920x1080:r=30:d=30",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "sine=frequency=440:sample_rate=48000:duration=30",
                                    "-ac",
                                    "2",
                                    "-c:v",
                                    "libx264",
                                    "-preset",
                                    "veryfast",
                                    "-b:v",
                                    "8000k",
                                    "-g",
                                    "250",
                                    "-keyint_min",
                                    "250",
                                    "-sc_threshold",
                                    "0",
                                    "-pix_fmt",
                                    "yuv420p",
                                    "-c:a",
                                    "aac",
                                    "-b:a",
                                    "192k",
                                    "-shortest"})) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }
    bench::printLoad("before the seeks");
    measureSeeks(input, "GOP 60", kClipSeconds, 60, 10 * runs);
    measureSeeks(longGop, "GOP 250", 30, 250, 10 * runs);
    bench::printLoad("after the seeks");
    return 0;
}

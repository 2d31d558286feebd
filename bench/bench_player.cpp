// Preview playback on two cores. Parts 1 and 2 on a 1080p H.264 clip of 20 s
// at 30 fps with a key picture every 2 s:
//
// 1. Throughput: every picture decoded and filtered to the player window's
//    picture size in BGRA through the player's own decoder set-up and
//    renderer, as fast as they go, against `ffmpeg` decoding and scaling the
//    same way into a null output. Speed over 30 fps is the headroom over
//    real time.
// 2. Live playback: the player's decode thread playing the clip for 8 s on
//    its wall clock: pictures shown and skipped, and the share of the time
//    the thread was busy.
// 3. Paused seeks as the windows meet them: a WQMoviePlayer in a shown
//    window of the player window's picture size, paused, asked for random
//    times (the middle of a random picture); each seek's clock runs from
//    seekTime until the view has painted the picture at that time, told by
//    the number every picture of these clips carries in a band (FrameBand.h).
//    Against `ffmpeg -ss T -i clip -an -frames:v 1 -f null -`, which decodes
//    from the key picture before T to T, its process start (`ffmpeg
//    -version`, measured beside each run) taken off so that the ratio
//    compares the decoding. The player is left to finish its work after each
//    seek before the peer runs. After each random seek, seeks to pictures a
//    few back or ahead (within what was decoded around it) are timed on
//    their own. Clips: 1080p H.264 veryfast 8 Mbit/s with a stereo tone, 30 s
//    at 25 and 30 fps with a key picture every 60 and every 250, and a
//    10-minute one at 25 fps (key every 250) sought near its start and near
//    its end. Pictures painted that are not the one asked for are counted.
//    The last clip is the one of part 4, without sound, timed this way.
// 4. The outside measure (SnapshotSeeks.h): paused seeks through the player
//    timed until Snapshot gives the picture, 12 a run on a 20-s 25 fps clip
//    with a key picture every 250 and no sound, against `ffmpeg -ss T -i clip
//    -frames:v 1 -f null -`; the median of the runs' ratios, and the same
//    timed to the view's paint. It differs from part 3 in the clip (no sound,
//    20 s), in what stops the clock (Snapshot, which draws the full-size
//    picture on the caller's thread each time it is asked, against the
//    paint), and in the peer (without -an). At the end both are printed
//    side by side.
//
// Why the two measures gave different figures: on the same clip, in the same
// process, they agree within their noise (part 3 against part 4, four runs:
// 0.52/0.42, 0.56/0.65, 0.53/0.52, 0.54/0.58), and Snapshot returns within
// 1% of the paint. Sound is not it either (no device here: the player only
// reads past it; the peer is told -an). What moves the figure is the clip's
// pictures per group. The peer's work, its process start taken off, still
// holds about 0.4 s of opening and probing the file on every seek, which the
// player does once; beyond that each picture costs the player about 3/4 of
// what it costs the peer (the pictures nothing refers to are left out). So
// the ratio is small where little is decoded, about 0.35 with a key picture
// every 60 (seconds 0.2 against 0.6), and nears 3/4 with every picture
// decoded in a group of 250 (about 0.5 at a random target: 0.55 against
// 1.06 s). Twelve random targets on a shared machine also move a run by
// 0.1 or more either way.
//
// Where one paused seek of part 4 goes (timed inside the player once, target
// 83 packets after its key picture): the file seek and flush under 1 ms;
// reading 6 ms; decoding until the target's packet is read 299 ms, 62
// pictures decoded and 23 left out; 24 ms more until the decoder gives the
// target, 4 packets past it (two held for reordering, two by the frame
// threads); 6 ms from the picture handed over until Snapshot returns (its
// full-size drawing on the caller's thread, beside the view's drawing on the
// decode thread). Decoding is over nine tenths of it. Two frame threads
// instead of three give it out one packet sooner but decode slower: no gain.
// Draining the decoder at the target's packet cuts the 20-40 ms after it to
// 10-15 (3-6% of a seek) but leaves a decoder that must decode the group
// again before the pictures after it; leaving out pictures nothing refers to
// up to 3 before the target, not 16, decodes 4% fewer pictures (2-6% less
// processor time) but loses the previews for stepping back. On a loaded
// machine both were within the runs' noise.
//
// Run by hand: taskset -c 2,3 build/bench/bench_player [--runs N] [--seeks-only]
// [--outside-only] [--only TEXT]   (default 3 runs each; each run of the seeks
// is 10 random targets per clip; --only keeps the seek clips whose label
// starts with TEXT; --seeks-only runs parts 3 and 4, --outside-only part 4).
// Pinned by taskset to two cores it keeps them; otherwise it pins itself to
// the first two it may use. The ffmpeg peer inherits the pinning.
#include "BenchSupport.h"
#include "ShownPictureWatch.h"
#include "SnapshotSeeks.h"

#include "media/MediaInput.h"
#include "playback/DecodeThread.h"
#include "playback/PictureRenderer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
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

// Keeps two cores given by taskset, else takes the first two allowed.
bool pinToTwoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &set);
            ++taken;
        }
    }
    return CPU_COUNT(&set) == 2 && sched_setaffinity(0, sizeof set, &set) == 0;
}

struct SeekClip {
    const char* label;
    int fps;
    int seconds;
    int gop;
    // Where the targets are drawn from, in seconds.
    double from;
    double to;
    bool sound = true;
};

struct SeekFigures {
    double ratio = 0;  // median of the player's times against the median of the peer's work; 0 when none came
    int wrong = 0;     // pictures painted that were not the one asked for, or never came
};

// Paused seeks through the player to `count` random pictures of `clip`,
// each against the peer, then to pictures near it decoded on the way.
SeekFigures measureSeeks(const bench::fs::path& path, const SeekClip& clip, int count)
{
    bench::ShownPictureWatch watch(path.string(), QSize(kBoxWidth, kBoxHeight));
    // The empty view reads as picture 0 too: waits for the first picture,
    // then lets every paint after it pass.
    for (int i = 0; i < 200 && !watch.showsPicture(); ++i)
        watch.settle(100);
    watch.settle(500);
    if (const int first = watch.shownNumber(); first != 0 || !watch.showsPicture()) {
        std::printf("%s: the first picture shown is %d, not 0\n", clip.label, first);
        return {0, 1};
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pictures(int(clip.from * clip.fps), int(clip.to * clip.fps) - 1);
    const int total = clip.seconds * clip.fps;
    auto timeOf = [&](int picture) { return (picture + 0.5) / clip.fps; };
    std::vector<double> ours;
    std::vector<double> oursCpu;
    bench::PeerTimes peer;
    std::vector<double> near;
    int wrong = 0;
    int missing = 0;
    auto seek = [&](int picture, std::vector<double>& into) {
        const bench::ShownPictureWatch::Seek result = watch.seek(timeOf(picture), picture);
        wrong += result.wrong;
        if (result.seconds && &into == &ours)
            oursCpu.push_back(result.cpuSeconds);
        if (result.seconds)
            into.push_back(*result.seconds);
        else
            ++missing;
        return result.seconds.has_value();
    };
    for (int i = 0; i < count; ++i) {
        const int target = pictures(random);
        if (!seek(target, ours))
            continue;
        watch.settle(300);
        const std::vector<std::string> peerCommand{
            "ffmpeg",    "-nostdin", "-v", "error", "-ss", std::to_string(timeOf(target)), "-i", path.string(), "-an",
            "-frames:v", "1",        "-f", "null",  "-"};
        bench::runPeer({peerCommand}, peer);
        // A handle moved back and forth near the target, as when trimming
        // to a picture; the peer ran meanwhile, as a pause would. Only to
        // pictures decoded on the way: not before the key picture.
        const int key = target / clip.gop * clip.gop;
        for (int step : {-3, -1, 2, -8, 4, -12, 1}) {
            if (target + step > key && target + step < total)
                seek(target + step, near);
        }
    }
    char what[200];
    std::snprintf(what, sizeof what, "paused seek to a random picture, %s, 2 cores", clip.label);
    if (ours.empty() || near.empty()) {
        std::printf("%s: no seek showed its picture\n", what);
        return {0, wrong + missing};
    }
    bench::reportStartsTakenOff(what, ours, peer, 1, "ffmpeg -nostdin -v error -ss T -i clip -an -frames:v 1 -f null -",
                                "ffmpeg", 0.5);
    std::printf(
        "  spread %.0f-%.0f ms; pictures near it, already decoded: median %.1f ms, slowest %.1f ms over %zu "
        "seeks (target <= 50 ms) %s\n",
        1000 * *std::min_element(ours.begin(), ours.end()), 1000 * *std::max_element(ours.begin(), ours.end()),
        1000 * bench::median(near), 1000 * *std::max_element(near.begin(), near.end()), near.size(),
        *std::max_element(near.begin(), near.end()) <= 0.05 ? "MET" : "MISSED");
    // Processor time hardly depends on the load of a shared machine; the
    // player's counts every thread of the process from seekTime to the paint.
    const double peerCpu = bench::median(peer.cpuWork());
    std::printf(
        "  processor time: player median %.0f ms, peer's work median %.0f ms (its own less that of the process "
        "start); ratio %.3f\n",
        1000 * bench::median(oursCpu), 1000 * peerCpu, bench::median(oursCpu) / peerCpu);
    std::printf("  pictures painted that were not the one asked for: %d; seeks whose picture never came: %d\n", wrong,
                missing);
    std::fflush(stdout);
    return {bench::median(ours) / bench::median(peer.work()), wrong + missing};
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
        shared.commands.askSeek(0);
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

    playback::PlayerShared shared;
    std::unique_ptr<playback::DecodeThread> thread;
    bool opened = false;
    std::mutex mutex;
    std::condition_variable shown;
    int64_t pictures = 0;  // guarded by mutex
};

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    bool outsideOnly = false;
    for (int i = 1; i < argc; ++i) {
        seeksOnly = seeksOnly || std::string(argv[i]) == "--seeks-only";
        outsideOnly = outsideOnly || std::string(argv[i]) == "--outside-only";
    }
    seeksOnly = seeksOnly || outsideOnly;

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

    // 3. Paused seeks through the player.
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--only")
            only = argv[i + 1];
    }
    const SeekClip clips[] = {
        {"1080p H.264 25 fps GOP 60", 25, 30, 60, 0.5, 29.5},
        {"1080p H.264 25 fps GOP 250", 25, 30, 250, 0.5, 29.5},
        {"1080p H.264 30 fps GOP 60", 30, 30, 60, 0.5, 29.5},
        {"1080p H.264 30 fps GOP 250", 30, 30, 250, 0.5, 29.5},
        {"10-minute 1080p H.264 25 fps GOP 250, first 30 s", 25, 600, 250, 0.5, 30},
        {"10-minute 1080p H.264 25 fps GOP 250, last 30 s", 25, 600, 250, 570, 599.5},
        // The clip of the outside measure (part 4), timed this part's way.
        {"1080p H.264 25 fps GOP 250, 20 s, no sound", 25, 20, 250, 0.5, 19.5, false},
    };
    std::printf("sound: every clip but the last has a stereo tone; audio output device: %s\n",
                QMediaDevices::defaultAudioOutput().isNull() ? "none (the player keeps a wall clock, silent)"
                                                             : "present (the player plays the sound)");
    int wrong = 0;
    std::vector<std::pair<const char*, double>> ownRatios;
    if (!outsideOnly)
        bench::printLoad("before the seeks");
    for (const SeekClip& clip : clips) {
        if (outsideOnly)
            break;
        if (!only.empty() && std::string(clip.label).rfind(only, 0) != 0)
            continue;
        const fs::path path = bench::workFolder()
                              / ("seek-1080p-" + std::to_string(clip.fps) + "fps-" + std::to_string(clip.seconds)
                                 + "s-gop" + std::to_string(clip.gop) + (clip.sound ? "" : "-silent") + ".mp4");
        if (!bench::makeInput(path, bench::bandedClipArguments(clip.fps, clip.seconds, clip.gop, clip.sound))) {
            std::fprintf(stderr, "could not make %s\n", path.filename().c_str());
            return 1;
        }
        const SeekFigures figures = measureSeeks(path, clip, 10 * runs);
        wrong += figures.wrong;
        ownRatios.emplace_back(clip.label, figures.ratio);
    }
    if (!outsideOnly) {
        bench::printLoad("after the seeks");
        std::printf("pictures painted that were not the one asked for, every clip: %d\n", wrong);
    }

    // 4. The outside measure.
    const bench::SnapshotSeekFigures outside = bench::measureSnapshotSeeks(runs, QSize(kBoxWidth, kBoxHeight));
    wrong += outside.wrong;

    // The two measures of paused seeks side by side.
    std::printf("paused seeks, player/peer: the outside measure %.3f (until Snapshot gives the picture; %.3f until "
                "the paint)\n",
                outside.ratio, outside.paintRatio);
    for (const auto& [label, ratio] : ownRatios)
        std::printf("  beside part 3's own, %s: %.3f (until the paint)\n", label, ratio);
    std::printf("  pictures that were not the one asked for, or never came, all parts: %d\n", wrong);
    return 0;
}

// The edit window on a 1080p H.264 file of 10 s at 30 fps (a key picture
// every second, each second its own grey level under fine noise), through
// the real player, against the ffmpeg command side by side:
//
// 1. Opening: from creating the window with its inputs and showing it (what
//    the row's edit button does) to the first picture in the preview; the
//    goal is at most 100 ms on a quiet 8-core machine. Beside it the peer
//    `ffmpeg -i clip -frames:v 1 -f null -` (a process that opens the file
//    and decodes its first picture), with its process start (`ffmpeg
//    -version`, measured beside each run) taken off, so that the ratio
//    compares opening and decoding.
// 2. Paused seek on the trim bar: from the bar's seek report to the new
//    second's picture in the preview, at random times, against
//    `ffmpeg -ss T -i clip -frames:v 1 -f null -`, its process start taken
//    off the same way.
//
// A picture counts as shown when the mean grey of a 16 x 16 patch in the
// middle of the player's view is the expected one.
//
// Run by hand: build/bench/bench_editor [--runs N]   (default 5 runs each)
#include "BenchSupport.h"

#include "editor/EditVideoWindowController.h"
#include "foundation/Bundle.h"
#include "foundation/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <random>

namespace {

constexpr int kSeconds = 10;

int greyOfSecond(int second) { return 20 + 20 * second; }

// The mean grey of a patch in the middle of the preview, or -1 before any picture.
int shownGrey(QWidget* view)
{
    const QRect patch(view->width() / 2 - 8, view->height() / 2 - 8, 16, 16);
    const QImage image = view->grab(patch).toImage().convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull())
        return -1;
    long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += image.constScanLine(y)[x];
    return int(sum / (image.width() * image.height()));
}

// Runs the event loop until the preview shows second `second`; seconds taken.
double waitForSecond(EditVideoWindowController* edit, int second)
{
    QElapsedTimer clock;
    clock.start();
    const int want = greyOfSecond(second);
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QWidget* view = edit->wqPlayer() ? edit->wqPlayer()->view() : nullptr;
        if (view && std::abs(shownGrey(view) - want) <= 6)
            return clock.nsecsElapsed() / 1e9;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    // The window logs every step it takes; only the figures are printed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    setResourcesFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const int runs = bench::runsFrom(argc, argv, 5);

    // Ten one-second grey cards joined, with noise so that decoding costs what a real 1080p picture costs.
    std::string cards;
    std::string joined;
    for (int s = 0; s < kSeconds; ++s) {
        char card[128];
        std::snprintf(card, sizeof card, "color=c=0x%02x%02x%02x:s=1920x1080:r=30:d=1[c%d];", greyOfSecond(s),
                      greyOfSecond(s), greyOfSecond(s), s);
        cards += card;
        joined += "[c" + std::to_string(s) + "]";
    }
    const std::string graph = cards + joined + "concat=n=" + std::to_string(kSeconds) + ":v=1:a=0,noise=alls=12:allf=t";
    const bench::fs::path input = bench::workFolder() / "editor-1080p-grey-seconds.mp4";
    if (!bench::makeInput(input, {"-f", "lavfi", "-i", graph, "-c:v", "libx264", "-preset", "veryfast", "-b:v", "8000k",
                                  "-g", "30", "-keyint_min", "30", "-sc_threshold", "0", "-pix_fmt", "yuv420p"})) {
        std::fprintf(stderr, "could not make the input\n");
        return 1;
    }

    FileList files;
    auto entry = std::make_shared<SimpleData>();
    entry->path = QString::fromStdString(input.string());
    entry->sourceData.exist = 1;
    entry->sourceData.width = 1920;
    entry->sourceData.height = 1080;
    entry->sourceData.fps = 30;
    files << entry;
    const auto openWindow = [&] {
        auto* edit = new EditVideoWindowController();
        edit->videostream = 1;
        edit->filePath = entry->path;
        edit->fileList = files;
        edit->showWindow();
        return edit;
    };

    bench::printLoad("before");
    // 1. Opening to the first picture. The first window of the process
    // loads fonts and pictures once: it is opened before the runs.
    std::vector<double> ours;
    bench::PeerTimes theirs;
    const std::vector<std::string> openPeer{"ffmpeg", "-nostdin",  "-v", "error", "-i",   input.string(),
                                            "-an",    "-frames:v", "1",  "-f",    "null", "-"};
    for (int i = -1; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        EditVideoWindowController* edit = openWindow();
        const double shown = waitForSecond(edit, 0);
        if (i >= 0)
            ours.push_back(shown < 0 ? -1 : clock.nsecsElapsed() / 1e9);
        edit->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i >= 0)
            bench::runPeer({openPeer}, theirs);
    }
    bench::reportStartsTakenOff("opening to the first picture", ours, theirs, 1, bench::commandText(openPeer), "ffmpeg",
                                1.0);
    std::printf(
        "  opening to the first picture: median %.0f ms, slowest %.0f ms (goal <= 100 ms on a quiet 8-core "
        "machine) %s\n",
        1000 * bench::median(ours), 1000 * *std::max_element(ours.begin(), ours.end()),
        bench::median(ours) <= 0.1 ? "MET" : "MISSED");

    // 2. Paused seeks on the trim bar.
    ours.clear();
    theirs = {};
    EditVideoWindowController* edit = openWindow();
    waitForSecond(edit, 0);
    std::mt19937 random(1214);
    int last = 0;
    std::string seekPeerText;
    for (int i = 0; i < runs * 2; ++i) {
        int second = int(random() % kSeconds);
        if (second == last)
            second = (second + 1) % kSeconds;
        last = second;
        const double t = second + 0.1 + (random() % 800) / 1000.0;  // inside the second
        QElapsedTimer clock;
        clock.start();
        edit->panels.trim->actionSeekToTimeForCutProgressViewBlock(edit->strip->cutProgressView(), float(t / kSeconds));
        const double shown = waitForSecond(edit, second);
        ours.push_back(shown < 0 ? -1 : clock.nsecsElapsed() / 1e9);
        const std::vector<std::string> seekPeer{
            "ffmpeg",    "-nostdin", "-v", "error", "-ss", std::to_string(t), "-i", input.string(), "-an",
            "-frames:v", "1",        "-f", "null",  "-"};
        seekPeerText = bench::commandText(seekPeer);
        bench::runPeer({seekPeer}, theirs);
    }
    bench::reportStartsTakenOff("paused seek on the trim bar to the new picture", ours, theirs, 1, seekPeerText,
                                "ffmpeg", 1.0);
    bench::printLoad("after");
    edit->close();
    return 0;
}

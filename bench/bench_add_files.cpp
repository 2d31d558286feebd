// Adding many files: 200 files (1280 x 720, 2 s, five kinds) added at once to
// the real main window, as a drop hands them over, until every row is listed;
// against the ffmpeg command making the same thumbnails (one process per
// file: open, probe, decode the first picture, scale it to 180 high),
// alternating, median time ratio.
//
// Also the interface thread's longest stall while the files come in: the
// longest gap between two ticks of a 1-ms timer on that thread (a window
// that stalls 100 ms or more is felt as frozen).
//
// Run by hand: build/bench/bench_add_files [--runs N]   (default 3 runs each)
#include "BenchSupport.h"
#include "MainWindowBench.h"

#include "app/FileTableView.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "controls/ZQButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int kFiles = 200;
constexpr double kStallTarget = 0.1;  // seconds

struct Added {
    double seconds = 0;
    double longestStall = 0;
    bool complete = false;
};

// One window, the files handed over as one drop, the event loop run until
// every row is listed and nothing is coming in any more.
Added addAll(const QStringList& paths)
{
    QSettings().clear();
    NSMainWindowController controller;
    controller.showWindow();
    QCoreApplication::processEvents();
    ViewController* view = controller.contentViewController();

    Added added;
    QElapsedTimer sinceTick;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        added.longestStall = std::max(added.longestStall, sinceTick.nsecsElapsed() / 1e9);
        sinceTick.restart();
    });
    const auto listed = [&] {
        return view->files->size() == paths.size() && view->numberOfRowsInTableView() == paths.size()
               && view->bottomBar->state()._convertStartBtn->enabled();
    };

    QElapsedTimer clock;
    heartbeat.start(1);
    sinceTick.start();
    clock.start();
    // The drop road: the same call a drop from a file manager makes.
    view->dragDropView(view->fileList._dragDropView, paths);
    while (!listed() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    added.seconds = clock.nsecsElapsed() / 1e9;
    // The last stretch up to now counts too.
    added.longestStall = std::max(added.longestStall, sinceTick.nsecsElapsed() / 1e9);
    heartbeat.stop();
    added.complete = listed();
    return added;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    QTemporaryDir home;
    bench::useOffscreenHome(home);
    QApplication app(argc, argv);
    bench::setUpMainWindowApp();
    const int runs = bench::runsFrom(argc, argv, 3);

    const fs::path work = bench::workFolder() / "add-files";
    fs::create_directories(work);
    const auto& kinds = bench::addedClipKinds();
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const auto& [extension, codecs] = kinds[size_t(i) % kinds.size()];
        const fs::path file = work / ("clip" + std::to_string(i) + "." + extension);
        std::vector<std::string> arguments{
            "-f", "lavfi", "-i", "testsrc2=s=1280x720:r=30:d=2",
            "-f", "lavfi", "-i", "sine=frequency=" + std::to_string(200 + 5 * i) + ":duration=2"};
        arguments.insert(arguments.end(), codecs.begin(), codecs.end());
        arguments.push_back("-shortest");
        if (!bench::makeInput(file, arguments)) {
            std::fprintf(stderr, "could not make the files\n");
            return 1;
        }
        paths << QString::fromStdString(file.string());
    }

    std::vector<double> ours;
    std::vector<double> peer;
    std::vector<double> stalls;
    for (int i = 0; i < runs; ++i) {
        const Added added = addAll(paths);
        if (!added.complete) {
            std::fprintf(stderr, "the list did not fill with %d files\n", kFiles);
            return 1;
        }
        ours.push_back(added.seconds);
        stalls.push_back(added.longestStall);
        bool ok = true;
        peer.push_back(bench::seconds([&] {
            for (const QString& path : std::as_const(paths))
                ok = bench::run({"ffmpeg", "-nostdin", "-v", "error", "-i", path.toStdString(), "-frames:v", "1",
                                 "-vf", "scale=-1:180", "-f", "null", "-"})
                     && ok;
        }));
        if (!ok) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
        std::printf("run %d: listed in %.3f s (longest stall %.3f s), ffmpeg %.3f s\n", i + 1, ours.back(),
                    stalls.back(), peer.back());
        std::fflush(stdout);
    }
    bench::report("list 200 dropped files", ours, peer,
                  "ffmpeg -nostdin -v error -i <file> -frames:v 1 -vf scale=-1:180 -f null -, once per file", 1.0);
    const double stall = *std::max_element(stalls.begin(), stalls.end());
    std::printf("  longest stall of the interface thread: %.3f s over all runs (target <= %.2f s) %s\n", stall,
                kStallTarget, stall <= kStallTarget ? "MET" : "MISSED");
    return 0;
}

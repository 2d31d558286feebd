// A long file list: 2,000 one-second clips (640 x 360, so each thumbnail is
// 320 x 180) chosen in the open panel of the real main window, one window in
// a fresh process. Prints:
//   - the resident memory beyond the shown empty window once every row is
//     listed, and once the process has gone quiet, against the bytes the
//     thumbnails themselves hold (N x 320 x 180 x 4) and the aim of 400 MB;
//   - the time until every row is listed, against the ffmpeg command making
//     the same thumbnails, as many at a time as the window probes at once;
//   - the processor time spent after the rows appear (until a whole second
//     passes with under 10 % of one core busy, at most 180 s);
//   - the longest wait of a click on the list posted every 50 ms, and of the
//     interface thread's 1-ms timer, while the files come in and after.
//
// Run by hand: build/bench/bench_add_many_files [--files N] [--no-peer]
// (default 2000 files; --no-peer leaves out the ffmpeg command, for profiling)
#include "BenchSupport.h"
#include "MainWindowBench.h"

#include "app/FileAdder.h"
#include "app/FileTableView.h"
#include "app/NSMainWindowController.h"
#include "app/ViewController.h"
#include "controls/ZQButton.h"
#include "foundation/Dialogs.h"
#include "model/FileListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <malloc.h>
#include <thread>

namespace {

constexpr double kMemoryAimMb = 400;
constexpr double kClickTarget = 0.1;  // seconds
constexpr int kThumbnailBytes = 320 * 180 * 4;

// The open panel answers with the clips; every other dialog is not expected.
class PanelAnswer : public Dialogs {
public:
    explicit PanelAnswer(QStringList paths) : paths_(std::move(paths)) { Dialogs::setShared(this); }
    ~PanelAnswer() override { Dialogs::setShared(nullptr); }
    QStringList runOpenPanel(QWidget*, const OpenPanelOptions&) override { return paths_; }
    QString runSavePanel(QWidget*, const SavePanelOptions&) override { return {}; }
    void beginAlertSheet(QWidget*, const AlertOptions& options, std::function<void(int)> completion) override
    {
        std::fprintf(stderr, "alert: %s\n", qPrintable(options.informativeText));
        if (completion)
            completion(0);
    }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }

private:
    QStringList paths_;
};

double residentMb()
{
    long pages = 0;
    long resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The processor time of the calling thread alone.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The longest wait of a click on the list: a press and a release posted to
// the table every 50 ms, timed from posting until the table receives the press.
class ClickWatch : public QObject {
public:
    explicit ClickWatch(QWidget* table) : table_(table)
    {
        table_->installEventFilter(this);
        QObject::connect(&poster_, &QTimer::timeout, this, [this] { post(); });
        poster_.start(50);
    }
    double takeLongest() { return std::exchange(longest_, 0.0); }
    int clicks() const { return clicks_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == table_ && event->type() == QEvent::MouseButtonPress && posted_.isValid()) {
            longest_ = std::max(longest_, posted_.nsecsElapsed() / 1e9);
            posted_.invalidate();
            ++clicks_;
        }
        return false;
    }

private:
    void post()
    {
        if (posted_.isValid())
            return;  // the last one still waits: its wait keeps growing
        // On the first row, or on the empty list below the rows.
        const QPointF at(20, 20);
        posted_.start();
        QCoreApplication::postEvent(table_, new QMouseEvent(QEvent::MouseButtonPress, at, table_->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(table_, new QMouseEvent(QEvent::MouseButtonRelease, at, table_->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }

    QWidget* table_;
    QTimer poster_;
    QElapsedTimer posted_;
    double longest_ = 0;
    int clicks_ = 0;
};

// The longest gap between two ticks of a 1-ms timer on the interface thread.
class Heartbeat {
public:
    Heartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.nsecsElapsed() / 1e9);
            since_.restart();
        });
        since_.start();
        timer_.start(1);
    }
    // Every 10 ms from now on: a 1-ms timer alone keeps a core a few per cent busy.
    void slowDown()
    {
        takeLongest();
        since_.restart();
        timer_.start(10);
    }
    double takeLongest()
    {
        const double longest = std::max(longest_, since_.nsecsElapsed() / 1e9);
        longest_ = 0;
        return longest;
    }

private:
    QTimer timer_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// Runs the event loop, sleeping while nothing is to do, until `done` holds
// (looked at every 10 ms).
template <typename Done>
void runUntil(Done done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    if (!done())
        loop.exec();
}

struct Figures {
    double emptyMb = 0;
    double listedMb = 0;
    double quietMb = 0;
    double peakMb = 0;
    double trimmedMb = 0;  // once malloc has given back what it keeps free
    double listedSeconds = 0;
    double cpuWhileAdding = 0;
    double cpuAfterListed = 0;
    double guiCpuWhileAdding = 0;  // the interface thread's share
    double guiCpuAfterListed = 0;
    double quietAfter = 0;  // seconds from listed until quiet
    double clickWhileAdding = 0;
    double clickAfter = 0;
    double stallWhileAdding = 0;
    double stallAfter = 0;
    bool complete = false;
};

Figures addThroughPanel(const QStringList& paths)
{
    Figures figures;
    QSettings().clear();
    PanelAnswer panel(paths);
    NSMainWindowController controller;
    controller.showWindow();
    ViewController* view = controller.contentViewController();
    // The shown window settles (first paints, fonts) before it is the baseline.
    QElapsedTimer settle;
    settle.start();
    runUntil([&] { return settle.elapsed() >= 1000; });
    figures.emptyMb = residentMb();

    const auto listed = [&] {
        return view->files->size() == paths.size() && view->numberOfRowsInTableView() == paths.size()
               && !view->adding->isAddingFiles() && view->bottomBar->state()._convertStartBtn->enabled();
    };
    const auto sample = [&] { figures.peakMb = std::max(figures.peakMb, residentMb()); };

    ClickWatch clicks(view->fileList._tableview);
    Heartbeat heartbeat;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, sample);
    sampler.start(100);

    QElapsedTimer clock;
    clock.start();
    const double cpuStart = cpuSeconds();
    const double guiCpuStart = threadCpuSeconds();
    // The open panel's road: the Add button's action, the panel answering.
    view->actionAddFile();
    runUntil([&] { return listed() || clock.elapsed() > 600000; });
    figures.complete = listed();
    figures.listedSeconds = clock.nsecsElapsed() / 1e9;
    const double cpuListed = cpuSeconds();
    const double guiCpuListed = threadCpuSeconds();
    figures.cpuWhileAdding = cpuListed - cpuStart;
    figures.guiCpuWhileAdding = guiCpuListed - guiCpuStart;
    figures.listedMb = residentMb();
    sample();
    figures.clickWhileAdding = clicks.takeLongest();
    figures.stallWhileAdding = heartbeat.takeLongest();

    // Until a whole second passes with under 10 % of a core busy (the
    // watches themselves take well under that).
    heartbeat.slowDown();
    QElapsedTimer after;
    after.start();
    for (;;) {
        const double windowStartCpu = cpuSeconds();
        QElapsedTimer window;
        window.start();
        runUntil([&] { return window.elapsed() >= 1000; });
        if (cpuSeconds() - windowStartCpu < 0.1 * window.elapsed() / 1000.0 || after.elapsed() > 180000)
            break;
    }
    figures.cpuAfterListed = cpuSeconds() - cpuListed;
    figures.guiCpuAfterListed = threadCpuSeconds() - guiCpuListed;
    figures.quietAfter = after.nsecsElapsed() / 1e9;
    figures.quietMb = residentMb();
    sample();
    figures.clickAfter = clicks.takeLongest();
    figures.stallAfter = heartbeat.takeLongest();
    malloc_trim(0);
    figures.trimmedMb = residentMb();
    return figures;
}

// The peer: ffmpeg makes each thumbnail, `parallel` processes at a time.
double peerSeconds(const QStringList& paths, int parallel, bool& ok)
{
    std::atomic<int> next{0};
    std::atomic<bool> fine{true};
    const double seconds = bench::seconds([&] {
        std::vector<std::thread> workers;
        for (int w = 0; w < parallel; ++w) {
            workers.emplace_back([&] {
                for (int i = next++; i < paths.size(); i = next++) {
                    if (!bench::run({"ffmpeg", "-nostdin", "-v", "error", "-i", paths.at(i).toStdString(), "-frames:v",
                                     "1", "-vf", "scale=-1:180", "-f", "null", "-"}))
                        fine = false;
                }
            });
        }
        for (std::thread& worker : workers)
            worker.join();
    });
    ok = fine;
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = bench::fs;
    QTemporaryDir home;
    bench::useOffscreenHome(home);
    // Thousands of rows log a line each; the figures are the point here.
    qputenv("QT_LOGGING_RULES", "brisvale.*.debug=false");
    QApplication app(argc, argv);
    bench::setUpMainWindowApp();
    const int files = bench::countFrom(argc, argv, "--files", 2000);

    // Five kinds made once by the ffmpeg command, then copied: the list tells
    // files apart by path, and every copy is probed and thumbnailed anew.
    const fs::path work = bench::workFolder() / "add-many-files";
    fs::create_directories(work);
    const auto& kinds = bench::addedClipKinds();
    std::vector<fs::path> originals;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const auto& [extension, codecs] = kinds[k];
        const fs::path file = work / ("kind" + std::to_string(k) + "." + extension);
        std::vector<std::string> arguments{
            "-f", "lavfi", "-i", "testsrc2=s=640x360:r=30:d=1",
            "-f", "lavfi", "-i", "sine=frequency=" + std::to_string(300 + 50 * k) + ":duration=1"};
        arguments.insert(arguments.end(), codecs.begin(), codecs.end());
        arguments.push_back("-shortest");
        if (!bench::makeInput(file, arguments)) {
            std::fprintf(stderr, "could not make the files\n");
            return 1;
        }
        originals.push_back(file);
    }
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const fs::path& original = originals[size_t(i) % originals.size()];
        const fs::path file = work / ("clip" + std::to_string(i) + original.extension().string());
        if (!fs::exists(file))
            fs::copy_file(original, file);
        paths << QString::fromStdString(file.string());
    }

    bench::printLoad("before");
    const Figures f = addThroughPanel(paths);
    if (!f.complete) {
        std::fprintf(stderr, "the list did not fill with %d files\n", files);
        return 1;
    }
    bench::printLoad("after the window");
    // As many at a time as the window probes at once.
    const int parallel = std::clamp(QThread::idealThreadCount() / 2, 2, 4);
    bool ok = true;
    const bool withPeer = !QCoreApplication::arguments().contains(QStringLiteral("--no-peer"));
    const double peer = withPeer ? peerSeconds(paths, parallel, ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return 1;
    }

    const double beyond = f.quietMb - f.emptyMb;
    const double thumbnails = double(files) * kThumbnailBytes / 1e6;
    std::printf("%d clips added through the open panel\n", files);
    std::printf(
        "  resident memory: empty window %.1f MB; beyond it %.1f MB listed, %.1f MB quiet, peak %.1f MB, "
        "%.1f MB after malloc_trim\n",
        f.emptyMb, f.listedMb - f.emptyMb, beyond, f.peakMb - f.emptyMb, f.trimmedMb - f.emptyMb);
    std::printf(
        "  memory beyond the window / thumbnails' own bytes (%.1f MB) = %.2f; aim %.0f MB per 2000 rows "
        "scaled to %d: %.1f MB %s\n",
        thumbnails, beyond / thumbnails, kMemoryAimMb, files, kMemoryAimMb * files / 2000,
        beyond <= kMemoryAimMb * files / 2000 ? "MET" : "MISSED");
    std::printf(
        "  listed in %.2f s (processor %.2f s, of which the interface thread %.2f s); ffmpeg making the "
        "thumbnails %d at a time: %.2f s; ratio %.2f\n",
        f.listedSeconds, f.cpuWhileAdding, f.guiCpuWhileAdding, parallel, peer, f.listedSeconds / peer);
    std::printf("  processor time after the rows appear: %.2f s (the interface thread %.2f s), quiet after %.2f s\n",
                f.cpuAfterListed, f.guiCpuAfterListed, f.quietAfter);
    std::printf("  longest wait of a posted click: %.3f s while adding, %.3f s after (target <= %.2f s) %s\n",
                f.clickWhileAdding, f.clickAfter, kClickTarget,
                std::max(f.clickWhileAdding, f.clickAfter) <= kClickTarget ? "MET" : "MISSED");
    std::printf(
        "  longest gap between ticks of the interface thread's timer: %.3f s while adding (1 ms timer), %.3f s after "
        "(10 ms timer)\n",
        f.stallWhileAdding, f.stallAfter);
    return 0;
}

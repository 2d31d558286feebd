#pragma once
// Files on their way into the list. Each is probed (opened, described and
// thumbnailed by the engine) on a thread of a pool of this class's own, and
// handed back on the GUI thread in the order the files were given, each as
// soon as it and every file before it have been probed: the list fills row
// by row in order while the window stays responsive.
#include "app/FileProbe.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <optional>

class FileAdding : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<probe::ProbedFile(const QString& path)>;
    // `probe` runs on the pool for each file; `arrived` gets each file's
    // probe in order; `drained` follows the last file that was coming. Both
    // run on the GUI thread.
    FileAdding(Probe probe, std::function<void(const QString& path, const probe::ProbedFile& probed)> arrived,
               std::function<void()> drained, QObject* parent = nullptr);
    // Drops the files not started yet and waits for those being probed.
    ~FileAdding() override;

    // Queues `paths` behind the files still coming.
    void add(const QStringList& paths);
    // Files are coming.
    bool busy() const { return !coming_.empty(); }

private:
    struct Coming {
        QString path;
        std::optional<probe::ProbedFile> probed;  // set once its probe is back
    };
    void probed(quint64 serial, probe::ProbedFile probed);
    // Hands back the front while it is done, in slices short enough for the
    // window to stay responsive when many are done at once.
    void handBack();
    // handBack in a later turn of the event loop, once however often asked.
    void queueHandBack();

    Probe probe_;
    std::function<void(const QString&, const probe::ProbedFile&)> arrived_;
    std::function<void()> drained_;
    // GUI thread only: the files given and not handed back, in order.
    std::deque<Coming> coming_;
    quint64 frontSerial_ = 0;  // serial of coming_.front()
    quint64 nextSerial_ = 0;
    bool handBackQueued_ = false;  // a slice of handing back is posted
    // Last member: destroyed first, after every task has posted its result.
    QThreadPool pool_;
};

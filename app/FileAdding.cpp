#include "app/FileAdding.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace {
// Longest stretch of handing back in one turn of the event loop.
constexpr qint64 kSliceMs = 15;
}  // namespace

FileAdding::FileAdding(Probe probe, std::function<void(const QString&, const probe::ProbedFile&)> arrived,
                       std::function<void()> drained, QObject* parent)
    : QObject(parent), probe_(std::move(probe)), arrived_(std::move(arrived)), drained_(std::move(drained))
{
    // Never Qt's global pool: painting splits image scaling into tasks there
    // and waits for them. A probe decodes a picture, so a few threads keep
    // the cores shared with the window and a running conversion.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 4));
}

FileAdding::~FileAdding()
{
    pool_.clear();
    // The results still posted to this object go with it.
    pool_.waitForDone();
}

void FileAdding::add(const QStringList& paths)
{
    for (const QString& path : paths) {
        const quint64 serial = nextSerial_++;
        coming_.push_back(Coming{path, std::nullopt});
        pool_.start([this, serial, path, probe = probe_] {
            probe::ProbedFile result = probe(path);
            QMetaObject::invokeMethod(
                this, [this, serial, result = std::move(result)]() mutable { probed(serial, std::move(result)); },
                Qt::QueuedConnection);
        });
    }
}

void FileAdding::probed(quint64 serial, probe::ProbedFile result)
{
    coming_[size_t(serial - frontSerial_)].probed = std::move(result);
    // Handed back in a turn of its own, never here: results that piled up
    // while the window was busy each come as an event, and handing back at
    // each would run them all before anything else queued behind them (a click).
    queueHandBack();
}

void FileAdding::queueHandBack()
{
    if (handBackQueued_)
        return;
    handBackQueued_ = true;
    QMetaObject::invokeMethod(this, &FileAdding::handBack, Qt::QueuedConnection);
}

void FileAdding::handBack()
{
    handBackQueued_ = false;
    QElapsedTimer slice;
    slice.start();
    // Each leaves the queue before the owner hears of it, so the owner may add more meanwhile.
    while (!coming_.empty() && coming_.front().probed) {
        if (slice.elapsed() >= kSliceMs) {
            queueHandBack();
            return;
        }
        Coming front = std::move(coming_.front());
        coming_.pop_front();
        ++frontSerial_;
        arrived_(front.path, *front.probed);
    }
    if (coming_.empty() && drained_)
        drained_();
}

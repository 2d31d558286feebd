/*
 * Wraps one non-blocking inotify descriptor: the constructor opens it and watches the folder for
 * files created or moved in, and waitForNew polls and reads its events until a name matches or the
 * time runs out.
 */
#include "common/FolderWatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch(const QString& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{
    // When inotify_init1 fails, fd_ stays negative and waitForNew returns empty at once.
    if (fd_ >= 0)
        ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
}

FolderWatch::~FolderWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString FolderWatch::waitForNew(const std::function<bool(const QString& name)>& matches, int ms)
{
    QElapsedTimer clock;
    clock.start();
    alignas(inotify_event) char buffer[16 * 1024];
    while (fd_ >= 0 && clock.elapsed() < ms) {
        pollfd ready{fd_, POLLIN, 0};
        // Waits at most the time left and at least 1 ms; a time-out or error goes back to the
        // clock check.
        if (::poll(&ready, 1, int(std::max<qint64>(1, ms - clock.elapsed()))) <= 0)
            continue;
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        // One read may hold several events, each a header plus len bytes of name; a failed read
        // (-1) skips the loop.
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            if (!name.isEmpty() && matches(name))
                return name;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return {};
}

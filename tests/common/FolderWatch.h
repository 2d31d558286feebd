#pragma once
// New files in a folder as they are made, told at once (inotify), so that a
// test can act on another process at that very moment: stop or kill it
// while it writes the file it has just begun.
#include <QString>
#include <functional>

class FolderWatch {
public:
    // Watches `folder` from now on.
    explicit FolderWatch(const QString& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Blocks until a file whose name `matches` is made in the folder (since
    // the watch began) or `ms` pass. The name, or empty on time-out.
    QString waitForNew(const std::function<bool(const QString& name)>& matches, int ms);

private:
    int fd_ = -1;
};

#pragma once
// The application's own log lines (qDebug, qInfo, ...) while this lives, so
// that a test can check what the log says; they still reach the usual output.
#include <QStringList>

class AppLog {
public:
    AppLog();
    ~AppLog();
    AppLog(const AppLog&) = delete;
    AppLog& operator=(const AppLog&) = delete;

    QStringList lines() const;
    // The lines that hold every one of `parts`.
    QStringList linesWith(const QStringList& parts) const;
};

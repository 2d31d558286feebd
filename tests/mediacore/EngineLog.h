#pragma once
// The engine's error messages, read from FFmpeg's log (which the engine and
// the test process share), so that a test can check that a failure says why.
#include <QString>
#include <QStringList>

// Collects every line logged at error level or worse while it lives.
class EngineErrorLog {
public:
    EngineErrorLog();
    ~EngineErrorLog();
    EngineErrorLog(const EngineErrorLog&) = delete;
    EngineErrorLog& operator=(const EngineErrorLog&) = delete;

    QStringList lines() const;
    // Whether a line holds `text`.
    bool mentions(const QString& text) const;
};

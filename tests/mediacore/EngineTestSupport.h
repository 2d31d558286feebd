#pragma once
// Helpers for driving the engine's C interface from tests.
#include "MediaCore.h"
#include "common/MediaFixtures.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// The settings a conversion test hands over; unset ones are not given.
struct ConvertRequest {
    std::optional<QString> vcodec;
    std::optional<QString> acodec;
    int width = 0;
    int height = 0;
    int videoKbps = 0;
    double fps = 0;
    int audioKbps = 0;
    int channels = 0;
    int sampleRate = 0;
    std::optional<std::pair<int64_t, int64_t>> cut;
};

// Runs a whole conversion job; returns Start's result, or the result of the
// first refused call (input or output path) when Start was not reached.
int32_t convertFile(const QString& input, const QString& output, const ConvertRequest& request = {});

// A job whose input, output and settings are given but that is not started.
MediaConvertHandle prepareConversion(const QString& input, const QString& output, const ConvertRequest& request);

// Runs Start on another thread while watching `folder`: a job still writing
// once the files there hold more than `runaway` bytes is stopped and counted
// as running away. Returns Start's result.
int32_t convertUnlessRunningAway(MediaConvertHandle job, const QString& folder, qint64 runaway, bool& ranAway);

// Names of every entry in `folder`, hidden ones included.
QStringList folderEntries(const QString& folder);

inline QByteArray utf8(const QString& text) { return text.toUtf8(); }

/*
 * Sets up one conversion on the media engine. create() takes an engine handle and gives it the
 * input path, the target settings, the entry's edits and the output, returning null with a
 * JobReport at the first refusal. On success the handle moves into a ConvertCalls object, which
 * EngineJob drives through start, stop, progress, judge and report. A report combines the engine's
 * failure code, detail text and written path with the asked length and the length probed from the
 * written file.
 */
#include "jobs/ConversionJob.h"

#include "jobs/EngineHandles.h"

#include <QFile>

namespace {
JobReport reportOf(MediaConvertHandle h);

class ConvertCalls : public EngineJob::Calls {
public:
    ConvertCalls(ConvertHandle handle, qint64 asked) : handle_(std::move(handle)), asked_(asked) {}
    int32_t start() override { return apiMediaConvertStart(handle_.get()); }
    int32_t stop() override { return apiMediaConvertStop(handle_.get()); }
    double progress() override { return apiMediaConvertGetProgress(handle_.get()); }
    // A positive result means finished, and MEDIACORE_STOPPED means stopped; any other value, zero
    // included, means failed.
    JobEnd judge(int32_t result) const override
    {
        if (result > 0)
            return JobEnd::Finished;
        return result == MEDIACORE_STOPPED ? JobEnd::Stopped : JobEnd::Failed;
    }
    JobReport report() override
    {
        JobReport report = reportOf(handle_.get());
        // Probed here, off the interface thread: a folder may answer slowly.
        report.length = {asked_, report.writtenPath.isEmpty() ? -1 : conversion::probedLength(report.writtenPath)};
        return report;
    }

private:
    ConvertHandle handle_;
    qint64 asked_;  // microseconds the job is to write
};

// What the engine tells of a conversion job that ended or was refused.
JobReport reportOf(MediaConvertHandle h)
{
    const char* detail = nullptr;
    JobReport report;
    report.failure = apiMediaConvertGetFailure(h, &detail);
    // A null detail pointer becomes an empty string.
    report.failureDetail = QString::fromUtf8(detail ? detail : "");
    report.writtenPath = QFile::decodeName(apiMediaConvertGetOutputFile(h));
    return report;
}
}  // namespace

ConversionJob::ConversionJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent)
    : EngineJob(std::move(calls), std::move(outputPath), parent)
{
}

ConversionJob* ConversionJob::create(const Order& order, QObject* parent, JobReport* refusal)
{
    ConvertHandle handle(apiMediaConvertCreate());
    if (!handle) {
        if (refusal)
            *refusal = {QString(), MEDIACORE_REASON_OTHER, QStringLiteral("the engine gave no job")};
        return nullptr;
    }
    MediaConvertHandle h = handle.get();
    const auto refused = [&](const JobReport& report) -> ConversionJob* {
        if (refusal)
            *refusal = report;
        return nullptr;
    };
    // reportOf reads h while the handle still owns the engine job, so the engine's reason is
    // captured before the job is closed.
    if (apiMediaConvertSetInputMedia(h, QFile::encodeName(order.entry.path).constData()) <= 0)
        return refused(reportOf(h));
    conversion::setTargetSettings(h, order.settings, order.entry, order.custom);
    // The engine reports nothing for this case, so the report is built here with an empty path and
    // MEDIACORE_REASON_EDITS.
    if (!conversion::setEdits(h, order.entry, order.part)) {
        // A record that cannot hold a path of the edits (a watermark picture or subtitle file).
        return refused({QString(), MEDIACORE_REASON_EDITS, QStringLiteral("a path of the edits does not fit its record")});
    }
    if (!conversion::setOutput(h, order.outputPath, order.keepAsPartFile))
        return refused(reportOf(h));
    // The asked length is computed from the entry and part while the order can still be read, and
    // is kept for the report.
    const qint64 asked = conversion::askedLength(order.entry, order.part);
    return new ConversionJob(std::make_shared<ConvertCalls>(std::move(handle), asked), order.outputPath, parent);
}

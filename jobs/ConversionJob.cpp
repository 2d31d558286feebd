#include "jobs/ConversionJob.h"

#include "jobs/EngineHandles.h"

#include <QFile>

namespace {
class ConvertCalls : public EngineJob::Calls {
public:
    explicit ConvertCalls(ConvertHandle handle) : handle_(std::move(handle)) {}
    int32_t start() override { return apiMediaConvertStart(handle_.get()); }
    int32_t stop() override { return apiMediaConvertStop(handle_.get()); }
    double progress() override { return apiMediaConvertGetProgress(handle_.get()); }
    JobEnd judge(int32_t result) const override
    {
        if (result > 0)
            return JobEnd::Finished;
        return result == MEDIACORE_STOPPED ? JobEnd::Stopped : JobEnd::Failed;
    }

private:
    ConvertHandle handle_;
};
}  // namespace

ConversionJob::ConversionJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent)
    : EngineJob(std::move(calls), std::move(outputPath), parent)
{
}

ConversionJob* ConversionJob::create(const Order& order, QObject* parent)
{
    ConvertHandle handle(apiMediaConvertCreate());
    if (!handle)
        return nullptr;
    MediaConvertHandle h = handle.get();
    if (apiMediaConvertSetInputMedia(h, QFile::encodeName(order.entry.path).constData()) <= 0)
        return nullptr;
    conversion::setTargetSettings(h, order.settings, order.entry, order.custom);
    if (!conversion::setEdits(h, order.entry, order.part))
        return nullptr;
    if (!conversion::setOutput(h, order.outputPath))
        return nullptr;
    return new ConversionJob(std::make_shared<ConvertCalls>(std::move(handle)), order.outputPath, parent);
}

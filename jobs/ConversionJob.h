#pragma once
// One conversion job: a whole entry, or one part of a cut-out, into one file.
#include "jobs/ConversionSetUp.h"
#include "jobs/EngineJob.h"

class ConversionJob : public EngineJob {
    Q_OBJECT
public:
    // What the job is made from; read only while it is set up.
    struct Order {
        const SimpleData& entry;
        const TargetSettings& settings;
        conversion::CustomSize custom;
        int part = conversion::kWholeFile;
        QString outputPath;
        bool keepAsPartFile = false;  // a step towards the output (ConversionSetUp's setOutput)
    };

    // Creates the engine's job and sets it up (input, target settings, the
    // entry's edits, output). Null when the engine gives no job or refuses
    // the input or the output, or when a record cannot hold its path; the
    // engine's job is closed again then, and `refusal` receives why.
    static ConversionJob* create(const Order& order, QObject* parent, JobReport* refusal = nullptr);

private:
    ConversionJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent);
};

#pragma once
// One join job: clips copied one after another, without converting them
// again, into one file (a cut-out's two parts, or the merge of a batch).
#include "jobs/EngineJob.h"

#include <QList>
#include <QSize>

class JoinJob : public EngineJob {
    Q_OBJECT
public:
    struct Clip {
        QString path;
        // The picture size this clip stands for; empty when it has none or
        // the join is not to be told one.
        QSize frame;
    };

    // Creates the engine's job and sets it up: the output, the clips in
    // order, the frame size of the first taken clip that has one, and "copy"
    // for both streams. A clip the engine refuses is logged and left out;
    // `added` receives the indexes of those it took. Always gives a job: one
    // the engine could not create fails when started.
    static JoinJob* create(const QList<Clip>& clips, const QString& outputPath, QObject* parent,
                           QList<int>* added = nullptr);

private:
    JoinJob(std::shared_ptr<Calls> calls, QString outputPath, QObject* parent);
};

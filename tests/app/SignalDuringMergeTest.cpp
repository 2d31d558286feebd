// The application asked to end (SIGTERM, SIGINT) while its merge sheet is up
// ends as Quit does: the merge is stopped, its partly written file removed,
// the outputs it was joining kept, and the process exits. The application
// runs as a real process of its own (tests/app_child).
#include "app/ConvertingAppFixture.h"
#include "common/FolderWatch.h"
#include "common/QtPrinters.h"

#include <QRegularExpression>
#include <algorithm>
#include <csignal>

namespace {

struct SignalDuringMerge : ConvertingAppFixture {};

// The merged file is named by the moment the merge starts.
bool isMergedPartFile(const QString& name)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(\(\d+\))?\.mp4\.part-)"));
    return stamp.match(name).hasMatch();
}

// A merged part file is still among `names`: the merge has not ended.
bool mergeStillWriting(const QStringList& names)
{
    return std::any_of(names.cbegin(), names.cend(), isMergedPartFile);
}

TEST_F(SignalDuringMerge, EndsTheApplicationAsQuitDoes)
{
    const QStringList inputs{input(convertingClip(10), "a.mp4"), input(convertingClip(10), "b.mp4")};
    for (int signal : {SIGTERM, SIGINT}) {
        // A merge of two short clips can end before a loaded machine lets
        // this process stop it; such a round never tried what it asks, so
        // it is run again (the merge finishing whole is not a fault).
        bool caughtMerging = false;
        for (int round = 0; round < 5 && !caughtMerging; ++round) {
            emptyOutputFolder();
            FolderWatch watch(out);
            QProcess app;
            launch(app, QStringList{"--merge"} + inputs);
            ASSERT_FALSE(watch.waitForNew(isMergedPartFile, 120000).isEmpty()) << "signal " << signal;
            // Held still while the merge has just begun, its sheet up, and
            // asked to end then.
            const pid_t pid = pid_t(app.processId());
            ASSERT_EQ(::kill(pid, SIGSTOP), 0);
            caughtMerging = mergeStillWriting(entries());
            ASSERT_EQ(::kill(pid, caughtMerging ? signal : SIGKILL), 0);
            ASSERT_EQ(::kill(pid, SIGCONT), 0);
            const bool ended = app.waitForFinished(20000);
            if (!ended) {
                app.kill();
                app.waitForFinished();
            }
            if (!caughtMerging)
                continue;
            ASSERT_TRUE(ended) << "signal " << signal << ": still running";
            EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "signal " << signal;
            EXPECT_EQ(app.exitCode(), 0) << "signal " << signal;
            // The last bytes of the merge can be written before the main
            // thread, woken by the signal, stops it: then the merge is
            // whole, as if the request had come a moment later, and the
            // round is run again to catch it stopped.
            const QStringList left = entries();
            if (left.size() == 1 && !left.first().startsWith(QLatin1Char('.'))) {
                EXPECT_NEAR(ffprobe(QDir(out).filePath(left.first())).duration, 20.0, 0.2) << "signal " << signal;
                caughtMerging = false;
                continue;
            }
            // The outputs stay as converted; no merged file, not even a partial one.
            EXPECT_EQ(entries(), QStringList({"a.mp4", "b.mp4"})) << "signal " << signal;
            for (const char* name : {"a.mp4", "b.mp4"})
                EXPECT_NEAR(ffprobe(QDir(out).filePath(name)).duration, 10.0, 0.1) << name;
        }
        EXPECT_TRUE(caughtMerging) << "signal " << signal << ": every merge ended before it could be stopped";
    }
}

}  // namespace

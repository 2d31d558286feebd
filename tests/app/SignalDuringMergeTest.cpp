// The application asked to end (SIGTERM, SIGINT) while its merge sheet is up
// ends as Quit does: the merge is stopped, its partly written file removed,
// the outputs it was joining kept, and the process exits. The application
// runs as a real process of its own (tests/app_child).
#include "app/ConvertingAppFixture.h"
#include "common/FolderWatch.h"
#include "common/QtPrinters.h"

#include <QRegularExpression>
#include <csignal>

namespace {

struct SignalDuringMerge : ConvertingAppFixture {};

// The merged file is named by the moment the merge starts.
bool isMergedPartFile(const QString& name)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^\.\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(\(\d+\))?\.mp4\.part-)"));
    return stamp.match(name).hasMatch();
}

TEST_F(SignalDuringMerge, EndsTheApplicationAsQuitDoes)
{
    const QStringList inputs{input(convertingClip(10), "a.mp4"), input(convertingClip(10), "b.mp4")};
    for (int signal : {SIGTERM, SIGINT}) {
        emptyOutputFolder();
        FolderWatch watch(out);
        QProcess app;
        launch(app, QStringList{"--merge"} + inputs);
        ASSERT_FALSE(watch.waitForNew(isMergedPartFile, 120000).isEmpty()) << "signal " << signal;
        // Held still while the merge has just begun, its sheet up, and asked
        // to end then.
        const pid_t pid = pid_t(app.processId());
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        ASSERT_EQ(::kill(pid, signal), 0);
        ASSERT_EQ(::kill(pid, SIGCONT), 0);
        const bool ended = app.waitForFinished(20000);
        if (!ended) {
            app.kill();
            app.waitForFinished();
        }
        ASSERT_TRUE(ended) << "signal " << signal << ": still running";
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(app.exitCode(), 0) << "signal " << signal;
        // The outputs stay as converted; no merged file, not even a partial one.
        EXPECT_EQ(entries(), QStringList({"a.mp4", "b.mp4"})) << "signal " << signal;
        for (const char* name : {"a.mp4", "b.mp4"})
            EXPECT_NEAR(ffprobe(QDir(out).filePath(name)).duration, 10.0, 0.1) << name;
    }
}

}  // namespace

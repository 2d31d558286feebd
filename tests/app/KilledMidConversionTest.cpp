// The application ended from outside while it converts, as a user's system
// ends it: SIGTERM, SIGINT and SIGHUP end it as Quit does, leaving nothing
// partly written; after SIGKILL, which nothing can catch, the next start
// removes the part file the killed process left, and nothing else. The
// application runs as a real process of its own (tests/app_child).
#include "app/ConvertingAppFixture.h"
#include "common/Processes.h"
#include "common/QtPrinters.h"

#include <QCoreApplication>
#include <csignal>

namespace {

struct KilledMidConversion : ConvertingAppFixture {
    // The part file the application `pid` writes, once it holds something.
    QString partFileOf(qint64 pid) const
    {
        for (const QString& name : entries()) {
            if (name.startsWith(".clip.mp4.part-" + QString::number(pid) + "-")
                && QFileInfo(QDir(out).filePath(name)).size() > 0)
                return name;
        }
        return {};
    }
    // Starts converting clip.mp4 and waits until its part file holds something.
    QString convertUntilPartFile(QProcess& app)
    {
        launch(app, {input(convertingClip(60), "clip.mp4")});
        QString part;
        EXPECT_TRUE(waitFor([&] { return !(part = partFileOf(app.processId())).isEmpty(); }, 60000))
            << entries().join(", ").toStdString();
        return part;
    }
};

TEST_F(KilledMidConversion, AskedToEndItEndsAsQuitDoes)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess app;
        const QString part = convertUntilPartFile(app);
        ASSERT_FALSE(part.isEmpty()) << "signal " << signal;
        ASSERT_EQ(::kill(pid_t(app.processId()), signal), 0);
        ASSERT_TRUE(app.waitForFinished(20000)) << "signal " << signal;
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(app.exitCode(), 0) << "signal " << signal;
        // Nothing partly written is left, and no output.
        EXPECT_EQ(entries(), QStringList()) << "signal " << signal;
    }
}

TEST_F(KilledMidConversion, TheNextStartRemovesWhatAKilledOneLeftAndNothingElse)
{
    QProcess killed;
    const QString part = convertUntilPartFile(killed);
    ASSERT_FALSE(part.isEmpty());
    ASSERT_EQ(::kill(pid_t(killed.processId()), SIGKILL), 0);
    ASSERT_TRUE(killed.waitForFinished(20000));
    ASSERT_EQ(entries(), QStringList({part})) << "the killed process's part file stays behind";

    // Beside it: a part file of a process that runs (this one), one whose name
    // tells no process, and the user's own files.
    const QString running = QStringLiteral(".live.mp4.part-%1-%2-0123abcd")
                                .arg(QCoreApplication::applicationPid())
                                .arg(processStartTime(QCoreApplication::applicationPid()));
    const QStringList others{running, ".other.mp4.part-1234abcd", "clip.mp4", "notes.txt"};
    for (const QString& name : others) {
        QFile file(QDir(out).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QProcess next;
    launch(next);
    EXPECT_TRUE(waitFor([&] { return !entries().contains(part); }, 30000)) << entries().join(", ").toStdString();
    ASSERT_EQ(::kill(pid_t(next.processId()), SIGTERM), 0);
    ASSERT_TRUE(next.waitForFinished(20000));
    EXPECT_EQ(next.exitCode(), 0);
    QStringList expected = others;
    expected.sort();
    EXPECT_EQ(entries(), expected);
    for (const QString& name : others) {
        QFile file(QDir(out).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept") << name.toStdString();
    }
}

}  // namespace

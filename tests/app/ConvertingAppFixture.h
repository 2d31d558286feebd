#pragma once
// The application as a real process of its own (tests/app_child), converting
// into an output folder its settings name, for tests that end it from
// outside as a user's system does: signals, SIGKILL, the next start.
#include "common/ChildSettings.h"
#include "common/MediaFixtures.h"
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Picture and sound, `seconds` long: long enough to be caught converting.
inline QString convertingClip(int seconds)
{
    const QString d = QString::number(seconds);
    return fixtures::mediaFixture({QStringLiteral("clip-%1s").arg(seconds),
                                   QStringLiteral("mp4"),
                                   {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=" + d, "-f", "lavfi", "-i",
                                    "sine=frequency=440:sample_rate=44100:duration=" + d, "-c:v", "libx264", "-preset",
                                    "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}});
}

// True for the name of a part file (a file a job writes before it is
// whole) of the output named `output`.
inline bool isPartFileOf(const QString& name, const QString& output)
{
    return name.startsWith(QLatin1Char('.') + output + QStringLiteral(".part-"));
}

struct ConvertingAppFixture : ::testing::Test {
    QTemporaryDir folder;
    QString out;

    void SetUp() override
    {
        out = folder.filePath("out");
        settingsForChild(out);
    }
    void TearDown() override { clearSettingsForChild(); }

    // The application, started with `arguments` (see tests/app_child).
    void launch(QProcess& app, const QStringList& arguments = {})
    {
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(CONVERTING_APP), arguments);
        ASSERT_TRUE(app.waitForStarted(10000));
    }
    QStringList entries() const
    {
        return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    void emptyOutputFolder() const
    {
        for (const QString& name : entries())
            QFile::remove(QDir(out).filePath(name));
    }
    // A copy of `source` in the test's folder, named `name`.
    QString input(const QString& source, const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(source, path)) << name.toStdString();
        return path;
    }
};

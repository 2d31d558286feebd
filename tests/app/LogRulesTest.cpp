// The log as a user or a packager switches it with Qt's own logging rules: a
// file added and converted through the main window, by the application
// running as a process of its own (tests/app_child/MinuteOfUse.cpp), writes
// no debug line once the project's categories are off, and with the default
// rules writes the lines that tell what happened, each in its area's category.
#include "common/ChildSettings.h"
#include "common/LostPackets.h"
#include "common/MediaFixtures.h"

#include <MfSensorsAnalytics.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LogRules : ::testing::Test {
    QTemporaryDir folder;

    void SetUp() override { settingsForChild(folder.filePath("out")); }
    void TearDown() override
    {
        clearSettingsForChild();
        QFile::remove(MFSensorsTracker::logFilePath());
    }

    // Standard error of one addition and conversion of `source` under
    // `rules`, each line led by its message type and category ("debug
    // brisvale.jobs: ...").
    QStringList errorLinesUnder(const QString& rules, const QString& source = fixtures::h264AacMp4())
    {
        const QString clip = folder.filePath("clip." + QFileInfo(source).suffix());
        QFile::remove(clip);
        EXPECT_TRUE(QFile::copy(source, clip));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type} %{category}: %{message}"));
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(MINUTE_OF_USE), {QStringLiteral("--no-editor"), clip});
        EXPECT_TRUE(app.waitForFinished(180000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardOutput().toStdString();
        return QString::fromUtf8(app.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(LogRules, TheProjectsCategoriesOffLeaveNoDebugLine)
{
    const QStringList lines = errorLinesUnder(QStringLiteral("brisvale.*.debug=false"));
    const QStringList debug = lines.filter(QRegularExpression(QStringLiteral("^debug ")));
    EXPECT_TRUE(debug.isEmpty()) << debug.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LogRules, TheProjectsCategoriesOffSilenceFfmpegToo)
{
    // A recording that lost packets: FFmpeg's decoders say so on every
    // damaged picture, through the engine's category.
    const QString damaged = fixtures::lostPacketsTs(30, 10, 1);
    const QRegularExpression categorised(QStringLiteral("^(debug|info|warning|critical|fatal) [\\w.-]+: "));
    const QStringList told = errorLinesUnder(QString(), damaged);
    EXPECT_FALSE(told.filter(QRegularExpression(QStringLiteral("^warning brisvale\\.engine: \\[mpeg2video"))).isEmpty())
        << told.join(QLatin1Char('\n')).toStdString();
    const QStringList lines = errorLinesUnder(QStringLiteral("brisvale.*=false"), damaged);
    QStringList ours;
    for (const QString& line : lines) {
        if (!categorised.match(line).hasMatch() || line.contains(QStringLiteral(" brisvale.")))
            ours << line;
    }
    EXPECT_TRUE(ours.isEmpty()) << ours.size() << " lines, the first: " << ours.first().toStdString();
}

TEST_F(LogRules, TheDefaultRulesTellWhatHappenedInEachArea)
{
    const QStringList lines = errorLinesUnder(QString());
    const QString clip = folder.filePath("clip.mp4");
    const QString output = QDir(folder.filePath("out")).filePath("clip.mp4");
    const QList<QStringList> expected{
        {QStringLiteral("debug brisvale.app: "), QStringLiteral("fileName:") + clip},
        {QStringLiteral("debug brisvale.app: "), QStringLiteral("urls:") + clip},
        {QStringLiteral("debug brisvale.jobs: "), QStringLiteral("outputFileurl:") + output},
        {QStringLiteral("debug brisvale.model: "), QStringLiteral("-[SimpleData dealloc]")},
        {QStringLiteral("debug brisvale.controls: "), QStringLiteral("MergeButton")},
    };
    for (const QStringList& line : expected) {
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [&](const QString& l) { return l.startsWith(line[0]) && l.contains(line[1]); });
        EXPECT_TRUE(found) << line.join(QString()).toStdString() << "\nin:\n"
                           << lines.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace

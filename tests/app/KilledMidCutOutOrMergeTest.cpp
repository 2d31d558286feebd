// The application killed (SIGKILL, which nothing can catch) at several
// moments of a cut-out (its two parts, their join, the output just whole) or
// of a merge: whatever it was writing is a part file, so the next start
// leaves only complete outputs, each as long as it should be. The
// application runs as a real process of its own (tests/app_child).
#include "app/ConvertingAppFixture.h"
#include "common/FolderWatch.h"
#include "common/QtPrinters.h"

#include <QMap>
#include <QRegularExpression>
#include <csignal>

namespace {

struct KilledMidCutOutOrMerge : ConvertingAppFixture {};

// The merged file is named by the moment the merge starts.
QString mergedName(const QString& name)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^\.?(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(\(\d+\))?\.mp4))"));
    const QRegularExpressionMatch match = stamp.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

TEST_F(KilledMidCutOutOrMerge, TheNextStartLeavesOnlyCompleteOutputs)
{
    const QString clip = input(convertingClip(10), "clip.mp4");
    const QStringList cutOut{"--cut-out=2000000-4000000", clip};
    const QStringList merge{"--merge", input(convertingClip(10), "a.mp4"), input(convertingClip(10), "b.mp4")};
    struct Case {
        const char* label;
        QStringList arguments;
        std::function<bool(const QString&)> moment;  // killed as this file is made
    };
    const Case cases[] = {
        {"cut-out writing its part before the range", cutOut,
         [](const QString& name) { return isPartFileOf(name, "befor_clip.mp4"); }},
        {"cut-out writing its part behind the range", cutOut,
         [](const QString& name) { return isPartFileOf(name, "behand_clip.mp4"); }},
        {"cut-out joining its parts", cutOut, [](const QString& name) { return isPartFileOf(name, "clip.mp4"); }},
        {"cut-out with its output just whole", cutOut, [](const QString& name) { return name == "clip.mp4"; }},
        {"merge writing its file", merge,
         [](const QString& name) { return name.startsWith('.') && !mergedName(name).isEmpty(); }},
        {"merge with its file just whole", merge,
         [](const QString& name) { return !name.startsWith('.') && !mergedName(name).isEmpty(); }},
    };
    for (const Case& c : cases) {
        emptyOutputFolder();
        FolderWatch watch(out);
        QProcess killed;
        launch(killed, c.arguments);
        ASSERT_FALSE(watch.waitForNew(c.moment, 120000).isEmpty()) << c.label;
        ASSERT_EQ(::kill(pid_t(killed.processId()), SIGKILL), 0);
        ASSERT_TRUE(killed.waitForFinished(20000));
        const QStringList left = entries();

        QProcess next;
        launch(next);
        EXPECT_TRUE(waitFor([&] { return entries().filter(QRegularExpression("^\\.")).isEmpty(); }, 30000))
            << c.label << ": " << entries().join(", ").toStdString();
        ASSERT_EQ(::kill(pid_t(next.processId()), SIGTERM), 0);
        ASSERT_TRUE(next.waitForFinished(20000));

        // Each file left is an output the user asked for, whole: the
        // cut-out's 8 seconds, each converted file's 10, or the merged 20.
        const QMap<QString, double> complete{{"clip.mp4", 8.0}, {"a.mp4", 10.0}, {"b.mp4", 10.0}};
        for (const QString& name : entries()) {
            const double length = mergedName(name) == name ? 20.0 : complete.value(name, -1);
            if (length <= 0) {
                ADD_FAILURE() << c.label << ": " << name.toStdString()
                              << " is no output (left by the kill: " << left.join(", ").toStdString() << ")";
                continue;
            }
            EXPECT_NEAR(ffprobe(QDir(out).filePath(name)).duration, length, 0.1)
                << c.label << ": " << name.toStdString();
        }
    }
}

}  // namespace

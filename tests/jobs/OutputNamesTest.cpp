// Output names: unique in the folder, never formatted with the user's text,
// and short enough for the file system.
#include "jobs/OutputNames.h"

#include "OutputNameRule.h"
#include "common/QtPrinters.h"
#include "common/TakenOutputNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace conversion;

namespace {
void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }
}  // namespace

TEST(OutputNames, NextFreeNumberAfterTakenNames)
{
    QTemporaryDir dir;
    SimpleData entry;
    entry.name = "clip.mov";
    EXPECT_EQ(baseName(entry), "clip");
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip.mp4"));
    touch(dir.filePath("clip.mp4"));
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip(2).mp4"));
    touch(dir.filePath("clip(2).mp4"));
    EXPECT_EQ(uniqueOutputPath(dir.path(), "clip", "mp4"), dir.filePath("clip(3).mp4"));
    entry.name = "archive.tar.gz";
    EXPECT_EQ(baseName(entry), "archive.tar");
}

// The queue's side of the one numbering (the engine's is in
// tests/mediacore/OutputFileTest.cpp, over the same table).
TEST(OutputNames, ATakenNameIsNumberedFromTheBaseAsTheEngineNumbersIt)
{
    for (const TakenOutputName& c : takenOutputNames()) {
        QTemporaryDir dir;
        SimpleData entry;
        entry.name = c.source;
        const QString base = baseName(entry);
        // Nothing taken: the name the engine is handed in its test.
        EXPECT_EQ(uniqueOutputPath(dir.path(), base, "mp4"), dir.filePath(c.taken.first())) << c.label;
        for (const QString& name : c.taken)
            touch(dir.filePath(name));
        const QString path = uniqueOutputPath(dir.path(), base, "mp4");
        EXPECT_EQ(path, dir.filePath(c.written)) << c.label;
        EXPECT_LE(size_t(QFileInfo(path).fileName().toUtf8().size()), outputname::kMaxNameBytes) << c.label;
        touch(path);
        EXPECT_TRUE(QFile::exists(path)) << c.label << ": the file system takes the name";
    }
}

TEST(OutputNames, ANameHeldByAnythingIsTakenAndNothingElseIs)
{
    QTemporaryDir dir;
    // A link that leads nowhere, a link to a file, a folder: each holds its name.
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("a.mp4")));
    touch(dir.filePath("target"));
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("b.mp4")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("c.mp4"));
    for (const char* base : {"a", "b", "c"})
        EXPECT_EQ(uniqueOutputPath(dir.path(), base, "mp4"), dir.filePath(QString("%1(2).mp4").arg(base))) << base;
    // A path the system cannot look at is not "taken" by every number: the
    // first name is chosen, and the engine says what is wrong with it.
    const QString deep = dir.path() + QString("/x").repeated(3000);
    EXPECT_EQ(uniqueOutputPath(deep, "clip", "mp4"), deep + "/clip.mp4");
}

TEST(OutputNames, PercentSignsInNamesStayAsTheyAre)
{
    QTemporaryDir dir;
    for (const char* base : {"a%2b", "file%1", "%3%4%5", "100%"}) {
        const QString name = QString::fromUtf8(base);
        EXPECT_EQ(uniqueOutputPath(dir.path(), name, "mp4"), dir.filePath(name + ".mp4")) << base;
        touch(dir.filePath(name + ".mp4"));
        EXPECT_EQ(uniqueOutputPath(dir.path(), name, "mp4"), dir.filePath(name + "(2).mp4")) << base;
    }
    // The folder came from the user too.
    const QString folder = dir.filePath("out%1 %2(%3)");
    QDir().mkpath(folder);
    touch(folder + "/2024-05-01_12-00-05.mp4");
    EXPECT_EQ(mergedOutputPath(folder, "mp4", "2024-05-01_12-00-05"), folder + "/2024-05-01_12-00-05(2).mp4");
    const CutOutPaths paths = cutOutPaths(dir.path(), "a%2b", "mkv");
    EXPECT_EQ(paths.output, dir.filePath("a%2b.mkv"));
    EXPECT_EQ(paths.before, dir.filePath("befor_a%2b.mkv"));
    EXPECT_EQ(paths.behind, dir.filePath("behand_a%2b.mkv"));
}

TEST(OutputNames, LongNamesAreCutAtACharacterToFitTheFileSystem)
{
    QTemporaryDir dir;
    struct Case {
        const char* label;
        QString base;
    };
    const Case cases[] = {
        {"ascii 250", QString(250, 'a')},
        {"ascii 300", QString(300, 'b')},
        {"two-byte letters", QString(200, QChar(0x00E9))},                          // é: 2 bytes each
        {"three-byte letters", QString(120, QChar(0x6C34))},                        // 水: 3 bytes each
        {"four-byte letters", QString::fromUtf8("\xF0\x9F\x8E\xAC").repeated(80)},  // 🎬: a surrogate pair
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            const QString path = uniqueOutputPath(dir.path(), c.base, "mp4");
            const QString name = QFileInfo(path).fileName();
            EXPECT_LE(size_t(name.toUtf8().size()), outputname::kMaxNameBytes) << c.label;
            EXPECT_TRUE(name.endsWith(".mp4")) << c.label;
            // Cut only between characters: the name reads back to the same text.
            EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << c.label;
            EXPECT_FALSE(name.contains(QChar::ReplacementCharacter)) << c.label;
            EXPECT_TRUE(c.base.startsWith(name.left(name.indexOf(QRegularExpression("(\\(\\d+\\))?\\.mp4$")))))
                << c.label;
            EXPECT_FALSE(QFile::exists(path)) << c.label;
            touch(path);
            EXPECT_TRUE(QFile::exists(path)) << c.label << ": the file system takes the name";
        }
    }
}

TEST(OutputNames, MergedFileKeepsItsOneTimeStampWhileNumbering)
{
    QTemporaryDir dir;
    const QString stamp = "2024-05-01_12-00-05";
    EXPECT_EQ(mergedOutputPath(dir.path(), "mp4", stamp), dir.filePath(stamp + ".mp4"));
    touch(dir.filePath(stamp + ".mp4"));
    EXPECT_EQ(mergedOutputPath(dir.path(), "mp4", stamp), dir.filePath(stamp + "(2).mp4"));
    touch(dir.filePath(stamp + "(2).mp4"));
    EXPECT_EQ(mergedOutputPath(dir.path(), "mp4", stamp), dir.filePath(stamp + "(3).mp4"));
}

TEST(OutputNames, FolderCheckTriesToMakeAFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(folderAcceptsNewFiles(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the trial file is gone
    // Folders that refuse new files even to root: the kernel's own.
    EXPECT_FALSE(folderAcceptsNewFiles("/proc"));
    EXPECT_FALSE(folderAcceptsNewFiles("/sys"));
    EXPECT_FALSE(folderAcceptsNewFiles(dir.filePath("missing")));
}

/*
 * Tests the bookmark store's path handling: saving a folder, starting and stopping access, losing
 * access once the folder is gone, and removing the entry. It also checks that keyForPath, built on
 * a 64-bit FNV-1a pathHash, gives the same key in a second run of this test binary.
 */
#include "app/QEBookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

TEST(QEBookmark, SaveStartStopRemove)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Out");
    QDir().mkpath(folder);
    QEBookmark& store = QEBookmark::defaultShareBookmark();

    // Starting access fails until the folder's bookmark is saved, and saving fails for a path that
    // does not exist.
    EXPECT_FALSE(store.BookmarkStartAccessingSecurityScopedResourceWithFilePath(folder));  // nothing saved
    EXPECT_FALSE(store.saveOpenFileToBookmarkWithFilePath(dir.filePath("missing")));
    ASSERT_TRUE(store.saveOpenFileToBookmarkWithFilePath(folder));
    EXPECT_TRUE(store.BookmarkStartAccessingSecurityScopedResourceWithFilePath(folder));
    EXPECT_FALSE(store.BookmarkStopAccessingSecurityScopedResourceWithFilePath(folder));

    // A folder that vanished can no longer be reached.
    QDir(folder).removeRecursively();
    EXPECT_FALSE(store.BookmarkStartAccessingSecurityScopedResourceWithFilePath(folder));

    EXPECT_TRUE(store.removeFileBookmarkInfoWithFilePath(folder));
    // A second removal reports false because the entry is already gone.
    EXPECT_FALSE(store.removeFileBookmarkInfoWithFilePath(folder));
}

TEST(QEBookmark, KeysAreStableAcrossProcesses)
{
    const QString path = QString::fromUtf8("/home/user/视频/clip.mp4");
    // Run again as the second process below: it only prints the key.
    if (qEnvironmentVariableIsSet("QEBOOKMARK_PRINT_KEY")) {
        // The child prints the key on its own line and returns, so the parent can search its
        // output.
        std::printf("%s\n", qPrintable(QEBookmark::keyForPath(path)));
        return;
    }
    EXPECT_EQ(QEBookmark::keyForPath(path), QEBookmark::keyForPath(path));
    EXPECT_NE(QEBookmark::keyForPath(path), QEBookmark::keyForPath(path + "x"));
    // FNV-1a 64 of the empty text and of "a" (published test vectors).
    EXPECT_EQ(QEBookmark::pathHash(""), 14695981039346656037ULL);
    EXPECT_EQ(QEBookmark::pathHash("a"), 0xaf63dc4c8601ec8cULL);
    // The key is "Access:" followed by the hash in decimal, here 0xaf63dc4c8601ec8c written as
    // 12638187200555641996.
    EXPECT_EQ(QEBookmark::keyForPath("a"), "Access:12638187200555641996");

    // A second process computes the same key.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QEBOOKMARK_PRINT_KEY"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // The child is this same test binary filtered to this one test; the environment variable sends
    // it down the printing branch, and the parent waits up to 30 seconds.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=QEBookmark.KeysAreStableAcrossProcesses"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_TRUE(child.readAllStandardOutput().contains(QEBookmark::keyForPath(path).toUtf8()));
}

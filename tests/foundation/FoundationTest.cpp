/*
 * Checks the foundation helpers: user defaults, bundle resource lookup and its image cache, the
 * Main translation tables and media time conversions. The image cache test points the resources
 * folder at a temporary bundle and restores it at the end, so later tests read the real bundle
 * again. The table tests read the Linguist sources in the source tree and the compiled
 * translations in the bundle.
 */
#include "foundation/Bundle.h"
#include "foundation/MainStrings.h"
#include "foundation/MediaTime.h"
#include "foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

// A stored single blank, a stored empty string and an absent key must be told apart. Here has()
// separates empty from absent, and isNull() marks the absent one.
TEST(UserDefaults, AbsentBlankAndEmptyAreDistinct)
{
    EXPECT_FALSE(UserDefaults::has("vcodecSelectTitle"));
    EXPECT_TRUE(UserDefaults::string("vcodecSelectTitle").isNull());
    UserDefaults::setString("vcodecSelectTitle", " ");
    UserDefaults::setString("acodecSelectTitle", "");
    UserDefaults::synchronize();
    EXPECT_EQ(UserDefaults::string("vcodecSelectTitle"), " ");
    EXPECT_TRUE(UserDefaults::has("acodecSelectTitle"));
    EXPECT_TRUE(UserDefaults::string("acodecSelectTitle").isEmpty());
    UserDefaults::remove("vcodecSelectTitle");
    EXPECT_FALSE(UserDefaults::has("vcodecSelectTitle"));

    // Writing a list replaces it whole: the second write leaves exactly two entries, not three.
    UserDefaults::setStringList("OutputDirArray", {"/one"});
    EXPECT_EQ(UserDefaults::stringList("OutputDirArray"), QStringList({"/one"}));
    UserDefaults::setStringList("OutputDirArray", {"/one", "/two"});
    EXPECT_EQ(UserDefaults::stringList("OutputDirArray"), QStringList({"/one", "/two"}));
    EXPECT_TRUE(UserDefaults::stringList("absent").isEmpty());
}

TEST(Bundle, MissingResourcesGiveNothing)
{
    // A resource is found by its full name or by a name plus a separate extension.
    EXPECT_FALSE(pathForResource("Brisvale.bundle/Resources/bg.png").isEmpty());
    EXPECT_FALSE(pathForResource("Brisvale.bundle/Resources/Background", "png").isEmpty());
    EXPECT_TRUE(pathForResource("Brisvale.bundle/Resources/none.png").isEmpty());
    EXPECT_TRUE(bundleImage("Brisvale.bundle/Resources/none.png").isNull());
    EXPECT_FALSE(bundleImage("Brisvale.bundle/Resources/bg.png").isNull());
}

TEST(Bundle, EachImageIsReadOnceAndSharedUntilItsFileChanges)
{
    // A bundle of its own, so that its picture can change.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("Brisvale.bundle/Resources"));
    const QString file = folder.filePath("Brisvale.bundle/Resources/swatch.png");
    const auto write = [&](QColor colour, QSize size) {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(file));
    };
    write(Qt::red, QSize(4, 3));
    // The current folder is kept so that the last line can restore it.
    const QString before = resourcesFolder();
    setResourcesFolder(folder.path());

    const QImage first = bundleImage("Brisvale.bundle/Resources/swatch.png");
    const QImage again = bundleImage("Brisvale.bundle/Resources/swatch", "png");
    ASSERT_FALSE(first.isNull());
    // The same pixels, not a second reading of them.
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    // A copy written to is its own; the next reader still gets the file's.
    QImage painted = bundleImage("Brisvale.bundle/Resources/swatch.png");
    // Filling detaches this copy under Qt's implicit sharing, so the cached image stays red.
    painted.fill(Qt::blue);
    EXPECT_EQ(bundleImage("Brisvale.bundle/Resources/swatch.png").pixel(0, 0), QColor(Qt::red).rgb());

    // A file changed on disk is read again (told by its time, which a
    // rewrite within the same tick of the file system's clock would not change).
    write(Qt::green, QSize(5, 3));
    QFile changedFile(file);
    ASSERT_TRUE(changedFile.open(QIODevice::ReadWrite));
    // The modification time is pushed 10 s ahead so the cache sees a change even when the rewrite
    // falls within the same file system clock tick.
    ASSERT_TRUE(changedFile.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    changedFile.close();
    const QImage changed = bundleImage("Brisvale.bundle/Resources/swatch.png");
    EXPECT_EQ(changed.size(), QSize(5, 3));
    EXPECT_EQ(changed.pixel(0, 0), QColor(Qt::green).rgb());
    // And one that is gone gives nothing.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_TRUE(bundleImage("Brisvale.bundle/Resources/swatch.png").isNull());
    // Restores the earlier folder, passing a null string when that folder was the application's
    // own directory.
    setResourcesFolder(before == QCoreApplication::applicationDirPath() ? QString() : before);
}

namespace {
// Collects the text of every source element of a Qt Linguist file. A file that cannot be opened or
// parsed gives an empty set.
QSet<QString> keysOf(const QString& tsFile)
{
    QFile file(tsFile);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    QSet<QString> keys;
    const QDomNodeList sources = document.elementsByTagName("source");
    for (int i = 0; i < sources.size(); ++i)
        keys << sources.at(i).toElement().text();
    return keys;
}
}  // namespace

TEST(MainTable, BothLanguagesHoldTheSameKeys)
{
    const QString folder = QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/translations/");
    const QSet<QString> english = keysOf(folder + "Main_en.ts");
    const QSet<QString> chinese = keysOf(folder + "Main_zh_CN.ts");
    // More than 40 keys rules out both sets being empty, or nearly so, and still comparing equal.
    EXPECT_GT(english.size(), 40);
    EXPECT_EQ(english, chinese);
}

TEST(MainTable, TextsComeFromTheCompiledTables)
{
    EXPECT_EQ(mainText("tool_trimItemTitle"), "Trim");
    // A key the table lacks comes back unchanged, a blank included.
    EXPECT_EQ(mainText(" "), " ");
    EXPECT_EQ(mainText("no such key"), "no such key");
    QTranslator chinese;
    // The Chinese table is the compiled one shipped in the bundle's translations folder.
    ASSERT_TRUE(chinese.load("Main_zh_CN", bundleRoot() + "/translations"));
    EXPECT_EQ(chinese.translate("Main", "tool_trimItemTitle"), QString::fromUtf8("剪切"));
}

TEST(MediaTime, Conversions)
{
    // Microseconds are stored at a timescale of 1000000000: 1500000 microseconds becomes
    // 1500000000 over 1000000000.
    EXPECT_EQ(MediaTime::fromMicroseconds(1500000), (MediaTime{1500000000, 1000000000}));
    EXPECT_EQ(MediaTime::fromSeconds(2.5).microseconds(), 2500000);
    EXPECT_EQ((MediaTime{3, 2}).seconds(), 1.5);
    EXPECT_FALSE(MediaTime{}.isValid());
    EXPECT_EQ(MediaTime{}.microseconds(), 0);
    // Hours at the seek timescale do not overflow.
    EXPECT_EQ(MediaTime::fromMicroseconds(36000LL * 1000000).microseconds(), 36000LL * 1000000);
}

/*
 * Checks ReadPfValue, which reads one key's value from a named section of a profile file on disk.
 * It also checks the helpers that take a value's default and its option list and trim its blanks.
 * Each case writes its bytes to a temporary directory through the fixture and reads them back. The
 * cases cover CRLF and LF line ends, blanks around keys, prefixed keys, section order and case, a
 * missing file and a value past the read limit.
 */
#include "model/ProfileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Profile : ::testing::Test {
    QTemporaryDir dir;
    // Every call writes to the same p.pf, replacing the previous case's file, so the cases are
    // read one at a time.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("p.pf");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};
}  // namespace

TEST_F(Profile, ReadsKeysTheWayTheFilesAreWritten)
{
    struct Case {
        QByteArray file;
        const char* section;
        const char* key;
        const char* value;
    };
    // Blanks and tabs around the key are dropped, while the value keeps its trailing blank. A key
    // that comes before the section, or sits only under a section whose case differs, or whose
    // section is absent, reads as empty. A key under a later section header is still found, as
    // "later" shows.
    const Case cases[] = {
        {"[Parameter]\r\nr=30\r\n", "Parameter", "r", "30"},
        {"[Parameter]\r\nvcodec=h264, {h264,mpeg4}\r\n", "Parameter", "vcodec", "h264, {h264,mpeg4}"},
        {"[Parameter]\r\n vcodec =x\r\n", "Parameter", "vcodec", "x"},
        {"[Parameter]\r\n\tvcodec\t =x=y \r\n", "Parameter", "vcodec", "x=y "},
        // The key must occur in the line as written.
        {"[Parameter]\r\nv codec=x\r\n", "Parameter", "vcodec", ""},
        {"[Parameter]\r\n#vcodec=x\r\n//vcodec=y\r\n", "Parameter", "vcodec", ""},
        {"vcodec=early\r\n[Parameter]\r\nr=1\r\n", "Parameter", "vcodec", ""},
        {"[Parameter]\r\nr=1\r\n[Main]\r\nvcodec=later\r\n", "Parameter", "vcodec", "later"},
        {"[Main]\r\nExtName=mp4\r\n", "Parameter", "ExtName", ""},
        {"[Parameter] trailing text\r\nab=128\r\n", "Parameter", "ab", "128"},
        {"[parameter]\r\nab=128\r\n", "Parameter", "ab", ""},
        // A file written with plain line feeds keeps its last character.
        {"[Parameter]\nr=30\n", "Parameter", "r", "30"},
        // The last line without a line feed is read.
        {"[Parameter]\r\nr=30", "Parameter", "r", "30"},
        {"[Parameter]\r\ns=\r\n", "Parameter", "s", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPfValue(c.section, c.key, write(c.file)).toStdString(), c.value) << c.file.constData();
}

TEST_F(Profile, MissingFileGivesEmptyText)
{
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ReadPfValue("Parameter", "r", dir.filePath("none.pf")).isEmpty());
    // The exact text printed for a missing file is pinned down, spacing included.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "have   no   such   file \n");
}

TEST_F(Profile, LongValuesAreCutAtACharacter)
{
    // 1022 single-byte characters are followed by a three-byte character. The result keeps only
    // the 1022 bytes, so the character that crosses the limit is dropped whole rather than split.
    const QByteArray value = QByteArray(1022, 'a') + "\xe4\xbd\xa0";  // a three-byte character across the limit
    const QString read = ReadPfValue("Main", "ExtName", write("[Main]\r\nExtName=" + value + "\r\n"));
    EXPECT_EQ(read.toUtf8(), QByteArray(1022, 'a'));
}

TEST(ProfileValues, Defaults)
{
    struct Case {
        const char* value;
        const char* expected;  // nullptr: no default
    };
    // Each case pins one exact result. An empty value, or one that is only two quotes, gives a
    // null string, which the loop tells apart from an empty one with isNull.
    const Case cases[] = {
        {"\"1280x720\", {640x480,1280x720}", "1280x720"},
        {"a,b,{c}", "b"},
        {"a,b", "b"},
        {"a, ,{c}", ""},
        {"a, , ", "a"},
        {"", nullptr},
        {"\"\"", nullptr},
        {"  2 , {1,2}", "2"},
        {",,,", ""},
        {"0, {640x360,1280x720}", "0"},
    };
    for (const Case& c : cases) {
        const QString result = resultSelectItemTitleForContentStr(c.value);
        if (!c.expected)
            EXPECT_TRUE(result.isNull()) << c.value;
        else
            EXPECT_EQ(result.toStdString(), c.expected) << c.value;
    }
}

TEST(ProfileValues, OptionLists)
{
    // The items come after the first comma, with braces removed, empty items dropped and blanks
    // taken out even inside an item, so "b c" becomes "bc". Nothing after the comma gives an empty
    // list.
    EXPECT_EQ(profileOptionList("h264, {h264, mpeg4,,hevc}"), QStringList({"h264", "mpeg4", "hevc"}));
    EXPECT_EQ(profileOptionList("a, b c"), QStringList({"bc"}));
    EXPECT_EQ(profileOptionList("a,"), QStringList());
    EXPECT_EQ(profileOptionList("\"\""), QStringList());
}

TEST(ProfileValues, BlankTrimming)
{
    // Only spaces are trimmed: tabs at either end stay, and a string of nothing but spaces becomes
    // empty.
    EXPECT_EQ(new_startAndendnospaceString("  a b  "), "a b");
    EXPECT_EQ(new_startAndendnospaceString("   "), "");
    EXPECT_EQ(new_startAndendnospaceString(""), "");
    EXPECT_EQ(new_startAndendnospaceString("\ta\t"), "\ta\t");
}

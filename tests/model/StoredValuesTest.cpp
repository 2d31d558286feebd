// Values read back from disk: target settings and custom sizes out of their
// range fall back to their default (absent) and leave the settings file, and
// a profile that is empty, garbled or cut short cannot be loaded.
#include "foundation/Bundle.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/SettingKeys.h"
#include "model/StoredValues.h"
#include "model/TargetSettings.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One table row: a setting key, the raw stored text, and whether isValidTargetSetting must accept
// that text for that key.
struct RangeCase {
    const QString& key;
    const char* value;
    bool valid;
};

// Lets gtest name a failing row as key="value" rather than printing the struct's raw bytes.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.key.toStdString() << "=\"" << c.value << '"'; }

class TargetSettingRange : public ::testing::TestWithParam<RangeCase> {};

}  // namespace

TEST_P(TargetSettingRange, ValueIsCheckedAgainstItsRange)
{
    const RangeCase& c = GetParam();
    EXPECT_EQ(stored::isValidTargetSetting(c.key, QString::fromUtf8(c.value)), c.valid);
}

// An absent, empty or single-blank value counts as not given and passes. An extension with a path
// separator or a trailing blank fails. A codec name may have blanks around it but no semicolon.
// Sizes, rates, bitrates and channel counts fail past their bounds or when negative, while "0"
// passes for resolution and frame rate.
INSTANTIATE_TEST_SUITE_P(
    Table, TargetSettingRange,
    ::testing::Values(
        // Not given: absent, empty or the single blank.
        RangeCase{SettingKey::bitrate, "", true}, RangeCase{SettingKey::extName, " ", true},
        RangeCase{SettingKey::extName, "mp4", true}, RangeCase{SettingKey::extName, "3gp", true},
        RangeCase{SettingKey::extName, "../x", false}, RangeCase{SettingKey::extName, "a/b", false},
        RangeCase{SettingKey::extName, "/etc/passwd", false}, RangeCase{SettingKey::extName, "mp4 ", false},
        // Containers that write files beside their output, and none at all.
        RangeCase{SettingKey::extName, "mpd", false}, RangeCase{SettingKey::extName, "m3u8", false},
        RangeCase{SettingKey::extName, "jpg", false}, RangeCase{SettingKey::extName, "nonsense", false},
        RangeCase{SettingKey::vcodec, "h264", true}, RangeCase{SettingKey::vcodec, " mpeg2video ", true},
        RangeCase{SettingKey::acodec, "pcm_s16le", true}, RangeCase{SettingKey::acodec, "aac;x", false},
        RangeCase{SettingKey::resolution, "1920x1080", true}, RangeCase{SettingKey::resolution, "0", true},
        RangeCase{SettingKey::resolution, "Custom", true}, RangeCase{SettingKey::resolution, "99999x720", false},
        RangeCase{SettingKey::resolution, "-640x480", false}, RangeCase{SettingKey::framerate, "29.97", true},
        RangeCase{SettingKey::framerate, "0", true}, RangeCase{SettingKey::framerate, "1e9", false},
        RangeCase{SettingKey::framerate, "5000", false}, RangeCase{SettingKey::bitrate, "8000", true},
        RangeCase{SettingKey::bitrate, "99999999999", false}, RangeCase{SettingKey::bitrate, "-800", false},
        RangeCase{SettingKey::abitrate, "192", true}, RangeCase{SettingKey::abitrate, "100000", false},
        RangeCase{SettingKey::achannel, "2", true}, RangeCase{SettingKey::achannel, " 2(Stereo) ", true},
        RangeCase{SettingKey::achannel, "64", false}, RangeCase{SettingKey::asamplerate, "44100", true},
        RangeCase{SettingKey::asamplerate, "5", false}, RangeCase{SettingKey::asamplerate, "4000000", false}));

TEST(StoredSettings, ValuesOutOfRangeReadAsAbsentAndLeaveTheFile)
{
    // Clearing the default settings store at the start and at the end keeps values from other
    // tests or earlier runs out of the result.
    QSettings().clear();
    UserDefaults::setString(SettingKey::bitrate, QStringLiteral("99999999999"));
    UserDefaults::setString(SettingKey::extName, QStringLiteral("../../x"));
    UserDefaults::setString(SettingKey::abitrate, QStringLiteral("192"));
    // A custom size is kept as the settings dialog stores it, any signed
    // 32-bit number from 0 (the plan bounds what is written); past 32 bits
    // or below 0 no dialog wrote it.
    UserDefaults::setString(SettingKey::customWidth, QStringLiteral("99999999999"));
    UserDefaults::setInteger(SettingKey::customHeight, 999999);
    TargetSettings settings;
    // refreshFromUserDefaults reads each target setting through the range check. The out-of-range
    // bitrate and the extension with a path read back as null and are removed from the store,
    // while the valid audio bitrate of 192 stays.
    settings.refreshFromUserDefaults();
    EXPECT_TRUE(settings._bitateSelectTitle.isNull());
    EXPECT_TRUE(settings._extNameSelectTitle.isNull());
    EXPECT_EQ(settings._abitateSelectTitle, "192");
    EXPECT_FALSE(UserDefaults::has(SettingKey::bitrate));
    EXPECT_FALSE(UserDefaults::has(SettingKey::extName));

    // customSizePart returns 0 for a value it rejects and removes the key. A stored 0 is accepted
    // and kept, so reading 0 does not by itself tell whether the key is present.
    EXPECT_EQ(stored::customSizePart(SettingKey::customWidth), 0);
    EXPECT_FALSE(UserDefaults::has(SettingKey::customWidth));
    EXPECT_EQ(stored::customSizePart(SettingKey::customHeight), 999999);
    UserDefaults::setInteger(SettingKey::customWidth, -640);
    EXPECT_EQ(stored::customSizePart(SettingKey::customWidth), 0);
    EXPECT_FALSE(UserDefaults::has(SettingKey::customWidth));
    UserDefaults::setInteger(SettingKey::customWidth, 0);
    EXPECT_EQ(stored::customSizePart(SettingKey::customWidth), 0);
    EXPECT_TRUE(UserDefaults::has(SettingKey::customWidth));

    UserDefaults::setString(QStringLiteral("Video_selectFunctionOfsetIndex"), QStringLiteral("999"));
    // integerInRange treats both bounds as inclusive: 999 is outside 0..3, so it reads as 0 and is
    // removed, while 3 at the upper bound is kept.
    EXPECT_EQ(stored::integerInRange(QStringLiteral("Video_selectFunctionOfsetIndex"), 0, 3), 0);
    EXPECT_FALSE(UserDefaults::has(QStringLiteral("Video_selectFunctionOfsetIndex")));
    UserDefaults::setInteger(QStringLiteral("selectItemIndex"), 3);
    EXPECT_EQ(stored::integerInRange(QStringLiteral("selectItemIndex"), 0, 3), 3);

    // Once at start, every key at once.
    UserDefaults::setString(SettingKey::framerate, QStringLiteral("1e9"));
    UserDefaults::setString(SettingKey::customHeight, QStringLiteral("x"));
    // repairStoredSettings checks every stored key in one pass. It removes the bad frame rate and
    // the non-numeric custom height, and the valid audio bitrate stays.
    stored::repairStoredSettings();
    EXPECT_FALSE(UserDefaults::has(SettingKey::framerate));
    EXPECT_FALSE(UserDefaults::has(SettingKey::customHeight));
    EXPECT_EQ(UserDefaults::string(SettingKey::abitrate), "192");
    QSettings().clear();
}

TEST(StoredProfiles, EmptyGarbledAndTruncatedProfilesCannotBeLoaded)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    // The profile shipped in the bundle is the known-good base. Each bad profile below is either
    // this file with one line changed or a small file written from scratch, so each one fails for
    // a single reason.
    QFile source(bundleRoot() + QStringLiteral("/functionFolder/Video/mp4(H.264).pf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const QString complete = write("whole.pf", whole);
    // The complete profile must also pass with the second argument true. With it, the half-file is
    // rejected, while the partial some.pf below passes without it.
    EXPECT_TRUE(stored::isUsableProfile(complete, true));

    const QString empty = write("empty.pf", {});
    const QString garbled = write("noise.pf", fixtures::noise(4096, 5));
    const QString truncated = write("half.pf", whole.left(whole.size() / 2));
    // These two carry values the range table above also rejects: a bitrate past its bound and an
    // extension with a path separator.
    const QString outOfRange = write("range.pf", "[Parameter]\r\nb=99999999999, {1}\r\n[Main]\r\nExtName=mp4\r\n");
    const QString slashes = write("slash.pf", "[Parameter]\r\nacodec=aac\r\n[Main]\r\nExtName=../mp4\r\n");
    // Values that do not read as their kinds, an extension the engine does
    // not write as one file, and a line longer than the format holds, whose
    // value would be read cut to "h".
    const auto changed = [&](const QString& name, const QByteArray& line, const QByteArray& instead) {
        // Checking first that the line is present keeps a change to the shipped profile from
        // yielding an unaltered copy, which would pass and hide the case.
        EXPECT_TRUE(whole.contains(line + "\r\n"));
        return write(name, QByteArray(whole).replace(line + "\r\n", instead + "\r\n"));
    };
    const QString segments = changed("segments.pf", "ExtName=mp4", "ExtName=mpd");
    const QString noSize = changed("size.pf", "s=0, {640x360,854x480,1280x720,1920x1080,Custom}", "s=0, {640x360,wide}");
    const QString noRate = changed("rate.pf", "r=0, {23.976,24,25,29.97,30,50,60}", "r=fast");
    const QString noCodec = changed("codec.pf", "vcodec=h264, {h264,hevc,mpeg4}", "vcodec=h264, {h264,x;y}");
    // 2 << 20 repeats of the five-byte "h264," give a line of over ten million bytes.
    const QString longLine = changed("long.pf", "vcodec=h264, {h264,hevc,mpeg4}", "vcodec=a," + QByteArray("h264,").repeated(2 << 20));
    // Every bad profile must be rejected both with and without the second argument.
    for (const QString& path : {empty, garbled, outOfRange, slashes, segments, noSize, noRate, noCodec, longLine}) {
        EXPECT_FALSE(stored::isUsableProfile(path)) << path.toStdString();
        EXPECT_FALSE(stored::isUsableProfile(path, true)) << path.toStdString();
    }
    // Cut short: it lost the extension at its end.
    EXPECT_FALSE(stored::isUsableProfile(truncated, true));
    // A profile may give only some settings.
    EXPECT_TRUE(stored::isUsableProfile(write("some.pf", "[Parameter]\r\ns=1280x720, {1280x720}\r\n")));
    // A path with no file behind it is rejected as well.
    EXPECT_FALSE(stored::isUsableProfile(dir.filePath("missing.pf")));
}

// Walks every .pf file under functionFolder, subfolders included, and each one must pass the full
// check.
TEST(StoredProfiles, EveryPresetOfTheCatalogueCanBeLoaded)
{
    int count = 0;
    QDirIterator presets(bundleRoot() + QStringLiteral("/functionFolder"), {QStringLiteral("*.pf")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (presets.hasNext()) {
        const QString path = presets.next();
        EXPECT_TRUE(stored::isUsableProfile(path, true)) << path.toStdString();
        ++count;
    }
    // The count keeps the test from passing when the walk finds no files or only a few, for
    // example under a wrong bundle root.
    EXPECT_GT(count, 50);
}

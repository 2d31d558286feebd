/*
 * Tests for the kTargetSettings table and the code around it. They check that its rows match, in
 * order, each setting's key, profile key, dialog flag and video kind, and that lookups by key and
 * by flag return the table's own entries. They also check which texts count as given, which
 * settings an audio preset sets, how TargetSettings reads stored texts from UserDefaults and
 * writes them back, and how takePresetDefaults writes a preset file's values. Every test that
 * touches QSettings clears it before and after, so stored values do not carry over between tests.
 */
#include "model/PresetDefaults.h"
#include "model/TargetSettingTable.h"
#include "model/TargetSettings.h"
#include "foundation/UserDefaults.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each setting is described once, in the order profiles list them, and is
// found again by its key and by the dialog's flag.
TEST(TargetSettingTable, EachSettingOnceWithItsKeyProfileValueAndFlag)
{
    struct Row {
        const QString& key;
        const char* profileKey;
        qint64 flag;
        bool video;
    };
    const Row rows[] = {
        {SettingKey::extName, nullptr, 0, false},
        {SettingKey::vcodec, "vcodec", kSettingVideoCodec, true},
        {SettingKey::resolution, "s", kSettingFrameSize, true},
        {SettingKey::framerate, "r", kSettingFrameRate, true},
        {SettingKey::bitrate, "b", kSettingVideoBitrate, true},
        {SettingKey::acodec, "acodec", kSettingAudioCodec, false},
        {SettingKey::achannel, "ac", kSettingChannels, false},
        {SettingKey::asamplerate, "ar", kSettingSampleRate, false},
        {SettingKey::abitrate, "ab", kSettingAudioBitrate, false},
    };
    // The size is checked first, with ASSERT, so that indexing rows[i] in the loop stays in range;
    // on a mismatch the test stops here.
    ASSERT_EQ(std::size(rows), kTargetSettings.size());
    for (size_t i = 0; i < kTargetSettings.size(); ++i) {
        const TargetSettingInfo& setting = kTargetSettings[i];
        SCOPED_TRACE(setting.key.toStdString());
        EXPECT_EQ(setting.key, rows[i].key);
        EXPECT_STREQ(setting.profileKey, rows[i].profileKey);
        EXPECT_EQ(setting.flag, rows[i].flag);
        EXPECT_EQ(setting.video, rows[i].video);
        // The comparison is between pointers, so byKey must hand back the table's own entry and
        // not an equal copy.
        EXPECT_EQ(targetsetting::byKey(setting.key), &setting);
        // inDialog holds exactly for the rows with a nonzero flag; extName, whose flag is 0, is
        // outside the dialog.
        EXPECT_EQ(targetsetting::inDialog(setting), rows[i].flag != 0);
        if (rows[i].flag != 0) {
            // Only nonzero flags are looked up here, because 0 stands for "not in the dialog" and
            // is expected to find nothing.
            EXPECT_EQ(targetsetting::byFlag(rows[i].flag), &setting);
        }
    }
    EXPECT_EQ(targetsetting::byFlag(0), nullptr);
    EXPECT_EQ(targetsetting::byFlag(3), nullptr);
    // A key that names no row gives nullptr rather than a nearby entry.
    EXPECT_EQ(targetsetting::byKey("resolutionSelectCustom-Width"), nullptr);

    // The working copy reaches each through the table.
    TargetSettings settings;
    // operator[] takes a table entry and returns a writable reference to the matching field, so
    // writing through the frame rate entry lands in _framerateSelectTitle.
    settings[*targetsetting::byFlag(kSettingFrameRate)] = "29.97";
    EXPECT_EQ(settings._framerateSelectTitle, "29.97");
}

TEST(TargetSettingTable, BlankAndAudioPresetRules)
{
    // A text counts as given only when it holds something other than spaces; a null string, an
    // empty one and a lone space are all blank.
    EXPECT_FALSE(targetsetting::isGiven(QString()));
    EXPECT_FALSE(targetsetting::isGiven(""));
    EXPECT_FALSE(targetsetting::isGiven(" "));
    EXPECT_TRUE(targetsetting::isGiven("0"));  // a number of 0 is read as the source's by its kind
    EXPECT_TRUE(targetsetting::isGiven("h264"));

    // The preset's type text picks the file type that presetSets is asked about.
    EXPECT_EQ(targetsetting::presetFileType("Audio"), kFileTypeAudio);
    EXPECT_EQ(targetsetting::presetFileType("Video"), kFileTypeVideo);
    // A video preset sets every setting, while an audio preset sets only the non-video ones. For
    // example, acodec and extName are set by both, but vcodec only by a video preset.
    for (const TargetSettingInfo& setting : kTargetSettings) {
        EXPECT_TRUE(targetsetting::presetSets(setting, kFileTypeVideo)) << setting.key.toStdString();
        EXPECT_EQ(targetsetting::presetSets(setting, kFileTypeAudio), !setting.video) << setting.key.toStdString();
    }
}

// Texts stored by earlier runs read as the same values and are written back
// letter for letter; a blank is removed, never stored.
TEST(TargetSettingTable, StoredTextsReadAndWriteTheSame)
{
    // The test starts from an empty store so that values left by earlier tests cannot change what
    // is read.
    QSettings().clear();
    UserDefaults::setString(SettingKey::framerate, "29.97");
    UserDefaults::setString(SettingKey::achannel, "2(Stereo)");
    // With "Custom" the size itself is not in the text; it is kept as separate integers under
    // customWidth and the related keys.
    UserDefaults::setString(SettingKey::resolution, "Custom");
    UserDefaults::setInteger(SettingKey::customWidth, 640);
    // A lone space is blank: it reads as an empty codec here and is removed on the write-back, as
    // checked further down.
    UserDefaults::setString(SettingKey::acodec, " ");
    TargetSettings settings;
    settings.refreshFromUserDefaults();
    // values() parses the texts: "29.97" becomes 29.97 fps and "2(Stereo)" becomes 2 channels,
    // taken from its leading number.
    const TargetValues v = settings.values();
    EXPECT_DOUBLE_EQ(v.fps, 29.97);
    EXPECT_EQ(v.channels, 2);
    EXPECT_TRUE(v.frameSize.custom);
    EXPECT_EQ(settings.custom.width, 640);
    EXPECT_TRUE(v.audioCodec.isEmpty());

    // The texts are written back as they were read, not rebuilt from the parsed numbers; the blank
    // acodec is removed instead of being stored.
    settings.writeToUserDefaults();
    EXPECT_EQ(UserDefaults::string(SettingKey::framerate), "29.97");
    EXPECT_EQ(UserDefaults::string(SettingKey::achannel), "2(Stereo)");
    EXPECT_EQ(UserDefaults::string(SettingKey::resolution), "Custom");
    EXPECT_EQ(UserDefaults::integer(SettingKey::customWidth), 640);
    EXPECT_FALSE(UserDefaults::has(SettingKey::acodec));
    QSettings().clear();
}

// The one writer of a preset's own values: each taken setting stored when
// given and removed when blank; the settings it is not asked for stay.
TEST(TargetSettingTable, PresetDefaultsWriter)
{
    QSettings().clear();
    QTemporaryDir dir;
    const QString path = dir.filePath("p.pf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The preset file uses CRLF line ends. "acodec=,," has nothing before its first comma, so it
    // gives no default. For "ab=128, {96,128}" the tests expect 128, the part before the first
    // comma. " mp3\t" is expected to come back trimmed to "mp3".
    file.write("[Parameter]\r\nvcodec=h264\r\ns=1280x720\r\nacodec=,,\r\nab=128, {96,128}\r\n[Main]\r\nExtName= mp3\t\r\n");
    file.close();
    // The values stored beforehand show what the writer does to them. The blank vcodec should
    // survive an audio preset, acodec "aac" should be removed because the file gives no default,
    // and asamplerate should be removed because the file has no "ar" line.
    UserDefaults::setString(SettingKey::vcodec, " ");
    UserDefaults::setString(SettingKey::acodec, "aac");
    UserDefaults::setString(SettingKey::asamplerate, "44100");

    TargetSettings settings;
    // The filter decides which settings are taken from the file; here it takes those an audio
    // preset sets, so all video settings are skipped.
    takePresetDefaults(settings, path, [](const TargetSettingInfo& setting) {
        return targetsetting::presetSets(setting, kFileTypeAudio);
    });
    EXPECT_EQ(UserDefaults::string(SettingKey::vcodec), " ");  // an audio preset leaves video alone
    EXPECT_FALSE(UserDefaults::has(SettingKey::resolution));
    // A skipped setting stays untouched in the working copy as well, so its field is still null.
    EXPECT_TRUE(settings._vcodecSelectTitle.isNull());
    EXPECT_EQ(UserDefaults::string(SettingKey::extName), "mp3");
    EXPECT_FALSE(UserDefaults::has(SettingKey::acodec));  // no default: removed
    EXPECT_FALSE(UserDefaults::has(SettingKey::asamplerate));
    // A taken value goes both into the working copy's field and into UserDefaults.
    EXPECT_EQ(settings._abitateSelectTitle, "128");
    EXPECT_EQ(UserDefaults::string(SettingKey::abitrate), "128");

    // With inDialog as the filter, every setting that has a dialog flag is taken, video ones
    // included; extName has no flag, so the value written by the first pass stays.
    takePresetDefaults(settings, path, targetsetting::inDialog);
    EXPECT_EQ(UserDefaults::string(SettingKey::vcodec), "h264");
    EXPECT_EQ(UserDefaults::string(SettingKey::resolution), "1280x720");
    EXPECT_EQ(UserDefaults::string(SettingKey::extName), "mp3");  // not the dialog's
    QSettings().clear();
}

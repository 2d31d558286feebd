/*
 * Checks the bundled preset catalogues and the store of custom presets. Each catalogue lists its
 * categories as Type1 to TypeCount under frmFormat, and each category names a folder of .pf
 * profiles, each with a PNG icon of the same base name. Other cases read the source tree's
 * profiles to check CRLF line ends, their Parameter values and that frame size lists end with
 * Custom, then check the order presets are listed in and saving custom presets. The CustomPresets
 * fixture empties the custom folder before each of its cases.
 */
#include "foundation/Bundle.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Each case starts without custom presets, also when cases share a process.
struct CustomPresets : ::testing::Test {
    void SetUp() override
    {
        // Clears custom presets left by an earlier case.
        QDir(customPresetFolder()).removeRecursively();
        // Removes the plain file that UnwritableFolderFailsWithoutExiting puts where the folder
        // belongs.
        QFile::remove(customPresetFolder());
    }
};

QStringList categoriesOf(const QString& catalogue)
{
    const QString path = bundleRoot() + "/functionFolder/" + catalogue;
    QStringList names;
    // A missing or non-numeric Count reads as 0, giving an empty list that the size check below
    // catches.
    const int count = ReadPfValue("frmFormat", "Count", path).toInt();
    for (int i = 1; i <= count; ++i)
        names << new_startAndendnospaceString(ReadPfValue("frmFormat", QStringLiteral("Type%1").arg(i), path));
    return names;
}
}  // namespace

TEST(Catalogue, EveryCategoryHasItsFolderAndEveryPresetItsProfileAndIcon)
{
    // Both catalogues must name the same count of four categories.
    for (const char* catalogue : {"pf.dat", "pf_ch.dat"}) {
        const QStringList categories = categoriesOf(catalogue);
        ASSERT_EQ(categories.size(), 4) << catalogue;
        int presets = 0;
        for (const QString& category : categories) {
            const QString folder = bundleRoot() + "/functionFolder/" + category;
            ASSERT_TRUE(QDir(folder).exists()) << category.toStdString();
            const QStringList profiles = QDir(folder).entryList({"*.pf"}, QDir::Files);
            EXPECT_GE(profiles.size(), 6) << category.toStdString();
            for (const QString& profile : profiles) {
                // completeBaseName drops only the last suffix, so "mp4(H.264).pf" needs
                // "mp4(H.264).png".
                const QString icon = folder + "/" + QFileInfo(profile).completeBaseName() + ".png";
                EXPECT_FALSE(QImage(icon).isNull()) << icon.toStdString();
                ++presets;
            }
        }
        EXPECT_GE(presets, 30);
    }
    EXPECT_FALSE(defaultProfilePath().isEmpty());
}

TEST(Catalogue, ProfilesAreWellFormed)
{
    // Reads the source tree's copy rather than bundleRoot(), so the files are checked as they are
    // kept.
    const QString source = QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/functionFolder");
    QDirIterator it(source, {"*.pf", "*.dat"}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
        // Equal counts mean no line ends in a bare LF.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << path.toStdString();
        if (path.endsWith(".pf")) {
            // A preset with no line starting vcodec= is treated as audio only.
            const bool audioOnly = !bytes.contains("\nvcodec=");
            for (const char* key : {"vcodec", "s", "r", "b", "acodec", "ac", "ar", "ab"}) {
                const QString value = ReadPfValue("Parameter", key, path);
                // An empty value is allowed for every key of an audio preset and for ab in any
                // preset.
                if (value.isEmpty() && (audioOnly || QByteArray(key) == "ab"))
                    continue;  // audio presets carry no video keys; lossless audio has no bit rate
                EXPECT_FALSE(resultSelectItemTitleForContentStr(value).isEmpty()) << path.toStdString() << " " << key;
                EXPECT_FALSE(profileOptionList(value).isEmpty()) << path.toStdString() << " " << key;
            }
            EXPECT_FALSE(ReadPfValue("Main", "ExtName", path).isEmpty()) << path.toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 60);
}

TEST(Catalogue, VideoFrameSizeListsEndWithCustom)
{
    // "Custom" is how a user reaches a frame size of their own.
    const QString source = QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/functionFolder");
    QDirIterator it(source, {"*.pf"}, QDir::Files, QDirIterator::Subdirectories);
    int video = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString sizes = ReadPfValue("Parameter", "s", path);
        if (sizes.isEmpty())
            continue;  // an audio preset
        const QStringList options = profileOptionList(sizes);
        ASSERT_FALSE(options.isEmpty()) << path.toStdString();
        // Custom must be last, appear once and never be the selected size.
        EXPECT_EQ(options.last(), "Custom") << path.toStdString();
        EXPECT_EQ(options.count("Custom"), 1) << path.toStdString();
        EXPECT_NE(resultSelectItemTitleForContentStr(sizes), "Custom") << path.toStdString();
        ++video;
    }
    EXPECT_GT(video, 40);
}

TEST(Catalogue, PresetsListInTheCataloguesOrder)
{
    // A plain TEST gets no fixture, so custom presets are removed here; otherwise Custom would
    // lead pickerCategoryList().
    QDir(customPresetFolder()).removeRecursively();
    const QStringList video = presetNamesInCategory("Video");
    ASSERT_FALSE(video.isEmpty());
    EXPECT_EQ(video.first(), "mp4(H.264)");
    EXPECT_TRUE(video.contains("mkv(HEVC)"));
    EXPECT_TRUE(presetNamesInCategory("No Such Category").isEmpty());
    EXPECT_FALSE(PresetProfilePath("Video", "mp4(H.264)").isEmpty());
    EXPECT_FALSE(PresetIconPath("Video", "mp4(H.264)").isEmpty());
    EXPECT_TRUE(PresetProfilePath("Video", "none").isEmpty());
    EXPECT_EQ(pickerCategoryList(), QStringList({"Video", "Audio", "Devices", "Web"}));
}

TEST_F(CustomPresets, WrittenToTheDataFolderWithTheCustomLine)
{
    bool readable = false;
    const QStringList lines = customPresetLines(PresetProfilePath("Video", "mp4(H.264)"), &readable);
    ASSERT_TRUE(readable);
    // The custom line is expected just before the s= line, so s must be above 0.
    const int s = int(lines.indexOf(QRegularExpression("^s=.*")));
    ASSERT_GT(s, 0);
    EXPECT_EQ(lines[s - 1], "custom={400x500}");
    // Lines keep their CR; saving adds the LF, as "x\r" becomes "x\r\n".
    EXPECT_TRUE(lines[s].endsWith('\r'));

    EXPECT_EQ(saveCustomPreset(lines, "Mine"), CustomPresetResult::Saved);
    // Saving under a name already used overwrites that file.
    EXPECT_EQ(saveCustomPreset({"x\r"}, "Mine"), CustomPresetResult::Saved);  // replaces it
    QFile file(customPresetFolder() + "/Mine.pf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("x\r\n"));
    EXPECT_EQ(pickerCategoryList().first(), "Custom");
    EXPECT_EQ(presetNamesInCategory("Custom"), QStringList({"Mine"}));
    EXPECT_FALSE(PresetProfilePath("Custom", "Mine").isEmpty());
    // Custom presets live outside the executable's folder.
    EXPECT_FALSE(customPresetFolder().startsWith(GetExecutableFolder()));
}

TEST_F(CustomPresets, UnsafeNamesAreRefused)
{
    // Includes an empty name, dot names, path separators and an embedded NUL character.
    for (const QString& name : {QString(""), QString("."), QString(".."), QString("../escape"), QString("a/b"),
                                QString("nul") + QChar(0), QString(".hidden"), QString(".. two")})
        EXPECT_EQ(saveCustomPreset({"x"}, name), CustomPresetResult::InvalidName) << name.toStdString();
    // A refused name must not even create the folder.
    EXPECT_FALSE(QDir(customPresetFolder()).exists());
    bool readable = true;
    // An unreadable profile gives no lines and sets the flag to false.
    EXPECT_TRUE(customPresetLines("/no/such/profile.pf", &readable).isEmpty());
    EXPECT_FALSE(readable);
}

TEST_F(CustomPresets, UnwritableFolderFailsWithoutExiting)
{
    QDir().mkpath(QFileInfo(customPresetFolder()).path());
    // With a file at the folder's own path the folder cannot be made, so saving must fail and
    // return rather than end the process.
    QFile blocker(customPresetFolder());  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_NE(saveCustomPreset({"x"}, "Mine"), CustomPresetResult::Saved);
}

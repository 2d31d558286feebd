#pragma once
// The preset catalogue: categories listed by pf.dat (pf_ch.dat in Chinese),
// a folder per category holding one profile (.pf) and one icon (.png) per
// preset, and the user's custom presets in the application's data folder.
#include <QString>
#include <QStringList>

inline const QString kCustomCategory = QStringLiteral("Custom");
inline const QString kDefaultProfile = QStringLiteral("Brisvale.bundle/functionFolder/Video/mkv(HEVC).pf");

// True when the Chinese catalogue and effect list are used.
bool usesChineseResources();

// The catalogue file's path (absent file: empty).
QString catalogueFilePath();

// The folder of the running executable.
QString GetExecutableFolder();

// Where custom presets are written and read: "Custom" in the application's
// data folder, not beside the executable (which a user may not write to).
QString customPresetFolder();

// The category names of the catalogue, in order; blanks around names dropped.
QStringList readCatalogueCategories();

// The picker's category list: "Custom" first when the custom folder holds
// any entry, then the catalogue's categories.
QStringList pickerCategoryList();

// The presets of a category: the names of its ".pf" files, in the order the
// catalogue gives for that category (section "Order"), the rest by name.
QStringList presetNamesInCategory(const QString& category);

// A preset's profile and icon; empty when the file does not exist.
QString PresetProfilePath(const QString& category, const QString& name);
QString PresetIconPath(const QString& category, const QString& name);

// The profile used wherever a profile path is empty.
QString defaultProfilePath();

// The audio category has no video settings.
bool isAudioCategory(const QString& category);

// Custom presets.
enum class CustomPresetResult { Saved, InvalidName, SourceUnreadable, FolderFailed, WriteFailed };
// A name that would leave the custom folder, name no file or a hidden one ("/", NUL, empty, a leading
// "." as in ".", ".." or ".mine") is refused.
bool isValidCustomPresetName(const QString& name);
// The lines of `sourceProfile` with "custom={400x500}" inserted before every
// line that begins with "s=" (lines keep their carriage returns).
QStringList customPresetLines(const QString& sourceProfile, bool* readable = nullptr);
// Writes `lines` as "<name>.pf" in the custom folder, replacing a preset of
// that name; each line is followed by a line feed.
CustomPresetResult saveCustomPreset(const QStringList& lines, const QString& name);

/*
 * Finds presets on disk: category names come from the catalogue file's frmFormat section, each
 * category's profiles and icons from its own folder in the bundle, and custom presets from the
 * application's data folder. Built-in files are located through pathForResource; custom ones are
 * built as paths and checked for existence. A custom preset is made in two calls:
 * customPresetLines reads a source profile into lines, then saveCustomPreset writes them under a
 * checked name.
 */
#include "model/PresetCatalogue.h"

#include "foundation/Bundle.h"
#include "foundation/LeadingNumber.h"
#include "foundation/MainStrings.h"
#include "model/ModelLogging.h"
#include "model/ProfileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtDebug>

namespace {
QString functionFolder() { return QStringLiteral("Brisvale.bundle/functionFolder"); }
}  // namespace

bool usesChineseResources() { return prefersSimplifiedChinese(); }

QString catalogueFilePath()
{
    // pf_ch.dat is read when simplified Chinese is preferred, and pf.dat otherwise.
    return pathForResource(functionFolder()
                           + (usesChineseResources() ? QStringLiteral("/pf_ch.dat") : QStringLiteral("/pf.dat")));
}

QString GetExecutableFolder() { return QCoreApplication::applicationDirPath(); }

QString customPresetFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Custom");
}

QStringList readCatalogueCategories()
{
    const QString path = catalogueFilePath();
    // Names are read from keys Type1 to TypeCount: a Count of 3 reads Type1, Type2 and Type3.
    const int count = leadingInt(ReadPfValue(QStringLiteral("frmFormat"), QStringLiteral("Count"), path));
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << new_startAndendnospaceString(
            ReadPfValue(QStringLiteral("frmFormat"), QStringLiteral("Type%1").arg(i), path));
    return names;
}

QStringList pickerCategoryList()
{
    const QDir custom(customPresetFolder());
    // Hidden and system entries count, so a folder that holds only hidden files still lists
    // Custom.
    const bool hasCustom =
        custom.exists()
        && !custom.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty();
    QStringList list;
    if (hasCustom)
        list << kCustomCategory;
    return list + readCatalogueCategories();
}

QStringList presetNamesInCategory(const QString& category)
{
    // Custom names the user's folder; any other category names a bundle folder of the same name.
    const QString folder = category == kCustomCategory
                               ? customPresetFolder()
                               : pathForResource(functionFolder() + QLatin1Char('/') + category);
    // An empty folder path gives no presets.
    if (folder.isEmpty())
        return {};
    QStringList byName;
    // Only files with the suffix pf count, and completeBaseName keeps every dot before the last
    // one, so "mp4.HD.pf" lists as "mp4.HD".
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (entry.suffix() == QLatin1String("pf"))
            byName << entry.completeBaseName();
    }
    if (category == kCustomCategory)
        return byName;
    // The catalogue may give a category's presets an order of its own.
    QStringList ordered;
    // Order is a list separated by "|". Names with no file and repeated names are skipped, then
    // the remaining files follow by name: an Order of "b|x|a" with files a, b and c gives b, a, c.
    const QString order = ReadPfValue(QStringLiteral("Order"), category, catalogueFilePath());
    for (const QString& name : order.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (byName.contains(name) && !ordered.contains(name))
            ordered << name;
    }
    for (const QString& name : byName) {
        if (!ordered.contains(name))
            ordered << name;
    }
    return ordered;
}

namespace {
QString presetFile(const QString& category, const QString& name, const QString& extension)
{
    // A missing custom file gives an empty path.
    if (category == kCustomCategory) {
        const QString path = customPresetFolder() + QLatin1Char('/') + name + QLatin1Char('.') + extension;
        return QFile::exists(path) ? path : QString();
    }
    return pathForResource(functionFolder() + QLatin1Char('/') + category + QLatin1Char('/') + name, extension);
}
}  // namespace

QString PresetProfilePath(const QString& category, const QString& name)
{
    return presetFile(category, name, QStringLiteral("pf"));
}

QString PresetIconPath(const QString& category, const QString& name)
{
    return presetFile(category, name, QStringLiteral("png"));
}

QString defaultProfilePath() { return pathForResource(kDefaultProfile); }

bool isAudioCategory(const QString& category)
{
    // The Chinese catalogue names its audio category in Chinese.
    return category == QLatin1String("Audio") || category == QString::fromUtf8("音频");
}

bool isValidCustomPresetName(const QString& name)
{
    // A leading "." would make a hidden file, which the preset list skips.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
           && !name.contains(QChar(0));
}

QStringList customPresetLines(const QString& sourceProfile, bool* readable)
{
    QStringList lines;
    // An empty path opens nothing. The optional readable reports whether the source could be
    // opened.
    FILE* stream = sourceProfile.isEmpty() ? nullptr : std::fopen(QFile::encodeName(sourceProfile).constData(), "rb");
    if (readable)
        *readable = stream != nullptr;
    if (!stream)
        return lines;
    // The loop ends when ReadWholeLine returns a null string.
    for (QString line = ReadWholeLine(stream); !line.isNull(); line = ReadWholeLine(stream)) {
        if (line.startsWith(QLatin1String("s=")))
            lines << QStringLiteral("custom={400x500}");
        qCDebug(lcModel, "line:%s", qPrintable(line));
        lines << line;
    }
    std::fclose(stream);
    return lines;
}

CustomPresetResult saveCustomPreset(const QStringList& lines, const QString& name)
{
    if (!isValidCustomPresetName(name))
        return CustomPresetResult::InvalidName;
    const QString folder = customPresetFolder();
    // mkpath also creates any missing parents; if it fails, the save ends before any file is
    // opened.
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            qCDebug(lcModel, "没有文件夹,创建文件夹失败");
            return CustomPresetResult::FolderFailed;
        }
        qCDebug(lcModel, "没有文件夹,创建文件夹成功");
    }
    // Written whole to a temporary file and renamed, so that a failure never
    // leaves a half-written preset in place of an existing one.
    QSaveFile file(folder + QLatin1Char('/') + name + QStringLiteral(".pf"));
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcModel, "创建文件失败");
        return CustomPresetResult::WriteFailed;
    }
    for (const QString& line : lines)
        file.write(line.toUtf8() + '\n');
    // Only commit puts the file in place, so after a failed commit the earlier preset of that name
    // stays.
    if (!file.commit()) {
        qCDebug(lcModel, "创建文件失败");
        return CustomPresetResult::WriteFailed;
    }
    qCDebug(lcModel, "保存成功");
    return CustomPresetResult::Saved;
}

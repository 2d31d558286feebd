// Loading a preset and applying single target settings to every listed file.
#include "app/ViewController.h"

#include "foundation/LeadingNumber.h"
#include "foundation/UserDefaults.h"
#include "model/PresetCatalogue.h"
#include "model/ProfileReader.h"

namespace {
QString parameter(const QString& key, const QString& path)
{
    return resultSelectItemTitleForContentStr(ReadPfValue(QStringLiteral("Parameter"), key, path));
}

// The output extension: trimmed of blanks, with every tab removed.
QString extensionValue(const QString& path)
{
    QString value = new_startAndendnospaceString(ReadPfValue(QStringLiteral("Main"), QStringLiteral("ExtName"), path));
    value.remove(QLatin1Char('\t'));
    return value;
}

void applyVideoTargets(const TargetSettings& settings, SimpleData& entry)
{
    FileData& target = entry.targetData;
    const FileData& source = entry.sourceData;
    TargetSettings::frameSize(settings._resolutionSelectTitle, source, target.width, target.height);
    target.fps =
        TargetSettings::isGiven(settings._framerateSelectTitle) ? leadingDouble(settings._framerateSelectTitle) : 0;
    target.bitrate = TargetSettings::bitrate(settings._bitateSelectTitle, source.bitrate);
    target.metadata_vcodec = TargetSettings::text(settings._vcodecSelectTitle, source.metadata_vcodec);
}

// Re-estimates from the settings' own rates, falling back to the source's.
void reestimateSize(const TargetSettings& settings, SimpleData& entry)
{
    const FileData& source = entry.sourceData;
    const double video =
        TargetSettings::isGiven(settings._bitateSelectTitle) ? leadingDouble(settings._bitateSelectTitle) : 0;
    const double audio =
        TargetSettings::isGiven(settings._abitateSelectTitle) ? leadingDouble(settings._abitateSelectTitle) : 0;
    entry.targetData.fileSize = TargetSettings::estimatedSize(source.duration, video != 0 ? video : source.bitrate,
                                                              audio != 0 ? audio : source.a_bitrate);
}
}  // namespace

void ViewController::setViewChildesPf(const QString& requestedPath)
{
    const QString path = requestedPath.isEmpty() ? defaultProfilePath() : requestedPath;
    const bool audioOnly = isAudioCategory(picker._functionItemTitle);
    TargetSettings& s = targetSettings;
    if (!audioOnly) {
        s._vcodecSelectTitle = parameter(QStringLiteral("vcodec"), path);
        s._resolutionSelectTitle = parameter(QStringLiteral("s"), path);
        s._framerateSelectTitle = parameter(QStringLiteral("r"), path);
        s._bitateSelectTitle = parameter(QStringLiteral("b"), path);
    }
    s._extNameSelectTitle = extensionValue(path);
    s._acodecSelectTitle = parameter(QStringLiteral("acodec"), path);
    s._achannelSelectTitle = parameter(QStringLiteral("ac"), path);
    s._asamplerateSelectTitle = parameter(QStringLiteral("ar"), path);
    s._abitateSelectTitle = parameter(QStringLiteral("ab"), path);

    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        FileData& target = entry->targetData;
        const FileData& source = entry->sourceData;
        if (!audioOnly)
            applyVideoTargets(s, *entry);
        target.extension = TargetSettings::text(s._extNameSelectTitle, source.extension);
        target.a_codec = TargetSettings::text(s._acodecSelectTitle, source.a_codec);
        target.a_channel = TargetSettings::channels(s._achannelSelectTitle, source);
        target.a_bitrate = TargetSettings::bitrate(s._abitateSelectTitle, source.a_bitrate);
        target.fileSize = TargetSettings::estimatedSize(target.duration, target.bitrate, target.a_bitrate);
    }
    s.writeToUserDefaults();
    reloadFileTable();
}

void ViewController::applyChangedSetting(qint64 flag, SimpleData& entry)
{
    TargetSettings& s = targetSettings;
    FileData& target = entry.targetData;
    const FileData& source = entry.sourceData;
    switch (flag) {
    case 1:
        s._vcodecSelectTitle = UserDefaults::string(QStringLiteral("vcodecSelectTitle"));
        break;
    case 2:
        if (UserDefaults::string(QStringLiteral("resolutionSelectTitle")) == QLatin1String("Custom")) {
            const qint64 customWidth = UserDefaults::integer(QStringLiteral("resolutionSelectCustom-Width"));
            const qint64 customHeight = UserDefaults::integer(QStringLiteral("resolutionSelectCustom-Height"));
            if (customWidth > 0)
                target.width = static_cast<int32_t>(customWidth);
            if (customHeight > 0)
                target.height = static_cast<int32_t>(customHeight);
            s._resolutionSelectTitle = QStringLiteral("%1x%2").arg(target.width).arg(target.height);
        } else {
            UserDefaults::remove(QStringLiteral("resolutionSelectCustom-Width"));
            UserDefaults::remove(QStringLiteral("resolutionSelectCustom-Height"));
            s._resolutionSelectTitle = UserDefaults::string(QStringLiteral("resolutionSelectTitle"));
            TargetSettings::frameSize(s._resolutionSelectTitle, source, target.width, target.height);
        }
        break;
    case 4: {
        s._framerateSelectTitle = UserDefaults::string(QStringLiteral("framerateSelectTitle"));
        const double fps =
            TargetSettings::isGiven(s._framerateSelectTitle) ? leadingDouble(s._framerateSelectTitle) : 0;
        if (fps != 0)
            target.fps = fps;
        break;
    }
    case 8:
    case 128:
        s._bitateSelectTitle = UserDefaults::string(QStringLiteral("bitateSelectTitle"));
        s._abitateSelectTitle = UserDefaults::string(QStringLiteral("abitateSelectTitle"));
        if (flag == 8)
            target.bitrate = TargetSettings::bitrate(s._bitateSelectTitle, source.bitrate);
        else
            target.a_bitrate = TargetSettings::bitrate(s._abitateSelectTitle, source.a_bitrate);
        reestimateSize(s, entry);
        break;
    case 16:
        s._acodecSelectTitle = UserDefaults::string(QStringLiteral("acodecSelectTitle"));
        target.a_codec = TargetSettings::text(s._acodecSelectTitle, source.a_codec);
        break;
    case 32:
        s._achannelSelectTitle = UserDefaults::string(QStringLiteral("achannelSelectTitle"));
        target.a_channel = TargetSettings::channels(s._achannelSelectTitle, source);
        break;
    case 64: {
        s._asamplerateSelectTitle = UserDefaults::string(QStringLiteral("asamplerateSelectTitle"));
        const int32_t rate =
            TargetSettings::isGiven(s._asamplerateSelectTitle) ? leadingInt(s._asamplerateSelectTitle) : 0;
        target.a_samplerate = rate != 0 ? rate : source.a_samplerate;
        break;
    }
    default:
        break;
    }
}

void ViewController::settingChangedHandler(qint64 flag)
{
    if (fileList._fileArray.isEmpty())
        return;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray))
        applyChangedSetting(flag, *entry);
    reloadFileTable();
}

void ViewController::settingsResetHandler()
{
    if (fileList._fileArray.isEmpty())
        return;
    for (const SimpleDataPtr& entry : std::as_const(fileList._fileArray)) {
        for (qint64 flag : {1, 2, 4, 8, 16, 32, 64, 128})
            applyChangedSetting(flag, *entry);
        reestimateSize(targetSettings, *entry);
    }
    reloadFileTable();
}

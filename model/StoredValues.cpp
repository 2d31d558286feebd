/*
 * Checks every target setting, custom frame size part and preset profile value against per-key
 * ranges before other code uses it. isValidTargetSetting is the one test: a value that is not
 * given passes, and a given one goes to inRange, which picks a pattern and a numeric bound by key.
 * The readers targetSetting, customSizePart and integerInRange return a stored value only when it
 * passes; otherwise dropStored logs it and removes it from the user defaults, so later reads see
 * it as absent. repairStoredSettings runs those readers once for their removals, and
 * isUsableProfile applies the same test to a profile's defaults and options.
 */
#include "model/StoredValues.h"

#include "foundation/LeadingNumber.h"
#include "foundation/UserDefaults.h"
#include "model/ModelLogging.h"
#include "model/PresetDefaults.h"
#include "model/ProfileReader.h"
#include "model/SettingKeys.h"
#include "model/TargetSettings.h"

#include "MediaCore.h"

#include <QRegularExpression>
#include <QtDebug>

#include <cstdint>

namespace {

constexpr qint64 kMaxFrameSide = 16384;

bool matches(const QString& value, const char* pattern)
{
    // anchoredPattern makes the whole value match, not a part of it: "12a" fails "\d{1,9}".
    const QRegularExpression expression(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return expression.match(value).hasMatch();
}

// A plain decimal number from 0 to `max`.
bool numberUpTo(const QString& value, double max)
{
    // The pattern caps the digits before leadingDouble parses the number, so no huge value reaches
    // the comparison. With max 1000, "1000" passes and "1000.5" fails.
    return matches(value, R"(\d{1,9}(\.\d{1,6})?)") && leadingDouble(value) <= max;
}

bool frameSize(const QString& value)
{
    // "Custom" and "0" skip the size check.
    if (value == kCustomResolution || value == QLatin1String("0"))
        return true;
    if (!matches(value, R"(\d{1,5}x\d{1,5})"))
        return false;
    const TargetFrameSize size = TargetSettings::frameSizeOf(value);
    // "20000x10" fits the five-digit pattern but fails here, because 20000 is above 16384.
    return size.width <= kMaxFrameSide && size.height <= kMaxFrameSide;
}

bool channels(const QString& value)
{
    // "2(Stereo)" passes. "12" fits the pattern but fails, because 12 is above 8.
    return matches(value, R"(\d{1,2}(\(Stereo\))?)") && leadingInt(value) <= 8;
}

bool sampleRate(const QString& value)
{
    if (!matches(value, R"(\d{1,6})"))
        return false;
    const int rate = leadingInt(value);
    // 0 passes, as do 44100 and 384000. 4000 fails, and so does 500000, which has six digits but
    // lies above the bound.
    return rate == 0 || (rate >= 8000 && rate <= 384000);
}

bool inRange(const QString& key, const QString& given)
{
    // The extension goes into a path as it stands, and names a container
    // the engine writes as one file; the others are read with blanks around
    // them dropped.
    if (key == SettingKey::extName)
        return matches(given, "[A-Za-z0-9]{1,16}") && MediaProbeOutputExtension(given.toLatin1().constData()) > 0;
    // Only the non-extension keys are trimmed: for the frame rate, " 30 " is read as "30".
    const QString value = new_startAndendnospaceString(given);
    if (key == SettingKey::vcodec || key == SettingKey::acodec)
        return matches(value, R"([A-Za-z0-9_.\-]{1,32})");
    if (key == SettingKey::resolution)
        return frameSize(value);
    if (key == SettingKey::framerate)
        return numberUpTo(value, 1000);
    if (key == SettingKey::bitrate)
        return numberUpTo(value, 500000);
    if (key == SettingKey::abitrate)
        return numberUpTo(value, 3072);
    if (key == SettingKey::achannel)
        return channels(value);
    if (key == SettingKey::asamplerate)
        return sampleRate(value);
    // A key outside the table never passes with a given value.
    return false;
}

void dropStored(const QString& key, const QString& shown)
{
    qCWarning(lcModel, "settings: %s holds \"%s\", out of its range; its default is used", qPrintable(key),
             qPrintable(shown.left(64)));
    UserDefaults::remove(key);
}


}  // namespace

namespace stored {

bool isValidTargetSetting(const QString& key, const QString& value)
{
    // An empty or " " value passes under any key, even one outside the table.
    return !targetsetting::isGiven(value) || inRange(key, value);
}

QString targetSetting(const QString& key)
{
    const QString value = UserDefaults::string(key);
    if (isValidTargetSetting(key, value))
        return value;
    // An out-of-range value is removed, so the next read finds nothing and logs nothing.
    dropStored(key, value);
    return QString();
}

void setTargetSetting(const QString& key, const QString& value)
{
    // An empty or " " value removes the key instead of being stored.
    if (targetsetting::isGiven(value))
        UserDefaults::setString(key, value);
    else
        UserDefaults::remove(key);
}

qint64 customSizePart(const QString& key)
{
    if (!UserDefaults::has(key))
        return 0;
    const QVariant value = UserDefaults::value(key);
    bool number = false;
    // A value that is not a number leaves `number` false and is dropped.
    const qint64 side = value.toLongLong(&number);
    // What the settings dialog stores: the typed digits as a signed 32-bit
    // number, never negative. The plan bounds what is written.
    if (number && side >= 0 && side <= INT32_MAX)
        return side;
    dropStored(key, value.toString());
    return 0;
}

void setCustomSize(int32_t width, int32_t height)
{
    UserDefaults::setInteger(SettingKey::customWidth, width);
    UserDefaults::setInteger(SettingKey::customHeight, height);
}

void removeCustomSize()
{
    UserDefaults::remove(SettingKey::customWidth);
    UserDefaults::remove(SettingKey::customHeight);
}

qint64 integerInRange(const QString& key, qint64 low, qint64 high)
{
    if (!UserDefaults::has(key))
        return 0;
    const QVariant value = UserDefaults::value(key);
    bool number = false;
    const qint64 stored = value.toLongLong(&number);
    // Both bounds are inclusive. A stored 0, an absent key and a dropped value all return 0.
    if (number && stored >= low && stored <= high)
        return stored;
    dropStored(key, value.toString());
    return 0;
}

void repairStoredSettings()
{
    // The returned values are discarded; each call is made only for the removal it may do.
    for (const TargetSettingInfo& setting : kTargetSettings)
        targetSetting(setting.key);
    customSizePart(SettingKey::customWidth);
    customSizePart(SettingKey::customHeight);
}

bool isUsableProfile(const QString& path, bool complete)
{
    // The line limits are checked first, because an overlong line would be read cut short and
    // could then pass as some other value.
    if (!profileLinesFit(path))
        return false;
    bool gives = false;
    for (const TargetSettingInfo& setting : kTargetSettings) {
        const QString value = presetDefault(setting, path);
        if (!isValidTargetSetting(setting.key, value))
            return false;
        gives = gives || targetsetting::isGiven(value);
        if (!setting.profileKey)
            continue;
        // The settings dialog offers every option: each reads as its kind too.
        for (const QString& option : profileOptions(QLatin1String(setting.profileKey), path)) {
            if (!isValidTargetSetting(setting.key, option))
                return false;
        }
    }
    const QString extension = profileExtension(path);
    // The extension is only tested for being non-empty. Without `complete`, the profile must give
    // at least one setting.
    return complete ? !extension.isEmpty() : gives;
}

}  // namespace stored

/*
 * Moves the nine target setting texts between the user defaults and this working copy, and reads
 * them as values. The load and save loops walk kTargetSettings and reach each field through
 * operator[], which follows the entry's member pointer. values() then hands each text to the
 * static helper for its kind, and every helper checks targetsetting::isGiven before parsing
 * anything. The custom size is loaded from its own two keys and is never written back here.
 */
#include "model/TargetSettings.h"

#include "foundation/LeadingNumber.h"
#include "foundation/UserDefaults.h"
#include "model/StoredValues.h"

void TargetSettings::refreshFromUserDefaults()
{
    for (const TargetSettingInfo& setting : kTargetSettings)
        refresh(setting);
    refreshCustomSize();
}

// One field, picked by the entry's member pointer, takes the stored text of that entry's key.
void TargetSettings::refresh(const TargetSettingInfo& setting) { (*this)[setting] = stored::targetSetting(setting.key); }

void TargetSettings::refreshCustomSize()
{
    // Width and height come from two separate integer keys, so each side is read and stored on its
    // own.
    custom = {UserDefaults::integer(SettingKey::customWidth), UserDefaults::integer(SettingKey::customHeight)};
}

void TargetSettings::writeToUserDefaults() const
{
    for (const TargetSettingInfo& setting : kTargetSettings)
        stored::setTargetSetting(setting.key, (*this)[setting]);
}

TargetValues TargetSettings::values() const
{
    TargetValues v;
    v.extension = textOf(_extNameSelectTitle);
    v.videoCodec = textOf(_vcodecSelectTitle);
    // The resolution text is the only one read by its own rule, since it can be "Custom" or a
    // "WxH" pair.
    v.frameSize = frameSizeOf(_resolutionSelectTitle);
    v.fps = numberOf(_framerateSelectTitle);
    // Rates are whole kbit/s, as the engine takes them.
    v.videoBitrate = static_cast<int32_t>(numberOf(_bitateSelectTitle));
    v.audioCodec = textOf(_acodecSelectTitle);
    v.channels = wholeNumberOf(_achannelSelectTitle);
    v.sampleRate = wholeNumberOf(_asamplerateSelectTitle);
    v.audioBitrate = static_cast<int32_t>(numberOf(_abitateSelectTitle));
    return v;
}

QString TargetSettings::textOf(const QString& setting) { return targetsetting::isGiven(setting) ? setting : QString(); }

double TargetSettings::numberOf(const QString& setting)
{
    return targetsetting::isGiven(setting) ? leadingDouble(setting) : 0;
}

int32_t TargetSettings::wholeNumberOf(const QString& setting)
{
    return targetsetting::isGiven(setting) ? leadingInt(setting) : 0;
}

TargetFrameSize TargetSettings::frameSizeOf(const QString& setting)
{
    if (!targetsetting::isGiven(setting))
        return {};
    // The flag is set and both sides stay 0 here; the typed size lives in `custom`, not in this
    // text.
    if (setting == kCustomResolution)
        return {true, 0, 0};
    // "1920x1080" splits into "1920" and "1080", giving {false, 1920, 1080}. A text with no 'x'
    // yields one piece, so first() and last() are the same text: "720" gives 720 by 720.
    const QStringList sides = setting.split(QLatin1Char('x'));
    return {false, leadingInt(sides.first()), leadingInt(sides.last())};
}

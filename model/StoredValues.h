#pragma once
// Values the converter reads back from disk, checked against their ranges
// before anything uses them: the target settings and the custom frame size in
// the user defaults, and the defaults of a preset profile. A stored value out
// of its range counts as absent, its default: the setting then follows the
// source file. Nothing read from disk reaches a path or the engine unchecked.
#include <QString>

namespace stored {

// Whether the target setting `key` (a key of kTargetSettings) may hold
// `value`: absent, empty or the single blank " " (not given), or a value in
// range: an extension of letters and digits that the engine can write as one
// file, a codec name, a frame size
// "WxH" (0 = the source's, at most 16384) or "Custom", a frame rate up to
// 1000, bit rates up to 500000 and 3072 kbit/s, up to 8 channels, a sample
// rate of 8000 to 384000 Hz.
bool isValidTargetSetting(const QString& key, const QString& value);

// The target setting `key` as stored; a value out of range is removed from
// the user defaults (and logged) and reads as absent.
QString targetSetting(const QString& key);

// Stores `value` under the target setting `key` when it is given, removes
// the key when it is blank: the one writer of a single target setting.
void setTargetSetting(const QString& key, const QString& value);

// A custom frame size part ("resolutionSelectCustom-Width" or "-Height"):
// from 0 (not set) to the largest signed 32-bit number, as the settings
// dialog stores it; otherwise removed and 0.
qint64 customSizePart(const QString& key);

// Stores the custom frame size as the settings dialog read it from what was
// typed (0: a side not set); the plan makes it a size that can be written.
void setCustomSize(int32_t width, int32_t height);
// Forgets the custom frame size, which only "Custom" uses.
void removeCustomSize();

// The integer stored under `key` when it lies from `low` to `high`; otherwise
// removed and 0 (absent).
qint64 integerInRange(const QString& key, qint64 low, qint64 high);

// Removes every stored target setting and custom size part out of range,
// once at start, before any reader takes them.
void repairStoredSettings();

// Whether the profile at `path` can be loaded: its lines keep within the
// format's limits, it gives at least one setting, and every setting it gives,
// default and options alike, is in range; an empty or garbled file cannot.
// `complete` asks also for the output extension, which ends every preset of
// the catalogue and which a truncated copy has lost.
bool isUsableProfile(const QString& path, bool complete = false);

}  // namespace stored

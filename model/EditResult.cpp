/*
 * Copies the edit values onto a list entry field by field; rotateAngle lands in the entry's
 * convertRateAngle.
 */
#include "model/EditResult.h"

void EditResult::applyTo(SimpleData& entry) const
{
    entry.cutTimeRange_start = cutTimeRange_start;
    entry.cutTimeRange_stop = cutTimeRange_stop;
    entry.isTrimFanxuan = isTrimFanxuan;
    entry.clipRect = clipRect;
    entry.convertCropSize = convertCropSize;
    entry.convertRateAngle = rotateAngle;
    entry.keepAspectratio = keepAspectratio;
    entry.brightness = brightness;
    entry.contrast = contrast;
    entry.saturation = saturation;
    entry.volume = volume;
    entry.vFlip = vFlip;
    entry.hFlip = hFlip;
    entry.effectTypes = effectTypes;
    // A missing watermark or subtitle setting is replaced by a default-constructed object rather
    // than left null.
    entry.waterParam = waterParam ? waterParam->copy() : std::make_shared<WaterParam>();
    entry.subtitleParam = subtitleParam ? subtitleParam->copy() : std::make_shared<SubtitleParam>();
}

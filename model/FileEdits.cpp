/*
 * Keeps a crop on the turned picture before deriving its even margins from the kept rectangle, and
 * copies the effect fields between two edits.
 */
#include "model/FileEdits.h"

#include "model/PictureShape.h"

void FileEdits::setCrop(const QRectF& crop, const QSizeF& picture)
{
    clipRect = pictureshape::keptOnPicture(crop, picture);
    convertCropSize = pictureshape::cropMargins(clipRect, picture);
}

void FileEdits::takeEffectSettings(const FileEdits& from)
{
    effectTypes = from.effectTypes;
    volume = from.volume;
    brightness = from.brightness;
    saturation = from.saturation;
    contrast = from.contrast;
}

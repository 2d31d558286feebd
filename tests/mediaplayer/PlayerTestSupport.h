#pragma once
// Helpers for the player's tests: small fixtures made for them, pictures
// decoded by the ffmpeg command to compare with, and bounded waits.
#include "common/MediaFixtures.h"
#include "common/PictureCompare.h"
#include "common/Wait.h"

#include <QImage>
#include <QString>
#include <functional>

class WQMoviePlayer;

namespace playertest {

// 160x120, 25 fps, 4 s, lossless H.264 with a key picture every 25 and a
// tone: every picture is one flat grey, 6 levels brighter than the one
// before (the ramp wraps every 36 pictures).
QString rampMp4();
// 160x120 H.264 and AAC, 1 s.
QString shortClipMp4();
// AAC only, 1 s.
QString soundOnlyM4a();

// Picture `index` (counted from 0) of `path` as the ffmpeg command decodes
// and shows it (its own rotation applied), or a null image.
QImage ffmpegPicture(const QString& path, int index);

// A 64 x 32 picture with an orange ellipse on a transparent ground, saved as
// mark.png in `folder`: an image watermark. Its path.
QString watermarkPicture(const QString& folder);

// The player's picture on screen at full size, as the player's snapshot
// gives it (null when there is none).
QImage snapshot(WQMoviePlayer& player);
// The colour at the centre of the picture the player's view shows.
QColor shownCentre(WQMoviePlayer& player);

}  // namespace playertest

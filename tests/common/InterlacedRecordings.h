#pragma once
// Camera and tape recordings in small, their pictures woven from two fields,
// and the ffmpeg command's idet verdict on pictures a test holds in memory.
// Each recording holds about 100 pictures: idet judges the first few of any
// file by what it has not yet seen (it finds 4 of the ffmpeg command's own
// yadif output interlaced), which stays under 5 % of 100.
#include "common/MediaFixtures.h"

#include <QImage>
#include <QList>
#include <QString>

namespace fixtures {

// The moving pattern the fields are taken from: the ffmpeg command's
// testsrc2 (colour shapes over a gradient) or testsrc (bars, a gradient
// bar and a counter).
enum class Pattern { TestSrc2, TestSrc };

// NTSC DV as a camcorder writes it: 720x480 4:1:1, bottom field first, 102
// pictures at 29.97 a second, 48 kHz sound, in a raw DV file or in AVI
// (`extension` "dv" or "avi"). The stream tells no field order; each
// decoded picture says it is interlaced.
QString ntscDv(const QString& extension, Pattern pattern = Pattern::TestSrc2);
// PAL DV: 720x576 4:2:0, bottom field first, 100 pictures at 25, in a raw DV file.
QString palDv(Pattern pattern = Pattern::TestSrc2);
// An XDCAM-like camera file made smaller: MPEG-2 4:2:2 coded as interlaced,
// top field first, `size` ("960x540"), 100 pictures at 25, PCM sound, in MXF.
QString interlacedMxf(const QString& size, Pattern pattern = Pattern::TestSrc2);

// idet's verdict on the luma of `pictures` (one size, in order, `rate` a
// second, stored losslessly first); all -1 when it could not tell. Luma
// alone: idet reads RGB pictures through 4:4:4 chroma, where it judges most
// pictures of a never-interlaced testsrc2 pattern interlaced (58 to 88 of 100).
FieldDetection detectFields(const QList<QImage>& pictures, int rate);

}  // namespace fixtures

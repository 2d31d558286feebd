#pragma once
// Comparing pictures in tests: the preview against outputs decoded by the
// ffmpeg command.
#include <QImage>

// Peak signal-to-noise ratio of the colour channels of two pictures of one
// size, in dB (99 for identical ones, 0 for different sizes).
double psnr(const QImage& a, const QImage& b);

#pragma once
// Reading colour bars in tests: where the bars of a picture lie and which
// colours they show, to compare an output with its source as the ffmpeg
// command (or the preview) shows them.
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <string>

using Rgb = std::array<int, 3>;

// Picture `index` of `path` as the ffmpeg command decodes it to RGB, which
// honours the file's colour tags, after `filter` when one is given; null
// when decoding fails.
QImage decodedPicture(const QString& path, int index = 0, const QString& filter = {});

// The middles of the bars of `picture`, as fractions of its width: runs of
// one colour (no channel moving by more than 3 levels from the run's first
// pixel) at least a twentieth of the width long, along the row a third down.
QList<double> barCentres(const QImage& picture);

// The colours of `picture` at `centres` (fractions of its width), a third down.
QList<Rgb> coloursAt(const QImage& picture, const QList<double>& centres);

// The largest difference of one channel between colours of the same place;
// 256 when the lists differ in length or are empty.
int largestDifference(const QList<Rgb>& a, const QList<Rgb>& b);

std::string describe(const QList<Rgb>& colours);

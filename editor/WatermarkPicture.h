#pragma once
// The watermark picture as the overlay shows it: read the way the engine
// reads it, so the overlay never shows another picture than the output.
#include <QImage>
#include <QString>

// The picture at `path`, its stored orientation not applied (the engine
// applies none); null when it cannot be read.
QImage readWatermarkPicture(const QString& path);

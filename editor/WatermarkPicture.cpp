#include "editor/WatermarkPicture.h"

#include <QImageReader>

QImage readWatermarkPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // The content names the format, whatever the extension says.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

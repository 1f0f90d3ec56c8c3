/*
 * Reads a picture with Qt's image reader and copies it dot by dot into a DotImage.
 */
#include "platform/QtPictureLoader.h"

#include <QImage>
#include <QImageReader>

namespace riveruz {

std::optional<DotImage> loadPictureWithQt(const std::string& path, std::string* error)
{
    QImageReader reader(QString::fromStdString(path));
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        if (error)
            *error = "cannot read the picture " + path + ": " + reader.errorString().toStdString();
        return std::nullopt;
    }
    // Whatever the source depth or palette, RGB888 gives three bytes per dot in red, green, blue
    // order, which the loop indexes as 3 * x.
    const QImage rgb = loaded.convertToFormat(QImage::Format_RGB888);
    DotImage image(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            image.set(x, y, {line[3 * x], line[3 * x + 1], line[3 * x + 2]});
    }
    return image;
}

} // namespace riveruz

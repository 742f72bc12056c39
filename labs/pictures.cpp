/*
 * Copies pixels between QImage and the kernels' Picture, row by row; NoPixel becomes the caller's
 * undrawn colour on the way out, so the image no longer tells which pixels were undrawn.
 */
#include "pictures.h"

#include "colour.h"

namespace pictures {

kernels::Picture to_picture(const QImage& image) {
    // RGB32 keeps each pixel in a 32-bit QRgb, which the cast of a scan line below depends on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    kernels::Picture picture(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            picture.at(x, y) = kernels::pack({qRed(line[x]), qGreen(line[x]), qBlue(line[x])});
    }
    return picture;
}

QImage to_image(const kernels::Picture& picture, QRgb undrawn) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const ColourValue c = picture.at(x, y);
            const auto [r, g, b] = channels_of(c);
            line[x] = c == NoPixel ? undrawn : qRgb(r, g, b);
        }
    }
    return image;
}

}  // namespace pictures

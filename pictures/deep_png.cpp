/*
 * Recognises a 16-bit PNG from its first bytes and decodes it through libpng straight into a
 * QImage's own memory. The transformations are all requested between reading the header and
 * png_read_update_info, and the image format is chosen to match the row layout they produce. Any
 * libpng error jumps back to the one setjmp in read, which frees the structures and returns a null
 * image.
 */
#include "deep_png.h"

#include <png.h>

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace deep_png {

namespace {

// libpng's errors end the read; its warnings are not edgelab's to print.
[[noreturn]] void failed(png_structp png, png_const_charp) {
    // libpng requires that an error handler never return, so control goes back to the setjmp in
    // read.
    png_longjmp(png, 1);
}
void warned(png_structp, png_const_charp) {}

}  // namespace

bool is_deep(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(26);
    // The signature, then IHDR: width, height, and the bit depth at byte 24.
    return head.size() == 26 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" &&
           head[24] == 16;
}

QImage read(const QString& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(QFile::encodeName(path).constData(), "rb"), &std::fclose);
    if (!file) return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    QImage image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    png_set_scale_16(png);  // 16 bits to 8, rounded
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    const bool transparent =
        (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    const bool grey = !(colour & PNG_COLOR_MASK_COLOR) && colour != PNG_COLOR_TYPE_PALETTE;
    // QImage has no 8-bit grey format with alpha, so transparent grey is widened to four channels
    // to fit RGBA8888.
    if (grey && transparent) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image = QImage(int(width), int(height),
                   grey && !transparent ? QImage::Format_Grayscale8
                   : transparent        ? QImage::Format_RGBA8888
                                        : QImage::Format_RGB888);
    if (image.isNull()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    rows.resize(height);
    // Each pointer leads into the image itself, so libpng writes the pixels in place and QImage's
    // row padding is respected.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.scanLine(int(y));
    png_read_image(png, rows.data());
    // Reading on to the end chunk makes a file cut off after its pixels fail as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

}  // namespace deep_png

/*
 * Converts between Qt images and the pictures and byte panes the arithmetic uses. Sources come in
 * through to_picture() or to_shared_picture(), which also splits them into planes; results go out
 * through to_image(), which copies, or to_pane_image(), which hands a one-plane pane's own bytes
 * to the image. lab_pane_images() goes further and lets the arithmetic write colour results
 * straight into image memory. Rows are shared out in bands that each write only their own rows.
 * Pixels outside a pane's drawn rectangle, whose bounds are inclusive, get the `undrawn` colour.
 */
#include "pane_images.h"

#include <algorithm>
#include <atomic>

#include "bands.h"
#include "colour.h"
#include "lab.h"

namespace pane_images {

kernels::Picture to_picture(const QImage& image) {
    // Every pixel is written below, in bands: none is filled first, on one thread.
    kernels::Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    // The factors are widened before multiplying, so that a large picture's pixel count does not
    // overflow int.
    picture.pixels.resize(std::size_t(image.width()) * std::size_t(image.height()));
    if (image.format() == QImage::Format_Grayscale8) {
        // Multiplying by 0x010101 repeats the grey byte in all three channels: 0x80 becomes
        // 0x808080.
        kernels::in_bands(image.height(), [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const uchar* line = image.constScanLine(y);
                for (int x = 0; x < image.width(); ++x)
                    picture.at(x, y) = ColourValue(line[x]) * 0x010101;
            }
        });
        return picture;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    kernels::in_bands(rgb.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            // A ColourValue has red in its lowest byte, the reverse of QRgb: the pixel 0xFF102030
            // becomes 0x302010, its alpha dropped.
            for (int x = 0; x < rgb.width(); ++x)
                picture.at(x, y) =
                    ColourValue(qRed(line[x]) | qGreen(line[x]) << 8 | qBlue(line[x]) << 16);
        }
    });
    return picture;
}

std::shared_ptr<const kernels::Picture> to_shared_picture(const QImage& image) {
    kernels::SourcePlanes::let_go_of_gone();
    auto picture = std::make_shared<kernels::Picture>();
    const int w = image.width(), h = image.height();
    const auto count = std::size_t(w) * std::size_t(h);
    picture->width = w;
    picture->height = h;
    picture->pixels.resize(count);
    auto planes = std::make_shared<kernels::SourcePlanes>();
    ColourValue* pixels = picture->pixels.data();
    if (image.format() == QImage::Format_Grayscale8) {
        // A grey source needs no splitting, so only the first plane is allocated and grey_row()
        // fills it along with the pixels.
        planes->planes[0].resize(count);
        std::uint8_t* plane = planes->planes[0].data();
        kernels::in_bands(h, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const uchar* line = image.constScanLine(y);
                const std::size_t row = std::size_t(y) * std::size_t(w);
                kernels::grey_row(line, w, pixels + row, plane + row);
            }
        });
    } else {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (auto& plane : planes->planes) plane.resize(count);
        std::uint8_t *r = planes->planes[0].data(), *g = planes->planes[1].data(),
                     *b = planes->planes[2].data();
        // Gathers over all bands whether any pixel's channels differ. Each band collects its rows
        // in a local value and touches the atomic once, so that threads do not contend for it on
        // every row.
        std::atomic<unsigned> differ{0};
        kernels::in_bands(h, [&](int first, int end) {
            unsigned band = 0;
            for (int y = first; y < end; ++y) {
                const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
                const std::size_t row = std::size_t(y) * std::size_t(w);
                band |= kernels::split_row(line, w, pixels + row, r + row, g + row, b + row);
            }
            differ.fetch_or(band);
        });
        // Read only after in_bands() has returned, when every band has added its part. A
        // colour-format image whose pixels all turn out grey is thus treated as grey.
        planes->grey = differ.load() == 0;
        if (planes->grey) planes->planes[1] = planes->planes[2] = {};  // one stands for three
    }
    // Registered last, once the planes are in their final form, so that whoever takes them finds
    // the grey decision made.
    kernels::SourcePlanes::keep(picture, planes);
    return picture;
}

QImage to_image(const kernels::Picture& picture, QRgb undrawn) {
    // A grey pane in one byte a pixel.
    const auto is_grey = [](ColourValue c) { return ((c ^ (c >> 8)) & 0xFFFF) == 0; };
    // The low two bytes of c ^ (c >> 8) are zero only when all three channels are equal: 0x808080
    // gives 0x800000, masked to 0, while 0x302010 leaves 0x1030. `undrawn` has to be grey as well,
    // or one byte a pixel could not show it; its alpha is masked off first.
    if (is_grey(ColourValue(undrawn & 0xFFFFFF)) &&
        std::all_of(picture.pixels.begin(), picture.pixels.end(),
                    [&](ColourValue c) { return c == NoPixel || is_grey(c); })) {
        QImage image(picture.width, picture.height, QImage::Format_Grayscale8);
        kernels::in_bands(picture.height, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                uchar* line = image.scanLine(y);
                for (int x = 0; x < picture.width; ++x) {
                    const ColourValue c = picture.at(x, y);
                    // NoPixel is tested before the mask, which would otherwise turn the marker
                    // into an ordinary grey level. Any channel of `undrawn` would do here, as all
                    // three are equal.
                    line[x] = uchar(c == NoPixel ? qBlue(undrawn) : c & 0xFF);
                }
            }
        });
        return image;
    }
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    kernels::in_bands(picture.height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < picture.width; ++x) {
                const ColourValue c = picture.at(x, y);
                const auto [r, g, b] = channels_of(c);
                line[x] = c == NoPixel ? undrawn : qRgb(r, g, b);
            }
        }
    });
    return image;
}

QImage to_image(const kernels::BytePane& pane, QRgb undrawn, bool wide) {
    if (!pane.palette.empty() && !wide) {
        // A pane of few colours at a byte a pixel, its undrawn pixels in a colour of their own.
        QImage image(pane.width, pane.height, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const ColourValue c : pane.palette) {
            const auto [r, g, b] = channels_of(c);
            table << qRgb(r, g, b);
        }
        table << undrawn;
        image.setColorTable(table);
        // The place just after the palette stands for undrawn: with 3 colours, drawn pixels use 0
        // to 2 and undrawn ones 3. The palette may therefore hold at most 255 colours, so that
        // this place fits in a byte.
        const auto outside = uchar(pane.palette.size());
        kernels::in_bands(pane.height, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                uchar* line = image.scanLine(y);
                // Both bounds are inclusive, and x0 > x1 means that nothing is drawn. The copy
                // below therefore ends at x1 + 1: x0 = 2 and x1 = 4 copy three bytes.
                const bool row_drawn = y >= pane.y0 && y <= pane.y1 && pane.x0 <= pane.x1;
                std::fill(line, line + pane.width, outside);
                if (row_drawn)
                    std::copy(pane.row(0, y) + pane.x0, pane.row(0, y) + pane.x1 + 1,
                              line + pane.x0);
            }
        });
        return image;
    }
    // A single plane alone is not enough: with a coloured `undrawn`, or where `wide` is asked for,
    // the pane goes to 32 bits a pixel.
    const bool grey = !wide && pane.palette.empty() && pane.channels == 1 &&
                      qRed(undrawn) == qGreen(undrawn) && qGreen(undrawn) == qBlue(undrawn);
    QImage image(pane.width, pane.height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    kernels::in_bands(pane.height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const bool row_drawn = y >= pane.y0 && y <= pane.y1 && pane.x0 <= pane.x1;
            // A row with nothing drawn gets an empty range, from the width to -1, so that the
            // pixel loops below do not run for it.
            const int x0 = row_drawn ? pane.x0 : pane.width, x1 = row_drawn ? pane.x1 : -1;
            if (grey) {
                uchar* line = image.scanLine(y);
                std::fill(line, line + pane.width, uchar(qRed(undrawn)));
                if (row_drawn) std::copy(pane.row(0, y) + x0, pane.row(0, y) + x1 + 1, line + x0);
                continue;
            }
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line, line + pane.width, undrawn);
            if (!pane.palette.empty()) {
                const uchar* places = pane.row(0, y);
                for (int x = x0; x <= x1; ++x) {
                    const auto [r, g, b] = channels_of(pane.palette[places[x]]);
                    line[x] = qRgb(r, g, b);
                }
                continue;
            }
            // Missing channels fall back to the last plane there is: with one channel, red, green
            // and blue all read plane 0; with three, they read planes 0, 1 and 2.
            const int last = pane.channels - 1;
            const uchar *r = pane.row(0, y), *g = pane.row(std::min(1, last), y),
                        *b = pane.row(std::min(2, last), y);
            for (int x = x0; x <= x1; ++x) line[x] = qRgb(r[x], g[x], b[x]);
        }
    });
    return image;
}

namespace {

// Three bytes a pixel, in a block kept for the next result of the same size: a recompute then
// takes no new memory, and letting go of it gives the block back rather than the system's pages.
// Its rows are not padded, so that the block is the size of a colour pane's three planes, and one
// pane's planes let go are the next pane's image.
QImage rgb_image(int width, int height) {
    const auto stride = std::size_t(width) * 3;
    auto* block = new kernels::Buffer<uchar>(stride * std::size_t(height));
    // The stride has to be given, as Qt otherwise takes rows to be padded to four bytes: a width
    // of 5 has rows of 15 bytes here, not 16. The image owns the block through the cleanup
    // function, which runs when the last QImage sharing it goes.
    return QImage(
        block->data(), width, height, qsizetype(stride), QImage::Format_RGB888,
        [](void* bytes) { delete static_cast<kernels::Buffer<uchar>*>(bytes); }, block);
}

// What no step draws in a colour pane's image shows the pane's background; `drawn_too`: the
// drawn pixels from the pane's planes, else they are in the image already.
void fill_rgb(QImage& image, const kernels::BytePane& pane, QRgb undrawn, bool drawn_too) {
    const bool none_drawn = pane.x0 > pane.x1 || pane.y0 > pane.y1;
    const auto stride = std::size_t(image.bytesPerLine());
    // Taken once, before the bands start, because bits() detaches: on an image that shares its
    // data it would make a copy, and the writes would go there.
    uchar* bytes = image.bits();
    const auto fill = [undrawn](uchar* at, int from, int to) {
        for (int x = from; x < to; ++x, at += 3) {
            at[0] = uchar(qRed(undrawn));
            at[1] = uchar(qGreen(undrawn));
            at[2] = uchar(qBlue(undrawn));
        }
    };
    kernels::in_bands(pane.height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uchar* line = bytes + std::size_t(y) * stride;
            if (none_drawn || y < pane.y0 || y > pane.y1) {
                fill(line, 0, pane.width);
                continue;
            }
            fill(line, 0, pane.x0);
            // Only the two sides of the drawn rectangle are written, so pixels the arithmetic has
            // already put into the image survive. With a width of 10, x0 = 2 and x1 = 6, pixels
            // 0–1 are filled, then 7–9 from byte 21.
            fill(line + 3 * (pane.x1 + 1), pane.x1 + 1, pane.width);
            if (drawn_too) kernels::interleaved_row(pane, y, pane.x0, pane.x1, line);
        }
    });
}

}  // namespace

QImage to_pane_image(kernels::BytePane&& pane, QRgb undrawn) {
    const bool grey_undrawn = qRed(undrawn) == qGreen(undrawn) && qGreen(undrawn) == qBlue(undrawn);
    const bool one_plane = pane.channels == 1 && (grey_undrawn || !pane.palette.empty());
    const bool none_drawn = pane.x0 > pane.x1 || pane.y0 > pane.y1;
    // What no step draws shows the pane's background: one byte for a grey pane, the place after
    // the table for one of few colours.
    const auto fill_undrawn = [&](uchar* line, int y, int step, auto fill) {
        // The drawn pixels already lie in this same memory, so the fill must go around them;
        // filling the whole row first, as to_image() does, would erase the result.
        if (none_drawn || y < pane.y0 || y > pane.y1) return fill(line, 0, pane.width);
        fill(line, 0, pane.x0);
        fill(line + step * (pane.x1 + 1), pane.x1 + 1, pane.width);
    };
    if (one_plane) {
        // For a grey pane this is the background's grey level itself; for one with a palette, the
        // index that `undrawn` gets in the table below.
        const auto outside = uchar(pane.palette.empty() ? qRed(undrawn) : int(pane.palette.size()));
        kernels::in_bands(pane.height, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                fill_undrawn(pane.row(0, y), y, 1, [outside](uchar* at, int from, int to) {
                    std::fill(at, at + (to - from), outside);
                });
        });
        QList<QRgb> table;
        for (const ColourValue c : pane.palette) {
            const auto [r, g, b] = channels_of(c);
            table << qRgb(r, g, b);
        }
        table << undrawn;
        // The pane moves to the heap to live as long as the image that reads its bytes. This has
        // to follow the fill and the table, which still read `pane`.
        auto* kept = new kernels::BytePane(std::move(pane));
        QImage image(
            kept->bytes.data(), kept->width, kept->height, kept->width,
            table.size() > 1 ? QImage::Format_Indexed8 : QImage::Format_Grayscale8,
            [](void* bytes) { delete static_cast<kernels::BytePane*>(bytes); }, kept);
        // `undrawn` is always in the table, so a size of 1 means there was no palette and the pane
        // is plain grey.
        if (table.size() > 1) image.setColorTable(table);
        return image;
    }
    QImage image = rgb_image(pane.width, pane.height);
    fill_rgb(image, pane, undrawn, true);
    pane = {};  // its bytes are no longer needed
    return image;
}

std::map<Role, QImage> lab_pane_images(const kernels::Lab& lab, kernels::BytePanes made,
                                       QRgb undrawn, const std::map<Role, QImage>& kept) {
    std::map<Role, QImage> placed;
    std::map<Role, bool> taken;
    // Called by the arithmetic to ask where a colour pane's pixels belong. It answers either with
    // a kept image, to be read only, or with a fresh block to write into, and notes the choice in
    // `placed` and `taken`.
    const auto places = [&](Role role, int width, int height) -> kernels::RgbPane {
        const auto found = kept.find(role);
        // A kept image serves only in the same layout and size; after a change of picture size, a
        // new one is made.
        if (found != kept.end() && found->second.format() == QImage::Format_RGB888 &&
            found->second.size() == QSize(width, height)) {
            placed[role] = found->second;
            taken[role] = true;
            // The null write pointer marks the pane as one not to be drawn again. constBits() does
            // not detach, so the kept image's memory is shared rather than copied.
            return {nullptr, found->second.constBits(), std::size_t(found->second.bytesPerLine())};
        }
        QImage& image = placed[role] = rgb_image(width, height);
        return {image.bits(), nullptr, std::size_t(image.bytesPerLine())};
    };
    std::map<Role, QImage> images;
    for (auto& [role, pane] : lab.byte_panes(std::move(made), places)) {
        const auto found = placed.find(role);
        // Written in its place where it has no bytes of its own.
        if (found == placed.end() || !pane.bytes.empty()) {
            images[role] = to_pane_image(std::move(pane), undrawn);
            continue;
        }
        // A kept image had its undrawn pixels filled when it was made, and writing to it would
        // detach a copy. A fresh one has to be filled before it is shared with `images` below, for
        // the same reason.
        if (!taken[role]) fill_rgb(found->second, pane, undrawn, false);
        images[role] = found->second;
    }
    return images;
}

QImage to_pane_image(const QImage& picture) {
    switch (picture.format()) {
        case QImage::Format_Grayscale8:
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
            return picture;
        default:
            // Other formats shrink to one byte a pixel where every pixel is grey, or else to
            // three; an alpha channel is lost either way.
            return picture.convertToFormat(picture.allGray() ? QImage::Format_Grayscale8
                                                             : QImage::Format_RGB888);
    }
}

}  // namespace pane_images

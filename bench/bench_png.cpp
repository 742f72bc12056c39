// PNG encoders on the pictures an export writes, in one run, alternating: Qt's writer at zlib's
// fastest level with libpng's adaptive row filters (what edgelab used before), edgelab's own
// encoder (one fixed filter, the bands deflated at once on every core) with each filter and on
// one core, and libdeflate, which compresses a whole buffer on one thread, over the same
// Up-filtered rows. The pictures: the photograph at 24 megapixels in colour and a derivative pane
// made from it (|right − left| a channel). Prints times and sizes; asserts nothing.
#include <libdeflate.h>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "photographs.h"
#include "png_deflate.h"

namespace {

QImage derivative(const QImage& photo) {
    QImage pane(photo.size(), QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(pane.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb l = in[std::max(0, x - 1)], r = in[std::min(photo.width() - 1, x + 1)];
            out[x] = qRgb(std::abs(qRed(r) - qRed(l)), std::abs(qGreen(r) - qGreen(l)),
                          std::abs(qBlue(r) - qBlue(l)));
        }
    }
    return pane;
}

QByteArray with_qt(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

// The rows as the PNG's filtered bytes with filter Up, RGB: what libdeflate is given.
std::vector<uchar> up_filtered(const QImage& image) {
    const int length = image.width() * 3;
    std::vector<uchar> out, above(static_cast<std::size_t>(length), 0), row(above.size());
    out.reserve(std::size_t(length + 1) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[std::size_t(3 * x)] = uchar(qRed(in[x]));
            row[std::size_t(3 * x + 1)] = uchar(qGreen(in[x]));
            row[std::size_t(3 * x + 2)] = uchar(qBlue(in[x]));
        }
        out.push_back(2);
        for (int i = 0; i < length; ++i)
            out.push_back(uchar(row[std::size_t(i)] - above[std::size_t(i)]));
        std::swap(row, above);
    }
    return out;
}

struct Variant {
    const char* name;
    std::function<qsizetype()> encode;  // the bytes made
    std::vector<double> times = {};
    qsizetype bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::printf("on %s, enlarged to 6000 x 4000\n", photographs::provenance());
    const QImage photo = photographs::coffee(6000, 4000, false);
    const QImage pane = derivative(photo);
    for (const auto& [what, image] :
         {std::pair{"photograph, colour", photo}, std::pair{"derivative pane, colour", pane}}) {
        const std::vector<uchar> filtered = up_filtered(image);
        std::vector<uchar> out(libdeflate_zlib_compress_bound(nullptr, filtered.size()));
        const auto deflated = [&](int level) {
            libdeflate_compressor* c = libdeflate_alloc_compressor(level);
            const std::size_t n = libdeflate_zlib_compress(c, filtered.data(), filtered.size(),
                                                           out.data(), out.size());
            libdeflate_free_compressor(c);
            return qsizetype(n);
        };
        const auto ours = [&](png_deflate::Filter filter, bool every_core) {
            png_deflate::Options options;
            options.filter = filter;
            options.on_every_core = every_core;
            return png_deflate::encode(image, options)->size();
        };
        using F = png_deflate::Filter;
        std::vector<Variant> variants = {
            {"Qt's writer (before), 1 core", [&] { return with_qt(image).size(); }},
            {"ours, None, all cores", [&] { return ours(F::None, true); }},
            {"ours, Sub, all cores", [&] { return ours(F::Sub, true); }},
            {"ours, Up, all cores", [&] { return ours(F::Up, true); }},
            {"ours, Average, all cores", [&] { return ours(F::Average, true); }},
            {"ours, Paeth, all cores", [&] { return ours(F::Paeth, true); }},
            {"ours, Up, 1 core", [&] { return ours(F::Up, false); }},
            {"libdeflate 1, Up rows only, 1 core", [&] { return deflated(1); }},
            {"libdeflate 6, Up rows only, 1 core", [&] { return deflated(6); }},
        };
        for (int round = 0; round < 5; ++round)
            for (Variant& v : variants) {
                const auto start = std::chrono::steady_clock::now();
                v.bytes = v.encode();
                v.times.push_back(std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
            }
        std::printf("\n%s: median of 5, alternating\n%-38s %9s %9s %10s\n", what, "encoder", "ms",
                    "MB", "size ×");
        for (Variant& v : variants) {
            std::sort(v.times.begin(), v.times.end());
            std::printf("%-38s %9.0f %9.2f %9.3f×\n", v.name, v.times[2], double(v.bytes) / 1e6,
                        double(v.bytes) / double(variants[0].bytes));
        }
    }
    return 0;
}

#include "picture_ends.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace picture_ends {

namespace {

std::uint32_t little_endian(QByteArrayView bytes, qsizetype at, int width = 4) {
    if (at < 0 || at + width > bytes.size()) return 0;
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

bool hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The number a line "#define NAME N" ends with, as Qt's reader takes it: -1 where there is none.
qint64 defined(QByteArrayView line) {
    if (!line.startsWith("#define")) return -1;
    qsizetype at = line.size() - 1;
    while (at >= 0 && (line[at] == '\r' || line[at] == ' ' || line[at] == '\t')) --at;
    const qsizetype end = at + 1;
    while (at >= 0 && line[at] >= '0' && line[at] <= '9') --at;
    if (at + 1 == end || end - at > 10) return -1;
    return line.sliced(at + 1, end - at - 1).toLongLong();
}

// An X bitmap is C source: the width on its first line, the height on its second, then a byte
// in "0x.." for every eight pixels of a row. Qt's reader trusts the two numbers and walks on
// past the last value there is.
bool xbm_ends_early(QByteArrayView bytes) {
    const qsizetype first = bytes.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : bytes.sliced(first + 1).indexOf('\n');
    if (second < 0) return true;
    const qint64 width = defined(bytes.first(first));
    const qint64 height = defined(bytes.sliced(first + 1, second));
    if (width <= 0 || height <= 0) return true;
    const qint64 needed = (width + 7) / 8 * height;
    const QByteArrayView data = bytes.sliced(first + 1 + second + 1);
    qint64 values = 0;
    for (qsizetype at = data.indexOf("0x"); at >= 0 && values < needed;
         at = data.indexOf("0x", at + 2))
        if (at + 3 < data.size() && hex(data[at + 2]) && hex(data[at + 3])) ++values;
    return values < needed;
}

// An icon file's directory gives every image's place and size in the file.
bool icon_ends_early(QByteArrayView bytes) {
    const std::uint32_t count = little_endian(bytes, 4, 2);
    if (count == 0 || 6 + 16 * qint64(count) > bytes.size()) return true;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qint64 size = little_endian(bytes, 6 + 16 * i + 8);
        const qint64 offset = little_endian(bytes, 6 + 16 * i + 12);
        if (size == 0 || offset + size > bytes.size()) return true;
    }
    return false;
}

// An uncompressed Targa picture: a header, an identifier, a palette, then the pixels.
bool tga_ends_early(QByteArrayView bytes) {
    if (bytes.size() < 18) return true;
    const int type = std::uint8_t(bytes[2]);
    if (type != 1 && type != 2 && type != 3) return false;
    const qint64 palette =
        bytes[1] == 1 ? qint64(little_endian(bytes, 5, 2)) * ((std::uint8_t(bytes[7]) + 7) / 8) : 0;
    const qint64 pixels = qint64(little_endian(bytes, 12, 2)) * little_endian(bytes, 14, 2);
    return 18 + std::uint8_t(bytes[0]) + palette + pixels * ((std::uint8_t(bytes[16]) + 7) / 8) >
           bytes.size();
}

}  // namespace

bool ends_early(QByteArrayView bytes, const QByteArray& format) {
    if (bytes.size() < 2) return true;
    const QByteArrayView head = bytes.first(std::min<qsizetype>(64, bytes.size()));
    const QByteArrayView tail = bytes.last(std::min<qsizetype>(4096, bytes.size()));
    if (format == "jpeg" || format == "jpg")
        // The end marker, and a scan's start somewhere: a frame header alone has no pixels.
        return !tail.contains(QByteArrayView("\xFF\xD9", 2)) ||
               !bytes.contains(QByteArrayView("\xFF\xDA", 2));
    if (format == "png") return !tail.endsWith(QByteArrayView("IEND\xAE\x42\x60\x82", 8));
    if (format == "gif") return !tail.endsWith('\x3B');
    if (format == "bmp" && head.startsWith("BM") && head.size() >= 34) {
        // Uncompressed rows, each padded to four bytes, from the data's offset on.
        const std::uint32_t offset = little_endian(head, 10), compression = little_endian(head, 30);
        const auto width = qint64(std::int32_t(little_endian(head, 18)));
        const auto height = qint64(std::abs(std::int32_t(little_endian(head, 22))));
        const int bits = int(little_endian(head, 28, 2));
        if (compression != 0 && compression != 3) return false;
        const qint64 row = (bits * std::abs(width) + 31) / 32 * 4;
        return qint64(offset) + row * height > bytes.size();
    }
    if (format == "xbm") return xbm_ends_early(bytes);
    if (format == "ico" || format == "cur") return icon_ends_early(bytes);
    if (format == "tga") return tga_ends_early(bytes);
    return false;
}

bool checked_before_decoding(const QByteArray& format) {
    // Those whose check needs only the headers and the length: a short file is never decoded.
    return format == "xbm" || format == "ico" || format == "cur" || format == "tga" ||
           format == "bmp";
}

}  // namespace picture_ends

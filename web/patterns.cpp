/*
 * Makes the page's built-in pictures by name: the photograph is decoded from embedded bitmap
 * bytes, the others are computed pixel by pixel. patterns() lists the names, pattern_named looks
 * one up there, and pattern() has a branch for each listed name, so the list and the branches must
 * change together. from_bitmap checks the header fields and sizes before it reads a pixel.
 */
#include "patterns.h"

#include <algorithm>
#include <random>

#include "photograph.h"

namespace web {

namespace {

using kernels::Picture;

constexpr int Size = 226;
constexpr int Middle = Size / 2;  // 113

// Copies one level into all three channels, so value must be 0 to 255: 200 is 0xC8 and gives
// 0xC8C8C8.
ColourValue grey(int value) {
    return ColourValue(value) * 0x010101;
}

template <class Colour>
Picture drawn(Colour colour_at) {
    // The calls go row by row, left to right; the noise depends on this order because each call
    // draws the next random number.
    Picture picture(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) picture.at(x, y) = colour_at(x, y);
    return picture;
}

ColourValue rgb(int r, int g, int b) {
    return kernels::pack({r, g, b});
}

std::uint32_t le(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    // Starts at the last byte because the lowest comes first in the file: the bytes 36 04 00 00 in
    // hex give 0x436, or 1078.
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

}  // namespace

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list = {
        {"photograph", "the built-in greyscale photograph"},
        {"vertical-step", "black left half, white right half"},
        {"horizontal-step", "black top half, white bottom half"},
        {"diagonal-step", "black above the falling diagonal, white from it down"},
        {"ramp", "grey rising by one level a column, 0 to 225"},
        {"dot", "one white pixel at (113, 113) on black"},
        {"checkerboard", "black and white squares of 16 pixels"},
        {"disc", "a white disc of radius 80 on black"},
        {"noise", "random greys, the same every time"},
        {"colour-bars", "white, yellow, cyan, green, magenta, red, blue, black"},
    };
    return list;
}

const Pattern* pattern_named(std::string_view name) {
    for (const Pattern& pattern : patterns())
        if (name == pattern.name) return &pattern;
    return nullptr;
}

Picture pattern(std::string_view name) {
    if (name == "photograph") return from_bitmap(photograph_bytes, sizeof photograph_bytes);
    if (name == "vertical-step")
        return drawn([](int x, int) { return grey(x < Middle ? 0 : 255); });
    if (name == "horizontal-step")
        return drawn([](int, int y) { return grey(y < Middle ? 0 : 255); });
    if (name == "diagonal-step") return drawn([](int x, int y) { return grey(y >= x ? 255 : 0); });
    if (name == "ramp") return drawn([](int x, int) { return grey(x); });
    if (name == "dot") {
        Picture picture(Size, Size, grey(0));
        picture.at(Middle, Middle) = grey(255);
        return picture;
    }
    if (name == "checkerboard")
        return drawn([](int x, int y) { return grey(((x / 16 + y / 16) % 2) ? 255 : 0); });
    if (name == "disc")
        return drawn([](int x, int y) {
            const int dx = x - Middle, dy = y - Middle;
            return grey(dx * dx + dy * dy <= 80 * 80 ? 255 : 0);
        });
    if (name == "noise") {
        // The desktop's uniform draw of 0 … 255 from this generator is its top eight bits, with
        // either standard library; written out so that the page's noise is the same.
        std::mt19937 random(226);
        return drawn([&](int, int) { return grey(int(random() >> 24)); });
    }
    if (name == "colour-bars") {
        const ColourValue bars[] = {rgb(255, 255, 255), rgb(255, 255, 0), rgb(0, 255, 255),
                                    rgb(0, 255, 0),     rgb(255, 0, 255), rgb(255, 0, 0),
                                    rgb(0, 0, 255),     rgb(0, 0, 0)};
        // Columns 224 and 225 would give index 8, so min keeps them in the black bar, which is 30
        // pixels wide where the others are 28.
        return drawn([&bars](int x, int) { return bars[std::min(x / 28, 7)]; });
    }
    return {};
}

Picture from_bitmap(const std::uint8_t* bytes, std::size_t size) {
    // 54 bytes hold the 14-byte file header and the 40-byte header after it, so the fixed offsets
    // read below lie inside.
    if (size < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const std::uint32_t data = le(bytes + 10, 4), header = le(bytes + 14, 4);
    const int w = int(le(bytes + 18, 4));
    // A negative height marks rows stored from the top down; otherwise the bottom row is stored
    // first.
    const auto raw_h = std::int32_t(le(bytes + 22, 4));
    const int h = raw_h < 0 ? -raw_h : raw_h;
    if (le(bytes + 28, 2) != 8 || le(bytes + 30, 4) != 0 || w < 1 || h < 1) return {};
    const std::uint8_t* palette = bytes + 14 + header;
    // Rows are padded to a multiple of 4 bytes: 226 pixels take 228.
    const std::size_t stride = (std::size_t(w) + 3) / 4 * 4;
    // The palette must have room for 256 entries of 4 bytes before the pixel data, so that any
    // index byte finds an entry.
    if (data + stride * std::size_t(h) > size || palette + 256 * 4 > bytes + data) return {};
    Picture picture(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bytes + data + stride * std::size_t(raw_h < 0 ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* entry = palette + 4 * row[x];  // blue, green, red, unused
            picture.at(x, y) = rgb(entry[2], entry[1], entry[0]);
        }
    }
    return picture;
}

}  // namespace web

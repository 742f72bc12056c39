#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "buffer.h"
#include "colour.h"

namespace kernels {

// A picture as the arithmetic sees it: packed colour values (0x00BBGGRR), row by row; NoPixel
// marks a pixel that no step draws.
struct Picture {
    int width = 0, height = 0;
    // In a large picture's block, kept for the next picture of its size; resize() leaves the
    // pixels for the caller to write.
    Buffer<ColourValue> pixels;

    Picture() = default;
    Picture(int w, int h, ColourValue fill = 0)
        : width(w), height(h), pixels(std::size_t(w * h), fill) {}
    ColourValue at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    ColourValue& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// A result in bytes, as the bulk computes it: one plane a channel (one for a grey result, three
// for colour, red first), and the rectangle it draws, columns x0 … x1 and rows y0 … y1; a pixel
// outside it is not drawn, and its bytes mean nothing.
struct BytePane {
    int width = 0, height = 0, channels = 1;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    Buffer<std::uint8_t> bytes;  // written by the bulk where drawn; left unwritten elsewhere
    // Where not empty, one channel of places in this table of colours (a pane of few colours).
    std::vector<ColourValue> palette;

    BytePane() = default;
    BytePane(int w, int h, int channel_count) : width(w), height(h), channels(channel_count) {
        bytes.resize(std::size_t(w) * std::size_t(h) * std::size_t(channel_count));
    }
    bool drawn(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    std::uint8_t* row(int channel, int y) {
        return bytes.data() + (std::size_t(channel) * height + y) * std::size_t(width);
    }
    const std::uint8_t* row(int channel, int y) const {
        return bytes.data() + (std::size_t(channel) * height + y) * std::size_t(width);
    }
    ColourValue at(int x, int y) const;  // NoPixel where not drawn
    Picture picture() const;             // every pixel packed, NoPixel where not drawn
};

// Three channel bytes packed as a colour value; each is cut to 0 … 255 first.
ColourValue pack(const std::array<int, 3>& channels);

// The picture with seeded noise on it: Gaussian noise of σ on every channel, or salt and pepper
// on a share of the pixels; a grey picture's noise is grey. The same seed gives the same picture
// on every machine.
struct Noise;
Picture with_noise(const Picture& picture, const Noise& noise);

}  // namespace kernels

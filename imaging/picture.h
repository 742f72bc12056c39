#pragma once

#include <array>
#include <vector>

#include "colour.h"

namespace kernels {

// A picture as the arithmetic sees it: packed colour values (0x00BBGGRR), row by row; NoPixel
// marks a pixel that no step draws.
struct Picture {
    int width = 0, height = 0;
    std::vector<ColourValue> pixels;

    Picture() = default;
    Picture(int w, int h, ColourValue fill = 0)
        : width(w), height(h), pixels(std::size_t(w * h), fill) {}
    ColourValue at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    ColourValue& at(int x, int y) { return pixels[std::size_t(y * width + x)]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Three channel bytes packed as a colour value; each is cut to 0 … 255 first.
ColourValue pack(const std::array<int, 3>& channels);

// The picture with seeded noise on it: Gaussian noise of σ on every channel, or salt and pepper
// on a share of the pixels; a grey picture's noise is grey. The same seed gives the same picture
// on every machine.
struct Noise;
Picture with_noise(const Picture& picture, const Noise& noise);

}  // namespace kernels

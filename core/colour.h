#pragma once

#include <array>
#include <cstdint>

// A packed colour as the picture panes hand it out and take it: 0x00BBGGRR, red in the low byte.
// -1 means "no pixel": what a pane answers for a point outside its drawing area.
using ColourValue = std::int32_t;
inline constexpr ColourValue NoPixel = -1;

// One channel of a result, 0..255.
using ChannelByte = std::uint8_t;

// A colour split into channels. A good split leaves each in 0..255; a failed one, all three -1.
struct InTensity {
    std::int16_t R = 0;
    std::int16_t G = 0;
    std::int16_t B = 0;

    friend bool operator==(const InTensity&, const InTensity&) = default;
};

// Packs three channels into a colour value; a channel above 255 counts as 255.
ColourValue RGB(std::int16_t red, std::int16_t green, std::int16_t blue);

// A colour value's channels, red, green and blue, each 0..255.
constexpr std::array<int, 3> channels_of(ColourValue colour) {
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

#pragma once

#include <array>
#include <cstdint>

#include "kernel.h"

namespace kernels {

// A kernel's frequency response: the discrete Fourier transform of its weights ÷ divisor laid in
// a 64 × 64 grid, the anchor cell at index (0, 0) and the others at their offsets modulo 64. The
// pane shows |H| shifted so that frequency 0 stands at (32, 32), the largest as 255.
struct Response {
    static constexpr int Side = 64;
    std::array<double, Side * Side> magnitude{};    // |H| at each cell of the pane, row by row
    std::array<std::uint8_t, Side * Side> bytes{};  // 255 × |H| ÷ the largest, rounded; all 0 if 0
    double largest = 0;

    double at(int x, int y) const { return magnitude[std::size_t(y * Side + x)]; }
    std::uint8_t byte(int x, int y) const { return bytes[std::size_t(y * Side + x)]; }
    // The frequency a column or row of the pane stands for, in cycles a pixel: −0.5 … 0.484.
    static double frequency(int at) { return (at - Side / 2) / double(Side); }
};

Response response(const Kernel& kernel, int divisor);

}  // namespace kernels

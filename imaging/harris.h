#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "buffer.h"
#include "picture.h"

// Corners by Harris and Stephens' response, in whole numbers: the Sobel sums of the grey, their
// products summed over a window, and R · 100 = 100 (Sxx · Syy − Sxy²) − K (Sxx + Syy)² with
// k = K / 100, exact in 64 bits.
namespace kernels {

struct HarrisSetup {
    int window = 3;     // 3, 5 or 7: the sums' window is window × window
    int k = 4;          // K, k = K / 100: 1 … 25
    int threshold = 1;  // t, percent of the largest R: 0 … 100
    int radius() const { return window / 2; }
    friend bool operator==(const HarrisSetup&, const HarrisSetup&) = default;
};
std::string harris_fault(const HarrisSetup& setup);  // empty when the setup is sound

// The pipeline's grey, (R + G + B) / 3 rounded to the nearest, a byte a pixel row by row.
Buffer<std::uint8_t> harris_grey(const Picture& picture);

// The 3 × 3 Sobel sums at (x, y), the edge pixel repeated outside the picture:
// Ix = right column − left column      Iy = row below − row above
//      -1  0  +1                             -1 -2 -1
//      -2  0  +2                              0  0  0
//      -1  0  +1                             +1 +2 +1
struct HarrisGradient {
    int ix = 0, iy = 0;
    // The products the window sums: Ixx = Ix², Iyy = Iy², Ixy = Ix · Iy.
    std::int32_t ixx() const { return ix * ix; }
    std::int32_t iyy() const { return iy * iy; }
    std::int32_t ixy() const { return ix * iy; }
};
HarrisGradient harris_gradient(const std::uint8_t* grey, int width, int height, int x, int y);

// The products over the (2r + 1)² window around (x, y), the edge product repeated outside.
struct HarrisSums {
    std::int64_t sxx = 0, syy = 0, sxy = 0;
    std::int64_t determinant() const { return sxx * syy - sxy * sxy; }
    std::int64_t trace() const { return sxx + syy; }
    friend bool operator==(const HarrisSums&, const HarrisSums&) = default;
};
HarrisSums harris_sums(const std::uint8_t* grey, int width, int height, int x, int y, int radius);

// R · 100 = 100 (Sxx · Syy − Sxy²) − K (Sxx + Syy)²; the bound that keeps it in 64 bits is worked
// out beside it.
std::int64_t harris_response(const HarrisSums& sums, int k);

// Every pixel's R · 100 in bulk, in bands of rows, and the largest of them (0 when none is
// positive).
struct HarrisMap {
    int width = 0, height = 0;
    Buffer<std::int64_t> response;  // R · 100, row by row
    std::int64_t largest = 0;
    std::int64_t at(int x, int y) const {
        return response[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};
HarrisMap harris_map(const std::uint8_t* grey, int width, int height, const HarrisSetup& setup);

// Ixx, Iyy and Ixy of every pixel in bulk, for their panes.
struct HarrisProducts {
    Buffer<std::int32_t> ixx, iyy, ixy;
};
HarrisProducts harris_products(const std::uint8_t* grey, int width, int height);

// The R pane: 255 × max(R, 0) / the largest R, rounded half away from zero; all 0 when no R is
// positive.
Buffer<std::uint8_t> harris_pane(const HarrisMap& map);

// The least R · 100 that reaches t percent of the largest R: ⌈t · largest / 100⌉.
std::int64_t harris_least(std::int64_t largest, int threshold);

struct HarrisCorner {
    int x = 0, y = 0;
    std::int64_t response = 0;  // R · 100
    friend bool operator==(const HarrisCorner&, const HarrisCorner&) = default;
};
// The corners row by row: R > 0; R · 100 ≥ t · the largest R; no pixel of the 3 × 3
// neighbourhood with a larger R; none before it, row by row, with an equal R.
std::vector<HarrisCorner> harris_corners(const HarrisMap& map, const HarrisSetup& setup);

// One pixel worked out, as an explanation tells it.
enum class HarrisVerdict {
    Corner,
    NotPositive,     // R ≤ 0
    BelowThreshold,  // R · 100 < t · the largest R
    Beaten,          // a neighbour has a larger R: the largest of them, the first of equals
    TiedEarlier,     // a neighbour before it, row by row, has the same R: the first such
};
struct HarrisPixel {
    HarrisSums sums;
    std::int64_t determinant = 0, trace = 0, response = 0;  // response: R · 100
    std::int64_t least = 0;                                 // harris_least() of the largest
    HarrisVerdict verdict = HarrisVerdict::NotPositive;
    int by_x = -1, by_y = -1;      // the neighbour that beats or ties it
    std::int64_t by_response = 0;  // its R · 100
};
// `largest` is the whole picture's largest R · 100, as harris_map() gives it.
HarrisPixel harris_pixel(const std::uint8_t* grey, int width, int height, int x, int y,
                         const HarrisSetup& setup, std::int64_t largest);

}  // namespace kernels

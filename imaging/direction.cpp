/*
 * Turns a gradient pair into a colour: its angle picks the hue and its length, scaled to 0 … 1,
 * the brightness.
 */
#include "direction.h"

#include <algorithm>
#include <cmath>

namespace kernels {

double direction_angle(double gx, double gy) {
    // atan2 gives −180 … 180; adding 360 before fmod turns −90 into 270.
    return std::fmod(std::atan2(gy, gx) * 180.0 / 3.141592653589793 + 360.0, 360);
}

int whole_degrees(double angle) {
    // 359.6 rounds to 360, which the remainder brings back to 0.
    return int(std::lround(angle)) % 360;
}

double direction_strength(double gx, double gy) {
    return std::min(1.0, std::sqrt(gx * gx + gy * gy) / 3.0 / 255.0);
}

std::array<int, 3> direction_colour(double angle, double strength) {
    const double h = angle / 60.0;
    // How far the angle lies into its 60° sector: 90° gives h = 1.5, f = 0.5 and, at full
    // strength, (128, 255, 0).
    const double f = h - std::floor(h);
    const double rgb[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                              {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
    const auto& sector = rgb[int(h) % 6];
    return {int(std::lround(sector[0] * strength * 255)),
            int(std::lround(sector[1] * strength * 255)),
            int(std::lround(sector[2] * strength * 255))};
}

}  // namespace kernels

#pragma once

#include <array>

// A pair's direction pane: the angle of (Gx, Gy) as a hue, its strength as brightness.
//
//   angle = atan2(Gy, Gx), 0 … 360°, y pointing down the picture: 0° red, 120° green, 240° blue
namespace kernels {

// The angle in degrees, 0 ≤ angle < 360.
double direction_angle(double gx, double gy);
// The angle in whole degrees, 0 … 359, as its hue shows it.
int whole_degrees(double angle);
// The strength on one channel's scale, 0 … 1: the sums are of three channels.
double direction_strength(double gx, double gy);
// The hue of the angle at the strength's brightness, as channel bytes.
std::array<int, 3> direction_colour(double angle, double strength);

}  // namespace kernels

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

// Zero crossings of a kernel's sums, as a Laplacian's edges are found: a pixel is white where its
// sum is above 0 and a neighbour's across or down is below 0, at least the step lower.
//
//              above
//        left  here  right        here > 0,  there < 0,  here − there ≥ step
//              below
namespace kernels {

// The neighbours looked at, in this order: above, left, right, below.
inline constexpr std::array<std::pair<int, int>, 4> CrossingNeighbours{
    {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

inline bool crosses_zero(int here, int there, long step) {
    return here > 0 && there < 0 && long(here) - there >= step;
}

// The first of the neighbours whose sum the sum here crosses toward (an index into
// CrossingNeighbours), or -1; a neighbour without a sum (outside, or not drawn) crosses nothing.
int first_crossing(int here, const std::array<std::optional<int>, 4>& there, int step);

// A row of the pane from three rows of sums, columns x0 … x1: `up` and `down` say whether the
// rows above and below have sums, and the row's own ends have no neighbour beyond them.
void zero_crossing_row(const int* above, const int* here, const int* below, bool up, bool down,
                       int x0, int x1, int step, std::uint8_t* out);

}  // namespace kernels

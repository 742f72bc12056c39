#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "buffer.h"
#include "picture.h"

// Straight lines from edge pixels by the Hough transform, in whole numbers only, so that every
// vote can be worked by hand: cos θ and sin θ are whole multiples of 1/4096 from a table, and
// each edge pixel's row in a column is a floor division of a whole sum.
namespace kernels {

namespace hough {
constexpr int Angles = 180;  // θ = 0°, 1°, … 179°, the accumulator's columns
constexpr int One = 4096;    // the table's unit: C(θ) / 4096 is cos θ
// The largest w + h: below it no sum x · C + y · S + 2048 leaves 32 bits.
constexpr int LargestReach = 524'000;
// The lines pane's colour for a pixel on a kept line.
constexpr ColourValue LineColour = 0x0000FF;  // red
}  // namespace hough

// C(θ) = round(4096 · cos θ) and S(θ) = round(4096 · sin θ), half away from zero; θ in 0 … 179.
int hough_cos(int theta);
int hough_sin(int theta);
// An edge pixel's sum x · C(θ) + y · S(θ), and its row: ρ = ⌊(sum + 2048) / 4096⌋.
int hough_sum(int x, int y, int theta);
int hough_rho(int x, int y, int theta);
// Its curve: the row it votes for in each column, ρ(θ) for θ = 0°, 1°, … 179°.
std::array<int, hough::Angles> hough_curve(int x, int y);

// The votes, 180 columns (θ) by 2D + 1 rows (ρ = −D … D, D = w + h).
struct HoughAccumulator {
    int reach = 0;  // D
    int largest = 0;
    std::vector<std::int32_t> votes;  // row by row: votes[(ρ + D) · 180 + θ]

    int rows() const { return 2 * reach + 1; }
    int at(int theta, int rho) const {
        return votes[std::size_t(rho + reach) * hough::Angles + std::size_t(theta)];
    }
};

// Every non-zero byte of `edges` (w × h, row by row) is an edge pixel and votes once in each
// column. In bulk: each band of columns counts every edge pixel.
HoughAccumulator hough_accumulate(const std::uint8_t* edges, int width, int height);

// The accumulator's pane, 180 × (2D + 1): 255 × votes / the largest count, rounded half away
// from zero; all 0 where no pixel voted.
Buffer<std::uint8_t> hough_pane(const HoughAccumulator& accumulator);

struct HoughLine {
    int theta = 0, rho = 0, votes = 0;
    friend bool operator==(const HoughLine&, const HoughLine&) = default;
};

struct HoughSetup {
    int votes = 0;   // the least votes for a line; 0: half the largest count, rounded up, ≥ 1
    int lines = 10;  // the most lines kept
};
int hough_least_votes(const HoughAccumulator& accumulator, const HoughSetup& setup);

// The cells that are lines: at least the least votes; no cell within 4 columns and 4 rows of it
// (inside the pane) with more; none such before it, row by row then column by column, with as
// many. The strongest first, ties in that same order, at most setup.lines of them.
std::vector<HoughLine> hough_lines(const HoughAccumulator& accumulator, const HoughSetup& setup);

// One cell worked out: the table's C and S at its θ, and every edge pixel that voted for it, row
// by row, each with its sum x · C + y · S.
struct HoughVoter {
    int x = 0, y = 0, sum = 0;
    friend bool operator==(const HoughVoter&, const HoughVoter&) = default;
};
struct HoughCell {
    int theta = 0, rho = 0, cos = 0, sin = 0;
    std::vector<HoughVoter> voters;
    int votes() const { return int(voters.size()); }
};
HoughCell hough_cell(const std::uint8_t* edges, int width, int height, int theta, int rho);

// The first of `lines` that passes through (x, y): the one whose ρ at its θ is the pixel's own
// ρ; -1 for none.
int hough_line_through(int x, int y, const std::vector<HoughLine>& lines);

// The grey source (w × h) with every pixel on a kept line in LineColour: three planes, red first.
BytePane hough_lines_pane(const std::uint8_t* grey, int width, int height,
                          const std::vector<HoughLine>& lines);

}  // namespace kernels

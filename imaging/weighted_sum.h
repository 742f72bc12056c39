#pragma once

#include <cstdint>
#include <vector>

#include "border.h"
#include "kernel.h"
#include "mapping.h"

// A kernel's weighted sum, divided and rounded: one pixel's for the step, a row's for the bulk.
//
//   result(x, y) = Σ weight(i, j) × P(x + i − anchor x, y + j − anchor y)  ÷ divisor
//
// over every cell (i, j) of the kernel as written: correlation. Convolution would lay the kernel
// turned by half a turn.
namespace kernels {

// sum / divisor, rounded toward zero or to the nearest with halves away from zero.
int divide(long sum, int divisor, Rounding rounding);
// Each of a row's values divided as divide() divides one.
void divide_row(int* values, int count, int divisor, Rounding rounding);

// A non-zero weight of a kernel and where it reads, from the kernel's top-left cell.
struct Tap {
    int offset;  // in a plane `stride` bytes a row, row by row
    int weight;
};
// The kernel's weights that count, as offsets into a plane of `stride` bytes a row.
std::vector<Tap> taps_of(const Kernel& kernel, int stride);
// The sum of the taps laid with the kernel's top-left cell at `corner`, every cell inside the
// plane. 7 × 7 weights of 99 on 255 stay far inside an int.
inline int tap_sum(const std::vector<Tap>& taps, const std::uint8_t* corner) {
    int sum = 0;
    for (const Tap& tap : taps) sum += tap.weight * corner[tap.offset];
    return sum;
}

// One row y of the kernel's divided sums over a plane, across its width, under the border rule;
// `padded` is scratch of the width + MaxSide × 2.
void row_sums(const Kernel& kernel, const BorderMap& borders, const std::uint8_t* plane, int y,
              int divisor, Rounding rounding, int* out, std::uint8_t* padded);

// The cells a padded row of the bulk has either side of the picture's: as many as any kernel
// reaches, so that the kernels of a pair read the same padded rows.
inline constexpr int RowPadding = MaxSide;

// One row of a kernel's bytes, divided, rounded, mapped and cut as the step makes each, straight
// from the padded rows it covers: rows[j] + RowPadding + i is the cell at (i, top + j), the
// kernel's rows laid from `top`. Where every sum fits 16 bits (signed, or unsigned where no
// weight is below 0) and the mapping needs no range of the pane; false, having written nothing,
// elsewhere (a stretch, or weights too large), for row_sums() to take.
bool row_bytes(const Kernel& kernel, const std::uint8_t* const* rows, int divisor,
               Rounding rounding, Mapping mapping, int count, std::uint8_t* out);

}  // namespace kernels

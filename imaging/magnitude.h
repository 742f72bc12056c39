#pragma once

#include <cstdint>

#include "kernel.h"

// A pair's strength G from its Gx and Gy: |gx| + |gy|, √(gx² + gy²) rounded to the nearest, or
// the larger of |gx| and |gy|. From the divided sums (then mapped like a single result), or from
// the Gx and Gy bytes as their panes hold them (then cut at 255), as the design reads them back.
namespace kernels {

int magnitude_of(Magnitude kind, int gx, int gy);
// A row's magnitudes of the sums.
void magnitude_row(Magnitude kind, const int* gx, const int* gy, int* out, int count);
// A row's magnitudes of the panes' bytes, cut at 255.
void magnitude_bytes(Magnitude kind, const std::uint8_t* gx, const std::uint8_t* gy,
                     std::uint8_t* out, int count);

}  // namespace kernels

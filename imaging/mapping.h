#pragma once

#include <cstdint>
#include <utility>

#include "kernel.h"

// A divided sum made a byte: mapped (its absolute value, cut below 0, offset by 128, or stretched
// over the pane's own range), then cut to 0 … 255. The step maps one value and notes each stage;
// the bulk maps a row.
namespace kernels {

// value spread linearly so that low becomes 0 and high 255, rounded to the nearest; all 0 where
// the two are equal. Not cut: a value outside low … high lands outside 0 … 255.
int stretched(int value, int low, int high);

// The mapping of one value, before it is cut; `range` is the pane's low and high, for a stretch.
int mapped(Mapping mapping, int value, std::pair<int, int> range);
inline std::uint8_t cut_to_byte(int value) {
    return std::uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// A row of values mapped as mapped() maps one, and cut to bytes.
void to_bytes(Mapping mapping, std::pair<int, int> range, const int* values, std::uint8_t* bytes,
              int count);

}  // namespace kernels

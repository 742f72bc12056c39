/*
 * Turns signed sums into values for display, one at a time uncut or a row at a time cut to bytes.
 * Both ways share stretched(), and the row's other loops repeat the arithmetic of mapped(), so a
 * change to a mapping must be made in both.
 */
#include "mapping.h"

#include <algorithm>
#include <cstdlib>

namespace kernels {

int stretched(int value, int low, int high) {
    const long span = long(high) - low;
    // Adding span before dividing by 2 · span rounds halves up without floating point: 0 in −10 …
    // 10 gives (5100 + 20) / 40 = 128.
    return span == 0 ? 0 : int((2 * (long(value) - low) * 255 + span) / (2 * span));
}

int mapped(Mapping mapping, int value, std::pair<int, int> range) {
    switch (mapping) {
        case Mapping::Absolute:
            return std::abs(value);
        case Mapping::Clamp:
            return std::max(value, 0);
        case Mapping::Offset:
            // Zero lands on mid-grey: −128 becomes 0 and 127 becomes 255.
            return value + 128;
        case Mapping::Stretch:
            return stretched(value, range.first, range.second);
    }
    return value;
}

void to_bytes(Mapping mapping, std::pair<int, int> range, const int* values, std::uint8_t* bytes,
              int count) {
    // Each mapping a loop of its own, which the vectoriser takes whole.
    const auto cut = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    switch (mapping) {
        case Mapping::Absolute:
            for (int x = 0; x < count; ++x) bytes[x] = cut(std::abs(values[x]));
            break;
        case Mapping::Clamp:
            for (int x = 0; x < count; ++x) bytes[x] = cut(values[x]);
            break;
        case Mapping::Offset:
            for (int x = 0; x < count; ++x) bytes[x] = cut(values[x] + 128);
            break;
        case Mapping::Stretch:
            for (int x = 0; x < count; ++x)
                bytes[x] = cut(stretched(values[x], range.first, range.second));
            break;
    }
}

}  // namespace kernels

/*
 * Compares a sum with its four neighbours through crosses_zero(): first_crossing() names the
 * direction for one pixel, zero_crossing_row() paints a whole row.
 */
#include "zero_crossings.h"

namespace kernels {

int first_crossing(int here, const std::array<std::optional<int>, 4>& there, int step) {
    for (int i = 0; i < 4; ++i)
        if (there[std::size_t(i)] && crosses_zero(here, *there[std::size_t(i)], step)) return i;
    return -1;
}

void zero_crossing_row(const int* above, const int* here, const int* below, bool up, bool down,
                       int x0, int x1, int step, std::uint8_t* out) {
    for (int x = x0; x <= x1; ++x) {
        const int s = here[x];
        // The flags are tested first, so above or below is not read where it has no sums. At step
        // 10, 6 beside −4 gives white, 6 beside −3 does not.
        const bool white = (up && crosses_zero(s, above[x], step)) ||
                           (x > x0 && crosses_zero(s, here[x - 1], step)) ||
                           (x < x1 && crosses_zero(s, here[x + 1], step)) ||
                           (down && crosses_zero(s, below[x], step));
        out[x] = white ? 255 : 0;
    }
}

}  // namespace kernels

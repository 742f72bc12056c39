/*
 * Combines two gradients into one strength, for one pair or a row of pairs. The row functions
 * choose the kind once, outside the loop, and both hand the Euclidean root to magnitude_of(), so
 * its rounding is the same everywhere. Only the byte version cuts at 255.
 */
#include "magnitude.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kernels {

int magnitude_of(Magnitude kind, int gx, int gy) {
    // Widened before the absolute value and the squares, so both are worked in long, not int.
    const long a = std::labs(long(gx)), b = std::labs(long(gy));
    switch (kind) {
        case Magnitude::Euclid:
            // 2 and 2 give √8 = 2.83, so 3; 1 and 1 give 1.41, so 1.
            return int(std::llround(std::sqrt(double(a * a + b * b))));
        case Magnitude::Max:
            return int(std::max(a, b));
        case Magnitude::Sum:
            break;
    }
    return int(a + b);
}

// The sum and the larger in loops of their own, which the vectoriser takes; the root a value
// at a time, as magnitude_of() rounds it.
void magnitude_row(Magnitude kind, const int* gx, const int* gy, int* out, int count) {
    switch (kind) {
        case Magnitude::Sum:
            for (int i = 0; i < count; ++i) out[i] = std::abs(gx[i]) + std::abs(gy[i]);
            return;
        case Magnitude::Max:
            for (int i = 0; i < count; ++i) out[i] = std::max(std::abs(gx[i]), std::abs(gy[i]));
            return;
        case Magnitude::Euclid:
            for (int i = 0; i < count; ++i) out[i] = magnitude_of(kind, gx[i], gy[i]);
            return;
    }
}

void magnitude_bytes(Magnitude kind, const std::uint8_t* gx, const std::uint8_t* gy,
                     std::uint8_t* out, int count) {
    // For bytes 200 and 100 the sum 300 is cut to 255, the larger is 200 and the root 223.6
    // becomes 224. The larger of two bytes needs no cut.
    switch (kind) {
        case Magnitude::Sum:
            for (int x = 0; x < count; ++x)
                out[x] = std::uint8_t(std::min(255, int(gx[x]) + int(gy[x])));
            return;
        case Magnitude::Max:
            for (int x = 0; x < count; ++x) out[x] = std::max(gx[x], gy[x]);
            return;
        case Magnitude::Euclid:
            for (int x = 0; x < count; ++x)
                out[x] = std::uint8_t(std::min(255, magnitude_of(kind, gx[x], gy[x])));
            return;
    }
}

}  // namespace kernels

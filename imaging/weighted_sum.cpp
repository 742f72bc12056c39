#include "weighted_sum.h"

#include <algorithm>
#include <cstdlib>

namespace kernels {

namespace {

// A kernel cell's products added into a row: in 16 bits where no sum can leave them, else in 32;
// built also for the processor's wider vectors, taken where it has them.
__attribute__((target_clones("avx2", "default"))) void add_products(std::int16_t* sums,
                                                                    const std::uint8_t* cells,
                                                                    int weight, int w) {
    const auto factor = std::int16_t(weight);
    for (int x = 0; x < w; ++x) sums[x] = std::int16_t(sums[x] + factor * cells[x]);
}

__attribute__((target_clones("avx2", "default"))) void add_products(int* sums,
                                                                    const std::uint8_t* cells,
                                                                    int weight, int w) {
    // Each product fits 16 bits (99 × 255) and is multiplied so; only the sum needs 32.
    const auto factor = std::int16_t(weight);
    for (int x = 0; x < w; ++x) sums[x] += std::int16_t(factor * std::int16_t(cells[x]));
}

__attribute__((target_clones("avx2", "default"))) void widen(const std::int16_t* from, int* to,
                                                             int w) {
    for (int x = 0; x < w; ++x) to[x] = from[x];
}

}  // namespace

int divide(long sum, int divisor, Rounding rounding) {
    if (rounding == Rounding::TowardZero) return int(sum / divisor);
    const long magnitude = (2 * std::labs(sum) + divisor) / (2L * divisor);
    return int(sum < 0 ? -magnitude : magnitude);
}

// Rounding as divide() does it: the quotient of whole numbers from a multiplication by the
// divisor's reciprocal, then put right by one where the product's rounding moved it, so that it
// is exact; built also for AVX2, taken where the processor has it.
__attribute__((target_clones("avx2", "default"))) void divide_row(int* values, int count,
                                                                  int divisor, Rounding rounding) {
    if (divisor == 1) return;
    const bool nearest = rounding == Rounding::Nearest;
    // Nearest: |v| rounded as (2|v| + d) / 2d, halves away from zero; toward zero: |v| / d.
    const long long below = nearest ? 2LL * divisor : divisor;
    const double inverse = 1.0 / double(below);
    for (int i = 0; i < count; ++i) {
        const int v = values[i];
        const long long top = nearest ? 2LL * std::abs(v) + divisor : std::abs(v);
        long long q = (long long)(double(top) * inverse);
        q += (q + 1) * below <= top;
        q -= q * below > top;
        values[i] = int(v < 0 ? -q : q);
    }
}

std::vector<Tap> taps_of(const Kernel& kernel, int stride) {
    std::vector<Tap> taps;
    for (int row = 0; row < kernel.height; ++row)
        for (int column = 0; column < kernel.width; ++column)
            if (const int weight = kernel.at(column, row))
                taps.push_back({row * stride + column, weight});
    return taps;
}

void row_sums(const Kernel& kernel, const BorderMap& borders, const std::uint8_t* plane, int y,
              int divisor, Rounding rounding, int* out, std::uint8_t* padded) {
    const int w = borders.width();
    // Every partial sum is at most Σ|weight| × 255: within 16 bits for the common kernels.
    int reach = 0;
    for (const int weight : kernel.weights) reach += std::abs(weight);
    const bool narrow = reach * 255 <= 32767;
    thread_local std::vector<std::int16_t> narrow_sums;
    if (narrow) narrow_sums.assign(std::size_t(w), 0);
    std::fill(out, out + w, 0);
    for (int row = 0; row < kernel.height; ++row) {
        borders.pad_row(plane, y - kernel.anchor_y + row, kernel.anchor_x, kernel.width - 1,
                        padded);
        for (int column = 0; column < kernel.width; ++column) {
            const int weight = kernel.at(column, row);
            if (weight == 0) continue;
            if (narrow)
                add_products(narrow_sums.data(), padded + column, weight, w);
            else
                add_products(out, padded + column, weight, w);
        }
    }
    if (narrow) widen(narrow_sums.data(), out, w);
    divide_row(out, w, divisor, rounding);
}

}  // namespace kernels

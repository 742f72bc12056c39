#include "gaussian.h"

#include <algorithm>
#include <cmath>

namespace kernels {

namespace {

constexpr std::uint64_t One = std::uint64_t(1) << FixedGaussian::SumShift;
// Rows are worked a stretch at a time, so that a pass's sums stay in the nearest cache.
constexpr int Stretch = 512;

// One weight's products with the pairs of pixels at ±i added into a stretch of a row's sums.
// 255·(2²³ + r) bounds a first pass and fits 31 bits, so that the sum of two fits 32: the weights
// are rounded, and their total lies within r + ½ of 2²³. Each pair's loop is a function of its
// own, so that the compiler vectorises it rather than jamming the pairs into one scalar loop.
__attribute__((target_clones("avx2", "default"), noinline)) void add_pair(
    const std::uint8_t* __restrict before, const std::uint8_t* __restrict after, int n,
    std::uint32_t weight, std::uint32_t* __restrict out) {
    for (int x = 0; x < n; ++x) out[x] += weight * (std::uint32_t(before[x]) + after[x]);
}

__attribute__((target_clones("avx2", "default"), noinline)) void add_pair(
    const std::uint32_t* __restrict above, const std::uint32_t* __restrict below, int n,
    std::uint32_t weight, std::uint64_t* __restrict sums) {
    for (int x = 0; x < n; ++x)
        sums[x] += std::uint64_t(weight) * std::uint64_t(above[x] + below[x]);
}

__attribute__((target_clones("avx2", "default"))) void row_stretch(const std::uint8_t* mid, int n,
                                                                   const std::uint32_t* weights,
                                                                   int r,
                                                                   std::uint32_t* __restrict out) {
    const std::uint32_t middle = weights[0];
    for (int x = 0; x < n; ++x) out[x] = middle * mid[x];
    for (int i = 1; i <= r; ++i) add_pair(mid - i, mid + i, n, weights[i], out);
}

__attribute__((target_clones("avx2", "default"))) void column_stretch(
    const std::uint32_t* const* rows, int x0, int n, const std::uint32_t* weights, int r,
    std::uint64_t* __restrict sums) {
    const std::uint32_t* mid = rows[r] + x0;
    const std::uint32_t middle = weights[0];
    for (int x = 0; x < n; ++x) sums[x] = std::uint64_t(middle) * std::uint64_t(mid[x]);
    for (int j = 1; j <= r; ++j) add_pair(rows[r - j] + x0, rows[r + j] + x0, n, weights[j], sums);
}

// Rounded half up (the sums are never negative, so half away from 0, as std::lround), cut to 8
// bits, and in doubt within `bound` of either boundary around.
__attribute__((target_clones("avx2", "default"))) unsigned round_stretch(
    const std::uint64_t* __restrict sums, int n, std::uint64_t bound, std::uint8_t* __restrict out,
    std::uint8_t* __restrict doubt) {
    unsigned any = 0;
    for (int x = 0; x < n; ++x) {
        const std::uint64_t v = sums[x] + One / 2;
        const std::uint64_t whole = v >> FixedGaussian::SumShift, part = v & (One - 1);
        const unsigned near = unsigned(part <= bound) | unsigned(part >= One - bound);
        out[x] = std::uint8_t(whole > 255 ? 255 : whole);
        doubt[x] = std::uint8_t(near);
        any |= near;
    }
    return any;
}

}  // namespace

FixedGaussian::FixedGaussian(const std::vector<double>& weights)
    : radius_(int(weights.size() / 2)) {
    const int r = radius_;
    for (int i = 0; i <= r; ++i)
        weights_.push_back(
            std::uint32_t(std::llround(std::ldexp(weights[std::size_t(r + i)], Shift))));
    // The whole numbers' products against the doubles', in long double: each product of two
    // weights of 23 bits is exact there, each product of two doubles within 2⁻⁶⁴ of itself.
    long double apart = 0;
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            const long double whole =
                std::ldexp(static_cast<long double>(weights_[std::size_t(std::abs(i))]) *
                               static_cast<long double>(weights_[std::size_t(std::abs(j))]),
                           -SumShift);
            const long double real = static_cast<long double>(weights[std::size_t(i + r)]) *
                                     static_cast<long double>(weights[std::size_t(j + r)]);
            apart += std::fabs(whole - real);
        }
    // The doubles' sums of at most 19 products a pass lie within 40·2⁻⁵³·255 of their exact
    // values, twice over: under 3·10⁻¹²; 10⁻⁹ is room enough for both that and the long double's.
    const long double units = (255 * apart + 1e-9L) * static_cast<long double>(One);
    bound_ = std::uint64_t(std::ceil(units)) + 1;
}

void FixedGaussian::row_pass(const std::uint8_t* padded, int w, std::uint32_t* out) const {
    for (int x0 = 0; x0 < w; x0 += Stretch)
        row_stretch(padded + radius_ + x0, std::min(Stretch, w - x0), weights_.data(), radius_,
                    out + x0);
}

bool FixedGaussian::column_pass(const std::uint32_t* const* rows, int w, std::uint8_t* out,
                                std::uint8_t* doubt) const {
    std::uint64_t sums[Stretch];
    unsigned any = 0;
    for (int x0 = 0; x0 < w; x0 += Stretch) {
        const int n = std::min(Stretch, w - x0);
        column_stretch(rows, x0, n, weights_.data(), radius_, sums);
        any |= round_stretch(sums, n, bound_, out + x0, doubt + x0);
    }
    return any != 0;
}

std::uint64_t FixedGaussian::sum_of(const std::uint8_t* window) const {
    const int r = radius_, span = 2 * r + 1;
    std::uint64_t total = 0;
    for (int j = -r; j <= r; ++j) {
        std::uint64_t row = 0;
        for (int i = -r; i <= r; ++i)
            row += std::uint64_t(weights_[std::size_t(std::abs(i))]) *
                   window[std::size_t((j + r) * span + i + r)];
        total += std::uint64_t(weights_[std::size_t(std::abs(j))]) * row;
    }
    return total;
}

}  // namespace kernels

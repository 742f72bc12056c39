/*
 * Finds the threshold that best separates a histogram, and gives the score of every threshold for
 * display. Both functions sweep T upwards, moving one value at a time from the upper class to the
 * lower, so one pass is enough. The choice is made in whole numbers, the scores in doubles.
 */
#include "otsu.h"

namespace kernels {

// w0·w1·(μ0 − μ1)² = (s0·n1 − s1·n0)² / (N²·n0·n1), with n the counts and s the sums of the
// classes: compared as whole numbers, quotient then remainder, so that ties are ties.
int otsu_threshold(const std::array<std::uint64_t, 256>& histogram) {
    __extension__ typedef unsigned __int128 Wide;  // squares of sums of 64 megapixels
    std::uint64_t total_count = 0;
    Wide total_sum = 0;
    for (int v = 0; v < 256; ++v) {
        total_count += histogram[std::size_t(v)];
        total_sum += Wide(histogram[std::size_t(v)]) * unsigned(v);
    }
    // Stands unless some T scores above 0.
    int best = 128;
    Wide best_quotient = 0, best_remainder = 0, best_denominator = 1;
    std::uint64_t n0 = 0;
    Wide s0 = 0;
    for (int t = 1; t < 256; ++t) {
        // Value t − 1 joins class 0 here, so at this point class 0 holds exactly the values below
        // t.
        n0 += histogram[std::size_t(t - 1)];
        s0 += Wide(histogram[std::size_t(t - 1)]) * unsigned(t - 1);
        const std::uint64_t n1 = total_count - n0;
        if (n0 == 0 || n1 == 0) continue;
        const Wide s1 = total_sum - s0;
        const Wide a = s0 * n1, b = s1 * n0;
        // Wide is unsigned, so the smaller is taken from the larger to keep the difference from
        // wrapping.
        const Wide difference = a > b ? a - b : b - a;
        const Wide numerator = difference * difference;
        // N² is left out: it is the same for each T and cannot change which is largest.
        const Wide denominator = Wide(n0) * n1;
        const Wide quotient = numerator / denominator, remainder = numerator % denominator;
        // Equal quotients are settled by cross-multiplying the remainders. The strict comparison
        // keeps the first of equals: with one pixel at 10 and one at 20, T = 11 to 20 all score
        // 100, and 11 stays.
        const bool larger = quotient != best_quotient
                                ? quotient > best_quotient
                                : remainder * best_denominator > best_remainder * denominator;
        if (numerator != 0 && larger) {
            best = t;
            best_quotient = quotient;
            best_remainder = remainder;
            best_denominator = denominator;
        }
    }
    return best;
}

std::array<double, 256> between_class_variance(const std::array<std::uint64_t, 256>& histogram) {
    std::array<double, 256> variance{};
    double total_count = 0, total_sum = 0;
    for (int v = 0; v < 256; ++v) {
        total_count += double(histogram[std::size_t(v)]);
        total_sum += double(histogram[std::size_t(v)]) * v;
    }
    double n0 = 0, s0 = 0;
    for (int t = 1; t < 256; ++t) {
        n0 += double(histogram[std::size_t(t - 1)]);
        s0 += double(histogram[std::size_t(t - 1)]) * (t - 1);
        const double n1 = total_count - n0;
        // A split with an empty class keeps its 0, which also avoids dividing by zero, even for an
        // empty histogram.
        if (n0 == 0 || n1 == 0) continue;
        const double m0 = s0 / n0, m1 = (total_sum - s0) / n1;
        // For one pixel at 10 and one at 20, T = 11 gives 0.5 · 0.5 · 10² = 25.
        variance[std::size_t(t)] = n0 / total_count * (n1 / total_count) * (m0 - m1) * (m0 - m1);
    }
    return variance;
}

}  // namespace kernels

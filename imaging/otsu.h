#pragma once

#include <array>
#include <cstdint>

// Otsu's threshold: the T that splits a histogram's values into the two classes most apart.
namespace kernels {

// Otsu's threshold for a histogram of values 0 … 255: the T in 1 … 255 that makes
// w0·w1·(μ0 − μ1)² largest, class 0 the values below T and class 1 those at or above it; the
// smallest such T where several tie, and 128 where every T gives 0 (one value, or none).
int otsu_threshold(const std::array<std::uint64_t, 256>& histogram);
// The between-class variance w0·w1·(μ0 − μ1)² at each T (index 0 unused, 0).
std::array<double, 256> between_class_variance(const std::array<std::uint64_t, 256>& histogram);

}  // namespace kernels

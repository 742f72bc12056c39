#pragma once

#include <array>
#include <cstdint>

#include "picture.h"

// A binary edge pane: white where a pixel's strongest channel is at least the threshold T,
// black elsewhere. T is the learner's, or Otsu's from the histogram of those strongest channels.
namespace kernels {

inline int thresholded(int strongest, int threshold) {
    return strongest >= threshold ? 255 : 0;
}

// Row y of the threshold pane over a result pane, across its width.
void threshold_row(const BytePane& result, int y, int threshold, std::uint8_t* out);

// How many drawn pixels of the pane have each value as their strongest channel.
std::array<std::uint64_t, 256> strongest_histogram(const BytePane& pane);

}  // namespace kernels

/*
 * Takes each pixel's maximum over its channels, to cut a row to 0 or 255 or to count the maxima.
 */
#include "threshold.h"

#include <algorithm>

namespace kernels {

void threshold_row(const BytePane& result, int y, int threshold, std::uint8_t* out) {
    const int w = result.width;
    // `out` holds the running maximum until the cut: channels 10, 200, 30 at threshold 128 give
    // 200, then 255.
    std::copy(result.row(0, y), result.row(0, y) + w, out);
    for (int c = 1; c < result.channels; ++c) {
        const std::uint8_t* other = result.row(c, y);
        for (int x = 0; x < w; ++x) out[x] = std::max(out[x], other[x]);
    }
    for (int x = 0; x < w; ++x) out[x] = std::uint8_t(thresholded(out[x], threshold));
}

std::array<std::uint64_t, 256> strongest_histogram(const BytePane& pane) {
    std::array<std::uint64_t, 256> histogram{};
    // Bounds are inclusive; x0 past x1, or y0 past y1, leaves every count 0.
    for (int y = pane.y0; pane.x0 <= pane.x1 && y <= pane.y1; ++y)
        for (int x = pane.x0; x <= pane.x1; ++x) {
            std::uint8_t strongest = pane.row(0, y)[x];
            for (int c = 1; c < pane.channels; ++c)
                strongest = std::max(strongest, pane.row(c, y)[x]);
            ++histogram[strongest];
        }
    return histogram;
}

}  // namespace kernels

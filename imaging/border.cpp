/*
 * Settles what a kernel reads outside the picture. border_source maps one coordinate, the
 * BorderMap constructor tabulates it for both axes, and pad_row uses those tables to lay out a row
 * with its outside cells filled in.
 */
#include "border.h"

#include <algorithm>

namespace kernels {

int border_source(Border border, int at, int size) {
    if (at >= 0 && at < size) return at;
    switch (border) {
        case Border::White:
        case Border::Black:
            return ReadsConstant;
        case Border::Undrawn:
            return ReadsNothing;
        case Border::Replicate:
            return std::clamp(at, 0, size - 1);
        case Border::Reflect: {
            // Mirrored about the edge pixel, which is not repeated: -1 reads 1, size reads
            // size - 2. Far outside a small picture the mirror folds again.
            if (size == 1) return 0;
            // For size 4 the period is 6: -1 folds to 5 and reads 1, while 4 stays 4 and reads 2.
            const int period = 2 * (size - 1);
            int folded = ((at % period) + period) % period;
            return folded < size ? folded : period - folded;
        }
        case Border::Wrap:
            // The remainder keeps the sign of at, hence the added size: -1 in 4 gives -1, then 3.
            return ((at % size) + size) % size;
    }
    return ReadsConstant;
}

int outside_byte(Border border) {
    return border == Border::Black ? 0 : 255;
}

BorderMap::BorderMap(Border border, int width, int height)
    : rule_(border), width_(width), outside_(outside_byte(border)) {
    // Starting at -MaxSide puts coordinate 0 at index MaxSide, the offset look_up adds.
    for (int at = -MaxSide; at < width + MaxSide; ++at)
        x_from_.push_back(border_source(border, at, width));
    for (int at = -MaxSide; at < height + MaxSide; ++at)
        y_from_.push_back(border_source(border, at, height));
}

void BorderMap::pad_row(const std::uint8_t* plane, int y, int left, int extra,
                        std::uint8_t* padded) const {
    const int w = width_;
    const int from_y = row(y);
    const auto outside = [this](int from) {
        return std::uint8_t(from == ReadsConstant ? outside_ : 0);
    };
    // A negative row is a marker, not an index, so it must return before line is formed.
    if (from_y < 0) {
        std::fill(padded, padded + w + extra, outside(from_y));
        return;
    }
    const std::uint8_t* line = plane + std::size_t(from_y) * std::size_t(w);
    std::copy(line, line + w, padded + left);
    // The cells beside the row, left and right of it.
    for (int i = 0; i < w + extra; ++i) {
        // Jumps the cells already copied; with no cells to the right this lands on the end, hence
        // the second bound check.
        if (i == left) i += w;
        if (i >= w + extra) break;
        const int from_x = column(i - left);
        padded[i] = from_x >= 0 ? line[from_x] : outside(from_x);
    }
}

}  // namespace kernels

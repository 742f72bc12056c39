/*
 * Splits a packed picture into byte planes, first scanning every pixel to learn whether one plane
 * is enough.
 */
#include "operation_value.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "bands.h"

namespace kernels {

BytePane source_pane(const Picture& picture) {
    // The shift lines green up with red and blue with green, so the low 16 bits are 0 only where
    // all three agree.
    const auto grey = [](ColourValue c) { return ((c ^ (c >> 8)) & 0xFFFF) == 0; };
    const bool one = std::all_of(picture.pixels.begin(), picture.pixels.end(), grey);
    BytePane pane(picture.width, picture.height, one ? 1 : 3);
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) =
        std::tuple(0, picture.width - 1, 0, picture.height - 1);
    // Bands write separate rows, so they share the pane without locking.
    in_bands(picture.height, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int channel = 0; channel < pane.channels; ++channel) {
                std::uint8_t* out = pane.row(channel, y);
                const int shift = 8 * channel;
                for (int x = 0; x < picture.width; ++x)
                    out[x] = std::uint8_t(std::uint32_t(picture.at(x, y)) >> shift);
            }
    });
    return pane;
}

}  // namespace kernels

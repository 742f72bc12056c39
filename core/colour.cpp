#include "colour.h"

#include <algorithm>

#include "runtime_error.h"

namespace {

ColourValue channel(std::int16_t value) {
    // A negative channel is a caller's mistake, as it is for the runtime this mirrors.
    if (value < 0) throw RuntimeError::invalid_argument();
    return std::min<ColourValue>(value, 255);
}

}  // namespace

ColourValue RGB(std::int16_t red, std::int16_t green, std::int16_t blue) {
    return channel(red) + 256 * channel(green) + 65536 * channel(blue);
}

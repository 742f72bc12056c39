#pragma once

#include <string>

#include "colour.h"

// The colour helpers every operation window shares.
namespace Module1 {

// Splits the decimal text of a colour value into its channels, through its hexadecimal text.
// Text that is not a decimal 32-bit integer gives -1 in every channel; nothing is thrown.
InTensity split_color(std::string text);

// |a - b| as a channel byte; a difference above 255 is cut to 255. Raises Overflow when the
// result cannot be a byte, which only a -1 channel can cause (abs_diff(-1, 255) is 256).
ChannelByte abs_diff(const std::int16_t& a, const std::int16_t& b);

}  // namespace Module1

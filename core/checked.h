#pragma once

#include <cstdint>

#include "colour.h"

// The runtime's integer rule in one place: arithmetic on 16-bit channel values is done wide, and a
// result that does not fit the narrow type raises the overflow error instead of wrapping.
using Integer = std::int16_t;

Integer to_integer(int wide);   // Overflow outside -32768..32767
ChannelByte to_byte(int wide);  // Overflow outside 0..255

inline Integer add(Integer a, Integer b) {
    return to_integer(int{a} + int{b});
}
inline Integer subtract(Integer a, Integer b) {
    return to_integer(int{a} - int{b});
}
inline Integer absolute(Integer a) {
    return to_integer(a < 0 ? -int{a} : int{a});
}

/*
 * Checks the range of an int before each narrowing cast, so no cast changes a value.
 */
#include "checked.h"

#include <limits>

#include "runtime_error.h"

Integer to_integer(int wide) {
    // absolute(-32768) arrives here as 32768, one above the maximum, and throws.
    if (wide < std::numeric_limits<Integer>::min() || wide > std::numeric_limits<Integer>::max())
        throw RuntimeError::overflow();
    return static_cast<Integer>(wide);
}

ChannelByte to_byte(int wide) {
    if (wide < 0 || wide > 255) throw RuntimeError::overflow();
    return static_cast<ChannelByte>(wide);
}

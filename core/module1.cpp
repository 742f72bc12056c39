#include "module1.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "checked.h"

namespace {

std::optional<std::int32_t> read_decimal(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// Upper-case hexadecimal, no leading zeros, into `digits`; returns how many. A negative value is
// written as its 32-bit two's complement, so -1 (a read outside a pane) becomes FFFFFFFF and
// splits to white.
std::size_t hexadecimal(std::int32_t value, char (&digits)[8]) {
    constexpr char alphabet[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);
    char reversed[8];
    std::size_t count = 0;
    do {
        reversed[count++] = alphabet[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
    return count;
}

// The value of each hexadecimal digit, -1 for any other character.
constexpr auto hex_digits = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::int8_t>(10 + i);
        values['a' + i] = static_cast<std::int8_t>(10 + i);
    }
    return values;
}();

std::optional<std::int16_t> read_hex_pair(const char* pair) {
    const int high = hex_digits[static_cast<unsigned char>(pair[0])];
    const int low = hex_digits[static_cast<unsigned char>(pair[1])];
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::int16_t>(high * 16 + low);
}

}  // namespace

namespace Module1 {

InTensity split_color(std::string text) {
    constexpr InTensity failed{-1, -1, -1};

    const auto value = read_decimal(text);
    if (!value) return failed;

    // Six digits BBGGRR: "000000" in front of the hexadecimal text, then the last six.
    char padded[6 + 8] = {'0', '0', '0', '0', '0', '0'};
    char digits[8];
    const std::size_t count = hexadecimal(*value, digits);
    std::memcpy(padded + 6, digits, count);
    const char* bbggrr = padded + 6 + count - 6;

    const auto blue = read_hex_pair(bbggrr);
    const auto green = read_hex_pair(bbggrr + 2);
    const auto red = read_hex_pair(bbggrr + 4);
    if (!blue || !green || !red) return failed;
    return {*red, *green, *blue};
}

ChannelByte abs_diff(const std::int16_t& a, const std::int16_t& b) {
    const Integer d = subtract(a, b);
    if (d > 255) return 255;
    if (d < 0) return to_byte(subtract(b, a));
    return to_byte(d);
}

}  // namespace Module1

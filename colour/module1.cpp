#include "module1.h"

#include <cctype>
#include <charconv>
#include <cstdint>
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

// Upper-case hexadecimal, no leading zeros. A negative value is written as its 32-bit two's
// complement, so -1 (a read outside a pane) becomes FFFFFFFF and splits to white.
std::string hexadecimal(std::int32_t value) {
    char digits[8];
    auto [stop, error] =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), 16);
    (void)error;  // eight digits always hold 32 bits
    std::string text(digits, stop);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::int16_t> read_hex_pair(const std::string& text, std::size_t position) {
    std::int16_t value = 0;
    const char* begin = text.data() + position;
    auto [stop, error] = std::from_chars(begin, begin + 2, value, 16);
    if (error != std::errc{} || stop != begin + 2) return std::nullopt;
    return value;
}

}  // namespace

namespace Module1 {

InTensity split_color(std::string text) {
    constexpr InTensity failed{-1, -1, -1};

    const auto value = read_decimal(text);
    if (!value) return failed;

    // Six digits BBGGRR: pad on the left, then keep the last six.
    const std::string padded = "000000" + hexadecimal(*value);
    const std::string bbggrr = padded.substr(padded.size() - 6);

    const auto blue = read_hex_pair(bbggrr, 0);
    const auto green = read_hex_pair(bbggrr, 2);
    const auto red = read_hex_pair(bbggrr, 4);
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

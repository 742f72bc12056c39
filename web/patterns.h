#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "picture.h"

// The pictures the page has without a file: the desktop's photograph and patterns, pixel for
// pixel, made without Qt.
namespace web {

// The most pixels a picture of the learner's may have: the memory a page may take.
inline constexpr std::int64_t LargestPicture = 16'000'000;

struct Pattern {
    const char* name;         // as the command line takes it
    const char* description;  // a short line, in English
};

// The photograph first, then the patterns, in the desktop's order.
const std::vector<Pattern>& patterns();
const Pattern* pattern_named(std::string_view name);
// The picture of a known name.
kernels::Picture pattern(std::string_view name);

// A Windows bitmap of 8 bits a pixel with a palette, as the photograph is stored; empty where
// the bytes are not one.
kernels::Picture from_bitmap(const std::uint8_t* bytes, std::size_t size);

}  // namespace web

/*
 * Reads kernels from text and writes them back, decides whether a kernel or a whole setup can be
 * computed with, and turns each choice into its name and back. parse_kernel fills a Kernel cell by
 * cell and hands it to kernel_fault, which setup_fault also runs on a setup's kernels, so typed
 * and assembled kernels meet the same limits. The fault functions return the first reason they
 * meet, or an empty string, and later checks lean on earlier ones. named finds a choice by
 * comparing the text with what name gives for each candidate.
 */
#include "kernel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace kernels {

namespace {

// Takes off spaces and tabs alone: a line break stays in the text and makes the number it touches
// fail to parse. The result is a view into the caller's characters and copies nothing.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The match is exact, capitals included. A choice left out of the array cannot be found, even if
// name has a word for it.
template <class Choice, std::size_t N>
std::optional<Choice> find(const std::array<Choice, N>& all, std::string_view text) {
    for (const Choice choice : all)
        if (text == name(choice)) return choice;
    return std::nullopt;
}

}  // namespace

std::optional<Kernel> parse_kernel(std::string_view text, std::string* error,
                                   std::optional<std::pair<int, int>> anchor) {
    // The caller may pass a null error and still learn from the empty result that the text was
    // refused. On success *error is left as it was.
    const auto fail = [error](std::string why) -> std::optional<Kernel> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    Kernel kernel;
    // A default Kernel is 1 × 1 with one weight of 1; left in place, that weight would come before
    // the first one read.
    kernel.weights.clear();
    kernel.height = 0;
    std::size_t row_start = 0;
    // The <= lets an empty text, or the end after a last ";", count as a row, which is then
    // refused as empty. In "1 2;" the first row ends at 3, so row_start becomes 4, equal to the
    // size, and the loop runs once more.
    while (row_start <= text.size()) {
        const std::size_t row_end = std::min(text.find(';', row_start), text.size());
        std::string_view row = trimmed(text.substr(row_start, row_end - row_start));
        int columns = 0;
        while (!row.empty()) {
            // One separator ends a word, and the blanks after it are trimmed below. So "1, 2" is
            // two weights, while "1,,2" yields an empty word and is refused.
            const std::size_t gap = row.find_first_of(" \t,");
            const std::string_view word = row.substr(0, gap);
            int weight = 0;
            // from_chars takes no leading "+", so one is stepped over when more follows it. The
            // end must be the word's own end, which refuses "1.5" and "3x", and a number too large
            // for an int comes back as an error status.
            const auto [end, status] =
                std::from_chars(word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0),
                                word.data() + word.size(), weight);
            if (status != std::errc() || end != word.data() + word.size() || word == "+")
                return fail("“" + std::string(word) + "” is not a whole number");
            kernel.weights.push_back(weight);
            ++columns;
            row = gap == std::string_view::npos ? std::string_view() : trimmed(row.substr(gap + 1));
        }
        if (columns == 0) return fail("a row of the kernel is empty");
        // A height of 0 marks the first row, whose length becomes the width the other rows must
        // match.
        if (kernel.height == 0) kernel.width = columns;
        if (columns != kernel.width)
            return fail("the rows of the kernel differ in length (" + std::to_string(kernel.width) +
                        " and " + std::to_string(columns) + ")");
        ++kernel.height;
        row_start = row_end + 1;
    }
    // The middle rounds down: 3 columns give 1, 4 columns also give 1, and 2 columns give 0.
    kernel.anchor_x = anchor ? anchor->first : (kernel.width - 1) / 2;
    kernel.anchor_y = anchor ? anchor->second : (kernel.height - 1) / 2;
    // The syntax is settled by now; this catches too many rows or columns, weights out of range,
    // and a given anchor outside the kernel.
    if (std::string fault = kernel_fault(kernel); !fault.empty()) return fail(fault);
    return kernel;
}

// The anchor is not written, so a kernel whose anchor is not the middle cell comes back the same
// only if parse_kernel is given that anchor as well. The weights must fill width × height, as at
// checks no bounds.
std::string kernel_text(const Kernel& kernel) {
    std::ostringstream out;
    for (int row = 0; row < kernel.height; ++row) {
        if (row) out << "; ";
        for (int column = 0; column < kernel.width; ++column)
            out << (column ? " " : "") << kernel.at(column, row);
    }
    return out.str();
}

std::string kernel_fault(const Kernel& kernel) {
    // The sides come first because the cell count below multiplies them: within these limits the
    // product is 49 at most and never negative.
    if (kernel.width < 1 || kernel.height < 1 || kernel.width > MaxSide || kernel.height > MaxSide)
        return "a kernel is 1 × 1 to 7 × 7, not " + std::to_string(kernel.width) + " × " +
               std::to_string(kernel.height);
    if (kernel.weights.size() != std::size_t(kernel.width * kernel.height))
        return "the kernel has " + std::to_string(kernel.weights.size()) + " weights for " +
               std::to_string(kernel.width) + " × " + std::to_string(kernel.height) + " cells";
    for (const int weight : kernel.weights)
        if (weight < -MaxWeight || weight > MaxWeight)
            return "the weight " + std::to_string(weight) + " is outside −99 … 99";
    // With the anchor on one of its cells, the kernel's window includes the pixel being computed.
    if (kernel.anchor_x < 0 || kernel.anchor_y < 0 || kernel.anchor_x >= kernel.width ||
        kernel.anchor_y >= kernel.height)
        return "the anchor (" + std::to_string(kernel.anchor_x) + ", " +
               std::to_string(kernel.anchor_y) + ") is not a cell of the kernel";
    return {};
}

std::string setup_fault(const Setup& setup) {
    if (std::string fault = kernel_fault(setup.x); !fault.empty()) return fault;
    if (setup.y)
        if (std::string fault = kernel_fault(*setup.y); !fault.empty()) return fault;
    if (setup.divisor < 1 || setup.divisor > MaxDivisor)
        return "the divisor " + std::to_string(setup.divisor) + " is outside 1 … 9999";
    if (setup.start < 0 || setup.start > 1) return "the first row drawn is 0 or 1";
    if (setup.noise.amount < 0 || setup.noise.amount > 50)
        return "the noise " + std::to_string(setup.noise.amount) + " is outside 0 … 50";
    // The seed is unsigned and has no lower bound to check; MaxSeed is cast so that both sides
    // compare as unsigned.
    if (setup.noise.seed > unsigned(MaxSeed))
        return "the seed " + std::to_string(setup.noise.seed) + " is outside 0 … " +
               std::to_string(MaxSeed);
    if (setup.threshold && (*setup.threshold < 0 || *setup.threshold > 255))
        return "the threshold " + std::to_string(*setup.threshold) + " is outside 0 … 255";
    if (setup.rank && setup.pair()) return "a rank filter ranks one kernel's cells, not a pair's";
    // With every weight 0 the neighbourhood would be empty, leaving no value to rank.
    if (setup.rank && std::all_of(setup.x.weights.begin(), setup.x.weights.end(),
                                  [](int weight) { return weight == 0; }))
        return "a rank filter ranks the cells whose weight is not 0, and this kernel has none";
    if (setup.zero_crossings && setup.pair())
        return "zero crossings are of a single kernel's sums, not a pair's";
    if (setup.zero_crossings && setup.rank)
        return "zero crossings are of a weighted sum; a rank filter's values are never below 0";
    if (setup.zero_crossings &&
        (*setup.zero_crossings < 0 || *setup.zero_crossings > MaxZeroCrossingStep))
        return "the zero crossings' step " + std::to_string(*setup.zero_crossings) +
               " is outside 0 … " + std::to_string(MaxZeroCrossingStep);
    if (setup.response && setup.rank)
        return "a rank filter is not a weighted sum and has no frequency response";
    return {};
}

const char* name(Rounding value) {
    return value == Rounding::TowardZero ? "zero" : "nearest";
}
const char* name(Mapping value) {
    // The order must follow the enum's, since the value is used as the index with no check. The
    // other tables below depend on their enums in the same way.
    static const char* names[] = {"abs", "clamp", "offset", "stretch"};
    return names[int(value)];
}
const char* name(Magnitude value) {
    static const char* names[] = {"sum", "euclid", "max"};
    return names[int(value)];
}
const char* name(GFrom value) {
    return value == GFrom::Panes ? "panes" : "sums";
}
const char* name(Border value) {
    static const char* names[] = {"white", "black", "replicate", "reflect", "wrap", "undrawn"};
    return names[int(value)];
}
const char* name(NoiseKind value) {
    static const char* names[] = {"none", "gaussian", "salt"};
    return names[int(value)];
}

const char* name(Rank value) {
    static const char* names[] = {"median", "min", "max", "range"};
    return names[int(value)];
}

// Each specialisation lists its enum's values by hand, so a new enumerator has to be added here as
// well as to its name. Text that matches none gives an empty optional.
template <>
std::optional<Rank> named(std::string_view text) {
    return find(std::array{Rank::Median, Rank::Min, Rank::Max, Rank::Range}, text);
}
template <>
std::optional<Rounding> named(std::string_view text) {
    return find(std::array{Rounding::TowardZero, Rounding::Nearest}, text);
}
template <>
std::optional<Mapping> named(std::string_view text) {
    return find(std::array{Mapping::Absolute, Mapping::Clamp, Mapping::Offset, Mapping::Stretch},
                text);
}
template <>
std::optional<Magnitude> named(std::string_view text) {
    return find(std::array{Magnitude::Sum, Magnitude::Euclid, Magnitude::Max}, text);
}
template <>
std::optional<GFrom> named(std::string_view text) {
    return find(std::array{GFrom::Panes, GFrom::Sums}, text);
}
template <>
std::optional<Border> named(std::string_view text) {
    return find(std::array{Border::White, Border::Black, Border::Replicate, Border::Reflect,
                           Border::Wrap, Border::Undrawn},
                text);
}
template <>
std::optional<NoiseKind> named(std::string_view text) {
    return find(std::array{NoiseKind::None, NoiseKind::Gaussian, NoiseKind::Salt}, text);
}

}  // namespace kernels

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kernel lab's arithmetic, without Qt: a kernel of integer weights and everything that turns
// its sums into a picture's bytes. The designed windows' kernels fit in it as they are.
namespace kernels {

inline constexpr int MaxSide = 7;
inline constexpr int MaxWeight = 99;
inline constexpr int MaxDivisor = 9999;
inline constexpr int MaxSeed = 999999;  // the noise's seed is 0 … MaxSeed everywhere

// Integer weights, `width` × `height`, row by row. The anchor is the cell laid over the pixel
// computed; the others are laid over its neighbours as they stand, which is correlation.
struct Kernel {
    int width = 1, height = 1;
    int anchor_x = 0, anchor_y = 0;
    std::vector<int> weights{1};

    int at(int column, int row) const { return weights[std::size_t(row * width + column)]; }
    friend bool operator==(const Kernel&, const Kernel&) = default;
};

// A kernel from rows of weights split by ";", the weights by spaces or commas: "1 0 -1; 2 0 -2;
// 1 0 -1". The anchor is the middle cell, rounded down, unless one is given. Empty with the
// reason when the text is not such a kernel.
std::optional<Kernel> parse_kernel(std::string_view text, std::string* error,
                                   std::optional<std::pair<int, int>> anchor = std::nullopt);
// The kernel as parse_kernel reads it.
std::string kernel_text(const Kernel& kernel);
// Why the kernel cannot be used (its size, a weight, its anchor), or empty.
std::string kernel_fault(const Kernel& kernel);

enum class Rounding { TowardZero, Nearest };  // nearest: halves away from zero
enum class Mapping { Absolute, Clamp, Offset, Stretch };
enum class Magnitude { Sum, Euclid, Max };
enum class GFrom { Panes, Sums };
enum class Border { White, Black, Replicate, Reflect, Wrap, Undrawn };
enum class NoiseKind { None, Gaussian, Salt };
// A rank filter: the kernel's cells whose weight is not 0 are a neighbourhood, and the result is
// its values' median (the lower middle of an even count), smallest, largest, or largest less
// smallest.
enum class Rank { Median, Min, Max, Range };
inline constexpr int MaxZeroCrossingStep = 9'999'999;  // far above any sum a kernel can make

struct Noise {
    NoiseKind kind = NoiseKind::None;
    int amount = 0;  // σ for Gaussian noise (0 … 50), a percentage of pixels for salt (0 … 50)
    unsigned seed = 1;
    friend bool operator==(const Noise&, const Noise&) = default;
};

// Everything the lab computes with.
struct Setup {
    Kernel x;                 // the single kernel, or Gx of a pair
    std::optional<Kernel> y;  // Gy of a pair
    int divisor = 1;
    Rounding rounding = Rounding::TowardZero;
    Mapping mapping = Mapping::Absolute;
    Magnitude magnitude = Magnitude::Sum;
    GFrom g_from = GFrom::Panes;
    Border border = Border::Replicate;
    // The first row and column drawn: the design's 3 × 3 windows start at 1 and leave row 0 and
    // column 0 undrawn.
    int start = 0;
    Noise noise;
    bool direction = false;        // a direction pane, for a pair
    std::optional<int> threshold;  // a binary edge pane at this value
    // The threshold chosen from the result's own values, Otsu's way; the lab fills in the value.
    bool otsu = false;
    // The kernel's cells ranked instead of weighed; no divisor, rounding or mapping then, as the
    // value is a byte already.
    std::optional<Rank> rank;
    // A pane of the sums' zero crossings, where the sum steps down past 0 by at least this much.
    std::optional<int> zero_crossings;
    bool response = false;  // panes of the kernels' frequency responses

    bool pair() const { return y.has_value(); }
    friend bool operator==(const Setup&, const Setup&) = default;
};

// Why the setup cannot be used, or empty.
std::string setup_fault(const Setup& setup);

// The names the command line and the setup files use for each choice.
const char* name(Rounding value);
const char* name(Mapping value);
const char* name(Magnitude value);
const char* name(GFrom value);
const char* name(Border value);
const char* name(NoiseKind value);
const char* name(Rank value);
template <class Choice>
std::optional<Choice> named(std::string_view text);

}  // namespace kernels

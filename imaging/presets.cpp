/*
 * Builds a fixed table of named kernel setups and looks its entries up by name. Small builders
 * turn literal weights into a Setup for one family of filters (the design's windows, derivatives,
 * brightness kernels, ranks), and make() pairs the results with a name and a description. The
 * table is built on the first call of presets() and kept unchanged, so preset_named() can hand out
 * pointers into it that outlast the call.
 */
#include "presets.h"

// Marks the descriptions for Qt's translation tools, which read this file too; the library
// itself has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kernels {

namespace {

// Rows are split by semicolons and weights by spaces. The result is dereferenced unchecked and no
// place for a reason is passed, so the text must be one that parse_kernel() accepts: this is for
// the literals of the table, not for input. Without an anchor the choice of the cell is left to
// parse_kernel().
Kernel kernel(std::string_view text, std::optional<std::pair<int, int>> anchor = std::nullopt) {
    return *parse_kernel(text, nullptr, anchor);
}

// The design's own choices: the absolute value, G from the panes, white outside.
Setup design(Kernel x, std::optional<Kernel> y, int start, int divisor = 1) {
    // The mapping, the rounding and the source of G are not assigned here: they are Setup's
    // defaults, so a change of those defaults changes these windows too.
    Setup s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.border = Border::White;
    // With 1, row 0 and column 0 stay undrawn, as the two 3 × 3 windows want; the 2 × 2 ones pass
    // 0.
    s.start = start;
    // The mean passes 9, the sum of its weights: nine pixels of 200 add up to 1800, and 1800 / 9
    // is 200 again.
    s.divisor = divisor;
    return s;
}

// A derivative: the absolute value, the edge pixel repeated.
Setup derivative(Kernel x, std::optional<Kernel> y = std::nullopt) {
    // The border and the mapping come from Setup's defaults. With no second kernel, as for the
    // Laplacians, y stays empty and the setup is not a pair.
    Setup s;
    s.x = std::move(x);
    s.y = std::move(y);
    return s;
}

// Smoothing and other kernels whose results are brightnesses: a plain cut, rounded to the
// nearest.
Setup brightness(Kernel x, int divisor = 1) {
    // To keep a flat area at its level the divisor has to equal the sum of the weights: gaussian-3
    // sums to 16, so a flat 100 gives 1600 / 16 = 100. Sharpen, emboss and identity sum to 1 and
    // use the default.
    Setup s;
    s.x = std::move(x);
    s.divisor = divisor;
    // Sharpening leaves the range of a byte: a pixel of 200 among neighbours of 100 gives 5 · 200
    // − 400 = 600, cut to 255, and one of 50 gives −150, cut to 0.
    s.mapping = Mapping::Clamp;
    s.rounding = Rounding::Nearest;
    return s;
}

// A rank filter over a full square: its cells ranked, not weighed.
Setup ranked(Kernel x, Rank rank) {
    // The weights of 1 just mark which cells take part; a 0 would leave its cell out of the
    // ranking. The divisor stays 1.
    Setup s = brightness(std::move(x));
    s.rank = rank;
    return s;
}

// The order here is the order of the listing, so a new preset goes after the design's four. Names
// and descriptions are pointers to literals and stay valid in copies of a Preset. The descriptions
// are marked, not translated, here.
std::vector<Preset> make() {
    // Puts the result at the top left cell of a kernel two cells wide or high: "-1 1" then reads
    // the pixel and its right neighbour, so 10 followed by 30 gives 20.
    const std::pair corner(0, 0);
    return {
        {"design-ordinary",
         QT_TRANSLATE_NOOP("kernels",
                           "the ordinary-derivative window: right minus this, below "
                           "minus this, white outside"),
         design(kernel("-1 1", corner), kernel("-1; 1", corner), 0)},
        {"design-roberts",
         QT_TRANSLATE_NOOP("kernels",
                           "the Roberts window: the two diagonals of each 2 × 2 cell, "
                           "white outside"),
         design(kernel("-1 0; 0 1", corner), kernel("0 -1; 1 0", corner), 0)},
        {"design-sobel",
         QT_TRANSLATE_NOOP("kernels",
                           "the \"Sobel\" window: every neighbour weighs 1 (Prewitt), "
                           "row 0 and column 0 undrawn, white outside"),
         design(kernel("-1 0 1; -1 0 1; -1 0 1"), kernel("-1 -1 -1; 0 0 0; 1 1 1"), 1)},
        {"design-mean",
         QT_TRANSLATE_NOOP("kernels",
                           "the averaging window: the 3 × 3 mean rounded toward zero, "
                           "row 0 and column 0 undrawn, white outside"),
         design(kernel("1 1 1; 1 1 1; 1 1 1"), std::nullopt, 1, 9)},
        {"sobel",
         QT_TRANSLATE_NOOP("kernels",
                           "textbook Sobel (Sobel and Feldman, 1968): the middle "
                           "neighbours weigh 2"),
         derivative(kernel("-1 0 1; -2 0 2; -1 0 1"), kernel("-1 -2 -1; 0 0 0; 1 2 1"))},
        {"prewitt",
         QT_TRANSLATE_NOOP("kernels",
                           "Prewitt (1970): every neighbour weighs 1; the design's "
                           "\"Sobel\" under its usual name"),
         derivative(kernel("-1 0 1; -1 0 1; -1 0 1"), kernel("-1 -1 -1; 0 0 0; 1 1 1"))},
        {"scharr",
         QT_TRANSLATE_NOOP("kernels",
                           "Scharr (2000): weights 3-10-3, turned more evenly in every "
                           "direction"),
         derivative(kernel("-3 0 3; -10 0 10; -3 0 3"), kernel("-3 -10 -3; 0 0 0; 3 10 3"))},
        {"roberts",
         QT_TRANSLATE_NOOP("kernels", "Roberts cross (1963): the two diagonals of a 2 × 2 cell"),
         derivative(kernel("1 0; 0 -1", corner), kernel("0 1; -1 0", corner))},
        {"laplacian-4",
         QT_TRANSLATE_NOOP("kernels",
                           "Laplacian, 4 neighbours: the second derivative across and "
                           "down"),
         derivative(kernel("0 1 0; 1 -4 1; 0 1 0"))},
        {"laplacian-8",
         QT_TRANSLATE_NOOP("kernels", "Laplacian, 8 neighbours: the diagonals as well"),
         derivative(kernel("1 1 1; 1 -8 1; 1 1 1"))},
        {"log-5",
         QT_TRANSLATE_NOOP("kernels",
                           "Laplacian of Gaussian, 5 × 5 (Marr and Hildreth, 1980): "
                           "smoothing and the second derivative at once"),
         derivative(kernel("0 0 -1 0 0; 0 -1 -2 -1 0; -1 -2 16 -2 -1; 0 -1 -2 -1 0; 0 0 -1 0 0"))},
        {"gaussian-3",
         QT_TRANSLATE_NOOP("kernels", "Gaussian 3 × 3: the binomial weights 1-2-1, divided by 16"),
         brightness(kernel("1 2 1; 2 4 2; 1 2 1"), 16)},
        {"gaussian-5",
         QT_TRANSLATE_NOOP("kernels",
                           "Gaussian 5 × 5: the binomial weights 1-4-6-4-1, divided "
                           "by 256"),
         brightness(kernel("1 4 6 4 1; 4 16 24 16 4; 6 24 36 24 6; 4 16 24 16 4; 1 4 6 4 1"), 256)},
        {"box-3", QT_TRANSLATE_NOOP("kernels", "box 3 × 3: the plain mean of 9 pixels"),
         brightness(kernel("1 1 1; 1 1 1; 1 1 1"), 9)},
        {"box-5", QT_TRANSLATE_NOOP("kernels", "box 5 × 5: the plain mean of 25 pixels"),
         brightness(kernel("1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1"), 25)},
        {"median-3",
         QT_TRANSLATE_NOOP("kernels",
                           "median 3 × 3: the middle of the 9 values sorted; removes salt and "
                           "pepper that a mean smears"),
         ranked(kernel("1 1 1; 1 1 1; 1 1 1"), Rank::Median)},
        {"median-5",
         QT_TRANSLATE_NOOP("kernels", "median 5 × 5: the middle of the 25 values sorted"),
         ranked(kernel("1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1; 1 1 1 1 1"), Rank::Median)},
        {"min-3",
         QT_TRANSLATE_NOOP("kernels",
                           "minimum 3 × 3: the darkest of 9 (erosion of the bright parts)"),
         ranked(kernel("1 1 1; 1 1 1; 1 1 1"), Rank::Min)},
        {"max-3",
         QT_TRANSLATE_NOOP("kernels",
                           "maximum 3 × 3: the brightest of 9 (dilation of the bright parts)"),
         ranked(kernel("1 1 1; 1 1 1; 1 1 1"), Rank::Max)},
        {"range-3",
         QT_TRANSLATE_NOOP("kernels",
                           "range 3 × 3: the brightest less the darkest of 9, the "
                           "morphological gradient"),
         ranked(kernel("1 1 1; 1 1 1; 1 1 1"), Rank::Range)},
        {"sharpen",
         QT_TRANSLATE_NOOP("kernels",
                           "sharpen: the pixel, plus its difference from its four "
                           "neighbours"),
         brightness(kernel("0 -1 0; -1 5 -1; 0 -1 0"))},
        {"emboss",
         QT_TRANSLATE_NOOP("kernels", "emboss: light from the top left, as in photo editors"),
         brightness(kernel("-2 -1 0; -1 1 1; 0 1 2"))},
        {"identity", QT_TRANSLATE_NOOP("kernels", "identity: the picture as it is"),
         brightness(kernel("0 0 0; 0 1 0; 0 0 0"))},
    };
}

}  // namespace

// Initialised once, at the first call, even when several threads arrive together.
const std::vector<Preset>& presets() {
    static const std::vector<Preset> all = make();
    return all;
}

const Preset* preset_named(std::string_view name) {
    // An exact comparison, upper and lower case apart; if two entries shared a name, the earlier
    // one would be found.
    for (const Preset& preset : presets())
        if (name == preset.name) return &preset;
    // Null is the answer for an unknown name, so the caller has to test it before use.
    return nullptr;
}

}  // namespace kernels

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "harris.h"
#include "kernel.h"

// How one channel of a result pixel is worked out by hand, read from what the window's own step
// noted: terms added up (or a magnitude of two values), then the steps that make the sum a byte.
// Worked again with one slip, it gives the values a learner most likely gets wrong.
namespace practice {

struct Working {
    struct Term {
        double value;  // what it adds: weight × cell, or the cell with its sign
        int weight;    // the kernel's weight; ±1 for the design's added and subtracted cells
        int cell;      // the value it weighs
    };
    struct Stage {
        enum Kind { Absolute, Divide, Clamp, Offset, Stretch, CutTop, CutByte, Round } kind;
        int a = 0, b = 0;  // the divisor; the stretch's smallest and largest
        kernels::Rounding rounding = kernels::Rounding::TowardZero;
    };

    bool magnitude = false;   // a pair's magnitude of terms[0] and terms[1], not their sum
    bool difference = false;  // one side taken from the other, as the design's kernels do
    kernels::Magnitude kind = kernels::Magnitude::Sum;
    // A rank filter's: the terms are the neighbourhood's values, ranked rather than added.
    std::optional<kernels::Rank> rank;
    std::vector<Term> terms;
    std::vector<Stage> stages;
    int result = 0;  // as the step gave it

    double sum() const;
    // The result worked out again from the terms: equal to `result` for every working read.
    int value() const;
};

enum class Slip {
    NoCut,          // the value before the cut at 255
    OtherOrder,     // the difference taken the other way round, its sign kept
    SignMissed,     // one term added with the wrong sign
    OtherRounding,  // the division rounded to the other whole number
    OtherSign,      // the whole result with the other sign: a minus kept or put on
    Unsorted,       // a rank filter's middle place taken from the values as they stand, unsorted
    NextPlace,      // the median's neighbour in the sorted values: the upper middle, or one up
    OtherEnd        // the smallest for the largest, or the other way; the largest for the range
};
struct Mistake {
    Slip slip;
    int value;
    int term = -1;  // for SignMissed: the term; for a part's slip: the part
    std::optional<Slip> part_slip = std::nullopt;  // the slip was made in this part, as G adds it
};

// The values the slips give, each once and none equal to the result: the missed cut first, then
// the slips made in `parts`, where given (the workings of the Gx and Gy a G adds up, carried
// through), then the other slips in the order of `Slip`.
std::vector<Mistake> mistakes(const Working& working,
                              const std::vector<std::optional<Working>>& parts = {});

// A pixel's R worked by hand from the Ix and Iy of each cell of its window, and k: the corners'
// own working, in 64 bits, as R · 100 is whole but far beyond an int.
struct HarrisWorking {
    struct Cell {
        int ix = 0, iy = 0;
        bool repeated = false;  // outside the picture: the nearest edge cell's, repeated
    };
    int side = 3;             // the window is side × side
    std::vector<Cell> cells;  // row by row from the top left, the pixel's own in the middle
    int k = 4;                // K: k = K / 100

    kernels::HarrisSums sums() const;
    std::int64_t response() const;  // R · 100 = 100 (Sxx · Syy − Sxy²) − K (Sxx + Syy)²
};

enum class HarrisSlip {
    KForgotten,       // the determinant alone, k's term left out
    KWhole,           // K taken for k: 4 for 0.04
    SxyNotSquared,    // Sxx · Syy − Sxy
    TraceNotSquared,  // k (Sxx + Syy), not its square
    KTermAdded,       // the determinant plus k's term
    NotDivided,       // R · 100 given as R
    CellSign          // one cell's Ix · Iy taken with the other sign
};
struct HarrisMistake {
    HarrisSlip slip;
    std::int64_t value;  // what it gives, as R · 100
    int cell = -1;       // for CellSign: the cell, in `cells`
};

// The values the slips give, as R · 100, each once and none equal to R, in the order of
// `HarrisSlip`; a slip whose value leaves 64 bits is left out.
std::vector<HarrisMistake> mistakes(const HarrisWorking& working);

}  // namespace practice

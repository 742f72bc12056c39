#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kernel.h"
#include "recorder.h"

// Each kind of step's operands by name, one record a kind. A pixel step notes its values as plain
// lists; `of` reads them back, and is the only code that knows where in a list each value lies.
// Kinds whose values are alike (the two roundings of a division) share the reading.
namespace steps::noted {

using Quantity = Recorder::Quantity;
using Computation = Recorder::Computation;

// The record of a step noted as `Record::kind`.
template <class Record>
Record read(const Computation& c) {
    return Record{Record::of(c)};
}

// |second − first|: the two cells of a plain difference, in the order they were read.
struct Difference {
    static constexpr Quantity kind = Quantity::Difference;
    int first, second, difference;
    static Difference of(const Computation& c);
};

// The cells one side of a kernel adds up, or a block's: the side added, the side subtracted, or
// the mean's block.
struct Cells {
    std::vector<int> cells;
    int sum;
    static Cells of(const Computation& c);
};
struct Added : Cells {
    static constexpr Quantity kind = Quantity::Added;
};
struct Subtracted : Cells {
    static constexpr Quantity kind = Quantity::Subtracted;
};
struct Sum : Cells {
    static constexpr Quantity kind = Quantity::Sum;
};

struct SideDifference {
    static constexpr Quantity kind = Quantity::SideDifference;
    int added, subtracted, difference;
    static SideDifference of(const Computation& c);
};

// The block's sum divided by 9.
struct Mean {
    static constexpr Quantity kind = Quantity::Mean;
    int sum, mean;
    static Mean of(const Computation& c);
};

struct Cut {
    static constexpr Quantity kind = Quantity::Cut;
    int value, cut;
    static Cut of(const Computation& c);
};

// G before the packing cuts it, for one channel.
struct GxPlusGy {
    static constexpr Quantity kind = Quantity::GxPlusGy;
    int gx, gy, sum;
    static GxPlusGy of(const Computation& c);
};

// One row of a kernel laid over the cells.
struct Products {
    static constexpr Quantity kind = Quantity::Products;
    struct Product {
        int weight, value;
    };
    std::vector<Product> products;
    int sum;
    static Products of(const Computation& c);
};

struct KernelSum {
    static constexpr Quantity kind = Quantity::KernelSum;
    std::vector<int> rows;  // each row's sum
    int sum;
    static KernelSum of(const Computation& c);
};

// Either rounding of the kernel's sum by its divisor.
struct Divided {
    kernels::Rounding rounding;
    int sum, divisor, quotient;
    static Divided of(const Computation& c);
};
struct DividedTowardZero : Divided {
    static constexpr Quantity kind = Quantity::DividedTowardZero;
};
struct DividedNearest : Divided {
    static constexpr Quantity kind = Quantity::DividedNearest;
};

// A sum made into a value a pane can show, one rule a kind.
struct Mapped {
    int value, mapped;
    static Mapped of(const Computation& c);
};
struct Absolute : Mapped {
    static constexpr Quantity kind = Quantity::Absolute;
};
struct ClampedBelow : Mapped {
    static constexpr Quantity kind = Quantity::ClampedBelow;
};
struct Offset : Mapped {
    static constexpr Quantity kind = Quantity::Offset;
};
struct CutToByte : Mapped {
    static constexpr Quantity kind = Quantity::CutToByte;
};

// The sum spread so that the pane's smallest is 0 and its largest 255.
struct Stretched {
    static constexpr Quantity kind = Quantity::Stretched;
    int value, low, high, stretched;
    static Stretched of(const Computation& c);
};

// G from a pair's Gx and Gy, by any of the three magnitudes.
struct Magnitude {
    kernels::Magnitude rule;
    int gx, gy, g;
    static Magnitude of(const Computation& c);
};
struct MagnitudeSum : Magnitude {
    static constexpr Quantity kind = Quantity::MagnitudeSum;
};
struct MagnitudeEuclid : Magnitude {
    static constexpr Quantity kind = Quantity::MagnitudeEuclid;
};
struct MagnitudeMax : Magnitude {
    static constexpr Quantity kind = Quantity::MagnitudeMax;
};

struct Thresholded {
    static constexpr Quantity kind = Quantity::Thresholded;
    int value, threshold;
    bool white;
    static Thresholded of(const Computation& c);
};

// The channels' sums of Gx and Gy, and the hue and brightness their direction is drawn in.
struct DirectionHue {
    static constexpr Quantity kind = Quantity::DirectionHue;
    double gx, gy, degrees, brightness;  // brightness 0 … 1
    static DirectionHue of(const Computation& c);
};

// One pass of the pipeline's Gaussian: along a row over grey values, or down the column over the
// rows' sums.
struct Gaussian {
    struct Term {
        double weight, value;
    };
    bool along_row;
    int row;  // along a row: which one
    std::vector<Term> terms;
    double sum;
    int rounded;  // down the column: the sum rounded to 8 bits
    static Gaussian of(const Computation& c);
};
struct GaussianRow : Gaussian {
    static constexpr Quantity kind = Quantity::GaussianRow;
};
struct GaussianColumn : Gaussian {
    static constexpr Quantity kind = Quantity::GaussianColumn;
};

struct GradientMagnitude {
    static constexpr Quantity kind = Quantity::GradientMagnitude;
    double gx, gy, magnitude;
    static GradientMagnitude of(const Computation& c);
};

struct GradientAngle {
    static constexpr Quantity kind = Quantity::GradientAngle;
    double gx, gy, degrees;
    int sector;  // 0 … 3 for 0° … 135°
    static GradientAngle of(const Computation& c);
};

// A magnitude against its neighbours behind and ahead along its sector.
struct Suppression {
    static constexpr Quantity kind = Quantity::Suppression;
    int sector, dx, dy;
    double magnitude, behind, ahead;
    bool kept;
    static Suppression of(const Computation& c);
};

struct Strength {
    static constexpr Quantity kind = Quantity::Strength;
    int low, high;
    double magnitude;  // the thinned one
    int strength;      // 0 none, 1 weak, 2 strong
    static Strength of(const Computation& c);
};

// A weak pixel's chain of weak pixels to a strong one, the strong one last.
struct Chain {
    static constexpr Quantity kind = Quantity::Chain;
    struct Point {
        int x, y;
    };
    std::vector<Point> path;
    int strength;  // as Strength gives it
    bool kept;
    static Chain of(const Computation& c);
};

// The values a rank filter ranks, as read.
struct Neighbourhood {
    static constexpr Quantity kind = Quantity::Neighbourhood;
    std::vector<int> values;
    int count;
    static Neighbourhood of(const Computation& c);
};

struct Ranked {
    static constexpr Quantity kind = Quantity::Ranked;
    kernels::Rank rank;
    int place;  // of the value taken among the sorted; -1 for the range's two ends
    std::vector<int> sorted;
    int chosen;
    static Ranked of(const Computation& c);
};

// The lab's zero crossing at one pixel: its sum against the sums of the four around it.
struct ZeroCrossing {
    static constexpr Quantity kind = Quantity::ZeroCrossing;
    enum Side { Above, Left, Right, Below };
    struct Neighbour {
        bool inside;
        int sum;
    };
    int sum, step;
    bool grey;                        // laid over each pixel's grey
    int crossed;                      // the first side found crossing (a Side), -1 for none
    std::array<Neighbour, 4> around;  // in the order of Side
    bool white;
    static ZeroCrossing of(const Computation& c);
};

// One cell of a kernel's frequency response.
struct Frequency {
    static constexpr Quantity kind = Quantity::Frequency;
    int x, y;
    double across, down;   // cycles a pixel
    double size, largest;  // |H| here, and the largest |H|
    int shown;
    static Frequency of(const Computation& c);
};

// The corners' steps: one cell's Sobel sums and products, the window's sums, R from them, the
// R pane's byte, and whether the pixel is a corner. Their values beyond an int are exact.
struct HarrisCell {
    static constexpr Quantity kind = Quantity::HarrisCell;
    int x, y, ix, iy;
    static HarrisCell of(const Computation& c);
};

struct HarrisWindow {
    static constexpr Quantity kind = Quantity::HarrisWindow;
    int window;  // its side
    std::int64_t sxx, syy, sxy;
    static HarrisWindow of(const Computation& c);
};

struct HarrisResponse {
    static constexpr Quantity kind = Quantity::HarrisResponse;
    int k;                                      // K, k = K / 100
    std::int64_t determinant, trace, response;  // response: R · 100
    static HarrisResponse of(const Computation& c);
};

struct HarrisShown {
    static constexpr Quantity kind = Quantity::HarrisShown;
    std::int64_t response, largest;  // R · 100
    int shown;
    static HarrisShown of(const Computation& c);
};

struct HarrisVerdict {
    static constexpr Quantity kind = Quantity::HarrisVerdict;
    int verdict;  // kernels::HarrisVerdict
    int by_x, by_y;
    int threshold;  // t, percent
    std::int64_t response, least, largest, by_response;
    bool corner;
    static HarrisVerdict of(const Computation& c);
};

// An edge pixel's row in one column of the accumulator: ρ = ⌊(x · C + y · S + 2048) / 4096⌋.
struct HoughVote {
    static constexpr Quantity kind = Quantity::HoughVote;
    int x, y, theta, cos, sin, sum, rho;
    static HoughVote of(const Computation& c);
};

// A cell of the accumulator: its votes, shown against the largest count.
struct HoughCell {
    static constexpr Quantity kind = Quantity::HoughCell;
    int theta, rho, votes, largest, voters_shown, shown;
    static HoughCell of(const Computation& c);
};

// Whether a cell is a line, and why not.
struct HoughPeak {
    static constexpr Quantity kind = Quantity::HoughPeak;
    enum Why { Line, TooFew, NearMore, NearEarlier, BeyondMost };
    int least, votes;
    Why why;
    int near_theta, near_rho, near_votes;  // the cell near it that wins, for NearMore, NearEarlier
    int place;                             // among the lines kept, from 0; -1 for none
    int most;                              // the most lines kept
    static HoughPeak of(const Computation& c);
};

// A pixel of the lines pane: the first kept line through it, or its grey.
struct HoughLinePixel {
    static constexpr Quantity kind = Quantity::HoughLinePixel;
    int kept, place, theta, rho, votes, grey;
    static HoughLinePixel of(const Computation& c);
};

}  // namespace steps::noted

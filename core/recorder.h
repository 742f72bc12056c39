#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "colour.h"
#include "pane_role.h"

// What one result pixel took, noted by the window's own pixel step as it computes it: every cell
// it read and every value it worked out on the way. A step with no recorder notes nothing.
class Recorder {
public:
    // A value worked out for one channel (0 red, 1 green, 2 blue) from its operands.
    enum class Quantity {
        Difference,      // |operands[1] − operands[0]|, the two cells of a plain difference
        Added,           // the sum of the side a kernel adds
        Subtracted,      // the sum of the side it subtracts
        SideDifference,  // |added − subtracted|
        Sum,             // the sum of a block
        Mean,            // the block's sum divided by 9, rounded toward zero
        Cut,             // a value cut at 255
        GxPlusGy,        // the sum of the Gx and Gy pixels, before the packing cuts it
        // The kernel lab's steps.
        Products,           // one row of the kernel: weight, value, weight, value …; its sum
        KernelSum,          // the rows' sums; the kernel's sum
        DividedTowardZero,  // sum, divisor; the quotient rounded toward zero
        DividedNearest,     // sum, divisor; the quotient rounded to the nearest, halves away
        Absolute,           // v; |v|
        ClampedBelow,       // v; v below 0 taken as 0
        Offset,             // v; v + 128
        Stretched,          // v, the pane's smallest, its largest; v spread over 0 … 255
        CutToByte,          // v; v cut to 0 … 255
        MagnitudeSum,       // gx, gy; |gx| + |gy|
        MagnitudeEuclid,    // gx, gy; √(gx² + gy²), rounded to the nearest
        MagnitudeMax,       // gx, gy; the larger of |gx| and |gy|
        Thresholded,        // v, the threshold; 255 where v is at least the threshold, else 0
        DirectionHue,  // reals: gx, gy (the sums, channels added), the angle, the brightness 0 … 1
        // The edge pipeline's steps, on one grey channel; their real numbers in `reals`.
        GaussianRow,        // reals: weight, value, weight, value …, then the sum
        GaussianColumn,     // reals as GaussianRow; result: the sum rounded to 8 bits
        GradientMagnitude,  // reals: gx, gy, √(gx² + gy²)
        GradientAngle,  // reals: gx, gy, the angle; result: the sector, 0 … 3 for 0° … 135°
        Suppression,    // operands: the sector, dx, dy; reals: this, behind, ahead; kept
        Strength,       // operands: low, high; reals: the thinned magnitude; 0, 1 or 2
        Chain,          // operands: x, y of each pixel to a strong one; result: kept
        // The kernel lab's again.
        Neighbourhood,  // the values a rank filter ranks, as read; result: how many
        Ranked,         // operands: the rank (kernels::Rank), the place or -1, the sorted values
        // operands: the sum, the step, grey (0/1), the first neighbour that crosses (0 above, 1
        // left, 2 right, 3 below; -1 for none), then each neighbour's: inside (0/1), its sum
        ZeroCrossing,
        Frequency,  // operands: the cell; reals: cycles a pixel across, down, |H|, the largest
        // The corners' steps, on one grey channel; their 64-bit values in `wide`.
        HarrisCell,      // operands: x, y, Ix, Iy of one cell; result: none (0)
        HarrisWindow,    // operands: the window's side; wide: Sxx, Syy, Sxy
        HarrisResponse,  // operands: K; wide: the determinant, the trace, R · 100
        HarrisShown,     // wide: R · 100, the largest R · 100; result: the byte shown
        // operands: the verdict (kernels::HarrisVerdict), the neighbour's x, y (-1: none), t;
        // wide: R · 100, the least R · 100 a corner has, the largest, the neighbour's
        // R · 100; result: 1 for a corner
        HarrisVerdict,
        // The edge pipeline's straight lines (the Hough transform), on the edges.
        HoughVote,  // operands: x, y, θ, C(θ), S(θ), x · C + y · S; result: its row ρ
        // operands: θ, ρ, the votes, the largest count, the voters shown; result: the byte shown
        HoughCell,
        // operands: the least votes, the votes, why (0 a line, 1 too few, 2 a cell near with
        // more, 3 an earlier one near with as many, 4 beyond the most kept), the nearer cell's
        // θ, ρ and votes, the line's place among those kept (-1 none), the most kept
        HoughPeak,
        // operands: the lines kept, the place of the first through the pixel (-1 none), its θ, ρ
        // and votes, the grey; result: the colour drawn
        HoughLinePixel,
        Count  // not a kind: how many there are, for the tables that hold one row a kind
    };
    static constexpr int QuantityCount = int(Quantity::Count);
    struct Reading {
        Role pane;  // the pane it came from
        float x, y;
        ColourValue value;     // as the pane answered: NoPixel outside it
        InTensity cell;        // as the window split it
        int weight = 0;        // in the kernel, set by the step that used it
        float from_x, from_y;  // where the value was taken: elsewhere when a border rule moves it
        double real = -1;      // the exact value, where a step compares reals (not below 0)
    };
    struct Computation {
        Quantity what;
        int channel;
        std::vector<int> operands;
        int result;
        std::vector<double> reals = {};
        std::vector<std::int64_t> wide = {};  // values beyond an int, exact
    };

    void read(Role pane, float x, float y, ColourValue value) {
        reads.push_back({pane, x, y, value, {}, 0, x, y});
    }
    // A read of (x, y) answered from (from_x, from_y); `value` is NoPixel when (x, y) lies
    // outside the picture, whatever the border rule gave.
    void read_from(Role pane, float x, float y, float from_x, float from_y, ColourValue value) {
        reads.push_back({pane, x, y, value, {}, 0, from_x, from_y});
    }
    void split(const InTensity& cell) {
        if (!reads.empty()) reads.back().cell = cell;
    }
    // The exact value behind the last read's cell, shown as the step uses it.
    void exact(double value) {
        if (!reads.empty()) reads.back().real = value;
    }
    // The weights of the last reads, in the order they were read.
    void weigh(std::initializer_list<int> weights) {
        auto read = reads.end() - static_cast<long>(weights.size());
        for (const int weight : weights) (read++)->weight = weight;
    }
    void note(Quantity what, int channel, std::vector<int> operands, int result,
              std::vector<double> reals = {}) {
        steps.push_back({what, channel, std::move(operands), result, std::move(reals)});
    }
    void note_wide(Quantity what, std::vector<int> operands, std::vector<std::int64_t> wide,
                   int result) {
        steps.push_back({what, 0, std::move(operands), result, {}, std::move(wide)});
    }

    std::vector<Reading> reads;
    std::vector<Computation> steps;
    // The border rule the step read outside the picture by, as the kernel lab numbers its rules;
    // -1 where the step has no rule of its own (the design's white outside).
    int border = -1;
    // Where the rule is not the lab's (the edge pipeline's edge pixel repeated): tells the rule,
    // without the lab's products and sources in what is written out.
    bool pipeline = false;

    // Filled in by the window: whether any pass draws the pixel, whether it has been computed
    // yet, and what the step gave.
    bool drawn = false;
    bool computed = false;
    ColourValue result = NoPixel;
};

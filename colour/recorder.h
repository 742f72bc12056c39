#pragma once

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
    };
    struct Reading {
        Role pane;  // the pane it came from
        float x, y;
        ColourValue value;  // as the pane answered: NoPixel outside it
        InTensity cell;     // as the window split it
        int weight = 0;     // in the kernel, set by the step that used it
    };
    struct Computation {
        Quantity what;
        int channel;
        std::vector<int> operands;
        int result;
    };

    void read(Role pane, float x, float y, ColourValue value) {
        reads.push_back({pane, x, y, value, {}, 0});
    }
    void split(const InTensity& cell) {
        if (!reads.empty()) reads.back().cell = cell;
    }
    // The weights of the last reads, in the order they were read.
    void weigh(std::initializer_list<int> weights) {
        auto read = reads.end() - static_cast<long>(weights.size());
        for (const int weight : weights) (read++)->weight = weight;
    }
    void note(Quantity what, int channel, std::vector<int> operands, int result) {
        steps.push_back({what, channel, std::move(operands), result});
    }

    std::vector<Reading> reads;
    std::vector<Computation> steps;

    // Filled in by the window: whether any pass draws the pixel, whether it has been computed
    // yet, and what the step gave.
    bool drawn = false;
    bool computed = false;
    ColourValue result = NoPixel;
};

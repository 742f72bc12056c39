/*
 * Turns the plain lists a recorded step carries into a record with named fields. Each of() takes
 * its values from fixed places in the operands, the reals or the wide list, and the step's result
 * where the record has a field for it. The order read here has to match the order in which the
 * step was noted; swapped ints would compile unnoticed. Single values are read through at(), which
 * gives 0 past a list's end, while lists of varying length are copied or walked in pairs. No state
 * is kept between calls.
 */
#include "step_records.h"

namespace steps::noted {

namespace {

// A noted value by its place; 0 where a step noted fewer.
int at(const std::vector<int>& values, std::size_t i) {
    // The list's element type picks the overload, so a wide value keeps its 64 bits and a real its
    // fraction; the braces in of() then refuse to compile if one is put into an int field.
    return i < values.size() ? values[i] : 0;
}
double at(const std::vector<double>& values, std::size_t i) {
    return i < values.size() ? values[i] : 0.0;
}

std::int64_t at(const std::vector<std::int64_t>& values, std::size_t i) {
    return i < values.size() ? values[i] : 0;
}

}  // namespace

Difference Difference::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), c.result};
}

Cells Cells::of(const Computation& c) {
    return {c.operands, c.result};
}

SideDifference SideDifference::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), c.result};
}

Mean Mean::of(const Computation& c) {
    return {at(c.operands, 0), c.result};
}

Cut Cut::of(const Computation& c) {
    return {at(c.operands, 0), c.result};
}

GxPlusGy GxPlusGy::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), c.result};
}

// Weight, value, weight, value …
Products Products::of(const Computation& c) {
    Products p{{}, c.result};
    // Stopping at i + 1 < size leaves out a weight with no value after it, and needs no
    // subtraction that would wrap on an empty list. Operands -1, 10, 2, 20 give the pairs (-1, 10)
    // and (2, 20).
    for (std::size_t i = 0; i + 1 < c.operands.size(); i += 2)
        p.products.push_back({c.operands[i], c.operands[i + 1]});
    return p;
}

KernelSum KernelSum::of(const Computation& c) {
    return {c.operands, c.result};
}

Divided Divided::of(const Computation& c) {
    // A kind other than DividedNearest reads as TowardZero, so only the two division kinds may
    // come here.
    return {c.what == Quantity::DividedNearest ? kernels::Rounding::Nearest
                                               : kernels::Rounding::TowardZero,
            at(c.operands, 0), at(c.operands, 1), c.result};
}

Mapped Mapped::of(const Computation& c) {
    return {at(c.operands, 0), c.result};
}

Stretched Stretched::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.operands, 2), c.result};
}

Magnitude Magnitude::of(const Computation& c) {
    return {c.what == Quantity::MagnitudeSum      ? kernels::Magnitude::Sum
            : c.what == Quantity::MagnitudeEuclid ? kernels::Magnitude::Euclid
                                                  : kernels::Magnitude::Max,
            at(c.operands, 0), at(c.operands, 1), c.result};
}

Thresholded Thresholded::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), c.result != 0};
}

DirectionHue DirectionHue::of(const Computation& c) {
    return {at(c.reals, 0), at(c.reals, 1), at(c.reals, 2), at(c.reals, 3)};
}

// Reals: weight, value, weight, value …, then the sum.
Gaussian Gaussian::of(const Computation& c) {
    Gaussian g{c.what == Quantity::GaussianRow,
               at(c.operands, 0),
               {},
               c.reals.empty() ? 0.0 : c.reals.back(),
               c.result};
    // The last real is the sum, so i + 2 < size keeps it out of the terms: of five reals, 0 to 3
    // make two terms and 4 is the sum.
    for (std::size_t i = 0; i + 2 < c.reals.size(); i += 2)
        g.terms.push_back({c.reals[i], c.reals[i + 1]});
    return g;
}

GradientMagnitude GradientMagnitude::of(const Computation& c) {
    return {at(c.reals, 0), at(c.reals, 1), at(c.reals, 2)};
}

GradientAngle GradientAngle::of(const Computation& c) {
    return {at(c.reals, 0), at(c.reals, 1), at(c.reals, 2), c.result};
}

Suppression Suppression::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.operands, 2), at(c.reals, 0),
            at(c.reals, 1),    at(c.reals, 2),    c.result != 0};
}

Strength Strength::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.reals, 0), c.result};
}

// x, y of each pixel on the way; the reals: the pixel's own strength.
Chain Chain::of(const Computation& c) {
    // The strength lies among the reals, and without the cast to int the braces would not compile.
    Chain chain{{}, int(at(c.reals, 0)), c.result != 0};
    for (std::size_t i = 0; i + 1 < c.operands.size(); i += 2)
        chain.path.push_back({c.operands[i], c.operands[i + 1]});
    return chain;
}

Neighbourhood Neighbourhood::of(const Computation& c) {
    return {c.operands, c.result};
}

// The rank, the place, then the sorted values.
Ranked Ranked::of(const Computation& c) {
    const auto& o = c.operands;
    // begin() + 2 is valid only with two operands or more, hence the size check; a step without
    // sorted values gives an empty list.
    return {kernels::Rank(at(o, 0)), at(o, 1),
            o.size() > 2 ? std::vector<int>(o.begin() + 2, o.end()) : std::vector<int>{}, c.result};
}

// The sum, the step, grey, the side crossed, then each side's: inside, its sum.
ZeroCrossing ZeroCrossing::of(const Computation& c) {
    const auto& o = c.operands;
    ZeroCrossing z{at(o, 0), at(o, 1), at(o, 2) != 0, at(o, 3), {}, c.result != 0};
    // Side i lies at places 4 + 2i and 5 + 2i: Above at 4 and 5, Below at 10 and 11. A side that
    // was not noted reads as outside, with sum 0.
    for (std::size_t i = 0; i < z.around.size(); ++i)
        z.around[i] = {at(o, 4 + 2 * i) != 0, at(o, 5 + 2 * i)};
    return z;
}

Frequency Frequency::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.reals, 0), at(c.reals, 1),
            at(c.reals, 2),    at(c.reals, 3),    c.result};
}

HarrisCell HarrisCell::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.operands, 2), at(c.operands, 3)};
}

HarrisWindow HarrisWindow::of(const Computation& c) {
    return {at(c.operands, 0), at(c.wide, 0), at(c.wide, 1), at(c.wide, 2)};
}

HarrisResponse HarrisResponse::of(const Computation& c) {
    return {at(c.operands, 0), at(c.wide, 0), at(c.wide, 1), at(c.wide, 2)};
}

HarrisShown HarrisShown::of(const Computation& c) {
    return {at(c.wide, 0), at(c.wide, 1), c.result};
}

HarrisVerdict HarrisVerdict::of(const Computation& c) {
    return {at(c.operands, 0), at(c.operands, 1), at(c.operands, 2),
            at(c.operands, 3), at(c.wide, 0),     at(c.wide, 1),
            at(c.wide, 2),     at(c.wide, 3),     c.result != 0};
}

HoughVote HoughVote::of(const Computation& c) {
    const auto& o = c.operands;
    return {at(o, 0), at(o, 1), at(o, 2), at(o, 3), at(o, 4), at(o, 5), c.result};
}

HoughCell HoughCell::of(const Computation& c) {
    const auto& o = c.operands;
    return {at(o, 0), at(o, 1), at(o, 2), at(o, 3), at(o, 4), c.result};
}

HoughPeak HoughPeak::of(const Computation& c) {
    const auto& o = c.operands;
    // Place 2 is cast straight to Why, so the order of its enumerators is part of how the step is
    // noted.
    return {at(o, 0), at(o, 1), HoughPeak::Why(at(o, 2)), at(o, 3), at(o, 4), at(o, 5),
            at(o, 6), at(o, 7)};
}

HoughLinePixel HoughLinePixel::of(const Computation& c) {
    const auto& o = c.operands;
    return {at(o, 0), at(o, 1), at(o, 2), at(o, 3), at(o, 4), at(o, 5)};
}

}  // namespace steps::noted

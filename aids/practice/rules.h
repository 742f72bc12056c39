#pragma once

#include <QStringList>
#include <vector>

#include "hand_working.h"

struct Explanation;

// The rules a pixel was worked out by, in words a learner can follow on paper: each kernel with
// its divisor, the rounding, the mapping, the cut, G's formula, the Gaussian's weights, and, where
// the step reads a cell outside the picture, what that read gives. Read from what the window's
// own step noted.
namespace practice {

QStringList rules_of(const Explanation& explanation);

// The rules R is worked by from its window's Ix and Iy: the sums, R with k, and where a cell of
// the window lies outside the picture, what it holds.
QStringList rules_of(const HarrisWorking& working);

// What a pipeline exercise's second pass weighs: the first pass's result of each row down the
// pixel's column, with its weight. Empty for any other step.
struct ColumnTerm {
    int row;
    double weight, value;
};
std::vector<ColumnTerm> column_terms(const Explanation& explanation);

// The sentence that introduces those terms on a sheet. Empty for any other step.
QStringList column_values(const Explanation& explanation);

}  // namespace practice

#pragma once

#include <QStringList>

struct Explanation;

// The rules a pixel was worked out by, in words a learner can follow on paper: each kernel with
// its divisor, the rounding, the mapping, the cut, G's formula, the Gaussian's weights, and what
// a read outside the picture gives. Read from what the window's own step noted.
namespace practice {

QStringList rules_of(const Explanation& explanation);

// What a pipeline exercise needs besides the rules: the first pass's results down the column,
// which the second pass weighs. Empty for any other step.
QStringList column_values(const Explanation& explanation);

}  // namespace practice

/*
 * Replays a pixel's arithmetic from the steps a recorder noted, both as it was done and with one
 * slip in it. working_of turns one channel's steps into a list of terms and an ordered list of
 * stages, and work runs their sum through those stages. Working::value and mistakes both go
 * through work, so the right value and the wrong ones come from the same arithmetic and differ
 * only by the slip. The order of the recorded steps matters, since it becomes the order of the
 * stages.
 */
#include "working.h"

#include <algorithm>
#include <cmath>

#include "lab.h"
#include "recorder.h"

namespace practice {

namespace {

using Quantity = Recorder::Quantity;
using Stage = Working::Stage;

// What may differ from the step's own way of working.
struct Variation {
    // False skips both CutTop and CutByte; the Clamp stage still applies.
    bool cut = true;
    bool absolute_negative = false;  // the absolute value replaced by −|v|
    int flipped = -1;                // the Divide or Round stage rounded the other way
};

// Gives the whole number on the other side of `exact`: 3.5 rounded to 4 gives 3, and −3.5 rounded
// to −3 gives −4. A whole `exact` has no other side and comes back as `rounded`, which mistakes
// then drops as equal to the right value.
int other_rounding(double exact, int rounded) {
    if (exact == std::floor(exact)) return rounded;
    return rounded == int(std::floor(exact)) ? int(std::ceil(exact)) : int(std::floor(exact));
}

// The sum is passed apart from the terms so that mistakes can hand in an altered one. A magnitude
// ignores it and reads the first two terms instead, so it must have at least two.
int work(const Working& w, double sum, const Variation& v = {}) {
    double value = sum;
    if (w.magnitude)
        value = kernels::magnitude_of(w.kind, int(w.terms[0].value), int(w.terms[1].value));
    for (std::size_t i = 0; i < w.stages.size(); ++i) {
        const Stage& s = w.stages[i];
        // The default of −1 matches no index, so nothing is flipped.
        const bool flip = int(i) == v.flipped;
        switch (s.kind) {
            case Stage::Absolute:
                value = v.absolute_negative ? -std::abs(value) : std::abs(value);
                break;
            case Stage::Divide: {
                // The division takes a whole number, while the flip below needs the quotient with
                // its fraction to know which two integers lie around it.
                const int q = kernels::divide(long(std::lround(value)), s.a, s.rounding);
                value = flip ? other_rounding(value / s.a, q) : q;
                break;
            }
            case Stage::Round: {
                const int r = int(std::lround(value));
                value = flip ? other_rounding(value, r) : r;
                break;
            }
            case Stage::Clamp:
                value = std::max(value, 0.0);
                break;
            case Stage::Offset:
                value += 128;
                break;
            case Stage::Stretch:
                value = kernels::stretched(int(value), s.a, s.b);
                break;
            case Stage::CutTop:
                // Bounds the top alone, so a negative value passes through, unlike CutByte.
                if (v.cut) value = std::min(value, 255.0);
                break;
            case Stage::CutByte:
                if (v.cut) value = std::clamp(value, 0.0, 255.0);
                break;
        }
    }
    return int(std::lround(value));
}

void add_terms(Working& w, const std::vector<int>& cells, int sign) {
    for (const int cell : cells) w.terms.push_back({double(sign * cell), sign, cell});
}

}  // namespace

double Working::sum() const {
    double total = 0;
    for (const Term& t : terms) total += t.value;
    return total;
}

int Working::value() const {
    return work(*this, sum());
}

// Gives nothing when the channel has no steps, when no terms remain, or when a step is not
// arithmetic that can be replayed.
std::optional<Working> working_of(const Recorder& recorder, int channel) {
    Working w;
    bool any = false;
    // With every step in channel 0, whichever channel was asked for is answered from channel 0.
    const bool grey_step = std::none_of(recorder.steps.begin(), recorder.steps.end(),
                                        [](const auto& c) { return c.channel != 0; });
    if (grey_step) channel = 0;
    for (const Recorder::Computation& c : recorder.steps) {
        if (c.channel != channel) continue;
        const auto& o = c.operands;
        any = true;
        // Overwritten at each step, so the last one's result stays.
        w.result = c.result;
        switch (c.what) {
            case Quantity::Difference:  // |operands[1] − operands[0]|
                w.terms.push_back({double(o[1]), 1, o[1]});
                w.terms.push_back({double(-o[0]), -1, o[0]});
                w.stages.push_back({Stage::Absolute});
                w.difference = true;
                break;
            case Quantity::Added:
                add_terms(w, o, +1);
                break;
            case Quantity::Subtracted:
                add_terms(w, o, -1);
                break;
            case Quantity::SideDifference:
                w.stages.push_back({Stage::Absolute});
                w.difference = true;
                break;
            case Quantity::Sum:
                add_terms(w, o, +1);
                break;
            case Quantity::Mean:
                w.stages.push_back({Stage::Divide, 9});
                break;
            case Quantity::Cut:
                w.stages.push_back({Stage::CutTop});
                break;
            case Quantity::GxPlusGy:
                add_terms(w, o, +1);
                w.stages.push_back({Stage::CutTop});
                // The noted result may exceed 255; capping it keeps it in step with the CutTop
                // stage just added.
                w.result = std::min(c.result, 255);
                break;
            case Quantity::Products:
                // Operands come in pairs of weight and cell, and zero weights are left out: −1,
                // 50, 0, 80, 2, 60 gives the terms −50 and 120, with the sum 70.
                for (std::size_t i = 0; i + 1 < o.size(); i += 2)
                    if (o[i] != 0) w.terms.push_back({double(o[i]) * o[i + 1], o[i], o[i + 1]});
                break;
            // Adds no stage, because the sum is worked out again from the terms.
            case Quantity::KernelSum:
                break;
            case Quantity::DividedTowardZero:
            case Quantity::DividedNearest:
                w.stages.push_back({Stage::Divide, o[1], 0,
                                    c.what == Quantity::DividedNearest
                                        ? kernels::Rounding::Nearest
                                        : kernels::Rounding::TowardZero});
                break;
            case Quantity::Absolute:
                w.stages.push_back({Stage::Absolute});
                break;
            case Quantity::ClampedBelow:
                w.stages.push_back({Stage::Clamp});
                break;
            case Quantity::Offset:
                w.stages.push_back({Stage::Offset});
                break;
            case Quantity::Stretched:
                w.stages.push_back({Stage::Stretch, o[1], o[2]});
                break;
            case Quantity::CutToByte:
                w.stages.push_back({Stage::CutByte});
                break;
            case Quantity::MagnitudeSum:
            case Quantity::MagnitudeEuclid:
            case Quantity::MagnitudeMax:
                // G from two values: what came before belongs to its Gx and Gy.
                w = Working{};
                w.magnitude = true;
                w.kind = c.what == Quantity::MagnitudeSum      ? kernels::Magnitude::Sum
                         : c.what == Quantity::MagnitudeEuclid ? kernels::Magnitude::Euclid
                                                               : kernels::Magnitude::Max;
                w.terms = {{double(o[0]), 1, o[0]}, {double(o[1]), 1, o[1]}};
                // Set again because the reset above wiped the result stored before the switch.
                w.result = c.result;
                break;
            case Quantity::GaussianRow:
                break;  // the first pass: its results are the column's terms
            case Quantity::GaussianColumn: {
                const auto& r = c.reals;
                // Replaces whatever terms came before. The loop stops short of the last real,
                // which belongs to no pair. Weight 0 marks these terms so that mistakes tries no
                // missed sign on them.
                w.terms.clear();
                for (std::size_t i = 0; i + 2 < r.size(); i += 2)
                    w.terms.push_back({r[i] * r[i + 1], 0, int(std::lround(r[i + 1]))});
                w.stages = {{Stage::Round}, {Stage::CutByte}};
                break;
            }
            default:
                return std::nullopt;  // a comparison or a verdict
        }
    }
    if (!any || w.terms.empty()) return std::nullopt;
    return w;
}

// Where two slips lead to the same value, the first one added keeps it, so the order of the
// attempts below decides which slip a wrong answer is put down to.
std::vector<Mistake> mistakes(const Working& w, const std::vector<std::optional<Working>>& parts) {
    std::vector<Mistake> found;
    const int right = w.value();
    const auto add = [&](Mistake m) {
        // A slip that changes nothing is no mistake, so callers may try one without first checking
        // that it applies.
        if (m.value == right) return;
        if (std::any_of(found.begin(), found.end(),
                        [&](const Mistake& f) { return f.value == m.value; }))
            return;
        found.push_back(m);
    };
    const double sum = w.sum();

    add({Slip::NoCut, work(w, sum, {.cut = false})});
    // A slip in the Gx or Gy that G adds up, where G adds them as they stand.
    for (std::size_t p = 0; p < parts.size() && p < w.terms.size(); ++p) {
        if (!parts[p] || parts[p]->value() != int(w.terms[p].value)) continue;
        for (const Mistake& slip : mistakes(*parts[p])) {
            // A copy with one term replaced works for both forms: value() adds the terms again, or
            // takes the magnitude from them.
            Working changed = w;
            changed.terms[p].value = slip.value;
            add({slip.slip, changed.value(), int(p), slip.slip});
        }
    }
    // A magnitude does not use the sum, so slips made in the sum could not show there.
    if (!w.magnitude) {
        if (w.difference && sum != 0)
            add({Slip::OtherOrder, work(w, sum, {.absolute_negative = true})});
        // Taking a term away twice turns its sign: with −50 and 120, the sum 70 becomes 70 + 100 =
        // 170.
        for (std::size_t i = 0; i < w.terms.size(); ++i)
            if (w.terms[i].value != 0 && w.terms[i].weight != 0)
                add({Slip::SignMissed, work(w, sum - 2 * w.terms[i].value), int(i)});
    }
    // One rounding is turned at a time, and the stages after it run on the changed value.
    for (std::size_t i = 0; i < w.stages.size(); ++i)
        if (w.stages[i].kind == Stage::Divide || w.stages[i].kind == Stage::Round)
            add({Slip::OtherRounding, work(w, sum, {.flipped = int(i)})});
    // −98 for 98: a sign slip too, made at the end where no other slip gives it.
    if (right != 0) add({Slip::OtherSign, -right});
    return found;
}

}  // namespace practice

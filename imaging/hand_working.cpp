/*
 * Replays a hand calculation and then replays it with one slip at a time, to collect the wrong
 * answers a learner may reach. For a kernel result, the terms' sum or magnitude passes through the
 * stages in order, and a small set of variations bends one of them; a rank filter sorts its cells
 * instead. The Harris part does the same for R in 64-bit whole numbers. In both, a wrong value is
 * kept once, under the first slip that gives it, so the order of the attempts decides its name.
 */
#include "hand_working.h"

#include <algorithm>
#include <cmath>

#include "lab.h"

namespace practice {

namespace {

using Stage = Working::Stage;

// What may differ from the step's own way of working.
struct Variation {
    // The defaults change nothing, so work() without a variation gives the right result.
    bool cut = true;
    bool absolute_negative = false;  // the absolute value replaced by −|v|
    int flipped = -1;                // the Divide or Round stage rounded the other way
};

// An exact whole number has no other rounding and comes back unchanged, which the caller then
// drops as no mistake. Otherwise 2.5 rounded to 3 gives 2, and rounded to 2 gives 3.
int other_rounding(double exact, int rounded) {
    if (exact == std::floor(exact)) return rounded;
    return rounded == int(std::floor(exact)) ? int(std::ceil(exact)) : int(std::floor(exact));
}

// A magnitude ignores `sum` and needs two terms at least; changing `sum` therefore has no effect
// on such a working.
int work(const Working& w, double sum, const Variation& v = {}) {
    double value = sum;
    if (w.magnitude)
        value = kernels::magnitude_of(w.kind, int(w.terms[0].value), int(w.terms[1].value));
    for (std::size_t i = 0; i < w.stages.size(); ++i) {
        const Stage& s = w.stages[i];
        const bool flip = int(i) == v.flipped;
        switch (s.kind) {
            case Stage::Absolute:
                value = v.absolute_negative ? -std::abs(value) : std::abs(value);
                break;
            case Stage::Divide: {
                // The flipped rounding starts from the undivided value: 7 / 2 cut to 3 becomes 4,
                // as 3.5 lies between them.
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
                if (v.cut) value = std::min(value, 255.0);
                break;
            case Stage::CutByte:
                // Without the cut a value below 0 stays negative here, whereas a Clamp stage still
                // lifts it to 0.
                if (v.cut) value = std::clamp(value, 0.0, 255.0);
                break;
        }
    }
    return int(std::lround(value));
}

}  // namespace

double Working::sum() const {
    double total = 0;
    for (const Term& t : terms) total += t.value;
    return total;
}

namespace {

// Sorts a copy of the weighed cells, leaving the terms in their own order, which the Unsorted slip
// relies on.
std::vector<int> sorted_cells(const Working& w) {
    std::vector<int> cells;
    for (const Working::Term& t : w.terms) cells.push_back(t.cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

}  // namespace

int Working::value() const {
    return rank ? kernels::ranked_value(*rank, sorted_cells(*this)) : work(*this, sum());
}

std::vector<Mistake> mistakes(const Working& w, const std::vector<std::optional<Working>>& parts) {
    std::vector<Mistake> found;
    // Compared with the value worked out again, not with the stored `result`.
    const int right = w.value();
    const auto add = [&](Mistake m) {
        if (m.value == right) return;
        if (std::any_of(found.begin(), found.end(),
                        [&](const Mistake& f) { return f.value == m.value; }))
            return;
        found.push_back(m);
    };
    if (w.rank) {
        // Sorting is the step learners skip or slip on: the middle of the values as they stand,
        // the middle's neighbour, the other end.
        const std::vector<int> cells = sorted_cells(w);
        // The places below index into the cells and take their ends, so at least one must exist.
        if (cells.empty()) return found;
        const auto middle =
            std::size_t(kernels::rank_place(kernels::Rank::Median, int(cells.size())));
        switch (*w.rank) {
            case kernels::Rank::Median:
                // For cells 9, 1, 5 with the middle at place 1, the median is 5, the unsorted slip
                // gives 1 and the next place 9.
                add({Slip::Unsorted, w.terms[middle].cell});
                if (middle + 1 < cells.size()) add({Slip::NextPlace, cells[middle + 1]});
                break;
            case kernels::Rank::Min:
                add({Slip::OtherEnd, cells.back()});
                break;
            case kernels::Rank::Max:
                add({Slip::OtherEnd, cells.front()});
                break;
            case kernels::Rank::Range:
                // The largest given as it stands, the smallest not taken away: cells from 3 to 10
                // have the range 7, and this gives 10.
                add({Slip::OtherEnd, cells.back()});
                break;
        }
        return found;
    }
    const double sum = w.sum();

    add({Slip::NoCut, work(w, sum, {.cut = false})});
    // A slip in the Gx or Gy that G adds up, where G adds them as they stand.
    for (std::size_t p = 0; p < parts.size() && p < w.terms.size(); ++p) {
        // A part counts only if its value is the very number G adds; otherwise a slip in it could
        // not be carried through by replacing the term.
        if (!parts[p] || parts[p]->value() != int(w.terms[p].value)) continue;
        // Called without parts of its own, so the recursion goes one level deep.
        for (const Mistake& slip : mistakes(*parts[p])) {
            Working changed = w;
            changed.terms[p].value = slip.value;
            add({slip.slip, changed.value(), int(p), slip.slip});
        }
    }
    if (!w.magnitude) {
        if (w.difference && sum != 0)
            add({Slip::OtherOrder, work(w, sum, {.absolute_negative = true})});
        // Taking a term away twice turns its sign: a sum of 10 with a term of 3 becomes 4. Terms
        // of 0 would change nothing.
        for (std::size_t i = 0; i < w.terms.size(); ++i)
            if (w.terms[i].value != 0 && w.terms[i].weight != 0)
                add({Slip::SignMissed, work(w, sum - 2 * w.terms[i].value), int(i)});
    }
    for (std::size_t i = 0; i < w.stages.size(); ++i)
        if (w.stages[i].kind == Stage::Divide || w.stages[i].kind == Stage::Round)
            add({Slip::OtherRounding, work(w, sum, {.flipped = int(i)})});
    // −98 for 98: a sign slip too, made at the end where no other slip gives it.
    if (right != 0) add({Slip::OtherSign, -right});
    return found;
}

kernels::HarrisSums HarrisWorking::sums() const {
    kernels::HarrisSums s;
    for (const Cell& c : cells) {
        // A repeated edge cell counts like any other, once for each place it fills in the window.
        const kernels::HarrisGradient g{c.ix, c.iy};
        s.sxx += g.ixx();
        s.syy += g.iyy();
        s.sxy += g.ixy();
    }
    return s;
}

std::int64_t HarrisWorking::response() const {
    return kernels::harris_response(sums(), k);
}

namespace {

// 100 · a · b − 100 · c − m · t, none where a step leaves 64 bits: the slips' values can, as K
// for k multiplies the largest term by 100.
std::optional<std::int64_t> hundred_ab_less(std::int64_t a, std::int64_t b, std::int64_t c,
                                            std::int64_t m, std::int64_t t) {
    std::int64_t ab = 0, hundred = 0, mt = 0, out = 0;
    // Each builtin returns true on overflow, and || stops at the first, so no later step uses a
    // spoilt value. With a = 3, b = 4, c = 1, m = 4, t = 49: 11, then 1100, less 196, gives 904.
    if (__builtin_mul_overflow(a, b, &ab) || __builtin_sub_overflow(ab, c, &ab) ||
        __builtin_mul_overflow(ab, std::int64_t(100), &hundred) ||
        __builtin_mul_overflow(m, t, &mt) || __builtin_sub_overflow(hundred, mt, &out))
        return std::nullopt;
    return out;
}

}  // namespace

std::vector<HarrisMistake> mistakes(const HarrisWorking& w) {
    std::vector<HarrisMistake> found;
    // For Sxx = 3, Syy = 4, Sxy = 1 and K = 4, R · 100 is 904. Forgetting k gives 1100, the
    // unsquared trace 1072 and the added term 1296; leaving Sxy unsquared gives 904 again, so that
    // slip is dropped.
    const kernels::HarrisSums s = w.sums();
    const std::int64_t right = w.response(), trace = s.trace(), k = w.k;
    const auto add = [&](HarrisSlip slip, std::optional<std::int64_t> value, int cell = -1) {
        if (!value || *value == right) return;
        if (std::any_of(found.begin(), found.end(),
                        [&](const HarrisMistake& f) { return f.value == *value; }))
            return;
        found.push_back({slip, *value, cell});
    };
    const std::int64_t square = s.sxy * s.sxy;
    add(HarrisSlip::KForgotten, hundred_ab_less(s.sxx, s.syy, square, 0, 0));
    add(HarrisSlip::KWhole, hundred_ab_less(s.sxx, s.syy, square, 100 * k, trace * trace));
    add(HarrisSlip::SxyNotSquared, hundred_ab_less(s.sxx, s.syy, s.sxy, k, trace * trace));
    add(HarrisSlip::TraceNotSquared, hundred_ab_less(s.sxx, s.syy, square, k, trace));
    add(HarrisSlip::KTermAdded, hundred_ab_less(s.sxx, s.syy, square, -k, trace * trace));
    std::int64_t undivided = 0;
    if (!__builtin_mul_overflow(right, std::int64_t(100), &undivided))
        add(HarrisSlip::NotDivided, undivided);
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        // Widened before multiplying, so that the product is formed in 64 bits.
        const std::int64_t product = std::int64_t(w.cells[i].ix) * w.cells[i].iy;
        if (product == 0) continue;
        // One wrong sign moves Sxy by twice the cell's product; Sxx and Syy are sums of squares
        // and stay. If Sxy merely changes sign, its square and R are the same and nothing is
        // added.
        const std::int64_t sxy = s.sxy - 2 * product;
        add(HarrisSlip::CellSign, hundred_ab_less(s.sxx, s.syy, sxy * sxy, k, trace * trace),
            int(i));
    }
    return found;
}

}  // namespace practice

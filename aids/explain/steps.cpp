/*
 * Keeps one table row for each kind of recorded step: how it is worded, what it adds to a
 * hand-working, and which rule it states. The overloads of part() and rule() take a typed record
 * each, and row() wraps them so that a plain Computation is first read into that record. text()
 * looks up one step's row for its words, while working_of() runs a channel's steps in recorded
 * order, each part() adding to or replacing what the earlier ones left in the same Working. Rows
 * are found by number, so the table has to follow the order of Recorder::Quantity.
 */
#include "steps.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "language.h"
#include "step_records.h"

namespace steps {

namespace {

using Quantity = Recorder::Quantity;
using practice::Working;
using Stage = Working::Stage;
using language::ltr;

// The words in Qt's translations and the locale's digits, as the rest of the program speaks.
std::string translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}
std::string number_text(int value) {
    return language::number(value).toStdString();
}
std::string decimal_text(double value, int decimals) {
    return language::decimal(value, decimals).toStdString();
}

// Made anew for each text, so the choice of Persian is asked for every time and not kept from the
// start.
Tongue qt_tongue() {
    return {translated, number_text, decimal_text, language::persian()};
}

QString said(const StepContext& step) {
    return QString::fromStdString(step_words(step, qt_tongue()));
}

// A term holds the signed product, the weight and the bare value: a cell of 40 with sign −1
// becomes −40, −1, 40.
void add_terms(practice::Working& w, const std::vector<int>& cells, int sign) {
    for (const int cell : cells) w.terms.push_back({double(sign * cell), sign, cell});
}

// Each kind's words, its part in the hand-working and its rule, read from its record. A kind
// without a part is a comparison or a verdict, no sum to work; one without a rule states none.

void part(Working& w, const noted::Difference& d) {
    // The second value less the first: with first 10 and second 4 the terms are 4 and −10, their
    // sum −6, and the Absolute stage makes it 6.
    w.terms.push_back({double(d.second), 1, d.second});
    w.terms.push_back({double(-d.first), -1, d.first});
    w.stages.push_back({Stage::Absolute});
    w.difference = true;
}
QString absolute_difference_rule() {
    return QCoreApplication::translate("practice",
                                       "A difference is taken as its absolute value, |a − b|.");
}
QString rule(const noted::Difference&) {
    return absolute_difference_rule();
}

void part(Working& w, const noted::Added& a) {
    add_terms(w, a.cells, +1);
}

void part(Working& w, const noted::Subtracted& d) {
    add_terms(w, d.cells, -1);
}

// Adds no terms of its own: the two sides must already be there from the Added and Subtracted
// steps, and only the absolute value is left to take.
void part(Working& w, const noted::SideDifference&) {
    w.stages.push_back({Stage::Absolute});
    w.difference = true;
}
QString rule(const noted::SideDifference&) {
    return absolute_difference_rule();
}

void part(Working& w, const noted::Sum& b) {
    add_terms(w, b.cells, +1);
}

QString toward_zero_rule() {
    return QCoreApplication::translate(
        "practice",
        "The division is rounded toward zero: 17 / 9 gives 1, −17 / 9 "
        "gives −1.");
}

// Adds the division alone, so the nine cells must have come in as terms with an earlier step.
void part(Working& w, const noted::Mean&) {
    w.stages.push_back({Stage::Divide, 9});
}
QString rule(const noted::Mean&) {
    return toward_zero_rule();
}

void part(Working& w, const noted::Cut&) {
    w.stages.push_back({Stage::CutTop});
}
QString rule(const noted::Cut&) {
    return QCoreApplication::translate("practice", "A value above 255 is cut to 255.");
}

void part(Working& w, const noted::GxPlusGy& g) {
    add_terms(w, {g.gx, g.gy}, +1);
    w.stages.push_back({Stage::CutTop});
    // Replaces the result working_of() has just put in, so that it agrees with the CutTop stage:
    // 200 + 100 is 300 and ends as 255.
    w.result = std::min(g.sum, 255);
}
QString rule(const noted::GxPlusGy&) {
    return QCoreApplication::translate("practice", "G is %1, channel by channel, cut at 255.")
        .arg(ltr(QStringLiteral("Gx + Gy")));
}

// Adds to the terms of earlier rows and skips cells of weight 0, which change no sum. A row of
// weights −1, 0, 1 over 10, 20, 40 leaves the two terms −10 and 40.
void part(Working& w, const noted::Products& row) {
    for (const auto& [weight, value] : row.products)
        if (weight != 0) w.terms.push_back({double(weight) * value, weight, value});
}

// Empty but needed: without a part the kind would count as a comparison, and working_of() would
// give up on every kernel.
void part(Working&, const noted::KernelSum&) {
    // The rows' products are the terms already.
}

// The rounding comes from the record, so one part serves both kinds of division; only their rules
// are told apart below.
void part(Working& w, const noted::Divided& d) {
    w.stages.push_back({Stage::Divide, d.divisor, 0, d.rounding});
}

QString rule(const noted::DividedTowardZero&) {
    return toward_zero_rule();
}

QString rule(const noted::DividedNearest&) {
    return QCoreApplication::translate(
        "practice",
        "The division is rounded to the nearest whole number, halves "
        "away from zero: 5 / 2 gives 3, −5 / 2 gives −3.");
}

void part(Working& w, const noted::Absolute&) {
    w.stages.push_back({Stage::Absolute});
}
QString rule(const noted::Absolute&) {
    return QCoreApplication::translate("practice", "The sum becomes its absolute value.");
}

void part(Working& w, const noted::ClampedBelow&) {
    w.stages.push_back({Stage::Clamp});
}
QString rule(const noted::ClampedBelow&) {
    return QCoreApplication::translate("practice", "A sum below 0 is taken as 0.");
}

void part(Working& w, const noted::Offset&) {
    w.stages.push_back({Stage::Offset});
}
QString rule(const noted::Offset&) {
    return QCoreApplication::translate("practice",
                                       "128 is added to the sum, so that 0 shows as mid-grey.");
}

void part(Working& w, const noted::Stretched& v) {
    w.stages.push_back({Stage::Stretch, v.low, v.high});
}
// The rule quotes the pane's own limits, so it differs from picture to picture: limits of −40 and
// 300 are written −40 and +300.
QString rule(const noted::Stretched& v) {
    return QCoreApplication::translate("practice",
                                       "The sum is stretched: the pane's smallest value %1 becomes "
                                       "0 and its largest %2 becomes 255, rounded to the nearest.")
        .arg(ltr(signed_weight(v.low)), ltr(signed_weight(v.high)));
}

void part(Working& w, const noted::CutToByte&) {
    w.stages.push_back({Stage::CutByte});
}
QString rule(const noted::CutToByte&) {
    return QCoreApplication::translate("practice", "The value is cut to 0 … 255.");
}

// The record is the shared one of the three magnitude kinds, and its rule field says which of them
// applies.
void part(Working& w, const noted::Magnitude& g) {
    // G from two values: what came before belongs to its Gx and Gy.
    w = Working{};
    w.magnitude = true;
    w.kind = g.rule;
    w.terms = {{double(g.gx), 1, g.gx}, {double(g.gy), 1, g.gy}};
    // The reset above also wiped the result that working_of() had set, so it has to be put back
    // here.
    w.result = g.g;
}

QString rule(const noted::MagnitudeSum&) {
    return QCoreApplication::translate("practice", "G is %1.")
        .arg(ltr(QStringLiteral("|Gx| + |Gy|")));
}

QString rule(const noted::MagnitudeEuclid&) {
    return QCoreApplication::translate("practice", "G is %1, rounded to the nearest.")
        .arg(ltr(QStringLiteral("√(Gx² + Gy²)")));
}

QString rule(const noted::MagnitudeMax&) {
    return QCoreApplication::translate("practice", "G is %1.")
        .arg(ltr(QStringLiteral("max(|Gx|, |Gy|)")));
}

// Present though empty, since a kind without a part would end the working before the column is
// reached.
void part(Working&, const noted::GaussianRow&) {
    // The first pass: its results are the column's terms.
}
// Starts the terms and stages afresh. The products are real numbers, so the weight slot is left at
// 0 and the value is rounded: weight 0.25 on 10.6 is stored as 2.65, 0, 11. The sum has to be
// taken from the first number, not worked out again from the other two.
void part(Working& w, const noted::GaussianColumn& g) {
    w.terms.clear();
    for (const auto& [weight, value] : g.terms)
        w.terms.push_back({weight * value, 0, int(std::lround(value))});
    w.stages = {{Stage::Round}, {Stage::CutByte}};
}
QString rule(const noted::GaussianColumn& g) {
    QStringList weights;
    for (const auto& term : g.terms) weights << language::decimal(term.weight, 4);
    return QCoreApplication::translate(
               "practice",
               "A Gaussian, first along each row over the grey values, then "
               "down the column over the rows' results, each with the "
               "weights %1 (from the farthest above or left to the farthest "
               "below or right); the column's sum is rounded to the nearest.")
        .arg(ltr(weights.join(QStringLiteral("  "))));
}

// Clears the terms first, so that only the values to rank remain, equal ones included. Ranked then
// adds no term and just says how to choose among them.
void part(Working& w, const noted::Neighbourhood& h) {
    // The values to rank, each counted once.
    w.terms.clear();
    for (const int v : h.values) w.terms.push_back({double(v), 1, v});
}

void part(Working& w, const noted::Ranked& r) {
    w.rank = r.rank;
}
QString rule(const noted::Ranked& r) {
    switch (r.rank) {
        case kernels::Rank::Median:
            // Nine values give place 4, the fifth in order; four give 3 / 2, rounded down to place
            // 1, the second in order.
            return QCoreApplication::translate(
                "practice",
                "The values under the kernel's cells whose weight is not 0 are sorted; the "
                "median is the value at place (n − 1) / 2, counting from 0 and rounding "
                "down: the lower middle of an even count.");
        case kernels::Rank::Min:
            return QCoreApplication::translate(
                "practice",
                "The result is the smallest of the values under the kernel's cells whose "
                "weight is not 0.");
        case kernels::Rank::Max:
            return QCoreApplication::translate(
                "practice",
                "The result is the largest of the values under the kernel's cells whose "
                "weight is not 0.");
        case kernels::Rank::Range:
            // Leaves the switch for the return below it, which states the range.
            break;
    }
    return QCoreApplication::translate(
        "practice",
        "The result is the largest less the smallest of the values under the kernel's "
        "cells whose weight is not 0.");
}

// A kind's row: its functions above, each given the step read into the kind's record. A kind
// with no `part` or `rule` of its own has none in the table.
template <class Record>
constexpr StepKind row() {
    // The lambdas capture nothing, so they turn into plain function pointers and the table can be
    // built at compile time. work and rule stay null unless an overload fits.
    StepKind kind{Record::kind, [](const StepContext& s) { return said(s); }, nullptr, nullptr};
    // An overload of part or rule must stand above this template. One written further down is not
    // found, and the row silently keeps its null pointer.
    if constexpr (requires(Working & w, const Record& r) { part(w, r); })
        kind.work = [](Working& w, const Recorder::Computation& c) {
            part(w, noted::read<Record>(c));
        };
    if constexpr (requires(const Record& r) { rule(r); })
        kind.rule = [](const Recorder::Computation& c) { return rule(noted::read<Record>(c)); };
    return kind;
}

// Every kind of step, in the order the recorder names them.
constexpr std::array table{
    row<noted::Difference>(),
    row<noted::Added>(),
    row<noted::Subtracted>(),
    row<noted::SideDifference>(),
    row<noted::Sum>(),
    row<noted::Mean>(),
    row<noted::Cut>(),
    row<noted::GxPlusGy>(),
    row<noted::Products>(),
    row<noted::KernelSum>(),
    row<noted::DividedTowardZero>(),
    row<noted::DividedNearest>(),
    row<noted::Absolute>(),
    row<noted::ClampedBelow>(),
    row<noted::Offset>(),
    row<noted::Stretched>(),
    row<noted::CutToByte>(),
    row<noted::MagnitudeSum>(),
    row<noted::MagnitudeEuclid>(),
    row<noted::MagnitudeMax>(),
    row<noted::Thresholded>(),
    row<noted::DirectionHue>(),
    row<noted::GaussianRow>(),
    row<noted::GaussianColumn>(),
    row<noted::GradientMagnitude>(),
    row<noted::GradientAngle>(),
    row<noted::Suppression>(),
    row<noted::Strength>(),
    row<noted::Chain>(),
    row<noted::Neighbourhood>(),
    row<noted::Ranked>(),
    row<noted::ZeroCrossing>(),
    row<noted::Frequency>(),
    row<noted::HarrisCell>(),
    row<noted::HarrisWindow>(),
    row<noted::HarrisResponse>(),
    row<noted::HarrisShown>(),
    row<noted::HarrisVerdict>(),
    row<noted::HoughVote>(),
    row<noted::HoughCell>(),
    row<noted::HoughPeak>(),
    row<noted::HoughLinePixel>(),
};
// A new kind needs its enumerator before Count and a row at the same place in the table;
// forgetting the row stops the build here.
static_assert(table.size() == std::size_t(Quantity::Count), "one row for every kind of step");

constexpr bool in_the_recorders_order() {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].what != Quantity(i)) return false;
    return true;
}
// Two rows changed round would keep the size right yet give each kind the other's words, so the
// order is checked as well.
static_assert(in_the_recorders_order(), "kind_of finds a kind's row by its number");

}  // namespace

// The sign is written apart from the digits, so a minus is the true minus sign and the number
// takes the locale's digits: 2 gives +2, −2 gives −2, and 0 has no sign.
QString signed_weight(int weight) {
    return weight > 0   ? QStringLiteral("+") + language::number(weight)
           : weight < 0 ? QStringLiteral("−") + language::number(-weight)
                        : language::number(0);
}

// The index is not checked, so what must be one of the kinds and not Count.
const StepKind& kind_of(Recorder::Quantity what) {
    return table[std::size_t(what)];  // one row a kind, in the recorder's order
}

// The span looks into the constant table itself, so it stays good for as long as the program runs.
std::span<const StepKind> all() {
    return table;
}

QString text(const StepContext& step) {
    return kind_of(step.c.what).text(step);
}

// border may be −1: explain() passes it on as it stands for a source read outside the picture when
// no rule is in force.
QString outside_note(const Recorder::Reading& read, int border) {
    return QString::fromStdString(outside_words(read, border, qt_tongue()));
}

}  // namespace steps

namespace practice {

// Returns nothing when there is no sum to work: no steps on the channel, a step without a part, or
// no terms at the end. For Products leaving −10 and 40, then KernelSum, then Absolute, it returns
// those two terms, one Absolute stage and the last step's result, 30.
std::optional<Working> working_of(const Recorder& recorder, int channel) {
    Working w;
    bool any = false;
    const bool grey_step = std::none_of(recorder.steps.begin(), recorder.steps.end(),
                                        [](const auto& c) { return c.channel != 0; });
    // Steps noted on channel 0 alone stand for all three, so asking for green or blue gives the
    // same working instead of nothing.
    if (grey_step) channel = 0;
    for (const Recorder::Computation& c : recorder.steps) {
        if (c.channel != channel) continue;
        any = true;
        // Set before the part runs, because some parts put their own result in its place.
        // Otherwise the last step's result is what remains.
        w.result = c.result;
        const steps::StepKind& kind = steps::kind_of(c.what);
        // One such step drops the whole working, not just itself, since what went before would not
        // lead to the pixel's result.
        if (!kind.work) return std::nullopt;  // a comparison or a verdict
        kind.work(w, c);
    }
    // The stages alone are no sum: a channel whose steps add only a cut or a division has nothing
    // to start from.
    if (!any || w.terms.empty()) return std::nullopt;
    return w;
}

// Looks at the steps of every channel but not at their terms. The test for empty is needed because
// all_of is true of an empty list, and a pixel without steps has nothing to work.
bool worked(const Recorder& recorder) {
    return !recorder.steps.empty() && std::all_of(recorder.steps.begin(), recorder.steps.end(),
                                                  [](const Recorder::Computation& c) {
                                                      return steps::kind_of(c.what).work != nullptr;
                                                  });
}

}  // namespace practice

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

QString n(int value) {
    return language::number(value);
}

// Where a cell lies from the pixel explained.
QString place(int dx, int dy) {
    static const char* names[3][3] = {
        {QT_TRANSLATE_NOOP("explanation", "above left"), QT_TRANSLATE_NOOP("explanation", "above"),
         QT_TRANSLATE_NOOP("explanation", "above right")},
        {QT_TRANSLATE_NOOP("explanation", "left"), QT_TRANSLATE_NOOP("explanation", "this pixel"),
         QT_TRANSLATE_NOOP("explanation", "right")},
        {QT_TRANSLATE_NOOP("explanation", "below left"), QT_TRANSLATE_NOOP("explanation", "below"),
         QT_TRANSLATE_NOOP("explanation", "below right")}};
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return language::point(dx, dy);
    return QCoreApplication::translate("explanation", names[dy + 1][dx + 1]);
}

// The side of a 3 × 3 kernel that the reads of one weight make up.
QString side(const std::vector<Recorder::Reading>& reads, int weight, float x, float y) {
    bool right = true, left = true, below = true, above = true;
    for (const auto& r : reads) {
        if (r.weight != weight) continue;
        right &= r.x == x + 1;
        left &= r.x == x - 1;
        below &= r.y == y + 1;
        above &= r.y == y - 1;
    }
    if (right) return QCoreApplication::translate("explanation", "right column");
    if (left) return QCoreApplication::translate("explanation", "left column");
    if (below) return QCoreApplication::translate("explanation", "row below");
    if (above) return QCoreApplication::translate("explanation", "row above");
    return weight > 0 ? QCoreApplication::translate("explanation", "added side")
                      : QCoreApplication::translate("explanation", "subtracted side");
}

QString joined(const std::vector<int>& values, const QString& by) {
    QStringList texts;
    for (const int v : values) texts << n(v);
    return texts.join(by);
}

// A number that may be negative, with a true minus sign.
QString signed_number(int value) {
    return value < 0 ? QStringLiteral("−") + n(-value) : n(value);
}

// A sum as it is written by hand: a negative term after the first is taken away, "−65 − 319 +
// 325", never added as "+ −319". Each term is its magnitude's text and its sign.
QString sum_of(const std::vector<std::pair<int, QString>>& terms) {
    QString out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const auto& [sign, magnitude] = terms[i];
        if (i == 0)
            out = sign < 0 ? QStringLiteral("−") + magnitude : magnitude;
        else
            out += (sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + magnitude;
    }
    return out;
}

QString signed_sum(const std::vector<int>& values) {
    std::vector<std::pair<int, QString>> terms;
    for (const int v : values) terms.emplace_back(v, n(std::abs(v)));
    return sum_of(terms);
}

// A real number that may be negative, with a true minus sign.
QString signed_decimal(double value, int decimals) {
    return value < 0 ? QStringLiteral("−") + language::decimal(-value, decimals)
                     : language::decimal(value, decimals);
}

void add_terms(practice::Working& w, const std::vector<int>& cells, int sign) {
    for (const int cell : cells) w.terms.push_back({double(sign * cell), sign, cell});
}

// Each kind's words, its part in the hand-working and its rule, read from its record. A kind
// without a part is a comparison or a verdict, no sum to work; one without a rule states none.

// |b − a|: the cell read second less the one read first.
QString words(const noted::Difference& d, const StepContext& s) {
    const auto& a = s.recorder.reads[s.recorder.reads.size() - 2];
    const auto& b = s.recorder.reads.back();
    // One equation, left to right in either language: the words, then the values.
    return ltr(QStringLiteral("|%1 − %2| = |%3 − %4| = %5")
                   .arg(language::isolate(place(int(b.x - s.x), int(b.y - s.y))),
                        language::isolate(place(int(a.x - s.x), int(a.y - s.y))), n(d.second),
                        n(d.first), n(d.difference)));
}
void part(Working& w, const noted::Difference& d) {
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

// One side of a kernel, by where its cells lie.
QString side_sum(const noted::Cells& cells, int weight, const StepContext& s) {
    return QStringLiteral("%1 %2").arg(
        side(s.recorder.reads, weight, s.x, s.y),
        ltr(joined(cells.cells, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(cells.sum)));
}

QString words(const noted::Added& a, const StepContext& s) {
    return side_sum(a, +1, s);
}
void part(Working& w, const noted::Added& a) {
    add_terms(w, a.cells, +1);
}

QString words(const noted::Subtracted& d, const StepContext& s) {
    return side_sum(d, -1, s);
}
void part(Working& w, const noted::Subtracted& d) {
    add_terms(w, d.cells, -1);
}

QString words(const noted::SideDifference& d, const StepContext&) {
    return ltr(QStringLiteral("|%1 − %2| = %3").arg(n(d.added), n(d.subtracted), n(d.difference)));
}
void part(Working& w, const noted::SideDifference&) {
    w.stages.push_back({Stage::Absolute});
    w.difference = true;
}
QString rule(const noted::SideDifference&) {
    return absolute_difference_rule();
}

QString words(const noted::Sum& b, const StepContext&) {
    return QCoreApplication::translate("explanation", "sum of the %1 block %2")
        .arg(ltr(QStringLiteral("%1 × %2").arg(n(3), n(3))),
             ltr(joined(b.cells, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(b.sum)));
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

QString words(const noted::Mean& m, const StepContext&) {
    return QCoreApplication::translate("explanation", "%1 (rounded toward zero)")
        .arg(ltr(QStringLiteral("%1 / %2 = %3").arg(n(m.sum), n(9), n(m.mean))));
}
void part(Working& w, const noted::Mean&) {
    w.stages.push_back({Stage::Divide, 9});
}
QString rule(const noted::Mean&) {
    return toward_zero_rule();
}

QString words(const noted::Cut& c, const StepContext&) {
    return QCoreApplication::translate("explanation", "cut at %1: %2").arg(n(255), ltr(n(c.cut)));
}
void part(Working& w, const noted::Cut&) {
    w.stages.push_back({Stage::CutTop});
}
QString rule(const noted::Cut&) {
    return QCoreApplication::translate("practice", "A value above 255 is cut to 255.");
}

QString words(const noted::GxPlusGy& g, const StepContext& s) {
    // One formula from G's letters to the sum, left to right in either language.
    return QCoreApplication::translate("explanation", "%1, cut at %2: %3")
        .arg(ltr(QStringLiteral("Gx + Gy = %1 + %2 = %3").arg(n(g.gx), n(g.gy), n(g.sum))), n(255),
             ltr(n(s.combined)));
}
void part(Working& w, const noted::GxPlusGy& g) {
    add_terms(w, {g.gx, g.gy}, +1);
    w.stages.push_back({Stage::CutTop});
    w.result = std::min(g.sum, 255);
}
QString rule(const noted::GxPlusGy&) {
    return QCoreApplication::translate("practice", "G is %1, channel by channel, cut at 255.")
        .arg(ltr(QStringLiteral("Gx + Gy")));
}

QString words(const noted::Products& row, const StepContext&) {
    // A weight's sign is its product's: the cells' values are never negative.
    std::vector<std::pair<int, QString>> products;
    for (const auto& [weight, value] : row.products)
        products.emplace_back(weight, QStringLiteral("%1 × %2").arg(n(std::abs(weight)), n(value)));
    return ltr(sum_of(products) + QStringLiteral(" = ") + signed_number(row.sum));
}
void part(Working& w, const noted::Products& row) {
    for (const auto& [weight, value] : row.products)
        if (weight != 0) w.terms.push_back({double(weight) * value, weight, value});
}

QString words(const noted::KernelSum& k, const StepContext&) {
    return QCoreApplication::translate("explanation", "the rows added: %1")
        .arg(ltr(signed_sum(k.rows) + QStringLiteral(" = ") + signed_number(k.sum)));
}
void part(Working&, const noted::KernelSum&) {
    // The rows' products are the terms already.
}

QString quotient(const noted::Divided& d) {
    return ltr(QStringLiteral("%1 / %2 = %3")
                   .arg(signed_number(d.sum), n(d.divisor), signed_number(d.quotient)));
}
void part(Working& w, const noted::Divided& d) {
    w.stages.push_back({Stage::Divide, d.divisor, 0, d.rounding});
}

QString words(const noted::DividedTowardZero& d, const StepContext&) {
    return QCoreApplication::translate("explanation", "%1 (rounded toward zero)").arg(quotient(d));
}
QString rule(const noted::DividedTowardZero&) {
    return toward_zero_rule();
}

QString words(const noted::DividedNearest& d, const StepContext&) {
    return QCoreApplication::translate("explanation",
                                       "%1 (rounded to the nearest, halves away from zero)")
        .arg(quotient(d));
}
QString rule(const noted::DividedNearest&) {
    return QCoreApplication::translate(
        "practice",
        "The division is rounded to the nearest whole number, halves "
        "away from zero: 5 / 2 gives 3, −5 / 2 gives −3.");
}

QString words(const noted::Absolute& m, const StepContext&) {
    return QCoreApplication::translate("explanation", "the absolute value: %1")
        .arg(ltr(QStringLiteral("|%1| = %2").arg(signed_number(m.value), n(m.mapped))));
}
void part(Working& w, const noted::Absolute&) {
    w.stages.push_back({Stage::Absolute});
}
QString rule(const noted::Absolute&) {
    return QCoreApplication::translate("practice", "The sum becomes its absolute value.");
}

QString words(const noted::ClampedBelow& m, const StepContext&) {
    return QCoreApplication::translate("explanation", "below 0 taken as 0: %1")
        .arg(ltr(QStringLiteral("%1 → %2").arg(signed_number(m.value), n(m.mapped))));
}
void part(Working& w, const noted::ClampedBelow&) {
    w.stages.push_back({Stage::Clamp});
}
QString rule(const noted::ClampedBelow&) {
    return QCoreApplication::translate("practice", "A sum below 0 is taken as 0.");
}

QString words(const noted::Offset& m, const StepContext&) {
    return QCoreApplication::translate("explanation", "128 added: %1")
        .arg(ltr(QStringLiteral("%1 + %2 = %3")
                     .arg(signed_number(m.value), n(128), signed_number(m.mapped))));
}
void part(Working& w, const noted::Offset&) {
    w.stages.push_back({Stage::Offset});
}
QString rule(const noted::Offset&) {
    return QCoreApplication::translate("practice",
                                       "128 is added to the sum, so that 0 shows as mid-grey.");
}

QString words(const noted::Stretched& v, const StepContext&) {
    return QCoreApplication::translate("explanation", "stretched, the pane's %1 made %2: %3")
        .arg(ltr(QStringLiteral("%1 … %2").arg(signed_number(v.low), signed_number(v.high))),
             ltr(QStringLiteral("%1 … %2").arg(n(0), n(255))),
             ltr(QStringLiteral("(%1 − %2) × %5 / (%3 − %2) = %4")
                     .arg(signed_number(v.value), signed_number(v.low), signed_number(v.high),
                          n(v.stretched), n(255))));
}
void part(Working& w, const noted::Stretched& v) {
    w.stages.push_back({Stage::Stretch, v.low, v.high});
}
QString rule(const noted::Stretched& v) {
    return QCoreApplication::translate("practice",
                                       "The sum is stretched: the pane's smallest value %1 becomes "
                                       "0 and its largest %2 becomes 255, rounded to the nearest.")
        .arg(ltr(signed_weight(v.low)), ltr(signed_weight(v.high)));
}

QString words(const noted::CutToByte& m, const StepContext&) {
    return QCoreApplication::translate("explanation", "cut to %1: %2")
        .arg(ltr(QStringLiteral("%1 … %2").arg(n(0), n(255))), ltr(n(m.mapped)));
}
void part(Working& w, const noted::CutToByte&) {
    w.stages.push_back({Stage::CutByte});
}
QString rule(const noted::CutToByte&) {
    return QCoreApplication::translate("practice", "The value is cut to 0 … 255.");
}

void part(Working& w, const noted::Magnitude& g) {
    // G from two values: what came before belongs to its Gx and Gy.
    w = Working{};
    w.magnitude = true;
    w.kind = g.rule;
    w.terms = {{double(g.gx), 1, g.gx}, {double(g.gy), 1, g.gy}};
    w.result = g.g;
}

QString words(const noted::MagnitudeSum& g, const StepContext&) {
    return ltr(QStringLiteral("|Gx| + |Gy| = |%1| + |%2| = %3")
                   .arg(signed_number(g.gx), signed_number(g.gy), n(g.g)));
}
QString rule(const noted::MagnitudeSum&) {
    return QCoreApplication::translate("practice", "G is %1.")
        .arg(ltr(QStringLiteral("|Gx| + |Gy|")));
}

QString words(const noted::MagnitudeEuclid& g, const StepContext&) {
    return QCoreApplication::translate("explanation", "%1 (rounded to the nearest)")
        .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                     .arg(signed_number(g.gx), signed_number(g.gy), n(g.g))));
}
QString rule(const noted::MagnitudeEuclid&) {
    return QCoreApplication::translate("practice", "G is %1, rounded to the nearest.")
        .arg(ltr(QStringLiteral("√(Gx² + Gy²)")));
}

QString words(const noted::MagnitudeMax& g, const StepContext&) {
    return ltr(QStringLiteral("max(|Gx|, |Gy|) = max(|%1|, |%2|) = %3")
                   .arg(signed_number(g.gx), signed_number(g.gy), n(g.g)));
}
QString rule(const noted::MagnitudeMax&) {
    return QCoreApplication::translate("practice", "G is %1.")
        .arg(ltr(QStringLiteral("max(|Gx|, |Gy|)")));
}

QString words(const noted::Thresholded& t, const StepContext&) {
    return (t.white
                ? QCoreApplication::translate("explanation",
                                              "%1 is at least the threshold %2: white")
                : QCoreApplication::translate("explanation", "%1 is below the threshold %2: black"))
        .arg(ltr(n(t.value)), ltr(n(t.threshold)));
}

QString words(const noted::DirectionHue& d, const StepContext&) {
    return QCoreApplication::translate(
               "explanation",
               "Gx %1 and Gy %2 (the sums, the channels added): the angle %3 is drawn as "
               "that hue (red 0°, yellow 60°, green 120°, cyan 180°, blue 240°, magenta "
               "300°), as bright as %4")
        .arg(ltr(signed_number(int(d.gx))), ltr(signed_number(int(d.gy))),
             ltr(QStringLiteral("atan2(Gy, Gx) = %1°").arg(language::decimal(d.degrees, 1))),
             ltr(QStringLiteral("√(Gx² + Gy²) / %1 = %2 / %3")
                     .arg(n(3), n(int(std::lround(d.brightness * 255))), n(255))));
}

QString words(const noted::Gaussian& g, const StepContext&) {
    QStringList terms;
    for (const auto& [weight, value] : g.terms)
        terms << QStringLiteral("%1 × %2").arg(
            language::decimal(weight, 4),
            g.along_row ? n(int(value)) : language::decimal(value, 2));
    const QString sum = ltr(terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
                            language::decimal(g.sum, 2));
    return g.along_row
               ? QCoreApplication::translate("explanation", "along row %1: %2").arg(n(g.row), sum)
               : QCoreApplication::translate("explanation", "down the column: %1, rounded to %2")
                     .arg(sum, ltr(n(g.rounded)));
}
void part(Working&, const noted::GaussianRow&) {
    // The first pass: its results are the column's terms.
}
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

QString words(const noted::GradientMagnitude& g, const StepContext&) {
    return QCoreApplication::translate("explanation", "magnitude %1")
        .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                     .arg(signed_number(int(g.gx)), signed_number(int(g.gy)),
                          language::decimal(g.magnitude, 1))));
}

QString words(const noted::GradientAngle& g, const StepContext&) {
    return QCoreApplication::translate("explanation", "angle %1°, in the sector of %2°")
        .arg(ltr(language::decimal(g.degrees, 1)), ltr(n(45 * g.sector)));
}

QString words(const noted::Suppression& t, const StepContext&) {
    const QString m = language::decimal(t.magnitude, 1);
    const QString test =
        ltr(QStringLiteral("%1 > %2 %4 %1 ≥ %3")
                .arg(m, language::decimal(t.behind, 1), language::decimal(t.ahead, 1),
                     language::isolate(QCoreApplication::translate("explanation", "and"))));
    return (t.kept ? QCoreApplication::translate("explanation",
                                                 "along %1°, against the pixels behind and ahead: "
                                                 "%2: kept")
                   : QCoreApplication::translate("explanation",
                                                 "along %1°, against the pixels behind and ahead: "
                                                 "not %2: suppressed, 0"))
        .arg(ltr(n(45 * t.sector)), test);
}

QString words(const noted::Strength& t, const StepContext&) {
    // The comparison is one formula, its words "low" and "high" kept inside it.
    const QString m = language::decimal(t.magnitude, 1);
    const QString low = language::isolate(QCoreApplication::translate("explanation", "low")) +
                        QStringLiteral(" ") + n(t.low);
    const QString high = language::isolate(QCoreApplication::translate("explanation", "high")) +
                         QStringLiteral(" ") + n(t.high);
    if (t.strength == 2)
        return QCoreApplication::translate("explanation", "%1: strong")
            .arg(ltr(QStringLiteral("%1 > %2").arg(m, high)));
    if (t.strength == 1)
        return QCoreApplication::translate("explanation", "%1: weak")
            .arg(ltr(QStringLiteral("%1 < %2 ≤ %3").arg(low, m, high)));
    return QCoreApplication::translate("explanation", "%1: no edge")
        .arg(ltr(QStringLiteral("%1 ≤ %2").arg(m, low)));
}

QString words(const noted::Chain& chain, const StepContext&) {
    if (chain.strength == 2) return QCoreApplication::translate("explanation", "strong: kept");
    if (chain.strength == 0) return QCoreApplication::translate("explanation", "no edge: not kept");
    if (!chain.kept)
        return QCoreApplication::translate("explanation",
                                           "weak, and no chain of weak pixels joins it to a strong "
                                           "one: dropped");
    QStringList points;
    for (const auto& [x, y] : chain.path) points << language::point(x, y);
    const int pixels = int(points.size());
    // A long chain is told by its first steps and its end; the pane shows it whole.
    if (pixels > 6)
        points = points.mid(0, 3) + QStringList{QStringLiteral("…")} + points.mid(pixels - 2);
    return QCoreApplication::translate("explanation",
                                       "weak, kept: joined through %1 weak pixels to the strong "
                                       "pixel %2: %3")
        .arg(n(pixels - 2), points.last(), ltr(points.join(QStringLiteral(" → "))));
}

QString words(const noted::Neighbourhood& h, const StepContext&) {
    return QCoreApplication::translate("explanation", "the %1 values under the kernel's cells: %2")
        .arg(n(h.count), ltr(joined(h.values, QStringLiteral(" "))));
}
void part(Working& w, const noted::Neighbourhood& h) {
    // The values to rank, each counted once.
    w.terms.clear();
    for (const int v : h.values) w.terms.push_back({double(v), 1, v});
}

QString words(const noted::Ranked& r, const StepContext&) {
    const int count = int(r.sorted.size());
    // The sorted values, the one taken in brackets (both ends for the range).
    QStringList sorted;
    for (int i = 0; i < count; ++i) {
        const QString v = n(r.sorted[std::size_t(i)]);
        const bool marked = i == r.place || (r.place < 0 && (i == 0 || i == count - 1));
        sorted << (marked ? QStringLiteral("[%1]").arg(v) : v);
    }
    const QString values = ltr(sorted.join(QStringLiteral(" ")));
    switch (r.rank) {
        case kernels::Rank::Median:
            return QCoreApplication::translate(
                       "explanation",
                       "sorted: %1; the median is the value at place %2 of %3, counting "
                       "from 0: %4")
                .arg(values,
                     ltr(QStringLiteral("(%1 − %2) / %3 = %4")
                             .arg(n(count), n(1), n(2), n(r.place))),
                     n(count), ltr(n(r.chosen)));
        case kernels::Rank::Min:
            return QCoreApplication::translate("explanation", "sorted: %1; the smallest: %2")
                .arg(values, ltr(n(r.chosen)));
        case kernels::Rank::Max:
            return QCoreApplication::translate("explanation", "sorted: %1; the largest: %2")
                .arg(values, ltr(n(r.chosen)));
        case kernels::Rank::Range:
            break;
    }
    return QCoreApplication::translate("explanation",
                                       "sorted: %1; the largest less the smallest: %2")
        .arg(values, ltr(QStringLiteral("%1 − %2 = %3")
                             .arg(n(r.sorted.back()), n(r.sorted.front()), n(r.chosen))));
}
void part(Working& w, const noted::Ranked& r) {
    w.rank = r.rank;
}
QString rule(const noted::Ranked& r) {
    switch (r.rank) {
        case kernels::Rank::Median:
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
            break;
    }
    return QCoreApplication::translate(
        "practice",
        "The result is the largest less the smallest of the values under the kernel's "
        "cells whose weight is not 0.");
}

QString words(const noted::ZeroCrossing& z, const StepContext&) {
    static const char* sides[4] = {
        QT_TRANSLATE_NOOP("explanation", "above"), QT_TRANSLATE_NOOP("explanation", "left"),
        QT_TRANSLATE_NOOP("explanation", "right"), QT_TRANSLATE_NOOP("explanation", "below")};
    QStringList around;
    QString crossing;
    for (int i = 0; i < 4; ++i) {
        const auto& [inside, there] = z.around[std::size_t(i)];
        const QString side = QCoreApplication::translate("explanation", sides[i]);
        around << QStringLiteral("%1 %2").arg(
            side, inside ? ltr(signed_number(there))
                         : QCoreApplication::translate("explanation", "outside"));
        if (i == z.crossed)
            crossing = QCoreApplication::translate("explanation",
                                                   "%1 is below 0, and the step down to it is %2")
                           .arg(side, ltr(QStringLiteral("%1 − (%2) = %3 ≥ %4")
                                              .arg(n(z.sum), signed_number(there), n(z.sum - there),
                                                   n(z.step))));
    }
    const QString sums =
        QCoreApplication::translate("explanation", "the sum here %1; around it: %2")
            .arg(ltr(signed_number(z.sum)),
                 around.join(language::persian() ? QStringLiteral("، ") : QStringLiteral(", ")));
    QString verdict;
    if (z.white)
        verdict =
            QCoreApplication::translate("explanation", "above 0 here, and %1: white").arg(crossing);
    else if (z.sum <= 0)
        verdict = QCoreApplication::translate("explanation", "not above 0 here: black");
    else
        verdict = QCoreApplication::translate(
                      "explanation",
                      "no neighbour across or down is below 0 by a step of at least %1: "
                      "black")
                      .arg(ltr(n(z.step)));
    const QString grey =
        z.grey ? QCoreApplication::translate("explanation",
                                             "the kernel laid over the grey %1 of each pixel; ")
                     .arg(ltr(QStringLiteral("(R + G + B) / %1").arg(n(3))))
               : QString();
    return grey + sums + QStringLiteral(" — ") + verdict;
}

QString words(const noted::Frequency& f, const StepContext&) {
    const QString where =
        QCoreApplication::translate("explanation", "frequency %1 cycles a pixel across and %2 down")
            .arg(ltr(signed_decimal(f.across, 4)), ltr(signed_decimal(f.down, 4)));
    if (f.largest <= 0)
        return QCoreApplication::translate("explanation", "%1: every |H| is 0, so all show as %2")
            .arg(where, ltr(n(0)));
    return QCoreApplication::translate("explanation", "%1: %2 of the largest %3, shown as %4")
        .arg(where, ltr(QStringLiteral("|H| = ") + language::decimal(f.size, 4)),
             ltr(language::decimal(f.largest, 4)),
             ltr(QStringLiteral("%1 × %2 / %3 = %4")
                     .arg(n(255), language::decimal(f.size, 4), language::decimal(f.largest, 4),
                          n(f.shown))));
}

// A kind's row: its functions above, each given the step read into the kind's record. A kind
// with no `part` or `rule` of its own has none in the table.
template <class Record>
constexpr StepKind row() {
    StepKind kind{Record::kind,
                  [](const StepContext& s) { return words(noted::read<Record>(s.c), s); }, nullptr,
                  nullptr};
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
};
static_assert(table.size() == std::size_t(Quantity::Count), "one row for every kind of step");

constexpr bool in_the_recorders_order() {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].what != Quantity(i)) return false;
    return true;
}
static_assert(in_the_recorders_order(), "kind_of finds a kind's row by its number");

}  // namespace

QString signed_weight(int weight) {
    return weight > 0   ? QStringLiteral("+") + language::number(weight)
           : weight < 0 ? QStringLiteral("−") + language::number(-weight)
                        : language::number(0);
}

const StepKind& kind_of(Recorder::Quantity what) {
    return table[std::size_t(what)];  // one row a kind, in the recorder's order
}

std::span<const StepKind> all() {
    return table;
}

QString text(const StepContext& step) {
    return kind_of(step.c.what).text(step);
}

}  // namespace steps

namespace practice {

std::optional<Working> working_of(const Recorder& recorder, int channel) {
    Working w;
    bool any = false;
    const bool grey_step = std::none_of(recorder.steps.begin(), recorder.steps.end(),
                                        [](const auto& c) { return c.channel != 0; });
    if (grey_step) channel = 0;
    for (const Recorder::Computation& c : recorder.steps) {
        if (c.channel != channel) continue;
        any = true;
        w.result = c.result;
        const steps::StepKind& kind = steps::kind_of(c.what);
        if (!kind.work) return std::nullopt;  // a comparison or a verdict
        kind.work(w, c);
    }
    if (!any || w.terms.empty()) return std::nullopt;
    return w;
}

bool worked(const Recorder& recorder) {
    return !recorder.steps.empty() && std::all_of(recorder.steps.begin(), recorder.steps.end(),
                                                  [](const Recorder::Computation& c) {
                                                      return steps::kind_of(c.what).work != nullptr;
                                                  });
}

}  // namespace practice

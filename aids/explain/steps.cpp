#include "steps.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "language.h"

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

// Shared by GaussianRow, GaussianColumn.
QString gaussian_row_text(const StepContext& s) {
    const Recorder::Computation& c = s.c;
    const std::vector<int>& o = c.operands;
    {
        const auto& r = c.reals;
        QStringList terms;
        for (std::size_t i = 0; i + 2 < r.size(); i += 2)
            terms << QStringLiteral("%1 × %2").arg(language::decimal(r[i], 4),
                                                   c.what == Quantity::GaussianRow
                                                       ? n(int(r[i + 1]))
                                                       : language::decimal(r[i + 1], 2));
        const QString sum = ltr(terms.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
                                language::decimal(r.back(), 2));
        return c.what == Quantity::GaussianRow
                   ? QCoreApplication::translate("explanation", "along row %1: %2")
                         .arg(n(o[0]), sum)
                   : QCoreApplication::translate("explanation",
                                                 "down the column: %1, rounded to %2")
                         .arg(sum, ltr(n(c.result)));
    }
}

// Shared by Added, Sum.
void added_part(Working& w, const Recorder::Computation& c) {
    const std::vector<int>& o = c.operands;
    add_terms(w, o, +1);
}

// Shared by DividedTowardZero, DividedNearest.
void divided_toward_zero_part(Working& w, const Recorder::Computation& c) {
    const std::vector<int>& o = c.operands;
    w.stages.push_back({Stage::Divide, o[1], 0,
                        c.what == Quantity::DividedNearest ? kernels::Rounding::Nearest
                                                           : kernels::Rounding::TowardZero});
}

// Shared by MagnitudeSum, MagnitudeEuclid, MagnitudeMax.
void magnitude_sum_part(Working& w, const Recorder::Computation& c) {
    const std::vector<int>& o = c.operands;
    // G from two values: what came before belongs to its Gx and Gy.
    w = Working{};
    w.magnitude = true;
    w.kind = c.what == Quantity::MagnitudeSum      ? kernels::Magnitude::Sum
             : c.what == Quantity::MagnitudeEuclid ? kernels::Magnitude::Euclid
                                                   : kernels::Magnitude::Max;
    w.terms = {{double(o[0]), 1, o[0]}, {double(o[1]), 1, o[1]}};
    w.result = c.result;
}

// Shared by Difference, SideDifference.
QString difference_rule(const Recorder::Computation&) {
    return QCoreApplication::translate("practice",
                                       "A difference is taken as its absolute value, |a − b|.");
}

// Shared by Mean, DividedTowardZero.
QString mean_rule(const Recorder::Computation&) {
    return QCoreApplication::translate(
        "practice",
        "The division is rounded toward zero: 17 / 9 gives 1, −17 / 9 "
        "gives −1.");
}

// Every kind of step, in the order the recorder names them: its words, its part in the
// hand-working (none for a comparison or a verdict, which is no sum to work), and the rule a
// worksheet states for it (none where it states no rule).
const std::vector<StepKind> table = {
    {Quantity::Difference,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const Recorder& recorder = s.recorder;
         const float x = s.x, y = s.y;
         {
             const auto& a = recorder.reads[recorder.reads.size() - 2];
             const auto& b = recorder.reads.back();
             // One equation, left to right in either language: the words, then the values.
             return ltr(QStringLiteral("|%1 − %2| = |%3 − %4| = %5")
                            .arg(language::isolate(place(int(b.x - x), int(b.y - y))),
                                 language::isolate(place(int(a.x - x), int(a.y - y))), n(o[1]),
                                 n(o[0]), n(c.result)));
         }
     },
     [](Working& w, const Recorder::Computation& c) {
         const std::vector<int>& o = c.operands;
         w.terms.push_back({double(o[1]), 1, o[1]});
         w.terms.push_back({double(-o[0]), -1, o[0]});
         w.stages.push_back({Stage::Absolute});
         w.difference = true;
     },
     difference_rule},
    {Quantity::Added,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const Recorder& recorder = s.recorder;
         const float x = s.x, y = s.y;
         return QStringLiteral("%1 %2").arg(
             side(recorder.reads, +1, x, y),
             ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
     },
     added_part, nullptr},
    {Quantity::Subtracted,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const Recorder& recorder = s.recorder;
         const float x = s.x, y = s.y;
         return QStringLiteral("%1 %2").arg(
             side(recorder.reads, -1, x, y),
             ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
     },
     [](Working& w, const Recorder::Computation& c) {
         const std::vector<int>& o = c.operands;
         add_terms(w, o, -1);
     },
     nullptr},
    {Quantity::SideDifference,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return ltr(QStringLiteral("|%1 − %2| = %3").arg(n(o[0]), n(o[1]), n(c.result)));
     },
     [](Working& w, const Recorder::Computation&) {
         w.stages.push_back({Stage::Absolute});
         w.difference = true;
     },
     difference_rule},
    {Quantity::Sum,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "sum of the %1 block %2")
             .arg(ltr(QStringLiteral("%1 × %2").arg(n(3), n(3))),
                  ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
     },
     added_part, nullptr},
    {Quantity::Mean,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "%1 (rounded toward zero)")
             .arg(ltr(QStringLiteral("%1 / %2 = %3").arg(n(o[0]), n(9), n(c.result))));
     },
     [](Working& w, const Recorder::Computation&) {
         w.stages.push_back({Stage::Divide, 9});
     },
     mean_rule},
    {Quantity::Cut,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         return QCoreApplication::translate("explanation", "cut at %1: %2")
             .arg(n(255), ltr(n(c.result)));
     },
     [](Working& w, const Recorder::Computation&) { w.stages.push_back({Stage::CutTop}); },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "A value above 255 is cut to 255.");
     }},
    {Quantity::GxPlusGy,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const int combined = s.combined;
         // One formula from G's letters to the sum, left to right in either language.
         return QCoreApplication::translate("explanation", "%1, cut at %2: %3")
             .arg(ltr(QStringLiteral("Gx + Gy = %1 + %2 = %3").arg(n(o[0]), n(o[1]), n(c.result))),
                  n(255), ltr(n(combined)));
     },
     [](Working& w, const Recorder::Computation& c) {
         const std::vector<int>& o = c.operands;
         add_terms(w, o, +1);
         w.stages.push_back({Stage::CutTop});
         w.result = std::min(c.result, 255);
     },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "G is %1, channel by channel, cut at 255.")
             .arg(ltr(QStringLiteral("Gx + Gy")));
     }},
    {Quantity::Products,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         {
             // A weight's sign is its product's: the cells' values are never negative.
             std::vector<std::pair<int, QString>> products;
             for (std::size_t i = 0; i + 1 < o.size(); i += 2)
                 products.emplace_back(
                     o[i], QStringLiteral("%1 × %2").arg(n(std::abs(o[i])), n(o[i + 1])));
             return ltr(sum_of(products) + QStringLiteral(" = ") + signed_number(c.result));
         }
     },
     [](Working& w, const Recorder::Computation& c) {
         const std::vector<int>& o = c.operands;
         for (std::size_t i = 0; i + 1 < o.size(); i += 2)
             if (o[i] != 0) w.terms.push_back({double(o[i]) * o[i + 1], o[i], o[i + 1]});
     },
     nullptr},
    {Quantity::KernelSum,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         {
             return QCoreApplication::translate("explanation", "the rows added: %1")
                 .arg(ltr(signed_sum(o) + QStringLiteral(" = ") + signed_number(c.result)));
         }
     },
     [](Working&, const Recorder::Computation&) {}, nullptr},
    {Quantity::DividedTowardZero,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "%1 (rounded toward zero)")
             .arg(ltr(QStringLiteral("%1 / %2 = %3")
                          .arg(signed_number(o[0]), n(o[1]), signed_number(c.result))));
     },
     divided_toward_zero_part, mean_rule},
    {Quantity::DividedNearest,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation",
                                            "%1 (rounded to the nearest, halves away from zero)")
             .arg(ltr(QStringLiteral("%1 / %2 = %3")
                          .arg(signed_number(o[0]), n(o[1]), signed_number(c.result))));
     },
     divided_toward_zero_part,
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate(
             "practice",
             "The division is rounded to the nearest whole number, halves "
             "away from zero: 5 / 2 gives 3, −5 / 2 gives −3.");
     }},
    {Quantity::Absolute,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "the absolute value: %1")
             .arg(ltr(QStringLiteral("|%1| = %2").arg(signed_number(o[0]), n(c.result))));
     },
     [](Working& w, const Recorder::Computation&) { w.stages.push_back({Stage::Absolute}); },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "The sum becomes its absolute value.");
     }},
    {Quantity::ClampedBelow,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "below 0 taken as 0: %1")
             .arg(ltr(QStringLiteral("%1 → %2").arg(signed_number(o[0]), n(c.result))));
     },
     [](Working& w, const Recorder::Computation&) { w.stages.push_back({Stage::Clamp}); },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "A sum below 0 is taken as 0.");
     }},
    {Quantity::Offset,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "128 added: %1")
             .arg(ltr(QStringLiteral("%1 + %2 = %3")
                          .arg(signed_number(o[0]), n(128), signed_number(c.result))));
     },
     [](Working& w, const Recorder::Computation&) { w.stages.push_back({Stage::Offset}); },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate(
             "practice", "128 is added to the sum, so that 0 shows as mid-grey.");
     }},
    {Quantity::Stretched,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "stretched, the pane's %1 made %2: %3")
             .arg(ltr(QStringLiteral("%1 … %2").arg(signed_number(o[1]), signed_number(o[2]))),
                  ltr(QStringLiteral("%1 … %2").arg(n(0), n(255))),
                  ltr(QStringLiteral("(%1 − %2) × %5 / (%3 − %2) = %4")
                          .arg(signed_number(o[0]), signed_number(o[1]), signed_number(o[2]),
                               n(c.result), n(255))));
     },
     [](Working& w, const Recorder::Computation& c) {
         const std::vector<int>& o = c.operands;
         w.stages.push_back({Stage::Stretch, o[1], o[2]});
     },
     [](const Recorder::Computation& c) -> QString {
         return QCoreApplication::translate(
                    "practice",
                    "The sum is stretched: the pane's smallest value %1 becomes "
                    "0 and its largest %2 becomes 255, rounded to the nearest.")
             .arg(ltr(signed_weight(c.operands[1])), ltr(signed_weight(c.operands[2])));
     }},
    {Quantity::CutToByte,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         return QCoreApplication::translate("explanation", "cut to %1: %2")
             .arg(ltr(QStringLiteral("%1 … %2").arg(n(0), n(255))), ltr(n(c.result)));
     },
     [](Working& w, const Recorder::Computation&) { w.stages.push_back({Stage::CutByte}); },
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "The value is cut to 0 … 255.");
     }},
    {Quantity::MagnitudeSum,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return ltr(QStringLiteral("|Gx| + |Gy| = |%1| + |%2| = %3")
                        .arg(signed_number(o[0]), signed_number(o[1]), n(c.result)));
     },
     magnitude_sum_part,
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "G is %1.")
             .arg(ltr(QStringLiteral("|Gx| + |Gy|")));
     }},
    {Quantity::MagnitudeEuclid,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return QCoreApplication::translate("explanation", "%1 (rounded to the nearest)")
             .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                          .arg(signed_number(o[0]), signed_number(o[1]), n(c.result))));
     },
     magnitude_sum_part,
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "G is %1, rounded to the nearest.")
             .arg(ltr(QStringLiteral("√(Gx² + Gy²)")));
     }},
    {Quantity::MagnitudeMax,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return ltr(QStringLiteral("max(|Gx|, |Gy|) = max(|%1|, |%2|) = %3")
                        .arg(signed_number(o[0]), signed_number(o[1]), n(c.result)));
     },
     magnitude_sum_part,
     [](const Recorder::Computation&) -> QString {
         return QCoreApplication::translate("practice", "G is %1.")
             .arg(ltr(QStringLiteral("max(|Gx|, |Gy|)")));
     }},
    {Quantity::Thresholded,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         return (c.result ? QCoreApplication::translate("explanation",
                                                        "%1 is at least the threshold %2: white")
                          : QCoreApplication::translate("explanation",
                                                        "%1 is below the threshold %2: black"))
             .arg(ltr(n(o[0])), ltr(n(o[1])));
     },
     nullptr, nullptr},
    {Quantity::DirectionHue,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         {
             const auto& r = c.reals;
             return QCoreApplication::translate(
                        "explanation",
                        "Gx %1 and Gy %2 (the sums, the channels added): the angle %3 is drawn as "
                        "that hue (red 0°, yellow 60°, green 120°, cyan 180°, blue 240°, magenta "
                        "300°), as bright as %4")
                 .arg(ltr(signed_number(int(r[0]))), ltr(signed_number(int(r[1]))),
                      ltr(QStringLiteral("atan2(Gy, Gx) = %1°").arg(language::decimal(r[2], 1))),
                      ltr(QStringLiteral("√(Gx² + Gy²) / %1 = %2 / %3")
                              .arg(n(3), n(int(std::lround(r[3] * 255))), n(255))));
         }
     },
     nullptr, nullptr},
    {Quantity::GaussianRow, gaussian_row_text,
     [](Working&, const Recorder::Computation&) {
         return;  // the first pass: its results are the column's terms
     },
     nullptr},
    {Quantity::GaussianColumn, gaussian_row_text,
     [](Working& w, const Recorder::Computation& c) {
         {
             const auto& r = c.reals;
             w.terms.clear();
             for (std::size_t i = 0; i + 2 < r.size(); i += 2)
                 w.terms.push_back({r[i] * r[i + 1], 0, int(std::lround(r[i + 1]))});
             w.stages = {{Stage::Round}, {Stage::CutByte}};
         }
     },
     [](const Recorder::Computation& c) -> QString {
         {
             QStringList weights;
             for (std::size_t i = 0; i + 2 < c.reals.size(); i += 2)
                 weights << language::decimal(c.reals[i], 4);
             return QCoreApplication::translate(
                        "practice",
                        "A Gaussian, first along each row over the grey values, then "
                        "down the column over the rows' results, each with the "
                        "weights %1 (from the farthest above or left to the farthest "
                        "below or right); the column's sum is rounded to the nearest.")
                 .arg(ltr(weights.join(QStringLiteral("  "))));
         }
     }},
    {Quantity::GradientMagnitude,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         return QCoreApplication::translate("explanation", "magnitude %1")
             .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                          .arg(signed_number(int(c.reals[0])), signed_number(int(c.reals[1])),
                               language::decimal(c.reals[2], 1))));
     },
     nullptr, nullptr},
    {Quantity::GradientAngle,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         return QCoreApplication::translate("explanation", "angle %1°, in the sector of %2°")
             .arg(ltr(language::decimal(c.reals[2], 1)), ltr(n(45 * c.result)));
     },
     nullptr, nullptr},
    {Quantity::Suppression,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         {
             const QString m = language::decimal(c.reals[0], 1);
             const QString test = ltr(
                 QStringLiteral("%1 > %2 %4 %1 ≥ %3")
                     .arg(m, language::decimal(c.reals[1], 1), language::decimal(c.reals[2], 1),
                          language::isolate(QCoreApplication::translate("explanation", "and"))));
             return (c.result ? QCoreApplication::translate(
                                    "explanation",
                                    "along %1°, against the pixels behind and ahead: "
                                    "%2: kept")
                              : QCoreApplication::translate(
                                    "explanation",
                                    "along %1°, against the pixels behind and ahead: "
                                    "not %2: suppressed, 0"))
                 .arg(ltr(n(45 * o[0])), test);
         }
     },
     nullptr, nullptr},
    {Quantity::Strength,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         {
             // The comparison is one formula, its words "low" and "high" kept inside it.
             const QString m = language::decimal(c.reals[0], 1);
             const QString low =
                 language::isolate(QCoreApplication::translate("explanation", "low")) +
                 QStringLiteral(" ") + n(o[0]);
             const QString high =
                 language::isolate(QCoreApplication::translate("explanation", "high")) +
                 QStringLiteral(" ") + n(o[1]);
             if (c.result == 2)
                 return QCoreApplication::translate("explanation", "%1: strong")
                     .arg(ltr(QStringLiteral("%1 > %2").arg(m, high)));
             if (c.result == 1)
                 return QCoreApplication::translate("explanation", "%1: weak")
                     .arg(ltr(QStringLiteral("%1 < %2 ≤ %3").arg(low, m, high)));
             return QCoreApplication::translate("explanation", "%1: no edge")
                 .arg(ltr(QStringLiteral("%1 ≤ %2").arg(m, low)));
         }
     },
     nullptr, nullptr},
    {Quantity::Chain,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         {
             const int strength = int(c.reals.empty() ? 0 : c.reals[0]);
             if (strength == 2) return QCoreApplication::translate("explanation", "strong: kept");
             if (strength == 0)
                 return QCoreApplication::translate("explanation", "no edge: not kept");
             if (!c.result)
                 return QCoreApplication::translate(
                     "explanation",
                     "weak, and no chain of weak pixels joins it to a strong one: "
                     "dropped");
             QStringList points;
             for (std::size_t i = 0; i + 1 < o.size(); i += 2)
                 points << language::point(o[i], o[i + 1]);
             const int pixels = int(points.size());
             // A long chain is told by its first steps and its end; the pane shows it whole.
             if (pixels > 6)
                 points =
                     points.mid(0, 3) + QStringList{QStringLiteral("…")} + points.mid(pixels - 2);
             return QCoreApplication::translate(
                        "explanation",
                        "weak, kept: joined through %1 weak pixels to the strong "
                        "pixel %2: %3")
                 .arg(n(pixels - 2), points.last(), ltr(points.join(QStringLiteral(" → "))));
         }
     },
     nullptr, nullptr},
    {Quantity::Neighbourhood,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         return QCoreApplication::translate("explanation",
                                            "the %1 values under the kernel's cells: %2")
             .arg(n(c.result), ltr(joined(c.operands, QStringLiteral(" "))));
     },
     [](Working& w, const Recorder::Computation& c) {
         // The values to rank, each counted once.
         w.terms.clear();
         for (const int v : c.operands) w.terms.push_back({double(v), 1, v});
     },
     nullptr},
    {Quantity::Ranked,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const auto rank = kernels::Rank(o[0]);
         const int place = o[1];
         const int count = int(o.size()) - 2;
         // The sorted values, the one taken in brackets (both ends for the range).
         QStringList sorted;
         for (int i = 0; i < count; ++i) {
             const QString v = n(o[std::size_t(i + 2)]);
             const bool marked = i == place || (place < 0 && (i == 0 || i == count - 1));
             sorted << (marked ? QStringLiteral("[%1]").arg(v) : v);
         }
         const QString values = ltr(sorted.join(QStringLiteral(" ")));
         switch (rank) {
             case kernels::Rank::Median:
                 return QCoreApplication::translate(
                            "explanation",
                            "sorted: %1; the median is the value at place %2 of %3, counting "
                            "from 0: %4")
                     .arg(values,
                          ltr(QStringLiteral("(%1 − %2) / %3 = %4")
                                  .arg(n(count), n(1), n(2), n(place))),
                          n(count), ltr(n(c.result)));
             case kernels::Rank::Min:
                 return QCoreApplication::translate("explanation", "sorted: %1; the smallest: %2")
                     .arg(values, ltr(n(c.result)));
             case kernels::Rank::Max:
                 return QCoreApplication::translate("explanation", "sorted: %1; the largest: %2")
                     .arg(values, ltr(n(c.result)));
             case kernels::Rank::Range:
                 break;
         }
         return QCoreApplication::translate("explanation",
                                            "sorted: %1; the largest less the smallest: %2")
             .arg(values,
                  ltr(QStringLiteral("%1 − %2 = %3").arg(n(o.back()), n(o[2]), n(c.result))));
     },
     [](Working& w, const Recorder::Computation& c) { w.rank = kernels::Rank(c.operands[0]); },
     [](const Recorder::Computation& c) -> QString {
         switch (kernels::Rank(c.operands[0])) {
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
     }},
    {Quantity::ZeroCrossing,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const std::vector<int>& o = c.operands;
         const int here = o[0], step = o[1];
         static const char* sides[4] = {
             QT_TRANSLATE_NOOP("explanation", "above"), QT_TRANSLATE_NOOP("explanation", "left"),
             QT_TRANSLATE_NOOP("explanation", "right"), QT_TRANSLATE_NOOP("explanation", "below")};
         const int crossed = o[3];  // the neighbour the step found crossing, or -1
         QStringList around;
         QString crossing;
         for (int i = 0; i < 4; ++i) {
             const bool inside = o[std::size_t(4 + 2 * i)] != 0;
             const int there = o[std::size_t(5 + 2 * i)];
             const QString side = QCoreApplication::translate("explanation", sides[i]);
             around << QStringLiteral("%1 %2").arg(
                 side, inside ? ltr(signed_number(there))
                              : QCoreApplication::translate("explanation", "outside"));
             if (i == crossed)
                 crossing = QCoreApplication::translate(
                                "explanation", "%1 is below 0, and the step down to it is %2")
                                .arg(side, ltr(QStringLiteral("%1 − (%2) = %3 ≥ %4")
                                                   .arg(n(here), signed_number(there),
                                                        n(here - there), n(step))));
         }
         const QString sums =
             QCoreApplication::translate("explanation", "the sum here %1; around it: %2")
                 .arg(ltr(signed_number(here)),
                      around.join(language::persian() ? QStringLiteral("، ")
                                                      : QStringLiteral(", ")));
         QString verdict;
         if (c.result)
             verdict = QCoreApplication::translate("explanation", "above 0 here, and %1: white")
                           .arg(crossing);
         else if (here <= 0)
             verdict = QCoreApplication::translate("explanation", "not above 0 here: black");
         else
             verdict = QCoreApplication::translate(
                           "explanation",
                           "no neighbour across or down is below 0 by a step of at least %1: "
                           "black")
                           .arg(ltr(n(step)));
         const QString grey =
             o[2] ? QCoreApplication::translate("explanation",
                                                "the kernel laid over the grey %1 of each pixel; ")
                        .arg(ltr(QStringLiteral("(R + G + B) / %1").arg(n(3))))
                  : QString();
         return grey + sums + QStringLiteral(" — ") + verdict;
     },
     nullptr, nullptr},
    {Quantity::Frequency,
     [](const StepContext& s) -> QString {
         const Recorder::Computation& c = s.c;
         const auto& r = c.reals;
         const QString where = QCoreApplication::translate(
                                   "explanation", "frequency %1 cycles a pixel across and %2 down")
                                   .arg(ltr(signed_decimal(r[0], 4)), ltr(signed_decimal(r[1], 4)));
         if (r[3] <= 0)
             return QCoreApplication::translate("explanation",
                                                "%1: every |H| is 0, so all show as %2")
                 .arg(where, ltr(n(0)));
         return QCoreApplication::translate("explanation", "%1: %2 of the largest %3, shown as %4")
             .arg(where, ltr(QStringLiteral("|H| = ") + language::decimal(r[2], 4)),
                  ltr(language::decimal(r[3], 4)),
                  ltr(QStringLiteral("%1 × %2 / %3 = %4")
                          .arg(n(255), language::decimal(r[2], 4), language::decimal(r[3], 4),
                               n(c.result))));
     },
     nullptr, nullptr},
};

}  // namespace

QString signed_weight(int weight) {
    return weight > 0   ? QStringLiteral("+") + language::number(weight)
           : weight < 0 ? QStringLiteral("−") + language::number(-weight)
                        : language::number(0);
}

const StepKind& kind_of(Recorder::Quantity what) {
    return table[std::size_t(what)];  // one row a kind, in the recorder's order (a test holds it)
}

const std::vector<StepKind>& all() {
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

}  // namespace practice

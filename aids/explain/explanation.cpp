#include "explanation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "explain_door.h"
#include "kernel.h"
#include "language.h"
#include "pane_window.h"
#include "recorder.h"

namespace {

using Quantity = Recorder::Quantity;
using language::ltr;

EDGELAB_DECLARE_TR("explanation")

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
    return tr(names[dy + 1][dx + 1]);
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

// A number that may be negative, with a true minus sign.
QString signed_number(int value) {
    return value < 0 ? QStringLiteral("−") + n(-value) : n(value);
}

// The value a cell holds, as the panel writes it: one grey, or its three channels.
QString cell_value(const Recorder::Reading& r) {
    if (r.cell.R == r.cell.G && r.cell.G == r.cell.B) return ltr(n(r.cell.R));
    return ltr(QStringLiteral("(%1, %2, %3)").arg(n(r.cell.R), n(r.cell.G), n(r.cell.B)));
}

// A read outside the picture: the border rule in force, and the value it actually read.
QString outside_note(const Recorder::Reading& r, int border) {
    using kernels::Border;
    const QString at = language::point(int(r.x), int(r.y));
    const QString from = language::point(int(r.from_x), int(r.from_y));
    switch (border < 0 ? Border::White : Border(border)) {
        case Border::Black:
            return QCoreApplication::translate("explanation",
                                               "%1 is outside the picture: reads as black, %2")
                .arg(at, n(0));
        case Border::Replicate:
            return QCoreApplication::translate(
                       "explanation",
                       "%1 is outside the picture: the edge pixel repeated, %2 is read: %3")
                .arg(at, from, cell_value(r));
        case Border::Reflect:
            return QCoreApplication::translate(
                       "explanation", "%1 is outside the picture: reflected, %2 is read: %3")
                .arg(at, from, cell_value(r));
        case Border::Wrap:
            return QCoreApplication::translate("explanation",
                                               "%1 is outside the picture: wrapped, %2 is read: %3")
                .arg(at, from, cell_value(r));
        default:
            return QCoreApplication::translate("explanation",
                                               "%1 is outside the picture: reads as white, %2")
                .arg(at, n(255));
    }
}

QString joined(const std::vector<int>& values, const QString& by) {
    QStringList texts;
    for (const int v : values) texts << n(v);
    return texts.join(by);
}

QString step_text(const Recorder::Computation& c, const Recorder& recorder, float x, float y,
                  int combined) {
    const auto& o = c.operands;
    switch (c.what) {
        case Quantity::Difference: {
            const auto& a = recorder.reads[recorder.reads.size() - 2];
            const auto& b = recorder.reads.back();
            // One equation, left to right in either language: the words, then the values.
            return ltr(QStringLiteral("|%1 − %2| = |%3 − %4| = %5")
                           .arg(language::isolate(place(int(b.x - x), int(b.y - y))),
                                language::isolate(place(int(a.x - x), int(a.y - y))), n(o[1]),
                                n(o[0]), n(c.result)));
        }
        case Quantity::Added:
            return QStringLiteral("%1 %2").arg(
                side(recorder.reads, +1, x, y),
                ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
        case Quantity::Subtracted:
            return QStringLiteral("%1 %2").arg(
                side(recorder.reads, -1, x, y),
                ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
        case Quantity::SideDifference:
            return ltr(QStringLiteral("|%1 − %2| = %3").arg(n(o[0]), n(o[1]), n(c.result)));
        case Quantity::Sum:
            return QCoreApplication::translate("explanation", "sum of the 3 × 3 block %1")
                .arg(ltr(joined(o, QStringLiteral(" + ")) + QStringLiteral(" = ") + n(c.result)));
        case Quantity::Mean:
            return QCoreApplication::translate("explanation", "%1 (rounded toward zero)")
                .arg(ltr(QStringLiteral("%1 / %2 = %3").arg(n(o[0]), n(9), n(c.result))));
        case Quantity::Cut:
            return QCoreApplication::translate("explanation", "cut at %1: %2")
                .arg(n(255), ltr(n(c.result)));
        case Quantity::GxPlusGy:
            return QCoreApplication::translate("explanation", "Gx + Gy = %1, cut at %2: %3")
                .arg(ltr(QStringLiteral("%1 + %2 = %3").arg(n(o[0]), n(o[1]), n(c.result))), n(255),
                     ltr(n(combined)));
        case Quantity::Products: {
            QStringList products;
            for (std::size_t i = 0; i + 1 < o.size(); i += 2)
                products << QStringLiteral("%1 × %2").arg(signed_number(o[i]), n(o[i + 1]));
            return ltr(products.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
                       signed_number(c.result));
        }
        case Quantity::KernelSum: {
            QStringList rows;
            for (const int v : o) rows << signed_number(v);
            return QCoreApplication::translate("explanation", "the rows added: %1")
                .arg(ltr(rows.join(QStringLiteral(" + ")) + QStringLiteral(" = ") +
                         signed_number(c.result)));
        }
        case Quantity::DividedTowardZero:
            return QCoreApplication::translate("explanation", "%1 (rounded toward zero)")
                .arg(ltr(QStringLiteral("%1 / %2 = %3")
                             .arg(signed_number(o[0]), n(o[1]), signed_number(c.result))));
        case Quantity::DividedNearest:
            return QCoreApplication::translate("explanation",
                                               "%1 (rounded to the nearest, halves away from zero)")
                .arg(ltr(QStringLiteral("%1 / %2 = %3")
                             .arg(signed_number(o[0]), n(o[1]), signed_number(c.result))));
        case Quantity::Absolute:
            return QCoreApplication::translate("explanation", "the absolute value: %1")
                .arg(ltr(QStringLiteral("|%1| = %2").arg(signed_number(o[0]), n(c.result))));
        case Quantity::ClampedBelow:
            return QCoreApplication::translate("explanation", "below 0 taken as 0: %1")
                .arg(ltr(QStringLiteral("%1 → %2").arg(signed_number(o[0]), n(c.result))));
        case Quantity::Offset:
            return QCoreApplication::translate("explanation", "128 added: %1")
                .arg(ltr(QStringLiteral("%1 + %2 = %3")
                             .arg(signed_number(o[0]), n(128), signed_number(c.result))));
        case Quantity::Stretched:
            return QCoreApplication::translate("explanation",
                                               "stretched, the pane's %1 … %2 made 0 … 255: %3")
                .arg(ltr(signed_number(o[1])), ltr(signed_number(o[2])),
                     ltr(QStringLiteral("(%1 − %2) × 255 / (%3 − %2) = %4")
                             .arg(signed_number(o[0]), signed_number(o[1]), signed_number(o[2]),
                                  n(c.result))));
        case Quantity::CutToByte:
            return QCoreApplication::translate("explanation", "cut to 0 … 255: %1")
                .arg(ltr(n(c.result)));
        case Quantity::MagnitudeSum:
            return ltr(QStringLiteral("|Gx| + |Gy| = |%1| + |%2| = %3")
                           .arg(signed_number(o[0]), signed_number(o[1]), n(c.result)));
        case Quantity::MagnitudeEuclid:
            return QCoreApplication::translate("explanation", "%1 (rounded to the nearest)")
                .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                             .arg(signed_number(o[0]), signed_number(o[1]), n(c.result))));
        case Quantity::MagnitudeMax:
            return ltr(QStringLiteral("max(|Gx|, |Gy|) = max(|%1|, |%2|) = %3")
                           .arg(signed_number(o[0]), signed_number(o[1]), n(c.result)));
        case Quantity::GaussianRow:
        case Quantity::GaussianColumn: {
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
        case Quantity::GradientMagnitude:
            return QCoreApplication::translate("explanation", "magnitude %1")
                .arg(ltr(QStringLiteral("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                             .arg(signed_number(int(c.reals[0])), signed_number(int(c.reals[1])),
                                  language::decimal(c.reals[2], 1))));
        case Quantity::GradientAngle:
            return QCoreApplication::translate("explanation", "angle %1°, in the sector of %2°")
                .arg(ltr(language::decimal(c.reals[2], 1)), ltr(n(45 * c.result)));
        case Quantity::Suppression: {
            const QString m = language::decimal(c.reals[0], 1);
            const QString test =
                ltr(QStringLiteral("%1 > %2 %4 %1 ≥ %3")
                        .arg(m, language::decimal(c.reals[1], 1), language::decimal(c.reals[2], 1),
                             QCoreApplication::translate("explanation", "and")));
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
        case Quantity::Strength: {
            const QString m = ltr(language::decimal(c.reals[0], 1));
            if (c.result == 2)
                return QCoreApplication::translate("explanation", "%1 > high %2: strong")
                    .arg(m, ltr(n(o[1])));
            if (c.result == 1)
                return QCoreApplication::translate("explanation", "low %1 < %2 ≤ high %3: weak")
                    .arg(ltr(n(o[0])), m, ltr(n(o[1])));
            return QCoreApplication::translate("explanation", "%1 ≤ low %2: no edge")
                .arg(m, ltr(n(o[0])));
        }
        case Quantity::Chain: {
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
                .arg(n(pixels - 2), points.last(), points.join(QStringLiteral(" → ")));
        }
        case Quantity::DirectionHue: {
            const auto& r = c.reals;
            return QCoreApplication::translate(
                       "explanation",
                       "Gx %1 and Gy %2 (the sums, the channels added): the angle %3 is drawn as "
                       "that hue (red 0°, yellow 60°, green 120°, cyan 180°, blue 240°, magenta "
                       "300°), as bright as %4")
                .arg(ltr(signed_number(int(r[0]))), ltr(signed_number(int(r[1]))),
                     ltr(QStringLiteral("atan2(Gy, Gx) = %1°").arg(language::decimal(r[2], 1))),
                     ltr(QStringLiteral("√(Gx² + Gy²) / 3 = %1 / 255")
                             .arg(n(int(std::lround(r[3] * 255))))));
        }
        case Quantity::Thresholded:
            return (c.result ? QCoreApplication::translate("explanation",
                                                           "%1 is at least the threshold %2: white")
                             : QCoreApplication::translate("explanation",
                                                           "%1 is below the threshold %2: black"))
                .arg(ltr(n(o[0])), ltr(n(o[1])));
    }
    return {};
}

}  // namespace

void Explanation::visit(const std::function<void(const Explanation&)>& each) const {
    each(*this);
    for (const Explanation& part : parts) part.visit(each);
}

Role Explanation::read_pane() const {
    std::optional<Role> first;
    bool source = false;
    visit([&](const Explanation& e) {
        for (const auto& input : e.inputs) {
            source |= input.pane == Role::Source;
            if (!first) first = input.pane;
        }
    });
    return source || !first ? Role::Source : *first;
}

QStringList Explanation::lines() const {
    QStringList out = notes;
    static const char* letters[] = {"R", "G", "B"};
    for (const auto& step : steps) {
        if (grey) {
            out << step[0];
        } else {
            QStringList side_by_side;
            for (int c = 0; c < 3; ++c)
                side_by_side << QStringLiteral("%1: %2").arg(QLatin1String(letters[c]), step[c]);
            out << side_by_side.join(QStringLiteral(" · "));
        }
    }
    return out;
}

QStringList Explanation::lines_with_parts() const {
    QStringList out = lines();
    for (const Explanation& part : parts) {
        out << (part.pane == Role::Gx
                    ? QCoreApplication::translate("ExplainPanel", "Gx, how it came about:")
                    : QCoreApplication::translate("ExplainPanel", "Gy, how it came about:"));
        for (const QString& line : part.lines()) out << QStringLiteral("    ") + line;
    }
    return out;
}

std::optional<Explanation> explain(ExplainDoor& window, Role role, int x, int y) {
    const QSize pane = window.pane_size(role);
    if (pane.isEmpty() || x < 0 || y < 0 || x >= pane.width() || y >= pane.height())
        return std::nullopt;
    Recorder recorder;
    if (!window.explain(role, x, y, recorder)) return std::nullopt;

    Explanation e;
    e.pane = role;
    e.caption = window.caption(role);
    e.operation = QLatin1String(window.key());
    e.x = x;
    e.y = y;
    e.border = recorder.pipeline ? -1 : recorder.border;
    e.rule = recorder.border;
    if (!recorder.drawn) {
        e.state = Explanation::State::NeverDrawn;
        e.notes << (recorder.border == int(kernels::Border::Undrawn) && x > 0 && y > 0
                        ? QCoreApplication::translate(
                              "explanation",
                              "never drawn; it keeps the background: its kernel reaches outside "
                              "the picture, and the border rule leaves such pixels undrawn")
                        : QCoreApplication::translate(
                              "explanation",
                              "never drawn; it keeps the background: the passes start at row 1 "
                              "and column 1"));
        return e;
    }
    e.state = recorder.computed ? Explanation::State::Computed : Explanation::State::NotYet;
    e.result = channels_of(recorder.result);

    for (const auto& r : recorder.reads) {
        const bool outside = r.value == NoPixel;
        e.inputs.push_back({r.pane,
                            int(r.x),
                            int(r.y),
                            {r.cell.R, r.cell.G, r.cell.B},
                            outside,
                            r.weight,
                            int(r.from_x),
                            int(r.from_y)});
        e.grey &= r.cell.R == r.cell.G && r.cell.G == r.cell.B;
        if (r.real >= 0) e.inputs.back().real = r.real;
        if (!outside) continue;
        if (r.pane == Role::Source || (recorder.border >= 0 && r.pane != Role::Magnitude))
            e.notes << outside_note(r, recorder.border);
        else if (r.pane == Role::Magnitude)
            e.notes << QCoreApplication::translate("explanation",
                                                   "%1 is outside the picture: counts as %2")
                           .arg(language::point(int(r.x), int(r.y)), n(0));
        else
            e.notes << QCoreApplication::translate(
                           "explanation", "%1 %2 is outside its pane (%3 rows): reads as white, %4")
                           .arg(window.caption(r.pane), language::point(int(r.x), int(r.y)),
                                ltr(n(window.pane_size(r.pane).height())), n(255));
    }
    if (e.state == Explanation::State::NotYet)
        e.notes << (window.running()
                        ? QCoreApplication::translate(
                              "explanation", "not computed yet: the run has not reached it")
                        : QCoreApplication::translate("explanation",
                                                      "not computed yet: press Run"));

    // Channel by channel, in the order the window worked them out.
    std::array<std::vector<const Recorder::Computation*>, 3> by_channel;
    for (const auto& c : recorder.steps) {
        by_channel[c.channel].push_back(&c);
        if (c.what == Quantity::Mean) e.divisor = 9;
        if (c.what == Quantity::DividedTowardZero || c.what == Quantity::DividedNearest)
            e.divisor = c.operands[1];
    }
    // A step on one grey channel only (the edge pipeline) stands for all three.
    const bool one_channel = by_channel[1].empty();
    for (std::size_t i = 0; i < by_channel[0].size(); ++i) {
        std::array<QString, 3> texts;
        Explanation::Channels numbers{};
        for (int c = 0; c < 3; ++c) {
            const Recorder::Computation& step = *by_channel[one_channel ? 0 : c][i];
            texts[c] = step_text(step, recorder, float(x), float(y), (*e.result)[c]);
            numbers[c] = step.result;
        }
        e.steps.push_back(texts);
        e.numbers.push_back(numbers);
        e.computations.push_back(*by_channel[0][i]);
    }

    // G that reads its Gx and Gy panes back tells how they came about, one level down.
    // So does G made from their sums.
    const bool reads_parts =
        std::any_of(recorder.reads.begin(), recorder.reads.end(),
                    [](const auto& r) { return r.pane == Role::Gx; }) ||
        std::any_of(recorder.steps.begin(), recorder.steps.end(), [](const auto& c) {
            return c.what == Quantity::MagnitudeSum || c.what == Quantity::MagnitudeEuclid ||
                   c.what == Quantity::MagnitudeMax;
        });
    // A direction tells the Gx and Gy it is the angle of in the same way.
    const bool has_parts = (role == Role::G && reads_parts) || role == Role::Direction;
    if (has_parts && !window.pane_size(Role::Gx).isEmpty() &&
        !window.pane_size(Role::Gy).isEmpty()) {
        for (const Role part : {Role::Gx, Role::Gy})
            if (auto sub = explain(window, part, x, y)) {
                e.grey &= sub->grey;
                e.parts.push_back(*std::move(sub));
            }
    }
    return e;
}

QString to_json(const Explanation& e) {
    const auto array = [](const Explanation::Channels& c) { return QJsonArray{c[0], c[1], c[2]}; };
    const auto object = [&array](const Explanation& e, const auto& self) -> QJsonObject {
        QJsonArray inputs;
        for (const auto& input : e.inputs) {
            QJsonObject in{{"pane", role_key(input.pane)},
                           {"x", input.x},
                           {"y", input.y},
                           {"value", array(input.value)},
                           {"outside", input.outside},
                           {"weight", input.weight}};
            // Under a border rule a read tells where it was taken from; the lab's also tell
            // their products.
            if (e.rule >= 0) in.insert("from", QJsonArray{input.from_x, input.from_y});
            if (e.border >= 0)
                in.insert("product",
                          array({input.weight * input.value[0], input.weight * input.value[1],
                                 input.weight * input.value[2]}));
            if (input.real) in.insert("exact", *input.real);
            inputs.append(in);
        }
        QJsonArray steps;
        for (const QString& line : e.lines()) steps.append(language::without_embeddings(line));
        QJsonObject o{{"operation", e.operation},
                      {"pane", role_key(e.pane)},
                      {"x", e.x},
                      {"y", e.y},
                      {"result", e.result ? QJsonValue(array(*e.result)) : QJsonValue()},
                      {"inputs", inputs},
                      {"steps", steps}};
        if (e.rule >= 0) o.insert("border", QLatin1String(kernels::name(kernels::Border(e.rule))));
        if (!e.parts.empty()) {
            QJsonArray parts;
            for (const auto& part : e.parts) parts.append(self(part, self));
            o.insert("parts", parts);
        }
        return o;
    };
    return QString::fromUtf8(QJsonDocument(object(e, object)).toJson(QJsonDocument::Compact));
}

/*
 * Turns a Recorder's account of one pixel into an Explanation, and an Explanation into text lines
 * or JSON. explain() checks the point, has the window fill the recorder, copies the reads into
 * inputs, then groups the steps by channel and has each one worded by steps::text. For a magnitude
 * or direction pixel it calls itself again for Gx and Gy and keeps the answers as parts. lines()
 * is where the wording comes together: lines_with_parts() and to_json() both build on it.
 */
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
#include "step_records.h"
#include "steps.h"

namespace {

using Quantity = Recorder::Quantity;
using language::ltr;

EDGELAB_DECLARE_TR("explanation")

QString n(int value) {
    return language::number(value);
}

}  // namespace

// An explanation comes before its own parts, and read_pane() leans on that order: the first pane
// it meets is the pixel's own whenever the pixel itself read anything.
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
    // One source read, even in a part, outweighs an earlier read from another pane. With no reads
    // at all, as for a never drawn pixel, first stays empty and the source is the answer.
    return source || !first ? Role::Source : *first;
}

QStringList Explanation::lines() const {
    QStringList out = notes;
    static const char* letters[] = {"R", "G", "B"};
    for (const auto& step : steps) {
        // With equal channels the red text speaks for all three; otherwise one line carries them
        // as R: … · G: … · B: ….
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
    // Takes each part's own lines but not those of deeper parts. A part that is not Gx gets the Gy
    // heading, so parts must hold just these two panes.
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
    // Coordinates count from 0, so a pane 5 wide takes x from 0 to 4.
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
    // border is kept back for a pipeline while rule is set either way. With a pipeline under a
    // rule, to_json() therefore writes "from" and "border" but no "product".
    e.border = recorder.pipeline ? -1 : recorder.border;
    e.rule = recorder.border;
    // Returns before result, inputs and steps are filled, so the note is all that lines() has to
    // show and to_json() writes a null result.
    if (!recorder.drawn) {
        e.state = Explanation::State::NeverDrawn;
        e.notes << (recorder.border == int(kernels::Border::Undrawn)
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
        // Cells outside the picture count too, with the value the step took for them. One cell
        // such as 10, 10, 12 turns grey off for good.
        e.grey &= r.cell.R == r.cell.G && r.cell.G == r.cell.B;
        // A negative real means the step noted no exact value, so the optional stays empty; 0 is a
        // value and is kept.
        if (r.real >= 0) e.inputs.back().real = r.real;
        if (!outside) continue;
        // The order of the cases matters: the source, and other panes under a border rule, get the
        // rule's words; the magnitude is kept out of that first case because its outside cells
        // count as 0 whatever the rule; what is left reads as white.
        if (r.pane == Role::Source || (recorder.border >= 0 && r.pane != Role::Magnitude))
            e.notes << steps::outside_note(r, recorder.border);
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
    // Holds pointers into recorder.steps, so the recorder must not change until the loop below is
    // done. The divisor stays 1 unless a mean or a division step was noted.
    for (const auto& c : recorder.steps) {
        by_channel[c.channel].push_back(&c);
        if (c.what == Quantity::Mean) e.divisor = 9;
        if (c.what == Quantity::DividedTowardZero || c.what == Quantity::DividedNearest)
            e.divisor = steps::noted::Divided::of(c).divisor;
    }
    // A step on one grey channel only (the edge pipeline) stands for all three.
    const bool one_channel = by_channel[1].empty();
    // The first channel sets the count, so when the second has steps too, all three must hold the
    // same steps in the same order: index i is used on each of them unchecked.
    for (std::size_t i = 0; i < by_channel[0].size(); ++i) {
        std::array<QString, 3> texts;
        Explanation::Channels numbers{};
        for (int c = 0; c < 3; ++c) {
            const Recorder::Computation& step = *by_channel[one_channel ? 0 : c][i];
            // With one channel only, the same step is worded three times, but each time beside its
            // own channel's final result. result is certain to be set here, since undrawn pixels
            // have returned already.
            texts[c] = steps::text({step, recorder, float(x), float(y), (*e.result)[c]});
            numbers[c] = step.result;
        }
        e.steps.push_back(texts);
        e.numbers.push_back(numbers);
        // Copied, not pointed to: the recorder ends with this call while the explanation lives on.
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
    // A window may show a magnitude without having Gx and Gy panes; then the pixel is explained
    // without parts.
    if (has_parts && !window.pane_size(Role::Gx).isEmpty() &&
        !window.pane_size(Role::Gy).isEmpty()) {
        // The recursion ends one level down, because has_parts is false for Gx and Gy themselves.
        for (const Role part : {Role::Gx, Role::Gy})
            if (auto sub = explain(window, part, x, y)) {
                // A part with unequal channels makes the whole count as coloured, while each part
                // keeps its own flag for its own lines.
                e.grey &= sub->grey;
                e.parts.push_back(*std::move(sub));
            }
    }
    return e;
}

QString to_json(const Explanation& e) {
    const auto array = [](const Explanation::Channels& c) { return QJsonArray{c[0], c[1], c[2]}; };
    // A lambda cannot name itself, so it is handed to itself as self to write the parts with the
    // same keys as the whole.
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
            // A rank filter weighs nothing: its reads have no products.
            const bool ranked = std::any_of(
                e.computations.begin(), e.computations.end(),
                [](const Recorder::Computation& c) { return c.what == Quantity::Ranked; });
            // The product is worked out per channel from the value as read, so a weight of −2 on
            // 10, 20, 30 gives −20, −40, −60.
            if (e.border >= 0 && !ranked)
                in.insert("product",
                          array({input.weight * input.value[0], input.weight * input.value[1],
                                 input.weight * input.value[2]}));
            if (input.real) in.insert("exact", *input.real);
            inputs.append(in);
        }
        QJsonArray steps;
        // The notes come first in this list, as lines() puts them there.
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

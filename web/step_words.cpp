/*
 * Tells a recorded pixel as plain English lines: its value, then the cells read, then the steps.
 * step_words walks the recorder and hands each step to words, which picks the sentence by the
 * step's kind once read has unpacked the stored numbers into a record. Results are printed as
 * recorded and not worked out again, so a sentence shows what the kernel code really got. Small
 * helpers keep signs, colours and points written alike throughout.
 */
#include "step_words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "step_records.h"

namespace web {

namespace {

using namespace steps::noted;

std::string n(int value) {  // with a true minus sign
    return value < 0 ? "−" + std::to_string(-value) : std::to_string(value);
}

std::string real(double value, int decimals = 2) {
    char text[64];
    // The sign is taken off here and put back below, so that a negative number gets the true
    // minus: -1.5 gives "−1.50".
    std::snprintf(text, sizeof text, "%.*f", decimals, std::abs(value));
    return (value < 0 ? "−" : "") + std::string(text);
}

std::string colour(ColourValue c) {
    // NoPixel is a marker and not a colour, so it is caught before the value is split into
    // channels.
    if (c == NoPixel) return "not drawn";
    const auto [r, g, b] = channels_of(c);
    if (r == g && g == b) return std::to_string(r);
    return "(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

std::string coordinate(float v) {
    // A whole coordinate gets no decimal part: 112 prints as "112", and 112.5 as "112.5".
    return std::floor(v) == v ? n(int(v)) : real(v, 1);
}

std::string point(float x, float y) {
    return "(" + coordinate(x) + ", " + coordinate(y) + ")";
}

std::string sum_text(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        // The first value keeps its own sign; later signs become the operator, so 4, -2 and 0 read
        // "4 − 2 + 0".
        out += i == 0 ? n(v) : (v < 0 ? " − " : " + ") + std::to_string(std::abs(v));
    }
    return out;
}

// Each case must unpack the record that fits its kind. Kinds that store their numbers alike share
// one case and one record type, and c.what then tells them apart where the record does not.
std::string words(const Computation& c) {
    switch (c.what) {
        case Quantity::Products: {
            const auto p = read<Products>(c);
            std::string out;
            // A negative weight keeps its sign after the plus: weights 1 and -2 on values 10 and
            // 20 read "1 × 10 + −2 × 20".
            for (std::size_t i = 0; i < p.products.size(); ++i)
                out += (i ? " + " : "") + n(p.products[i].weight) + " × " + n(p.products[i].value);
            return "a row of the kernel: " + out + " = " + n(p.sum);
        }
        case Quantity::KernelSum: {
            const auto k = read<KernelSum>(c);
            return "the rows added: " + sum_text(k.rows) + " = " + n(k.sum);
        }
        case Quantity::DividedTowardZero:
        case Quantity::DividedNearest: {
            // Both roundings are read through the same record. The quotient arrives already
            // rounded, and the kind decides just the closing words.
            const auto d = read<DividedTowardZero>(c);
            return "divided: " + n(d.sum) + " ÷ " + n(d.divisor) + " = " + n(d.quotient) +
                   (c.what == Quantity::DividedNearest ? ", to the nearest" : ", toward zero");
        }
        case Quantity::Absolute: {
            const auto m = read<Absolute>(c);
            return "absolute value: |" + n(m.value) + "| = " + n(m.mapped);
        }
        case Quantity::ClampedBelow: {
            const auto m = read<ClampedBelow>(c);
            return "below 0 taken as 0: " + n(m.value) + " → " + n(m.mapped);
        }
        case Quantity::Offset: {
            const auto m = read<Offset>(c);
            return "add 128: " + n(m.value) + " + 128 = " + n(m.mapped);
        }
        case Quantity::CutToByte: {
            const auto m = read<CutToByte>(c);
            return "cut to 0 … 255: " + n(m.value) + " → " + n(m.mapped);
        }
        case Quantity::Stretched: {
            const auto s = read<Stretched>(c);
            return "stretched from " + n(s.low) + " … " + n(s.high) + " to 0 … 255: " + n(s.value) +
                   " → " + n(s.stretched);
        }
        case Quantity::MagnitudeSum:
        case Quantity::MagnitudeEuclid:
        case Quantity::MagnitudeMax: {
            // All three rules are read as MagnitudeSum, and the kind picks the formula shown: for
            // 3 and 4 it is "|3| + |4|", "√(3² + 4²)" or "max(|3|, |4|)".
            const auto m = read<MagnitudeSum>(c);
            const std::string gx = n(m.gx), gy = n(m.gy);
            const std::string rule =
                c.what == Quantity::MagnitudeSum      ? "|" + gx + "| + |" + gy + "|"
                : c.what == Quantity::MagnitudeEuclid ? "√(" + gx + "² + " + gy + "²)"
                                                      : "max(|" + gx + "|, |" + gy + "|)";
            return "G = " + rule + " = " + n(m.g);
        }
        case Quantity::Thresholded: {
            const auto t = read<Thresholded>(c);
            // The sign follows the recorded outcome and is not worked out from the two numbers.
            return "threshold: " + n(t.value) + (t.white ? " ≥ " : " < ") + n(t.threshold) + " → " +
                   (t.white ? "white" : "black");
        }
        case Quantity::DirectionHue: {
            const auto d = read<DirectionHue>(c);
            return "direction of (" + real(d.gx, 0) + ", " + real(d.gy, 0) +
                   "): " + real(d.degrees, 1) + "°, brightness " + real(d.brightness);
        }
        case Quantity::Neighbourhood: {
            const auto h = read<Neighbourhood>(c);
            return "the neighbourhood: " + std::to_string(h.count) + " values";
        }
        case Quantity::Ranked: {
            const auto r = read<Ranked>(c);
            std::string sorted;
            for (const int v : r.sorted) sorted += (sorted.empty() ? "" : " ") + n(v);
            return std::string("sorted: ") + sorted + "; the " + kernels::name(r.rank) + " " +
                   n(r.chosen);
        }
        case Quantity::ZeroCrossing: {
            const auto z = read<ZeroCrossing>(c);
            return "zero crossing: the sum " + n(z.sum) + ", step " + n(z.step) + " → " +
                   (z.white ? "white" : "black");
        }
        case Quantity::Frequency: {
            const auto f = read<Frequency>(c);
            return "|H| at " + real(f.across, 3) + ", " + real(f.down, 3) +
                   " cycles a pixel: " + real(f.size) + " of " + real(f.largest) + " → " +
                   n(f.shown);
        }
        case Quantity::GaussianRow:
        case Quantity::GaussianColumn: {
            // Both directions are read as GaussianRow, and along_row tells them apart; the rounded
            // value is shown for the column alone. Weights are cut to 4 decimals and values to 2,
            // so adding the printed terms by hand can miss the printed sum slightly.
            const auto g = read<GaussianRow>(c);
            std::string out;
            for (const auto& term : g.terms)
                out +=
                    (out.empty() ? "" : " + ") + real(term.weight, 4) + " × " + real(term.value, 2);
            return (g.along_row ? "Gaussian along the row: " : "Gaussian down the column: ") + out +
                   " = " + real(g.sum, 3) + (g.along_row ? "" : " → " + n(g.rounded));
        }
        case Quantity::GradientMagnitude: {
            const auto m = read<GradientMagnitude>(c);
            return "magnitude √(" + real(m.gx, 0) + "² + " + real(m.gy, 0) +
                   "²) = " + real(m.magnitude);
        }
        case Quantity::GradientAngle: {
            const auto a = read<GradientAngle>(c);
            // Sectors are told in steps of 45 degrees, so sector 3 reads 135°.
            return "angle " + real(a.degrees, 1) + "°, sector " + std::to_string(a.sector * 45) +
                   "°";
        }
        case Quantity::Suppression: {
            const auto s = read<Suppression>(c);
            return "against its neighbours along the gradient: " + real(s.magnitude) + " beside " +
                   real(s.behind) + " and " + real(s.ahead) +
                   (s.kept ? " → kept" : " → suppressed");
        }
        case Quantity::Strength: {
            const auto s = read<Strength>(c);
            static const char* names[] = {"none", "weak", "strong"};
            // The strength is held to 0 … 2 because it indexes the three names: -1 would read
            // "none" and 5 "strong".
            return real(s.magnitude) + " against low " + n(s.low) + " and high " + n(s.high) +
                   " → " + names[std::max(0, std::min(2, s.strength))];
        }
        case Quantity::Chain: {
            const auto k = read<Chain>(c);
            return std::string("hysteresis: ") + (k.kept ? "kept" : "not kept") + ", through " +
                   std::to_string(k.path.size()) + " pixels";
        }
        default: {
            // A kind with no sentence of its own still gets a line with its raw numbers: operands
            // 2 and 3 with result 6 read "step: 2 3 → 6".
            std::string out = "step:";
            for (const int operand : c.operands) out += " " + n(operand);
            return out + " → " + n(c.result);
        }
    }
}

}  // namespace

std::string step_words(const Recorder& recorder, ColourValue result) {
    std::string out = "value " + colour(result) + "\n";
    for (const Recorder::Reading& read : recorder.reads) {
        out += "read " + std::string(key(read.pane)) + " " + point(read.x, read.y);
        if (read.from_x != read.x || read.from_y != read.y)
            out += " from " + point(read.from_x, read.from_y);
        out += " = " + colour(read.value);
        if (read.weight != 0) out += ", weight " + n(read.weight);
        out += "\n";
    }
    // A grey pixel's three channels, worked alike, are told once.
    static const char* channels[] = {"red", "green", "blue"};
    const auto& steps = recorder.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string said = words(steps[i]);
        // Merges three steps in a row on channels 0, 1 and 2 when their sentences are the same.
        // Sentences are compared and not operands, so numbers that differ only beyond the printed
        // decimals count as alike. The test of i + 2 comes first to keep the look ahead inside the
        // list.
        if (steps[i].channel == 0 && i + 2 < steps.size() && steps[i + 1].channel == 1 &&
            steps[i + 2].channel == 2 && words(steps[i + 1]) == said &&
            words(steps[i + 2]) == said) {
            out += said + "\n";
            // Two here and one from the loop pass over all three steps.
            i += 2;
            continue;
        }
        // A channel is named only if some step belongs to channel 1 or above, so a pixel worked on
        // channel 0 alone gets no "red: " in front. The range test also guards the index into the
        // three names.
        const bool one_of_three = steps[i].channel >= 0 && steps[i].channel < 3 &&
                                  std::any_of(steps.begin(), steps.end(),
                                              [](const Computation& c) { return c.channel > 0; });
        out += (one_of_three ? std::string(channels[steps[i].channel]) + ": " : "") + said + "\n";
    }
    return out;
}

}  // namespace web

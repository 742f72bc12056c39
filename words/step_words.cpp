/*
 * Says a recorded pixel step as a sentence in a given language. step_words sets the thread's
 * tongue through in(), then uses the step's kind as an index into table; the entry found there
 * reads the step's lists into a record, and the overload of words for that record fills a
 * translated template. outside_words goes the same way for a read beyond the picture. The helpers
 * that translate or write numbers dereference tongue unchecked, so they work only inside in(). The
 * numbers and verdicts come from the step as noted; the words add the layout, the signs and the
 * marks that keep a formula left to right.
 */
#include "step_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "harris.h"
#include "kernel.h"
#include "step_records.h"

// Marks a text for the translation file where it is not translated in place.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace steps {

namespace {

using Quantity = Recorder::Quantity;

// The language the words are being said in, for the length of one step_words().
thread_local const Tongue* tongue = nullptr;

// A text with Qt's way of filling in its place markers, without Qt, so that the desktop and the
// page put the same words together the same way.
class Text {
public:
    Text() = default;
    // Left implicit, like the one below, so that literals and strings can stand wherever a Text is
    // taken, in operator+ and arg alike.
    Text(const char* text) : text_(text) {}             // NOLINT: a literal is a text
    Text(std::string text) : text_(std::move(text)) {}  // NOLINT
    const std::string& str() const { return text_; }
    bool isEmpty() const { return text_.empty(); }

    // The lowest numbered place markers, %1 … %99, each filled in by the next argument, every
    // time it stands; markers beyond the arguments are left.
    template <class... Args>
    Text arg(const Args&... args) const {
        // The arguments go in together, in one pass, so a percent sign inside an argument is not
        // taken for a marker, as it could be by a second arg on the result. An int does not
        // convert to Text: numbers have to pass through n() or its like first, which gives them
        // the language's digits.
        return fill({Text(args).text_...});
    }

    friend Text operator+(const Text& a, const Text& b) { return Text(a.text_ + b.text_); }
    Text& operator+=(const Text& more) {
        text_ += more.text_;
        return *this;
    }

private:
    Text fill(const std::vector<std::string>& args) const;
    std::string text_;
};

// Works in two passes: the first gathers the distinct marker numbers, the second copies the text
// and swaps each marker for the argument at its number's rank. It is the rank that counts, not the
// number or the position, so a translation may reorder its markers: "%3 of %1" with the arguments
// a, b gives "b of a".
Text Text::fill(const std::vector<std::string>& args) const {
    // The markers by number, each with the place it stands in and its length.
    const auto marker_at = [this](std::size_t i, int* number) {
        // A length of 0 means that no marker starts here, and number is then left untouched. The
        // test for the end of the text comes before the next character is looked at.
        if (text_[i] != '%' || i + 1 >= text_.size() || text_[i + 1] < '0' || text_[i + 1] > '9')
            return std::size_t(0);
        int value = text_[i + 1] - '0';
        std::size_t length = 2;
        // A second digit belongs to the marker if there is one, so "%10" is marker ten and not
        // marker one followed by a 0. The formula of a Hough vote relies on this.
        if (i + 2 < text_.size() && text_[i + 2] >= '0' && text_[i + 2] <= '9') {
            value = value * 10 + (text_[i + 2] - '0');
            length = 3;
        }
        // "%0" and "%00" are plain text, since markers count from 1.
        if (value < 1) return std::size_t(0);
        *number = value;
        return length;
    };
    std::vector<int> numbers;
    // Going on by one character even after a marker counts nothing twice, since the rest of a
    // marker is digits and a marker starts with a percent sign.
    for (std::size_t i = 0; i < text_.size(); ++i) {
        int number = 0;
        if (marker_at(i, &number)) numbers.push_back(number);
    }
    // Sorting has to come first: unique removes only neighbouring duplicates, and lower_bound
    // below searches a sorted list. With the duplicates gone, a marker that stands twice uses up
    // one argument.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string out;
    for (std::size_t i = 0; i < text_.size();) {
        int number = 0;
        if (const std::size_t length = marker_at(i, &number)) {
            const auto place = std::size_t(
                std::lower_bound(numbers.begin(), numbers.end(), number) - numbers.begin());
            // A marker whose rank is beyond the arguments falls through to the plain copy, which
            // takes its percent sign now and its digits in the next rounds.
            if (place < args.size()) {
                out += args[place];
                i += length;
                continue;
            }
        }
        out += text_[i++];
    }
    return Text(std::move(out));
}

// A list of texts, as the words gather them.
class Texts : public std::vector<Text> {
public:
    using std::vector<Text>::vector;
    Texts& operator<<(const Text& text) {
        push_back(text);
        return *this;
    }
    Text join(const Text& by) const {
        Text out;
        // The separator goes before every text but the first, so one text stands alone and an
        // empty list gives an empty text.
        for (std::size_t i = 0; i < size(); ++i) out += (i ? by : Text()) + (*this)[i];
        return out;
    }
    Texts mid(std::size_t from, std::size_t count = std::size_t(-1)) const {
        Texts out;
        // Written as i - from < count because from + count would wrap with the default count, the
        // largest size_t. A start beyond the end gives an empty list.
        for (std::size_t i = from; i < size() && i - from < count; ++i) out.push_back((*this)[i]);
        return out;
    }
    // The list must not be empty, as back() has no answer then.
    const Text& last() const { return back(); }
    friend Texts operator+(Texts a, const Texts& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// The context and the English text together are the key of the lookup, so a text changed here has
// to be changed in the translations too.
Text translate(const char* context, const char* text) {
    return Text(tongue->translate(context, text));
}
Text number(int value) {
    return Text(tongue->number(value));
}
Text decimal(double value, int decimals) {
    return Text(tongue->decimal(value, decimals));
}
bool persian() {
    return tongue->persian;
}
// A formula kept left to right in either language; a word kept in its own direction inside one.
Text ltr(const Text& text) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it, so the signs and numbers of a
    // formula keep their order inside a right-to-left sentence. The pair must stay balanced, which
    // is why both ends are added in one place.
    return Text("\u2066\u200e") + text + Text("\u2069");
}
Text isolate(const Text& text) {
    // U+2068 lets the first strongly directed character inside decide the direction, so a Persian
    // word in a left-to-right formula reads its own way without turning the formula round.
    return Text("\u2068") + text + Text("\u2069");
}
Text point(int x, int y) {
    return ltr(Text("(%1, %2)").arg(number(x), number(y)));
}
Text n(int value) {
    return number(value);
}

// Where a cell lies from the pixel explained.
Text place(int dx, int dy) {
    static const char* names[3][3] = {
        {QT_TRANSLATE_NOOP("explanation", "above left"), QT_TRANSLATE_NOOP("explanation", "above"),
         QT_TRANSLATE_NOOP("explanation", "above right")},
        {QT_TRANSLATE_NOOP("explanation", "left"), QT_TRANSLATE_NOOP("explanation", "this pixel"),
         QT_TRANSLATE_NOOP("explanation", "right")},
        {QT_TRANSLATE_NOOP("explanation", "below left"), QT_TRANSLATE_NOOP("explanation", "below"),
         QT_TRANSLATE_NOOP("explanation", "below right")}};
    // The names cover one cell each way; a cell farther off is told by its offset, so dx 2, dy 0
    // reads "(2, 0)". The test also keeps the index below within the table.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return point(dx, dy);
    // Rows go by dy and columns by dx, each moved up by 1: dx 1, dy -1 is names[0][2], "above
    // right".
    return translate("explanation", names[dy + 1][dx + 1]);
}

// The side of a 3 × 3 kernel that the reads of one weight make up.
Text side(const std::vector<Recorder::Reading>& reads, int weight, float x, float y) {
    // Each flag holds until a read of the asked weight lies off that side; reads of other weights
    // are passed over. If the three cells of weight +1 all have x one more than the centre, only
    // right is left standing.
    bool right = true, left = true, below = true, above = true;
    for (const auto& r : reads) {
        if (r.weight != weight) continue;
        right &= r.x == x + 1;
        left &= r.x == x - 1;
        below &= r.y == y + 1;
        above &= r.y == y - 1;
    }
    if (right) return translate("explanation", "right column");
    if (left) return translate("explanation", "left column");
    if (below) return translate("explanation", "row below");
    if (above) return translate("explanation", "row above");
    // The cells do not share one side, so the words fall back to the sign of the weight.
    return weight > 0 ? translate("explanation", "added side")
                      : translate("explanation", "subtracted side");
}

// No sign is handled here; a list that can hold negative values, such as a kernel's row sums, goes
// through signed_sum instead.
Text joined(const std::vector<int>& values, const Text& by) {
    Texts texts;
    for (const int v : values) texts << n(v);
    return texts.join(by);
}

// A number that may be negative, with a true minus sign.
Text signed_number(int value) {
    return value < 0 ? Text("−") + n(-value) : n(value);
}

// A sum as it is written by hand: a negative term after the first is taken away, "−65 − 319 +
// 325", never added as "+ −319". Each term is its magnitude's text and its sign.
Text sum_of(const std::vector<std::pair<int, Text>>& terms) {
    Text out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // Only the sign of the first member counts, so a weight or a whole value can serve as it;
        // 0 is written as a positive term.
        const auto& [sign, magnitude] = terms[i];
        if (i == 0)
            out = sign < 0 ? Text("−") + magnitude : magnitude;
        else
            out += (sign < 0 ? Text(" − ") : Text(" + ")) + magnitude;
    }
    return out;
}

Text signed_sum(const std::vector<int>& values) {
    std::vector<std::pair<int, Text>> terms;
    // The value itself serves as the sign and its absolute value as the text: -4, 0, 7 becomes "−4
    // + 0 + 7".
    for (const int v : values) terms.emplace_back(v, n(std::abs(v)));
    return sum_of(terms);
}

// A real number that may be negative, with a true minus sign.
Text signed_decimal(double value, int decimals) {
    return value < 0 ? Text("−") + decimal(-value, decimals) : decimal(value, decimals);
}

// |b − a|: the cell read second less the one read first.
Text words(const noted::Difference& d, const StepContext& s) {
    // The record holds the two values but not where they lie, so the places come from the
    // recorder's last two reads. There must be at least two, or size() - 2 wraps. Values 40 read
    // at this pixel and then 65 to its right give "|right − this pixel| = |65 − 40| = 25".
    const auto& a = s.recorder.reads[s.recorder.reads.size() - 2];
    const auto& b = s.recorder.reads.back();
    // One equation, left to right in either language: the words, then the values.
    return ltr(Text("|%1 − %2| = |%3 − %4| = %5")
                   .arg(isolate(place(int(b.x - s.x), int(b.y - s.y))),
                        isolate(place(int(a.x - s.x), int(a.y - s.y))), n(d.second), n(d.first),
                        n(d.difference)));
}

// One side of a kernel, by where its cells lie.
Text side_sum(const noted::Cells& cells, int weight, const StepContext& s) {
    // The side's name is worked out from the reads and their weights, the numbers from the record,
    // so both have to belong to the same step.
    return Text("%1 %2").arg(side(s.recorder.reads, weight, s.x, s.y),
                             ltr(joined(cells.cells, Text(" + ")) + Text(" = ") + n(cells.sum)));
}

Text words(const noted::Added& a, const StepContext& s) {
    return side_sum(a, +1, s);
}

Text words(const noted::Subtracted& d, const StepContext& s) {
    return side_sum(d, -1, s);
}

Text words(const noted::SideDifference& d, const StepContext&) {
    return ltr(Text("|%1 − %2| = %3").arg(n(d.added), n(d.subtracted), n(d.difference)));
}

Text words(const noted::Sum& b, const StepContext&) {
    return translate("explanation", "sum of the %1 block %2")
        .arg(ltr(Text("%1 × %2").arg(n(3), n(3))),
             ltr(joined(b.cells, Text(" + ")) + Text(" = ") + n(b.sum)));
}

Text words(const noted::Mean& m, const StepContext&) {
    // The 9 is written here and not taken from the record, which holds just the sum and the mean;
    // it has to agree with the division that made the mean. A sum of 1000 reads "1000 / 9 = 111".
    return translate("explanation", "%1 (rounded toward zero)")
        .arg(ltr(Text("%1 / %2 = %3").arg(n(m.sum), n(9), n(m.mean))));
}

Text words(const noted::Cut& c, const StepContext&) {
    // The value before the cut is in the record but is not said; the sentence gives the limit and
    // the outcome.
    return translate("explanation", "cut at %1: %2").arg(n(255), ltr(n(c.cut)));
}

// The record's sum is the one before the cut, so the value after it is taken from the context's
// combined.
Text words(const noted::GxPlusGy& g, const StepContext& s) {
    // One formula from G's letters to the sum, left to right in either language.
    return translate("explanation", "%1, cut at %2: %3")
        .arg(ltr(Text("Gx + Gy = %1 + %2 = %3").arg(n(g.gx), n(g.gy), n(g.sum))), n(255),
             ltr(n(s.combined)));
}

Text words(const noted::Products& row, const StepContext&) {
    // A weight's sign is its product's: the cells' values are never negative.
    std::vector<std::pair<int, Text>> products;
    // The weight goes along as the sign and its absolute value into the text, so the minus stands
    // before the product: weights -1 and 2 over 10 and 20 give "−1 × 10 + 2 × 20 = 30".
    for (const auto& [weight, value] : row.products)
        products.emplace_back(weight, Text("%1 × %2").arg(n(std::abs(weight)), n(value)));
    return ltr(sum_of(products) + Text(" = ") + signed_number(row.sum));
}

Text words(const noted::KernelSum& k, const StepContext&) {
    return translate("explanation", "the rows added: %1")
        .arg(ltr(signed_sum(k.rows) + Text(" = ") + signed_number(k.sum)));
}

// Shared by the two roundings, which differ in the quotient noted and in the words around it: -7
// by 2 is −3 toward zero and −4 to the nearest. The divisor is written without sign handling.
Text quotient(const noted::Divided& d) {
    return ltr(
        Text("%1 / %2 = %3").arg(signed_number(d.sum), n(d.divisor), signed_number(d.quotient)));
}

Text words(const noted::DividedTowardZero& d, const StepContext&) {
    return translate("explanation", "%1 (rounded toward zero)").arg(quotient(d));
}

Text words(const noted::DividedNearest& d, const StepContext&) {
    return translate("explanation", "%1 (rounded to the nearest, halves away from zero)")
        .arg(quotient(d));
}

Text words(const noted::Absolute& m, const StepContext&) {
    return translate("explanation", "the absolute value: %1")
        .arg(ltr(Text("|%1| = %2").arg(signed_number(m.value), n(m.mapped))));
}

Text words(const noted::ClampedBelow& m, const StepContext&) {
    return translate("explanation", "below 0 taken as 0: %1")
        .arg(ltr(Text("%1 → %2").arg(signed_number(m.value), n(m.mapped))));
}

Text words(const noted::Offset& m, const StepContext&) {
    // The result can still lie outside 0 … 255, as -200 + 128 = −72 does, hence the signed form;
    // bringing it into a byte is CutToByte's step.
    return translate("explanation", "128 added: %1")
        .arg(
            ltr(Text("%1 + %2 = %3").arg(signed_number(m.value), n(128), signed_number(m.mapped))));
}

Text words(const noted::Stretched& v, const StepContext&) {
    // The markers in the formula are matched by number, not by position: %5 is the fixed 255
    // though it stands before %3 and %4. A value of 30 with the pane from 10 to 110 gives (30 −
    // 10) × 255 / (110 − 10) = 51.
    return translate("explanation", "stretched, the pane's %1 made %2: %3")
        .arg(ltr(Text("%1 … %2").arg(signed_number(v.low), signed_number(v.high))),
             ltr(Text("%1 … %2").arg(n(0), n(255))),
             ltr(Text("(%1 − %2) × %5 / (%3 − %2) = %4")
                     .arg(signed_number(v.value), signed_number(v.low), signed_number(v.high),
                          n(v.stretched), n(255))));
}

Text words(const noted::CutToByte& m, const StepContext&) {
    return translate("explanation", "cut to %1: %2")
        .arg(ltr(Text("%1 … %2").arg(n(0), n(255))), ltr(n(m.mapped)));
}

Text words(const noted::MagnitudeSum& g, const StepContext&) {
    return ltr(Text("|Gx| + |Gy| = |%1| + |%2| = %3")
                   .arg(signed_number(g.gx), signed_number(g.gy), n(g.g)));
}

Text words(const noted::MagnitudeEuclid& g, const StepContext&) {
    return translate("explanation", "%1 (rounded to the nearest)")
        .arg(ltr(Text("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                     .arg(signed_number(g.gx), signed_number(g.gy), n(g.g))));
}

Text words(const noted::MagnitudeMax& g, const StepContext&) {
    return ltr(Text("max(|Gx|, |Gy|) = max(|%1|, |%2|) = %3")
                   .arg(signed_number(g.gx), signed_number(g.gy), n(g.g)));
}

Text words(const noted::Thresholded& t, const StepContext&) {
    // The colour comes from the noted flag and is not worked out again here. A value equal to the
    // threshold belongs to white, as the sentence says.
    return (t.white ? translate("explanation", "%1 is at least the threshold %2: white")
                    : translate("explanation", "%1 is below the threshold %2: black"))
        .arg(ltr(n(t.value)), ltr(n(t.threshold)));
}

Text words(const noted::DirectionHue& d, const StepContext&) {
    // The sums are reals in the record and lose any fraction here. The brightness, 0 … 1, is told
    // in 255ths: 0.5 becomes lround(127.5), so 128 / 255.
    return translate("explanation",
                     "Gx %1 and Gy %2 (the sums, the channels added): the angle %3 is drawn as "
                     "that hue (red 0°, yellow 60°, green 120°, cyan 180°, blue 240°, magenta "
                     "300°), as bright as %4")
        .arg(ltr(signed_number(int(d.gx))), ltr(signed_number(int(d.gy))),
             ltr(Text("atan2(Gy, Gx) = %1°").arg(decimal(d.degrees, 1))),
             ltr(Text("√(Gx² + Gy²) / %1 = %2 / %3")
                     .arg(n(3), n(int(std::lround(d.brightness * 255))), n(255))));
}

Text words(const noted::Gaussian& g, const StepContext&) {
    Texts terms;
    // A row weighs whole grey values, a column the rows' sums, which have fractions and so get two
    // decimals. Weights are shown with four decimals and the sum with two, so the terms as written
    // need not add up to exactly the sum shown.
    for (const auto& [weight, value] : g.terms)
        terms << Text("%1 × %2").arg(decimal(weight, 4),
                                     g.along_row ? n(int(value)) : decimal(value, 2));
    const Text sum = ltr(terms.join(Text(" + ")) + Text(" = ") + decimal(g.sum, 2));
    return g.along_row ? translate("explanation", "along row %1: %2").arg(n(g.row), sum)
                       : translate("explanation", "down the column: %1, rounded to %2")
                             .arg(sum, ltr(n(g.rounded)));
}

Text words(const noted::GradientMagnitude& g, const StepContext&) {
    return translate("explanation", "magnitude %1")
        .arg(ltr(
            Text("√(Gx² + Gy²) = √(%1² + %2²) = %3")
                .arg(signed_number(int(g.gx)), signed_number(int(g.gy)), decimal(g.magnitude, 1))));
}

Text words(const noted::GradientAngle& g, const StepContext&) {
    // Sectors are 45° apart, so sector 3 is named 135°.
    return translate("explanation", "angle %1°, in the sector of %2°")
        .arg(ltr(decimal(g.degrees, 1)), ltr(n(45 * g.sector)));
}

Text words(const noted::Suppression& t, const StepContext&) {
    const Text m = decimal(t.magnitude, 1);
    // The rule is strict behind but not ahead: 50 against 50 behind fails, 50 against 50 ahead
    // passes. With one decimal shown, 12.34 and 12.31 both read 12.3, so the formula can look like
    // a tie where the magnitudes differ.
    const Text test = ltr(Text("%1 > %2 %4 %1 ≥ %3")
                              .arg(m, decimal(t.behind, 1), decimal(t.ahead, 1),
                                   isolate(translate("explanation", "and"))));
    // The noted flag picks the sentence; the same formula is stated as met or, with "not" before
    // it, as failed.
    return (t.kept ? translate("explanation",
                               "along %1°, against the pixels behind and ahead: "
                               "%2: kept")
                   : translate("explanation",
                               "along %1°, against the pixels behind and ahead: "
                               "not %2: suppressed, 0"))
        .arg(ltr(n(45 * t.sector)), test);
}

Text words(const noted::Strength& t, const StepContext&) {
    // The comparison is one formula, its words "low" and "high" kept inside it.
    const Text m = decimal(t.magnitude, 1);
    const Text low = isolate(translate("explanation", "low")) + Text(" ") + n(t.low);
    const Text high = isolate(translate("explanation", "high")) + Text(" ") + n(t.high);
    // The noted strength chooses the formula. With low 20 and high 50, a magnitude of exactly 50
    // is weak and exactly 20 is no edge, as each limit belongs to the class below it.
    if (t.strength == 2)
        return translate("explanation", "%1: strong").arg(ltr(Text("%1 > %2").arg(m, high)));
    if (t.strength == 1)
        return translate("explanation", "%1: weak")
            .arg(ltr(Text("%1 < %2 ≤ %3").arg(low, m, high)));
    return translate("explanation", "%1: no edge").arg(ltr(Text("%1 ≤ %2").arg(m, low)));
}

Text words(const noted::Chain& chain, const StepContext&) {
    // The strength is looked at before kept, because only a weak pixel needs a chain; from here on
    // the pixel is weak.
    if (chain.strength == 2) return translate("explanation", "strong: kept");
    if (chain.strength == 0) return translate("explanation", "no edge: not kept");
    if (!chain.kept)
        return translate("explanation",
                         "weak, and no chain of weak pixels joins it to a strong "
                         "one: dropped");
    Texts points;
    // A kept weak pixel must come with a path: last() below needs at least one point.
    for (const auto& [x, y] : chain.path) points << point(x, y);
    // Counted before the list is shortened, since the sentence tells the full length. A path of 8
    // is written as its first three points, "…" and its last two, and its count is 8 − 2 = 6,
    // leaving out the two ends. Shortening keeps the final point, so last() still gives the strong
    // pixel.
    const int pixels = int(points.size());
    // A long chain is told by its first steps and its end; the pane shows it whole.
    if (pixels > 6) points = points.mid(0, 3) + Texts{Text("…")} + points.mid(pixels - 2);
    return translate("explanation",
                     "weak, kept: joined through %1 weak pixels to the strong "
                     "pixel %2: %3")
        .arg(n(pixels - 2), points.last(), ltr(points.join(Text(" → "))));
}

Text words(const noted::Neighbourhood& h, const StepContext&) {
    return translate("explanation", "the %1 values under the kernel's cells: %2")
        .arg(n(h.count), ltr(joined(h.values, Text(" "))));
}

Text words(const noted::Ranked& r, const StepContext&) {
    const int count = int(r.sorted.size());
    // The sorted values, the one taken in brackets (both ends for the range).
    Texts sorted;
    for (int i = 0; i < count; ++i) {
        const Text v = n(r.sorted[std::size_t(i)]);
        // A negative place stands for the range, which uses both ends: 3, 5, 9 is written "3 [5]
        // 9" for place 1 and "[3] 5 [9]" for the range.
        const bool marked = i == r.place || (r.place < 0 && (i == 0 || i == count - 1));
        sorted << (marked ? Text("[%1]").arg(v) : v);
    }
    const Text values = ltr(sorted.join(Text(" ")));
    switch (r.rank) {
        case kernels::Rank::Median:
            // The place is put into words as a formula: of 9 values it is (9 − 1) / 2 = 4, the
            // fifth when counted from 1.
            return translate("explanation",
                             "sorted: %1; the median is the value at place %2 of %3, counting "
                             "from 0: %4")
                .arg(values, ltr(Text("(%1 − %2) / %3 = %4").arg(n(count), n(1), n(2), n(r.place))),
                     n(count), ltr(n(r.chosen)));
        case kernels::Rank::Min:
            return translate("explanation", "sorted: %1; the smallest: %2")
                .arg(values, ltr(n(r.chosen)));
        case kernels::Rank::Max:
            return translate("explanation", "sorted: %1; the largest: %2")
                .arg(values, ltr(n(r.chosen)));
        // The range's words stand after the switch, so the function returns a text on every path.
        // They take front() and back(), so at least one sorted value is needed.
        case kernels::Rank::Range:
            break;
    }
    return translate("explanation", "sorted: %1; the largest less the smallest: %2")
        .arg(values,
             ltr(Text("%1 − %2 = %3").arg(n(r.sorted.back()), n(r.sorted.front()), n(r.chosen))));
}

Text words(const noted::ZeroCrossing& z, const StepContext&) {
    // In the order of ZeroCrossing::Side, because the same index reads z.around and is compared
    // with z.crossed.
    static const char* sides[4] = {
        QT_TRANSLATE_NOOP("explanation", "above"), QT_TRANSLATE_NOOP("explanation", "left"),
        QT_TRANSLATE_NOOP("explanation", "right"), QT_TRANSLATE_NOOP("explanation", "below")};
    Texts around;
    Text crossing;
    for (int i = 0; i < 4; ++i) {
        const auto& [inside, there] = z.around[std::size_t(i)];
        const Text side = translate("explanation", sides[i]);
        // A neighbour outside the picture is listed as such and its stored sum is not shown.
        around << Text("%1 %2").arg(
            side, inside ? ltr(signed_number(there)) : translate("explanation", "outside"));
        // Filled only for the side noted as crossing; with crossed at -1 it stays empty, so a
        // white verdict needs a side. A sum of 40 beside -30 with step 50 reads "40 − (−30) = 70 ≥
        // 50".
        if (i == z.crossed)
            crossing = translate("explanation", "%1 is below 0, and the step down to it is %2")
                           .arg(side, ltr(Text("%1 − (%2) = %3 ≥ %4")
                                              .arg(n(z.sum), signed_number(there), n(z.sum - there),
                                                   n(z.step))));
    }
    const Text sums =
        translate("explanation", "the sum here %1; around it: %2")
            .arg(ltr(signed_number(z.sum)), around.join(persian() ? Text("، ") : Text(", ")));
    Text verdict;
    // The order matters: a black pixel whose own sum is not above 0 is explained by that alone,
    // and only what is left is put down to its neighbours.
    if (z.white)
        verdict = translate("explanation", "above 0 here, and %1: white").arg(crossing);
    else if (z.sum <= 0)
        verdict = translate("explanation", "not above 0 here: black");
    else
        verdict = translate("explanation",
                            "no neighbour across or down is below 0 by a step of at least %1: "
                            "black")
                      .arg(ltr(n(z.step)));
    // Goes in front of the rest and brings its own separator, so without the grey nothing is left
    // over at the start.
    const Text grey =
        z.grey ? translate("explanation", "the kernel laid over the grey %1 of each pixel; ")
                     .arg(ltr(Text("(R + G + B) / %1").arg(n(3))))
               : Text();
    return grey + sums + Text(" — ") + verdict;
}

Text words(const noted::Frequency& f, const StepContext&) {
    const Text where = translate("explanation", "frequency %1 cycles a pixel across and %2 down")
                           .arg(ltr(signed_decimal(f.across, 4)), ltr(signed_decimal(f.down, 4)));
    // Dealt with first because the formula below divides by the largest |H|. With 0.5 against a
    // largest of 2.5 it reads 255 × 0.5 / 2.5 = 51.
    if (f.largest <= 0)
        return translate("explanation", "%1: every |H| is 0, so all show as %2")
            .arg(where, ltr(n(0)));
    return translate("explanation", "%1: %2 of the largest %3, shown as %4")
        .arg(where, ltr(Text("|H| = ") + decimal(f.size, 4)), ltr(decimal(f.largest, 4)),
             ltr(Text("%1 × %2 / %3 = %4")
                     .arg(n(255), decimal(f.size, 4), decimal(f.largest, 4), n(f.shown))));
}

// A whole number of any size, in the language's digits, with a true minus sign; its digits in
// groups of three from the right once it has more than four, as a long number is read.
Text wide(std::int64_t value) {
    const bool negative = value < 0;
    // The most negative 64-bit value has no positive counterpart, so 1 is added before the sign is
    // turned and again afterwards, in unsigned arithmetic: -5 goes to -4, 4 and then 5.
    const std::string digits =
        std::to_string(negative ? -(value + 1) + std::uint64_t(1) : std::uint64_t(value));
    Text out = negative ? Text("−") : Text();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits from this one to the end; a gap goes in where that is a multiple of
        // three, but not in front. 12345 is split before the 3, while 1234 stays whole. U+202F is
        // a narrow space that does not break, so a number is not torn across two lines.
        const std::size_t left = digits.size() - i;
        if (i > 0 && digits.size() > 4 && left % 3 == 0) out += Text("\u202f");
        // Digit by digit, as number takes an int and the whole value may not fit one; this way
        // each digit still gets the language's form.
        out += number(digits[i] - '0');
    }
    return out;
}

Text words(const noted::HarrisCell& c, const StepContext&) {
    // Widened before the products are formed, since an int cannot hold, say, 50000 squared.
    const std::int64_t ix = c.ix, iy = c.iy;
    return translate("explanation", "the Sobel sums of the cell %1: %2")
        .arg(point(c.x, c.y),
             ltr(Text("Ix = %1, Iy = %2; Ixx = Ix² = %3, Iyy = Iy² = %4, Ixy = Ix × Iy = %5")
                     .arg(wide(ix), wide(iy), wide(ix * ix), wide(iy * iy), wide(ix * iy))));
}

Text words(const noted::HarrisWindow& w, const StepContext&) {
    return translate("explanation", "the products summed over the %1 window around it: %2")
        .arg(ltr(Text("%1 × %2").arg(n(w.window), n(w.window))),
             ltr(Text("Sxx = %1, Syy = %2, Sxy = %3").arg(wide(w.sxx), wide(w.syy), wide(w.sxy))));
}

Text words(const noted::HarrisResponse& r, const StepContext& s) {
    // The sums are the window's, noted just before.
    noted::HarrisWindow w{};
    // The loop does not stop at a match, so the last window step recorded is the one used; if
    // there is none, the three sums read as 0.
    for (const auto& c : s.recorder.steps)
        if (c.what == Quantity::HarrisWindow) w = noted::HarrisWindow::of(c);
    // R is told times 100, so that K stays a whole number and the sum exact. With Sxx 10, Syy 10,
    // Sxy 0 and K 4, the determinant is 100 and the trace 20, so 100 × 100 − 4 × 20² = 8400, that
    // is R = 84.
    return translate("explanation", "the determinant %1, the trace %2, and %3: %4")
        .arg(ltr(Text("Sxx × Syy − Sxy² = %1 × %2 − (%3)² = %4")
                     .arg(wide(w.sxx), wide(w.syy), wide(w.sxy), wide(r.determinant))),
             ltr(Text("Sxx + Syy = %1").arg(wide(r.trace))),
             ltr(Text("k = %1 / %2").arg(n(r.k), n(100))),
             ltr(Text("R × %1 = %1 × %2 − %3 × %4² = %5")
                     .arg(n(100), wide(r.determinant), n(r.k), wide(r.trace), wide(r.response))));
}

Text words(const noted::HarrisShown& h, const StepContext&) {
    // Both cases that show 0 come before the formula, which divides by the largest: 30 against a
    // largest of 90 gives 255 × 30 / 90 = 85.
    if (h.largest <= 0)
        return translate("explanation", "no R in the picture is above 0: all show as %1")
            .arg(ltr(n(0)));
    if (h.response <= 0)
        return translate("explanation", "R is not above 0: shown as %1").arg(ltr(n(0)));
    return translate("explanation", "shown against the largest R, rounded: %1")
        .arg(ltr(
            Text("%1 × %2 / %3 = %4").arg(n(255), wide(h.response), wide(h.largest), n(h.shown))));
}

Text words(const noted::HarrisVerdict& v, const StepContext& s) {
    using kernels::HarrisVerdict;
    const Text r = ltr(Text("R × %1 = %2").arg(n(100), wide(v.response)));
    // The percentage is rounded up to the smallest whole R × 100 that still reaches it: 10 percent
    // of 255 is 25.5, so 26 is the least.
    const Text least = ltr(
        Text("⌈%1 × %2 / %3⌉ = %4").arg(n(v.threshold), wide(v.largest), n(100), wide(v.least)));
    // Built for every verdict but said only for Beaten and TiedEarlier, the two that name a
    // neighbour. Its coordinates are the picture's, so this pixel's are taken away to find the
    // direction.
    const Text neighbour = Text("%1 %2").arg(isolate(place(v.by_x - int(s.x), v.by_y - int(s.y))),
                                             point(v.by_x, v.by_y));
    switch (HarrisVerdict(v.verdict)) {
        case HarrisVerdict::NotPositive:
            return translate("explanation", "%1 is not above 0: not a corner").arg(r);
        case HarrisVerdict::BelowThreshold:
            return translate("explanation",
                             "%1 is below %2 percent of the largest, %3: not a corner")
                .arg(r, n(v.threshold), least);
        case HarrisVerdict::Beaten:
            return translate("explanation",
                             "%1 reaches %2 percent of the largest, %3, but the neighbour %4 has "
                             "a larger R, %5: not a corner")
                .arg(r, n(v.threshold), least, neighbour,
                     ltr(Text("%1 > %2").arg(wide(v.by_response), wide(v.response))));
        case HarrisVerdict::TiedEarlier:
            return translate("explanation",
                             "%1 reaches %2 percent of the largest, %3, and no neighbour is "
                             "larger, but the neighbour %4 before it, row by row, has the same "
                             "R: not a corner")
                .arg(r, n(v.threshold), least, neighbour);
        case HarrisVerdict::Corner:
            break;
    }
    return translate("explanation",
                     "%1 reaches %2 percent of the largest, %3, no neighbour in its %4 has a "
                     "larger R, and none before it the same: a corner")
        .arg(r, n(v.threshold), least, ltr(Text("%1 × %2").arg(n(3), n(3))));
}

Text degrees(int theta) {
    return ltr(n(theta) + Text("°"));
}

Text words(const noted::HoughVote& v, const StepContext&) {
    // ⌊(sum + 2048) / 4096⌋ shown with its tenths cut down too, so that the decimal never
    // rounds up past the row it floors to.
    const std::int64_t above = std::int64_t(v.sum) + 2048;
    // Dividing integers cuts toward zero, so a negative value first loses 4095 to come out as the
    // floor. A sum of -3000 gives above = -952 and (-9520 − 4095) / 4096 = -3, shown as −0.3 with
    // row −1. On the positive side 8180 / 4096 = 1.997 is shown as 1.9 beside row 1, where
    // rounding would print 2.0. Times ten may pass an int, hence the 64 bits.
    const std::int64_t tenths = (above * 10 - (above < 0 ? 4095 : 0)) / 4096;
    // Ten arguments for markers %1 to %10; the sum, %6, stands twice, and fill puts the same
    // argument in both places.
    return Text("%1: %2").arg(
        point(v.x, v.y),
        ltr(Text("x · C(%1°) + y · S(%1°) = %2 · %3 + %4 · %5 = %6; (%6 + %7) / %8 = %9 → %10")
                .arg(n(v.theta), n(v.x), signed_number(v.cos), n(v.y), signed_number(v.sin),
                     signed_number(v.sum), n(2048), n(4096), signed_decimal(double(tenths) / 10, 1),
                     signed_number(v.rho))));
}

Text words(const noted::HoughCell& c, const StepContext&) {
    const Text theta = degrees(c.theta), rho = ltr(signed_number(c.rho));
    // An empty cell is told apart first, which also keeps a division by a largest count of 0 out
    // of the words. Otherwise 4 votes against a largest of 20 read 255 × 4 / 20 = 51.
    if (c.votes == 0)
        return translate("explanation", "θ %1, ρ %2: no edge pixel votes here, so it shows as %3")
            .arg(theta, rho, ltr(n(0)));
    const Text counted =
        translate("explanation",
                  "θ %1, ρ %2: %3 edge pixels vote here; the most in any cell is %4, so it "
                  "shows as %5, rounded to the nearest")
            .arg(theta, rho, ltr(n(c.votes)), ltr(n(c.largest)),
                 ltr(Text("%1 × %2 / %3 = %4").arg(n(255), n(c.votes), n(c.largest), n(c.shown))));
    // Ends in a colon that leads on to the voters themselves: 30 votes with 12 shown say "the
    // first 12 of them", and the other wording is for when none are left out.
    return counted + Text(" — ") +
           (c.voters_shown < c.votes ? translate("explanation", "the first %1 of them, row by row:")
                                           .arg(ltr(n(c.voters_shown)))
                                     : translate("explanation", "each of them:"));
}

Text words(const noted::HoughPeak& p, const StepContext&) {
    using Why = noted::HoughPeak::Why;
    // Built whatever the reason, but it means something only for NearMore and NearEarlier, the two
    // that name the winning cell.
    const Text near = translate("explanation", "the cell θ %1, ρ %2")
                          .arg(degrees(p.near_theta), ltr(signed_number(p.near_rho)));
    switch (p.why) {
        case Why::Line:
            // The 4 is written here and not noted with the step, so it has to agree with the
            // neighbourhood the peak search uses. The place counts from 0 in the record and from 1
            // in the words.
            return translate("explanation",
                             "a line: %1 votes, at least the %2 a line needs, and no cell within "
                             "%3 columns and %3 rows has more, nor one before it as many: line %4 "
                             "of those kept")
                .arg(ltr(n(p.votes)), ltr(n(p.least)), n(4), ltr(n(p.place + 1)));
        case Why::TooFew:
            return translate("explanation", "not a line: %1 votes, fewer than the %2 a line needs")
                .arg(ltr(n(p.votes)), ltr(n(p.least)));
        case Why::NearMore:
            return translate("explanation", "not a line: %1 near it has more votes, %2")
                .arg(near, ltr(n(p.near_votes)));
        case Why::NearEarlier:
            return translate("explanation",
                             "not a line: %1 near it, before it row by row, has as many votes, %2")
                .arg(near, ltr(n(p.near_votes)));
        case Why::BeyondMost:
            break;
    }
    return translate("explanation", "a line, but not kept: only the %1 strongest are kept")
        .arg(ltr(n(p.most)));
}

Text words(const noted::HoughLinePixel& p, const StepContext&) {
    // A place from 0 up means that a kept line passes through the pixel, so its θ, ρ and votes are
    // told only here. The two sentences below give the grey instead and differ in whether there is
    // a kept line at all.
    if (p.place >= 0)
        return translate("explanation",
                         "on line %1 of the %2 kept, θ %3 and ρ %4 (%5 votes): drawn "
                         "red")
            .arg(ltr(n(p.place + 1)), ltr(n(p.kept)), degrees(p.theta), ltr(signed_number(p.rho)),
                 ltr(n(p.votes)));
    if (p.kept == 0)
        return translate("explanation", "no line is kept: its grey, %1").arg(ltr(n(p.grey)));
    return translate("explanation", "none of the %1 lines kept passes through it: its grey, %2")
        .arg(ltr(n(p.kept)), ltr(n(p.grey)));
}

// Each kind's words, given the step read into the kind's record.
template <class Record>
Text said(const StepContext& s) {
    // The record's type alone picks the overload. Absolute and Offset share the reading of Mapped,
    // yet read wraps it in the kind's own type, so each gets its own sentence; the two Gaussian
    // passes share one overload, which asks along_row.
    return words(noted::read<Record>(s.c), s);
}

// Every kind of step, in the order the recorder names them.
constexpr std::array table{
    said<noted::Difference>,
    said<noted::Added>,
    said<noted::Subtracted>,
    said<noted::SideDifference>,
    said<noted::Sum>,
    said<noted::Mean>,
    said<noted::Cut>,
    said<noted::GxPlusGy>,
    said<noted::Products>,
    said<noted::KernelSum>,
    said<noted::DividedTowardZero>,
    said<noted::DividedNearest>,
    said<noted::Absolute>,
    said<noted::ClampedBelow>,
    said<noted::Offset>,
    said<noted::Stretched>,
    said<noted::CutToByte>,
    said<noted::MagnitudeSum>,
    said<noted::MagnitudeEuclid>,
    said<noted::MagnitudeMax>,
    said<noted::Thresholded>,
    said<noted::DirectionHue>,
    said<noted::GaussianRow>,
    said<noted::GaussianColumn>,
    said<noted::GradientMagnitude>,
    said<noted::GradientAngle>,
    said<noted::Suppression>,
    said<noted::Strength>,
    said<noted::Chain>,
    said<noted::Neighbourhood>,
    said<noted::Ranked>,
    said<noted::ZeroCrossing>,
    said<noted::Frequency>,
    said<noted::HarrisCell>,
    said<noted::HarrisWindow>,
    said<noted::HarrisResponse>,
    said<noted::HarrisShown>,
    said<noted::HarrisVerdict>,
    said<noted::HoughVote>,
    said<noted::HoughCell>,
    said<noted::HoughPeak>,
    said<noted::HoughLinePixel>,
};
// This checks the number of entries, not their order: two swapped entries would compile and read a
// step into the wrong record. A new kind has to be put in at the same position here as in
// Quantity.
static_assert(table.size() == std::size_t(Quantity::Count), "words for every kind of step");

// The value a cell holds, as the panel writes it: one grey, or its three channels.
Text cell_value(const Recorder::Reading& r) {
    if (r.cell.R == r.cell.G && r.cell.G == r.cell.B) return ltr(n(r.cell.R));
    return ltr(Text("(%1, %2, %3)").arg(n(r.cell.R), n(r.cell.G), n(r.cell.B)));
}

// A read outside the picture: the border rule in force, and the value it actually read.
Text outside_note(const Recorder::Reading& r, int border) {
    using kernels::Border;
    // The first point is where the kernel reached, the second the pixel whose value was read in
    // its stead; only the replicate, reflect and wrap rules name the second.
    const Text at = point(int(r.x), int(r.y));
    const Text from = point(int(r.from_x), int(r.from_y));
    // A negative border stands for no rule given and is treated as White, which has no case of its
    // own and is said by the default.
    switch (border < 0 ? Border::White : Border(border)) {
        case Border::Black:
            return translate("explanation", "%1 is outside the picture: reads as black, %2")
                .arg(at, n(0));
        case Border::Replicate:
            return translate("explanation",
                             "%1 is outside the picture: the edge pixel repeated, %2 is read: %3")
                .arg(at, from, cell_value(r));
        case Border::Reflect:
            return translate("explanation", "%1 is outside the picture: reflected, %2 is read: %3")
                .arg(at, from, cell_value(r));
        case Border::Wrap:
            return translate("explanation", "%1 is outside the picture: wrapped, %2 is read: %3")
                .arg(at, from, cell_value(r));
        default:
            return translate("explanation", "%1 is outside the picture: reads as white, %2")
                .arg(at, n(255));
    }
}

// Saying in a tongue, for the length of one call.
template <class Words>
std::string in(const Tongue& language, Words words) {
    // The tongue in force before is put back afterwards, so a call made inside another leaves the
    // outer one's language as it was. The sentence is finished as a plain string while the new
    // tongue is still set, and the language need only live as long as the call.
    const Tongue* before = tongue;
    tongue = &language;
    std::string said = words().str();
    tongue = before;
    return said;
}

}  // namespace

std::string outside_words(const Recorder::Reading& read, int border, const Tongue& language) {
    return in(language, [&] { return outside_note(read, border); });
}

std::string step_words(const StepContext& step, const Tongue& language) {
    // The kind is used as an index without a check, so it has to be one below Quantity::Count. The
    // context also has to carry what some kinds look up beside their own step: the reads, the
    // earlier steps, the pixel's position and the combined value.
    return in(language, [&] { return table[std::size_t(step.c.what)](step); });
}

}  // namespace steps

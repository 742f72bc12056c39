/*
 * Turns a recorded explanation of a pixel into English or Persian text: notes, step lines, a value
 * line and a list of reads. Each public function first stores its language in persian_now, which
 * the helpers then read to look up translations and write digits. The step sentences come from
 * steps::step_words, which gets the helpers bundled in a Tongue; the code here sorts the steps by
 * channel and joins the sentences into lines.
 */
#include "explain_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "explanation_fa.h"
#include "kernel.h"
#include "step_words.h"

namespace web {

namespace {

using Computation = Recorder::Computation;

// Shared by all calls and kept between them, so a public function must set it before any helper
// runs; otherwise the text comes out in the language of the previous call.
bool persian_now = false;  // for the tongue's plain functions

// The page's tongue: the translation file's Persian, made into a table when the page is built.
std::string translated(const char* context, const char* text) {
    if (!persian_now) return text;
    // The binary search needs explanation_fa sorted by context, then by source, both in strcmp
    // order. An entry out of order could be missed and its text shown in English.
    const auto found = std::lower_bound(
        std::begin(explanation_fa), std::end(explanation_fa), std::pair{context, text},
        [](const auto& entry, const auto& wanted) {
            const int by_context = std::strcmp(entry.context, wanted.first);
            return by_context != 0 ? by_context < 0 : std::strcmp(entry.source, wanted.second) < 0;
        });
    // lower_bound gives the first entry not below the wanted one, which may be another text or the
    // end, so both strings are compared before it is used.
    if (found != std::end(explanation_fa) && std::strcmp(found->context, context) == 0 &&
        std::strcmp(found->source, text) == 0)
        return found->translation;
    return text;
}

// Persian digits, as the desktop's Persian locale writes them.
std::string in_digits(std::string text) {
    if (!persian_now) return text;
    static const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are never ASCII, so they pass
    // through unchanged. In Persian "-3.5" becomes "−۳٫۵".
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            out += digits[c - '0'];
        else if (c == '.')
            out += "٫";
        else if (c == '-')
            out += "−";
        else
            out += c;
    }
    return out;
}

std::string number_text(int value) {
    return in_digits(std::to_string(value));
}

std::string decimal_text(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return in_digits(text);
}

}  // namespace

std::vector<std::string> step_lines(const Recorder& recorder, ColourValue result, int x, int y,
                                    bool persian) {
    persian_now = persian;
    const steps::Tongue tongue{translated, number_text, decimal_text, persian};
    std::vector<std::string> lines;
    // Channel by channel, told side by side unless every cell read is grey, as the desktop does.
    std::array<std::vector<const Computation*>, 3> by_channel;
    for (const Computation& c : recorder.steps)
        if (c.channel >= 0 && c.channel < 3) by_channel[std::size_t(c.channel)].push_back(&c);
    // One read with unequal channels is enough to show all three; with no reads at all this stays
    // true.
    bool grey = true;
    for (const Recorder::Reading& read : recorder.reads)
        grey &= read.cell.R == read.cell.G && read.cell.G == read.cell.B;
    // With no steps for channel 1, channel 0's steps stand for all three, each told with its own
    // channel of the result.
    const bool one_channel = by_channel[1].empty();
    const auto result_channels = channels_of(result == NoPixel ? 0 : result);
    static const char* letters[] = {"R", "G", "B"};
    // Channel 0 sets the number of lines; a channel with fewer steps leaves its text empty in the
    // later ones.
    for (std::size_t i = 0; i < by_channel[0].size(); ++i) {
        std::array<std::string, 3> texts;
        for (std::size_t c = 0; c < 3; ++c) {
            const auto& steps = by_channel[one_channel ? 0 : c];
            if (i >= steps.size()) continue;
            texts[c] = steps::step_words(
                {*steps[i], recorder, float(x), float(y), result_channels[c]}, tongue);
        }
        if (grey) {
            lines.push_back(texts[0]);
        } else {
            std::string line;
            for (std::size_t c = 0; c < 3; ++c)
                line += std::string(c ? " · " : "") + letters[c] + ": " + texts[c];
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> notes(const Recorder& recorder, ColourValue result, int /*x*/, int /*y*/,
                               bool persian) {
    persian_now = persian;
    const steps::Tongue tongue{translated, number_text, decimal_text, persian};
    if (result == NoPixel)
        return {translated(
            "explanation",
            recorder.border == int(kernels::Border::Undrawn)
                ? "never drawn; it keeps the background: its kernel reaches outside the picture, "
                  "and the border rule leaves such pixels undrawn"
                : "never drawn; it keeps the background: the passes start at row 1 and column 1")};
    std::vector<std::string> out;
    for (const Recorder::Reading& read : recorder.reads) {
        if (read.value != NoPixel) continue;
        // A read without a value is noted by its pane: Source always, and other panes except
        // Magnitude when the recorded border is not negative. A missing Magnitude read counts as
        // 0, and what remains is passed over.
        if (read.pane == Role::Source || (recorder.border >= 0 && read.pane != Role::Magnitude)) {
            out.push_back(steps::outside_words(read, recorder.border, tongue));
        } else if (read.pane == Role::Magnitude) {
            std::string note = translated("explanation", "%1 is outside the picture: counts as %2");
            // The invisible marks isolate the point and hold it left to right, so that x stays
            // before y inside a right-to-left sentence.
            const std::string at = "\u2066\u200e(" + number_text(int(read.x)) + ", " +
                                   number_text(int(read.y)) + ")\u2069";
            // A translation must keep both %1 and %2: for a missing one find returns npos, and
            // replace then throws std::out_of_range.
            note.replace(note.find("%1"), 2, at);
            note.replace(note.find("%2"), 2, number_text(0));
            out.push_back(note);
        }
    }
    return out;
}

// A value as the desktop's panel words it: one grey, or its three channels.
std::string value_line(ColourValue result, bool persian) {
    persian_now = persian;
    if (result == NoPixel) return "";
    const auto [r, g, b] = channels_of(result);
    std::string line = r == g && g == b ? translated("ExplainPanel", "grey %1")
                                        : translated("ExplainPanel", "red %1, green %2, blue %3");
    const int values[] = {r, g, b};
    // Placeholders are found by number, so a translation may put them in any order, and the grey
    // text simply has no %2 or %3. Channels 90, 90, 90 give "grey 90" in English.
    for (int i = 0; i < 3; ++i)
        if (const auto at = line.find("%" + std::to_string(i + 1)); at != std::string::npos)
            line.replace(at, 2, number_text(values[i]));
    return line + "\n";
}

std::string reads_text(const Recorder& recorder, bool persian) {
    persian_now = persian;
    const auto point = [](float x, float y) {
        return "\u2066\u200e(" + number_text(int(x)) + ", " + number_text(int(y)) + ")\u2069";
    };
    std::string out;
    for (const Recorder::Reading& read : recorder.reads) {
        out += std::string(key(read.pane)) + " " + point(read.x, read.y);
        if (read.from_x != read.x || read.from_y != read.y)
            out += " → " + point(read.from_x, read.from_y);
        if (read.value != NoPixel) {
            const auto [r, g, b] = channels_of(read.value);
            out += " = " + (r == g && g == b ? number_text(r)
                                             : "(" + number_text(r) + ", " + number_text(g) + ", " +
                                                   number_text(b) + ")");
        }
        // A weight of 0 is not shown. The sign is written apart so that English gets the true
        // minus too: a weight of -2 gives "(×−2)".
        if (read.weight != 0)
            out += "  (×" +
                   (read.weight < 0 ? "−" + number_text(-read.weight) : number_text(read.weight)) +
                   ")";
        out += "\n";
    }
    return out;
}

std::string translated_text(const char* context, const char* text, bool persian) {
    persian_now = persian;
    return translated(context, text);
}

}  // namespace web

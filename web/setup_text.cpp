/*
 * Writes a setup as key=value lines and reads such lines back. parse_setup first splits the whole
 * text into a map, then asks it for each setting by key, so the order of different settings does
 * not matter. Small lambdas convert the values and report to one shared failure flag, which is
 * checked once at the end. setup_text and parse_setup must agree on every key.
 */
#include "setup_text.h"

#include <charconv>
#include <map>

namespace web {

namespace {

using namespace kernels;

std::string anchor_text(const Kernel& kernel) {
    return std::to_string(kernel.anchor_x) + "," + std::to_string(kernel.anchor_y);
}

// The whole text must be the number: an empty text, "12a", " 12", "+12" and a value too large for
// int are all refused.
std::optional<int> whole(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first comma, so "1,1" gives 1 and 1, while in "1,1,1" the rest "1,1" fails as a
// whole number. A space after the comma is refused too.
std::optional<std::pair<int, int>> anchor_of(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = whole(text.substr(0, comma)), y = whole(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

template <class Choice>
void add_names(std::string& text, const char* setting, std::initializer_list<Choice> all) {
    text += setting;
    for (const Choice choice : all) text += std::string("\t") + name(choice);
    text += "\n";
}

}  // namespace

// Writes every key even for a setting that is off, with nothing after the equals sign, so a
// threshold of 0 ("threshold=0") stays distinct from none ("threshold=").
std::string setup_text(const Setup& setup) {
    std::string text = "x=" + kernel_text(setup.x) + "\nx-anchor=" + anchor_text(setup.x) + "\n";
    text += "y=" + (setup.y ? kernel_text(*setup.y) : std::string()) + "\n";
    text += "y-anchor=" + (setup.y ? anchor_text(*setup.y) : std::string()) + "\n";
    text += "divisor=" + std::to_string(setup.divisor) + "\n";
    text += std::string("rounding=") + name(setup.rounding) + "\n";
    text += std::string("mapping=") + name(setup.mapping) + "\n";
    text += std::string("magnitude=") + name(setup.magnitude) + "\n";
    text += std::string("g-from=") + name(setup.g_from) + "\n";
    text += std::string("border=") + name(setup.border) + "\n";
    text += "start=" + std::to_string(setup.start) + "\n";
    text += std::string("noise=") + name(setup.noise.kind) + "\n";
    text += "noise-amount=" + std::to_string(setup.noise.amount) + "\n";
    text += "seed=" + std::to_string(setup.noise.seed) + "\n";
    text += std::string("direction=") + (setup.direction ? "1" : "0") + "\n";
    text += "threshold=" + (setup.threshold ? std::to_string(*setup.threshold) : "") + "\n";
    text += std::string("otsu=") + (setup.otsu ? "1" : "0") + "\n";
    text += std::string("rank=") + (setup.rank ? name(*setup.rank) : "") + "\n";
    text +=
        "zero-crossings=" + (setup.zero_crossings ? std::to_string(*setup.zero_crossings) : "") +
        "\n";
    text += std::string("response=") + (setup.response ? "1" : "0") + "\n";
    return text;
}

std::optional<Setup> parse_setup(std::string_view text, std::string* error) {
    std::map<std::string, std::string, std::less<>> fields;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its newline; the rest is then empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            *error = "not a setting: " + std::string(line);
            return std::nullopt;
        }
        // Splits at the first equals sign; a later line with the same key replaces the earlier
        // value.
        fields[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    Setup setup;
    bool fine = true;
    // A missing key and an empty value look the same from here on. The view points into the map,
    // which must not change while the view is used.
    const auto field = [&](const char* key) -> std::string_view {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string_view() : std::string_view(found->second);
    };
    // Keeps only the first reason; the remaining settings are still read, but the setup is dropped
    // at the end.
    const auto fail = [&](const std::string& why) {
        if (fine) *error = why;
        fine = false;
    };
    const auto number = [&](const char* key, int fallback) {
        const std::string_view value = field(key);
        if (value.empty()) return fallback;
        if (const auto parsed = whole(value)) return *parsed;
        fail(std::string(key) + ": not a whole number: " + std::string(value));
        return fallback;
    };
    const auto flag = [&](const char* key) { return field(key) == "1"; };
    const auto kernel = [&](const char* key, const char* anchor_key) -> std::optional<Kernel> {
        std::optional<std::pair<int, int>> anchor;
        if (!field(anchor_key).empty()) {
            anchor = anchor_of(field(anchor_key));
            if (!anchor)
                fail(std::string(anchor_key) +
                     ": not an anchor: " + std::string(field(anchor_key)));
        }
        std::string why;
        auto parsed = parse_kernel(field(key), &why, anchor);
        if (!parsed) fail(why);
        return parsed;
    };
    // An empty value leaves the target as it was, so the default already in it stands. The
    // target's type picks which names are accepted.
    const auto choice = [&](auto& into, const char* key) {
        using Choice = std::remove_reference_t<decltype(into)>;
        const std::string_view value = field(key);
        if (value.empty()) return;
        if (const auto found = named<Choice>(value))
            into = *found;
        else
            fail(std::string(key) + ": not a choice: " + std::string(value));
    };

    // The x kernel is always parsed, so an empty x is left to parse_kernel to judge, while an
    // empty y means there is no second kernel.
    if (auto x = kernel("x", "x-anchor")) setup.x = *x;
    if (!field("y").empty()) setup.y = kernel("y", "y-anchor");
    setup.divisor = number("divisor", 1);
    choice(setup.rounding, "rounding");
    choice(setup.mapping, "mapping");
    choice(setup.magnitude, "magnitude");
    choice(setup.g_from, "g-from");
    choice(setup.border, "border");
    setup.start = number("start", 0);
    choice(setup.noise.kind, "noise");
    setup.noise.amount = number("noise-amount", 0);
    setup.noise.seed = unsigned(number("seed", 1));
    setup.direction = flag("direction");
    // Tested here because number() would turn an empty value into 0 and so switch the threshold
    // on.
    if (!field("threshold").empty()) setup.threshold = number("threshold", 0);
    setup.otsu = flag("otsu");
    if (!field("rank").empty()) {
        // setup.rank is optional, while choice looks names up by the target's own type and so
        // needs a plain Rank. The starting Median never stands in a returned setup unless it was
        // named.
        Rank rank = Rank::Median;
        choice(rank, "rank");
        setup.rank = rank;
    }
    if (!field("zero-crossings").empty()) setup.zero_crossings = number("zero-crossings", 0);
    setup.response = flag("response");
    if (!fine) return std::nullopt;
    return setup;
}

// The lists are written by hand: a new choice must be added here to appear in this text.
std::string choices_text() {
    std::string text;
    add_names(text, "rounding", {Rounding::TowardZero, Rounding::Nearest});
    add_names(text, "mapping",
              {Mapping::Absolute, Mapping::Clamp, Mapping::Offset, Mapping::Stretch});
    add_names(text, "magnitude", {Magnitude::Sum, Magnitude::Euclid, Magnitude::Max});
    add_names(text, "g-from", {GFrom::Panes, GFrom::Sums});
    add_names(text, "border",
              {Border::White, Border::Black, Border::Replicate, Border::Reflect, Border::Wrap,
               Border::Undrawn});
    add_names(text, "noise", {NoiseKind::None, NoiseKind::Gaussian, NoiseKind::Salt});
    add_names(text, "rank", {Rank::Median, Rank::Min, Rank::Max, Rank::Range});
    return text;
}

}  // namespace web

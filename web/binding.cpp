// The page's door into the arithmetic: plain C functions over the same Lab and Canny the desktop
// computes with. The page hands in a picture and a setup as text, and takes back each pane as
// RGBA bytes to put on a canvas, and a pixel's step as text; it works out nothing itself.
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canny.h"
#include "explain_text.h"
#include "fit.h"
#include "lab.h"
#include "patterns.h"
#include "presets.h"
#include "recorder.h"
#include "setup_text.h"

using namespace kernels;

namespace {

// The colour an undrawn pixel of a lab pane shows: the desktop's pane background.
constexpr ColourValue LabBackground = 0xEFEFEF;
constexpr ColourValue CannyBackground = 0xFFFFFF;

struct State {
    // The picture as chosen, and the one computed with: the same, or its fitted square.
    std::shared_ptr<const Picture> chosen =
        std::make_shared<const Picture>(web::pattern("photograph"));
    std::shared_ptr<const Picture> source = chosen;
    bool fit = false;
    std::vector<std::uint8_t> incoming;  // RGBA the page writes a picture of its own into
    int incoming_w = 0, incoming_h = 0;
    std::shared_ptr<Lab> lab;
    std::shared_ptr<BytePanes> panes;
    std::shared_ptr<Canny> canny;
    std::vector<Role> roles;
    std::vector<std::uint8_t> rgba;  // the last pane asked for
    std::string text;                // the last text handed out
    bool persian = false;            // the explanation's language
};

State& state() {
    static State s;
    return s;
}

void choose(std::shared_ptr<const Picture> picture) {
    State& s = state();
    s.chosen = std::move(picture);
    s.source = s.fit ? std::make_shared<const Picture>(web::fitted(*s.chosen)) : s.chosen;
}

// The role of the page's pane `i`, or none where there is no such pane.
std::optional<Role> role_at(int i) {
    const std::vector<Role>& roles = state().roles;
    if (i < 0 || std::size_t(i) >= roles.size()) return std::nullopt;
    return roles[std::size_t(i)];
}

const char* hand_out(std::string text) {
    state().text = std::move(text);
    return state().text.c_str();
}

void put(std::uint8_t* at, ColourValue c, ColourValue undrawn) {
    if (c == NoPixel) c = undrawn;
    const auto [r, g, b] = channels_of(c);
    at[0] = std::uint8_t(r), at[1] = std::uint8_t(g), at[2] = std::uint8_t(b), at[3] = 255;
}

void to_rgba(const Picture& picture, std::vector<std::uint8_t>& out, ColourValue undrawn) {
    out.resize(picture.pixels.size() * 4);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        put(out.data() + i * 4, picture.pixels[i], undrawn);
}

void to_rgba(const BytePane& pane, std::vector<std::uint8_t>& out, ColourValue undrawn) {
    out.assign(std::size_t(pane.width) * std::size_t(pane.height) * 4, 0);
    const int last = pane.channels - 1;
    for (int y = 0; y < pane.height; ++y) {
        std::uint8_t* line = out.data() + std::size_t(y) * std::size_t(pane.width) * 4;
        const bool row_drawn = y >= pane.y0 && y <= pane.y1;
        for (int x = 0; x < pane.width; ++x) {
            std::uint8_t* at = line + x * 4;
            if (!row_drawn || x < pane.x0 || x > pane.x1) {
                put(at, undrawn, undrawn);
            } else if (!pane.palette.empty()) {
                put(at, pane.palette[pane.row(0, y)[x]], undrawn);
            } else {
                at[0] = pane.row(0, y)[x];
                at[1] = pane.row(std::min(1, last), y)[x];
                at[2] = pane.row(std::min(2, last), y)[x];
                at[3] = 255;
            }
        }
    }
}

}  // namespace

extern "C" {

// The presets, a line each: name, a tab, the description, a tab, the setup as setup_text writes
// it with its line breaks as "|".
EMSCRIPTEN_KEEPALIVE const char* web_presets() {
    std::string text;
    for (const Preset& preset : presets()) {
        std::string setup = web::setup_text(preset.setup);
        for (char& c : setup)
            if (c == '\n') c = '|';
        text += std::string(preset.name) + "\t" + preset.description + "\t" + setup + "\n";
    }
    return hand_out(text);
}

// The choices of every setting, a line each: the setting's key, then its values' names.
EMSCRIPTEN_KEEPALIVE const char* web_choices() {
    return hand_out(web::choices_text());
}

EMSCRIPTEN_KEEPALIVE const char* web_patterns() {
    std::string text;
    for (const web::Pattern& pattern : web::patterns())
        text += std::string(pattern.name) + "\t" + pattern.description + "\n";
    return hand_out(text);
}

// The source becomes the pattern of that name; false where there is none.
EMSCRIPTEN_KEEPALIVE int web_use_pattern(const char* name) {
    if (!web::pattern_named(name)) return 0;
    choose(std::make_shared<const Picture>(web::pattern(name)));
    return 1;
}

// Room for a picture of the learner's, w × h RGBA, for the page to fill; null where too large.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_picture_room(int w, int h) {
    if (w < 1 || h < 1 || std::int64_t(w) * h > web::LargestPicture) return nullptr;
    state().incoming.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    state().incoming_w = w, state().incoming_h = h;
    return state().incoming.data();
}

// The picture in that room becomes the source; the page has laid any transparency on white.
EMSCRIPTEN_KEEPALIVE int web_use_picture() {
    State& s = state();
    Picture picture(s.incoming_w, s.incoming_h);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t* at = s.incoming.data() + i * 4;
        picture.pixels[i] = pack({at[0], at[1], at[2]});
    }
    s.incoming = {};
    choose(std::make_shared<const Picture>(std::move(picture)));
    return 1;
}

// "Fit to 226 × 226" on (1) or off (0): the chosen picture's centred square, or all of it.
EMSCRIPTEN_KEEPALIVE void web_fit(int on) {
    state().fit = on != 0;
    choose(state().chosen);
}

EMSCRIPTEN_KEEPALIVE int web_source_width() {
    return state().source->width;
}
EMSCRIPTEN_KEEPALIVE int web_source_height() {
    return state().source->height;
}

// The lab's panes for a setup, as setup_text writes it; the reason where it cannot be used, else
// an empty text.
EMSCRIPTEN_KEEPALIVE const char* web_lab(const char* text) {
    State& s = state();
    std::string error;
    const std::optional<Setup> setup = web::parse_setup(text, &error);
    if (!setup) return hand_out(error);
    if (std::string fault = setup_fault(*setup); !fault.empty()) return hand_out(fault);
    s.canny.reset();
    BytePanes made;
    s.lab = std::make_shared<Lab>(*setup, s.source, &made);
    s.panes = std::make_shared<BytePanes>(s.lab->byte_panes(std::move(made)));
    s.roles = s.lab->roles();
    return hand_out("");
}

// The edge pipeline's stages; the reason where the setup cannot be used, else an empty text.
EMSCRIPTEN_KEEPALIVE const char* web_canny(int sigma_tenths, int low, int high) {
    State& s = state();
    const CannySetup setup{sigma_tenths, low, high};
    if (std::string fault = canny_fault(setup); !fault.empty()) return hand_out(fault);
    s.lab.reset();
    s.panes.reset();
    s.canny = std::make_shared<Canny>(setup, s.source);
    s.roles = Canny::roles();
    return hand_out("");
}

EMSCRIPTEN_KEEPALIVE int web_pane_count() {
    return int(state().roles.size());
}

EMSCRIPTEN_KEEPALIVE const char* web_pane_key(int i) {
    const auto role = role_at(i);
    return hand_out(role ? std::string(key(*role)) : std::string());
}

EMSCRIPTEN_KEEPALIVE int web_pane_width(int i) {
    State& s = state();
    const auto role = role_at(i);
    if (!role) return 0;
    return s.lab ? s.lab->pane_size(*role).first : s.canny->width();
}

EMSCRIPTEN_KEEPALIVE int web_pane_height(int i) {
    State& s = state();
    const auto role = role_at(i);
    if (!role) return 0;
    return s.lab ? s.lab->pane_size(*role).second : s.canny->height();
}

// The pane's RGBA bytes, width × height × 4, valid until the next call; null for no pane.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_pane_rgba(int i) {
    State& s = state();
    const auto found = role_at(i);
    if (!found) return nullptr;
    const Role role = *found;
    if (s.lab) {
        if (role == Role::Source)
            to_rgba(s.lab->source(), s.rgba, LabBackground);
        else
            to_rgba(s.panes->at(role), s.rgba, LabBackground);
    } else {
        to_rgba(s.canny->byte_pane(role), s.rgba, CannyBackground);
    }
    return s.rgba.data();
}

// The pipeline's largest magnitude, rounded, which its magnitude panes show as 255; -1 in the lab.
EMSCRIPTEN_KEEPALIVE int web_largest_magnitude() {
    const State& s = state();
    return s.canny ? int(std::lround(s.canny->largest_magnitude())) : -1;
}

// What the computation chose that the setup does not say: Otsu's threshold, or -1.
EMSCRIPTEN_KEEPALIVE int web_chosen_threshold() {
    State& s = state();
    return s.lab && s.lab->setup().otsu && s.lab->setup().threshold ? *s.lab->setup().threshold
                                                                    : -1;
}

// The histogram the threshold reads, 256 counts as text a line, or empty without a threshold.
EMSCRIPTEN_KEEPALIVE const char* web_histogram() {
    State& s = state();
    if (!s.lab || !s.lab->setup().threshold) return hand_out("");
    std::string text;
    for (const std::uint64_t count : s.lab->thresholded_histogram())
        text += std::to_string(count) + "\n";
    return hand_out(text);
}

// The explanation's language: "fa" for Persian, anything else for English.
EMSCRIPTEN_KEEPALIVE void web_language(const char* language) {
    state().persian = std::strcmp(language, "fa") == 0;
}

// One pixel of a pane, by its own step, with what the step read and worked out.
EMSCRIPTEN_KEEPALIVE const char* web_pixel(int i, int x, int y) {
    State& s = state();
    const auto found = role_at(i);
    if (!found) return hand_out("");
    const Role role = *found;
    // The pixel's step on a pane, noted.
    const auto step = [&s, x, y](Role pane, Recorder& recorder) {
        if (s.canny) return s.canny->pane_pixel(pane, x, y, &recorder);
        if (pane == Role::Source) return s.lab->source().at(x, y);
        const auto panes = s.panes;
        return s.lab->pixel(
            pane, x, y,
            [&panes](Role from, int px, int py) {
                const auto held = panes->find(from);
                return held == panes->end() ? NoPixel : held->second.at(px, py);
            },
            &recorder);
    };
    const auto [w, h] =
        s.lab ? s.lab->pane_size(role)
              : std::pair{s.canny ? s.canny->width() : 0, s.canny ? s.canny->height() : 0};
    if (x < 0 || y < 0 || x >= w || y >= h) return hand_out("");
    Recorder recorder;
    const ColourValue value = step(role, recorder);
    std::string text = web::value_line(value, s.persian);
    for (const std::string& line : web::notes(recorder, value, x, y, s.persian))
        text += line + "\n";
    for (const std::string& line : web::step_lines(recorder, value, x, y, s.persian))
        text += line + "\n";
    // G and the direction tell how their Gx and Gy came about, one level down, as the desktop's
    // panel does.
    const bool has_parts = (role == Role::G || role == Role::Direction) && s.lab &&
                           s.lab->setup().pair() && value != NoPixel;
    if (has_parts)
        for (const Role part : {Role::Gx, Role::Gy}) {
            Recorder noted;
            const ColourValue made = step(part, noted);
            text += web::translated_text(
                        "ExplainPanel",
                        part == Role::Gx ? "Gx, how it came about:" : "Gy, how it came about:",
                        s.persian) +
                    "\n";
            for (const std::string& line : web::notes(noted, made, x, y, s.persian))
                text += "    " + line + "\n";
            for (const std::string& line : web::step_lines(noted, made, x, y, s.persian))
                text += "    " + line + "\n";
        }
    return hand_out(text + web::reads_text(recorder, s.persian));
}

}  // extern "C"

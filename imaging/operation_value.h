#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "colour.h"
#include "pane_role.h"
#include "picture.h"
#include "setup_fields.h"

class Recorder;

namespace kernels {

// A pane's caption as data: its English text, translated in `context` by what shows it (none
// for a caption that is never translated), with the numbers for its %1, %2 … in the form each
// is written in. The words stay out of the arithmetic; which words, and which numbers, do not.
struct Caption {
    struct Number {
        enum class Form {
            Whole,   // 87
            Tenths,  // value in tenths, with one decimal: 14 is "1.4"
            Scale    // the largest value a pane shows as 255: "255 = 453", left to right
        } form;
        int value;
    };
    const char* context = nullptr;
    const char* text = "";
    std::vector<Number> numbers = {};
};

// One kind of operation beyond the design, worked out for one setup on one picture: what the
// command line's results, its export, --explain and the worksheets ask of a kind, without
// naming it. The kernel lab and the edge pipeline are adapters over their own arithmetic
// (LabOperation, CannyOperation); every new kind is one more. What must be known before
// anything is computed (the panes --explain takes, the options a kind goes with, its help)
// stays with the table of window kinds.
//
// An abstract class rather than a table of functions: each kind keeps state between its calls
// (its stages, its panes once made), which a subclass holds plainly, and a test double is one
// small subclass. The calls are per pane or per explained pixel, so a virtual call costs
// nothing a learner could see; the bulk inside each pane runs in bands as before.
class OperationValue {
public:
    virtual ~OperationValue() = default;

    // As files and the command line name it ("lab", "canny").
    virtual const char* key() const = 0;
    // In English, translated in the context "operations" ("Kernel lab").
    virtual const char* title() const = 0;

    // The panes, the source first, in the order they are shown and written.
    virtual std::vector<Role> roles() const = 0;
    // A pane's width and height: the picture's, or a pane's own (the 64 × 64 of a frequency
    // response). Asked only of the roles above.
    virtual std::pair<int, int> pane_size(Role role) const = 0;
    virtual Caption caption(Role role) const = 0;

    // A result pixel by the pane's own step, run once more with `recorder` noting every cell
    // read and every value on the way; NoPixel where the pane does not draw it. Never asked of
    // the source.
    virtual ColourValue step(Role role, int x, int y, Recorder& recorder) const = 0;
    // A pixel as its pane holds it, computed or kept already: NoPixel where undrawn. For parts
    // of panes (a worksheet's cells), without making the whole pane.
    virtual ColourValue pixel(Role role, int x, int y) const = 0;
    // A pane whole, computed in bulk in bands of rows on every core, equal pixel for pixel to
    // what the step draws; the source as it was read. Shared, so that a kind that keeps its
    // panes hands them out uncopied.
    virtual std::shared_ptr<const BytePane> pane(Role role) const = 0;
    // The source as it was read, where the kind holds it whole in packed colours: shown from
    // it, uncopied, rather than split into pane(Role::Source)'s bytes first.
    virtual const Picture* source() const { return nullptr; }

    // What an undrawn pixel of a result pane shows: the pane's own background, as a window's
    // pane keeps it, or white. The source is drawn whole.
    enum class Undrawn { Background, White };
    virtual Undrawn undrawn() const { return Undrawn::Background; }

    // What the computation chose that its panes do not say, a line each, in the same words in
    // every language: "threshold 87" where Otsu's way chose the threshold.
    virtual std::vector<std::string> chosen() const { return {}; }

    // Its setup as the schema describes it (setup_fields.h): each of the kind's fields with the
    // value this setup holds, in the order of its rows, as it was asked for (the threshold
    // "otsu", not the level Otsu's way chose). What shows or writes a setup without knowing
    // its type reads these; none for a kind without a setup.
    using SetupValues =
        std::vector<std::pair<const setup_fields::Description*, setup_fields::Value>>;
    virtual SetupValues setup() const { return {}; }
};

// The source picture as its pane holds it: one plane where it is grey, three where not.
BytePane source_pane(const Picture& picture);

}  // namespace kernels

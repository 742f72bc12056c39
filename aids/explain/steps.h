#pragma once

#include <QString>
#include <optional>
#include <span>

#include "hand_working.h"
#include "recorder.h"
#include "step_words.h"

// The one table of step kinds: for each kind of value a pixel step notes, its words in the
// explanation, its part in a learner's hand-working and the rule a worksheet states for it. The
// panel, the JSON, the quiz and the sheets all read it; a new kind of step is one record (in
// step_records.h), its short functions and one row here.
namespace steps {

struct StepKind {
    Recorder::Quantity what;
    QString (*text)(const StepContext& step);
    // Its part in the working of a sum; nullptr for a comparison or a verdict.
    void (*work)(practice::Working& working, const Recorder::Computation& c);
    // The rule a worksheet states for it; nullptr where it states none.
    QString (*rule)(const Recorder::Computation& c);
};

const StepKind& kind_of(Recorder::Quantity what);
std::span<const StepKind> all();
// The step in words.
QString text(const StepContext& step);
// A read outside the picture in words, as the border rule answered it.
QString outside_note(const Recorder::Reading& read, int border);
// A weight or bound with its sign in front, as a kernel grid writes it: "+2", "−1", "0".
QString signed_weight(int weight);

}  // namespace steps

namespace practice {

// The working of one channel (0 red, 1 green, 2 blue; an edge pipeline's grey step answers for
// all three), each step's part from the table; none for a step that is a comparison or a
// verdict, not a sum.
std::optional<Working> working_of(const Recorder& recorder, int channel);
// Whether every step noted has a part in the working, as the table says: a sum, not a comparison
// or a verdict. What makes a pane's pixels worth working out by hand.
bool worked(const Recorder& recorder);

}  // namespace practice

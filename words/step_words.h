#pragma once

#include <string>

#include "recorder.h"

// The explanation's words for each kind of step, without Qt: the desktop says them in Qt's
// translations and its locale's digits, and the page in a catalogue made from the same
// translation file, so that both explain a pixel in the same sentences.
namespace steps {

// One noted step, with what its words need: the reads before it and the pixel explained.
struct StepContext {
    const Recorder::Computation& c;
    const Recorder& recorder;
    float x, y;
    int combined;  // the packed result's channel, for a cut that packing makes
};

// What the words need of a language.
struct Tongue {
    // The text's translation in its context; the text itself where there is none.
    std::string (*translate)(const char* context, const char* text);
    std::string (*number)(int value);                    // in the language's digits
    std::string (*decimal)(double value, int decimals);  // the same, with that many decimals
    bool persian;
};

// The step in words, in that language.
std::string step_words(const StepContext& step, const Tongue& language);
// A read outside the picture in words: what the border rule (the lab's number for it; -1 for
// white outside) made of it.
std::string outside_words(const Recorder::Reading& read, int border, const Tongue& language);

}  // namespace steps

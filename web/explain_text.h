#pragma once

#include <string>
#include <vector>

#include "recorder.h"

// A pointed pixel's explanation as the page shows it: the steps in the desktop's own sentences,
// in English or Persian, a line each as `edgelab --explain` gives them, then the cells read.
namespace web {

// The steps' lines: a channel's own where the cells differ, "R: … · G: … · B: …".
std::vector<std::string> step_lines(const Recorder& recorder, ColourValue result, int x, int y,
                                    bool persian);
// What comes before the steps, as the desktop notes it: a pixel never drawn, or each read outside
// the picture and what the border rule made of it.
std::vector<std::string> notes(const Recorder& recorder, ColourValue result, int x, int y,
                               bool persian);
std::string value_line(ColourValue result, bool persian);  // empty where not drawn
// A line a cell read: its pane, where, from where a border rule took it, its value, its weight.
std::string reads_text(const Recorder& recorder, bool persian);
// The desktop's translation of one of its texts, or the text.
std::string translated_text(const char* context, const char* text, bool persian);

}  // namespace web

#pragma once

#include <string>

#include "recorder.h"

// A pointed pixel's explanation as the page shows it: the steps in the desktop's own sentences,
// in English or Persian, a line each as `edgelab --explain` gives them, then the cells read.
namespace web {

std::string explanation(const Recorder& recorder, ColourValue result, int x, int y, bool persian);

}  // namespace web

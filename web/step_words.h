#pragma once

#include <string>

#include "recorder.h"

// A pixel step's record in plain English lines, read by the desktop's own record of each kind of
// step: what the page shows where a pixel is pointed at.
namespace web {

std::string step_words(const Recorder& recorder, ColourValue result);

}  // namespace web

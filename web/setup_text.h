#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kernel.h"

// A lab setup as the page's controls hold it: a line a setting, "key=value", each choice by the
// name the command line and the setup files give it. An empty value is a setting left off.
//   x=1 0 -1; 2 0 -2; 1 0 -1     x-anchor=1,1     y=…     y-anchor=…
//   divisor rounding mapping magnitude g-from border start
//   noise noise-amount seed direction threshold otsu rank zero-crossings response
namespace web {

std::string setup_text(const kernels::Setup& setup);
// Empty, with the reason, where a line is not a setting or its value not one of the choices.
std::optional<kernels::Setup> parse_setup(std::string_view text, std::string* error);
// Every choice's names, a line a setting: its key, then the names, all split by tabs.
std::string choices_text();

}  // namespace web

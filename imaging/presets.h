#pragma once

#include <string_view>
#include <vector>

#include "kernel.h"

namespace kernels {

struct Preset {
    const char* name;         // as the command line takes it
    const char* description;  // one line on where it comes from, in English
    Setup setup;
};

// In the order `--list-kernels` prints them: the design's four first.
const std::vector<Preset>& presets();
const Preset* preset_named(std::string_view name);

}  // namespace kernels

#pragma once

#include <optional>
#include <string_view>

// The part a pane plays in a window: the picture worked on, or one of the results. The aids ask
// for panes by role, and the recorder names by role the pane each read came from.
enum class Role {
    Source,
    Gx,
    Gy,
    G,  // the designed windows'
    Result,
    Threshold,
    Direction,  // the kernel lab's
    Smoothed,
    Magnitude,
    Thinned,
    Thresholds,
    Edges,  // the edge pipeline's; Direction too
    ZeroCrossings,
    Response,  // a single kernel's frequency response
    ResponseGx,
    ResponseGy,  // the kernel lab's again
    Ixx,
    Iyy,
    Ixy,
    CornerResponse,  // R
    Corners,         // the corners' window's
    Accumulator,
    Lines  // the edge pipeline's straight lines, after its edges
};

// The role's short name, as file names, the command line and JSON know it: "source", "gx", "gy",
// "g", "result", "threshold", "direction", "smoothed", "magnitude", "thinned", "thresholds",
// "edges", "zero-crossings", "response", "response-gx", "response-gy", "ixx", "iyy", "ixy", "r",
// "corners", "accumulator" or "lines".
std::string_view key(Role role);
std::optional<Role> role_named(std::string_view key);

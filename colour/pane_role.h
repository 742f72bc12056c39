#pragma once

#include <optional>
#include <string_view>

// The part a pane plays in a window: the picture worked on, or one of the results. The aids ask
// for panes by role, and the recorder names by role the pane each read came from.
enum class Role { Source, Gx, Gy, G, Result, Threshold, Direction };

// The role's short name, as file names, the command line and JSON know it: "source", "gx", "gy",
// "g", "result", "threshold" or "direction".
std::string_view key(Role role);
std::optional<Role> role_named(std::string_view key);

/*
 * Turns roles into their short names and back by a linear search of one shared table, so both
 * directions agree.
 */
#include "pane_role.h"

#include <array>
#include <utility>

namespace {

// The size must match the rows: one too few leaves a pair of Source and an empty name, which
// role_named would return for an empty string.
constexpr std::array<std::pair<Role, std::string_view>, 23> Keys{
    {{Role::Source, "source"},
     {Role::Gx, "gx"},
     {Role::Gy, "gy"},
     {Role::G, "g"},
     {Role::Result, "result"},
     {Role::Threshold, "threshold"},
     {Role::Direction, "direction"},
     {Role::Smoothed, "smoothed"},
     {Role::Magnitude, "magnitude"},
     {Role::Thinned, "thinned"},
     {Role::Thresholds, "thresholds"},
     {Role::Edges, "edges"},
     {Role::ZeroCrossings, "zero-crossings"},
     {Role::Response, "response"},
     {Role::ResponseGx, "response-gx"},
     {Role::ResponseGy, "response-gy"},
     {Role::Ixx, "ixx"},
     {Role::Iyy, "iyy"},
     {Role::Ixy, "ixy"},
     {Role::CornerResponse, "r"},
     {Role::Corners, "corners"},
     {Role::Accumulator, "accumulator"},
     {Role::Lines, "lines"}}};

}  // namespace

std::string_view key(Role role) {
    for (const auto& [r, name] : Keys)
        if (r == role) return name;
    // A role without a row gives an empty view.
    return {};
}

std::optional<Role> role_named(std::string_view name) {
    for (const auto& [role, k] : Keys)
        if (k == name) return role;
    return std::nullopt;
}

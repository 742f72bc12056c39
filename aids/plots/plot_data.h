#pragma once

#include <QImage>
#include <array>
#include <optional>
#include <vector>

#include "pane_role.h"

class PaneWindow;

// What the plots draw, read from a window's panes as they stand, apart from any chart.
namespace plots {

// One line of a profile: a pane's values (one channel of them, or its grey) along a row or a
// column, none where the pane has drawn nothing yet.
struct ProfileLine {
    Role role;
    int channel;  // 0 red, 1 green, 2 blue; -1 for a grey picture's one line
    std::vector<std::optional<int>> values;
};

// The source and each result pane along row `at` (or column `at`), one line a pane for a grey
// source, one a channel for a colour one. A result pixel counts once its window has computed it.
std::vector<ProfileLine> profile_of(PaneWindow& window, int at, bool column);

// How many pixels of `image` have each value of `channel` (0 red, 1 green, 2 blue; -1 the
// strongest of the three, as a threshold reads a pixel).
std::array<int, 256> histogram_counts(const QImage& image, int channel);
// The same for a pane of `window`, counting only the pixels its window has drawn: the frame a
// pass leaves, or the rows a run has not reached, hold the pane's background.
std::array<int, 256> histogram_counts(PaneWindow& window, Role role, int channel);

// The pane a histogram shows when it asks for `wanted`: that pane while the window has it (not
// the direction, whose hues are no values), else the window's result (G, or a single kernel's
// result), else its first result pane, else the source. A window beyond the design may drop a
// pane with any edit.
Role histogram_role(const PaneWindow& window, Role wanted);

// The step between an axis's ticks from 0 over `span`: the smallest 1, 2 or 5 × 10ⁿ that leaves
// at most eight ticks, so four to eight of them; at least 1, as the axes count whole values.
double tick_interval(double span);

}  // namespace plots

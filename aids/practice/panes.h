#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "pane_role.h"

class ExplainDoor;
class PaneWindow;

namespace practice {

// What questions are asked on: a window's finished panes, or the same panes computed in bulk
// with no window (the command line's), which a sheet on a very large picture asks about without
// drawing a window at all. Only the few pixels asked about, and the cells around them, are read.
struct Panes {
    ExplainDoor& door;        // each pixel's own step, run again
    const char* title;        // in English; translated in the context "operations"
    std::vector<Role> roles;  // the panes shown, the source first
    // A part of a pane's pixels as it shows them, an undrawn pixel in its background.
    std::function<QImage(Role, const QRect&)> part;
    // The colour an undrawn pixel of a pane shows.
    std::function<QRgb(Role)> background;
};

// A window's panes, read from its pictures as they are now.
Panes panes_of(PaneWindow& window);

// Whether every pixel of a pane is 0 or its background: nothing to ask about there.
bool blank(const Panes& panes, Role role);

}  // namespace practice

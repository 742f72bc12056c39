#pragma once

#include <QSize>
#include <QString>

#include "pane_role.h"

class Recorder;

// The door the explanation needs, and no more: what the panes are called and how large they are,
// and one pixel's own step run again with a recorder. A window with panes offers it; so do the
// command line's results, computed with no window at all.
class ExplainDoor {
public:
    virtual ~ExplainDoor() = default;

    // What computes the panes, as files and the command line name it ("sobel", "lab").
    virtual const char* key() const = 0;
    // The caption shown above a pane.
    virtual QString caption(Role role) const = 0;
    // A pane's size in pixels; empty where there is no such pane.
    virtual QSize pane_size(Role role) const = 0;
    // One pixel's step run once more with `recorder` noting what it reads and computes; false
    // for a role that is not a result pane.
    virtual bool explain(Role role, int x, int y, Recorder& recorder) = 0;
    // Whether a run is drawing the panes now, so that a pixel may not be computed yet.
    virtual bool running() const { return false; }
};

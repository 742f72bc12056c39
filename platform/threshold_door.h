#pragma once

#include <QString>
#include <vector>

#include "pane_role.h"

// The door of a window that applies thresholds to its panes (the lab's T on its result, the edge
// pipeline's low and high on its magnitudes), for the histogram's marks. The designed windows
// have none; an aid asks a window whether it offers this door.
class ThresholdDoor {
public:
    virtual ~ThresholdDoor() = default;

    // A threshold as a byte of the pane's picture.
    struct Threshold {
        QString name;
        int byte;
        // Whether the byte itself is past the threshold (white from T on, as the lab's), rather
        // than only the bytes above it (strong above high, as the pipeline's).
        bool from_byte = false;
    };
    virtual std::vector<Threshold> thresholds(Role role) const = 0;
    // Moves one of them to `byte` of that pane, as the window's own control would; false where
    // it cannot (a run going on, a pane without it).
    virtual bool move_threshold(Role role, int index, int byte) = 0;
    // Whether the pane's threshold is Otsu's, chosen from its own histogram.
    virtual bool chosen_by_otsu(Role) const { return false; }
};

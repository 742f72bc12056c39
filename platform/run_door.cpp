/*
 * Stands in for any door that does not override playback, passing each call to the runtime's one
 * shared state.
 */
#include "run_door.h"

#include <algorithm>
#include <iterator>

#include "runtime.h"

void RunDoor::press_run() {
    Dispatch([this] {
        if (running())
            toggle_pause();
        else
            run();
    });
}

bool RunDoor::paused() const {
    return Paused();
}

void RunDoor::step_row() {
    StepRow();
}

void RunDoor::finish() {
    FinishRun();
}

double RunDoor::speed() const {
    return Speed();
}

void RunDoor::faster() {
    // upper_bound finds the first speed strictly above: 1 gives 2, while 8 gives the end and
    // stays.
    const auto next = std::upper_bound(std::begin(Speeds), std::end(Speeds), Speed());
    if (next != std::end(Speeds)) SetSpeed(*next);
}

void RunDoor::slower() {
    // lower_bound lands on the current speed itself, so the one before it is slower: 2 gives 1.
    const auto here = std::lower_bound(std::begin(Speeds), std::end(Speeds), Speed());
    if (here != std::begin(Speeds)) SetSpeed(*std::prev(here));
}

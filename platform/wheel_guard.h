#pragma once

class QScrollArea;

// Over a list or a number box that does not have the keyboard, the mouse wheel scrolls the panel
// it stands in rather than changing the value, as in well-made programs: a learner scrolling the
// controls changes nothing by the way. A click gives such a box the keyboard, and then the wheel
// is its own again.
namespace wheel_guard {

// Guards every list and number box inside `panel`'s widget, now and as they are added.
void guard(QScrollArea& panel);

}  // namespace wheel_guard

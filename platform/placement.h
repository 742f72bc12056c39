#pragma once

#include <Qt>

class QWidget;

// Where a window edgelab adds (a plot, the quiz, the help) goes on the screen.
namespace placement {

// Puts `added` beside the window it belongs to: on the side a text in `side` begins from (the
// right of a left-to-right one), else on the other side, else below it, else at that edge of
// the screen, over as little of the window as can be.
void beside(QWidget& added, const QWidget& window, Qt::LayoutDirection side);

}  // namespace placement

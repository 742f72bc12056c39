#pragma once

#include <QString>

#include "operation.h"

class PaneWindow;
class ProgramFlow;
class QWidget;

// F1 on a window: a short help for what it computes, with its kernel grids, what Gx, Gy and G
// mean, and what happens at the edges.
namespace help {

// The help of an operation, as rich text.
QString text(Operation operation);
// The help of what the window computes; empty for a window it has no help for.
QString text(const PaneWindow& window);

// Puts F1 on the window. The help opens in a window of its own, beside it.
void attach(PaneWindow& window);

// The help window open for `window`, if any.
QWidget* shown(const PaneWindow& window);

// On the menu: each Persian option tells its English meaning as a tool tip, and OK with nothing
// chosen says to choose an operation first, beside the button, never in the designed captions.
void attach_menu(ProgramFlow& flow, QWidget& menu);
// What the menu said last, for tests.
QString menu_said();

}  // namespace help

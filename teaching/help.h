#pragma once

#include <QString>

class OperationWindow;
class QWidget;

// F1 on an operation window: a short help for that operation, with its kernel grids, what Gx, Gy
// and G mean, and what happens at the edges.
namespace help {

// The help of the window's operation, as rich text.
QString text(const OperationWindow& window);

// Puts F1 on the window. The help opens in a window of its own, beside it.
void attach(OperationWindow& window);

// The help window open for `window`, if any.
QWidget* shown(const OperationWindow& window);

}  // namespace help

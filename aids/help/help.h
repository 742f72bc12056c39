#pragma once

#include <QString>

#include "operation.h"

class PaneWindow;
class QWidget;
struct AidContext;

// F1 on a window: a short help for what it computes, with its kernel grids, what Gx, Gy and G
// mean, and what happens at the edges.
namespace help {

// The help of an operation, as rich text.
QString text(Operation operation);
// The help of the kernel lab, of the edge pipeline and of the corners, as rich text.
QString lab();
QString pipeline();
QString corners();

// Puts F1 on the window, showing the context's help (asked for when shown, in the language then
// in use), where it has one. The help opens in a window of its own, beside it.
void attach(PaneWindow& window, const AidContext& aids);

// The help window open for `window`, if any.
QWidget* shown(const PaneWindow& window);

}  // namespace help

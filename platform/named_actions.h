#pragma once

class QAction;
class QMenu;
class QWidget;

// The actions the aids put on a window under a name of their own (the lab, the plots, the quiz),
// which every context menu of the window offers after its own.
namespace named_actions {

// Adds them to `menu`, after a line. An action meant for one pane learns from `pane` (a pane
// role's number, -1 for none) which one it is, as its data, until the menu is done with.
void add_to(QMenu& menu, const QWidget& window, int pane = -1);
// Marks an action as one meant for the pane whose menu offers it.
void mark_per_pane(QAction& action);
// The menu is done with: no action is left meaning a pane.
void forget_pane(const QWidget& window);

}  // namespace named_actions

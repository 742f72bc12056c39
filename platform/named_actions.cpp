/*
 * Offers a window's titled actions in a menu and tells the marked ones their pane through their
 * data.
 */
#include "named_actions.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace named_actions {

namespace {
constexpr char PerPane[] = "per_pane";
}

void add_to(QMenu& menu, const QWidget& window, int pane) {
    menu.setToolTipsVisible(true);  // an action that waits says why
    bool first = true;
    for (QAction* action : window.actions()) {
        // Shortcut actions without text, such as PaneZoom's, get no blank entry.
        if (action->text().isEmpty()) continue;
        if (first) menu.addSeparator();
        first = false;
        // The menu only borrows the action, so this number stays until forget_pane clears it.
        if (action->property(PerPane).toBool() && pane >= 0) action->setData(pane);
        menu.addAction(action);
    }
}

void mark_per_pane(QAction& action) {
    action.setProperty(PerPane, true);
}

void forget_pane(const QWidget& window) {
    for (QAction* action : window.actions())
        if (action->property(PerPane).toBool()) action->setData({});
}

}  // namespace named_actions

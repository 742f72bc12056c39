/*
 * Looks up panes and their sizes through the window's own roles() and pane(), and gives role keys
 * as text.
 */
#include "pane_window.h"

#include "picture_box.h"

PaneWindow::PaneWindow(QWidget* parent) : Form(parent) {}

std::optional<Role> PaneWindow::role_of(const PictureBox& wanted) const {
    for (const Role role : roles())
        if (pane(role) == &wanted) return role;
    return std::nullopt;
}

QSize PaneWindow::pane_size(Role role) const {
    const PictureBox* shown = pane(role);
    return shown ? QSize(int(shown->ScaleWidth()), int(shown->ScaleHeight())) : QSize();
}

QString role_key(Role role) {
    const std::string_view name = key(role);
    // A string_view need not end in a zero, so its length goes along.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

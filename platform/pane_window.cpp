#include "pane_window.h"

PaneWindow::PaneWindow(QWidget* parent) : Form(parent) {}

std::optional<Role> PaneWindow::role_of(const PictureBox& wanted) const {
    for (const Role role : roles())
        if (pane(role) == &wanted) return role;
    return std::nullopt;
}

QString role_key(Role role) {
    const std::string_view name = key(role);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

std::vector<PaneWindow::Threshold> PaneWindow::thresholds(Role) const {
    return {};
}

bool PaneWindow::move_threshold(Role, int, int) {
    return false;
}

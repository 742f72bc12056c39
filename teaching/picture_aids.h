#pragma once

#include <QObject>
#include <memory>

class QMenu;
class OperationWindow;
class PictureBox;
class Teacher;

// The picture aids of one operation window: the panes' context menus (save, copy, and on the
// source pane open and the patterns), their shortcuts, and dropping a file on the window.
class PictureAids : public QObject {
    Q_OBJECT

public:
    PictureAids(Teacher& teacher, OperationWindow& window);

    // The menu a right click on `pane` shows.
    std::unique_ptr<QMenu> context_menu(PictureBox& pane);

    // The pane under the pointer, else the result pane: what Ctrl+S and Ctrl+C act on.
    PictureBox& pane_in_question() const;

    // "source", "gx", "gy" or "g": the pane's role, for file names.
    static QString role(const OperationWindow& window, const PictureBox& pane);
    // The caption a role goes by in the windows: "Gx", "Gy" or "G".
    static QString caption(const QString& role);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Teacher& teacher_;
    OperationWindow& window_;
};

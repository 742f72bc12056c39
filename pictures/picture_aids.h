#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

class QMenu;
class PaneWindow;
class PictureBox;
class PictureService;
struct AidContext;

// The picture aids of one window with panes: the panes' context menus (save, copy, and on the
// source pane open and the patterns), their shortcuts, and dropping a file on the window.
class PictureAids : public QObject {
    Q_OBJECT

public:
    PictureAids(PaneWindow& window, const AidContext& aids);

    // The menu a right click on `pane` shows.
    std::unique_ptr<QMenu> context_menu(PictureBox& pane);

    // The pane under the pointer, else the result pane: what Ctrl+S and Ctrl+C act on.
    PictureBox& pane_in_question() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_pane_menu(const QPoint& at);

    PictureService& pictures_;
    PaneWindow& window_;
};

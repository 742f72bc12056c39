#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ExplainPanel;
class KeyOrder;
class PaneWindow;
class PictureBox;
class QAction;
class Throttle;

// The explanation of one window with panes: hover a pixel for its panel, click to pin it, move the
// pinned pixel with the arrow keys, Esc or a click outside to let go. The cells a result reads are
// outlined on the source pane and the pixel is marked in its own, over the pictures. By keyboard
// alone: Tab to a pane, the arrow keys move its cursor, Enter pins, Esc lets go. Each pane tells
// assistive technology its caption and the pixel at its cursor, the panel its steps. Made before
// the window's other aids, which follow it; it says in `keys` when it wants its keys.
class ExplainAids : public QObject {
    Q_OBJECT

public:
    ExplainAids(PaneWindow& window, KeyOrder& keys);
    ~ExplainAids() override;

    ExplainPanel& panel() { return *panel_; }
    // The pixel shown, and its pane; none when the panel is hidden.
    const PictureBox* pane() const;
    QPoint pixel() const { return pixel_; }
    bool pinned() const;

    // Shows the panel for (x, y) of `pane`, as hovering does.
    void point_at(PictureBox& pane, QPoint pixel);
    void pin();
    void unpin();
    void move_pin(int dx, int dy);
    // Where the keyboard's cursor stands on a pane.
    QPoint cursor(const PictureBox& pane) const;
    // Whether it takes `key` now: any of its keys while a pane has the keyboard, the arrows and
    // Esc while a pixel is pinned.
    bool wants(int key) const;

signals:
    // The panel shows `pixel` of `pane` (hovered, pinned or moved there); `pane` is nullptr once
    // it is hidden.
    void shown(const PictureBox* pane, QPoint pixel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch_panes();
    void refresh();
    void hide();
    void mark();
    bool key(PictureBox& pane, int key);
    void describe(PictureBox& pane);
    void frame_focus(PictureBox& pane, bool focused);

    PaneWindow& window_;
    const KeyOrder& order_;  // which aid takes a key first
    std::unique_ptr<ExplainPanel> panel_;
    QPointer<PictureBox> pane_;
    QPoint pixel_;
    Throttle* follow_run_;
    // What the marks over the panes show now.
    const PictureBox* marked_pane_ = nullptr;
    QPoint marked_at_;
    std::vector<QPoint> marked_cells_;
    std::map<const PictureBox*, QPoint> cursors_;
    QAction* keys_[5] = {};  // left, right, up, down, Esc: live only while pinned
    // A press on a zoomed pane pins its pixel; once it drags, it is a pan, and lets go again so
    // that hovering goes on after it.
    std::optional<QPoint> pressed_at_;
    bool panning_ = false;
};

#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <vector>

class ExplainPanel;
class PaneWindow;
class PictureBox;
class QAction;
class Throttle;

// The explanation of one window with panes: hover a pixel for its panel, click to pin it, move the
// pinned pixel with the arrow keys, Esc or a click outside to let go. The cells a result reads are
// outlined on the source pane and the pixel is marked in its own, over the pictures.
class ExplainAids : public QObject {
    Q_OBJECT

public:
    explicit ExplainAids(PaneWindow& window);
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

    PaneWindow& window_;
    std::unique_ptr<ExplainPanel> panel_;
    QPointer<PictureBox> pane_;
    QPoint pixel_;
    Throttle* follow_run_;
    // What the marks over the panes show now.
    const PictureBox* marked_pane_ = nullptr;
    QPoint marked_at_;
    std::vector<QPoint> marked_cells_;
    QAction* keys_[5] = {};  // left, right, up, down, Esc: live only while pinned
};

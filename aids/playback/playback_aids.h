#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <map>
#include <memory>
#include <set>

#include "pane_role.h"

class KeyOrder;
class QLabel;
class QMenu;
class PaneWindow;
class PictureBox;
class Throttle;
struct AidContext;

// Playback of one window's run: Space pauses and resumes (from any control; it never
// presses Back), the Right arrow draws one more row while paused, + and - change the speed, End
// finishes at once; the window's context menu offers the same. While a run goes or waits, its
// row is marked on the pane it draws, the rows it reads on the panes it reads, and a line at the
// foot of the window says which pass, row and speed.
class PlaybackAids : public QObject {
    Q_OBJECT

public:
    PlaybackAids(PaneWindow& window, const AidContext& aids);

    std::unique_ptr<QMenu> context_menu();
    QLabel& progress_line() { return *line_; }

    void faster();
    void slower();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_progress();
    bool wants(int key) const;
    bool key(int key);

    PaneWindow& window_;
    KeyOrder& keys_;  // which aid takes a key first
    QLabel* line_;
    Throttle* progress_soon_;
    // The rows a pass reads, from the row it draws, found once a pass by its own step.
    int offsets_pass_ = -1;
    std::map<Role, std::set<int>> read_offsets_;
    std::map<PictureBox*, QRect> marked_;  // the rows marked now, on each pane
    // The rows the last step of the pass drew: a window beyond the design may draw a band of
    // rows a step, and the marks show the band the next step draws.
    int step_pass_ = -1;
    float step_last_row_ = -1;
    int step_rows_ = 1;
    void note_step();
    // The rows to mark on each pane, and in which colour.
    using RowMarks = std::map<PictureBox*, std::pair<std::set<int>, QColor>>;
    void mark(const RowMarks& wanted);
};

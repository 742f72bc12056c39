#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "pane_role.h"

class Dialogs;
class ExplainAids;
struct AidContext;
class PaneWindow;
class PictureBox;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineSeries;
class QTimer;
class QValueAxis;
class Throttle;

// The row profile of a window with panes: the source's and each result's values along one row
// (or column) as lines on one chart, the row following the pointer or the arrow keys, a mark at
// the pixel's column, the lines growing with the rows a run draws.
class RowProfile : public QWidget {
    Q_OBJECT

public:
    RowProfile(PaneWindow& window, Dialogs& dialogs);
    ~RowProfile() override;

    int line() const { return line_; }  // the row, or the column in a column profile
    int mark() const { return mark_; }  // the pixel's place along it
    bool columns() const;
    void set_columns(bool columns);
    // Shows the profile through (x, y): its row (or column), marked at the pixel.
    void follow(QPoint pixel);
    QChart& chart() { return *chart_; }
    QChartView& view() { return *view_; }
    // The chart's lines, as they stand, legend names and points.
    std::vector<QLineSeries*> lines() const { return lines_; }
    bool save(const QString& path, QString* error);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redraw();
    void show_where();  // the row and pixel, on the screen and to a screen reader
    void save_dialog();

    PaneWindow& window_;
    Dialogs& dialogs_;
    QChart* chart_;
    QChartView* view_;
    QValueAxis* along_;
    QValueAxis* values_;
    QCheckBox* columns_;
    QLabel* where_;
    std::vector<QLineSeries*> lines_;
    QLineSeries* mark_line_ = nullptr;
    Throttle* follow_run_;
    int line_ = 0, mark_ = 0;
};

// The histogram of one pane: 256 bins, the window's thresholds marked; where the window lets
// them move (the edge pipeline's low and high, the lab's T), dragging a mark moves them. It
// follows the window's panes as an edit changes them, keeping its pane while the window has it.
class Histogram : public QWidget {
    Q_OBJECT

public:
    Histogram(PaneWindow& window, Dialogs& dialogs, Role role);
    ~Histogram() override;

    Role role() const { return role_; }
    void set_role(Role role);
    QChart& chart() { return *chart_; }
    QChartView& view();
    std::vector<QLineSeries*> bins() const { return bins_; }
    std::vector<QLineSeries*> marks() const { return marks_; }
    // Drags threshold `index` to `byte`, as the mouse does.
    bool drag(int index, int byte);
    bool save(const QString& path, QString* error);

private:
    class View;
    void follow_panes();  // the list of panes, and the one shown, as the window has them now
    void redraw();
    void save_dialog();
    // The mouse's drag: the mark follows the pointer at once, the window the merged moves.
    void move_mark(int index, int byte);
    void drop_mark();
    void apply_drag();
    void place_mark(int index, int byte);

    PaneWindow& window_;
    Dialogs& dialogs_;
    Role role_;
    QChart* chart_;
    View* view_;
    QValueAxis* along_;
    QValueAxis* counts_;
    QValueAxis* variance_;  // shown with Otsu's threshold
    QComboBox* pane_box_;
    std::vector<QLineSeries*> bins_;
    std::vector<QLineSeries*> marks_;
    std::vector<bool> marks_from_byte_;
    Throttle* follow_run_;
    QTimer* drag_apply_;
    std::optional<std::pair<int, int>> dragging_;  // a mark's index and the byte it was dragged to
    bool stale_ = false;                           // the window's panes changed since drawn
};

namespace plots {

// Puts "Row profile" (Ctrl+P) and "Histogram" on a window; each opens its plot beside the window,
// once a window.
void attach(PaneWindow& window, const AidContext& aids);
RowProfile* profile_of(const PaneWindow& window);
Histogram* histogram_of(const PaneWindow& window);

// Saves what a chart view shows: SVG for a path ending in .svg, else PNG.
bool save_chart(QChartView& view, const QString& path, QString* error);

}  // namespace plots

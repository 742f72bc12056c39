#pragma once

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "pane_window.h"
#include "picture_box.h"
#include "run_control.h"

class PaneZoom;
class QCheckBox;
class QLabel;
class QBoxLayout;
class QPushButton;

// The frame the windows beyond the design share around their own passes: Run that pauses and
// resumes a run, Back (and the window's frame) that stops a run at the end of its row and goes
// back, and a new source taken once a run has stopped.
class LabWindow : public PaneWindow {
    Q_OBJECT

public:
    void run() override;
    bool running() const override { return run_.running(); }
    void toggle_pause() override;
    const Progress& progress() const override { return run_.progress(); }
    void set_source(const QImage& picture) override;
    void set_sources(const QImage& fitted, const QImage& whole) override;
    // Whether the window works on the fitted 226 × 226 square rather than the whole picture.
    bool fitted() const { return fitted_; }
    void set_fitted(bool on);
    PaneZoom& zoom() { return *zoom_; }

signals:
    // Back was pressed, or the frame closed: the window is gone and the learner goes back.
    void left();

protected:
    explicit LabWindow(QWidget* parent = nullptr);
    ~LabWindow() override;

    // A pane for each role, at the designed windows' size, with an empty caption to go above it.
    void add_panes(const std::vector<Role>& roles);
    std::map<Role, PictureBox*> panes_;
    std::map<Role, QLabel*> captions_;

    // The panes' layout the windows share: a pane as the designed windows have it, the gap
    // between panes, and the caption above each.
    static constexpr int PaneSide = 226 + 2 * PictureBox::BorderPixels;
    // The smallest a pane gets, so that the window fits a small screen (1024 × 768) whole.
    static constexpr int SmallestPaneSide = 120;
    static constexpr int Gap = 16, CaptionHeight = 22;

    // The window's Run and Back buttons, wherever its layout puts them.
    void use_buttons(QPushButton* run, QPushButton* back);
    // Run and Back side by side, added at the foot of a column of controls, and used.
    void add_run_and_back(QBoxLayout* column, QWidget* parent);
    // Run pressed with no run going on: the window draws its passes between begin_run() and
    // end_run(), stopping where stopping() says so.
    virtual void start_run() = 0;
    // Puts `picture` into the source pane and recomputes, no run going on.
    virtual void take_source(const QImage& picture) = 0;
    // A run ended with neither Back nor a new source: what was edited meanwhile is computed now.
    virtual void after_run() {}

    // The side of a pane now: the designed windows' at the window's first size, more as the
    // window grows. place() lays the window out for it.
    int pane_side() const { return pane_side_; }
    void set_pane_side(int side) { pane_side_ = side; }
    virtual void place() {}
    void resizeEvent(QResizeEvent* event) override;
    // Opened, the window takes the screen's available area (less what a window manager adds
    // around it), so that the panes use the screen; never more.
    void showEvent(QShowEvent* event) override;

    // The check box that chooses the fitted square, wherever the window's layout puts it.
    QCheckBox* fit_box() const { return fit_box_; }
    // The panes show a picture of `size` through the zoom's view; those in `own` a picture of the
    // size given there (a kernel's frequency response).
    void use_picture_size(const QSize& size, const std::map<Role, QSize>& own = {});

    // Work too large for the event loop: `work` runs on a thread of its own and returns what shows
    // its result, which then runs in the window's thread, unless a run has begun meanwhile (it
    // computes from the setup as it is). The title reads `busy` until then. What shows a result
    // does no more than hand the panes their images: everything heavy is done in `work`.
    using Shows = std::function<void()>;
    void compute_away(const QString& busy, std::function<Shows()> work,
                      std::function<void()> again);
    // An edit while a computation goes on: true, and it is merged with any other meanwhile into
    // one computation, of the setup as it stands when this one ends (`again`). False where none
    // goes on.
    bool merged_into_computation();
    bool computing() const { return worker_.joinable(); }
    // Lets go of a large result's memory on a thread of its own: giving back hundreds of
    // megabytes takes the event loop longer than a frame.
    void let_go(std::shared_ptr<const void> held);

    void begin_run();
    void end_run();
    // A pass over `height` rows, a band of them a step (about the designed window's 226 steps
    // whatever the height), `draw` called for each row; the run's row and its pace after each
    // band. Stops where the run is stopped.
    void play_rows(int height, const std::function<void(int row)>& draw);
    bool stopping() const { return run_.stopping(); }
    void closeEvent(QCloseEvent* event) override;

private:
    void Run_Click();
    void Back_Click();
    void leave();

    QPushButton* run_button_ = nullptr;
    QCheckBox* fit_box_ = nullptr;
    PaneZoom* zoom_ = nullptr;
    RunControl run_;
    bool fitted_ = false;
    bool sized_to_screen_ = false;
    std::thread worker_;
    bool again_ = false;  // asked again while the worker computed
    // What is let go, and the thread that lets go of it.
    struct LettingGo;
    std::unique_ptr<LettingGo> letting_go_;
    QString resting_title_;
    int pane_side_ = PaneSide;
    QImage fitted_source_, whole_source_;  // as offered; null until a picture was given

protected:
    Progress& progress_ = run_.progress();  // the passes' own bookkeeping, as the run keeps it
};

#pragma once

#include <cstdint>

#include "colour.h"
#include "form.h"
#include "picture_box.h"
#include "recorder.h"
#include "runtime.h"

class QPushButton;

// How far a pass goes: an extent of the source pane, less a number of pixels. It is read from the
// pane when its loop starts, as the windows were designed to do.
struct Limit {
    float (PictureBox::*extent)() const;
    float less = 0;

    friend constexpr Limit operator-(Limit limit, float pixels) {
        limit.less += pixels;
        return limit;
    }
};
inline constexpr Limit ScaleWidth{&PictureBox::ScaleWidth};
inline constexpr Limit ScaleHeight{&PictureBox::ScaleHeight};

// The counters of a pass run from `from` up to `to`, both included.
struct Span {
    float from;
    Limit to;
};

// The frame the four operation windows share. The source pane Pic1 holds the picture; pic2 and
// pic3 take Gx and Gy, pic4 their sum (or, in a window without Gx and Gy, the one result). Run
// clears the results and makes the window's passes, one row at a time; Back leaves for the menu.
class OperationWindow : public Form {
    Q_OBJECT

public:
    // The panes by role, for what is attached to the window from outside. `gx` and `gy` are
    // nullptr in a window without them.
    PictureBox* source() const { return Pic1; }
    PictureBox* gx() const { return pic2; }
    PictureBox* gy() const { return pic3; }
    PictureBox* g() const { return pic4; }

    bool running() const { return running_; }

    // During a run: pauses it at the end of the row, or lets it go on. Run reads "Pause" while
    // the run goes and "Resume" while it waits.
    void toggle_pause();

    // Explains one pixel of a result pane: its window's own step for that pixel runs once more,
    // reading the panes as they are now, with `recorder` noting what it reads and computes.
    // Nothing is drawn. Returns false for a pane that is not a result pane of this window.
    bool explain(const PictureBox& pane, int x, int y, Recorder& recorder);

    // How far the run has come: the pass in hand (0 the first; -1 before any run or after the
    // results were cleared), the rows it has finished, and whether every pass is done.
    struct Progress {
        int pass = -1;
        const PictureBox* target = nullptr;
        float row = -1;  // the last row finished in that pass
        float first_row = 0, last_row = -1;
        bool complete = false;
    };
    const Progress& progress() const { return progress_; }

    // Puts another picture into the source pane and clears the results. During a run this
    // happens once the run has stopped at the end of its row.
    void set_source(const QImage& picture);

signals:
    // Back was pressed and the window has been unloaded: the menu takes over.
    void left();
    // A run began, and one ended (finished, or stopped by Back, End or a new source).
    void run_started();
    void run_ended();
    // A row of a pass was finished, before the runtime gets its events.
    void row_done();
    // The run was paused or resumed.
    void pause_toggled();

protected:
    struct Controls {
        PictureBox* Pic1;
        PictureBox* pic2;  // nullptr where the window has no Gx pane
        PictureBox* pic3;  // nullptr where the window has no Gy pane
        PictureBox* pic4;
        QPushButton* Command1;  // Run
        QPushButton* Command2;  // Back
    };

    explicit OperationWindow(QWidget* parent = nullptr);
    void attach(const Controls& controls);

    // Run's work after the result panes are cleared: the window's passes, in order.
    virtual void passes() = 0;

    // One pass: for each row y in `rows`, for each column x in `columns`, `pixel(x, y)` is drawn
    // into `target` at (x, y); the runtime gets its events after every row. A pass stops at the
    // end of a row once Back or End asks the run to stop.
    template <class Pixel>
    void pass(PictureBox& target, Span rows, Span columns, Pixel pixel) {
        if (explaining_) return explain_in(target, rows, columns, pixel);
        begin_pass(target, rows);
        for (float y = rows.from, last_row = limit(rows.to); y <= last_row && !stopping(); y += 1) {
            for (float x = columns.from, last_column = limit(columns.to); x <= last_column; x += 1)
                target.PSet(x, y, pixel(x, y));
            end_row(y);
            DoEvents();
        }
    }

    // G = Gx + Gy, channel by channel: pic4 gets the sum of pic2 and pic3, cut at 255.
    void combine(Span rows, Span columns);

    // The source pixel at (x, y), split into channels through its decimal text.
    InTensity P(float x, float y);
    // The source pixel's colour value, for load_cell.
    ColourValue source_point(float x, float y);

    // The channel-wise absolute difference of two pixels, packed: the first weighs -1, the
    // second +1.
    ColourValue difference(const InTensity& a, const InTensity& b);

    // Fills a cell from a colour value, one split of its decimal text per channel.
    void load_cell(InTensity& cell, ColourValue colour);
    void split_channels(ColourValue colour, std::int16_t& red, std::int16_t& green,
                        std::int16_t& blue);

    // The recorder of the pixel being explained; nullptr while the panes are drawn.
    Recorder* recording = nullptr;

    PictureBox* Pic1 = nullptr;
    PictureBox* pic2 = nullptr;
    PictureBox* pic3 = nullptr;
    PictureBox* pic4 = nullptr;

    // The channels of the Gx and Gy pixels in the combine pass.
    std::int16_t gx_r = 0, gx_g = 0, gx_b = 0;
    std::int16_t gy_r = 0, gy_g = 0, gy_b = 0;

private:
    void Form_Load() override;
    void Command1_Click();  // Run
    void Command2_Click();  // Back
    void leave();

    float limit(const Limit& limit) const { return (Pic1->*limit.extent)() - limit.less; }
    void begin_pass(const PictureBox& target, Span rows);
    void end_row(float y);
    void clear_results();

    // While a pixel is explained, the pass for its pane computes that one pixel and draws
    // nothing; the other passes do nothing at all.
    struct Explaining {
        const PictureBox* target;
        float x, y;
        Recorder* recorder;
        int pass = 0;  // counts the passes met so far
    };
    template <class Pixel>
    void explain_in(const PictureBox& target, Span rows, Span columns, Pixel& pixel) {
        Explaining& e = *explaining_;
        const int pass = e.pass++;
        if (&target != e.target) return;
        Recorder& recorder = *e.recorder;
        recorder.drawn = e.y >= rows.from && e.y <= limit(rows.to) && e.x >= columns.from &&
                         e.x <= limit(columns.to);
        recorder.computed = recorder.drawn && computed(pass, e.y);
        if (!recorder.drawn) return;
        recording = &recorder;
        recorder.result = pixel(e.x, e.y);
        recording = nullptr;
    }
    bool computed(int pass, float y) const;

    bool stopping() const { return back_pressed_ || !new_source_.isNull() || Ending(); }
    void take_new_source();

    QPushButton* Command1 = nullptr;
    QString run_caption_;  // the layout's own: "Run"
    bool running_ = false;
    bool back_pressed_ = false;
    QImage new_source_;  // waiting for the run to stop
    Progress progress_;
    Explaining* explaining_ = nullptr;
};

#pragma once

#include <cstdint>

#include "colour.h"
#include "operation.h"
#include "pane_window.h"
#include "picture_box.h"
#include "recorder.h"
#include "run_control.h"
#include "runtime.h"

class QLabel;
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
class OperationWindow : public PaneWindow {
    Q_OBJECT

public:
    Operation operation() const { return operation_; }

    // Shorthands for pane(Role::Source) … pane(Role::G). `gx` and `gy` are nullptr in a window
    // without them.
    PictureBox* source() const { return Pic1; }
    PictureBox* gx() const { return pic2; }
    PictureBox* gy() const { return pic3; }
    PictureBox* g() const { return pic4; }

    std::vector<Role> roles() const override;
    PictureBox* pane(Role role) const override;
    // The layout's own label above the pane: "Orginal Photo", "Gx", "Gy", "G".
    QString caption(Role role) const override;
    const char* key() const override { return info(operation_).key; }
    const char* title() const override { return info(operation_).title; }

    bool explain(Role role, int x, int y, Recorder& recorder) override;

    // Presses Run: a run starts, or during a run it pauses or resumes.
    void run() override;
    bool running() const override { return run_.running(); }
    // Run reads "Pause" while the run goes and "Resume" while it waits.
    void toggle_pause() override;
    const Progress& progress() const override { return run_.progress(); }

    void set_source(const QImage& picture) override;

signals:
    // Back was pressed and the window has been unloaded: the menu takes over.
    void left();

protected:
    struct Controls {
        PictureBox* Pic1;
        PictureBox* pic2;  // nullptr where the window has no Gx pane
        PictureBox* pic3;  // nullptr where the window has no Gy pane
        PictureBox* pic4;
        QPushButton* Command1;  // Run
        QPushButton* Command2;  // Back
        // The captions above Pic1, pic4, pic2 and pic3; nullptr where there is no pane.
        QLabel* Label1;
        QLabel* Label2;
        QLabel* Label3 = nullptr;
        QLabel* Label4 = nullptr;
    };

    OperationWindow(Operation operation, QWidget* parent = nullptr);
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

    bool stopping() const { return run_.stopping(); }
    void take_new_source(const QImage& picture);

    const Operation operation_;
    QPushButton* Command1 = nullptr;
    QLabel* captions_[4] = {};  // by role
    RunControl run_;
    Explaining* explaining_ = nullptr;
};

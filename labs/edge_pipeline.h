#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "canny.h"
#include "canny_operation.h"
#include "lab_window.h"
#include "setup_controls.h"
#include "threshold_door.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QDoubleSpinBox;
class QSpinBox;

// The edge pipeline, a window beyond the design: the source and the Canny stages after it
// (smoothed, magnitude, direction, thinned, thresholds, edges), each in a pane with its caption.
// While no run goes on an edit of σ, low or high recomputes at once; Run plays the stages one
// after another, row by row, and the edges as they spread from the strong pixels.
class EdgePipeline : public LabWindow, public ThresholdDoor {
    Q_OBJECT

public:
    explicit EdgePipeline(QWidget* parent = nullptr);
    ~EdgePipeline() override;

    kernels::CannySetup setup() const;
    void set_setup(const kernels::CannySetup& setup);
    // The spin boxes, for tests and the benchmark.
    QDoubleSpinBox& sigma_box() { return *sigma_; }
    QSpinBox& low_box() { return *low_; }
    QSpinBox& high_box() { return *high_; }
    // The straight lines after the edges: the choice, and its least votes and most lines.
    QCheckBox& lines_box() { return *lines_on_; }
    QCheckBox& votes_on() { return *votes_on_; }
    QSpinBox& votes_box() { return *votes_; }
    QSpinBox& most_lines_box() { return *most_lines_; }

    std::vector<Role> roles() const override;
    PictureBox* pane(Role role) const override;
    QString caption(Role role) const override;
    const char* key() const override { return "canny"; }
    const char* title() const override;
    bool explain(Role role, int x, int y, Recorder& recorder) override;
    // An edge pixel shown by the explanation has its curve marked over the accumulator.
    void explaining(const PictureBox* pane, QPoint pixel) override;
    // The cells marked now, (θ, the pane's row of ρ), θ = 0° first; none without a mark.
    const std::vector<QPoint>& curve() const { return curve_; }
    // low and high, on the magnitude's and the thinned pane's scale.
    std::vector<Threshold> thresholds(Role role) const override;
    bool move_threshold(Role role, int index, int byte) override;

private:
    void build();
    void changed();
    void recompute(bool thresholds_only);
    void recompute_away(bool thresholds_only);
    bool large() const;
    // The picture as the arithmetic reads it; a large one's is made for each computation and
    // kept by the stages only where it is in colour.
    std::shared_ptr<const kernels::Picture> source() const;
    void shown();  // the stages drawn anew: their captions, the progress, the signal
    void show_captions();
    void place() override;
    void start_run() override;
    void take_source(const QImage& picture) override;
    void after_run() override;
    bool computed(Role role, int x, int y) const;
    // The lines of the stages shown found again and drawn, where the setup asks for them.
    void show_lines();
    // The lines of the stages shown, none where the setup does not ask for them: the panes laid
    // out for them, their images drawn already.
    void take_lines(std::shared_ptr<const kernels::CannyOperation::Lines> lines);
    // The curve of the edge pixel the explanation shows, over the accumulator, or none.
    void mark_curve();
    // The kept lines traced over the lines pane where it is shown smaller than its picture, so
    // that a line one pixel wide is not lost to the shrinking; none where `shown` is false.
    void trace_lines(bool shown);
    bool lines_shown() const { return setup_.hough && lines_; }
    void play_accumulator();

    QImage source_image_;  // the current picture as it was given: uncopied
    std::shared_ptr<const kernels::Picture> source_;  // a small picture's, made once
    kernels::CannySetup setup_;                       // what the controls show and edit
    // The stages shown. While a large picture's next result is computed they are handed to the
    // computation (a threshold's edit) or let go, so that no more than one set is held: nothing
    // is explained until the new one is shown.
    std::shared_ptr<kernels::Canny> canny_;
    std::optional<double> largest_;  // the largest magnitude of the stages shown
    QWidget* controls_ = nullptr;
    // Pictures this large are computed on a thread of their own.
    static constexpr std::size_t InBackgroundFrom = 500'000;
    QDoubleSpinBox* sigma_;
    QSlider* sigma_slider_;
    QSpinBox* low_;
    QSpinBox* high_;
    QLabel* complaint_;
    QCheckBox* lines_on_;
    QWidget* lines_controls_;  // the votes and lines, beside the lines' panes
    QCheckBox* votes_on_;
    QSpinBox* votes_;
    QSpinBox* most_lines_;
    // σ, low and high; the lines, their least votes and most kept
    setup_controls::Controls<kernels::CannySetup> setup_controls_;
    std::shared_ptr<const kernels::CannyOperation::Lines> lines_;  // of the stages shown
    std::vector<Role> shown_roles_;
    std::optional<QPoint> explained_;  // the pixel of the edges' pane the explanation shows
    std::vector<QPoint> curve_;        // the accumulator's cells marked for it

    bool quiet_ = false;
    int edges_drawn_ = -1;  // during the edges' pass: how many of the spread are drawn
};

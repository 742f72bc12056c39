#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "canny.h"
#include "lab_window.h"
#include "setup_controls.h"
#include "threshold_door.h"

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

    std::vector<Role> roles() const override;
    PictureBox* pane(Role role) const override;
    QString caption(Role role) const override;
    const char* key() const override { return "canny"; }
    const char* title() const override;
    bool explain(Role role, int x, int y, Recorder& recorder) override;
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
    setup_controls::Controls<kernels::CannySetup> setup_controls_;  // σ, low and high

    bool quiet_ = false;
    int edges_drawn_ = -1;  // during the edges' pass: how many of the spread are drawn
};

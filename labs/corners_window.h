#pragma once

#include <QImage>
#include <cstddef>
#include <memory>

#include "corners_operation.h"
#include "lab_window.h"
#include "setup_controls.h"

class QComboBox;
class QSpinBox;

// Harris' corners, a window beyond the design: the source, the products Ixx, Iyy and Ixy, R and
// the corners, each in a pane with its caption. While no run goes on an edit of the window, K,
// the threshold or the mapping recomputes at once; Run draws the panes one after another, row by
// row.
class CornersWindow : public LabWindow {
    Q_OBJECT

public:
    explicit CornersWindow(QWidget* parent = nullptr);
    ~CornersWindow() override;

    kernels::CornersSetup setup() const { return setup_; }
    void set_setup(const kernels::CornersSetup& setup);
    // The controls, for tests.
    QComboBox& window_box() { return *window_; }
    QSpinBox& k_box() { return *k_; }
    QSpinBox& threshold_box() { return *threshold_; }
    QComboBox& mapping_box() { return *mapping_; }
    // What the panes show now.
    const kernels::CornersOperation& operation() const { return *operation_; }

    std::vector<Role> roles() const override;
    PictureBox* pane(Role role) const override;
    QString caption(Role role) const override;
    const char* key() const override { return "corners"; }
    const char* title() const override;
    bool explain(Role role, int x, int y, Recorder& recorder) override;

private:
    void build();
    void changed();
    void recompute();
    void recompute_away();
    bool large() const;
    void shown();  // the panes drawn anew: their captions, the corners' rings, the progress
    void show_captions();
    void ring_corners(bool shown);  // the corners ringed over their pane, or not
    void place() override;
    void start_run() override;
    void take_source(const QImage& picture) override;
    void after_run() override;
    bool computed(Role role, int y) const;

    QImage source_image_;
    std::shared_ptr<const kernels::Picture> source_;
    kernels::CornersSetup setup_;                                 // what the controls show and edit
    std::shared_ptr<const kernels::CornersOperation> operation_;  // what the panes show
    QWidget* controls_ = nullptr;
    QComboBox* window_;
    QSpinBox* k_;
    QSpinBox* threshold_;
    QComboBox* mapping_;
    setup_controls::Controls<kernels::CornersSetup> setup_controls_;
    bool quiet_ = false;
    // Pictures this large are computed on a thread of their own.
    static constexpr std::size_t InBackgroundFrom = 500'000;
};

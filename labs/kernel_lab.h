#pragma once

#include <QImage>
#include <map>
#include <memory>
#include <thread>

#include "kernel.h"
#include "lab.h"
#include "lab_window.h"
#include "setup_controls.h"
#include "threshold_door.h"

class KernelEditor;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;

// The kernel lab, a window beyond the design: any kernel or pair of kernels, divisor, rounding,
// mapping, border rule and noise, worked on the source picture. While no run goes on every edit
// recomputes the panes at once; Run draws them row by row at the designed pace. Its panes are
// explained, played and saved by the same aids as the designed windows'.
class KernelLab : public LabWindow, public ThresholdDoor {
    Q_OBJECT

public:
    explicit KernelLab(QWidget* parent = nullptr);
    ~KernelLab() override;

    kernels::Setup setup() const;
    void set_setup(const kernels::Setup& setup);  // recomputes at once
    // Selects a preset by its command-line name; false for a name that is none.
    bool use_preset(const QString& name);

    KernelEditor& gx_editor() { return *gx_editor_; }
    KernelEditor& gy_editor() { return *gy_editor_; }
    // What the last preset chosen set besides its kernels, in words; empty when nothing.
    QString notice() const;

    std::vector<Role> roles() const override;
    PictureBox* pane(Role role) const override;
    QString caption(Role role) const override;
    const char* key() const override { return "lab"; }
    const char* title() const override;
    bool explain(Role role, int x, int y, Recorder& recorder) override;
    std::vector<Threshold> thresholds(Role role) const override;
    bool move_threshold(Role role, int index, int byte) override;
    bool chosen_by_otsu(Role role) const override;

signals:
    // The learner asked to open or save a setup file.
    void open_setup_asked();
    void save_setup_asked();

private:
    struct Pass {
        Role role;
        std::function<ColourValue(int x, int y)> pixel;
        int width, height;  // the pane's: the picture's, or a frequency response's 64 × 64
    };
    void build();
    void build_panes();
    QWidget* build_editor();
    void add_arithmetic_rows(QFormLayout& form, QWidget* editor);
    void add_lesson_rows(QFormLayout& form, QWidget* editor);
    void bind_controls();
    void connect_controls();
    void changed();  // an edit: the setup takes it, and is recomputed unless a run goes on
    kernels::Setup from_controls() const;
    int preset_shown() const;  // the index of the preset the setup is, or -1
    QStringList changed_by_a_preset(const kernels::Setup& before,
                                    const kernels::Setup& after) const;
    void recompute();
    void show_computed(const std::shared_ptr<kernels::Lab>& lab,
                       const std::map<Role, QImage>& images,
                       const std::shared_ptr<const kernels::Picture>& from);
    // The picture as the arithmetic reads it, made now where a large one's was left to the
    // computation away from the event loop.
    const std::shared_ptr<const kernels::Picture>& source();
    bool large() const;
    // The last result's colour images that a result of `now` would make again as they are.
    std::map<Role, QImage> unchanged_panes(const kernels::Setup& now) const;
    void lay_out_panes();
    void use_lab_sizes();  // the picture's size, and the responses' own
    void show_chosen_threshold();
    void place() override;
    static constexpr int EditorWidth = 380;
    std::vector<Pass> passes() const;
    void start_run() override;
    void take_source(const QImage& picture) override;
    void after_run() override;
    bool computed(Role role, int y) const;

    kernels::Setup setup_;  // what the controls show and edit
    QImage source_image_;   // the current picture, before the noise, as it was given: uncopied
    // The same as the arithmetic reads it, shared with a computation away from the event loop
    // while the learner opens another picture; none until a large one's is made there.
    std::shared_ptr<const kernels::Picture> shared_source_;
    // The arithmetic of the result shown. While a large picture's next result is computed it is
    // let go, so that no more than one is held: nothing is explained until the new one is shown.
    std::shared_ptr<kernels::Lab> lab_;
    // What the panes show, kept apart from the arithmetic.
    struct Shown {
        bool any = false;
        kernels::Setup setup;  // with the threshold Otsu's way chose
        std::vector<Role> roles{Role::Source};
        QSize size;
        std::shared_ptr<const kernels::Picture> from;
    } showing_;
    void showing(const kernels::Lab& lab, const std::shared_ptr<const kernels::Picture>& from);
    // Pictures this large are computed on a thread of their own.
    static constexpr std::size_t InBackgroundFrom = 500'000;
    std::vector<Role> shown_;  // the roles laid out last
    // The images of Gx and Gy the last result showing made, as the panes held them then.
    std::map<Role, qint64> made_;

    QComboBox* preset_;
    QCheckBox* pair_;
    KernelEditor* gx_editor_;
    KernelEditor* gy_editor_;
    QSpinBox* divisor_;
    QComboBox* rounding_;
    QComboBox* mapping_;
    QComboBox* magnitude_;
    QComboBox* g_from_;
    QCheckBox* direction_;
    QComboBox* border_;
    QComboBox* noise_;
    QSpinBox* noise_amount_;
    QSpinBox* seed_;
    QComboBox* rank_;  // a weighted sum, or a rank filter
    QCheckBox* threshold_on_;
    QSpinBox* threshold_;
    QCheckBox* otsu_;
    QCheckBox* zero_crossings_on_;
    QSpinBox* zero_crossings_;
    QCheckBox* response_;
    QLabel* notice_;  // what a preset set besides its kernels
    // Every field of the setup beside the widgets that show it.
    setup_controls::Controls<kernels::Setup> controls_;
    QWidget* scroll_ = nullptr;
    QPushButton* run_button_ = nullptr;
    QPushButton* back_button_ = nullptr;

    bool quiet_ = false;  // while the controls are set from a setup
};

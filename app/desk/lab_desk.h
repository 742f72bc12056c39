#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class Dialogs;
class PictureService;
class EdgePipeline;
class KernelLab;
class PaneWindow;
class QWidget;

// The way into the windows beyond the design and back out: the kernel lab opened from an
// operation window (with that window's kernel), from the menu or from the command line, and Back
// leading to the window the learner came from. Also the lab's setup files: opened, dropped,
// saved.
class LabDesk : public QObject {
    Q_OBJECT

public:
    // `attach` puts the aids on each lab as it opens; `nowhere` is where Back goes when the lab
    // was opened from no window (the command line): the menu.
    LabDesk(PictureService& pictures, std::function<void(PaneWindow&)> attach,
            std::function<void()> nowhere);
    ~LabDesk() override;  // a lab still open goes with it

    // Opens the lab on a preset, hiding `from` until the lab is left; nullptr when nothing is
    // open yet.
    KernelLab* open(QWidget* from, const QString& preset);
    KernelLab* lab() const;
    // Opens the edge pipeline the same way.
    EdgePipeline* open_pipeline(QWidget* from);
    EdgePipeline* pipeline() const;

    // Opens a setup file into the lab, on the picture it names; on failure one message says why
    // and nothing changes. Saving records the current picture.
    bool open_setup(KernelLab& lab, const QString& path);
    void open_setup_dialog(KernelLab& lab);
    void save_setup_dialog(KernelLab& lab);

    // Puts "Kernel lab" (Ctrl+L) and "Edge pipeline" (Ctrl+E) on an operation window (the
    // second on the lab too), and a way to both on the menu.
    void offer_on(PaneWindow& window);
    void offer_on_menu(QWidget& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PictureService& pictures_;
    Dialogs& dialogs_;
    std::function<void(PaneWindow&)> attach_;
    std::function<void()> nowhere_;
    // Back from a window beyond the design: to `from`, or where nothing was open, the menu.
    void come_back_to(PaneWindow& window, QWidget* from);

    QPointer<KernelLab> lab_;
    QPointer<EdgePipeline> pipeline_;
};

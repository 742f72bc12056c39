#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class Dialogs;
class PictureService;
class EdgePipeline;
class KernelLab;
class PaneWindow;
class QWidget;
struct WindowKind;

// The way into the windows beyond the design and back out, for every such kind in the table of
// window kinds: each opened from an operation window (the lab with that window's kernel), from
// the menu or from the command line, and Back leading to the window the learner came from. Also
// the lab's setup files: opened, dropped, saved.
class LabDesk : public QObject {
    Q_OBJECT

public:
    // `attach` puts the aids on each window as it opens; `nowhere` is where Back goes when the
    // window was opened from no window (the command line): the menu.
    LabDesk(PictureService& pictures, std::function<void(PaneWindow&)> attach,
            std::function<void()> nowhere);
    ~LabDesk() override;  // a window still open goes with it

    // Opens a window of a kind beyond the design, hiding `from` until it is left (nullptr when
    // nothing is open yet); the one already open, if any.
    PaneWindow* open(const WindowKind& kind, QWidget* from);
    // The window of `kind` open now; nullptr when none.
    PaneWindow* opened(const WindowKind& kind) const;

    // The same for the lab, on a preset, and for the edge pipeline.
    KernelLab* open(QWidget* from, const QString& preset);
    KernelLab* lab() const;
    EdgePipeline* open_pipeline(QWidget* from);
    EdgePipeline* pipeline() const;

    // Opens a setup file into the lab, on the picture it names; on failure one message says why
    // and nothing changes. Saving records the current picture.
    bool open_setup(KernelLab& lab, const QString& path);
    void open_setup_dialog(KernelLab& lab);
    void save_setup_dialog(KernelLab& lab);

    // Puts each kind beyond the design, by its title and shortcut ("Kernel lab", Ctrl+L), on an
    // operation window, and those whose rows say so on the other windows beyond the design; and
    // a button to each on the menu.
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
    // Opens a window of `kind` as open(kind, from) does, the new window made by `make`.
    PaneWindow* open(const WindowKind& kind, QWidget* from,
                     const std::function<PaneWindow*()>& make);
    void take_setup_files(KernelLab& lab);
    // The first window open whose class is `Window`.
    template <class Window>
    Window* first() const;

    // The window open of each kind, in the table's order.
    std::vector<QPointer<PaneWindow>> opened_;
};

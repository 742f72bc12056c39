#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "explain_door.h"
#include "form.h"
#include "pane_role.h"
#include "run_door.h"

class PictureBox;
class QImage;
class Recorder;

// What every window with panes offers what is attached to it from outside (pictures in and out,
// the explanation, playback, help, the command line): its panes by role, the source replaced, and
// the run's signals, with the two doors an aid may need alone (explaining one pixel, running).
// The windows keep their own names and controls; this is only the way in.
class PaneWindow : public Form, public ExplainDoor, public RunDoor {
    Q_OBJECT

public:
    // The roles of the panes the window shows, the source first.
    virtual std::vector<Role> roles() const = 0;
    // The pane of a role; nullptr where the window has none.
    virtual PictureBox* pane(Role role) const = 0;
    // The caption the window shows above the pane.
    QString caption(Role role) const override = 0;
    // The size of its pane of `role`, from the pane itself.
    QSize pane_size(Role role) const override;
    // The role of one of the window's panes; none for any other widget.
    std::optional<Role> role_of(const PictureBox& pane) const;

    // What the window computes, as files and the command line name it ("sobel"), and its title
    // in English, translated in the context "operations" where it is shown.
    const char* key() const override = 0;
    virtual const char* title() const = 0;

    // Explains one pixel of a result pane: the window's own step for that pixel runs once more,
    // reading the panes as they are now, with `recorder` noting what it reads and computes.
    // Nothing is drawn. Returns false for a role that is not a result pane of this window.
    bool explain(Role role, int x, int y, Recorder& recorder) override = 0;

    bool running() const override = 0;

    // The pixel of `pane` the learner's explanation shows now (hovered, pinned, or moved to by
    // the keys); `pane` is nullptr once none is. A window may mark over its other panes what that
    // pixel bears on, never into them.
    virtual void explaining(const PictureBox* pane, QPoint pixel) {
        (void)pane;
        (void)pixel;
    }

    // Puts another picture into the source pane and clears the results. During a run this
    // happens once the run has stopped at the end of its row.
    virtual void set_source(const QImage& picture) = 0;
    // The same picture as the designed windows take it (`fitted`, 226 × 226) and at its own size:
    // the designed windows take the first, the windows beyond the design the second unless the
    // learner asks for the fitted square.
    virtual void set_sources(const QImage& fitted, const QImage& whole) {
        (void)whole;
        set_source(fitted);
    }

signals:
    // A run began, and one ended (finished, or stopped by Back, End or a new source).
    void run_started();
    void run_ended();
    // A row of a pass was finished, before the runtime gets its events.
    void row_done();
    // The run was paused or resumed.
    void pause_toggled();
    // The window shows other panes than before (a window beyond the design, whose panes follow
    // its setup): what watches the panes watches the new ones too.
    void panes_changed();
    // The panes were drawn anew outside a run: a live edit, a new source.
    void redrawn();

protected:
    explicit PaneWindow(QWidget* parent = nullptr);
};

// A role's short name as text: "source", "gx", "gy" or "g".
QString role_key(Role role);

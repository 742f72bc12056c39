#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "run_door.h"

class QAbstractButton;

// A run's state, for both families of windows: whether it goes, whether Back or a new source
// waits for it to stop, how far it has come, and what the Run button reads. The windows keep
// their own passes and signals; this keeps what a run is.
class RunControl {
public:
    struct Captions {
        QString run, pause, resume;
    };
    void use(QAbstractButton* run_button, Captions captions);

    bool running() const { return running_; }
    // Back, a new source or the program's end asks the run to stop at the end of its row.
    bool stopping() const;
    RunDoor::Progress& progress() { return progress_; }
    const RunDoor::Progress& progress() const { return progress_; }

    // A run starts: the button reads its pause caption, the progress starts afresh.
    void begin();
    // The run has stopped or finished: its progress says whether it was complete.
    void end();
    // What the window does now that the run is over: leave where Back was pressed, else take the
    // picture that waited, else `otherwise`; nothing at all once the program ends.
    void then(const std::function<void()>& leave,
              const std::function<void(const QImage&)>& take_source,
              const std::function<void()>& otherwise = {});

    // During a run: paused, or going on. False where no run goes on.
    bool toggle_pause();
    // Back: true where the window may leave now; during a run, false, and the run stops first.
    bool back();
    // A new source: true where it may be taken now; during a run, false, and it waits for the
    // run to stop (a paused run goes on, so that it can).
    bool offer_source(const QImage& picture);

    // The passes' bookkeeping: a pass over `target` from row `first` to `last`, and a row done.
    void begin_pass(const PictureBox& target, float first, float last);
    void row_done(float y);
    // Whether the pixel of row `y` of pass number `pass` has been computed yet.
    bool computed(int pass, float y) const;

private:
    QImage waiting_source();  // the picture that waited for the run, given up

    QAbstractButton* button_ = nullptr;
    Captions captions_;
    bool running_ = false;
    bool back_pressed_ = false;
    QImage new_source_;
    RunDoor::Progress progress_;
};

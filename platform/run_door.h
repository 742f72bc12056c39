#pragma once

class PictureBox;

// The door of a window whose panes are drawn by a run, for what plays it back and waits for it:
// start or pause the run and read how far it has come. The run's signals are the window's own.
class RunDoor {
public:
    virtual ~RunDoor() = default;

    // How far the run has come: the pass in hand (0 the first; -1 before any run or after the
    // results were cleared), the rows it has finished, and whether every pass is done.
    struct Progress {
        int pass = -1;
        const PictureBox* target = nullptr;  // the pane the pass draws
        float row = -1;                      // the last row finished in that pass
        float first_row = 0, last_row = -1;
        bool complete = false;
    };

    // Starts a run, as the window's own Run does; during a run, pauses or resumes it.
    virtual void run() = 0;
    virtual bool running() const = 0;
    // During a run: pauses it at the end of the row, or lets it go on.
    virtual void toggle_pause() = 0;
    virtual const Progress& progress() const = 0;
};

#pragma once

class PictureBox;

// The door of a window whose panes are drawn by a run, for what plays it back and waits for it:
// start or pause the run, step, finish and pace it, and read how far it has come. The run's
// signals are the window's own.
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

    // Run pressed from elsewhere than its button (a key): a run starts, or the one going pauses
    // or resumes, and a runtime error in it ends the program as one from a click does.
    virtual void press_run();

    // Playback. There is one run at a time, so by default these are the runtime's one playback
    // state: the speed holds from run to run until the program ends.
    virtual bool paused() const;
    // While paused: one more row, then paused again.
    virtual void step_row();
    // The rest of this run at once: no pace, no pause.
    virtual void finish();
    // How many times the row pace the run goes, one of the runtime's speeds; faster and slower
    // move to the next one, and stay at the last.
    virtual double speed() const;
    virtual void faster();
    virtual void slower();
};

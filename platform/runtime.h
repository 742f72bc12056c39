#pragma once

#include <chrono>
#include <functional>

class RuntimeError;

// What the windows call on the runtime beyond their own controls.

// Handles every pending event (repaints, clicks) and returns. A run calls it once per image
// row; it also holds each row to the row pace, waiting in the event loop, not in a sleep.
void DoEvents();

// Ends the program: every window is hidden, running handlers see Ending() and stop, and the
// event loop returns `status`.
void End(int status = 0);
bool Ending();
int ExitStatus();

// The time one image row is given, so that a learner can watch a result grow. Zero in tests.
void SetRowPace(std::chrono::microseconds pace);
inline constexpr std::chrono::microseconds DefaultRowPace{1'000'000 / 226};
// The rows a run beyond the design draws between two DoEvents, so that a pass over a picture of
// any height takes about the designed window's 226 steps: 1 for 226 rows and fewer.
inline constexpr int RowsPerStep(int height) {
    return height <= 226 ? 1 : (height + 225) / 226;
}

// Playback of a run, for a teacher in front of a class. Paused, DoEvents keeps handling events
// after the row, waiting in the event loop, until the run resumes, steps one row, finishes or
// ends. The speed multiplies the pace and holds until the program ends; finishing draws the rest
// of the run at once.
void SetPaused(bool paused);
bool Paused();
void StepRow();      // while paused: one more row, then paused again
void FinishRun();    // the rest of this run: no pace, no pause
void EndPlayback();  // a run ended: neither paused nor finishing
inline constexpr double Speeds[] = {0.25, 0.5, 1, 2, 4, 8};
void SetSpeed(double speed);
double Speed();

// Runs a piece of the program's own code on behalf of an event. A runtime error escaping it is
// shown in the runtime's error box, after which the program ends with a non-zero status.
void Dispatch(const std::function<void()>& handler);

// How the error box is shown; tests put a recorder in its place. An empty one restores the box.
using ErrorBox = std::function<void(const RuntimeError&)>;
void SetErrorBox(ErrorBox box);

// Called at the start of every DoEvents, so that a test can act at a chosen row of a run.
void SetDoEventsHook(std::function<void()> hook);

// For test programs that run the windows many times in one process: forget a past End().
void ResetEnd();

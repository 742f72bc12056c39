#include "runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "runtime_error.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Frame = std::chrono::microseconds(1'000'000 / 60);

bool ending = false;
int exit_status = 0;
std::chrono::microseconds row_pace = DefaultRowPace;
Clock::time_point slot_end{};
ErrorBox error_box;
// How a run is played: paused, one row asked for while paused, finishing at once, and its
// speed, which holds until the program ends.
struct Playback {
    bool paused = false;
    bool step_asked = false;
    bool finishing = false;
    double speed = 1;

    // A run ended: neither paused nor finishing; the speed stays.
    void reset() { paused = step_asked = finishing = false; }
};
Playback playback;
std::function<void()> do_events_hook;

void show_error_box(const RuntimeError& error) {
    QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                          QStringLiteral("Run-time error '%1':\n\n%2")
                              .arg(error.number())
                              .arg(QString::fromStdString(error.what())));
}

// Waits in the event loop until the current row's slot is over, so that the thread sleeps
// between events instead of spinning.
void wait_for_slot() {
    static QTimer wake;  // one for the program: a timer made and unmade every row costs more
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (auto left = slot_end - Clock::now();
         left > Clock::duration::zero() && !ending && !playback.finishing && !playback.paused;
         left = slot_end - Clock::now()) {
        wake.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(left),
                            std::chrono::milliseconds(1)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace

void DoEvents() {
    if (do_events_hook) do_events_hook();
    QCoreApplication::processEvents();
    if (ending || playback.finishing) return;
    if (row_pace > std::chrono::microseconds::zero() && !playback.paused) {
        // A row that took longer than its slot is not made up for; a run's first row starts a
        // slot.
        const auto pace = std::chrono::duration_cast<Clock::duration>(row_pace / playback.speed);
        slot_end = std::max(slot_end + pace, Clock::now());
        // The screen shows a frame at a time, so rows that fall within one frame are drawn
        // together and the thread sleeps once a frame rather than once a row.
        if (slot_end - Clock::now() >= Frame) wait_for_slot();
    }
    if (!playback.paused) return;
    // Asleep in the event loop until something lets the run go on: the row asked for comes at
    // once, and after a resume the pace starts afresh.
    while (playback.paused && !playback.step_asked && !ending && !playback.finishing)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    playback.step_asked = false;
    slot_end = Clock::now();
}

void SetPaused(bool on) {
    playback.paused = on;
    playback.step_asked = false;
}
bool Paused() {
    return playback.paused;
}
void StepRow() {
    if (playback.paused) playback.step_asked = true;
}
void FinishRun() {
    playback.finishing = true;
}
void EndPlayback() {
    playback.reset();
}
void SetSpeed(double s) {
    playback.speed = s > 0 ? s : 1;
}
double Speed() {
    return playback.speed;
}

void End(int status) {
    if (!ending) exit_status = status;
    ending = true;
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(exit_status);
}

bool Ending() {
    return ending;
}
int ExitStatus() {
    return exit_status;
}

void ResetEnd() {
    EndPlayback();
    ending = false;
    exit_status = 0;
}

void SetRowPace(std::chrono::microseconds pace) {
    row_pace = pace;
}

void SetDoEventsHook(std::function<void()> hook) {
    do_events_hook = std::move(hook);
}

void SetErrorBox(ErrorBox box) {
    error_box = std::move(box);
}

void Dispatch(const std::function<void()>& handler) {
    if (ending) return;
    try {
        handler();
    } catch (const RuntimeError& error) {
        if (error_box)
            error_box(error);
        else
            show_error_box(error);
        End(1);
    }
}

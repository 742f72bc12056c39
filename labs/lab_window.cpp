#include "lab_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "runtime.h"

LabWindow::LabWindow(QWidget* parent) : PaneWindow(parent) {}

void LabWindow::use_buttons(QPushButton* run, QPushButton* back) {
    run_button_ = run;
    on_click(run, &LabWindow::Run_Click);
    on_click(back, &LabWindow::Back_Click);
}

void LabWindow::run() {
    run_button_->click();
}

void LabWindow::Run_Click() {
    if (running_)
        toggle_pause();
    else
        start_run();
}

void LabWindow::begin_run() {
    running_ = true;
    run_button_->setText(tr("Pause"));
    progress_ = {};
    emit run_started();
}

void LabWindow::end_run() {
    running_ = false;
    progress_.complete = !stopping();
    EndPlayback();
    run_button_->setText(tr("Run"));
    emit run_ended();
    if (Ending()) return;
    if (back_pressed_) {
        leave();
    } else if (!new_source_.isNull()) {
        const QImage picture = new_source_;
        new_source_ = QImage();
        take_source(picture);
    } else {
        after_run();
    }
}

bool LabWindow::stopping() const {
    return back_pressed_ || !new_source_.isNull() || Ending();
}

void LabWindow::toggle_pause() {
    if (!running_) return;
    SetPaused(!Paused());
    run_button_->setText(Paused() ? tr("Resume") : tr("Pause"));
    emit pause_toggled();
}

void LabWindow::Back_Click() {
    if (running_) {
        back_pressed_ = true;
        SetPaused(false);
    } else {
        leave();
    }
}

void LabWindow::closeEvent(QCloseEvent* event) {
    // The frame goes back where the learner came from, as Back does; only the designed windows'
    // frames end the program.
    event->ignore();
    Dispatch([this] { Back_Click(); });
}

void LabWindow::leave() {
    Unload();
    emit left();
}

void LabWindow::set_source(const QImage& picture) {
    if (running_) {
        new_source_ = picture;
        SetPaused(false);  // so that the run can stop
        return;
    }
    take_source(picture);
}

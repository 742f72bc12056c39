#include "lab_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "runtime.h"

LabWindow::LabWindow(QWidget* parent) : PaneWindow(parent) {}

void LabWindow::use_buttons(QPushButton* run, QPushButton* back) {
    run_button_ = run;
    run_.use(run, {tr("Run"), tr("Pause"), tr("Resume")});
    on_click(run, &LabWindow::Run_Click);
    on_click(back, &LabWindow::Back_Click);
}

void LabWindow::run() {
    run_button_->click();
}

void LabWindow::Run_Click() {
    if (run_.running())
        toggle_pause();
    else
        start_run();
}

void LabWindow::begin_run() {
    run_.begin();
    emit run_started();
}

void LabWindow::end_run() {
    run_.end();
    emit run_ended();
    run_.then([this] { leave(); }, [this](const QImage& picture) { take_source(picture); },
              [this] { after_run(); });
}

void LabWindow::toggle_pause() {
    if (run_.toggle_pause()) emit pause_toggled();
}

void LabWindow::Back_Click() {
    if (run_.back()) leave();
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
    if (run_.offer_source(picture)) take_source(picture);
}

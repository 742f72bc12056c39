/*
 * Requests made during a run are carried out after it. back() and offer_source() only record one
 * and lift any pause, stopping() reports it, and then() acts on it. Between begin() and end(),
 * begin_pass() and row_done() record how far the run has got, which computed() answers from.
 */
#include "run_control.h"

#include <QAbstractButton>

#include "runtime.h"

void RunControl::use(QAbstractButton* run_button, Captions captions) {
    button_ = run_button;
    captions_ = std::move(captions);
}

bool RunControl::stopping() const {
    return back_pressed_ || !new_source_.isNull() || Ending();
}

void RunControl::begin() {
    running_ = true;
    if (button_) button_->setText(captions_.pause);
    progress_ = {};
}

void RunControl::end() {
    running_ = false;
    progress_.complete = !stopping();
    EndPlayback();
    if (button_) button_->setText(captions_.run);
}

// Ending() overrides both requests, and a back press outranks a waiting picture, which then stays
// stored.
void RunControl::then(const std::function<void()>& leave,
                      const std::function<void(const QImage&)>& take_source,
                      const std::function<void()>& otherwise) {
    if (Ending()) return;
    if (back_pressed_)
        leave();
    else if (!new_source_.isNull())
        take_source(waiting_source());
    else if (otherwise)
        otherwise();
}

bool RunControl::toggle_pause() {
    if (!running_) return false;
    SetPaused(!Paused());
    if (button_) button_->setText(Paused() ? captions_.resume : captions_.pause);
    return true;
}

bool RunControl::back() {
    if (!running_) return true;
    back_pressed_ = true;
    SetPaused(false);
    return false;
}

bool RunControl::offer_source(const QImage& picture) {
    if (!running_) return true;
    new_source_ = picture;
    SetPaused(false);  // so that the run can stop
    return false;
}

QImage RunControl::waiting_source() {
    QImage picture = new_source_;
    // Left in place, the picture would keep stopping() true into the next run.
    new_source_ = QImage();
    return picture;
}

void RunControl::begin_pass(const PictureBox& target, float first, float last) {
    progress_.pass += 1;
    progress_.target = &target;
    progress_.first_row = first;
    progress_.last_row = last;
    // With first 0 this is -1, so computed() denies row 0 until row_done(0).
    progress_.row = first - 1;
}

void RunControl::row_done(float y) {
    progress_.row = y;
}

// In pass 2 at row 10, all of pass 1 counts, and pass 2 through row 10.
bool RunControl::computed(int pass, float y) const {
    return progress_.complete || pass < progress_.pass ||
           (pass == progress_.pass && y <= progress_.row);
}

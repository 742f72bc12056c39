/*
 * Folds a burst of requests into one delayed call, using a flag and a single-shot timer.
 */
#include "throttle.h"

#include <QTimer>

Throttle::Throttle(QObject* parent, std::function<void()> action)
    : QObject(parent), action_(std::move(action)) {}

void Throttle::ask() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(IntervalMs, this, [this] {
        // Cleared first, so that an ask from within the action books another.
        pending_ = false;
        action_();
    });
}

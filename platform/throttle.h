#pragma once

#include <QObject>
#include <functional>

// Runs an action at most 15 times a second however often it is asked for: rows come 226 times a
// second, and 15 updates a second look smooth to the eye and leave the run its pace.
class Throttle : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 66;

    Throttle(QObject* parent, std::function<void()> action);

    // The action runs once, an interval from now, however many times this is called meanwhile.
    void ask();

private:
    std::function<void()> action_;
    bool pending_ = false;
};

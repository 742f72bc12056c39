#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <vector>

// Which aid of a window takes a key first where two want it: the one place that says so. The
// keys are those pressed without Ctrl or Alt; a key with either, and a function key (F1), is one
// aid's shortcut alone. A window has one of these, where each aid that takes keys says when it
// wants them, so that an aid asks here rather than leans on the order the aids were attached in.
class KeyOrder : public QObject {
public:
    enum class Aid { Explanation, Playback };

    explicit KeyOrder(QObject* window) : QObject(window) {}

    // The aids that may take `key`, the first to take it first; none for a key no aid takes.
    static const std::vector<Aid>& takers(int key);
    // Whether `aid` is one of them.
    static bool may_take(Aid aid, int key);

    // `aid` wants a key it may take while `now` says so; until it says, never.
    void wants(Aid aid, std::function<bool(int key)> now);
    // Whether `aid` takes `key` now: it may, and no aid before it wants the key now.
    bool takes(Aid aid, int key) const;

private:
    std::map<Aid, std::function<bool(int)>> wants_;
};

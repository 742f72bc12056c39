#include "key_order.h"

#include <algorithm>

namespace {

using enum KeyOrder::Aid;

const std::map<int, std::vector<KeyOrder::Aid>>& table() {
    static const std::map<int, std::vector<KeyOrder::Aid>> keys = {
        // A pane with the keyboard moves its cursor, and a pinned pixel moves wherever the
        // keyboard is; only where neither is does a paused run draw one more row.
        {Qt::Key_Right, {Explanation, Playback}},
        {Qt::Key_Left, {Explanation}},
        {Qt::Key_Up, {Explanation}},
        {Qt::Key_Down, {Explanation}},
        // Pins the panel at the cursor of the pane that has the keyboard, and lets go.
        {Qt::Key_Return, {Explanation}},
        {Qt::Key_Enter, {Explanation}},
        {Qt::Key_Escape, {Explanation}},
        // Run, Pause or Resume from any of the window's own buttons, Back too; the speed; the
        // rest of the run at once.
        {Qt::Key_Space, {Playback}},
        {Qt::Key_Plus, {Playback}},
        {Qt::Key_Equal, {Playback}},  // + without Shift
        {Qt::Key_Minus, {Playback}},
        {Qt::Key_End, {Playback}},
    };
    return keys;
}

}  // namespace

const std::vector<KeyOrder::Aid>& KeyOrder::takers(int key) {
    static const std::vector<Aid> none;
    const auto found = table().find(key);
    return found != table().end() ? found->second : none;
}

bool KeyOrder::may_take(Aid aid, int key) {
    const auto& all = takers(key);
    return std::find(all.begin(), all.end(), aid) != all.end();
}

void KeyOrder::wants(Aid aid, std::function<bool(int key)> now) {
    wants_[aid] = std::move(now);
}

bool KeyOrder::takes(Aid aid, int key) const {
    for (const Aid taker : takers(key)) {
        if (taker == aid) return true;
        const auto said = wants_.find(taker);
        if (said != wants_.end() && said->second && said->second(key)) return false;
    }
    return false;
}

#include "placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace placement {

void beside(QWidget& added, const QWidget& window, Qt::LayoutDirection side) {
    const bool leftward = side == Qt::RightToLeft;
    // Its own size first: a widget not yet shown may not have it.
    added.ensurePolished();
    if (!added.testAttribute(Qt::WA_Resized)) added.adjustSize();
    const QRect frame = window.frameGeometry();
    const QScreen* screen = window.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    const QSize border = added.frameGeometry().size() - added.size();
    constexpr int Gap = 8, Narrowest = 320;
    int width = added.width() + border.width(), height = added.height() + border.height();
    const int right_room = room.right() + 1 - (frame.right() + 1 + Gap);
    const int left_room = frame.left() - Gap - room.left();
    const int below_room = room.bottom() + 1 - (frame.bottom() + 1 + Gap);
    const bool right_fits = width <= right_room, left_fits = width <= left_room;
    const auto on_right = [&] { return frame.right() + 1 + Gap; };
    const auto on_left = [&] { return frame.left() - Gap - width; };
    int x = 0, y = frame.top();
    if (leftward ? left_fits : right_fits) {
        x = leftward ? on_left() : on_right();
    } else if (leftward ? right_fits : left_fits) {
        x = leftward ? on_right() : on_left();
    } else if (below_room >= std::min(height, 300)) {
        // Below the window, over none of its panes, as tall as the room there allows.
        height = std::min(height, below_room);
        x = std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - width));
        y = frame.bottom() + 1 + Gap;
    } else if (std::max(left_room, right_room) >= Narrowest) {
        // Narrowed to the wider side.
        const bool left = left_room > right_room;
        width = std::max(left ? left_room : right_room, Narrowest);
        x = left ? frame.left() - Gap - width : on_right();
    } else {
        // Nowhere free: at the screen's edge on the text's side.
        x = leftward ? room.left() : std::max(room.left(), room.right() + 1 - width);
    }
    if (width != added.width() + border.width() || height != added.height() + border.height())
        added.resize(std::max(1, width - border.width()), std::max(1, height - border.height()));
    y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - height));
    added.move(x, y);
}

}  // namespace placement

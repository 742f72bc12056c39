#include "panes.h"

#include <algorithm>

#include "explain_door.h"
#include "pane_window.h"
#include "picture_box.h"

namespace practice {

Panes panes_of(PaneWindow& window) {
    return {
        window, window.title(), window.roles(),
        [&window](Role role, const QRect& area) { return window.pane(role)->image().copy(area); },
        [&window](Role role) {
            const auto [r, g, b] = channels_of(window.pane(role)->BackColor());
            return qRgb(r, g, b);
        }};
}

bool blank(const Panes& panes, Role role) {
    // A few rows at a time, so that a very large pane is never copied whole; the first pixel
    // worth asking about ends the search.
    constexpr int Rows = 64;
    const QSize size = panes.door.pane_size(role);
    const QRgb background = panes.background(role) | 0xFF000000;
    for (int top = 0; top < size.height(); top += Rows) {
        const QImage rows =
            panes.part(role, QRect(0, top, size.width(), std::min(Rows, size.height() - top)));
        const QImage pixels = rows.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb c = line[x] | 0xFF000000;
                if ((c & 0xFFFFFF) != 0 && c != background) return false;
            }
        }
    }
    return true;
}

}  // namespace practice

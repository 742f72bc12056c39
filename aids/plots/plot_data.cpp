/*
 * Turns the pixels shown in a window's panes into numbers for the charts: values along a row or
 * column, counts of each value, the pane a histogram may show, and the step of an axis's ticks.
 * Readings taken from a window's pane pass through one test that tells a drawn pixel from bare
 * background, so a half-finished run gives gaps and smaller counts instead of false values.
 * Nothing is kept between calls: each reads the images as they are at that moment.
 */
#include "plot_data.h"

#include <algorithm>
#include <cmath>

#include "pane_window.h"
#include "picture_box.h"
#include "recorder.h"

namespace plots {

namespace {

QRgb background_of(const PictureBox& pane) {
    const auto back = channels_of(pane.BackColor());
    return qRgb(back[0], back[1], back[2]);
}

// Whether a pixel shows what the window has drawn there. A pixel its passes leave, or have not
// reached yet, holds the pane's background: only a pixel of that colour needs asking.
bool drawn(PaneWindow& window, Role role, QRgb background, QRgb pixel, int x, int y) {
    // The mask drops the alpha byte, so 0xff000000 and 0x00000000 are the same black.
    if (role == Role::Source || (pixel & 0xffffff) != (background & 0xffffff)) return true;
    // A computed pixel can have the background's own colour, such as a true 0 on a black pane, so
    // colour alone can't settle it.
    Recorder recorder;
    return window.explain(role, x, y, recorder) && recorder.drawn && recorder.computed;
}

}  // namespace

std::vector<ProfileLine> profile_of(PaneWindow& window, int at, bool column) {
    std::vector<ProfileLine> lines;
    const QImage source = window.pane(Role::Source)->image();
    // The source decides the number of lines for all panes: with a grey source each result pane is
    // read by its red channel alone.
    const bool grey = source.allGray();
    for (const Role role : window.roles()) {
        if (role == Role::Direction) continue;  // hues, not values
        const PictureBox* pane = window.pane(role);
        const QImage image = pane->image();
        const int length = column ? image.height() : image.width();
        const int across = column ? image.width() : image.height();
        // Panes may differ in size; one without such a row or column gives no line.
        if (at < 0 || at >= across) continue;
        const QRgb background = background_of(*pane);
        // Entries start empty and stay so where nothing is drawn, so an index remains the position
        // along the line.
        std::vector<std::optional<int>> values[3];
        for (auto& v : values) v.resize(std::size_t(length));
        for (int i = 0; i < length; ++i) {
            const int x = column ? at : i, y = column ? i : at;
            const QRgb c = image.pixel(x, y);
            if (!drawn(window, role, background, c, x, y)) continue;
            values[0][std::size_t(i)] = qRed(c);
            values[1][std::size_t(i)] = qGreen(c);
            values[2][std::size_t(i)] = qBlue(c);
        }
        if (grey) {
            lines.push_back({role, -1, values[0]});
        } else {
            for (int c = 0; c < 3; ++c) lines.push_back({role, c, values[c]});
        }
    }
    return lines;
}

namespace {

// The pixels of `image` that `counted(x, y, pixel)` keeps, by their value of `channel`.
template <class Counted>
std::array<int, 256> count(const QImage& image, int channel, Counted counted) {
    std::array<int, 256> counts{};
    // One known 32-bit layout, so that the scan lines can be read as QRgb whatever the image's own
    // format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x];
            if (!counted(x, y, c)) continue;
            // The pixel (200, 30, 90) falls in bin 200 for channel 0 or -1, bin 30 for 1 and bin
            // 90 for 2.
            const int value = channel == 0   ? qRed(c)
                              : channel == 1 ? qGreen(c)
                              : channel == 2 ? qBlue(c)
                                             : std::max({qRed(c), qGreen(c), qBlue(c)});
            ++counts[std::size_t(value)];
        }
    }
    return counts;
}

}  // namespace

std::array<int, 256> histogram_counts(const QImage& image, int channel) {
    return count(image, channel, [](int, int, QRgb) { return true; });
}

std::array<int, 256> histogram_counts(PaneWindow& window, Role role, int channel) {
    const PictureBox* pane = window.pane(role);
    if (!pane) return {};
    const QRgb background = background_of(*pane);
    return count(pane->image(), channel,
                 [&](int x, int y, QRgb c) { return drawn(window, role, background, c, x, y); });
}

Role histogram_role(const PaneWindow& window, Role wanted) {
    const std::vector<Role> roles = window.roles();
    const auto has = [&roles](Role role) {
        return role != Role::Direction &&
               std::find(roles.begin(), roles.end(), role) != roles.end();
    };
    for (const Role role : {wanted, Role::G, Role::Result})
        if (has(role)) return role;
    for (const Role role : roles)
        if (role != Role::Source && has(role)) return role;
    return Role::Source;
}

double tick_interval(double span) {
    constexpr int MostTicks = 8;
    // NaN or infinity would never pass the test below, and the loop would not end.
    if (!(span > 0) || !std::isfinite(span)) return 1;
    // Tries 1, 2, 5, 10, 20, 50 … and counts the tick at 0 too. For a span of 255, 20 gives 12 + 1
    // = 13 ticks and 50 gives 5 + 1 = 6, so 50 is taken.
    for (double decade = 1;; decade *= 10)
        for (const double mantissa : {1.0, 2.0, 5.0})
            if (std::floor(span / (mantissa * decade)) + 1 <= MostTicks) return mantissa * decade;
}

}  // namespace plots

#include "plot_data.h"

#include "pane_window.h"
#include "picture_box.h"
#include "recorder.h"

namespace plots {

namespace {

// A pane whose pixels mean a value (not the direction's hues) and whose computed state is cheap
// to ask: an edge's state is known from its chain, so the edges are read as drawn.
bool plotted(Role role) {
    return role != Role::Direction;
}

}  // namespace

std::vector<ProfileLine> profile_of(PaneWindow& window, int at, bool column) {
    std::vector<ProfileLine> lines;
    const QImage source = window.pane(Role::Source)->image();
    const bool grey = source.allGray();
    for (const Role role : window.roles()) {
        if (!plotted(role)) continue;
        const PictureBox* pane = window.pane(role);
        const QImage image = pane->image();
        const int length = column ? image.height() : image.width();
        const int across = column ? image.width() : image.height();
        if (at < 0 || at >= across) continue;
        // Only what the window has drawn: a pixel its passes leave, or have not reached yet,
        // holds the pane's background, which is no value of the result.
        const bool ask = role != Role::Source && role != Role::Edges;
        std::vector<std::optional<int>> values[3];
        for (auto& v : values) v.resize(std::size_t(length));
        for (int i = 0; i < length; ++i) {
            const int x = column ? at : i, y = column ? i : at;
            if (ask) {
                Recorder recorder;
                if (!window.explain(role, x, y, recorder) || !recorder.drawn || !recorder.computed)
                    continue;
            }
            const QRgb c = image.pixel(x, y);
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

std::array<int, 256> histogram_counts(const QImage& image, int channel) {
    std::array<int, 256> counts{};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x];
            ++counts[std::size_t(channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c))];
        }
    }
    return counts;
}

std::array<int, 256> histogram_counts(PaneWindow& window, Role role, int channel) {
    const PictureBox* pane = window.pane(role);
    if (!pane) return {};
    const QImage image = pane->image().convertToFormat(QImage::Format_RGB32);
    if (role == Role::Source) return histogram_counts(image, channel);
    // Only a pixel that has the background's colour can be one not drawn: ask the window.
    const auto back = channels_of(pane->BackColor());
    const QRgb background = qRgb(back[0], back[1], back[2]);
    std::array<int, 256> counts{};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            if ((c & 0xffffff) == (background & 0xffffff)) {
                Recorder recorder;
                if (!window.explain(role, x, y, recorder) || !recorder.drawn || !recorder.computed)
                    continue;
            }
            ++counts[std::size_t(channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c))];
        }
    }
    return counts;
}

}  // namespace plots

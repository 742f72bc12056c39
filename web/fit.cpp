#include "fit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace kernels;

namespace web {

namespace {

// The source pixels one new pixel covers along one side, each with the length of it covered,
// counted in 1 / to of a source pixel so that every length is whole: of `from` pixels shrunk to
// `to`, new pixel i spans [i · from, (i + 1) · from) and source pixel j [j · to, (j + 1) · to).
struct Cover {
    int first = 0;
    std::vector<std::int64_t> lengths;  // of pixels first, first + 1, …; they add up to from
};

std::vector<Cover> covers(int from, int to) {
    std::vector<Cover> all(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const std::int64_t start = std::int64_t(i) * from, end = start + from;
        Cover& cover = all[std::size_t(i)];
        cover.first = int(start / to);
        for (std::int64_t j = cover.first; j * to < end; ++j)
            cover.lengths.push_back(std::min(end, (j + 1) * to) - std::max(start, j * to));
    }
    return all;
}

// The w × h rectangle of the picture at (left, top) shrunk to new_w × new_h, each new pixel the
// mean of the area it covers, rounded down: Qt's smooth scaling rounds down too, and the page's
// square stays within a level of the desktop's where both average the same area.
Picture shrunk(const Picture& picture, int left, int top, int w, int h, int new_w, int new_h) {
    const std::vector<Cover> across_x = covers(w, new_w), down_y = covers(h, new_h);
    // Across first: each row of the rectangle as new_w sums a channel, weighted by length.
    std::vector<std::array<std::int64_t, 3>> across(std::size_t(h) * std::size_t(new_w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < new_w; ++x) {
            const Cover& cover = across_x[std::size_t(x)];
            std::array<std::int64_t, 3> sum{};
            for (std::size_t k = 0; k < cover.lengths.size(); ++k) {
                const auto c = channels_of(picture.at(left + cover.first + int(k), top + y));
                for (std::size_t i = 0; i < 3; ++i) sum[i] += c[i] * cover.lengths[k];
            }
            across[std::size_t(y) * std::size_t(new_w) + std::size_t(x)] = sum;
        }
    // Then down, and the mean over the w × h area each new pixel's lengths add up to.
    const std::int64_t area = std::int64_t(w) * h;
    Picture out(new_w, new_h);
    for (int y = 0; y < new_h; ++y)
        for (int x = 0; x < new_w; ++x) {
            const Cover& cover = down_y[std::size_t(y)];
            std::array<std::int64_t, 3> sum{};
            for (std::size_t k = 0; k < cover.lengths.size(); ++k) {
                const auto& row =
                    across[std::size_t(cover.first + int(k)) * std::size_t(new_w) + std::size_t(x)];
                for (std::size_t i = 0; i < 3; ++i) sum[i] += row[i] * cover.lengths[k];
            }
            out.at(x, y) = pack({int(sum[0] / area), int(sum[1] / area), int(sum[2] / area)});
        }
    return out;
}

}  // namespace

Picture fitted(const Picture& picture) {
    const int side = std::min(picture.width, picture.height);
    if (side < 1) return picture;
    if (side > 2 * FittedSide) {
        // The desktop reads a large picture at about twice the size the square needs, its
        // shorter side 452, and fits that: so does the page, so that its square is cut where
        // the desktop's is, to the half pixel the rounding of that size moves it.
        const double scale = 2.0 * FittedSide / side;
        return fitted(shrunk(picture, 0, 0, picture.width, picture.height,
                             std::max(1, int(picture.width * scale + 0.5)),
                             std::max(1, int(picture.height * scale + 0.5))));
    }
    const int left = (picture.width - side) / 2, top = (picture.height - side) / 2;
    if (side > FittedSide) return shrunk(picture, left, top, side, side, FittedSide, FittedSide);
    // Each new pixel the source pixel under its middle, found in 16.16 fixed point as Qt's fast
    // scaling finds it, so that a grown picture is the desktop's pixel for pixel.
    const std::int64_t step = (std::int64_t(side) << 16) / FittedSide;
    const auto under = [step](int i) { return int((step / 2 + i * step) >> 16); };
    Picture out(FittedSide, FittedSide);
    for (int y = 0; y < FittedSide; ++y)
        for (int x = 0; x < FittedSide; ++x)
            out.at(x, y) = picture.at(left + under(x), top + under(y));
    return out;
}

}  // namespace web

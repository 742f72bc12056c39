#include "fit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace kernels;

namespace web {

namespace {

// The source pixels one new pixel covers along one side, each with the length of it covered,
// counted in 1 / FittedSide of a source pixel so that every length is whole: new pixel i spans
// [i · side, (i + 1) · side) and source pixel j spans [j · FittedSide, (j + 1) · FittedSide).
struct Cover {
    int first = 0;
    std::vector<std::int64_t> lengths;  // of pixels first, first + 1, …; they add up to side
};

std::vector<Cover> covers(int side) {
    std::vector<Cover> all(FittedSide);
    for (int i = 0; i < FittedSide; ++i) {
        const std::int64_t from = std::int64_t(i) * side, to = from + side;
        Cover& cover = all[std::size_t(i)];
        cover.first = int(from / FittedSide);
        for (std::int64_t j = cover.first; j * FittedSide < to; ++j)
            cover.lengths.push_back(std::min(to, (j + 1) * FittedSide) -
                                    std::max(from, j * FittedSide));
    }
    return all;
}

}  // namespace

Picture fitted(const Picture& picture) {
    const int side = std::min(picture.width, picture.height);
    if (side < 1) return picture;
    const int left = (picture.width - side) / 2, top = (picture.height - side) / 2;
    Picture out(FittedSide, FittedSide);
    if (side <= FittedSide) {
        // Each new pixel the source pixel under its middle, found in 16.16 fixed point as Qt's
        // fast scaling finds it, so that a grown picture is the desktop's pixel for pixel.
        const std::int64_t step = (std::int64_t(side) << 16) / FittedSide;
        const auto under = [step](int i) { return int((step / 2 + i * step) >> 16); };
        for (int y = 0; y < FittedSide; ++y)
            for (int x = 0; x < FittedSide; ++x)
                out.at(x, y) = picture.at(left + under(x), top + under(y));
        return out;
    }
    const std::vector<Cover> along = covers(side);
    // Across first: each row of the square as FittedSide sums a channel, weighted by length.
    std::vector<std::array<std::int64_t, 3>> across(std::size_t(side) * FittedSide);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < FittedSide; ++x) {
            const Cover& cover = along[std::size_t(x)];
            std::array<std::int64_t, 3> sum{};
            for (std::size_t k = 0; k < cover.lengths.size(); ++k) {
                const auto c = channels_of(picture.at(left + cover.first + int(k), top + y));
                for (int i = 0; i < 3; ++i)
                    sum[std::size_t(i)] += c[std::size_t(i)] * cover.lengths[k];
            }
            across[std::size_t(y) * FittedSide + std::size_t(x)] = sum;
        }
    // Then down, and the mean of the side × side area rounded to the nearest level.
    const std::int64_t area = std::int64_t(side) * side;
    for (int y = 0; y < FittedSide; ++y)
        for (int x = 0; x < FittedSide; ++x) {
            const Cover& cover = along[std::size_t(y)];
            std::array<std::int64_t, 3> sum{};
            for (std::size_t k = 0; k < cover.lengths.size(); ++k) {
                const auto& row =
                    across[std::size_t(cover.first + int(k)) * FittedSide + std::size_t(x)];
                for (std::size_t i = 0; i < 3; ++i) sum[i] += row[i] * cover.lengths[k];
            }
            out.at(x, y) = pack({int((sum[0] + area / 2) / area), int((sum[1] + area / 2) / area),
                                 int((sum[2] + area / 2) / area)});
        }
    return out;
}

}  // namespace web

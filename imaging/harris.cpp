#include "harris.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "bands.h"

namespace kernels {

namespace {

int clamped(int v, int size) {
    return std::clamp(v, 0, size - 1);
}

// The largest window, 7 × 7, and the most a Sobel sum can be: 4 × 255.
constexpr int LargestRadius = 3;
constexpr std::int64_t LargestSobel = 4 * 255;

// Why R · 100 fits 64 bits for every window. |Ix|, |Iy| ≤ 4 · 255 = 1020, so each product is at
// most 1020² = 1 040 400 in size, and a sum over at most 49 cells at most
// M = 49 · 1 040 400 = 50 979 600 < 2²⁶. Then |Sxx · Syy|, Sxy² ≤ M² < 2⁵², so
// |100 (Sxx · Syy − Sxy²)| ≤ 200 M²; (Sxx + Syy)² ≤ 4 M² and K ≤ 25, so K (Sxx + Syy)² ≤ 100 M².
// |R · 100| ≤ 300 M² < 7.8 · 10¹⁷, below 2⁶³ ≈ 9.2 · 10¹⁸ by more than ten times; every
// intermediate is one of these terms. A test works the extremes.
constexpr std::int64_t LargestSum =
    (2 * LargestRadius + 1) * (2 * LargestRadius + 1) * LargestSobel * LargestSobel;
static_assert(LargestSum < (std::int64_t(1) << 26));
static_assert(300 * LargestSum * LargestSum < INT64_MAX / 10);

// A grey row with its end pixels repeated once on each side, so that x − 1 and x + 1 are always
// inside: padded[x + 1] is the pixel at x.
void pad_row(const std::uint8_t* row, int width, std::int32_t* padded) {
    padded[0] = row[0];
    for (int x = 0; x < width; ++x) padded[x + 1] = row[x];
    padded[width + 1] = row[width - 1];
}

// One row of Sobel sums from the three padded grey rows above, at and below it; the same sums,
// in the same order, as harris_gradient().
void sobel_row(const std::int32_t* above, const std::int32_t* at, const std::int32_t* below,
               int width, std::int32_t* ix, std::int32_t* iy) {
    for (int x = 0; x < width; ++x) {
        ix[x] = (above[x + 2] + 2 * at[x + 2] + below[x + 2]) - (above[x] + 2 * at[x] + below[x]);
        iy[x] = (below[x] + 2 * below[x + 1] + below[x + 2]) -
                (above[x] + 2 * above[x + 1] + above[x + 2]);
    }
}

// The products of one picture row: three rows of Ixx, Iyy, Ixy.
struct ProductRow {
    std::vector<std::int32_t> ixx, iyy, ixy;
    explicit ProductRow(int width)
        : ixx(std::size_t(width)), iyy(std::size_t(width)), ixy(std::size_t(width)) {}
};

class ProductMaker {
public:
    ProductMaker(const std::uint8_t* grey, int width, int height)
        : grey_(grey),
          w_(width),
          h_(height),
          rows_(3, std::vector<std::int32_t>(std::size_t(width + 2))),
          ix_(std::size_t(width)),
          iy_(std::size_t(width)) {}

    void make(int y, ProductRow& into) {
        for (int i = 0; i < 3; ++i)
            pad_row(grey_ + std::size_t(clamped(y - 1 + i, h_)) * std::size_t(w_), w_,
                    rows_[std::size_t(i)].data());
        sobel_row(rows_[0].data(), rows_[1].data(), rows_[2].data(), w_, ix_.data(), iy_.data());
        for (int x = 0; x < w_; ++x) {
            const std::int32_t ix = ix_[std::size_t(x)], iy = iy_[std::size_t(x)];
            into.ixx[std::size_t(x)] = ix * ix;
            into.iyy[std::size_t(x)] = iy * iy;
            into.ixy[std::size_t(x)] = ix * iy;
        }
    }

private:
    const std::uint8_t* grey_;
    int w_, h_;
    std::vector<std::vector<std::int32_t>> rows_;
    std::vector<std::int32_t> ix_, iy_;
};

// Σ of a row's values over x − r … x + r, the end values repeated: first down the window's rows
// (done by the caller), then along the row from a copy padded by r on each side.
void window_along(const std::int32_t* column_sums, int width, int radius, std::int32_t* padded,
                  std::int32_t* out) {
    for (int i = 0; i < radius; ++i) {
        padded[i] = column_sums[0];
        padded[width + radius + i] = column_sums[width - 1];
    }
    std::copy(column_sums, column_sums + width, padded + radius);
    for (int x = 0; x < width; ++x) {
        std::int32_t sum = 0;
        for (int i = 0; i <= 2 * radius; ++i) sum += padded[x + i];
        out[x] = sum;
    }
}

}  // namespace

std::string harris_fault(const HarrisSetup& setup) {
    if (setup.window != 3 && setup.window != 5 && setup.window != 7)
        return "the window is 3, 5 or 7";
    if (setup.k < 1 || setup.k > 25) return "K is 1 … 25";
    if (setup.threshold < 0 || setup.threshold > 100) return "the threshold is 0 … 100 percent";
    return {};
}

Buffer<std::uint8_t> harris_grey(const Picture& picture) {
    Buffer<std::uint8_t> grey(picture.pixels.size());
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const auto c = channels_of(picture.pixels[i]);
        grey[i] = std::uint8_t((c[0] + c[1] + c[2] + 1) / 3);
    }
    return grey;
}

HarrisGradient harris_gradient(const std::uint8_t* grey, int width, int height, int x, int y) {
    const auto g = [&](int dx, int dy) {
        return int(grey[std::size_t(clamped(y + dy, height)) * std::size_t(width) +
                        std::size_t(clamped(x + dx, width))]);
    };
    return {(g(1, -1) + 2 * g(1, 0) + g(1, 1)) - (g(-1, -1) + 2 * g(-1, 0) + g(-1, 1)),
            (g(-1, 1) + 2 * g(0, 1) + g(1, 1)) - (g(-1, -1) + 2 * g(0, -1) + g(1, -1))};
}

HarrisSums harris_sums(const std::uint8_t* grey, int width, int height, int x, int y, int radius) {
    HarrisSums sums;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const HarrisGradient g = harris_gradient(grey, width, height, clamped(x + dx, width),
                                                     clamped(y + dy, height));
            sums.sxx += g.ixx();
            sums.syy += g.iyy();
            sums.sxy += g.ixy();
        }
    return sums;
}

std::int64_t harris_response(const HarrisSums& s, int k) {
    const std::int64_t trace = s.trace();
    return 100 * s.determinant() - k * trace * trace;
}

HarrisMap harris_map(const std::uint8_t* grey, int width, int height, const HarrisSetup& setup) {
    HarrisMap map;
    map.width = width;
    map.height = height;
    map.response.resize(std::size_t(width) * std::size_t(height));
    if (width <= 0 || height <= 0) return map;
    const int r = setup.radius(), n = 2 * r + 1;
    const std::int64_t k = setup.k;
    std::atomic<std::int64_t> most{0};
    in_bands(height, [&](int first, int end) {
        // The window's rows' products in a ring, one slot a row: row yy in slot yy mod n, its
        // products those of the picture row yy clamped inside.
        ProductMaker maker(grey, width, height);
        std::vector<ProductRow> ring(static_cast<std::size_t>(n), ProductRow(width));
        const auto slot = [n](int yy) { return std::size_t(((yy % n) + n) % n); };
        for (int yy = first - r; yy < first + r; ++yy)
            maker.make(clamped(yy, height), ring[slot(yy)]);
        std::vector<std::int32_t> down(static_cast<std::size_t>(width)),
            padded(static_cast<std::size_t>(width + 2 * r));
        std::vector<std::int32_t> sxx(static_cast<std::size_t>(width)),
            syy(static_cast<std::size_t>(width)), sxy(static_cast<std::size_t>(width));
        std::int64_t largest = 0;
        for (int y = first; y < end; ++y) {
            maker.make(clamped(y + r, height), ring[slot(y + r)]);
            const auto window = [&](std::vector<std::int32_t> ProductRow::*products,
                                    std::vector<std::int32_t>& out) {
                std::fill(down.begin(), down.end(), 0);
                for (const ProductRow& row : ring) {
                    const std::int32_t* p = (row.*products).data();
                    for (int x = 0; x < width; ++x) down[std::size_t(x)] += p[x];
                }
                window_along(down.data(), width, r, padded.data(), out.data());
            };
            window(&ProductRow::ixx, sxx);
            window(&ProductRow::iyy, syy);
            window(&ProductRow::ixy, sxy);
            std::int64_t* out = map.response.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                const std::int64_t a = sxx[std::size_t(x)], b = syy[std::size_t(x)],
                                   c = sxy[std::size_t(x)];
                out[x] = 100 * (a * b - c * c) - k * (a + b) * (a + b);
                largest = std::max(largest, out[x]);
            }
        }
        std::int64_t seen = most.load();
        while (largest > seen && !most.compare_exchange_weak(seen, largest)) {
        }
    });
    map.largest = most.load();
    return map;
}

HarrisProducts harris_products(const std::uint8_t* grey, int width, int height) {
    HarrisProducts p;
    const std::size_t size = std::size_t(width) * std::size_t(height);
    p.ixx.resize(size);
    p.iyy.resize(size);
    p.ixy.resize(size);
    if (size == 0) return p;
    in_bands(height, [&](int first, int end) {
        ProductMaker maker(grey, width, height);
        ProductRow row(width);
        for (int y = first; y < end; ++y) {
            maker.make(y, row);
            const std::size_t at = std::size_t(y) * std::size_t(width);
            std::copy(row.ixx.begin(), row.ixx.end(), p.ixx.begin() + std::ptrdiff_t(at));
            std::copy(row.iyy.begin(), row.iyy.end(), p.iyy.begin() + std::ptrdiff_t(at));
            std::copy(row.ixy.begin(), row.ixy.end(), p.ixy.begin() + std::ptrdiff_t(at));
        }
    });
    return p;
}

Buffer<std::uint8_t> harris_pane(const HarrisMap& map) {
    Buffer<std::uint8_t> pane(map.response.size());
    const std::int64_t largest = map.largest;
    if (largest <= 0) {
        std::fill(pane.begin(), pane.end(), 0);
        return pane;
    }
    // round(255 v / L) ≥ b exactly when 510 v ≥ (2b − 1) L, that is v ≥ ⌈(2b − 1) L / 510⌉:
    // 255 thresholds found once, each split as L = 510 q + m so that nothing leaves 64 bits
    // (510 v itself could).
    std::int64_t from[256];
    from[0] = INT64_MIN;
    const std::int64_t q = largest / 510, m = largest % 510;
    for (int b = 1; b < 256; ++b) from[b] = (2 * b - 1) * q + ((2 * b - 1) * m + 509) / 510;
    const double scale = 255.0 / double(largest);
    in_bands(map.height, [&](int first, int end) {
        for (std::size_t i = std::size_t(first) * std::size_t(map.width);
             i < std::size_t(end) * std::size_t(map.width); ++i) {
            const std::int64_t v = std::max<std::int64_t>(map.response[i], 0);
            // A guess in floating point, put right by the exact thresholds.
            int b = std::clamp(int(double(v) * scale + 0.5), 0, 255);
            while (b < 255 && v >= from[b + 1]) ++b;
            while (b > 0 && v < from[b]) --b;
            pane[i] = std::uint8_t(b);
        }
    });
    return pane;
}

std::int64_t harris_least(std::int64_t largest, int threshold) {
    // ⌈t · L / 100⌉ with L = 100 q + m: t · L itself could leave 64 bits.
    const std::int64_t q = largest / 100, m = largest % 100;
    return threshold * q + (threshold * m + 99) / 100;
}

namespace {

// The verdict from a pixel's R and its neighbours', by one rule for the bulk and the step.
template <typename ResponseAt>
HarrisVerdict judge(int x, int y, int width, int height, std::int64_t v, std::int64_t least,
                    ResponseAt response_at, int& by_x, int& by_y) {
    if (v <= 0) return HarrisVerdict::NotPositive;
    if (v < least) return HarrisVerdict::BelowThreshold;
    std::int64_t beaten = v;
    bool tied = false;
    int tie_x = -1, tie_y = -1;
    for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
            if (nx == x && ny == y) continue;
            const std::int64_t other = response_at(nx, ny);
            if (other > beaten) {
                beaten = other;
                by_x = nx;
                by_y = ny;
            }
            const bool earlier = ny < y || (ny == y && nx < x);
            if (earlier && other == v && !tied) {
                tied = true;
                tie_x = nx;
                tie_y = ny;
            }
        }
    if (beaten > v) return HarrisVerdict::Beaten;
    if (tied) {
        by_x = tie_x;
        by_y = tie_y;
        return HarrisVerdict::TiedEarlier;
    }
    return HarrisVerdict::Corner;
}

}  // namespace

std::vector<HarrisCorner> harris_corners(const HarrisMap& map, const HarrisSetup& setup) {
    std::vector<HarrisCorner> corners;
    const std::int64_t least = harris_least(map.largest, setup.threshold);
    const auto at = [&](int x, int y) { return map.at(x, y); };
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const std::int64_t v = map.at(x, y);
            if (v <= 0 || v < least) continue;  // most pixels, without looking round
            int bx = -1, by = -1;
            if (judge(x, y, map.width, map.height, v, least, at, bx, by) == HarrisVerdict::Corner)
                corners.push_back({x, y, v});
        }
    return corners;
}

HarrisPixel harris_pixel(const std::uint8_t* grey, int width, int height, int x, int y,
                         const HarrisSetup& setup, std::int64_t largest) {
    HarrisPixel p;
    p.sums = harris_sums(grey, width, height, x, y, setup.radius());
    p.determinant = p.sums.determinant();
    p.trace = p.sums.trace();
    p.response = harris_response(p.sums, setup.k);
    p.least = harris_least(largest, setup.threshold);
    const auto at = [&](int nx, int ny) {
        return harris_response(harris_sums(grey, width, height, nx, ny, setup.radius()), setup.k);
    };
    p.verdict = judge(x, y, width, height, p.response, p.least, at, p.by_x, p.by_y);
    if (p.by_x >= 0) p.by_response = at(p.by_x, p.by_y);
    return p;
}

}  // namespace kernels

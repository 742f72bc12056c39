#include "canny.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <tuple>

#include "bands.h"
#include "kernel.h"
#include "recorder.h"

namespace kernels {

namespace {

using Quantity = Recorder::Quantity;
constexpr double Pi = 3.141592653589793;

// Textbook Sobel, the middle neighbours weighing 2.
constexpr int SobelX[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
constexpr int SobelY[3][3] = {{-1, -2, -1}, {0, 0, 0}, {1, 2, 1}};

}  // namespace

std::string canny_fault(const CannySetup& s) {
    if (s.sigma_tenths < 5 || s.sigma_tenths > 30)
        return "σ is 0.5 to 3.0, not " + std::to_string(s.sigma_tenths / 10) + "." +
               std::to_string(s.sigma_tenths % 10);
    if (s.low < 1 || s.low > 1500 || s.high < 1 || s.high > 1500)
        return "low and high are 1 to 1500";
    if (s.low >= s.high)
        return "low (" + std::to_string(s.low) + ") must be below high (" + std::to_string(s.high) +
               ")";
    return {};
}

//  g(i) = e^(−i² / 2σ²) / Σ e^(−j² / 2σ²),  i from −⌈3σ⌉ to ⌈3σ⌉
std::vector<double> gaussian_weights(double sigma) {
    const int radius = int(std::ceil(3 * sigma - 1e-9));
    std::vector<double> weights;
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        weights.push_back(std::exp(-double(i * i) / (2 * sigma * sigma)));
        total += weights.back();
    }
    for (double& w : weights) w /= total;
    return weights;
}

double angle_of(int gx, int gy) {
    double degrees = std::atan2(double(gy), double(gx)) * 180.0 / Pi;
    if (degrees < 0) degrees += 180;
    if (degrees >= 180) degrees -= 180;
    return degrees;
}

// 0° covers −22.5° … 22.5°, 45° covers 22.5° … 67.5°, and so on; a boundary belongs to the
// sector above it.
Sector sector_of(double degrees) {
    degrees = std::fmod(std::fmod(degrees, 180.0) + 180.0, 180.0);
    if (degrees < 22.5 || degrees >= 157.5) return Sector::Deg0;
    if (degrees < 67.5) return Sector::Deg45;
    if (degrees < 112.5) return Sector::Deg90;
    return Sector::Deg135;
}

std::pair<int, int> step_of(Sector sector) {
    switch (sector) {
        case Sector::Deg0:
            return {1, 0};
        case Sector::Deg45:
            return {1, 1};
        case Sector::Deg90:
            return {0, 1};
        case Sector::Deg135:
            return {-1, 1};
    }
    return {1, 0};
}

namespace {

// The sector's number from the sums, without a branch the vectoriser cannot take.
inline std::uint8_t sector_code(int gx, int gy) {
    const int turn = (gy < 0) | ((gy == 0) & (gx < 0));
    const int sign = 1 - 2 * turn;
    const int x = sign * gx, b = sign * gy;
    const int a = x < 0 ? -x : x;
    const int twice_aa = 2 * a * a;
    const int flat = ((a + b) * (a + b) < twice_aa) | ((a | b) == 0);
    const int steep = 1 - ((b < a) | ((b - a) * (b - a) < twice_aa));
    return std::uint8_t((1 - flat) * (2 * steep + (1 - steep) * (1 + 2 * (x < 0))));
}

}  // namespace

// The sector's boundaries are the lines at tan 22.5° = √2 − 1 and tan 67.5° = √2 + 1, irrational
// slopes that no pixel's sums lie on: with the sums turned into the upper half plane, a = |gx|
// and b = gy, b < (√2 − 1)·a exactly when (a + b)² < 2a², and b < (√2 + 1)·a exactly when
// b < a or (b − a)² < 2a². Whole numbers, so exact, and the same as the arc tangent's sectors.
Sector sector_of_sums(int gx, int gy) {
    return Sector(sector_code(gx, gy));
}

ColourValue Canny::sector_colour(Sector sector) {
    static const ColourValue colours[] = {pack({230, 60, 40}), pack({240, 200, 30}),
                                          pack({50, 180, 70}), pack({50, 110, 230})};
    return colours[int(sector)];
}

Canny::Canny(CannySetup setup, Picture source)
    : Canny(setup, std::make_shared<const Picture>(std::move(source))) {}

Canny::Canny(CannySetup setup, std::shared_ptr<const Picture> source)
    : setup_(setup), w_(source->width), h_(source->height), source_(std::move(source)) {
    weights_ = gaussian_weights(setup_.sigma_tenths / 10.0);
    radius_ = int(weights_.size() / 2);
    grey_.resize(std::size_t(w_) * std::size_t(h_));
    std::atomic<bool> colour{false};
    in_bands(h_, [&](int first, int end) {
        const ColourValue* pixels = source_->pixels.data();
        std::uint8_t* grey = grey_.data();
        // The bounds and the colour test kept in locals, so that the loop vectorises.
        const std::size_t from = std::size_t(first) * std::size_t(w_),
                          to = std::size_t(end) * std::size_t(w_);
        ColourValue differs = 0;
        for (std::size_t i = from; i < to; ++i) {
            const ColourValue pixel = pixels[i];
            const auto c = channels_of(pixel);
            grey[i] = std::uint8_t((c[0] + c[1] + c[2] + 1) / 3);
            differs |= (pixel ^ (pixel >> 8)) & 0xFFFF;
        }
        if (differs != 0) colour = true;
    });
    // A grey source is its grey, to the byte: it need not be kept twice.
    if (!colour) source_.reset();
    smooth_all();
    gradient_all();
    thin_all();
    thresholds_and_hysteresis();
}

namespace {

// A Gaussian weight's products added into a row, in the order the per-pixel steps add them (no
// fused multiply-add: the same roundings); built also for AVX2, taken where the processor has it.
__attribute__((target_clones("avx2", "default"))) void add_weighted(double* sums,
                                                                    const std::uint8_t* cells,
                                                                    double weight, int w) {
    for (int x = 0; x < w; ++x) sums[x] += weight * cells[x];
}

__attribute__((target_clones("avx2", "default"))) void add_weighted(double* sums,
                                                                    const double* values,
                                                                    double weight, int w) {
    for (int x = 0; x < w; ++x) sums[x] += weight * values[x];
}

// A row of the second pass rounded as std::lround rounds, half away from 0, and cut to 8 bits:
// the sums are never negative, and where adding a half rounded up past the whole number above
// the true sum, one is taken back.
__attribute__((target_clones("avx2", "default"))) void round_row(const double* sums, int w,
                                                                 std::uint8_t* out) {
    for (int x = 0; x < w; ++x) {
        const double v = sums[x];
        int r = int(v + 0.5);
        r -= double(r) - 0.5 > v;
        out[x] = std::uint8_t(std::clamp(r, 0, 255));
    }
}

}  // namespace

// Both passes of the Gaussian as row_pass() and smoothed() work them, pixel for pixel in the same
// order: each band keeps the first pass of the rows it reads in a ring, each row worked once.
void Canny::smooth_all() {
    smoothed_.resize(grey_.size());
    const int r = radius_, span = 2 * radius_ + 1, w = w_;
    in_bands(h_, [&](int first, int end) {
        std::vector<double> ring(std::size_t(span) * std::size_t(w));
        std::vector<double> sum(std::size_t(w), 0.0);
        std::vector<int> held(std::size_t(span), -1);  // the row each place of the ring holds
        std::vector<std::uint8_t> padded(std::size_t(w + 2 * r));
        const auto first_pass = [&](int sy) -> const double* {
            const int place = sy % span;
            double* line = &ring[std::size_t(place) * std::size_t(w)];
            if (held[std::size_t(place)] == sy) return line;
            held[std::size_t(place)] = sy;
            const std::uint8_t* g = &grey_[std::size_t(sy) * std::size_t(w)];
            std::fill(padded.begin(), padded.begin() + r, g[0]);
            std::copy(g, g + w, padded.begin() + r);
            std::fill(padded.begin() + r + w, padded.end(), g[w - 1]);
            std::fill(line, line + w, 0.0);
            for (int i = -r; i <= r; ++i)
                add_weighted(line, &padded[std::size_t(i + r)], weights_[std::size_t(i + r)], w);
            return line;
        };
        for (int y = first; y < end; ++y) {
            std::fill(sum.begin(), sum.end(), 0.0);
            for (int i = -r; i <= r; ++i)
                add_weighted(sum.data(), first_pass(clamp_y(y + i)), weights_[std::size_t(i + r)],
                             w);
            std::uint8_t* out = &smoothed_[std::size_t(y) * std::size_t(w)];
            round_row(sum.data(), w, out);
        }
    });
}

namespace {

// One row of textbook Sobel from the rows above, at and below, the edge pixel repeated; then its
// sectors, and the largest square of a magnitude in it.
__attribute__((target_clones("avx2", "default"))) std::int32_t sobel_row(
    const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, int w, std::int16_t* gx,
    std::int16_t* gy, std::uint8_t* sector) {
    const auto at = [w](const std::uint8_t* row, int x) {
        return int(row[std::clamp(x, 0, w - 1)]);
    };
    const auto edge = [&](int x) {
        gx[x] = std::int16_t((at(a, x + 1) - at(a, x - 1)) + 2 * (at(b, x + 1) - at(b, x - 1)) +
                             (at(c, x + 1) - at(c, x - 1)));
        gy[x] = std::int16_t((at(c, x - 1) + 2 * at(c, x) + at(c, x + 1)) -
                             (at(a, x - 1) + 2 * at(a, x) + at(a, x + 1)));
    };
    edge(0);
    for (int x = 1; x < w - 1; ++x) {
        gx[x] =
            std::int16_t((a[x + 1] - a[x - 1]) + 2 * (b[x + 1] - b[x - 1]) + (c[x + 1] - c[x - 1]));
        gy[x] = std::int16_t((c[x - 1] + 2 * c[x] + c[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1]));
    }
    if (w > 1) edge(w - 1);
    std::int32_t largest = 0;
    for (int x = 0; x < w; ++x) {
        sector[x] = sector_code(gx[x], gy[x]);
        largest = std::max(largest, gx[x] * gx[x] + gy[x] * gy[x]);
    }
    return largest;
}

// A row's thinning from the squares of the rows above, at and below, 0 beyond the picture, each
// row one wider on either side.
__attribute__((target_clones("avx2", "default"))) void thin_row(const std::int32_t* up,
                                                                const std::int32_t* mid,
                                                                const std::int32_t* down,
                                                                const std::uint8_t* sector, int w,
                                                                std::uint8_t* kept) {
    for (int x = 0; x < w; ++x) {
        const int s = sector[x];
        const std::int32_t left = s == 0 ? mid[x] : s == 1 ? up[x] : s == 2 ? up[x + 1] : up[x + 2];
        const std::int32_t right = s == 0   ? mid[x + 2]
                                   : s == 1 ? down[x + 2]
                                   : s == 2 ? down[x + 1]
                                            : down[x];
        kept[x] = std::uint8_t((mid[x + 1] > left) & (mid[x + 1] >= right));
    }
}

// A row's strengths from its squares where thinning kept them, as strength() decides.
__attribute__((target_clones("avx2", "default"))) void strength_row(
    const std::int16_t* gx, const std::int16_t* gy, const std::uint8_t* kept, int w,
    std::int32_t low, std::int32_t high, Strength* strength) {
    static_assert(sizeof(Strength) == 1);
    auto* out = reinterpret_cast<std::uint8_t*>(strength);
    for (int x = 0; x < w; ++x) {
        const std::int32_t m = (gx[x] * gx[x] + gy[x] * gy[x]) * kept[x];
        out[x] = std::uint8_t((m > high) + (m > low));
    }
}

}  // namespace

// Textbook Sobel on the smoothed picture, as gradient() works one pixel.
void Canny::gradient_all() {
    const std::size_t n = grey_.size();
    gx_.resize(n);
    gy_.resize(n);
    sector_.resize(n);
    const int w = w_;
    std::mutex together;
    std::int32_t largest_square = 0;
    in_bands(h_, [&](int first, int end) {
        std::int32_t band_largest = 0;
        for (int y = first; y < end; ++y) {
            const auto line = [&](int row) {
                return &smoothed_[std::size_t(clamp_y(row)) * std::size_t(w)];
            };
            const std::size_t base = std::size_t(y) * std::size_t(w);
            band_largest =
                std::max(band_largest, sobel_row(line(y - 1), line(y), line(y + 1), w, &gx_[base],
                                                 &gy_[base], &sector_[base]));
        }
        const std::lock_guard lock(together);
        largest_square = std::max(largest_square, band_largest);
    });
    largest_ = std::sqrt(double(largest_square));
}

// Kept where greater than the neighbour behind and not less than the one ahead, as thinned()
// decides one pixel; on the squares of the magnitudes, whose order is the magnitudes' own. Each
// band keeps three rows of squares, 0 beyond the picture, and takes behind and ahead by sector.
void Canny::thin_all() {
    kept_.resize(grey_.size());
    const int w = w_;
    in_bands(h_, [&](int first, int end) {
        std::array<std::vector<std::int32_t>, 3> ring;
        for (auto& row : ring) row.assign(std::size_t(w + 2), 0);
        std::array<int, 3> held{-2, -2, -2};
        const auto squares = [&](int y) -> const std::int32_t* {
            const int place = (y + 3) % 3;
            std::int32_t* row = ring[std::size_t(place)].data();
            if (held[std::size_t(place)] == y) return row;
            held[std::size_t(place)] = y;
            if (y < 0 || y >= h_) {
                std::fill(row, row + w + 2, 0);
                return row;
            }
            const std::size_t base = std::size_t(y) * std::size_t(w);
            const std::int16_t *sx = &gx_[base], *sy = &gy_[base];
            for (int x = 0; x < w; ++x) row[x + 1] = sx[x] * sx[x] + sy[x] * sy[x];
            return row;
        };
        for (int y = first; y < end; ++y) {
            const std::int32_t *up = squares(y - 1), *mid = squares(y), *down = squares(y + 1);
            const std::size_t base = std::size_t(y) * std::size_t(w);
            thin_row(up, mid, down, &sector_[base], w, &kept_[base]);
        }
    });
}

Canny::Gradient Canny::gradient_at(std::size_t i) const {
    Gradient g;
    g.gx = gx_[i];
    g.gy = gy_[i];
    g.magnitude = magnitude_at(i);
    g.angle = angle_of(g.gx, g.gy);
    g.sector = Sector(sector_[i]);
    return g;
}

double Canny::magnitude_at(std::size_t i) const {
    return std::sqrt(double(square_at(i)));
}

int Canny::clamp_x(int x) const {
    return std::clamp(x, 0, w_ - 1);
}
int Canny::clamp_y(int y) const {
    return std::clamp(y, 0, h_ - 1);
}

int Canny::grey(int x, int y) const {
    return grey_[std::size_t(at(x, y))];
}

// The first pass, along the row, the edge pixel repeated; kept at full precision.
double Canny::row_pass(int x, int y, Recorder* recorder) const {
    double sum = 0;
    std::vector<double> reals;
    for (int i = -radius_; i <= radius_; ++i) {
        const double w = weights_[std::size_t(i + radius_)];
        const int v = grey_[std::size_t(at(clamp_x(x + i), y))];
        sum += w * v;
        if (recorder) reals.insert(reals.end(), {w, double(v)});
    }
    if (recorder) {
        reals.push_back(sum);
        recorder->note(Quantity::GaussianRow, 0, {y}, 0, reals);
    }
    return sum;
}

// The second pass, down the column over the first pass's values, rounded to 8 bits.
int Canny::smoothed(int x, int y, Recorder* recorder) const {
    double sum = 0;
    std::vector<double> reals;
    for (int i = -radius_; i <= radius_; ++i) {
        const double w = weights_[std::size_t(i + radius_)];
        const int sy = clamp_y(y + i);
        // The pixel's own row tells its first pass in full; the others give their results.
        const double v = recorder && i == 0 ? row_pass(x, sy, recorder) : row_pass(x, sy);
        sum += w * v;
        if (recorder) {
            recorder->read_from(
                Role::Source, float(x), float(y + i), float(x), float(sy),
                y + i < 0 || y + i >= h_ ? NoPixel : pack({grey(x, sy), grey(x, sy), grey(x, sy)}));
            const auto g = std::int16_t(grey(x, sy));
            recorder->split({g, g, g});
            reals.insert(reals.end(), {w, v});
        }
    }
    const int result = std::clamp(int(std::lround(sum)), 0, 255);
    if (recorder) {
        reals.push_back(sum);
        recorder->note(Quantity::GaussianColumn, 0, {}, result, reals);
    }
    return result;
}

// Textbook Sobel on the smoothed picture, the edge pixel repeated.
Canny::Gradient Canny::gradient(int x, int y, Recorder* recorder) const {
    Gradient g;
    for (const bool across : {true, false}) {
        const auto& kernel = across ? SobelX : SobelY;
        int total = 0;
        std::vector<int> row_sums;
        for (int row = 0; row < 3; ++row) {
            int row_total = 0;
            std::vector<int> products;
            for (int column = 0; column < 3; ++column) {
                const int sx = clamp_x(x + column - 1), sy = clamp_y(y + row - 1);
                const int v = smoothed_[std::size_t(at(sx, sy))];
                row_total += kernel[row][column] * v;
                if (!recorder) continue;
                products.insert(products.end(), {kernel[row][column], v});
                if (across) {
                    const int rx = x + column - 1, ry = y + row - 1;
                    const bool outside = rx < 0 || ry < 0 || rx >= w_ || ry >= h_;
                    recorder->read_from(Role::Smoothed, float(rx), float(ry), float(sx), float(sy),
                                        outside ? NoPixel : pack({v, v, v}));
                    recorder->split({std::int16_t(v), std::int16_t(v), std::int16_t(v)});
                    recorder->weigh({kernel[row][column]});
                }
            }
            total += row_total;
            if (recorder) {
                recorder->note(Quantity::Products, 0, products, row_total);
                row_sums.push_back(row_total);
            }
        }
        if (recorder) recorder->note(Quantity::KernelSum, 0, row_sums, total);
        (across ? g.gx : g.gy) = total;
    }
    g.magnitude = std::sqrt(double(g.gx) * g.gx + double(g.gy) * g.gy);
    g.angle = angle_of(g.gx, g.gy);
    g.sector = sector_of(g.angle);
    if (recorder) {
        recorder->note(Quantity::GradientMagnitude, 0, {}, int(std::lround(g.magnitude)),
                       {double(g.gx), double(g.gy), g.magnitude});
        recorder->note(Quantity::GradientAngle, 0, {}, int(g.sector),
                       {double(g.gx), double(g.gy), g.angle});
    }
    return g;
}

// Kept where greater than the neighbour behind along the gradient and not less than the one
// ahead; a neighbour outside the picture counts as 0.
double Canny::thinned(int x, int y, Recorder* recorder) const {
    const Gradient g = gradient_at(std::size_t(at(x, y)));
    const auto [dx, dy] = step_of(g.sector);
    const auto magnitude = [this](int mx, int my) {
        return mx < 0 || my < 0 || mx >= w_ || my >= h_ ? 0.0
                                                        : magnitude_at(std::size_t(at(mx, my)));
    };
    const double before = magnitude(x - dx, y - dy), after = magnitude(x + dx, y + dy);
    const bool kept = g.magnitude > before && g.magnitude >= after;
    if (recorder) {
        // The pixel itself, then the one behind and the one ahead, each with its exact magnitude.
        for (const auto& [mx, my] :
             {std::pair(x, y), std::pair(x - dx, y - dy), std::pair(x + dx, y + dy)}) {
            const bool inside = mx >= 0 && my >= 0 && mx < w_ && my < h_;
            const int shown = inside ? std::min(255, int(std::lround(magnitude(mx, my) * 255.0 /
                                                                     std::max(largest_, 1e-9))))
                                     : 0;
            recorder->read(Role::Magnitude, float(mx), float(my),
                           inside ? pack({shown, shown, shown}) : NoPixel);
            // The grid writes the magnitude itself, as the comparison uses it, rounded.
            const auto told = std::int16_t(inside ? std::lround(magnitude(mx, my)) : 0);
            recorder->split({told, told, told});
            recorder->exact(inside ? magnitude(mx, my) : 0.0);
        }
        recorder->note(Quantity::Suppression, 0, {int(g.sector), dx, dy}, kept,
                       {g.magnitude, before, after});
    }
    return kept ? g.magnitude : 0;
}

Strength Canny::strength(int x, int y, Recorder* recorder) const {
    const double m = std::sqrt(double(thinned_square(std::size_t(at(x, y)))));
    const Strength s = m > setup_.high  ? Strength::Strong
                       : m > setup_.low ? Strength::Weak
                                        : Strength::None;
    if (recorder) recorder->note(Quantity::Strength, 0, {setup_.low, setup_.high}, int(s), {m});
    return s;
}

void Canny::set_thresholds(int low, int high) {
    setup_.low = low;
    setup_.high = high;
    thresholds_and_hysteresis();
}

// A weak pixel is kept when it is joined, 8-connected through weak pixels, to a strong one: the
// edges spread from every strong pixel at once, breadth first, with a queue of their own, so
// that no chain is too long to follow.
std::vector<std::pair<int, int>> hysteresis(const std::vector<Strength>& strength, int width,
                                            std::vector<int>& parent) {
    Buffer<std::uint8_t> from;
    from.resize(strength.size());
    auto spread = hysteresis(strength.data(), int(strength.size()), width, from.data());
    parent.assign(strength.size(), -1);
    for (std::size_t i = 0; i < strength.size(); ++i)
        if (from[i] != 0 && from[i] != ReachedItself) {
            const int code = from[i] - 1;
            parent[i] = int(i) + (code / 3 - 1) * width + (code % 3 - 1);
        }
    return spread;
}

std::vector<std::pair<int, int>> hysteresis(const Strength* strength, int size, int width,
                                            std::uint8_t* from) {
    const int height = width > 0 ? size / width : 0;
    // Every pixel unreached but the strong, and those and the weak ones counted, band by band;
    // then the strong ones put first in the spread, in order, each band into its own place.
    std::vector<std::pair<int, int>> spread;
    std::vector<std::size_t> strong_in(std::size_t(std::max(1, height)) + 1, 0);
    std::atomic<std::size_t> weak{0};
    in_bands(height, [&](int first, int end) {
        std::size_t band_weak = 0;
        for (int y = first; y < end; ++y) {
            const std::size_t base = std::size_t(y) * std::size_t(width);
            const auto* in = reinterpret_cast<const std::uint8_t*>(strength + base);
            std::uint8_t* out = from + base;
            unsigned row_strong = 0, row_weak = 0;
            for (int x = 0; x < width; ++x) {
                const bool strong = in[x] == std::uint8_t(Strength::Strong);
                out[x] = std::uint8_t(strong * ReachedItself);
                row_strong += strong;
                row_weak += in[x] == std::uint8_t(Strength::Weak);
            }
            strong_in[std::size_t(y) + 1] = row_strong;
            band_weak += row_weak;
        }
        weak += band_weak;
    });
    for (std::size_t y = 1; y < strong_in.size(); ++y) strong_in[y] += strong_in[y - 1];
    spread.reserve(strong_in.back() + weak);
    spread.resize(strong_in.back());
    in_bands(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            std::size_t place = strong_in[std::size_t(y)];
            for (int x = 0; x < width; ++x)
                if (from[std::size_t(y) * std::size_t(width) + std::size_t(x)])
                    spread[place++] = {x, y};
        }
    });
    // The spread is the queue: each pixel is taken in the order it was reached. A pixel reached
    // keeps the way back, the step from it to the pixel it was reached from.
    for (std::size_t next = 0; next < spread.size(); ++next) {
        const auto [x, y] = spread[next];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((!dx && !dy) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const std::size_t n = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                if (from[n] || strength[n] != Strength::Weak) continue;
                from[n] = std::uint8_t(1 + (1 - dy) * 3 + (1 - dx));
                spread.emplace_back(nx, ny);
            }
    }
    return spread;
}

// The same pixels as hysteresis() keeps, without its order: each band floods from its own strong
// pixels within its rows, all bands at once; then the pixels kept on the bands' first and last
// rows flood on across the bands, which reaches every pixel whose chain crosses from one band into
// another. 1 where kept, 0 elsewhere.
void kept_edges(const Strength* strength, int width, int height, Buffer<std::uint8_t>& kept) {
    kept.resize(std::size_t(width) * std::size_t(height));
    std::vector<std::size_t> across;
    std::mutex together;
    const auto flood = [&](std::vector<std::size_t>& stack, int top, int bottom) {
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            for (int ny = std::max(top, y - 1); ny <= std::min(bottom - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const std::size_t n = std::size_t(ny) * std::size_t(width) + std::size_t(nx);
                    if (kept[n] || strength[n] != Strength::Weak) continue;
                    kept[n] = 1;
                    stack.push_back(n);
                }
        }
    };
    in_bands(height, [&](int first, int end) {
        std::vector<std::size_t> stack;
        const auto* in = reinterpret_cast<const std::uint8_t*>(strength);
        for (std::size_t i = std::size_t(first) * std::size_t(width);
             i < std::size_t(end) * std::size_t(width); ++i) {
            kept[i] = in[i] == std::uint8_t(Strength::Strong);
            if (kept[i]) stack.push_back(i);
        }
        flood(stack, first, end);
        for (const int y : {first, end - 1})
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
                if (kept[i]) stack.push_back(i);
            }
        const std::lock_guard lock(together);
        across.insert(across.end(), stack.begin(), stack.end());
    });
    flood(across, 0, height);
}

void Canny::thresholds_and_hysteresis() {
    strength_.resize(grey_.size());
    // As strength() decides, on the squares: a magnitude above a whole number is a square above
    // its square.
    const std::int32_t low = setup_.low * setup_.low, high = setup_.high * setup_.high;
    in_bands(h_, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::size_t base = std::size_t(y) * std::size_t(w_);
            strength_row(&gx_[base], &gy_[base], &kept_[base], w_, low, high, &strength_[base]);
        }
    });
    kept_edges(strength_.data(), w_, h_, edge_);
    order_ = std::make_unique<Order>();
}

const Canny::Order& Canny::order() const {
    std::call_once(order_->once, [this] {
        order_->from.resize(strength_.size());
        order_->spread =
            hysteresis(strength_.data(), int(strength_.size()), w_, order_->from.data());
    });
    return *order_;
}

const std::vector<std::pair<int, int>>& Canny::spread() const {
    return order().spread;
}

bool Canny::edge(int x, int y) const {
    return edge_[std::size_t(at(x, y))] != 0;
}

std::vector<std::pair<int, int>> Canny::chain(int x, int y) const {
    std::vector<std::pair<int, int>> path;
    if (strength_[std::size_t(at(x, y))] != Strength::Weak || !edge(x, y)) return path;
    path.emplace_back(x, y);
    const Buffer<std::uint8_t>& from = order().from;
    for (int code = from[std::size_t(at(x, y))]; code != ReachedItself;
         code = from[std::size_t(at(x, y))]) {
        x += (code - 1) % 3 - 1;
        y += (code - 1) / 3 - 1;
        path.emplace_back(x, y);
    }
    return path;
}

namespace {

int scaled(double magnitude, double largest) {
    return largest > 0 ? std::min(255, int(std::lround(magnitude * 255.0 / largest))) : 0;
}

ColourValue grey_of(int v) {
    return pack({v, v, v});
}

}  // namespace

const std::vector<Role>& Canny::roles() {
    static const std::vector<Role> all{Role::Source,    Role::Smoothed, Role::Magnitude,
                                       Role::Direction, Role::Thinned,  Role::Thresholds,
                                       Role::Edges};
    return all;
}

ColourValue Canny::pane_pixel(Role role, int x, int y, Recorder* recorder) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return NoPixel;
    if (recorder) {
        recorder->border = int(Border::Replicate);  // every stage repeats the edge pixel
        recorder->pipeline = true;
    } else {
        // Drawing reads the stages as the pipeline worked them out, each by the same step the
        // explanation runs again with its recorder.
        const std::size_t i = std::size_t(at(x, y));
        switch (role) {
            case Role::Smoothed:
                return grey_of(smoothed_[i]);
            case Role::Magnitude:
                return grey_of(scaled(magnitude_at(i), largest_));
            case Role::Direction:
                return square_at(i) > 0 ? sector_colour(Sector(sector_[i])) : 0;
            case Role::Thinned:
                return grey_of(scaled(std::sqrt(double(thinned_square(i))), largest_));
            case Role::Thresholds:
                return grey_of(strength_[i] == Strength::Strong ? 255
                               : strength_[i] == Strength::Weak ? 128
                                                                : 0);
            default:
                break;
        }
    }
    switch (role) {
        case Role::Source:
            return source_ ? source_->at(x, y) : grey_of(grey_[std::size_t(at(x, y))]);
        case Role::Smoothed:
            return grey_of(smoothed(x, y, recorder));
        case Role::Magnitude:
            return grey_of(scaled(gradient(x, y, recorder).magnitude, largest_));
        case Role::Direction: {
            const Gradient g = gradient(x, y, recorder);
            return g.magnitude > 0 ? sector_colour(g.sector) : 0;
        }
        case Role::Thinned:
            return grey_of(scaled(thinned(x, y, recorder), largest_));
        case Role::Thresholds: {
            const Strength s = strength(x, y, recorder);
            return grey_of(s == Strength::Strong ? 255 : s == Strength::Weak ? 128 : 0);
        }
        case Role::Edges: {
            const bool kept = edge(x, y);
            if (recorder) {
                const auto path = chain(x, y);
                std::vector<int> flat;
                for (const auto& [cx, cy] : path) {
                    flat.insert(flat.end(), {cx, cy});
                    recorder->read(Role::Edges, float(cx), float(cy), 0xFFFFFF);
                }
                recorder->note(Recorder::Quantity::Chain, 0, flat, kept,
                               {double(int(strength_[std::size_t(at(x, y))]))});
            }
            return kept ? 0xFFFFFF : 0;
        }
        default:
            return NoPixel;
    }
}

Picture Canny::pane(Role role) const {
    return byte_pane(role).picture();
}

// Each stage's pane as pane_pixel() draws it, in a byte a pixel: a grey level, or for the
// direction the place of its colour in a palette (black, then the four sectors).
BytePane Canny::byte_pane(Role role) const {
    const bool colour_source = role == Role::Source && source_;
    BytePane pane(w_, h_, colour_source ? 3 : 1);
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tuple(0, w_ - 1, 0, h_ - 1);
    if (role == Role::Direction)
        pane.palette = {0, sector_colour(Sector::Deg0), sector_colour(Sector::Deg45),
                        sector_colour(Sector::Deg90), sector_colour(Sector::Deg135)};
    in_bands(h_, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::size_t base = std::size_t(y) * std::size_t(w_);
            std::uint8_t* out = pane.row(0, y);
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = base + std::size_t(x);
                switch (role) {
                    case Role::Source:
                        if (colour_source) {
                            const auto c = channels_of(source_->pixels[i]);
                            for (int channel = 0; channel < 3; ++channel)
                                pane.row(channel, y)[x] = std::uint8_t(c[std::size_t(channel)]);
                        } else {
                            out[x] = grey_[i];
                        }
                        break;
                    case Role::Smoothed:
                        out[x] = smoothed_[i];
                        break;
                    case Role::Magnitude:
                        out[x] = std::uint8_t(scaled(magnitude_at(i), largest_));
                        break;
                    case Role::Direction:
                        out[x] = square_at(i) > 0 ? std::uint8_t(1 + sector_[i]) : 0;
                        break;
                    case Role::Thinned:
                        out[x] =
                            std::uint8_t(scaled(std::sqrt(double(thinned_square(i))), largest_));
                        break;
                    case Role::Thresholds:
                        out[x] = strength_[i] == Strength::Strong ? 255
                                 : strength_[i] == Strength::Weak ? 128
                                                                  : 0;
                        break;
                    case Role::Edges:
                        out[x] = std::uint8_t(edge_[i] * 255);
                        break;
                    default:
                        out[x] = 0;
                }
            }
        }
    });
    return pane;
}

}  // namespace kernels

#include "canny.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <tuple>

#include "bands.h"
#include "gaussian.h"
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
    : setup_(setup), w_(source->width), h_(source->height) {
    recompute(setup, std::move(source));
}

void Canny::recompute(CannySetup setup, std::shared_ptr<const Picture> source) {
    w_ = source->width;
    h_ = source->height;
    source_ = std::move(source);
    // The grey is found with the first passes, in the same bands.
    grey_.resize(std::size_t(w_) * std::size_t(h_));
    grey_known_ = false;
    resmooth(setup);
}

void Canny::resmooth(CannySetup setup) {
    setup_ = setup;
    weights_ = gaussian_weights(setup_.sigma_tenths / 10.0);
    radius_ = int(weights_.size() / 2);
    compute_stages();
    order_ = std::make_unique<Order>();
}

namespace {

std::uint8_t grey_of_pixel(ColourValue pixel) {
    const auto c = channels_of(pixel);
    return std::uint8_t((c[0] + c[1] + c[2] + 1) / 3);
}

// A row's grey, and whether any of its pixels is in colour; in locals and apart from its
// inputs, so that the loop vectorises.
__attribute__((target_clones("avx2", "default"))) bool grey_of_row(
    const ColourValue* __restrict pixels, int w, std::uint8_t* __restrict out) {
    ColourValue differs = 0;
    for (int x = 0; x < w; ++x) {
        const ColourValue pixel = pixels[x];
        out[x] = grey_of_pixel(pixel);
        differs |= (pixel ^ (pixel >> 8)) & 0xFFFF;
    }
    return differs != 0;
}

}  // namespace

// The grey of a row: found from the source while there is one (in colour, or while the pipeline
// is finding whether it is), else the grey held.
void Canny::grey_row(int y, std::uint8_t* out) const {
    const int w = w_;
    const std::size_t from = std::size_t(y) * std::size_t(w);
    if (!source_) {
        std::copy_n(&grey_[from], w, out);
        return;
    }
    grey_of_row(&source_->pixels[from], w, out);
}

// The same, written also into the grey held, and whether the row is in colour. The bounds and
// the colour test are kept in locals, so that the loop vectorises.
bool Canny::grey_row_found(int y, std::uint8_t* out) {
    const int w = w_;
    const std::size_t from = std::size_t(y) * std::size_t(w);
    const bool colour = grey_of_row(&source_->pixels[from], w, out);
    std::copy_n(out, w, &grey_[from]);
    return colour;
}

namespace {

// One row of textbook Sobel from the rows above, at and below, the edge pixel repeated.
__attribute__((target_clones("avx2", "default"))) void sobel_row(const std::uint8_t* a,
                                                                 const std::uint8_t* b,
                                                                 const std::uint8_t* c, int w,
                                                                 std::int16_t* gx,
                                                                 std::int16_t* gy) {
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
}

// A row's squares of magnitudes, and the largest of them.
__attribute__((target_clones("avx2", "default"))) std::int32_t square_row(
    const std::int16_t* __restrict gx, const std::int16_t* __restrict gy, int w,
    std::int32_t* __restrict squares) {
    std::int32_t largest = 0;
    for (int x = 0; x < w; ++x) {
        squares[x] = gx[x] * gx[x] + gy[x] * gy[x];
        largest = std::max(largest, squares[x]);
    }
    return largest;
}

// A row's thinning from the squares of the rows above, at and below, 0 beyond the picture, each
// row one wider on either side, and behind and ahead taken by the sector of the row's sums; then
// its strengths where thinning keeps the square, as strength() decides, and the strong ones
// kept as edges.
__attribute__((target_clones("avx2", "default"))) void thin_row(
    const std::int32_t* up, const std::int32_t* mid, const std::int32_t* down,
    const std::int16_t* gx, const std::int16_t* gy, int w, std::int32_t low, std::int32_t high,
    std::uint8_t* __restrict state) {
    for (int x = 0; x < w; ++x) {
        // The sector as sector_code() finds it, told by three truths rather than its number: flat
        // (0°), steep (90°), else 135° where the sums' signs differ and 45° where not.
        const int sx = gx[x], sy = gy[x];
        const int a = sx < 0 ? -sx : sx, b = sy < 0 ? -sy : sy;
        const int twice_aa = 2 * a * a;
        const bool flat = ((a + b) * (a + b) < twice_aa) | ((a | b) == 0);
        const bool steep = !((b < a) | ((b - a) * (b - a) < twice_aa));
        // A sum of 0 is flat or steep already, whatever the signs.
        const bool against = (sx ^ sy) < 0;
        const std::int32_t left = flat ? mid[x] : steep ? up[x + 1] : against ? up[x + 2] : up[x];
        const std::int32_t right = flat      ? mid[x + 2]
                                   : steep   ? down[x + 1]
                                   : against ? down[x]
                                             : down[x + 2];
        const std::int32_t c = mid[x + 1];
        const bool k = (c > left) & (c >= right);
        const std::int32_t m = k ? c : 0;
        const int st = (m > high) + (m > low);
        state[x] = std::uint8_t(st | int(k) << 2 | (st == 2) << 3);
    }
}

// A row's strengths again from its squares where thinning kept them, as strength() decides, and
// the strong ones kept as edges: the state's bits as thin_row() writes them.
__attribute__((target_clones("avx2", "default"))) void strength_row(const std::int16_t* gx,
                                                                    const std::int16_t* gy, int w,
                                                                    std::int32_t low,
                                                                    std::int32_t high,
                                                                    std::uint8_t* state) {
    for (int x = 0; x < w; ++x) {
        const int k = (state[x] >> 2) & 1;
        const std::int32_t m = (gx[x] * gx[x] + gy[x] * gy[x]) * k;
        const int st = (m > high) + (m > low);
        state[x] = std::uint8_t(st | k << 2 | (st == 2) << 3);
    }
}

struct Seed {
    int x, y;
};

// Spreads from the pixels on `stack` to the weak pixels 8-connected to them within the rows
// top … bottom − 1, marking each with `bit` in `kept`; the strength is a byte's low two bits, and
// `kept` may be the same bytes. A pixel is carried by its place, not its index, so that no
// division finds its row.
void flood(const std::uint8_t* strength, std::uint8_t* kept, std::uint8_t bit, int width, int top,
           int bottom, std::vector<Seed>& stack) {
    constexpr std::uint8_t Weak = std::uint8_t(Strength::Weak);
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        const int x0 = std::max(0, s.x - 1), x1 = std::min(width - 1, s.x + 1);
        for (int ny = std::max(top, s.y - 1); ny <= std::min(bottom - 1, s.y + 1); ++ny) {
            const std::size_t row = std::size_t(ny) * std::size_t(width);
            for (int nx = x0; nx <= x1; ++nx) {
                const std::size_t n = row + std::size_t(nx);
                if ((kept[n] & bit) || (strength[n] & 3) != Weak) continue;
                kept[n] |= bit;
                stack.push_back({nx, ny});
            }
        }
    }
}

// Hysteresis within a band, whose strong pixels are kept already: the edges spread from each
// strong pixel as it is found, so that the stack holds one spread at a time; then the kept
// pixels of the band's first and last rows go into `edges`, to spread on across the bands.
void keep_in_band(const std::uint8_t* strength, std::uint8_t* kept, std::uint8_t bit, int width,
                  int first, int end, std::vector<Seed>& edges) {
    static_assert(int(Strength::Strong) == 2 && int(Strength::Weak) == 1);
    std::vector<Seed> stack;
    const auto from = [&](int x, int y) {
        stack.push_back({x, y});
        flood(strength, kept, bit, width, first, end, stack);
    };
    for (int y = first; y < end; ++y) {
        const std::uint8_t* row = strength + std::size_t(y) * std::size_t(width);
        int x = 0;
        // Eight at a time: of the strengths, a strong pixel's alone has the second bit set.
        for (; x + 8 <= width; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, row + x, sizeof eight);
            if (!(eight & 0x0202020202020202u)) continue;
            for (int k = x; k < x + 8; ++k)
                if (row[k] & 2) from(k, y);
        }
        for (; x < width; ++x)
            if (row[x] & 2) from(x, y);
    }
    for (const int y : {first, end - 1})
        for (int x = 0; x < width; ++x)
            if (kept[std::size_t(y) * std::size_t(width) + std::size_t(x)] & bit)
                edges.push_back({x, y});
}

}  // namespace

// A band's rolling rows: the first passes of the rows its smoothing reads, in a ring; the
// smoothed rows beyond the band, two either side; three rows of the gradient's sums and of their
// squares, each one wider on either side, and a row beyond the picture.
struct Canny::BandRows {
    std::vector<std::uint32_t> ring;
    std::vector<int> held;  // the row each place of the ring holds
    std::vector<const std::uint32_t*> rows;
    std::vector<std::uint8_t> padded, doubt, outer;
    std::vector<std::int16_t> sums_x, sums_y;
    std::vector<std::int32_t> squares, none;
    // Sized for a picture `wide` pixels across and a Gaussian of `span` rows; of the same sizes
    // as before, nothing is allocated.
    void fit(std::size_t wide, int span, int r) {
        ring.resize(std::size_t(span) * wide);
        held.assign(std::size_t(span), -1);
        rows.resize(std::size_t(span));
        padded.resize(wide + 2 * std::size_t(r));
        doubt.resize(wide);
        outer.resize(4 * wide);
        sums_x.resize(3 * wide);
        sums_y.resize(3 * wide);
        squares.assign(3 * (wide + 2), 0);
        none.assign(wide + 2, 0);
    }
};

// The bands' rows kept from one recompute to the next, each band taking any set not in use.
struct Canny::RowPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<BandRows>> idle;
    std::unique_ptr<BandRows> take() {
        const std::lock_guard lock(mutex);
        if (idle.empty()) return std::make_unique<BandRows>();
        std::unique_ptr<BandRows> rows = std::move(idle.back());
        idle.pop_back();
        return rows;
    }
    void give(std::unique_ptr<BandRows> rows) {
        const std::lock_guard lock(mutex);
        idle.push_back(std::move(rows));
    }
};

// Every stage from the grey on, in one pass of bands over rolling rows: each band smooths its
// rows (the whole numbers' Gaussian, a pixel in doubt by the doubles' own step), takes their
// gradient and thins and thresholds each row once the rows about it are known, and keeps what
// it holds of the edges; the rows a band reads beyond its own (two smoothed, one of gradients,
// either side) it works for itself. Then the edges spread on across the bands.
void Canny::compute_stages() {
    const std::size_t n = std::size_t(w_) * std::size_t(h_);
    smoothed_.resize(n);
    state_.resize(n);
    const FixedGaussian gaussian(weights_);
    const int r = radius_, span = 2 * radius_ + 1, w = w_, h = h_;
    const std::size_t wide = std::size_t(w);
    const std::int32_t low = setup_.low * setup_.low, high = setup_.high * setup_.high;
    std::mutex together;
    std::int32_t largest_square = 0;
    std::vector<Seed> across;
    if (!pool_) pool_ = std::make_shared<RowPool>();
    const bool finding = !grey_known_;
    std::atomic<bool> colour{false};
    in_bands(h, [&](int first, int end) {
        std::unique_ptr<BandRows> kept_rows = pool_->take();
        BandRows& band = *kept_rows;
        band.fit(wide, span, r);
        auto& ring = band.ring;
        auto &squares = band.squares, &none = band.none;
        auto& held = band.held;
        auto& rows = band.rows;
        auto &padded = band.padded, &doubt = band.doubt, &outer = band.outer;
        auto &sums_x = band.sums_x, &sums_y = band.sums_y;
        const auto own = [&](int y) { return y >= first && y < end; };
        const auto smoothed_row = [&](int y) -> std::uint8_t* {
            if (own(y)) return &smoothed_[std::size_t(y) * wide];
            return &outer[std::size_t(y < first ? y - (first - 2) : 2 + (y - end)) * wide];
        };
        const auto first_pass = [&](int sy) -> const std::uint32_t* {
            const int place = sy % span;
            std::uint32_t* line = &ring[std::size_t(place) * wide];
            if (held[std::size_t(place)] == sy) return line;
            held[std::size_t(place)] = sy;
            // A new source's grey: each band holds its own rows' until a row is found in colour,
            // anywhere, when the grey is no longer wanted.
            if (finding && own(sy) && !colour.load(std::memory_order_relaxed)) {
                if (grey_row_found(sy, padded.data() + r)) colour = true;
            } else {
                grey_row(sy, padded.data() + r);
            }
            std::fill(padded.begin(), padded.begin() + r, padded[std::size_t(r)]);
            std::fill(padded.begin() + r + w, padded.end(), padded[std::size_t(r + w - 1)]);
            gaussian.row_pass(padded.data(), w, line);
            return line;
        };
        const auto smooth = [&](int y) {
            for (int i = 0; i < span; ++i) rows[std::size_t(i)] = first_pass(clamp_y(y + i - r));
            std::uint8_t* out = smoothed_row(y);
            if (!gaussian.column_pass(rows.data(), w, out, doubt.data())) return;
            // Too near a rounding boundary for the whole numbers to tell: the doubles' own step.
            for (int x = 0; x < w; ++x)
                if (doubt[std::size_t(x)]) out[x] = std::uint8_t(smoothed(x, y));
        };
        std::int32_t band_largest = 0;
        const auto square_place = [&](int y) {
            return &squares[std::size_t((y + 3) % 3) * (wide + 2)];
        };
        const auto gradient = [&](int y) {
            std::int16_t* sx = &sums_x[std::size_t((y + 3) % 3) * wide];
            std::int16_t* sy = &sums_y[std::size_t((y + 3) % 3) * wide];
            sobel_row(smoothed_row(clamp_y(y - 1)), smoothed_row(y), smoothed_row(clamp_y(y + 1)),
                      w, sx, sy);
            const std::int32_t largest = square_row(sx, sy, w, square_place(y) + 1);
            if (own(y)) band_largest = std::max(band_largest, largest);
        };
        const auto squares_of = [&](int y) -> const std::int32_t* {
            return y < 0 || y >= h ? none.data() : square_place(y);
        };
        const auto thin = [&](int y) {
            const std::size_t base = std::size_t(y) * wide;
            const std::size_t place = std::size_t((y + 3) % 3) * wide;
            thin_row(squares_of(y - 1), squares_of(y), squares_of(y + 1), &sums_x[place],
                     &sums_y[place], w, low, high, &state_[base]);
        };
        // Each step smooths a row, takes the gradient of the row above it and thins the one
        // above that.
        for (int y = first - 2; y <= end + 1; ++y) {
            if (y >= 0 && y < h) smooth(y);
            if (y - 1 >= std::max(0, first - 1) && y - 1 < std::min(h, end + 1)) gradient(y - 1);
            if (y - 2 >= first && y - 2 < end) thin(y - 2);
        }
        std::vector<Seed> edges;
        keep_in_band(state_.data(), state_.data(), Edge, w, first, end, edges);
        pool_->give(std::move(kept_rows));
        const std::lock_guard lock(together);
        largest_square = std::max(largest_square, band_largest);
        across.insert(across.end(), edges.begin(), edges.end());
    });
    largest_ = std::sqrt(double(largest_square));
    flood(state_.data(), state_.data(), Edge, w, 0, h, across);
    if (!finding) return;
    // A grey source is its grey, to the byte: it is kept as that. A colour source is kept for its
    // pane, its grey found from it a row at a time where wanted, not held beside it.
    if (colour)
        Buffer<std::uint8_t>().swap(grey_);
    else
        source_.reset();
    grey_known_ = true;
}

std::pair<int, int> Canny::sums_at(int x, int y) const {
    const auto s = [this](int sx, int sy) {
        return int(smoothed_[std::size_t(at(clamp_x(sx), clamp_y(sy)))]);
    };
    return {(s(x + 1, y - 1) - s(x - 1, y - 1)) + 2 * (s(x + 1, y) - s(x - 1, y)) +
                (s(x + 1, y + 1) - s(x - 1, y + 1)),
            (s(x - 1, y + 1) + 2 * s(x, y + 1) + s(x + 1, y + 1)) -
                (s(x - 1, y - 1) + 2 * s(x, y - 1) + s(x + 1, y - 1))};
}

Canny::Gradient Canny::gradient_at(int x, int y) const {
    Gradient g;
    std::tie(g.gx, g.gy) = sums_at(x, y);
    g.magnitude = std::sqrt(double(g.gx * g.gx + g.gy * g.gy));
    g.angle = angle_of(g.gx, g.gy);
    g.sector = Sector(sector_code(g.gx, g.gy));
    return g;
}

int Canny::clamp_x(int x) const {
    return std::clamp(x, 0, w_ - 1);
}
int Canny::clamp_y(int y) const {
    return std::clamp(y, 0, h_ - 1);
}

int Canny::grey(int x, int y) const {
    const std::size_t i = std::size_t(at(x, y));
    return source_ ? grey_of_pixel(source_->pixels[i]) : grey_[i];
}

// The first pass, along the row, the edge pixel repeated; kept at full precision.
double Canny::row_pass(int x, int y, Recorder* recorder) const {
    double sum = 0;
    std::vector<double> reals;
    for (int i = -radius_; i <= radius_; ++i) {
        const double w = weights_[std::size_t(i + radius_)];
        const int v = grey(clamp_x(x + i), y);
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
    const Gradient g = gradient_at(x, y);
    const auto [dx, dy] = step_of(g.sector);
    const auto magnitude = [this](int mx, int my) {
        return mx < 0 || my < 0 || mx >= w_ || my >= h_ ? 0.0 : magnitude_at(mx, my);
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
    const double m = std::sqrt(double(thinned_square(x, y)));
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

// The same pixels as hysteresis() keeps, without its order: each band spreads from its own strong
// pixels within its rows, all bands at once; then the pixels kept on the bands' first and last
// rows spread on across the bands, which reaches every pixel whose chain crosses from one band
// into another. 1 where kept, 0 elsewhere.
void kept_edges(const Strength* strength, int width, int height, Buffer<std::uint8_t>& kept) {
    kept.resize(std::size_t(width) * std::size_t(height));
    std::vector<Seed> across;
    std::mutex together;
    in_bands(height, [&](int first, int end) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(strength);
        for (std::size_t i = std::size_t(first) * std::size_t(width);
             i < std::size_t(end) * std::size_t(width); ++i)
            kept[i] = in[i] == std::uint8_t(Strength::Strong);
        std::vector<Seed> edges;
        keep_in_band(in, kept.data(), 1, width, first, end, edges);
        const std::lock_guard lock(together);
        across.insert(across.end(), edges.begin(), edges.end());
    });
    flood(reinterpret_cast<const std::uint8_t*>(strength), kept.data(), 1, width, 0, height,
          across);
}

// The strengths and the edges again from the thinned squares, as compute_stages() finds them.
void Canny::thresholds_and_hysteresis() {
    // As strength() decides, on the squares: a magnitude above a whole number is a square above
    // its square.
    const std::int32_t low = setup_.low * setup_.low, high = setup_.high * setup_.high;
    std::vector<Seed> across;
    std::mutex together;
    if (!pool_) pool_ = std::make_shared<RowPool>();
    in_bands(h_, [&](int first, int end) {
        // A row of the gradient's sums, in the band's kept rows.
        std::unique_ptr<BandRows> kept_rows = pool_->take();
        kept_rows->fit(std::size_t(w_), 2 * radius_ + 1, radius_);
        std::int16_t *sx = kept_rows->sums_x.data(), *sy = kept_rows->sums_y.data();
        for (int y = first; y < end; ++y) {
            const std::size_t base = std::size_t(y) * std::size_t(w_);
            const auto line = [&](int row) {
                return &smoothed_[std::size_t(clamp_y(row)) * std::size_t(w_)];
            };
            sobel_row(line(y - 1), line(y), line(y + 1), w_, sx, sy);
            strength_row(sx, sy, w_, low, high, &state_[base]);
        }
        pool_->give(std::move(kept_rows));
        std::vector<Seed> edges;
        keep_in_band(state_.data(), state_.data(), Edge, w_, first, end, edges);
        const std::lock_guard lock(together);
        across.insert(across.end(), edges.begin(), edges.end());
    });
    flood(state_.data(), state_.data(), Edge, w_, 0, h_, across);
    order_ = std::make_unique<Order>();
}

const Canny::Order& Canny::order() const {
    std::call_once(order_->once, [this] {
        // The strengths alone, for the order's while it is found.
        Buffer<Strength> strengths;
        strengths.resize(state_.size());
        in_bands(h_, [&](int first, int end) {
            for (std::size_t i = std::size_t(first) * std::size_t(w_);
                 i < std::size_t(end) * std::size_t(w_); ++i)
                strengths[i] = strength_at(i);
        });
        order_->from.resize(state_.size());
        order_->spread =
            hysteresis(strengths.data(), int(strengths.size()), w_, order_->from.data());
    });
    return *order_;
}

const std::vector<std::pair<int, int>>& Canny::spread() const {
    return order().spread;
}

bool Canny::edge(int x, int y) const {
    return (state_[std::size_t(at(x, y))] & Edge) != 0;
}

std::vector<std::pair<int, int>> Canny::chain(int x, int y) const {
    std::vector<std::pair<int, int>> path;
    if (strength_at(std::size_t(at(x, y))) != Strength::Weak || !edge(x, y)) return path;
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
                return grey_of(scaled(magnitude_at(x, y), largest_));
            case Role::Direction: {
                const auto [gx, gy] = sums_at(x, y);
                return gx * gx + gy * gy > 0 ? sector_colour(Sector(sector_code(gx, gy))) : 0;
            }
            case Role::Thinned:
                return grey_of(scaled(std::sqrt(double(thinned_square(x, y))), largest_));
            case Role::Thresholds:
                return grey_of(strength_at(i) == Strength::Strong ? 255
                               : strength_at(i) == Strength::Weak ? 128
                                                                  : 0);
            default:
                break;
        }
    }
    switch (role) {
        case Role::Source:
            return source_ ? source_->at(x, y) : grey_of(grey(x, y));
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
                               {double(int(strength_at(std::size_t(at(x, y)))))});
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
    const bool sums = role == Role::Magnitude || role == Role::Direction || role == Role::Thinned;
    in_bands(h_, [&](int first, int end) {
        std::vector<std::int16_t> row_x(sums ? std::size_t(w_) : 0), row_y(row_x.size());
        for (int y = first; y < end; ++y) {
            const std::size_t base = std::size_t(y) * std::size_t(w_);
            std::uint8_t* out = pane.row(0, y);
            if (sums) {
                const auto line = [&](int row) {
                    return &smoothed_[std::size_t(clamp_y(row)) * std::size_t(w_)];
                };
                sobel_row(line(y - 1), line(y), line(y + 1), w_, row_x.data(), row_y.data());
            }
            for (int x = 0; x < w_; ++x) {
                const std::size_t i = base + std::size_t(x);
                const auto square = [&] {
                    return row_x[std::size_t(x)] * row_x[std::size_t(x)] +
                           row_y[std::size_t(x)] * row_y[std::size_t(x)];
                };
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
                        out[x] = std::uint8_t(scaled(std::sqrt(double(square())), largest_));
                        break;
                    case Role::Direction:
                        out[x] = square() > 0 ? std::uint8_t(1 + sector_code(row_x[std::size_t(x)],
                                                                             row_y[std::size_t(x)]))
                                              : 0;
                        break;
                    case Role::Thinned:
                        out[x] = state_[i] & Thinned
                                     ? std::uint8_t(scaled(std::sqrt(double(square())), largest_))
                                     : 0;
                        break;
                    case Role::Thresholds:
                        out[x] = strength_at(i) == Strength::Strong ? 255
                                 : strength_at(i) == Strength::Weak ? 128
                                                                    : 0;
                        break;
                    case Role::Edges:
                        out[x] = std::uint8_t(state_[i] & Edge ? 255 : 0);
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

#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "buffer.h"
#include "pane_role.h"
#include "picture.h"

class Recorder;

// The Canny edge pipeline, stage by stage, without Qt: the grey of each pixel, a Gaussian in two
// one-dimensional passes, the textbook Sobel gradient, non-maximum suppression, two thresholds
// and hysteresis. Each stage has one per-pixel step, which the explanation runs; the stages are
// computed whole in bulk, all in one pass of bands on every core over rolling rows, to the same
// values (the Gaussian in whole numbers, proven to round as the step's doubles, or else by the
// step itself: see gaussian.h); only what the panes read again is kept, in the fewest bytes.
namespace kernels {

struct CannySetup {
    int sigma_tenths = 14;    // σ in tenths: 0.5 … 3.0 is 5 … 30
    int low = 20, high = 50;  // on the magnitude's own scale, 1 … 1500, low < high
    // The straight lines after the edges (hough.h), where asked for: the least votes of a line
    // (0: half the largest count, rounded up) and the most lines kept. The stages above never
    // read these.
    bool hough = false;
    int votes = 0, lines = 10;
    friend bool operator==(const CannySetup&, const CannySetup&) = default;
};
std::string canny_fault(const CannySetup& setup);

// The Gaussian's normalised samples from −⌈3σ⌉ to ⌈3σ⌉.
std::vector<double> gaussian_weights(double sigma);

// The direction of a gradient, quantised; angles measured with y pointing down the picture.
enum class Sector { Deg0, Deg45, Deg90, Deg135 };
Sector sector_of(double angle_degrees);  // any angle; boundaries at 22.5°, 67.5°, 112.5°, 157.5°
double angle_of(int gx, int gy);         // 0 … 180
// sector_of(angle_of(gx, gy)), without the arc tangent: the same sector for every pair of sums.
Sector sector_of_sums(int gx, int gy);
std::pair<int, int> step_of(Sector sector);  // 0°: (1, 0), 45°: (1, 1), 90°: (0, 1), 135°: (−1, 1)

enum class Strength : std::uint8_t { None, Weak, Strong };

// Hysteresis on a map of strengths, `width` pixels a row: every strong pixel is kept, and every
// weak one 8-connected to a kept one through weak pixels. Returns the kept pixels in the order
// they are reached, the strong first; `parent` gets, for each weak pixel kept, the index of the
// pixel it was reached from, and -1 for every other.
std::vector<std::pair<int, int>> hysteresis(const std::vector<Strength>& strength, int width,
                                            std::vector<int>& parent);
// The same on `size` strengths, with the way back in a byte a pixel: 0 where not kept,
// ReachedItself where strong, and for a weak pixel kept 1 + 3·(dy + 1) + (dx + 1) for the step
// (dx, dy) to the pixel it was reached from.
constexpr std::uint8_t ReachedItself = 5;
std::vector<std::pair<int, int>> hysteresis(const Strength* strength, int size, int width,
                                            std::uint8_t* from);
// Which pixels hysteresis keeps, without its order, on every core: 1 where kept, 0 elsewhere.
void kept_edges(const Strength* strength, int width, int height, Buffer<std::uint8_t>& kept);

class Canny {
public:
    Canny(CannySetup setup, Picture source);
    // The same on a shared picture, read as it is, uncopied.
    Canny(CannySetup setup, std::shared_ptr<const Picture> source);
    // All of it again in place, on a new source or the same: a source of the same size is worked
    // in the buffers the stages have, allocating none of them again.
    void recompute(CannySetup setup, std::shared_ptr<const Picture> source);
    // Again from the smoothing on, at a new σ (and thresholds), the grey kept.
    void resmooth(CannySetup setup);

    const CannySetup& setup() const { return setup_; }
    int width() const { return w_; }
    int height() const { return h_; }

    // The steps, each reading the stage before it as computed.
    int grey(int x, int y) const;  // (R + G + B) / 3, rounded to the nearest
    double row_pass(int x, int y, Recorder* recorder = nullptr) const;  // full precision
    int smoothed(int x, int y, Recorder* recorder = nullptr) const;     // rounded to 8 bits
    struct Gradient {
        int gx = 0, gy = 0;
        double magnitude = 0;
        double angle = 0;
        Sector sector = Sector::Deg0;
    };
    Gradient gradient(int x, int y, Recorder* recorder = nullptr) const;
    double thinned(int x, int y, Recorder* recorder = nullptr) const;
    Strength strength(int x, int y, Recorder* recorder = nullptr) const;
    bool edge(int x, int y) const;
    // For a weak pixel kept, the chain of weak pixels from it to the strong pixel that keeps it;
    // empty for any other pixel.
    std::vector<std::pair<int, int>> chain(int x, int y) const;
    // The pixels hysteresis keeps, in the order it reaches them: the strong ones first, then
    // the weak ones as the edges spread from them.
    // Found when first asked for (playback, a chain): the panes need only which pixels are kept.
    const std::vector<std::pair<int, int>>& spread() const;

    // The stages as the panes show them: the smoothed grey; the magnitude and the thinned
    // magnitude scaled so that the largest magnitude is 255; the sector in four colours, black
    // where there is no gradient; strong white and weak grey; edges white on black. Each pixel
    // by its stage's own step, which notes into `recorder` when there is one.
    ColourValue pane_pixel(Role role, int x, int y, Recorder* recorder = nullptr) const;
    Picture pane(Role role) const;
    BytePane byte_pane(Role role) const;  // the same, a byte a pixel
    double largest_magnitude() const { return largest_; }
    // The panes in the order of the stages, the source first.
    static const std::vector<Role>& roles();

    static ColourValue sector_colour(Sector sector);
    // Any threshold change keeps the stages before the thresholds.
    void set_thresholds(int low, int high);

private:
    void thresholds_and_hysteresis();
    int at(int x, int y) const { return y * w_ + x; }
    int clamp_x(int x) const;
    int clamp_y(int y) const;
    // The bulk of the stages, in one pass of bands.
    void compute_stages();
    void grey_row(int y, std::uint8_t* out) const;  // the grey of a row, held or found
    bool grey_row_found(int y, std::uint8_t* out);
    // The gradient's sums from the smoothed stage's three rows about the pixel: found again
    // when asked, cheaper than four bytes a pixel kept.
    std::pair<int, int> sums_at(int x, int y) const;
    Gradient gradient_at(int x, int y) const;
    double magnitude_at(int x, int y) const { return std::sqrt(double(square_at(x, y))); }
    std::int32_t square_at(int x, int y) const {
        const auto [gx, gy] = sums_at(x, y);
        return gx * gx + gy * gy;
    }
    std::int32_t thinned_square(int x, int y) const {
        return state_[std::size_t(at(x, y))] & Thinned ? square_at(x, y) : 0;
    }
    Strength strength_at(std::size_t i) const { return Strength(state_[i] & StrengthBits); }

    CannySetup setup_;
    int w_, h_;
    std::shared_ptr<const Picture> source_;  // none where it is grey: its grey is the same
    std::vector<double> weights_;
    int radius_;
    Buffer<std::uint8_t> grey_;  // held only where the source is grey, which it replaces
    bool grey_known_ = false;    // whether the source is known to be grey or in colour
    Buffer<std::uint8_t> smoothed_;
    // The last stages in a byte a pixel, written at once: the strength in the low two bits,
    // Thinned where non-maximum suppression keeps the magnitude, Edge where hysteresis keeps the
    // pixel.
    static constexpr std::uint8_t StrengthBits = 3, Thinned = 4, Edge = 8;
    Buffer<std::uint8_t> state_;
    // Hysteresis in its order, and each pixel's way back, as hysteresis() gives them.
    struct Order {
        std::once_flag once;
        Buffer<std::uint8_t> from;
        std::vector<std::pair<int, int>> spread;
    };
    std::unique_ptr<Order> order_;
    // Each band's rolling rows, kept for the next recompute.
    struct BandRows;
    struct RowPool;
    std::shared_ptr<RowPool> pool_;
    const Order& order() const;
    double largest_ = 0;
};

}  // namespace kernels

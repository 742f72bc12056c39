#pragma once

#include <cstdint>
#include <vector>

// The pipeline's Gaussian in whole numbers, for the bulk of its smoothing. Its weights are the
// doubles' weights rounded to multiples of 2⁻²³; both passes add exactly, in any order, so that
// the symmetric weights are taken once for each pair of pixels. Its sum cannot equal the
// doubles' sum for every picture: the two lie within bound() of each other, and where a sum lies
// nearer than that to a rounding boundary (x + ½) the two may round apart. So each pixel whose
// sum is that near is marked in doubt, and its caller works it again in doubles; every other
// pixel rounds as the doubles round, proven by the bound.
namespace kernels {

class FixedGaussian {
public:
    static constexpr int Shift = 23;            // a weight in units of 2⁻²³
    static constexpr int SumShift = 2 * Shift;  // a pixel's sum in units of 2⁻⁴⁶

    // From the doubles' normalised weights, −r … r, as gaussian_weights() gives them.
    explicit FixedGaussian(const std::vector<double>& weights);

    int radius() const { return radius_; }
    // How far, in units of 2⁻⁴⁶, a pixel's whole-number sum can lie from the doubles' sum of the
    // same pixels: 255 · Σᵢⱼ |WᵢWⱼ·2⁻⁴⁶ − wᵢwⱼ|, with room for the doubles' own rounding.
    std::uint64_t bound() const { return bound_; }

    // The first pass along a row: `padded` holds the row with `radius` copies of its edge pixel
    // on either side; `out` gets w sums in units of 2⁻²³.
    void row_pass(const std::uint8_t* padded, int w, std::uint32_t* out) const;
    // The second pass down the columns, from the first passes of the rows −r … r about the row
    // (rows[0] the top): the sums rounded to 8 bits into `out`, and `doubt` 1 where the sum lies
    // within bound() of a rounding boundary, 0 elsewhere. True where any pixel is in doubt.
    bool column_pass(const std::uint32_t* const* rows, int w, std::uint8_t* out,
                     std::uint8_t* doubt) const;

    // One pixel's whole sum, in units of 2⁻⁴⁶, over a window of (2r + 1)² grey levels given row
    // by row; for the tests, which hold it against the doubles.
    std::uint64_t sum_of(const std::uint8_t* window) const;

private:
    int radius_;
    std::vector<std::uint32_t> weights_;  // 0 … r: the middle first, then each pair's
    std::uint64_t bound_;
};

}  // namespace kernels

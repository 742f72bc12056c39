#include "weighted_sum.h"

#include <algorithm>
#include <cstdlib>

#include "bands.h"

namespace kernels {

namespace {

// A kernel cell's products added into a row: in 16 bits where no sum can leave them, else in 32;
// built also for the processor's wider vectors, taken where it has them.
EDGELAB_VECTOR_CLONES void add_products(std::int16_t* sums, const std::uint8_t* cells, int weight,
                                        int w) {
    const auto factor = std::int16_t(weight);
    for (int x = 0; x < w; ++x) sums[x] = std::int16_t(sums[x] + factor * cells[x]);
}

EDGELAB_VECTOR_CLONES void add_products(int* sums, const std::uint8_t* cells, int weight, int w) {
    // Each product fits 16 bits (99 × 255) and is multiplied so; only the sum needs 32.
    const auto factor = std::int16_t(weight);
    for (int x = 0; x < w; ++x) sums[x] += std::int16_t(factor * std::int16_t(cells[x]));
}

EDGELAB_VECTOR_CLONES void widen(const std::int16_t* from, int* to, int w) {
    for (int x = 0; x < w; ++x) to[x] = from[x];
}

// A group of up to four taps added into a row of 16-bit sums, or written where `first`: each
// product and the sum taken modulo 2^16, which is the sum itself where it fits 16 bits, signed or
// not. Four at a time, the row of sums is read and written once for four taps.
EDGELAB_VECTOR_CLONES void add_taps(std::uint16_t* __restrict sums,
                                    const std::uint8_t* __restrict a,
                                    const std::uint8_t* __restrict b,
                                    const std::uint8_t* __restrict c,
                                    const std::uint8_t* __restrict d, std::uint16_t wa,
                                    std::uint16_t wb, std::uint16_t wc, std::uint16_t wd,
                                    bool first, int count) {
    if (first)
        for (int x = 0; x < count; ++x)
            sums[x] = std::uint16_t(wa * a[x] + wb * b[x] + wc * c[x] + wd * d[x]);
    else
        for (int x = 0; x < count; ++x)
            sums[x] = std::uint16_t(sums[x] + wa * a[x] + wb * b[x] + wc * c[x] + wd * d[x]);
}

// The same for a group of one or two, as the last of a kernel's taps often are (a 3 × 3
// derivative's six are four and two).
EDGELAB_VECTOR_CLONES void add_two_taps(std::uint16_t* __restrict sums,
                                        const std::uint8_t* __restrict a,
                                        const std::uint8_t* __restrict b, std::uint16_t wa,
                                        std::uint16_t wb, bool first, int count) {
    if (first)
        for (int x = 0; x < count; ++x) sums[x] = std::uint16_t(wa * a[x] + wb * b[x]);
    else
        for (int x = 0; x < count; ++x) sums[x] = std::uint16_t(sums[x] + wa * a[x] + wb * b[x]);
}

// 16-bit sums to bytes without a divisor: |s|, s below 0 taken as 0, or s + 128, cut.
EDGELAB_VECTOR_CLONES void signed_to_bytes(const std::uint16_t* __restrict sums, Mapping mapping,
                                           int count, std::uint8_t* __restrict out) {
    const auto* s = reinterpret_cast<const std::int16_t*>(sums);
    switch (mapping) {
        case Mapping::Absolute:
            for (int x = 0; x < count; ++x) {
                const int v = s[x] < 0 ? -s[x] : s[x];
                out[x] = std::uint8_t(v > 255 ? 255 : v);
            }
            return;
        case Mapping::Clamp:
            for (int x = 0; x < count; ++x) {
                const int v = s[x] < 0 ? 0 : s[x];
                out[x] = std::uint8_t(v > 255 ? 255 : v);
            }
            return;
        default:
            for (int x = 0; x < count; ++x) {
                const int v = s[x] + 128;
                out[x] = std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
            }
            return;
    }
}

EDGELAB_VECTOR_CLONES void unsigned_to_bytes(const std::uint16_t* __restrict sums, int offset,
                                             int count, std::uint8_t* __restrict out) {
    for (int x = 0; x < count; ++x) {
        const int v = sums[x] + offset;
        out[x] = std::uint8_t(v > 255 ? 255 : v);
    }
}

// 16-bit sums divided as divide() divides, then mapped and cut. The quotient of whole numbers
// below 2^18 from a multiplication in single precision, which is off by at most one, then put
// right, so that it is exact.
EDGELAB_VECTOR_CLONES void divided_to_bytes(const std::uint16_t* __restrict sums, bool is_signed,
                                            int divisor, Rounding rounding, Mapping mapping,
                                            int count, std::uint8_t* __restrict out) {
    const bool nearest = rounding == Rounding::Nearest;
    const int below = nearest ? 2 * divisor : divisor, add = nearest ? divisor : 0;
    const int twice = nearest ? 2 : 1;
    const float inverse = 1.0F / float(below), fbelow = float(below);
    // A value's byte from its quotient and sign: |q|, q below 0 as 0, or q + 128, cut.
    const int low = mapping == Mapping::Offset ? -128 : 0;
    const int shift = mapping == Mapping::Offset ? 128 : 0;
    const bool absolute = mapping == Mapping::Absolute;
    const auto* s = reinterpret_cast<const std::int16_t*>(sums);
    for (int x = 0; x < count; ++x) {
        const int v = is_signed ? int(s[x]) : int(sums[x]);
        const int magnitude = v < 0 ? -v : v;
        const int top = twice * magnitude + add;
        const float t = float(top);
        int q = int(t * inverse);
        const float fq = float(q);
        q += (fq + 1.0F) * fbelow <= t;
        q -= fq * fbelow > t;
        const int divided = v < 0 && !absolute ? -q : q;
        const int kept = divided < low ? low : divided;
        const int byte = kept + shift;
        out[x] = std::uint8_t(byte > 255 ? 255 : byte);
    }
}

}  // namespace

int divide(long sum, int divisor, Rounding rounding) {
    if (rounding == Rounding::TowardZero) return int(sum / divisor);
    const long magnitude = (2 * std::labs(sum) + divisor) / (2L * divisor);
    return int(sum < 0 ? -magnitude : magnitude);
}

// Rounding as divide() does it: the quotient of whole numbers from a multiplication by the
// divisor's reciprocal, then put right by one where the product's rounding moved it, so that it
// is exact; built also for AVX2, taken where the processor has it.
EDGELAB_VECTOR_CLONES void divide_row(int* values, int count, int divisor, Rounding rounding) {
    if (divisor == 1) return;
    const bool nearest = rounding == Rounding::Nearest;
    // Nearest: |v| rounded as (2|v| + d) / 2d, halves away from zero; toward zero: |v| / d.
    const long long below = nearest ? 2LL * divisor : divisor;
    const double inverse = 1.0 / double(below);
    for (int i = 0; i < count; ++i) {
        const int v = values[i];
        const long long top = nearest ? 2LL * std::abs(v) + divisor : std::abs(v);
        long long q = (long long)(double(top) * inverse);
        q += (q + 1) * below <= top;
        q -= q * below > top;
        values[i] = int(v < 0 ? -q : q);
    }
}

std::vector<Tap> taps_of(const Kernel& kernel, int stride) {
    std::vector<Tap> taps;
    for (int row = 0; row < kernel.height; ++row)
        for (int column = 0; column < kernel.width; ++column)
            if (const int weight = kernel.at(column, row))
                taps.push_back({row * stride + column, weight});
    return taps;
}

bool row_bytes(const Kernel& kernel, const std::uint8_t* const* rows, int divisor,
               Rounding rounding, Mapping mapping, int count, std::uint8_t* out) {
    if (mapping == Mapping::Stretch) return false;
    int positive = 0, negative = 0;
    for (const int weight : kernel.weights) (weight < 0 ? negative : positive) += std::abs(weight);
    const bool is_signed = negative > 0;
    if (is_signed ? std::max(positive, negative) * 255 > 32767 : positive * 255 > 65535)
        return false;
    thread_local std::vector<std::uint16_t> sums;
    if (sums.size() < std::size_t(count)) sums.resize(std::size_t(count));
    // The taps four at a time; a group short of four is made up with weights of 0.
    const std::uint8_t* cells[4] = {};
    std::uint16_t weights[4] = {};
    int in_group = 0;
    bool first = true;
    const auto add_group = [&] {
        for (int i = in_group; i < 4; ++i) {
            cells[i] = cells[0];
            weights[i] = 0;
        }
        if (in_group <= 2)
            add_two_taps(sums.data(), cells[0], cells[1], weights[0], weights[1], first, count);
        else
            add_taps(sums.data(), cells[0], cells[1], cells[2], cells[3], weights[0], weights[1],
                     weights[2], weights[3], first, count);
        first = false;
        in_group = 0;
    };
    for (int row = 0; row < kernel.height; ++row)
        for (int column = 0; column < kernel.width; ++column) {
            const int weight = kernel.at(column, row);
            if (weight == 0) continue;
            cells[in_group] = rows[row] + RowPadding - kernel.anchor_x + column;
            weights[in_group] = std::uint16_t(weight);
            if (++in_group == 4) add_group();
        }
    if (in_group > 0 || first) {
        if (in_group == 0) cells[0] = rows[0];  // no weight at all: sums of 0
        add_group();
    }
    if (divisor != 1)
        divided_to_bytes(sums.data(), is_signed, divisor, rounding, mapping, count, out);
    else if (is_signed)
        signed_to_bytes(sums.data(), mapping, count, out);
    else
        unsigned_to_bytes(sums.data(), mapping == Mapping::Offset ? 128 : 0, count, out);
    return true;
}

void row_sums(const Kernel& kernel, const BorderMap& borders, const std::uint8_t* plane, int y,
              int divisor, Rounding rounding, int* out, std::uint8_t* padded) {
    const int w = borders.width();
    // Every partial sum is at most Σ|weight| × 255: within 16 bits for the common kernels.
    int reach = 0;
    for (const int weight : kernel.weights) reach += std::abs(weight);
    const bool narrow = reach * 255 <= 32767;
    thread_local std::vector<std::int16_t> narrow_sums;
    if (narrow) narrow_sums.assign(std::size_t(w), 0);
    std::fill(out, out + w, 0);
    for (int row = 0; row < kernel.height; ++row) {
        borders.pad_row(plane, y - kernel.anchor_y + row, kernel.anchor_x, kernel.width - 1,
                        padded);
        for (int column = 0; column < kernel.width; ++column) {
            const int weight = kernel.at(column, row);
            if (weight == 0) continue;
            if (narrow)
                add_products(narrow_sums.data(), padded + column, weight, w);
            else
                add_products(out, padded + column, weight, w);
        }
    }
    if (narrow) widen(narrow_sums.data(), out, w);
    divide_row(out, w, divisor, rounding);
}

}  // namespace kernels

#include "rank.h"

#include <algorithm>
#include <array>
#include <utility>

#include "bands.h"

namespace kernels {

namespace {

// A median's network worked out as the compiler builds the program, for the full squares of 3 × 3
// and 5 × 5: the same steps as sorting_network() finds, so that a row's values can stay in the
// processor's registers from the first step to the last rather than in memory between them.
template <int N>
struct FixedNetwork {
    std::array<Comparator, 4 * N * N> steps{};
    int count = 0;
};

template <int N>
constexpr FixedNetwork<N> median_network() {
    FixedNetwork<N> all;
    for (int p = 1; p < N; p *= 2)
        for (int k = p; k >= 1; k /= 2)
            for (int j = k % p; j + k < N; j += 2 * k)
                for (int i = 0; i < std::min(k, N - j - k); ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
                        all.steps[std::size_t(all.count++)] = {i + j, i + j + k};
    std::array<bool, N> needed{};
    needed[std::size_t((N - 1) / 2)] = true;
    FixedNetwork<N> kept;
    for (int s = all.count - 1; s >= 0; --s) {
        const Comparator step = all.steps[std::size_t(s)];
        if (!needed[std::size_t(step.low)] && !needed[std::size_t(step.high)]) continue;
        needed[std::size_t(step.low)] = needed[std::size_t(step.high)] = true;
        kept.steps[std::size_t(kept.count++)] = step;
    }
    for (int s = 0; s < kept.count / 2; ++s)
        std::swap(kept.steps[std::size_t(s)], kept.steps[std::size_t(kept.count - 1 - s)]);
    return kept;
}

// 32 pixels' values of one cell: the vector the processor's widest byte instructions take (two
// halves where it has only 16-byte registers).
using Lanes = std::uint8_t __attribute__((vector_size(32)));

template <int N, std::size_t... Step>
[[gnu::always_inline]] inline void sort_lanes(Lanes (&v)[N], std::index_sequence<Step...>) {
    static constexpr FixedNetwork<N> network = median_network<N>();
    (
        [&v] {
            Lanes& low = v[network.steps[Step].low];
            Lanes& high = v[network.steps[Step].high];
            const Lanes smaller = low < high ? low : high;
            high = low < high ? high : low;
            low = smaller;
        }(),
        ...);
}

// The medians of a row, 32 pixels at a time; the last 32 end at the row's end, overlapping the
// block before where the width is not a multiple of 32 (count ≥ 32).
template <int N>
[[gnu::always_inline]] inline void median_blocks(const std::uint8_t* const* cells, int count,
                                                 std::uint8_t* out) {
    static constexpr int Steps = median_network<N>().count;
    for (int x0 = 0;; x0 += 32) {
        const int x = std::min(x0, count - 32);
        Lanes v[N];
        for (int i = 0; i < N; ++i) __builtin_memcpy(&v[i], cells[i] + x, sizeof(Lanes));
        sort_lanes<N>(v, std::make_index_sequence<Steps>());
        __builtin_memcpy(out + x, &v[(N - 1) / 2], sizeof(Lanes));
        if (x == count - 32) return;
    }
}

EDGELAB_VECTOR_CLONES void median_of_9(const std::uint8_t* const* cells, int count,
                                       std::uint8_t* out) {
    median_blocks<9>(cells, count, out);
}

EDGELAB_VECTOR_CLONES void median_of_25(const std::uint8_t* const* cells, int count,
                                        std::uint8_t* out) {
    median_blocks<25>(cells, count, out);
}

}  // namespace

int rank_place(Rank rank, int n) {
    switch (rank) {
        case Rank::Median:
            return (n - 1) / 2;
        case Rank::Min:
            return 0;
        case Rank::Max:
            return n - 1;
        case Rank::Range:
            break;
    }
    return -1;
}

int ranked_value(Rank rank, const std::vector<int>& sorted) {
    if (sorted.empty()) return 0;
    const int place = rank_place(rank, int(sorted.size()));
    return place >= 0 ? sorted[std::size_t(place)] : sorted.back() - sorted.front();
}

std::vector<Comparator> sorting_network(int n, int place) {
    std::vector<Comparator> steps;
    // Batcher's merges of sorted runs of p, then 2p …; a step that would reach past n is left out,
    // as if the values beyond n were larger than all.
    for (int p = 1; p < n; p *= 2)
        for (int k = p; k >= 1; k /= 2)
            for (int j = k % p; j + k < n; j += 2 * k)
                for (int i = 0; i < std::min(k, n - j - k); ++i)
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
                        steps.push_back({i + j, i + j + k});
    if (place < 0) return steps;
    // Back from the end: a step counts where it moves a value the place depends on.
    std::vector<bool> needed(std::size_t(n), false);
    needed[std::size_t(place)] = true;
    std::vector<Comparator> kept;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (!needed[std::size_t(step->low)] && !needed[std::size_t(step->high)]) continue;
        needed[std::size_t(step->low)] = needed[std::size_t(step->high)] = true;
        kept.push_back(*step);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

EDGELAB_VECTOR_CLONES void compare_rows(std::uint8_t* __restrict low, std::uint8_t* __restrict high,
                                        int count) {
    // The larger as the sum less the smaller: written so, the compiler makes the pair a vector
    // minimum and a subtraction; as min and max it makes a branch a byte.
    for (int i = 0; i < count; ++i) {
        const unsigned a = low[i], b = high[i];
        const unsigned smaller = a < b ? a : b;
        low[i] = std::uint8_t(smaller);
        high[i] = std::uint8_t(a + b - smaller);
    }
}

EDGELAB_VECTOR_CLONES void least_into(std::uint8_t* __restrict into,
                                      const std::uint8_t* __restrict other, int count) {
    for (int i = 0; i < count; ++i) into[i] = std::min(into[i], other[i]);
}

EDGELAB_VECTOR_CLONES void most_into(std::uint8_t* __restrict into,
                                     const std::uint8_t* __restrict other, int count) {
    for (int i = 0; i < count; ++i) into[i] = std::max(into[i], other[i]);
}

void rank_row(Rank rank, const std::vector<const std::uint8_t*>& cells,
              const std::vector<Comparator>& network, int count, std::uint8_t* scratch,
              std::uint8_t* out) {
    const int n = int(cells.size());
    if (n == 0) {
        std::fill(out, out + count, std::uint8_t(0));
        return;
    }
    // The full squares' medians with their networks in registers.
    if (rank == Rank::Median && count >= 32 && (n == 9 || n == 25)) {
        (n == 9 ? median_of_9 : median_of_25)(cells.data(), count, out);
        return;
    }
    for (int x0 = 0; x0 < count; x0 += RankStretch) {
        const int stretch = std::min(RankStretch, count - x0);
        std::uint8_t* into = out + x0;
        if (rank == Rank::Min || rank == Rank::Max) {
            std::copy(cells[0] + x0, cells[0] + x0 + stretch, into);
            for (int i = 1; i < n; ++i)
                (rank == Rank::Min ? least_into : most_into)(into, cells[std::size_t(i)] + x0,
                                                             stretch);
        } else if (rank == Rank::Range) {
            std::uint8_t* low = scratch;
            std::copy(cells[0] + x0, cells[0] + x0 + stretch, low);
            std::copy(cells[0] + x0, cells[0] + x0 + stretch, into);
            for (int i = 1; i < n; ++i) {
                least_into(low, cells[std::size_t(i)] + x0, stretch);
                most_into(into, cells[std::size_t(i)] + x0, stretch);
            }
            for (int i = 0; i < stretch; ++i) into[i] = std::uint8_t(into[i] - low[i]);
        } else {
            std::uint8_t* values = scratch;
            for (int i = 0; i < n; ++i)
                std::copy(cells[std::size_t(i)] + x0, cells[std::size_t(i)] + x0 + stretch,
                          values + std::size_t(i) * RankStretch);
            for (const Comparator& step : network)
                compare_rows(values + std::size_t(step.low) * RankStretch,
                             values + std::size_t(step.high) * RankStretch, stretch);
            const std::uint8_t* middle =
                values + std::size_t(rank_place(Rank::Median, n)) * RankStretch;
            std::copy(middle, middle + stretch, into);
        }
    }
}

}  // namespace kernels

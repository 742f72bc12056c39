#pragma once

#include <cstdint>
#include <vector>

#include "kernel.h"

// The rank filters' bulk: rows of a neighbourhood's values put in order by a network of
// compare-and-swap steps, each one the same step across a whole row, which the vectoriser takes.
namespace kernels {

// The place of the sorted values a rank takes: the median's (n − 1) / 2, rounded down (the lower
// middle of an even count), the minimum's first, the maximum's last; -1 for the range, which
// takes both ends.
int rank_place(Rank rank, int n);
// The rank's value of sorted values: the one at its place, or the largest less the smallest; 0
// for none.
int ranked_value(Rank rank, const std::vector<int>& sorted);

struct Comparator {
    int low, high;  // after the step, values[low] ≤ values[high]
};

// The steps that sort n values (Batcher's odd–even merge sort); with a place, only those that
// the value at that place of the sorted values depends on.
std::vector<Comparator> sorting_network(int n, int place = -1);

// Each pair of the two rows put in order: the smaller into `low`, the larger into `high`.
void compare_rows(std::uint8_t* low, std::uint8_t* high, int count);
// The smaller (or larger) of each pair, into `into`.
void least_into(std::uint8_t* into, const std::uint8_t* other, int count);
void most_into(std::uint8_t* into, const std::uint8_t* other, int count);

// Columns a rank row works at a time: the neighbourhood's values stay in the nearest cache.
inline constexpr int RankStretch = 256;
// One row of a rank filter's bytes, `count` wide: cells[i] + x is the i-th value of pixel x's
// neighbourhood, in the order the kernel reads them. The same order as ranked_value() finds by
// sorting: `network` (a median's) sorts exactly, so its value at each place is the sorted
// values' there. `scratch` holds cells.size() × RankStretch bytes.
void rank_row(Rank rank, const std::vector<const std::uint8_t*>& cells,
              const std::vector<Comparator>& network, int count, std::uint8_t* scratch,
              std::uint8_t* out);

}  // namespace kernels

#pragma once

#include <cstdint>
#include <vector>

#include "kernel.h"

// The border rules: where a kernel laid over a pixel near the edge reads the cells that fall
// outside the picture. Both the per-pixel step and the bulk's padded rows read through here.
namespace kernels {

// What an outside coordinate reads besides a coordinate inside: the white or black constant, or
// nothing at all (the undrawn rule, whose pixels are never drawn).
inline constexpr int ReadsConstant = -1, ReadsNothing = -2;

// Where coordinate `at` of an axis of `size` pixels reads from under the rule:
//
//   at:         -2 -1 | 0 1 2 3 | 4  5       (size 4)
//   replicate:   0  0 | 0 1 2 3 | 3  3
//   reflect:     2  1 | 0 1 2 3 | 2  1       the edge pixel is not repeated
//   wrap:        2  3 | 0 1 2 3 | 0  1
//   white/black: the constant; undrawn: nothing
int border_source(Border border, int at, int size);

// The byte a constant outside cell reads: 0 for the black rule, 255 (white) for the others.
int outside_byte(Border border);

// One rule laid over one picture's two axes: where each coordinate from −MaxSide to
// size + MaxSide reads, worked out once, as a kernel reaches at most that far.
class BorderMap {
public:
    BorderMap() = default;
    BorderMap(Border border, int width, int height);

    Border rule() const { return rule_; }
    int width() const { return width_; }
    int outside() const { return outside_; }
    // The column (row) that x (y) reads, or ReadsConstant or ReadsNothing; nothing beyond the
    // reach of any kernel.
    int column(int x) const { return look_up(x_from_, x); }
    int row(int y) const { return look_up(y_from_, y); }

    // Row y of a plane of `width` bytes as the rule reads it, from column −left on, `width` +
    // `extra` cells: padded[i] is the cell at (i − left, y). A cell that reads nothing is 0.
    void pad_row(const std::uint8_t* plane, int y, int left, int extra, std::uint8_t* padded) const;

private:
    static int look_up(const std::vector<int>& table, int at) {
        const int index = at + MaxSide;
        if (index < 0 || index >= int(table.size())) return ReadsNothing;
        return table[std::size_t(index)];
    }
    Border rule_ = Border::Replicate;
    int width_ = 0;
    int outside_ = 255;
    std::vector<int> x_from_, y_from_;
};

}  // namespace kernels

/*
 * Turns a picture's edge pixels into votes for straight lines, then reads lines back out of the
 * votes. The votes from hough_accumulate() go to hough_lines(), whose list feeds
 * hough_line_through() and hough_lines_pane(), while hough_cell() recounts one cell straight from
 * the edge bytes. Bulk loops and single-pixel functions use one integer table and one rounding
 * rule, so they agree exactly on which row a pixel falls in.
 */
#include "hough.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "bands.h"

namespace kernels {

namespace {

struct Table {
    std::array<int, hough::Angles> cos{}, sin{};
    Table() {
        const double pi = std::acos(-1.0);
        // std::lround rounds half away from zero. No entry is near a half (a test holds it), so
        // the last bit of the library's cosine cannot change the table.
        for (int theta = 0; theta < hough::Angles; ++theta) {
            // At 60° this gives 2048; at 90° the library's cosine may be a tiny non-zero number,
            // which rounds to 0.
            cos[std::size_t(theta)] = int(std::lround(hough::One * std::cos(theta * pi / 180)));
            sin[std::size_t(theta)] = int(std::lround(hough::One * std::sin(theta * pi / 180)));
        }
    }
};

// The table is built on the first call; initialisation of a local static is thread-safe, so bands
// may call this at the same time.
const Table& table() {
    static const Table t;
    return t;
}

// ⌊(sum + 2048) / 4096⌋: an arithmetic shift is floor division, negative sums too.
constexpr int rho_of_sum(int sum) {
    // The shift by 12 divides by One, so the two must change together. Halves go upward on both
    // sides of zero: 2048 gives 1, -2048 gives 0 and -2049 gives -1.
    return (sum + hough::One / 2) >> 12;
}

// Columns are few beside the bands' rule of rows a band: each counts as this many rows.
constexpr int RowsAColumn = 32;

}  // namespace

int hough_cos(int theta) {
    return table().cos[std::size_t(theta)];
}

int hough_sin(int theta) {
    return table().sin[std::size_t(theta)];
}

int hough_sum(int x, int y, int theta) {
    return x * hough_cos(theta) + y * hough_sin(theta);
}

int hough_rho(int x, int y, int theta) {
    return rho_of_sum(hough_sum(x, y, theta));
}

std::array<int, hough::Angles> hough_curve(int x, int y) {
    std::array<int, hough::Angles> rows{};
    for (int theta = 0; theta < hough::Angles; ++theta)
        rows[std::size_t(theta)] = hough_rho(x, y, theta);
    return rows;
}

HoughAccumulator hough_accumulate(const std::uint8_t* edges, int width, int height) {
    if (width + height > hough::LargestReach)
        throw std::length_error("a picture too large for the Hough transform's sums");
    HoughAccumulator a;
    // No |C| or |S| exceeds 4096, so |ρ| cannot exceed x + y, which is below w + h: every vote
    // lands inside the 2D + 1 rows.
    a.reach = width + height;
    const int rows = a.rows();
    // The edge pixels once, row by row; then each band of columns counts them all into columns
    // of its own, a column's rows side by side, which a pixel's neighbours mostly hit again.
    std::vector<std::int32_t> xs, ys;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (edges[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                xs.push_back(x);
                ys.push_back(y);
            }
    Buffer<std::int32_t> columns(std::size_t(hough::Angles) * std::size_t(rows));
    const std::size_t count = xs.size();
    in_bands(hough::Angles * RowsAColumn, [&](int first, int end) {
        // Both ends round up, so neighbouring bands agree on their border and no column is counted
        // twice or skipped. With a border at 40, one band stops before column 2 and the next
        // starts there.
        const int from = (first + RowsAColumn - 1) / RowsAColumn,
                  to = (end + RowsAColumn - 1) / RowsAColumn;
        for (int theta = from; theta < to; ++theta) {
            std::int32_t* column = columns.data() + std::size_t(theta) * std::size_t(rows);
            std::fill(column, column + rows, 0);
            // Points at ρ = 0, so a negative ρ indexes backwards within the same column.
            std::int32_t* centre = column + a.reach;
            const int c = hough_cos(theta), s = hough_sin(theta);
            for (std::size_t i = 0; i < count; ++i) ++centre[rho_of_sum(xs[i] * c + ys[i] * s)];
        }
    });
    a.votes.resize(std::size_t(hough::Angles) * std::size_t(rows));
    std::atomic<int> most{0};
    // Turns the column-by-column counts into the row-by-row layout that at() reads. This needs the
    // finished columns, and each band writes only its own rows.
    in_bands(rows, [&](int first, int end) {
        int largest = 0;
        for (int r = first; r < end; ++r)
            for (int theta = 0; theta < hough::Angles; ++theta) {
                const std::int32_t v = columns[std::size_t(theta) * std::size_t(rows) + r];
                a.votes[std::size_t(r) * hough::Angles + std::size_t(theta)] = v;
                largest = std::max(largest, v);
            }
        // Bands finish in any order; the largest is the most of theirs.
        int seen = most.load();
        // A failed exchange reloads `seen`, so the loop ends once this band's count is stored or
        // another band's is at least as large.
        while (largest > seen && !most.compare_exchange_weak(seen, largest)) {
        }
    });
    a.largest = most.load();
    return a;
}

Buffer<std::uint8_t> hough_pane(const HoughAccumulator& a) {
    Buffer<std::uint8_t> pane(a.votes.size());
    const std::int64_t largest = a.largest;
    for (std::size_t i = 0; i < a.votes.size(); ++i)
        // round(255 v / L) = ⌊(510 v + L) / 2L⌋, in 64 bits: v may be a picture's pixel count.
        pane[i] = largest > 0
                      ? std::uint8_t((510 * std::int64_t(a.votes[i]) + largest) / (2 * largest))
                      : 0;
    return pane;
}

int hough_least_votes(const HoughAccumulator& a, const HoughSetup& setup) {
    // A largest count of 7 asks for 4 votes. The floor of 1 keeps empty cells from qualifying when
    // nothing voted.
    return setup.votes > 0 ? setup.votes : std::max(1, (a.largest + 1) / 2);
}

std::vector<HoughLine> hough_lines(const HoughAccumulator& a, const HoughSetup& setup) {
    constexpr int Near = 4;
    const int least = hough_least_votes(a, setup), rows = a.rows();
    std::vector<HoughLine> found;  // row by row, then column by column
    for (int r = 0; r < rows; ++r)
        for (int theta = 0; theta < hough::Angles; ++theta) {
            const int v = a.votes[std::size_t(r) * hough::Angles + std::size_t(theta)];
            if (v < least) continue;
            bool line = true;
            // The neighbourhood is cut at the pane's edges and does not wrap, so columns 0 and 179
            // are not neighbours.
            for (int nr = std::max(0, r - Near); line && nr <= std::min(rows - 1, r + Near); ++nr)
                for (int nt = std::max(0, theta - Near);
                     line && nt <= std::min(hough::Angles - 1, theta + Near); ++nt) {
                    const int other = a.votes[std::size_t(nr) * hough::Angles + std::size_t(nt)];
                    const bool earlier = nr < r || (nr == r && nt < theta);
                    // An equal earlier cell rules this one out even if it is no line itself, so a
                    // chain of equal cells, each near the next, keeps only its first.
                    if (other > v || (earlier && other == v)) line = false;
                }
            if (line) found.push_back({theta, r - a.reach, v});
        }
    // Stability matters: equal counts must stay in scan order, which also decides which of them
    // survive the cut below.
    std::stable_sort(found.begin(), found.end(),
                     [](const HoughLine& p, const HoughLine& q) { return p.votes > q.votes; });
    // A negative limit counts as 0 and keeps no lines.
    if (int(found.size()) > std::max(0, setup.lines))
        found.resize(std::size_t(std::max(0, setup.lines)));
    return found;
}

// For the same edges, the number of voters equals the accumulator's count at (theta, rho). θ must
// be in 0 … 179, as it indexes the table directly.
HoughCell hough_cell(const std::uint8_t* edges, int width, int height, int theta, int rho) {
    HoughCell cell{theta, rho, hough_cos(theta), hough_sin(theta), {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!edges[std::size_t(y) * std::size_t(width) + std::size_t(x)]) continue;
            const int sum = x * cell.cos + y * cell.sin;
            if (rho_of_sum(sum) == rho) cell.voters.push_back({x, y, sum});
        }
    return cell;
}

int hough_line_through(int x, int y, const std::vector<HoughLine>& lines) {
    // The first match wins, so with the list from hough_lines() the index is that of the strongest
    // line through the pixel.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (hough_rho(x, y, lines[i].theta) == lines[i].rho) return int(i);
    return -1;
}

BytePane hough_lines_pane(const std::uint8_t* grey, int width, int height,
                          const std::vector<HoughLine>& lines) {
    BytePane pane(width, height, 3);
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tuple(0, width - 1, 0, height - 1);
    const auto colour = channels_of(hough::LineColour);
    in_bands(height, [&](int first, int end) {
        // Each band has its own row of marks, so bands share no scratch space.
        std::vector<std::uint8_t> on(static_cast<std::size_t>(width));
        for (int y = first; y < end; ++y) {
            // Each line across the row as one loop of sums, the same sums as the step's.
            std::fill(on.begin(), on.end(), 0);
            for (const HoughLine& line : lines) {
                const int c = hough_cos(line.theta), base = y * hough_sin(line.theta);
                // Marks are only ever added, so a pixel where lines cross stays marked whichever
                // line comes last.
                for (int x = 0; x < width; ++x)
                    on[std::size_t(x)] |= rho_of_sum(x * c + base) == line.rho;
            }
            const std::uint8_t* g = grey + std::size_t(y) * std::size_t(width);
            for (int channel = 0; channel < 3; ++channel) {
                std::uint8_t* out = pane.row(channel, y);
                const auto paint = std::uint8_t(colour[std::size_t(channel)]);
                for (int x = 0; x < width; ++x) out[x] = on[std::size_t(x)] ? paint : g[x];
            }
        }
    });
    return pane;
}

}  // namespace kernels

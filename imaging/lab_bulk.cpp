// The lab's panes in bulk: the same concepts' functions as the per-pixel steps in lab.cpp call,
// a row at a time and in bands on every core, in loops the compiler can vectorise. A test keeps
// the two equal.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <tuple>

#include "bands.h"
#include "lab.h"

namespace kernels {

ColourValue BytePane::at(int x, int y) const {
    if (!drawn(x, y)) return NoPixel;
    const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
    const std::size_t plane = std::size_t(width) * std::size_t(height);
    if (!palette.empty()) return palette[bytes[i]];
    if (channels == 1) return ColourValue(bytes[i]) * 0x010101;
    return ColourValue(bytes[i] | bytes[plane + i] << 8 | bytes[2 * plane + i] << 16);
}

Picture BytePane::picture() const {
    Picture out(width, height, NoPixel);
    in_bands(height, [&](int first, int end) {
        for (int y = std::max(first, y0); y < std::min(end, y1 + 1); ++y)
            for (int x = x0; x <= x1; ++x) out.at(x, y) = at(x, y);
    });
    return out;
}

namespace {

// Three planes' bytes interleaved: a loop the vectoriser makes shuffles of where the processor has
// them.
EDGELAB_VECTOR_CLONES void interleave(const std::uint8_t* __restrict r,
                                      const std::uint8_t* __restrict g,
                                      const std::uint8_t* __restrict b, int count,
                                      std::uint8_t* __restrict rgb) {
    for (int x = 0; x < count; ++x) {
        rgb[3 * x] = r[x];
        rgb[3 * x + 1] = g[x];
        rgb[3 * x + 2] = b[x];
    }
}

}  // namespace

void interleaved_row(const BytePane& pane, int y, int x0, int x1, std::uint8_t* rgb) {
    if (x1 < x0) return;
    if (!pane.palette.empty()) {
        const std::uint8_t* places = pane.row(0, y);
        for (int x = x0; x <= x1; ++x) {
            const ColourValue c = pane.palette[places[x]];
            rgb[3 * x] = std::uint8_t(c);
            rgb[3 * x + 1] = std::uint8_t(c >> 8);
            rgb[3 * x + 2] = std::uint8_t(c >> 16);
        }
        return;
    }
    const int last = pane.channels - 1;
    interleave(pane.row(0, y) + x0, pane.row(std::min(1, last), y) + x0,
               pane.row(std::min(2, last), y) + x0, x1 - x0 + 1, rgb + 3 * x0);
}

// What a row's kernel sums need beside them, a row of each, per band; and the planes' rows
// padded for any kernel (RowPadding cells either side), kept while the band's rows go by, so
// that each is padded once for every kernel and output row that reads it.
struct Lab::Scratch {
    static constexpr int Slots = 16;  // more than the rows of any two kernels of a pair
    std::vector<std::uint8_t> padded;
    std::vector<int> a, b, m;
    std::vector<std::uint8_t> kept_rows;
    std::array<std::array<int, Slots>, 3> kept_row_of{};
    // A row of each channel of two panes, for panes written three bytes a pixel.
    std::vector<std::uint8_t> channel_rows;
    std::uint8_t* channel_row(int pane, int channel) {
        if (channel_rows.empty()) channel_rows.resize(std::size_t(6 * width));
        return channel_rows.data() + std::size_t(pane * 3 + channel) * std::size_t(width);
    }
    int width;
    explicit Scratch(int w)
        : padded(std::size_t(w + 2 * MaxSide)),
          a(std::size_t(w)),
          b(std::size_t(w)),
          m(std::size_t(w)),
          width(w) {
        for (auto& channel : kept_row_of) channel.fill(std::numeric_limits<int>::min());
    }
};

const std::uint8_t* Lab::padded_row(int channel, int y, Scratch& scratch) const {
    const int stride = scratch.width + 2 * RowPadding;
    if (scratch.kept_rows.empty())
        scratch.kept_rows.resize(std::size_t(3 * Scratch::Slots) * std::size_t(stride));
    const int slot = ((y % Scratch::Slots) + Scratch::Slots) % Scratch::Slots;
    std::uint8_t* row = scratch.kept_rows.data() +
                        std::size_t(channel * Scratch::Slots + slot) * std::size_t(stride);
    int& kept = scratch.kept_row_of[std::size_t(channel)][std::size_t(slot)];
    if (kept != y) {
        borders_.pad_row(plane(channel), y, RowPadding, 2 * RowPadding, row);
        kept = y;
    }
    return row;
}

bool Lab::byte_row(Role role, int y, int channel, std::uint8_t* out, Scratch& scratch) const {
    if (role == Role::G) return false;
    const Kernel& kernel = kernel_of(role);
    std::array<const std::uint8_t*, MaxSide> rows{};
    for (int row = 0; row < kernel.height; ++row)
        rows[std::size_t(row)] = padded_row(channel, y - kernel.anchor_y + row, scratch);
    return row_bytes(kernel, rows.data(), setup_.divisor, setup_.rounding, setup_.mapping,
                     source_->width, out);
}

void Lab::row_sums(const Kernel& kernel, int y, int channel, int* out, std::uint8_t* padded) const {
    kernels::row_sums(kernel, borders_, plane(channel), y, setup_.divisor, setup_.rounding, out,
                      padded);
}

// A band's rows for a rank filter: each kernel row's source row, padded, and the neighbourhood's
// values of a stretch of columns, one row of them a cell.
struct Lab::RankScratch {
    std::vector<std::vector<std::uint8_t>> padded;
    std::vector<std::uint8_t> values;
    RankScratch(int width, int rows, int cells)
        : padded(std::size_t(rows), std::vector<std::uint8_t>(std::size_t(width + 2 * MaxSide))),
          values(std::size_t(cells) * RankStretch) {}
};

void Lab::rank_row(int y, int channel, std::uint8_t* out, RankScratch& scratch) const {
    const Kernel& kernel = setup_.x;
    const std::uint8_t* source = plane(channel);
    std::vector<const std::uint8_t*> cells;
    for (int row = 0; row < kernel.height; ++row) {
        bool used = false;
        for (int column = 0; column < kernel.width; ++column) used |= kernel.at(column, row) != 0;
        if (!used) continue;
        std::uint8_t* padded = scratch.padded[std::size_t(row)].data();
        borders_.pad_row(source, y - kernel.anchor_y + row, kernel.anchor_x, kernel.width - 1,
                         padded);
        for (int column = 0; column < kernel.width; ++column)
            if (kernel.at(column, row) != 0) cells.push_back(padded + column);
    }
    kernels::rank_row(*setup_.rank, cells, network_, source_->width, scratch.values.data(), out);
}

BytePane Lab::rank_pane() const {
    const int w = source_->width;
    BytePane pane(w, source_->height, channel_count());
    const Drawn area = drawn_area(setup_.x);
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tie(area.x0, area.x1, area.y0, area.y1);
    if (area.x1 < area.x0 || area.y1 < area.y0) return pane;
    int cells = 0;
    for (const int weight : setup_.x.weights) cells += weight != 0;
    in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
        RankScratch scratch(w, setup_.x.height, cells);
        for (int y = area.y0 + first; y < area.y0 + end; ++y)
            for (int c = 0; c < channel_count(); ++c) rank_row(y, c, pane.row(c, y), scratch);
    });
    return pane;
}

// Three rows of sums at a time, as zero_crossing_pixel() reads a pixel's and its neighbours'.
BytePane Lab::zero_crossing_pane() const {
    const Lab& on = grey_lab_ ? *grey_lab_ : *this;
    const int w = source_->width;
    BytePane pane(w, source_->height, 1);
    const Drawn area = drawn_area(setup_.x);
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tie(area.x0, area.x1, area.y0, area.y1);
    if (area.x1 < area.x0 || area.y1 < area.y0) return pane;
    const int step = *setup_.zero_crossings;
    in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
        Scratch scratch(w);
        const auto width = static_cast<std::size_t>(w);
        std::vector<int> above(width), here(width), below(width);
        const auto sums_of = [&](int y, std::vector<int>& row) {
            if (y >= area.y0 && y <= area.y1)
                on.row_sums(on.setup_.x, y, 0, row.data(), scratch.padded.data());
        };
        sums_of(area.y0 + first - 1, above);
        sums_of(area.y0 + first, here);
        for (int y = area.y0 + first; y < area.y0 + end; ++y) {
            sums_of(y + 1, below);
            zero_crossing_row(above.data(), here.data(), below.data(), y > area.y0, y < area.y1,
                              area.x0, area.x1, step, pane.row(0, y));
            std::swap(above, here);
            std::swap(here, below);
        }
    });
    return pane;
}

// One row of a result pane's values before the mapping, into `scratch.m`: the divided sums, or
// for G from the sums their magnitude.
void Lab::role_row(Role role, int y, int channel, Scratch& scratch) const {
    if (role == Role::G) {
        row_sums(setup_.x, y, channel, scratch.a.data(), scratch.padded.data());
        row_sums(*setup_.y, y, channel, scratch.b.data(), scratch.padded.data());
        magnitude_row(setup_.magnitude, scratch.a.data(), scratch.b.data(), scratch.m.data(),
                      source_->width);
    } else {
        row_sums(kernel_of(role), y, channel, scratch.m.data(), scratch.padded.data());
    }
}

Lab::Drawn Lab::drawn_area(const Kernel& kernel) const {
    Drawn area{setup_.start, source_->width - 1, setup_.start, source_->height - 1};
    if (setup_.border == Border::Undrawn) {
        area.x0 = std::max(area.x0, kernel.anchor_x);
        area.y0 = std::max(area.y0, kernel.anchor_y);
        area.x1 = std::min(area.x1, source_->width - kernel.width + kernel.anchor_x);
        area.y1 = std::min(area.y1, source_->height - kernel.height + kernel.anchor_y);
    }
    return area;
}

Lab::Drawn Lab::drawn_area(Role role) const {
    if (role == Role::Threshold) return drawn_area(setup_.pair() ? Role::G : Role::Result);
    if (role == Role::G || role == Role::Direction) {
        const Drawn a = drawn_area(setup_.x), b = drawn_area(*setup_.y);
        return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.y0, b.y0),
                std::min(a.y1, b.y1)};
    }
    return drawn_area(kernel_of(role));
}

namespace {

// Columns x0 … x1 of a row of three channels, from their rows, into row y of a pane of three
// bytes a pixel.
void interleave_into(const RgbPane& place, int y, int x0, int x1, const std::uint8_t* r,
                     const std::uint8_t* g, const std::uint8_t* b) {
    if (x1 < x0) return;
    interleave(r + x0, g + x0, b + x0, x1 - x0 + 1,
               place.bytes + std::size_t(y) * place.stride + 3 * std::size_t(x0));
}

}  // namespace

// A result pane (Result, Gx, Gy, or G from the sums), mapped as map() maps one value.
BytePane Lab::kernel_pane(Role role, const RgbPlaces& places) const {
    const int w = source_->width;
    const Drawn area = drawn_area(role);
    const bool drawn = area.x0 <= area.x1 && area.y0 <= area.y1;
    // A colour pane's rows go straight to its place, three bytes a pixel, where it has one.
    RgbPane place;
    if (places && channel_count() == 3 && drawn) place = places(role, w, source_->height);
    BytePane pane;
    if (place.bytes) {
        pane.width = w;
        pane.height = source_->height;
        pane.channels = 3;
    } else {
        pane = BytePane(w, source_->height, channel_count());
    }
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tie(area.x0, area.x1, area.y0, area.y1);
    if (!drawn) return pane;
    const std::pair<int, int> low_high = range_of(role);
    in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
        Scratch scratch(w);
        for (int y = area.y0 + first; y < area.y0 + end; ++y) {
            for (int c = 0; c < channel_count(); ++c) {
                std::uint8_t* out = place.bytes ? scratch.channel_row(0, c) : pane.row(c, y);
                if (byte_row(role, y, c, out, scratch)) continue;
                role_row(role, y, c, scratch);
                to_bytes(setup_.mapping, low_high, scratch.m.data(), out, w);
            }
            if (place.bytes)
                interleave_into(place, y, area.x0, area.x1, scratch.channel_row(0, 0),
                                scratch.channel_row(0, 1), scratch.channel_row(0, 2));
        }
    });
    return pane;
}

// Gx, Gy and G from their bytes in one pass over the rows, as the design reads its Gx and Gy
// panes back: each channel's bytes added up (or as the magnitude says) and cut at 255. Where
// the three have places, three bytes a pixel: the channels' rows of Gx and Gy are made in the
// scratch and interleaved into theirs, and G, a byte from the same byte of each, is made from
// the interleaved rows (or a kept pane's bytes, not made again).
void Lab::pair_panes(BytePane& gx, BytePane& gy, BytePane& g, const RgbPlaces& places) const {
    const int w = source_->width, h = source_->height;
    std::array<RgbPane, 3> place{};
    if (places && channel_count() == 3) {
        place = {places(Role::Gx, w, h), places(Role::Gy, w, h), places(Role::G, w, h)};
        const bool all = std::all_of(place.begin(), place.end(),
                                     [](const RgbPane& p) { return p.bytes || p.held; });
        // G is always made; either pane may be kept.
        if (!all || !place[2].bytes) place = {};
    }
    const bool rgb = place[2].bytes != nullptr;
    const auto start = [&](BytePane& pane, Role role) {
        pane = rgb ? BytePane() : BytePane(w, h, channel_count());
        pane.width = w;
        pane.height = h;
        pane.channels = channel_count();
        const Drawn area = drawn_area(role);
        std::tie(pane.x0, pane.x1, pane.y0, pane.y1) = std::tie(area.x0, area.x1, area.y0, area.y1);
    };
    start(gx, Role::Gx);
    start(gy, Role::Gy);
    start(g, Role::G);
    const auto rx = range_of(Role::Gx), ry = range_of(Role::Gy);
    const auto has_row = [](const BytePane& pane, int y) {
        return pane.x0 <= pane.x1 && y >= pane.y0 && y <= pane.y1;
    };
    if (rgb) {
        in_bands(h, [&](int first, int end) {
            Scratch scratch(w);
            const auto one = [&](int which, Role role, const Kernel& kernel,
                                 const std::pair<int, int>& range, const BytePane& pane, int y,
                                 std::vector<int>& sums) {
                if (place[std::size_t(which)].held || !has_row(pane, y)) return;
                for (int c = 0; c < 3; ++c) {
                    std::uint8_t* out = scratch.channel_row(which, c);
                    if (byte_row(role, y, c, out, scratch)) continue;
                    row_sums(kernel, y, c, sums.data(), scratch.padded.data());
                    to_bytes(setup_.mapping, range, sums.data(), out, w);
                }
                interleave_into(place[std::size_t(which)], y, pane.x0, pane.x1,
                                scratch.channel_row(which, 0), scratch.channel_row(which, 1),
                                scratch.channel_row(which, 2));
            };
            // A row of a pane of three bytes a pixel: Gx's or Gy's just made, or a kept pane's.
            const auto row_of = [&](int which, int y) -> const std::uint8_t* {
                const RgbPane& p = place[std::size_t(which)];
                return (p.held ? p.held : p.bytes) + std::size_t(y) * p.stride;
            };
            for (int y = first; y < end; ++y) {
                one(0, Role::Gx, setup_.x, rx, gx, y, scratch.a);
                one(1, Role::Gy, *setup_.y, ry, gy, y, scratch.b);
                if (!has_row(g, y)) continue;
                const auto from = 3 * std::size_t(g.x0);
                magnitude_bytes(setup_.magnitude, row_of(0, y) + from, row_of(1, y) + from,
                                place[2].bytes + std::size_t(y) * place[2].stride + from,
                                3 * (g.x1 - g.x0 + 1));
            }
        });
        return;
    }
    in_bands(h, [&](int first, int end) {
        Scratch scratch(w);
        for (int y = first; y < end; ++y)
            for (int c = 0; c < channel_count(); ++c) {
                if (has_row(gx, y) && !byte_row(Role::Gx, y, c, gx.row(c, y), scratch)) {
                    row_sums(setup_.x, y, c, scratch.a.data(), scratch.padded.data());
                    to_bytes(setup_.mapping, rx, scratch.a.data(), gx.row(c, y), w);
                }
                if (has_row(gy, y) && !byte_row(Role::Gy, y, c, gy.row(c, y), scratch)) {
                    row_sums(*setup_.y, y, c, scratch.b.data(), scratch.padded.data());
                    to_bytes(setup_.mapping, ry, scratch.b.data(), gy.row(c, y), w);
                }
                if (has_row(g, y))
                    magnitude_bytes(setup_.magnitude, gx.row(c, y), gy.row(c, y), g.row(c, y), w);
            }
    });
}

void Lab::find_stretch_ranges() {
    if (setup_.mapping != Mapping::Stretch || setup_.rank) return;
    std::vector<Role> stretched_roles;
    if (setup_.pair()) {
        stretched_roles = {Role::Gx, Role::Gy};
        if (setup_.g_from == GFrom::Sums) stretched_roles.push_back(Role::G);
    } else {
        stretched_roles = {Role::Result};
    }
    const int w = source_->width;
    for (const Role role : stretched_roles) {
        const Drawn area = drawn_area(role);
        if (area.x1 < area.x0 || area.y1 < area.y0) continue;
        int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
        std::mutex together;
        in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
            Scratch scratch(w);
            int band_low = std::numeric_limits<int>::max();
            int band_high = std::numeric_limits<int>::min();
            for (int y = area.y0 + first; y < area.y0 + end; ++y)
                for (int c = 0; c < channel_count(); ++c) {
                    role_row(role, y, c, scratch);
                    for (int x = area.x0; x <= area.x1; ++x) {
                        band_low = std::min(band_low, scratch.m[std::size_t(x)]);
                        band_high = std::max(band_high, scratch.m[std::size_t(x)]);
                    }
                }
            const std::lock_guard lock(together);
            low = std::min(low, band_low);
            high = std::max(high, band_high);
        });
        if (low <= high) ranges_[role] = {low, high};
    }
}

BytePanes Lab::thresholded_panes() const {
    BytePanes out;
    if (!setup_.pair())
        out[Role::Result] = setup_.rank ? rank_pane() : kernel_pane(Role::Result);
    else if (setup_.g_from == GFrom::Sums)
        out[Role::G] = kernel_pane(Role::G);
    else
        pair_panes(out[Role::Gx], out[Role::Gy], out[Role::G]);
    return out;
}

std::array<std::uint64_t, 256> Lab::thresholded_histogram() const {
    return strongest_histogram(thresholded_panes().at(setup_.pair() ? Role::G : Role::Result));
}

BytePanes Lab::byte_panes(BytePanes made) const {
    return byte_panes(std::move(made), {});
}

BytePanes Lab::byte_panes(BytePanes made, const RgbPlaces& places) const {
    BytePanes out = std::move(made);
    const int w = source_->width, h = source_->height;
    // Some may be made already, when Otsu's threshold was chosen from them.
    const auto missing = [&out](Role role) { return out.find(role) == out.end(); };
    // The pane the threshold reads stays in planes, as threshold_row() reads it.
    const Role thresholded = setup_.pair() ? Role::G : Role::Result;
    const auto places_for = [&](Role role) {
        return setup_.threshold && role == thresholded ? RgbPlaces() : places;
    };
    if (setup_.pair()) {
        if (setup_.g_from == GFrom::Sums) {
            for (const Role role : {Role::Gx, Role::Gy, Role::G})
                if (missing(role)) out[role] = kernel_pane(role, places_for(role));
        } else if (missing(Role::G)) {
            pair_panes(out[Role::Gx], out[Role::Gy], out[Role::G], places_for(Role::G));
        }
        if (setup_.direction) {
            // A hue a pixel, by its own step, in bands.
            BytePane& pane = out[Role::Direction] = BytePane(w, h, 3);
            const Drawn area = drawn_area(Role::Direction);
            std::tie(pane.x0, pane.x1, pane.y0, pane.y1) =
                std::tie(area.x0, area.x1, area.y0, area.y1);
            if (area.x0 <= area.x1)
                in_bands(std::max(0, area.y1 - area.y0 + 1), [&](int first, int end) {
                    for (int y = area.y0 + first; y < area.y0 + end; ++y)
                        for (int x = area.x0; x <= area.x1; ++x) {
                            const auto c = channels_of(direction_pixel(x, y));
                            for (int channel = 0; channel < 3; ++channel)
                                pane.row(channel, y)[x] = std::uint8_t(c[std::size_t(channel)]);
                        }
                });
        }
    } else if (missing(Role::Result)) {
        out[Role::Result] =
            setup_.rank ? rank_pane() : kernel_pane(Role::Result, places_for(Role::Result));
    }
    if (setup_.threshold) {
        // White where a channel of the result is at least T, as threshold_pixel() decides.
        const BytePane& result = out.at(setup_.pair() ? Role::G : Role::Result);
        BytePane& pane = out[Role::Threshold] = BytePane(w, h, 1);
        std::tie(pane.x0, pane.x1, pane.y0, pane.y1) =
            std::tie(result.x0, result.x1, result.y0, result.y1);
        const int t = *setup_.threshold;
        if (pane.x0 <= pane.x1)
            in_bands(std::max(0, pane.y1 - pane.y0 + 1), [&](int first, int end) {
                for (int y = pane.y0 + first; y < pane.y0 + end; ++y)
                    threshold_row(result, y, t, pane.row(0, y));
            });
    }
    if (setup_.zero_crossings && !setup_.pair()) out[Role::ZeroCrossings] = zero_crossing_pane();
    const std::vector<Role> shown = roles();
    for (const Role role : {Role::Response, Role::ResponseGx, Role::ResponseGy}) {
        if (std::find(shown.begin(), shown.end(), role) == shown.end()) continue;
        const Response& r = response_of(role);
        BytePane& pane = out[role] = BytePane(Response::Side, Response::Side, 1);
        std::tie(pane.x0, pane.x1, pane.y0, pane.y1) =
            std::tuple(0, Response::Side - 1, 0, Response::Side - 1);
        std::copy(r.bytes.begin(), r.bytes.end(), pane.bytes.data());
    }
    return out;
}

std::map<Role, Picture> Lab::panes() const {
    std::map<Role, Picture> out;
    out[Role::Source] = *source_;
    for (const auto& [role, pane] : byte_panes()) out[role] = pane.picture();
    return out;
}

}  // namespace kernels

// The lab's panes in bulk: the same arithmetic as the per-pixel steps in lab.cpp, a row at a time
// and in bands on every core, in loops the compiler can vectorise. A test keeps the two equal.
#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "bands.h"
#include "lab.h"

namespace kernels {

namespace {

// Rounding as divide() does it, by a double division: every sum and divisor the lab allows is
// far inside a double's exact integers, and a quotient's distance to the next whole number is at
// least 1 / divisor, far above a double's error, so truncating the quotient is exact.
void divide_row(int* values, int count, int divisor, Rounding rounding) {
    if (divisor == 1) return;
    const double d = divisor;
    if (rounding == Rounding::TowardZero) {
        for (int i = 0; i < count; ++i) values[i] = int(double(values[i]) / d);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int v = values[i];
        const int magnitude = int((2.0 * std::abs(v) + d) / (2.0 * d));
        values[i] = v < 0 ? -magnitude : magnitude;
    }
}

void magnitude_row(Magnitude kind, const int* gx, const int* gy, int* out, int count) {
    switch (kind) {
        case Magnitude::Sum:
            for (int i = 0; i < count; ++i) out[i] = std::abs(gx[i]) + std::abs(gy[i]);
            return;
        case Magnitude::Max:
            for (int i = 0; i < count; ++i) out[i] = std::max(std::abs(gx[i]), std::abs(gy[i]));
            return;
        case Magnitude::Euclid:
            for (int i = 0; i < count; ++i) out[i] = magnitude_of(kind, gx[i], gy[i]);
            return;
    }
}

// A channel's row of bytes into the packed pane row: a grey picture's one channel is all three.
void pack_channel(const std::uint8_t* bytes, ColourValue* row, int count, int channel, bool grey) {
    if (grey) {
        for (int i = 0; i < count; ++i) row[i] = ColourValue(bytes[i]) * 0x010101;
        return;
    }
    const int shift = 8 * channel;
    if (channel == 0)
        for (int i = 0; i < count; ++i) row[i] = ColourValue(bytes[i]);
    else
        for (int i = 0; i < count; ++i) row[i] |= ColourValue(bytes[i]) << shift;
}

}  // namespace

// What a row's kernel sums need beside them, a row of each, per band.
struct Lab::Scratch {
    std::vector<std::uint8_t> padded, bytes;
    std::vector<int> a, b, m;
    explicit Scratch(int width)
        : padded(std::size_t(width + 2 * MaxSide)),
          bytes(std::size_t(width)),
          a(std::size_t(width)),
          b(std::size_t(width)),
          m(std::size_t(width)) {}
};

void Lab::row_sums(const Kernel& kernel, int y, int channel, int* out, std::uint8_t* padded) const {
    const int w = source_.width;
    const std::uint8_t* plane = planes_[std::size_t(channel)].data();
    std::fill(out, out + w, 0);
    for (int row = 0; row < kernel.height; ++row) {
        const int from_y = look_up(y_from_, y - kernel.anchor_y + row);
        // The row as the kernel's cells see it: padded[i] is the source at x = i − anchor.
        const int pad = kernel.width - 1;
        if (from_y < 0) {
            std::fill(padded, padded + w + pad,
                      std::uint8_t(from_y == Constant ? outside_value_ : 0));
        } else {
            const std::uint8_t* line = plane + std::size_t(from_y) * std::size_t(w);
            std::copy(line, line + w, padded + kernel.anchor_x);
            for (int i = 0; i < w + pad; ++i) {
                if (i == kernel.anchor_x) i += w;
                if (i >= w + pad) break;
                const int from_x = look_up(x_from_, i - kernel.anchor_x);
                padded[i] = from_x >= 0 ? line[from_x]
                                        : std::uint8_t(from_x == Constant ? outside_value_ : 0);
            }
        }
        for (int column = 0; column < kernel.width; ++column) {
            const int weight = kernel.at(column, row);
            if (weight == 0) continue;
            const std::uint8_t* cells = padded + column;
            for (int x = 0; x < w; ++x) out[x] += weight * cells[x];
        }
    }
    divide_row(out, w, setup_.divisor, setup_.rounding);
}

// One row of a result pane's values before the mapping, into `scratch.m`: the divided sums, or
// for G from the sums their magnitude.
void Lab::role_row(Role role, int y, int channel, Scratch& scratch) const {
    if (role == Role::G) {
        row_sums(setup_.x, y, channel, scratch.a.data(), scratch.padded.data());
        row_sums(*setup_.y, y, channel, scratch.b.data(), scratch.padded.data());
        magnitude_row(setup_.magnitude, scratch.a.data(), scratch.b.data(), scratch.m.data(),
                      source_.width);
    } else {
        row_sums(kernel_of(role), y, channel, scratch.m.data(), scratch.padded.data());
    }
}

Lab::Drawn Lab::drawn_area(const Kernel& kernel) const {
    Drawn area{setup_.start, source_.width - 1, setup_.start, source_.height - 1};
    if (setup_.border == Border::Undrawn) {
        area.x0 = std::max(area.x0, kernel.anchor_x);
        area.y0 = std::max(area.y0, kernel.anchor_y);
        area.x1 = std::min(area.x1, source_.width - kernel.width + kernel.anchor_x);
        area.y1 = std::min(area.y1, source_.height - kernel.height + kernel.anchor_y);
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

// A row of values mapped as map() maps one, and cut to bytes.
void to_bytes(Mapping mapping, std::pair<int, int> range, const int* values, std::uint8_t* bytes,
              int w) {
    const auto cut = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    switch (mapping) {
        case Mapping::Absolute:
            for (int x = 0; x < w; ++x) bytes[x] = cut(std::abs(values[x]));
            break;
        case Mapping::Clamp:
            for (int x = 0; x < w; ++x) bytes[x] = cut(values[x]);
            break;
        case Mapping::Offset:
            for (int x = 0; x < w; ++x) bytes[x] = cut(values[x] + 128);
            break;
        case Mapping::Stretch:
            for (int x = 0; x < w; ++x)
                bytes[x] = cut(stretched(values[x], range.first, range.second));
            break;
    }
}

}  // namespace

// A result pane (Result, Gx, Gy, or G from the sums), mapped as map() maps one value.
Picture Lab::kernel_pane(Role role) const {
    const int w = source_.width;
    Picture pane(w, source_.height, NoPixel);
    const Drawn area = drawn_area(role);
    if (area.x1 < area.x0 || area.y1 < area.y0) return pane;
    const auto range = ranges_.find(role);
    const std::pair<int, int> low_high = range == ranges_.end() ? std::pair(0, 0) : range->second;
    in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
        Scratch scratch(w);
        for (int y = area.y0 + first; y < area.y0 + end; ++y) {
            ColourValue* row = &pane.at(0, y);
            for (int c = 0; c < channel_count(); ++c) {
                role_row(role, y, c, scratch);
                to_bytes(setup_.mapping, low_high, scratch.m.data(), scratch.bytes.data(), w);
                pack_channel(scratch.bytes.data(), row, w, c, grey_);
            }
            std::fill(row, row + area.x0, NoPixel);
            std::fill(row + area.x1 + 1, row + w, NoPixel);
        }
    });
    return pane;
}

// Gx, Gy and G from their bytes in one pass over the rows, as the design reads its Gx and Gy
// panes back: each byte's channels added up (or as the magnitude says) and cut at 255.
void Lab::pair_panes(Picture& gx_pane, Picture& gy_pane, Picture& g_pane) const {
    const int w = source_.width, h = source_.height;
    gx_pane = Picture(w, h, NoPixel);
    gy_pane = Picture(w, h, NoPixel);
    g_pane = Picture(w, h, NoPixel);
    const Drawn ax = drawn_area(Role::Gx), ay = drawn_area(Role::Gy), ag = drawn_area(Role::G);
    const auto range_of = [this](Role role) {
        const auto found = ranges_.find(role);
        return found == ranges_.end() ? std::pair(0, 0) : found->second;
    };
    const auto rx = range_of(Role::Gx), ry = range_of(Role::Gy);
    in_bands(h, [&](int first, int end) {
        Scratch scratch(w);
        std::vector<std::uint8_t> bx(std::size_t(w), 0), by(std::size_t(w), 0),
            bg(std::size_t(w), 0);
        for (int y = first; y < end; ++y) {
            const bool in_x = y >= ax.y0 && y <= ax.y1 && ax.x0 <= ax.x1;
            const bool in_y = y >= ay.y0 && y <= ay.y1 && ay.x0 <= ay.x1;
            const bool in_g = y >= ag.y0 && y <= ag.y1 && ag.x0 <= ag.x1;
            ColourValue* row_x = &gx_pane.at(0, y);
            ColourValue* row_y = &gy_pane.at(0, y);
            ColourValue* row_g = &g_pane.at(0, y);
            for (int c = 0; c < channel_count(); ++c) {
                if (in_x) {
                    row_sums(setup_.x, y, c, scratch.a.data(), scratch.padded.data());
                    to_bytes(setup_.mapping, rx, scratch.a.data(), bx.data(), w);
                    pack_channel(bx.data(), row_x, w, c, grey_);
                }
                if (in_y) {
                    row_sums(*setup_.y, y, c, scratch.b.data(), scratch.padded.data());
                    to_bytes(setup_.mapping, ry, scratch.b.data(), by.data(), w);
                    pack_channel(by.data(), row_y, w, c, grey_);
                }
                if (in_g) {
                    switch (setup_.magnitude) {
                        case Magnitude::Sum:
                            for (int x = 0; x < w; ++x)
                                bg[std::size_t(x)] = std::uint8_t(std::min(
                                    255, int(bx[std::size_t(x)]) + int(by[std::size_t(x)])));
                            break;
                        case Magnitude::Max:
                            for (int x = 0; x < w; ++x)
                                bg[std::size_t(x)] =
                                    std::max(bx[std::size_t(x)], by[std::size_t(x)]);
                            break;
                        case Magnitude::Euclid:
                            for (int x = 0; x < w; ++x)
                                bg[std::size_t(x)] = std::uint8_t(std::min(
                                    255, magnitude_of(Magnitude::Euclid, bx[std::size_t(x)],
                                                      by[std::size_t(x)])));
                            break;
                    }
                    pack_channel(bg.data(), row_g, w, c, grey_);
                }
            }
            const auto blank_outside = [w](ColourValue* row, const Drawn& area, bool in) {
                if (!in) return std::fill(row, row + w, NoPixel);
                std::fill(row, row + area.x0, NoPixel);
                std::fill(row + area.x1 + 1, row + w, NoPixel);
            };
            blank_outside(row_x, ax, in_x);
            blank_outside(row_y, ay, in_y);
            blank_outside(row_g, ag, in_g);
        }
    });
}

void Lab::find_stretch_ranges() {
    if (setup_.mapping != Mapping::Stretch) return;
    std::vector<Role> stretched_roles;
    if (setup_.pair()) {
        stretched_roles = {Role::Gx, Role::Gy};
        if (setup_.g_from == GFrom::Sums) stretched_roles.push_back(Role::G);
    } else {
        stretched_roles = {Role::Result};
    }
    const int w = source_.width;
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

std::map<Role, Picture> Lab::panes() const {
    std::map<Role, Picture> out;
    const int w = source_.width, h = source_.height;
    out[Role::Source] = source_;
    // The panes that read other panes, pixel by pixel on their own steps, in bands.
    const auto whole = [&](Role role, auto pixel) {
        Picture pane(w, h, NoPixel);
        const Drawn area = drawn_area(role);
        if (area.x1 < area.x0 || area.y1 < area.y0) return pane;
        in_bands(area.y1 - area.y0 + 1, [&](int first, int end) {
            for (int y = area.y0 + first; y < area.y0 + end; ++y)
                for (int x = area.x0; x <= area.x1; ++x) pane.at(x, y) = pixel(x, y);
        });
        return pane;
    };
    if (setup_.pair()) {
        if (setup_.g_from == GFrom::Sums) {
            out[Role::Gx] = kernel_pane(Role::Gx);
            out[Role::Gy] = kernel_pane(Role::Gy);
            out[Role::G] = kernel_pane(Role::G);
        } else if (grey_) {
            pair_panes(out[Role::Gx], out[Role::Gy], out[Role::G]);
        } else {
            out[Role::Gx] = kernel_pane(Role::Gx);
            out[Role::Gy] = kernel_pane(Role::Gy);
            const Picture &gx = out[Role::Gx], &gy = out[Role::Gy];
            out[Role::G] = whole(Role::G, [&](int x, int y) {
                const ColourValue a = gx.at(x, y), b = gy.at(x, y);
                if (a == NoPixel || b == NoPixel) return NoPixel;
                const auto ca = channels_of(a), cb = channels_of(b);
                std::array<int, 3> bytes{};
                for (int c = 0; c < 3; ++c)
                    bytes[std::size_t(c)] = std::min(
                        magnitude_of(setup_.magnitude, ca[std::size_t(c)], cb[std::size_t(c)]),
                        255);
                return pack(bytes);
            });
        }
        if (setup_.direction)
            out[Role::Direction] =
                whole(Role::Direction, [&](int x, int y) { return direction_pixel(x, y); });
    } else {
        out[Role::Result] = kernel_pane(Role::Result);
    }
    if (setup_.threshold) {
        const Picture& result = out[setup_.pair() ? Role::G : Role::Result];
        out[Role::Threshold] = whole(
            Role::Threshold, [&](int x, int y) { return threshold_pixel(result.at(x, y), x, y); });
    }
    return out;
}

}  // namespace kernels

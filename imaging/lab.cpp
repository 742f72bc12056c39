/*
 * Computes the kernel lab's panes pixel by pixel and, when given a Recorder, notes the steps that
 * led to each value. Building a Lab settles the source, with noise if asked, and prepares its
 * channel planes, taps, border map and any responses, then the stretch ranges and last the Otsu
 * threshold, which needs finished panes. pixel then goes by role: kernel panes run through sums
 * and map, or through rank_pixel, while G and the threshold take other panes' pixels from the
 * caller's reader. NoPixel or an empty optional marks a place that is not drawn. The planes of two
 * recent pictures are shared between Labs under a mutex.
 */
#include "lab.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "bands.h"
#include "recorder.h"

namespace kernels {

namespace {

using Quantity = Recorder::Quantity;

}  // namespace

// Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, ignores the top byte, and
// packs them again with red lowest: 0xFF112233 becomes 0x332211. The arrays must not overlap, as
// __restrict promises. The result is 0 exactly when every pixel of the row is grey.
EDGELAB_VECTOR_CLONES unsigned split_row(const std::uint32_t* __restrict argb, int count,
                                         ColourValue* __restrict pixels,
                                         std::uint8_t* __restrict red,
                                         std::uint8_t* __restrict green,
                                         std::uint8_t* __restrict blue) {
    unsigned differ = 0;
    for (int x = 0; x < count; ++x) {
        const std::uint32_t c = argb[x];
        const std::uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        red[x] = std::uint8_t(r);
        green[x] = std::uint8_t(g);
        blue[x] = std::uint8_t(b);
        pixels[x] = ColourValue(r | g << 8 | b << 16);
        // Both differences are 0 only when r, g and b are equal. Gathering them with OR keeps a
        // branch out of the loop.
        differ |= (r ^ g) | (g ^ b);
    }
    return differ;
}

EDGELAB_VECTOR_CLONES void grey_row(const std::uint8_t* __restrict grey, int count,
                                    ColourValue* __restrict pixels,
                                    std::uint8_t* __restrict plane) {
    for (int x = 0; x < count; ++x) {
        plane[x] = grey[x];
        // The product repeats the byte in all three channels, 0x7F becoming 0x7F7F7F; a byte is
        // too small to carry into the next.
        pixels[x] = ColourValue(grey[x]) * 0x010101;
    }
}

// Two passes over the picture: the first settles whether it is grey, the second fills one plane
// for each channel that channel_count reports.
std::shared_ptr<const SourcePlanes> SourcePlanes::of(const Picture& picture) {
    auto made = std::make_shared<SourcePlanes>();
    const ColourValue* pixels = picture.pixels.data();
    const std::size_t count = picture.pixels.size();
    const auto w = std::size_t(picture.width);
    // Grey where every pixel's channels agree: each band's rows in one pass the vectoriser
    // takes, with no early way out to stop it.
    std::atomic<ColourValue> differ{0};
    in_bands(picture.height, [&](int first, int end) {
        // Each band gathers in a variable of its own and touches the shared atomic once, at its
        // end. The low byte of the masked value is red ^ green and the next is green ^ blue:
        // 0x050505 gives 0, while 0x050506 gives 0x0003.
        ColourValue band = 0;
        for (std::size_t i = std::size_t(first) * w; i < std::size_t(end) * w; ++i)
            band |= (pixels[i] ^ (pixels[i] >> 8)) & 0xFFFF;
        differ.fetch_or(band);
    });
    made->grey = differ.load() == 0;
    // The planes get their full size before the bands start, so each band writes its own rows and
    // nothing is reallocated under another.
    for (int c = 0; c < made->channel_count(); ++c) made->planes[std::size_t(c)].resize(count);
    in_bands(picture.height, [&](int first, int end) {
        for (int c = 0; c < made->channel_count(); ++c) {
            std::uint8_t* to = made->planes[std::size_t(c)].data();
            // Channel c starts at bit 8c and the cast drops what lies above it: 0x332211 puts 0x11
            // in plane 0, 0x22 in plane 1 and 0x33 in plane 2.
            const int shift = 8 * c;
            for (std::size_t i = std::size_t(first) * w; i < std::size_t(end) * w; ++i)
                to[i] = std::uint8_t(pixels[i] >> shift);
        }
    });
    return made;
}

namespace {

// The planes of the last two pictures asked of (an edit's source, and the grey made of it for
// the zero crossings), held while each picture lives: an edit makes a Lab of the same picture
// again, and its planes would be the same bytes.
struct KeptPlanes {
    // Weak, so that being remembered here does not keep a picture alive; the planes are held
    // strongly.
    std::weak_ptr<const Picture> picture;
    std::shared_ptr<const SourcePlanes> planes;
};
// Must be held for every look at kept_planes or change to it.
std::mutex kept_planes_guard;
std::array<KeptPlanes, 2> kept_planes;  // the most recent first

}  // namespace

// Puts the new entry first and drops the older of the two. It does not look for the picture among
// those held, so keeping the same one twice would fill both slots with it.
void SourcePlanes::keep(const std::shared_ptr<const Picture>& picture,
                        std::shared_ptr<const SourcePlanes> planes) {
    // Its place above the lock matters: locals are destroyed in reverse order, so the mutex is
    // released before the planes are.
    std::shared_ptr<const SourcePlanes> let_go;  // freed outside the lock
    const std::lock_guard lock(kept_planes_guard);
    let_go = std::move(kept_planes[1].planes);
    kept_planes[1] = std::move(kept_planes[0]);
    kept_planes[0] = {picture, std::move(planes)};
}

// Without this call the planes of a dead picture would stay in memory until a later request or
// keep pushed them out.
void SourcePlanes::let_go_of_gone() {
    std::array<std::shared_ptr<const SourcePlanes>, 2> let_go;  // freed outside the lock
    const std::lock_guard lock(kept_planes_guard);
    for (std::size_t i = 0; i < kept_planes.size(); ++i)
        if (kept_planes[i].picture.expired()) {
            let_go[i] = std::move(kept_planes[i].planes);
            kept_planes[i] = {};
        }
    // The one held, first.
    if (!kept_planes[0].planes) std::swap(kept_planes[0], kept_planes[1]);
}

// A picture is known by its pointer, not by its pixels, so an equal copy is split afresh. The
// planes are made with the mutex free; two threads asking for a new picture at once may both make
// them, with the same bytes.
std::shared_ptr<const SourcePlanes> SourcePlanes::of(
    const std::shared_ptr<const Picture>& picture) {
    std::array<std::shared_ptr<const SourcePlanes>, 2> let_go;  // freed outside the lock
    {
        const std::lock_guard lock(kept_planes_guard);
        for (std::size_t i = 0; i < kept_planes.size(); ++i) {
            // A dead picture's weak pointer locks to null, so a new picture that happens to lie at
            // the old address is not mistaken for it.
            const std::shared_ptr<const Picture> held = kept_planes[i].picture.lock();
            if (held && held == picture) {
                // A hit moves to the front, which leaves the other picture as the one to be
                // replaced next.
                std::swap(kept_planes[0], kept_planes[i]);
                return kept_planes[0].planes;
            }
            // A picture gone, or the older one, which the new one takes the place of.
            if (!held || i == kept_planes.size() - 1) {
                let_go[i] = std::move(kept_planes[i].planes);
                kept_planes[i] = {};
            }
        }
    }
    // Releases the displaced planes before the new ones are allocated, so that this cache does not
    // hold both sets at the peak.
    let_go = {};
    auto made = of(*picture);
    keep(picture, made);
    return made;
}

// The copy gets a pointer of its own, so its planes are never found among the kept ones. Callers
// that build Labs of one picture repeatedly gain from the shared_ptr constructor.
Lab::Lab(Setup setup, const Picture& source)
    : Lab(std::move(setup), std::make_shared<const Picture>(source)) {}

// The setup is not checked here, so it has to have passed setup_fault. source_ is initialised from
// setup_, which must therefore be declared before it in the class. Without noise the caller's
// picture is shared, and its kept planes can be found again; with noise it is a new picture. made,
// if not null, is filled only when an Otsu threshold is asked for.
Lab::Lab(Setup setup, std::shared_ptr<const Picture> source, BytePanes* made)
    : setup_(std::move(setup)),
      source_(setup_.noise.kind == NoiseKind::None || setup_.noise.amount == 0
                  ? std::move(source)
                  : std::make_shared<const Picture>(with_noise(*source, setup_.noise))) {
    source_planes_ = SourcePlanes::of(source_);
    grey_ = source_planes_->grey;
    const ColourValue* pixels = source_->pixels.data();
    const std::size_t count = source_->pixels.size();
    // The taps are worked out for this source's width and would address the wrong pixels in a
    // picture of another width.
    taps_x_ = kernels::taps_of(setup_.x, source_->width);
    if (setup_.y) taps_y_ = kernels::taps_of(*setup_.y, source_->width);
    borders_ = BorderMap(setup_.border, source_->width, source_->height);
    // A grey source needs no second Lab, since (3v + 1) / 3 is v again and its first channel
    // already holds the wanted sum.
    if (setup_.zero_crossings && !grey_) {
        // The zero crossings are of one sum a pixel: the kernel laid over the grey of each pixel,
        // (R + G + B) / 3 rounded to the nearest.
        Picture grey(source_->width, source_->height);
        for (std::size_t i = 0; i < count; ++i) {
            const auto c = channels_of(pixels[i]);
            // Adding 1 before the division rounds to the nearest, as thirds have no halves: a
            // total of 4 gives 5 / 3 = 1, and 5 gives 6 / 3 = 2.
            const int v = (c[0] + c[1] + c[2] + 1) / 3;
            grey.pixels[i] = pack({v, v, v});
        }
        // Carries over just what shapes a sum. Zero crossings stay unset, so the inner Lab makes
        // no further one, and the noise is left out because source_ already contains it.
        Setup plain;
        plain.x = setup_.x;
        plain.divisor = setup_.divisor;
        plain.rounding = setup_.rounding;
        plain.border = setup_.border;
        plain.start = setup_.start;
        grey_lab_ = std::make_shared<const Lab>(plain, std::make_shared<const Picture>(grey));
    }
    if (setup_.response) {
        response_x_ = response(setup_.x, setup_.divisor);
        if (setup_.y) response_y_ = response(*setup_.y, setup_.divisor);
    }
    // The network is built for the number of weights that are not 0, which is the size of the
    // neighbourhood. rank_pixel does not use it and sorts instead.
    if (setup_.rank == Rank::Median) {
        int cells = 0;
        for (const int weight : setup_.x.weights) cells += weight != 0;
        if (cells > 0) network_ = sorting_network(cells, rank_place(Rank::Median, cells));
    }
    // This has to come before any pane is mapped: map takes its range from range_of, which answers
    // 0, 0 for a role with none stored.
    find_stretch_ranges();
    if (setup_.otsu) {
        // Choosing the threshold takes whole panes, so they are handed on through made and the
        // caller need not compute them again.
        BytePanes panes = thresholded_panes();
        // Stored in the setup, replacing any threshold given there, so that roles and
        // threshold_pixel treat it like one typed in. The histogram is of the pane that role_pixel
        // thresholds: G for a pair, otherwise the result.
        setup_.threshold =
            otsu_threshold(strongest_histogram(panes.at(setup_.pair() ? Role::G : Role::Result)));
        if (made) *made = std::move(panes);
    }
}

std::vector<Role> Lab::roles() const {
    std::vector<Role> roles{Role::Source};
    if (setup_.pair())
        roles.insert(roles.end(), {Role::Gx, Role::Gy, Role::G});
    else
        roles.push_back(Role::Result);
    // This covers Otsu's threshold too, which the constructor has stored by now.
    if (setup_.threshold) roles.push_back(Role::Threshold);
    if (setup_.pair() && setup_.direction) roles.push_back(Role::Direction);
    if (setup_.zero_crossings && !setup_.pair()) roles.push_back(Role::ZeroCrossings);
    if (setup_.response && setup_.pair())
        roles.insert(roles.end(), {Role::ResponseGx, Role::ResponseGy});
    else if (setup_.response)
        roles.push_back(Role::Response);
    return roles;
}

// A response pane has a fixed square size whatever the picture's; the others match the source.
std::pair<int, int> Lab::pane_size(Role role) const {
    if (role == Role::Response || role == Role::ResponseGx || role == Role::ResponseGy)
        return {Response::Side, Response::Side};
    return {source_->width, source_->height};
}

// The kernel's taps over the source; the setup's own kernels' are worked out once.
const std::vector<Tap>& Lab::taps_of(const Kernel& kernel, std::vector<Tap>& spare) const {
    // The kernels are compared by address, so a copy of the setup's kernel is worked out again.
    // The result may refer to spare, which must then outlive its use. An empty stored list also
    // takes that way.
    if (&kernel == &setup_.x && !taps_x_.empty()) return taps_x_;
    if (setup_.y && &kernel == &*setup_.y && !taps_y_.empty()) return taps_y_;
    spare = kernels::taps_of(kernel, source_->width);
    return spare;
}

bool Lab::drawn(const Kernel& kernel, int x, int y) const {
    // Places outside the picture are simply not drawn, so a caller may ask about any coordinates.
    if (x < setup_.start || y < setup_.start || !source_->contains(x, y)) return false;
    if (setup_.border != Border::Undrawn) return true;
    // Without a border rule the whole window has to fit. For a 3 × 3 kernel anchored at its middle
    // on a picture 10 wide, x = 0 starts at −1 and fails, x = 8 ends at 7 + 3 = 10 and fits, and x
    // = 9 ends at 11 and fails.
    const int left = x - kernel.anchor_x, top = y - kernel.anchor_y;
    return left >= 0 && top >= 0 && left + kernel.width <= source_->width &&
           top + kernel.height <= source_->height;
}

bool Lab::drawn(Role role, int x, int y) const {
    switch (role) {
        case Role::Result:
        case Role::Gx:
        case Role::Gy:
            return drawn(kernel_of(role), x, y);
        case Role::G:
        case Role::Direction:
            // The two kernels may differ in size and anchor, so G needs both to be drawn. pair()
            // comes first because *setup_.y must not be read when empty.
            return setup_.pair() && drawn(setup_.x, x, y) && drawn(*setup_.y, x, y);
        case Role::Threshold:
            return drawn(setup_.pair() ? Role::G : Role::Result, x, y);
        case Role::ZeroCrossings:
            return setup_.zero_crossings && !setup_.pair() && drawn(setup_.x, x, y);
        case Role::Response:
        case Role::ResponseGx:
        case Role::ResponseGy:
            return x >= 0 && y >= 0 && x < Response::Side && y < Response::Side;
        default:
            return source_->contains(x, y);
    }
}

const Kernel& Lab::kernel_of(Role role) const {
    // Gy without a second kernel falls back to the first, so an empty optional is never
    // dereferenced.
    return role == Role::Gy && setup_.y ? *setup_.y : setup_.x;
}

// The weighted sum (weighted_sum.h) of one pixel, noting each row's products and their total.
std::optional<std::array<int, 3>> Lab::sums(const Kernel& kernel, int x, int y,
                                            Recorder* recorder) const {
    if (!drawn(kernel, x, y)) return std::nullopt;
    const int left = x - kernel.anchor_x, top = y - kernel.anchor_y;
    // When the whole window lies in the picture no cell needs the border map, and addressing by
    // offset stays within the plane.
    const bool inside = left >= 0 && top >= 0 && left + kernel.width <= source_->width &&
                        top + kernel.height <= source_->height;

    // A kernel within the limits sums to at most 49 × 99 × 255 = 1,237,005 in size for byte
    // values, so the casts to int below lose nothing.
    std::array<long, 3> total{};
    if (inside && !recorder) {
        // The common case, read straight from the source: the same sum, its zero weights
        // skipped, and a grey picture's channels worked once.
        std::vector<Tap> spare;
        const std::vector<Tap>& taps = taps_of(kernel, spare);
        // The index of the window's top left pixel, from which the taps count.
        const int base = top * source_->width + left;
        for (int c = 0; c < (grey_ ? 1 : 3); ++c)
            total[std::size_t(c)] = tap_sum(taps, plane(c) + base);
        if (grey_) total[1] = total[2] = total[0];
    } else {
        // Near the border, or when explaining, every cell is read one by one through cell, zero
        // weights included, so that the notes show the full kernel.
        if (recorder) recorder->border = int(setup_.border);
        std::array<std::vector<int>, 3> row_sums;
        for (int row = 0; row < kernel.height; ++row) {
            const int sy = top + row;
            std::array<std::vector<int>, 3> products;
            std::array<long, 3> row_total{};
            for (int column = 0; column < kernel.width; ++column) {
                const std::array<int, 3> value = cell(left + column, sy, recorder);
                const int weight = kernel.at(column, row);
                for (int c = 0; c < 3; ++c) row_total[c] += long(weight) * value[c];
                if (!recorder) continue;
                recorder->weigh({weight});
                // The operands are a flat list of weight and value pairs. The row 1 0 -1 over 10,
                // 20, 30 is noted as 1, 10, 0, 20, -1, 30 with the total −20.
                for (int c = 0; c < 3; ++c)
                    products[c].insert(products[c].end(), {weight, value[c]});
            }
            for (int c = 0; c < 3; ++c) {
                total[c] += row_total[c];
                if (!recorder) continue;
                recorder->note(Quantity::Products, c, products[c], int(row_total[c]));
                row_sums[c].push_back(int(row_total[c]));
            }
        }
        // A kernel of one row has its sum in that row's note already.
        if (recorder && kernel.height > 1)
            for (int c = 0; c < 3; ++c)
                recorder->note(Quantity::KernelSum, c, row_sums[c], int(total[c]));
    }

    std::array<int, 3> divided{};
    for (int c = 0; c < 3; ++c) {
        // The sum keeps its sign here. The rounding decides cases such as −7 / 2: −3 toward zero,
        // −4 to the nearest with halves away from zero. A divisor of 1 gets no note.
        divided[c] = divide(total[c], setup_.divisor, setup_.rounding);
        if (recorder && setup_.divisor != 1)
            recorder->note(setup_.rounding == Rounding::TowardZero ? Quantity::DividedTowardZero
                                                                   : Quantity::DividedNearest,
                           c, {int(total[c]), setup_.divisor}, divided[c]);
    }
    return divided;
}

std::array<int, 3> Lab::cell(int sx, int sy, Recorder* recorder) const {
    const int from_x = borders_.column(sx), from_y = borders_.row(sy);
    // A negative row or column from the border map means that no source pixel stands in for the
    // cell, and all three channels take the constant.
    const bool constant = from_x < 0 || from_y < 0;
    const int outside = borders_.outside();
    const std::array<int, 3> value =
        constant ? std::array<int, 3>{outside, outside, outside}
                 : channels_of(source_->pixels[std::size_t(from_y * source_->width + from_x)]);
    if (recorder) {
        // Inside this block outside is a bool that hides the int above. The recorder gets both the
        // place asked for and the place read, which differ where the border map redirects the
        // cell, and NoPixel as the colour at a place beyond the picture.
        const bool outside = !source_->contains(sx, sy);
        recorder->read_from(Role::Source, float(sx), float(sy), float(constant ? sx : from_x),
                            float(constant ? sy : from_y), outside ? NoPixel : source_->at(sx, sy));
        recorder->split({std::int16_t(value[0]), std::int16_t(value[1]), std::int16_t(value[2])});
    }
    return value;
}

// The neighbourhood's values in the order the kernel's rows and columns read them, sorted, and
// the rank's value of them.
ColourValue Lab::rank_pixel(int x, int y, Recorder* recorder) const {
    const Kernel& kernel = setup_.x;
    if (!setup_.rank || !drawn(kernel, x, y)) return NoPixel;
    if (recorder) recorder->border = int(setup_.border);
    std::array<std::vector<int>, 3> values;
    for (int row = 0; row < kernel.height; ++row)
        for (int column = 0; column < kernel.width; ++column) {
            if (kernel.at(column, row) == 0) continue;  // not in the neighbourhood
            const auto value =
                cell(x - kernel.anchor_x + column, y - kernel.anchor_y + row, recorder);
            if (recorder) recorder->weigh({1});
            for (int c = 0; c < 3; ++c) values[c].push_back(value[c]);
        }
    // One count serves all channels, since each cell adds a value to all three. setup_fault
    // refuses an all-zero kernel under a rank, so n is at least 1.
    const int n = int(values[0].size());
    const Rank rank = *setup_.rank;
    const int place = rank_place(rank, n);
    std::array<int, 3> chosen{};
    for (int c = 0; c < 3; ++c) {
        // A copy is sorted, as the neighbourhood is noted in reading order too. Each channel is
        // ranked alone, so the colour made may be one that no neighbour has. The median of 9, 3,
        // 7, 5 is 5, the lower middle of 3, 5, 7, 9.
        std::vector<int> sorted = values[c];
        std::sort(sorted.begin(), sorted.end());
        chosen[c] = ranked_value(rank, sorted);
        if (!recorder) continue;
        recorder->note(Quantity::Neighbourhood, c, values[c], n);
        // The ranked note starts with the rank and its place, and the sorted values follow.
        std::vector<int> operands{int(rank), place};
        operands.insert(operands.end(), sorted.begin(), sorted.end());
        recorder->note(Quantity::Ranked, c, std::move(operands), chosen[c]);
    }
    return pack(chosen);
}

// Gives the divided sum before any mapping, with its sign. Channel 0 is enough when zero crossings
// are asked for: either the source is grey or grey_lab_ works on a grey picture of it.
std::optional<int> Lab::signed_sum(int x, int y, Recorder* recorder) const {
    const Lab& on = grey_lab_ ? *grey_lab_ : *this;
    const auto s = on.sums(on.setup_.x, x, y, recorder);
    if (!s) return std::nullopt;
    return (*s)[0];
}

ColourValue Lab::zero_crossing_pixel(int x, int y, Recorder* recorder) const {
    // This check also makes the dereference below valid, as it asks for the same kernel to be
    // drawn at the same place.
    if (!drawn(Role::ZeroCrossings, x, y)) return NoPixel;
    const int here = *signed_sum(x, y, recorder);
    const int step = *setup_.zero_crossings;
    // The layout is the sum, the step, whether a grey was made, and the crossing's index, −1 until
    // it is known; then each neighbour adds a flag for being there and its sum, 0 if absent.
    std::vector<int> operands{here, step, grey_lab_ ? 1 : 0, -1};
    // The neighbours inside the picture whose sums are drawn.
    std::array<std::optional<int>, 4> there;
    for (std::size_t i = 0; i < there.size(); ++i) {
        const auto [dx, dy] = CrossingNeighbours[i];
        // The recorder is not passed on, so that the cells noted are those of the centre pixel's
        // sum alone.
        if (source_->contains(x + dx, y + dy)) there[i] = signed_sum(x + dx, y + dy);
        operands.insert(operands.end(), {there[i] ? 1 : 0, there[i].value_or(0)});
    }
    const int crossing = first_crossing(here, there, step);
    operands[3] = crossing;
    const int byte = crossing >= 0 ? 255 : 0;
    if (recorder)
        for (int c = 0; c < 3; ++c) recorder->note(Quantity::ZeroCrossing, c, operands, byte);
    return pack({byte, byte, byte});
}

// The response asked for must exist, as the optional is dereferenced unchecked; response_pixel
// makes sure of it first.
const Response& Lab::response_of(Role role) const {
    return role == Role::ResponseGy ? *response_y_ : *response_x_;
}

ColourValue Lab::response_pixel(Role role, int x, int y, Recorder* recorder) const {
    const bool asked = role == Role::ResponseGy ? response_y_.has_value() : response_x_.has_value();
    if (!asked || !drawn(role, x, y)) return NoPixel;
    const Response& r = response_of(role);
    const int byte = r.byte(x, y);
    if (recorder) {
        // The cell itself is what the panel shows around: the response, not the picture.
        recorder->read(role, float(x), float(y), pack({byte, byte, byte}));
        recorder->split({std::int16_t(byte), std::int16_t(byte), std::int16_t(byte)});
        // Noted once, under channel 0, since the three channels share one byte. The position goes
        // in as whole numbers, and the frequencies, the response and its largest value as further
        // figures.
        recorder->note(Quantity::Frequency, 0, {x, y}, byte,
                       {Response::frequency(x), Response::frequency(y), r.at(x, y), r.largest});
    }
    return pack({byte, byte, byte});
}

// Works in two steps, each with a note of its own: the setup's mapping, then the cut to a byte for
// values the mapping leaves out of range. The role matters only for its range, which the note of a
// stretch includes.
int Lab::map(Role role, int value, int channel, Recorder* recorder) const {
    const auto range = range_of(role);
    const int mapped = kernels::mapped(setup_.mapping, value, range);
    if (recorder) switch (setup_.mapping) {
            case Mapping::Absolute:
                recorder->note(Quantity::Absolute, channel, {value}, mapped);
                break;
            case Mapping::Clamp:
                recorder->note(Quantity::ClampedBelow, channel, {value}, mapped);
                break;
            case Mapping::Offset:
                recorder->note(Quantity::Offset, channel, {value}, mapped);
                break;
            case Mapping::Stretch:
                recorder->note(Quantity::Stretched, channel, {value, range.first, range.second},
                               mapped);
                break;
        }
    const int byte = cut_to_byte(mapped);
    if (recorder) recorder->note(Quantity::CutToByte, channel, {mapped}, byte);
    return byte;
}

std::pair<int, int> Lab::range_of(Role role) const {
    // A lookup with [] would insert missing roles and cannot be used in a const method; find
    // leaves the map alone.
    const auto found = ranges_.find(role);
    return found == ranges_.end() ? std::pair(0, 0) : found->second;
}

ColourValue Lab::kernel_pixel(Role role, int x, int y, Recorder* recorder) const {
    // A ranked value is a byte already, so it bypasses the division and map.
    if (setup_.rank && role == Role::Result) return rank_pixel(x, y, recorder);
    const auto divided = sums(kernel_of(role), x, y, recorder);
    if (!divided) return NoPixel;
    std::array<int, 3> bytes{};
    for (int c = 0; c < 3; ++c) bytes[c] = map(role, (*divided)[c], c, recorder);
    return pack(bytes);
}

std::array<int, 3> Lab::magnitude(const std::array<int, 3>& gx, const std::array<int, 3>& gy,
                                  int channel_count, Recorder* recorder) const {
    // Channels from channel_count on stay 0 and get no note.
    std::array<int, 3> m{};
    // Indexed by the setup's Magnitude, so the order must follow that enum.
    static constexpr Quantity noted[] = {Quantity::MagnitudeSum, Quantity::MagnitudeEuclid,
                                         Quantity::MagnitudeMax};
    for (int c = 0; c < channel_count; ++c) {
        m[c] = magnitude_of(setup_.magnitude, gx[c], gy[c]);
        const Quantity what = noted[int(setup_.magnitude)];
        if (recorder) recorder->note(what, c, {gx[c], gy[c]}, m[c]);
    }
    return m;
}

ColourValue Lab::g_pixel(ColourValue gx, ColourValue gy, int x, int y, Recorder* recorder) const {
    if (!setup_.pair()) return NoPixel;
    // gx and gy, the panes' finished bytes, matter only on this branch; the other works from fresh
    // sums and ignores them.
    if (setup_.g_from == GFrom::Panes) {
        // As the design reads its Gx and Gy panes back: their bytes, added up and cut at 255.
        if (gx == NoPixel || gy == NoPixel || !drawn(Role::G, x, y)) return NoPixel;
        if (recorder) {
            recorder->read(Role::Gx, float(x), float(y), gx);
            const auto a = channels_of(gx);
            recorder->split({std::int16_t(a[0]), std::int16_t(a[1]), std::int16_t(a[2])});
            recorder->read(Role::Gy, float(x), float(y), gy);
            const auto b = channels_of(gy);
            recorder->split({std::int16_t(b[0]), std::int16_t(b[1]), std::int16_t(b[2])});
            recorder->weigh({1, 1});
        }
        const auto m = magnitude(channels_of(gx), channels_of(gy), 3, recorder);
        std::array<int, 3> bytes{};
        for (int c = 0; c < 3; ++c) {
            // Bytes are never negative, so only the top needs a cut: 200 and 100 add up to 300 and
            // become 255. The setup's mapping is not applied again here.
            bytes[c] = std::min(m[c], 255);
            if (recorder) recorder->note(Quantity::CutToByte, c, {m[c]}, bytes[c]);
        }
        return pack(bytes);
    }
    // As textbooks do: from the divided sums, then mapped like a single result. How each sum
    // came about is its own pane's story; G notes only what it does with them.
    if (recorder) recorder->border = int(setup_.border);
    const auto sx = sums(setup_.x, x, y);
    const auto sy = sums(*setup_.y, x, y);
    if (!sx || !sy) return NoPixel;
    const auto m = magnitude(*sx, *sy, 3, recorder);
    std::array<int, 3> bytes{};
    for (int c = 0; c < 3; ++c) bytes[c] = map(Role::G, m[c], c, recorder);
    return pack(bytes);
}

ColourValue Lab::threshold_pixel(ColourValue result, int x, int y, Recorder* recorder) const {
    if (result == NoPixel || !setup_.threshold || !drawn(Role::Threshold, x, y)) return NoPixel;
    const auto c = channels_of(result);
    // The pixel is judged by its strongest channel, so 10, 200, 30 is compared as 200, and the
    // pane comes out the same in all three channels.
    const int strongest = std::max({c[0], c[1], c[2]});
    const int byte = thresholded(strongest, *setup_.threshold);
    if (recorder)
        for (int channel = 0; channel < 3; ++channel)
            recorder->note(Quantity::Thresholded, channel, {strongest, *setup_.threshold}, byte);
    return pack({byte, byte, byte});
}

std::optional<int> Lab::direction_degrees(int x, int y) const {
    if (!setup_.pair() || !drawn(Role::Direction, x, y)) return std::nullopt;
    const auto sx = sums(setup_.x, x, y), sy = sums(*setup_.y, x, y);
    if (!sx || !sy) return std::nullopt;
    // Adding the channels gives a coloured pixel a single direction. In a grey picture both totals
    // are three times one channel's, which leaves the angle unchanged.
    const double gx = (*sx)[0] + (*sx)[1] + (*sx)[2], gy = (*sy)[0] + (*sy)[1] + (*sy)[2];
    return whole_degrees(direction_angle(gx, gy));
}

ColourValue Lab::direction_pixel(int x, int y, Recorder* recorder) const {
    if (!setup_.pair()) return NoPixel;
    // The signed sums are used, not the Gx and Gy panes, whose bytes cannot tell a negative slope
    // from a positive one.
    const auto sx = sums(setup_.x, x, y), sy = sums(*setup_.y, x, y);
    if (!sx || !sy) return NoPixel;
    const double gx = (*sx)[0] + (*sx)[1] + (*sx)[2], gy = (*sy)[0] + (*sy)[1] + (*sy)[2];
    const double degrees = direction_angle(gx, gy);
    const double value = direction_strength(gx, gy);
    if (recorder) {
        recorder->border = int(setup_.border);
        for (int c = 0; c < 3; ++c)
            recorder->note(Quantity::DirectionHue, c, {}, int(std::lround(degrees)),
                           {gx, gy, degrees, value});
    }
    return pack(direction_colour(degrees, value));
}

// read must return the pixel of another pane at the place it is asked for; G and the threshold are
// built on it, and the other roles never call it.
ColourValue Lab::pixel(Role role, int x, int y, const PaneReader& read, Recorder* recorder) const {
    const ColourValue value = role_pixel(role, x, y, read, recorder);
    // An undrawn pixel's explanation tells why it is undrawn: past the first row and column it
    // is the border rule's doing, noted even though no cell was read.
    if (recorder && value == NoPixel && x >= setup_.start && y >= setup_.start)
        recorder->border = int(setup_.border);
    return value;
}

ColourValue Lab::role_pixel(Role role, int x, int y, const PaneReader& read,
                            Recorder* recorder) const {
    switch (role) {
        case Role::G:
            // Both panes are read even when G comes from the sums.
            return g_pixel(read(Role::Gx, x, y), read(Role::Gy, x, y), x, y, recorder);
        case Role::Threshold: {
            const Role from = setup_.pair() ? Role::G : Role::Result;
            const ColourValue value = read(from, x, y);
            // Where the pane below is undrawn its value is NoPixel, which has no channels to
            // split, so nothing is noted; threshold_pixel then returns NoPixel as well.
            if (recorder && drawn(from, x, y)) {
                recorder->read(from, float(x), float(y), value);
                const auto c = channels_of(value);
                recorder->split({std::int16_t(c[0]), std::int16_t(c[1]), std::int16_t(c[2])});
            }
            return threshold_pixel(value, x, y, recorder);
        }
        case Role::Direction:
            return drawn(role, x, y) ? direction_pixel(x, y, recorder) : NoPixel;
        case Role::ZeroCrossings:
            return zero_crossing_pixel(x, y, recorder);
        case Role::Response:
        case Role::ResponseGx:
        case Role::ResponseGy:
            return response_pixel(role, x, y, recorder);
        default:
            return kernel_pixel(role, x, y, recorder);
    }
}

}  // namespace kernels

/*
 * Works out a picture's Harris corners once, in the constructor, and answers each later question
 * from those results. The picture becomes grey levels; the grey gives the response map and the
 * gradient products; the map gives the corners. Pane and pixel queries read these stored buffers,
 * while a recorded step goes back to the grey and works its one pixel again, borrowing just the
 * picture-wide values: each product's range and the largest response. The methods after
 * construction are const, so panes, captions and pixels describe the same run.
 */
#include "corners_operation.h"

#include <algorithm>

#include "bands.h"
#include "mapping.h"
#include "recorder.h"

// Marks the captions for Qt's translation tools, which read this file too; the library itself
// has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kernels {

namespace {

using Quantity = Recorder::Quantity;

// Smallest and largest value, the ends a stretch mapping needs. An empty buffer has no element to
// dereference, so it gives {0, 0}.
std::pair<int, int> range_of(const Buffer<std::int32_t>& values) {
    if (values.size() == 0) return {0, 0};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

ColourValue grey_colour(std::uint8_t g) {
    return pack({g, g, g});
}

}  // namespace

// Counts b up while the response still reaches the next byte's threshold, so it takes at most 255
// rounds. The caller passes the largest response of the whole picture, not of a pane's part.
int harris_byte(std::int64_t response, std::int64_t largest) {
    // With no positive response each threshold below would be 0 and the loop would run on to 255;
    // such a picture is black instead.
    if (largest <= 0) return 0;
    const std::int64_t v = std::max<std::int64_t>(response, 0);
    // The least v that shows as b, as harris_pane() finds it, so that nothing leaves 64 bits.
    const std::int64_t q = largest / 510, m = largest % 510;
    // Byte b + 1 begins at odd · largest / 510, rounded up. For largest = 1000, q = 1 and m = 490:
    // the first threshold is 1 + (490 + 509) / 510 = 2, so a response of 1 (0.255 of a byte) stays
    // 0 and 2 (0.51) becomes 1.
    int b = 0;
    while (b < 255) {
        const std::int64_t odd = 2 * (b + 1) - 1;
        if (v < odd * q + (odd * m + 509) / 510) break;
        ++b;
    }
    return b;
}

const std::vector<Role>& CornersOperation::all_roles() {
    static const std::vector<Role> roles{Role::Source,         Role::Ixx,    Role::Iyy, Role::Ixy,
                                         Role::CornerResponse, Role::Corners};
    return roles;
}

// Both worked() and pane() take the mark from here, so a single pixel and the whole pane show the
// same red.
ColourValue CornersOperation::mark() {
    return pack({255, 0, 0});
}

CornersOperation::CornersOperation(const CornersSetup& setup,
                                   std::shared_ptr<const Picture> picture)
    : setup_(setup), picture_(std::move(picture)) {
    // Read through the member: the parameter has been moved from and is empty by now. The picture
    // must not be null.
    const int w = picture_->width, h = picture_->height;
    grey_ = harris_grey(*picture_);
    map_ = harris_map(grey_.data(), w, h, setup_.harris);
    products_ = harris_products(grey_.data(), w, h);
    // The ranges cover the whole picture, so a stretched pixel has the same byte whether it is
    // asked for alone or with its pane.
    range_xx_ = range_of(products_.ixx);
    range_yy_ = range_of(products_.iyy);
    range_xy_ = range_of(products_.ixy);
    corners_ = harris_corners(map_, setup_.harris);
    // The list serves the count and the marking of a pane; this row-by-row table answers for one
    // pixel without searching the list.
    corner_at_.assign(std::size_t(w) * std::size_t(h), false);
    for (const HarrisCorner& c : corners_)
        corner_at_[std::size_t(c.y) * std::size_t(w) + std::size_t(c.x)] = true;
}

const char* CornersOperation::title() const {
    return QT_TRANSLATE_NOOP("operations", "Corners");
}

// The role is ignored: each pane has the picture's own size, so one (x, y) names the same place in
// all of them.
std::pair<int, int> CornersOperation::pane_size(Role) const {
    return {picture_->width, picture_->height};
}

Caption CornersOperation::caption(Role role) const {
    using Form = Caption::Number::Form;
    switch (role) {
        case Role::Source:
            return {"Corners", QT_TRANSLATE_NOOP("Corners", "Source")};
        case Role::Ixx:
            return {nullptr, "Ixx"};
        case Role::Iyy:
            return {nullptr, "Iyy"};
        case Role::Ixy:
            return {nullptr, "Ixy"};
        case Role::CornerResponse:
            // The setup holds k in hundredths as a whole number, so 4 stands for k = 0.04 and the
            // caption needs no decimals.
            return {"Corners",
                    QT_TRANSLATE_NOOP("Corners", "R (k = %1 / 100)"),
                    {{Form::Whole, setup_.harris.k}}};
        case Role::Corners:
            return {"Corners",
                    QT_TRANSLATE_NOOP("Corners", "Corners: %1"),
                    {{Form::Whole, int(corners_.size())}}};
        default:
            return {};
    }
}

OperationValue::SetupValues CornersOperation::setup() const {
    SetupValues values;
    // By reference, since the field's address is handed on: a copy made by the loop would leave
    // that pointer dangling.
    for (const setup_fields::CornersField& field : setup_fields::corners_fields())
        values.emplace_back(&field, field.get(setup_));
    return values;
}

std::vector<std::string> CornersOperation::chosen() const {
    return {"corners " + std::to_string(corners_.size())};
}

// Any role but Ixx and Iyy falls through to Ixy, so callers check that the role is a product
// first.
const Buffer<std::int32_t>& CornersOperation::products(Role role) const {
    return role == Role::Ixx ? products_.ixx : role == Role::Iyy ? products_.iyy : products_.ixy;
}

bool CornersOperation::is_corner(int x, int y) const {
    return corner_at_[std::size_t(y) * std::size_t(picture_->width) + std::size_t(x)];
}

ColourValue CornersOperation::step(Role role, int x, int y, Recorder& recorder) const {
    return worked(role, x, y, &recorder);
}

ColourValue CornersOperation::pixel(Role role, int x, int y) const {
    if (!picture_->contains(x, y)) return NoPixel;
    // Answered here because worked() gives NoPixel for the source, which has no arithmetic to
    // show.
    if (role == Role::Source) return picture_->at(x, y);
    return worked(role, x, y, nullptr);
}

// One pixel of a pane: with no recorder read from what the bulk made, with one worked out again
// from the grey by harris.*, noting every value on the way. A test holds the two equal.
ColourValue CornersOperation::worked(Role role, int x, int y, Recorder* recorder) const {
    const int w = picture_->width, h = picture_->height;
    if (x < 0 || y < 0 || x >= w || y >= h || role == Role::Source) return NoPixel;
    const std::uint8_t* grey = grey_.data();
    const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
    const bool product = role == Role::Ixx || role == Role::Iyy || role == Role::Ixy;
    if (!recorder) {
        if (product) {
            const auto range = role == Role::Ixx   ? range_xx_
                               : role == Role::Iyy ? range_yy_
                                                   : range_xy_;
            // Mapping comes first and may leave the byte range; the cut then brings the value into
            // 0 … 255, as the recorded way does below.
            const int b = cut_to_byte(mapped(setup_.mapping, products(role)[at], range));
            return grey_colour(std::uint8_t(b));
        }
        if (role == Role::CornerResponse)
            return grey_colour(std::uint8_t(harris_byte(map_.response[at], map_.largest)));
        if (role == Role::Corners) return corner_at_[at] ? mark() : grey_colour(grey[at]);
        return NoPixel;
    }
    // Checked before the recorder is touched, so that a role without a working leaves no notes
    // behind.
    if (role != Role::Ixx && role != Role::Iyy && role != Role::Ixy &&
        role != Role::CornerResponse && role != Role::Corners)
        return NoPixel;
    // The edge pixel repeated, as the pipeline reads; the cell's 3 × 3 greys the Sobel sums read.
    recorder->border = int(Border::Replicate);
    recorder->pipeline = true;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The place wanted and the place read differ at the edge: at x = 0 with dx = −1 the
            // wanted column is −1 and the one read is 0. The recorder is given both, and a colour
            // just for places inside the picture; the grey noted after it is the repeated edge's.
            const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
            const bool inside = sx == x + dx && sy == y + dy;
            const std::uint8_t g = grey[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
            recorder->read_from(Role::Source, float(x + dx), float(y + dy), float(sx), float(sy),
                                inside ? grey_colour(g) : NoPixel);
            recorder->split({std::int16_t(g), std::int16_t(g), std::int16_t(g)});
        }
    // The pixel's own gradient is noted for the response and corner panes too, ahead of the sums
    // over the window.
    const HarrisGradient cell = harris_gradient(grey, w, h, x, y);
    recorder->note(Quantity::HarrisCell, 0, {x, y, cell.ix, cell.iy}, 0);
    if (product) {
        const int value = role == Role::Ixx   ? cell.ixx()
                          : role == Role::Iyy ? cell.iyy()
                                              : cell.ixy();
        const auto range = role == Role::Ixx   ? range_xx_
                           : role == Role::Iyy ? range_yy_
                                               : range_xy_;
        // The uncut value is kept apart from its byte so that the mapping and the cut are noted as
        // two steps, each with its own result.
        const int m = mapped(setup_.mapping, value, range);
        switch (setup_.mapping) {
            case Mapping::Absolute:
                recorder->note(Quantity::Absolute, 0, {value}, m);
                break;
            case Mapping::Clamp:
                recorder->note(Quantity::ClampedBelow, 0, {value}, m);
                break;
            case Mapping::Offset:
                recorder->note(Quantity::Offset, 0, {value}, m);
                break;
            case Mapping::Stretch:
                // The stretch alone depends on other pixels, so its note carries the range beside
                // the value.
                recorder->note(Quantity::Stretched, 0, {value, range.first, range.second}, m);
                break;
        }
        const int b = cut_to_byte(m);
        recorder->note(Quantity::CutToByte, 0, {m}, b);
        return grey_colour(std::uint8_t(b));
    }
    // The largest response comes from the bulk map, since one pixel's window cannot supply it;
    // everything else here is worked out again from the grey.
    const HarrisPixel p = harris_pixel(grey, w, h, x, y, setup_.harris, map_.largest);
    recorder->note_wide(Quantity::HarrisWindow, {setup_.harris.window},
                        {p.sums.sxx, p.sums.syy, p.sums.sxy}, 0);
    recorder->note_wide(Quantity::HarrisResponse, {setup_.harris.k},
                        {p.determinant, p.trace, p.response}, 0);
    // The response pane ends here, with the sums and R noted; the verdict's note belongs to the
    // corner pane alone.
    if (role == Role::CornerResponse) {
        const int b = harris_byte(p.response, map_.largest);
        recorder->note_wide(Quantity::HarrisShown, {}, {p.response, map_.largest}, b);
        return grey_colour(std::uint8_t(b));
    }
    const bool corner = p.verdict == HarrisVerdict::Corner;
    recorder->note_wide(Quantity::HarrisVerdict,
                        {int(p.verdict), p.by_x, p.by_y, setup_.harris.threshold},
                        {p.response, p.least, map_.largest, p.by_response}, corner ? 1 : 0);
    return corner ? mark() : grey_colour(grey[at]);
}

std::shared_ptr<const BytePane> CornersOperation::pane(Role role) const {
    if (role == Role::Source) return std::make_shared<const BytePane>(source_pane(*picture_));
    const int w = picture_->width, h = picture_->height;
    const bool colour = role == Role::Corners;
    // The corner pane needs three channels for its red marks; the others are grey and hold one.
    auto made = std::make_shared<BytePane>(w, h, colour ? 3 : 1);
    // Both ends are inclusive, so the pane covers the whole picture.
    made->x0 = 0;
    made->x1 = w - 1;
    made->y0 = 0;
    made->y1 = h - 1;
    if (role == Role::CornerResponse) {
        made->bytes = harris_pane(map_);
    } else if (colour) {
        // Each band writes only its own rows, first up to but not including end, so the bands do
        // not depend on one another's order.
        in_bands(h, [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const std::uint8_t* g = grey_.data() + std::size_t(y) * std::size_t(w);
                for (int channel = 0; channel < 3; ++channel)
                    std::copy(g, g + w, made->row(channel, y));
            }
        });
        // Marked after the grey is in place; the other way round, the copied rows would wipe out
        // the marks.
        const auto [r, gg, b] = channels_of(mark());
        for (const HarrisCorner& c : corners_) {
            made->row(0, c.y)[c.x] = std::uint8_t(r);
            made->row(1, c.y)[c.x] = std::uint8_t(gg);
            made->row(2, c.y)[c.x] = std::uint8_t(b);
        }
    } else if (role == Role::Ixx || role == Role::Iyy || role == Role::Ixy) {
        const Buffer<std::int32_t>& values = products(role);
        const auto range = role == Role::Ixx   ? range_xx_
                           : role == Role::Iyy ? range_yy_
                                               : range_xy_;
        in_bands(h, [&](int first, int end) {
            for (int y = first; y < end; ++y)
                to_bytes(setup_.mapping, range, values.data() + std::size_t(y) * std::size_t(w),
                         made->row(0, y), w);
        });
    } else {
        // A role this operation does not have gives null, so callers test the pointer before using
        // it.
        return nullptr;
    }
    return made;
}

}  // namespace kernels

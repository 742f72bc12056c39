/*
 * Turns computed edge stages, and the straight lines found from them, into panes, single pixels,
 * captions and recorded explanations. The constructor takes finished stages and, where the setup
 * has hough set, runs canny_lines() once; that result is then shared read-only by the accumulator
 * and lines roles, while the other roles go to the Canny object. A pixel and its explanation run
 * through the same function, told apart only by whether a recorder is passed, so the explained
 * value is the drawn one. Whole panes take a separate bulk path.
 */
#include "canny_operation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "bands.h"
#include "recorder.h"

// Marks the captions for Qt's translation tools, which read this file too; the library itself
// has no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace kernels {

namespace {

// The stages' captions; %1 and %2 are filled from the setup or the magnitudes' scale.
struct RoleCaption {
    Role role;
    const char* text;
};
// Looked up by role, so the order here is free. The placeholders in a text have to match the
// numbers canny_caption() fills in for that role.
constexpr RoleCaption CannyCaptions[] = {
    {Role::Source, QT_TRANSLATE_NOOP("EdgePipeline", "Source")},
    {Role::Smoothed, QT_TRANSLATE_NOOP("EdgePipeline", "Smoothed (σ %1)")},
    {Role::Magnitude, QT_TRANSLATE_NOOP("EdgePipeline", "Magnitude (%1)")},
    {Role::Direction, QT_TRANSLATE_NOOP("EdgePipeline", "Direction")},
    {Role::Thinned, QT_TRANSLATE_NOOP("EdgePipeline", "Thinned (%1)")},
    {Role::Thresholds, QT_TRANSLATE_NOOP("EdgePipeline", "Thresholds (%1, %2)")},
    {Role::Edges, QT_TRANSLATE_NOOP("EdgePipeline", "Edges")},
};
// The lines' captions: the votes' scale, and how many lines are kept.
constexpr RoleCaption LinesCaptions[] = {
    {Role::Accumulator, QT_TRANSLATE_NOOP("EdgePipeline", "Accumulator (%1)")},
    {Role::Lines, QT_TRANSLATE_NOOP("EdgePipeline", "Lines (%1 kept)")},
};

// round(255 v / L), halves up, in 64 bits: a count may be a picture's pixels.
int shown_votes(std::int64_t votes, std::int64_t largest) {
    // Adding half the divisor before dividing rounds halves up: 1 vote of at most 2 gives (510 +
    // 2) / 4 = 128, for 127.5. An empty accumulator, whose largest count is 0, shows 0 instead of
    // dividing by it.
    return largest > 0 ? int((510 * votes + largest) / (2 * largest)) : 0;
}

ColourValue grey_value(int g) {
    return pack({g, g, g});
}

// How many of a cell's voters its explanation works out: enough to see the rule, few enough to
// read.
constexpr int VotersShown = 5;

// Why a cell is a line or is not, by the rule hough_lines() applies, for its explanation.
void note_peak(const CannyOperation::Lines& l, int theta, int rho, int votes, Recorder& recorder) {
    // The neighbourhood is 9 by 9 cells, cut off at the accumulator's borders; theta does not wrap
    // round from the last angle to the first. The reason noted is 0 for a kept line, 1 for too few
    // votes, 2 for a neighbour with more, 3 for an equal neighbour that comes earlier, and 4 for a
    // peak that is not among the lines kept.
    constexpr int Near = 4;
    const HoughAccumulator& a = l.accumulator;
    const int row = rho + a.reach, most = l.setup.lines;
    int why = 0, near_theta = 0, near_rho = 0, near_votes = 0, place = -1;
    if (votes < l.least) {
        why = 1;
    } else {
        // A cell with more first; then an earlier one with as many.
        for (const bool more : {true, false}) {
            // Testing why in both loop conditions stops the search at the first cell that decides,
            // so the neighbour noted is the first in row order, not the strongest.
            for (int r = std::max(0, row - Near); !why && r <= std::min(a.rows() - 1, row + Near);
                 ++r)
                for (int t = std::max(0, theta - Near);
                     !why && t <= std::min(hough::Angles - 1, theta + Near); ++t) {
                    const int other = a.at(t, r - a.reach);
                    // Earlier means a smaller rho, or the same rho and a smaller theta. Of two
                    // equal neighbours just one can lose to the other, and the cell never loses to
                    // itself.
                    const bool earlier = r < row || (r == row && t < theta);
                    if (more ? other > votes : earlier && other == votes) {
                        why = more ? 2 : 3;
                        std::tie(near_theta, near_rho, near_votes) =
                            std::tuple(t, r - a.reach, other);
                    }
                }
            if (why) break;
        }
        if (!why) {
            // The place is the index in the kept list. A peak can be missing there although no
            // neighbour beats it, which is why the most lines allowed is noted too.
            for (std::size_t i = 0; i < l.kept.size(); ++i)
                if (l.kept[i].theta == theta && l.kept[i].rho == rho) place = int(i);
            if (place < 0) why = 4;
        }
    }
    // The neighbour's three values stay 0 unless the reason is 2 or 3, and the place stays -1
    // unless the line is kept, so a reader has to look at the reason first.
    recorder.note(Recorder::Quantity::HoughPeak, 0,
                  {l.least, votes, why, near_theta, near_rho, near_votes, place, most},
                  place >= 0 ? 1 : 0);
}

void note_vote(int x, int y, int theta, Recorder& recorder) {
    recorder.note(Recorder::Quantity::HoughVote, 0,
                  {x, y, theta, hough_cos(theta), hough_sin(theta), hough_sum(x, y, theta)},
                  hough_rho(x, y, theta));
}

}  // namespace

Caption lines_caption(Role role, const CannyOperation::Lines& lines) {
    using Form = Caption::Number::Form;
    for (const RoleCaption& caption : LinesCaptions) {
        if (caption.role != role) continue;
        Caption made{"EdgePipeline", caption.text};
        made.numbers = {role == Role::Accumulator
                            ? Caption::Number{Form::Scale, lines.accumulator.largest}
                            : Caption::Number{Form::Whole, int(lines.kept.size())}};
        return made;
    }
    return {};
}

std::vector<Role> canny_roles(const CannySetup& setup) {
    // A copy, so that adding the lines' roles leaves the list shared by Canny::roles() as it is.
    std::vector<Role> roles = Canny::roles();
    if (setup.hough) roles.insert(roles.end(), {Role::Accumulator, Role::Lines});
    return roles;
}

std::shared_ptr<const CannyOperation::Lines> canny_lines(const Canny& canny) {
    // The setup's hough flag is not looked at here, so lines can be had from stages that were set
    // up without them.
    return canny_lines(canny, {canny.setup().votes, canny.setup().lines});
}

std::shared_ptr<const CannyOperation::Lines> canny_lines(const Canny& canny,
                                                         const HoughSetup& setup) {
    auto lines = std::make_shared<CannyOperation::Lines>();
    const int w = canny.width(), h = canny.height();
    lines->width = w;
    lines->height = h;
    const BytePane edges = canny.byte_pane(Role::Edges);
    lines->edges.resize(std::size_t(w) * std::size_t(h));
    // Copied row by row into a buffer with no gaps, since the votes are counted over w * h bytes
    // in one run.
    for (int y = 0; y < h; ++y)
        std::copy(edges.row(0, y), edges.row(0, y) + w,
                  lines->edges.data() + std::size_t(y) * std::size_t(w));
    lines->accumulator = hough_accumulate(lines->edges.data(), w, h);
    lines->setup = setup;
    // The least votes can depend on the largest count, so the accumulator has to be filled first.
    // The threshold is kept beside the lines for note_peak() to compare with.
    lines->least = hough_least_votes(lines->accumulator, lines->setup);
    lines->kept = hough_lines(lines->accumulator, lines->setup);
    return lines;
}

ColourValue accumulator_pixel(const CannyOperation::Lines& l, int theta, int row,
                              Recorder* recorder) {
    const HoughAccumulator& a = l.accumulator;
    if (theta < 0 || theta >= hough::Angles || row < 0 || row >= a.rows()) return NoPixel;
    // Pane rows count from 0 while rho runs from -reach: with a reach of 100, row 30 is rho -70.
    const int rho = row - a.reach, votes = a.at(theta, rho);
    const int shown = shown_votes(votes, a.largest);
    if (recorder) {
        // The voters found again, row by row: the cell's own sums, not a count kept aside.
        const HoughCell cell = hough_cell(l.edges.data(), l.width, l.height, theta, rho);
        const int few = std::min(VotersShown, cell.votes());
        recorder->note(Recorder::Quantity::HoughCell, 0, {theta, rho, votes, a.largest, few},
                       shown);
        for (int i = 0; i < few; ++i) {
            const HoughVoter& voter = cell.voters[std::size_t(i)];
            // Voters are edge pixels, which the edges pane shows white, so the colour is given
            // without reading that pane.
            recorder->read(Role::Edges, float(voter.x), float(voter.y), 0xFFFFFF);
            recorder->split({255, 255, 255});
            note_vote(voter.x, voter.y, theta, *recorder);
        }
        note_peak(l, theta, rho, votes, *recorder);
    }
    return grey_value(shown);
}

ColourValue lines_pixel(const CannyOperation::Lines& l, const Canny& canny, int x, int y,
                        Recorder* recorder) {
    // The bounds are those of the lines, but the grey is read from the stages, so both have to
    // come from the same picture.
    if (x < 0 || y < 0 || x >= l.width || y >= l.height) return NoPixel;
    const int grey = canny.grey(x, y);
    const int place = hough_line_through(x, y, l.kept);
    const ColourValue drawn = place >= 0 ? hough::LineColour : grey_value(grey);
    if (recorder) {
        recorder->read(Role::Source, float(x), float(y), grey_value(grey));
        recorder->split({std::int16_t(grey), std::int16_t(grey), std::int16_t(grey)});
        // Stays at its defaults where no line passes through the pixel; the place of -1 in the
        // note tells the two cases apart.
        HoughLine line;
        if (place >= 0) {
            line = l.kept[std::size_t(place)];
            note_vote(x, y, line.theta, *recorder);
        }
        recorder->note(Recorder::Quantity::HoughLinePixel, 0,
                       {int(l.kept.size()), place, line.theta, line.rho, line.votes, grey}, drawn);
    }
    return drawn;
}

BytePane accumulator_pane(const CannyOperation::Lines& l) {
    const HoughAccumulator& a = l.accumulator;
    BytePane pane(hough::Angles, a.rows(), 1);
    // The drawn range is inclusive at both ends, hence the minus ones.
    std::tie(pane.x0, pane.x1, pane.y0, pane.y1) =
        std::tuple(0, hough::Angles - 1, 0, a.rows() - 1);
    // Copied in one run, so hough_pane() must not give more bytes than the pane holds, and both
    // must lay out their rows alike.
    const Buffer<std::uint8_t> bytes = hough_pane(a);
    std::copy(bytes.begin(), bytes.end(), pane.bytes.begin());
    return pane;
}

BytePane lines_pane(const CannyOperation::Lines& l, const Canny& canny) {
    const int w = l.width, h = l.height;
    Buffer<std::uint8_t> grey(std::size_t(w) * std::size_t(h));
    // Each band writes just its own rows, from first up to but not including end, so the shared
    // buffer needs no lock.
    in_bands(h, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < w; ++x)
                grey[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    std::uint8_t(canny.grey(x, y));
    });
    return hough_lines_pane(grey.data(), w, h, l.kept);
}

Caption canny_caption(Role role, const CannySetup& setup, double largest) {
    using Form = Caption::Number::Form;
    for (const RoleCaption& caption : CannyCaptions) {
        if (caption.role != role) continue;
        Caption made{"EdgePipeline", caption.text};
        switch (role) {
            case Role::Smoothed:
                made.numbers = {{Form::Tenths, setup.sigma_tenths}};
                break;
            case Role::Magnitude:
            case Role::Thinned:
                // The magnitude is a double, rounded here to the nearest whole number for the
                // caption: 412.6 is shown as 413.
                made.numbers = {{Form::Scale, int(std::lround(largest))}};
                break;
            case Role::Thresholds:
                made.numbers = {{Form::Whole, setup.low}, {Form::Whole, setup.high}};
                break;
            default:
                break;
        }
        return made;
    }
    // Reached for a role that has no entry in the table, such as the two panes of the lines; the
    // caption is then empty.
    return {};
}

CannyOperation::CannyOperation(const CannySetup& setup, Picture picture)
    : CannyOperation(std::make_shared<const Canny>(setup, std::move(picture))) {}

// The pointer is read at once for its setup, so it must not be null. The body uses the member
// because the parameter has been moved from.
CannyOperation::CannyOperation(std::shared_ptr<const Canny> canny) : canny_(std::move(canny)) {
    if (canny_->setup().hough) lines_ = canny_lines(*canny_);
}

std::vector<Role> CannyOperation::roles() const {
    return canny_roles(canny_->setup());
}

OperationValue::SetupValues CannyOperation::setup() const {
    SetupValues values;
    // The values point at the field descriptions themselves, so those have to outlive what is
    // returned.
    for (const setup_fields::PipelineField& field : setup_fields::pipeline_fields())
        values.emplace_back(&field, field.get(canny_->setup()));
    return values;
}

const char* CannyOperation::title() const {
    return QT_TRANSLATE_NOOP("operations", "Edge pipeline");
}

std::pair<int, int> CannyOperation::pane_size(Role role) const {
    // The lines' panes are none where the setup does not ask for them.
    if (role == Role::Accumulator || role == Role::Lines) {
        if (!lines_) return {0, 0};
        if (role == Role::Accumulator) return {hough::Angles, lines_->accumulator.rows()};
    }
    // The lines pane is as large as the picture, so it shares this return once lines are known to
    // exist.
    return {canny_->width(), canny_->height()};
}

Caption CannyOperation::caption(Role role) const {
    // Without lines these two roles fall through to canny_caption(), which has no entry for them
    // and gives an empty caption.
    if ((role == Role::Accumulator || role == Role::Lines) && lines_)
        return lines_caption(role, *lines_);
    return canny_caption(role, canny_->setup(), canny_->largest_magnitude());
}

ColourValue CannyOperation::hough_step(Role role, int x, int y, Recorder* recorder) const {
    if (!lines_) return NoPixel;
    // For the accumulator x is the angle and y the row, not a place in the picture. Any other role
    // is taken as the lines pane, so callers have to sort out the stages' roles beforehand.
    return role == Role::Accumulator ? accumulator_pixel(*lines_, x, y, recorder)
                                     : lines_pixel(*lines_, *canny_, x, y, recorder);
}

ColourValue CannyOperation::step(Role role, int x, int y, Recorder& recorder) const {
    if (role == Role::Accumulator || role == Role::Lines) return hough_step(role, x, y, &recorder);
    return canny_->pane_pixel(role, x, y, &recorder);
}

ColourValue CannyOperation::pixel(Role role, int x, int y) const {
    if (role == Role::Accumulator || role == Role::Lines) return hough_step(role, x, y, nullptr);
    return canny_->pane_pixel(role, x, y);
}

std::shared_ptr<const BytePane> CannyOperation::pane(Role role) const {
    // Each call builds a new pane and nothing is kept, so a caller that needs one repeatedly
    // should hold on to it.
    if (role == Role::Accumulator && lines_)
        return std::make_shared<const BytePane>(accumulator_pane(*lines_));
    if (role == Role::Lines && lines_)
        return std::make_shared<const BytePane>(lines_pane(*lines_, *canny_));
    return std::make_shared<const BytePane>(canny_->byte_pane(role));
}

}  // namespace kernels

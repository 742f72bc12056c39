#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hand_working.h"
#include "pane_role.h"
#include "panes.h"
#include "steps.h"

class ExplainDoor;
class PaneWindow;

// Result pixels worth asking a learner about, with the answer and the slips that give the wrong
// answers learners most often reach. Shared by the quiz and the worksheets.
namespace practice {

struct Question {
    enum Kind {
        NonZero,   // a result that is not 0
        Border,    // at the picture's border, where the step reads outside it; not 0 either
        PastByte,  // a sum that goes past 255 before the cut
        Corner     // a corner's R, where the panes mark corners
    };
    Role role;
    int x, y;
    Kind kind;
};

// One pixel worked out: its value and, channel by channel, how and with which slips.
struct Solution {
    std::array<int, 3> value{};
    bool grey = true;  // one number answers it
    std::array<Working, 3> working;
    std::array<std::vector<Mistake>, 3> mistakes;
    bool reads_outside = false;
    bool past_byte = false;  // some channel's sum went past 255 before the cut
    // A corner response's pixel asks for R, worked from its window's Ix and Iy: `value` and the
    // channels' workings are unused, R · 100 being beyond an int.
    std::optional<HarrisWorking> harris;
    std::vector<HarrisMistake> harris_mistakes;
    bool corner = false;  // the pixel is a corner
};

// The panes of `window` whose pixels a learner can work out by hand: those whose pixel steps are
// sums, every step with its part in the hand-working (as the table of step kinds says), such as
// every designed result, the lab's result, Gx, Gy and G, and the edge pipeline's smoothed
// picture, and the corners' R, worked from its window's Ix and Iy; in the order the window shows
// them.
std::vector<Role> quizzable(PaneWindow& window);
std::vector<Role> quizzable(const Panes& panes);

// The pixel worked out; none where it is not drawn, not computed yet, or not a sum to work.
std::optional<Solution> solve(ExplainDoor& panes, Role role, int x, int y);

// `count` questions, the kinds taken in turn (a kind the picture has no pixel of gives a
// non-zero one instead) and the panes in turn, no pixel twice. The same seed and panes give the
// same questions.
// Among the pixels that fit, the ones whose answers, rows and columns have been asked least.
std::vector<Question> choose(PaneWindow& window, int count, std::uint32_t seed);
std::vector<Question> choose(const Panes& panes, int count, std::uint32_t seed);
// Where most of the questions have one answer, a sentence that says so; else empty.
QString variety(ExplainDoor& panes, const std::vector<Question>& questions);

// What a typed answer says: right, or per channel the slip it most likely is.
struct Verdict {
    bool understood = false;  // the text held as many whole numbers as asked
    bool right = false;
    std::array<int, 3> typed{};
    std::array<std::optional<Mistake>, 3> slips;  // for each wrong channel, where one fits
    // For R: the typed R · 100; none where it has more than two decimals, so is no R.
    std::optional<std::int64_t> typed_r;
    std::optional<HarrisMistake> harris_slip;
};
Verdict judge(const Solution& solution, const QString& typed);

// R from R · 100, exact, in the language's digits: "−1234.56", "1234.5", "12".
QString r_text(std::int64_t hundredths);

}  // namespace practice

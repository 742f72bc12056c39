/*
 * Picks pixels to ask a learner about, works out their answers and judges what is typed. choose()
 * draws pixels from a seeded generator and keeps those that solve() can work out and fits()
 * accepts. solve() has the window explain the pixel into a Recorder, then adds the wrong values
 * that known slips would give. judge() compares the typed numbers with that solution and looks for
 * the slip behind a wrong one. The same seed on the same results gives the same questions.
 */
#include "questions.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <random>
#include <set>

#include "pane_window.h"
#include "picture_box.h"
#include "recorder.h"

namespace practice {

std::vector<Role> quizzable(const PaneWindow& window) {
    static const std::set<Role> sums = {Role::Gx, Role::Gy, Role::G, Role::Result, Role::Smoothed};
    std::vector<Role> found;
    for (const Role role : window.roles())
        if (sums.count(role) && window.pane(role)) found.push_back(role);
    return found;
}

// Gives nothing for a pixel outside the pane, one not drawn or not computed, or one whose working
// does not lead to the value shown.
std::optional<Solution> solve(PaneWindow& window, Role role, int x, int y) {
    const PictureBox* pane = window.pane(role);
    if (!pane || x < 0 || y < 0 || x >= int(pane->ScaleWidth()) || y >= int(pane->ScaleHeight()))
        return std::nullopt;
    Recorder recorder;
    if (!window.explain(role, x, y, recorder) || !recorder.drawn || !recorder.computed)
        return std::nullopt;
    Solution s;
    s.value = channels_of(recorder.result);
    // One number answers for all three channels if only channel 0 was worked, or if every pixel
    // read had equal channels.
    const bool one_channel =
        std::all_of(recorder.steps.begin(), recorder.steps.end(),
                    [](const Recorder::Computation& c) { return c.channel == 0; });
    s.grey =
        one_channel || std::all_of(recorder.reads.begin(), recorder.reads.end(), [](const auto& r) {
            return r.cell.R == r.cell.G && r.cell.G == r.cell.B;
        });
    // The pixel counts as a border one if a read found no pixel, or took its value from another
    // place than the one it asked for.
    for (const auto& read : recorder.reads)
        s.reads_outside |= read.value == NoPixel || read.from_x != read.x || read.from_y != read.y;

    // What G adds up, each worked on its own, so that a slip in one of them is known in G too.
    std::array<std::vector<std::optional<Working>>, 3> parts;
    if (role == Role::G)
        for (const Role part : {Role::Gx, Role::Gy}) {
            Recorder of_part;
            if (!window.pane(part) || !window.explain(part, x, y, of_part)) continue;
            for (int c = 0; c < 3; ++c) parts[std::size_t(c)].push_back(working_of(of_part, c));
        }
    for (int c = 0; c < 3; ++c) {
        const auto w = working_of(recorder, c);
        // A working that ends at another value than the pane's would mark right answers wrong, so
        // the whole pixel is given up.
        if (!w || w->value() != s.value[std::size_t(c)]) return std::nullopt;
        s.working[std::size_t(c)] = *w;
        s.mistakes[std::size_t(c)] = mistakes(*w, parts[std::size_t(c)]);
        // Only a cut left out in this pixel's own sum counts, not one carried over from Gx or Gy,
        // and only where it shows: a sum of 510 does, one of 200 does not.
        for (const Mistake& m : s.mistakes[std::size_t(c)])
            s.past_byte |= m.slip == Slip::NoCut && !m.part_slip && m.value > 255;
    }
    return s;
}

namespace {

bool fits(const Solution& s, Question::Kind kind) {
    switch (kind) {
        case Question::NonZero:
            return s.value != std::array<int, 3>{};
        case Question::Border:
            return s.reads_outside && s.value != std::array<int, 3>{};
        case Question::PastByte:
            return s.past_byte;
    }
    return false;
}

}  // namespace

// May return fewer than count questions: a turn that finds no fitting pixel is passed over, not
// made up for.
std::vector<Question> choose(PaneWindow& window, int count, std::uint32_t seed) {
    std::vector<Question> chosen;
    const std::vector<Role> roles = quizzable(window);
    if (roles.empty() || count <= 0) return chosen;
    std::mt19937 random(seed);
    std::set<std::tuple<Role, int, int>> asked;
    constexpr int Tries = 4000;  // random pixels looked at for one kind before the next falls in
    for (int i = 0; i < count; ++i) {
        // Panes take turns: with two of them, questions 0, 2 and 4 go to the first.
        const Role role = roles[std::size_t(i) % roles.size()];
        const PictureBox* pane = window.pane(role);
        const int width = int(pane->ScaleWidth()), height = int(pane->ScaleHeight());
        const auto wanted = Question::Kind(i % 3);
        std::optional<Question> found;
        // If NonZero was wanted anyway, the second round simply looks for it again, so a question
        // costs at most 8000 tries.
        for (const Question::Kind kind : {wanted, Question::NonZero}) {
            for (int attempt = 0; attempt < Tries && !found; ++attempt) {
                // x is drawn before y, and a seed repeats its questions only while that order
                // stays. The pane must be at least one pixel wide and high, or the remainder would
                // be by 0.
                int x = int(random() % std::uint32_t(width)),
                    y = int(random() % std::uint32_t(height));
                if (kind == Question::Border) {
                    // A pixel on the frame, on one of its four sides.
                    const int along = int(random() % 4);
                    if (along == 0) x = 0;
                    if (along == 1) x = width - 1;
                    if (along == 2) y = 0;
                    if (along == 3) y = height - 1;
                }
                // A pixel already asked still uses up a try, which keeps the loop finite on a tiny
                // pane.
                if (asked.count({role, x, y})) continue;
                const auto s = solve(window, role, x, y);
                if (s && fits(*s, kind)) found = Question{role, x, y, kind};
            }
            if (found) break;
        }
        if (!found) continue;  // a pane with nothing worth asking: all 0, or not drawn
        asked.insert({found->role, found->x, found->y});
        chosen.push_back(*found);
    }
    return chosen;
}

Verdict judge(const Solution& solution, const QString& typed) {
    Verdict v;
    // Digits as the learner's keyboard gives them, Persian or Latin, and a minus of either kind.
    QString text = typed;
    for (QChar& c : text) {
        // Both digit blocks run in order from 0, so the distance from the first is the digit:
        // U+06F5 becomes '5'.
        if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9) c = QChar('0' + (c.unicode() - 0x06F0));
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar('0' + (c.unicode() - 0x0660));
        if (c == QChar(0x2212)) c = QChar('-');
    }
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("[\\s,،;]+")), Qt::SkipEmptyParts);
    const int channels = solution.grey ? 1 : 3;
    // A wrong count of numbers, or a word that is no whole number, returns before understood is
    // set, so it is not judged as a wrong answer.
    if (words.size() != channels) return v;
    for (int c = 0; c < channels; ++c) {
        bool number = false;
        v.typed[std::size_t(c)] = words[c].toInt(&number);
        if (!number) return v;
    }
    if (solution.grey) v.typed = {v.typed[0], v.typed[0], v.typed[0]};
    v.understood = true;
    v.right = true;
    for (int c = 0; c < channels; ++c) {
        const auto i = std::size_t(c);
        if (v.typed[i] == solution.value[i]) continue;
        v.right = false;
        // The first match wins, so the order of the mistakes decides when two slips lead to the
        // same value.
        for (const Mistake& m : solution.mistakes[i])
            if (m.value == v.typed[i]) {
                v.slips[i] = m;
                break;
            }
    }
    return v;
}

}  // namespace practice

#include "questions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "language.h"
#include "pane_window.h"
#include "recorder.h"

namespace practice {

namespace {

// Whether a pane's pixels are sums to work by hand, as the step noted at a drawn pixel near its
// middle tells (its steps are alike at every pixel). A pane with no drawn pixel is kept: nothing
// in it says otherwise, and a sheet names it when it tells why there is nothing to ask.
bool of_sums(ExplainDoor& door, Role role) {
    const QSize size = door.pane_size(role);
    if (size.isEmpty()) return false;
    std::vector<std::pair<int, int>> probes{{size.width() / 2, size.height() / 2}};
    constexpr int Grid = 8;  // where the middle is undrawn: a few pixels spread over the pane
    for (int j = 0; j < Grid; ++j)
        for (int i = 0; i < Grid; ++i)
            probes.emplace_back(size.width() * (2 * i + 1) / (2 * Grid),
                                size.height() * (2 * j + 1) / (2 * Grid));
    for (const auto& [x, y] : probes) {
        Recorder recorder;
        if (!door.explain(role, x, y, recorder)) return false;  // no result pane: the source
        if (recorder.drawn) return worked(recorder);
    }
    return true;
}

}  // namespace

std::vector<Role> quizzable(PaneWindow& window) {
    return quizzable(panes_of(window));
}

std::vector<Role> quizzable(const Panes& panes) {
    std::vector<Role> found;
    for (const Role role : panes.roles)
        if (of_sums(panes.door, role)) found.push_back(role);
    return found;
}

std::optional<Solution> solve(ExplainDoor& window, Role role, int x, int y) {
    const QSize pane = window.pane_size(role);
    if (pane.isEmpty() || x < 0 || y < 0 || x >= pane.width() || y >= pane.height())
        return std::nullopt;
    Recorder recorder;
    if (!window.explain(role, x, y, recorder) || !recorder.drawn || !recorder.computed)
        return std::nullopt;
    Solution s;
    s.value = channels_of(recorder.result);
    const bool one_channel =
        std::all_of(recorder.steps.begin(), recorder.steps.end(),
                    [](const Recorder::Computation& c) { return c.channel == 0; });
    s.grey =
        one_channel || std::all_of(recorder.reads.begin(), recorder.reads.end(), [](const auto& r) {
            return r.cell.R == r.cell.G && r.cell.G == r.cell.B;
        });
    for (const auto& read : recorder.reads)
        s.reads_outside |= read.value == NoPixel || read.from_x != read.x || read.from_y != read.y;

    // What G adds up, each worked on its own, so that a slip in one of them is known in G too.
    std::array<std::vector<std::optional<Working>>, 3> parts;
    if (role == Role::G)
        for (const Role part : {Role::Gx, Role::Gy}) {
            Recorder of_part;
            if (window.pane_size(part).isEmpty() || !window.explain(part, x, y, of_part)) continue;
            for (int c = 0; c < 3; ++c) parts[std::size_t(c)].push_back(working_of(of_part, c));
        }
    for (int c = 0; c < 3; ++c) {
        const auto w = working_of(recorder, c);
        if (!w || w->value() != s.value[std::size_t(c)]) return std::nullopt;
        s.working[std::size_t(c)] = *w;
        s.mistakes[std::size_t(c)] = mistakes(*w, parts[std::size_t(c)]);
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

std::vector<Question> choose(PaneWindow& window, int count, std::uint32_t seed) {
    return choose(panes_of(window), count, seed);
}

std::vector<Question> choose(const Panes& panes, int count, std::uint32_t seed) {
    std::vector<Question> chosen;
    const std::vector<Role> roles = quizzable(panes);
    if (roles.empty() || count <= 0) return chosen;
    std::mt19937 random(seed);
    std::set<std::tuple<Role, int, int>> asked;
    // How often each answer, row and column has been asked already: a sheet teaches most when
    // its answers differ and its pixels are spread over the picture.
    std::map<std::array<int, 3>, int> answers;
    std::map<int, int> rows, columns;
    constexpr int Tries = 4000;     // random pixels looked at for one kind before the next falls in
    constexpr int Candidates = 60;  // pixels that fit, weighed against each other
    // A pane whose every pixel is 0 or undrawn has nothing to ask: found out from its pixels at
    // once rather than after thousands of tries. A drawn pixel that happens to be the background's
    // colour is still found by the few tries such a pane gets.
    std::map<Role, bool> empty;
    const auto nothing_in = [&](Role role) {
        if (!empty.count(role)) empty[role] = blank(panes, role);
        return empty[role];
    };
    for (int i = 0; i < count; ++i) {
        const Role role = roles[std::size_t(i) % roles.size()];
        const QSize pane = panes.door.pane_size(role);
        const int width = pane.width(), height = pane.height();
        // Most inside the picture, one in four at its border, and sums past 255 among them.
        const auto wanted = i % 4 == 1   ? Question::Border
                            : i % 4 == 2 ? Question::PastByte
                                         : Question::NonZero;
        std::optional<Question> found;
        std::optional<Solution> found_solution;
        int best = std::numeric_limits<int>::min();
        const int tries = nothing_in(role) ? 100 : Tries;
        for (const Question::Kind kind : {wanted, Question::NonZero}) {
            int weighed = 0;
            for (int attempt = 0; attempt < tries && weighed < Candidates; ++attempt) {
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
                if (asked.count({role, x, y})) continue;
                const auto s = solve(panes.door, role, x, y);
                if (!s || !fits(*s, kind)) continue;
                ++weighed;
                const int seen = answers.count(s->value) ? answers[s->value] : 0;
                int score = (seen == 0 ? 8 : -3 * seen) + (rows.count(y) ? -2 * rows[y] : 3) +
                            (columns.count(x) ? -2 * columns[x] : 3);
                if (kind != Question::Border && !s->reads_outside) score += 4;
                if (score > best) {
                    best = score;
                    found = Question{role, x, y, kind};
                    found_solution = s;
                }
                if (score >= (kind == Question::Border ? 14 : 18)) break;  // as good as can be
            }
            if (found) break;
        }
        if (!found) continue;  // a pane with nothing worth asking: all 0, or not drawn
        asked.insert({found->role, found->x, found->y});
        ++answers[found_solution->value];
        ++rows[found->y];
        ++columns[found->x];
        chosen.push_back(*found);
    }
    return chosen;
}

QString variety(ExplainDoor& window, const std::vector<Question>& questions) {
    if (questions.size() < 3) return {};
    std::map<std::array<int, 3>, int> answers;
    int most = 0;
    std::array<int, 3> common{};
    for (const Question& q : questions)
        if (const auto s = solve(window, q.role, q.x, q.y))
            if (++answers[s->value] > most) {
                most = answers[s->value];
                common = s->value;
            }
    if (2 * most <= int(questions.size())) return {};
    return QCoreApplication::translate(
               "practice",
               "%1 of the %2 answers are %3: this picture gives few different values; a "
               "photograph or the ramp gives more")
        .arg(language::number(most), language::number(int(questions.size())),
             common[0] == common[1] && common[1] == common[2]
                 ? language::number(common[0])
                 : language::ltr(QStringLiteral("%1 %2 %3")
                                     .arg(language::number(common[0]), language::number(common[1]),
                                          language::number(common[2]))));
}

Verdict judge(const Solution& solution, const QString& typed) {
    Verdict v;
    // Digits as the learner's keyboard gives them, Persian or Latin, and a minus of either kind.
    QString text = typed;
    for (QChar& c : text) {
        if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9) c = QChar('0' + (c.unicode() - 0x06F0));
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar('0' + (c.unicode() - 0x0660));
        if (c == QChar(0x2212)) c = QChar('-');
    }
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("[\\s,،;]+")), Qt::SkipEmptyParts);
    const int channels = solution.grey ? 1 : 3;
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
        for (const Mistake& m : solution.mistakes[i])
            if (m.value == v.typed[i]) {
                v.slips[i] = m;
                break;
            }
    }
    return v;
}

}  // namespace practice

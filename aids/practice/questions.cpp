#include "questions.h"

#include <QCoreApplication>
#include <QLocale>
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

using Quantity = Recorder::Quantity;

const Recorder::Computation* noted(const Recorder& recorder, Quantity what) {
    for (const Recorder::Computation& c : recorder.steps)
        if (c.what == what) return &c;
    return nullptr;
}

// Whether the step works out R from a window's sums and shows it as a byte, as the corners' R
// pane does: R itself is asked, worked from the window's Ix and Iy, not the byte shown.
bool of_response(const Recorder& recorder) {
    return noted(recorder, Quantity::HarrisResponse) && noted(recorder, Quantity::HarrisShown);
}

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
        if (recorder.drawn) return worked(recorder) || of_response(recorder);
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

namespace {

// R at (x, y) from each cell of its window: every cell's Ix and Iy as the Ixx pane's step notes
// them, a cell outside the picture the nearest edge cell's, as the window's sums take it. Held
// to the sums and R the pixel's own step gave.
std::optional<Solution> response_solved(ExplainDoor& door, const Recorder& recorder, Role role,
                                        int x, int y) {
    const Recorder::Computation* window = noted(recorder, Quantity::HarrisWindow);
    const Recorder::Computation* response = noted(recorder, Quantity::HarrisResponse);
    if (!window || !response || window->operands.empty() || response->operands.empty() ||
        window->wide.size() < 3 || response->wide.size() < 3)
        return std::nullopt;
    const QSize pane = door.pane_size(role);
    HarrisWorking w;
    w.side = window->operands[0];
    w.k = response->operands[0];
    const int radius = w.side / 2;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int cx = std::clamp(x + dx, 0, pane.width() - 1),
                      cy = std::clamp(y + dy, 0, pane.height() - 1);
            Recorder of_cell;
            if (!door.explain(Role::Ixx, cx, cy, of_cell)) return std::nullopt;
            const Recorder::Computation* cell = noted(of_cell, Quantity::HarrisCell);
            if (!cell || cell->operands.size() < 4) return std::nullopt;
            w.cells.push_back({cell->operands[2], cell->operands[3], cx != x + dx || cy != y + dy});
        }
    const kernels::HarrisSums sums{window->wide[0], window->wide[1], window->wide[2]};
    if (!(w.sums() == sums) || w.response() != response->wide[2]) return std::nullopt;
    Solution s;
    s.harris = w;
    s.harris_mistakes = mistakes(w);
    s.reads_outside = std::any_of(w.cells.begin(), w.cells.end(),
                                  [](const HarrisWorking::Cell& c) { return c.repeated; });
    Recorder of_corner;
    if (door.explain(Role::Corners, x, y, of_corner))
        if (const Recorder::Computation* v = noted(of_corner, Quantity::HarrisVerdict))
            s.corner = v->result == 1;
    return s;
}

}  // namespace

std::optional<Solution> solve(ExplainDoor& window, Role role, int x, int y) {
    const QSize pane = window.pane_size(role);
    if (pane.isEmpty() || x < 0 || y < 0 || x >= pane.width() || y >= pane.height())
        return std::nullopt;
    Recorder recorder;
    if (!window.explain(role, x, y, recorder) || !recorder.drawn || !recorder.computed)
        return std::nullopt;
    if (of_response(recorder)) return response_solved(window, recorder, role, x, y);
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

// What a question's answer is, to tell answers apart: R · 100 for R, else the channels.
using Answer = std::array<std::int64_t, 3>;
Answer answer_of(const Solution& s) {
    if (s.harris) return {s.harris->response(), 0, 0};
    return {s.value[0], s.value[1], s.value[2]};
}

bool fits(const Solution& s, Question::Kind kind) {
    switch (kind) {
        case Question::NonZero:
            return answer_of(s) != Answer{};
        case Question::Border:
            return s.reads_outside && answer_of(s) != Answer{};
        case Question::PastByte:
            return s.past_byte;
        case Question::Corner:
            return s.corner;
    }
    return false;
}

// The pixels the corners' pane marks, in its colour, a few rows read at a time: random pixels
// seldom land on one of a picture's few corners. None where the panes mark no corners.
std::vector<std::pair<int, int>> marked_corners(const Panes& panes) {
    std::vector<std::pair<int, int>> found;
    if (std::find(panes.roles.begin(), panes.roles.end(), Role::Corners) == panes.roles.end())
        return found;
    constexpr int Rows = 64;
    constexpr std::size_t Enough = 4096;
    const QSize size = panes.door.pane_size(Role::Corners);
    for (int top = 0; top < size.height() && found.size() < Enough; top += Rows) {
        const QImage rows = panes
                                .part(Role::Corners, QRect(0, top, size.width(),
                                                           std::min(Rows, size.height() - top)))
                                .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rows.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
            for (int x = 0; x < rows.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFF0000) found.emplace_back(x, top + y);
        }
    }
    return found;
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
    std::map<Answer, int> answers;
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
    std::optional<std::vector<std::pair<int, int>>> corners;  // found when first wanted
    for (int i = 0; i < count; ++i) {
        const Role role = roles[std::size_t(i) % roles.size()];
        const QSize pane = panes.door.pane_size(role);
        const int width = pane.width(), height = pane.height();
        // Most inside the picture, one in four at its border, and sums past 255 among them; for
        // R, corners instead, which no sum of R goes past.
        const bool response = role == Role::CornerResponse;
        const auto wanted = i % 4 == 1   ? Question::Border
                            : i % 4 == 2 ? (response ? Question::Corner : Question::PastByte)
                                         : Question::NonZero;
        if (wanted == Question::Corner && !corners) corners = marked_corners(panes);
        std::optional<Question> found;
        std::optional<Solution> found_solution;
        int best = std::numeric_limits<int>::min();
        // The R pane shows no R below 0: a blank one may still have R to ask about.
        const int tries = nothing_in(role) && !response ? 100 : Tries;
        for (const Question::Kind kind : {wanted, Question::NonZero}) {
            int weighed = 0;
            for (int attempt = 0; attempt < tries && weighed < Candidates; ++attempt) {
                int x = int(random() % std::uint32_t(width)),
                    y = int(random() % std::uint32_t(height));
                if (kind == Question::Corner) {
                    if (corners->empty()) break;
                    std::tie(x, y) = (*corners)[random() % corners->size()];
                }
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
                const int seen = answers.count(answer_of(*s)) ? answers[answer_of(*s)] : 0;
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
        ++answers[answer_of(*found_solution)];
        ++rows[found->y];
        ++columns[found->x];
        chosen.push_back(*found);
    }
    return chosen;
}

QString variety(ExplainDoor& window, const std::vector<Question>& questions) {
    if (questions.size() < 3) return {};
    std::map<Answer, int> answers;
    int most = 0;
    Answer common{};
    bool of_r = false;
    for (const Question& q : questions)
        if (const auto s = solve(window, q.role, q.x, q.y))
            if (++answers[answer_of(*s)] > most) {
                most = answers[answer_of(*s)];
                common = answer_of(*s);
                of_r = s->harris.has_value();
            }
    if (2 * most <= int(questions.size())) return {};
    return QCoreApplication::translate(
               "practice",
               "%1 of the %2 answers are %3: this picture gives few different values; a "
               "photograph or the ramp gives more")
        .arg(language::number(most), language::number(int(questions.size())),
             of_r ? language::ltr(r_text(common[0]))
             : common[0] == common[1] && common[1] == common[2]
                 ? language::number(int(common[0]))
                 : language::ltr(QStringLiteral("%1 %2 %3")
                                     .arg(language::number(int(common[0])),
                                          language::number(int(common[1])),
                                          language::number(int(common[2])))));
}

namespace {

// A typed R read exactly, Latin digits by now: "-1234.56", "1 234.5", "12,5", "1,234.5",
// Persian separators too; R · 100 where it has at most two decimals (or more that are 0).
Verdict judged_r(const Solution& solution, QString text) {
    Verdict v;
    // Spaces and group marks, and the direction marks an answer copied from a Persian line brings.
    static const QRegularExpression spaces(QStringLiteral(
        "[\\s\\x{066C}\\x{2009}\\x{202F}'\\x{061C}\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]"));
    text.remove(spaces);
    text.replace(QChar(0x066B), QLatin1Char('.'));
    // A comma before three digits and the end, another comma or the point groups digits; any
    // other is the decimal comma.
    static const QRegularExpression grouping(QStringLiteral(",(?=\\d{3}(?:$|[,.]))"));
    if (!text.contains(QLatin1Char('.'))) {
        const QString grouped = QString(text).remove(grouping);
        text = grouped.count(QLatin1Char(',')) == 1 ? QString(grouped).replace(',', '.') : grouped;
    } else {
        text.remove(grouping);
    }
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto match = form.match(text);
    QString whole = match.captured(2), part = match.captured(3);
    if (!match.hasMatch() || (whole.isEmpty() && part.isEmpty())) return v;
    while (part.size() > 2 && part.endsWith(QLatin1Char('0'))) part.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    // No R · 100 has more than 18 digits (|R · 100| < 2.7 · 10¹⁷): more would not fit 64 bits.
    if (whole.size() > 16) return v;
    v.understood = true;
    v.right = false;
    if (part.size() > 2) return v;  // no R has more than two decimals
    const std::int64_t hundredths =
        (whole.isEmpty() ? 0 : whole.toLongLong()) * 100 +
        (part.isEmpty() ? 0 : part.leftJustified(2, QLatin1Char('0')).toLongLong());
    v.typed_r = match.captured(1) == QLatin1String("-") ? -hundredths : hundredths;
    v.right = *v.typed_r == solution.harris->response();
    if (!v.right)
        for (const HarrisMistake& m : solution.harris_mistakes)
            if (m.value == *v.typed_r) {
                v.harris_slip = m;
                break;
            }
    return v;
}

}  // namespace

QString r_text(std::int64_t hundredths) {
    // Exact from the whole number: no double holds every R · 100.
    const bool negative = hundredths < 0;
    const std::uint64_t size =
        negative ? std::uint64_t(-(hundredths + 1)) + 1 : std::uint64_t(hundredths);
    const QString digits = QString::number(size / 100);
    const int part = int(size % 100);
    const QLocale locale;
    const auto in_language = [&locale](QString text) {
        if (!language::persian()) return text;
        for (QChar& c : text)
            if (c.isDigit()) c = QChar(locale.zeroDigit().at(0).unicode() + (c.unicode() - '0'));
        return text;
    };
    // Grouped in threes once it has more than four digits, as the explanation writes R · 100.
    QString out = negative ? QStringLiteral("−") : QString();
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits.size() > 4 && (digits.size() - i) % 3 == 0) out += QChar(0x202F);
        out += digits[i];
    }
    if (part != 0)
        out += (language::persian() ? QString(QChar(0x066B)) : QStringLiteral(".")) +
               (part % 10 == 0 ? QString::number(part / 10)
                               : QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0')));
    return in_language(out);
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
    if (solution.harris) return judged_r(solution, text);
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

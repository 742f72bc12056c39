/*
 * Runs a question loop over the result pixels of one window: a batch of questions is chosen, each
 * is solved afresh just before it is shown, the typed text is judged against that solution, and
 * the outcome is put into words. Enter drives the loop, with answered_ deciding whether it checks
 * the text or moves on. ask() must have filled solution_ before an answer can be checked, and an
 * empty solution_ means there is nothing to ask. The score lives outside the widget in one static
 * tally, so quiz windows share it. The quiz follows the size of its body, within the limits of its
 * screen.
 */
#include "quiz.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "explain_panel.h"
#include "explanation.h"
#include "harris_cells.h"
#include "language.h"
#include "pane_window.h"
#include "picture_box.h"

namespace {

using language::number;

// The program's own score, kept for as long as it runs, whichever window asked.
struct Tally {
    // An answer that cannot be read as the numbers asked for changes neither count, so right never
    // exceeds asked.
    int right = 0, asked = 0;
};
// Returned by reference so that a check can raise the counts in place; the static outlives each
// quiz that is closed.
Tally& tally_of_program() {
    static Tally tally;
    return tally;
}

// After the last question of a batch, next() draws another with the following seed.
constexpr int Batch = 12;  // questions chosen at a time

// A phrase without the number itself, so that it fits both after "%1 is" and inside the longer
// sentence about G's parts. The switch has no default, which lets a compiler warn when a new slip
// has no wording here.
QString slip_only(practice::Slip slip) {
    switch (slip) {
        case practice::Slip::NoCut:
            return Quiz::tr("the value before the cut at 255");
        case practice::Slip::OtherOrder:
            return Quiz::tr("the difference taken the other way round");
        case practice::Slip::SignMissed:
            return Quiz::tr("the sum with the sign of one term missed");
        case practice::Slip::OtherRounding:
            return Quiz::tr("the division rounded the other way");
        case practice::Slip::OtherSign:
            return Quiz::tr("the value with the other sign");
        case practice::Slip::Unsorted:
            return Quiz::tr("the middle of the values before they are sorted");
        case practice::Slip::NextPlace:
            return Quiz::tr("the value one place after the median's in the sorted values");
        case practice::Slip::OtherEnd:
            return Quiz::tr("the value at the other end of the sorted values");
    }
    return {};
}

}  // namespace

// Tries the most specific wording first: a slip inside Gx or Gy, then a missed sign whose term is
// known, then the general phrase.
QString slip_text(const practice::Mistake& m, const practice::Working& w) {
    const QString value = language::ltr(number(m.value));
    // Must come before the test below: here m.term tells the part, 0 for Gx and otherwise Gy,
    // while below it is an index into w.terms.
    if (m.part_slip)
        return Quiz::tr("%1 is what G gives with %2 of its %3")
            .arg(value, slip_only(*m.part_slip), m.term == 0 ? Quiz::tr("Gx") : Quiz::tr("Gy"));
    // A missed sign whose term is not in w.terms falls through to the general wording, which keeps
    // the index below in range.
    if (m.slip == practice::Slip::SignMissed && m.term >= 0 && m.term < int(w.terms.size())) {
        const auto& t = w.terms[std::size_t(m.term)];
        // A weight of 1 or -1 is not written as a product, only the term's value is; a weight of 2
        // on a cell of 40 reads "2 × 40".
        return Quiz::tr("%1 is the sum with the sign of %2 missed")
            .arg(value, language::ltr(
                            t.weight == 1 || t.weight == -1
                                ? number(int(t.value))
                                : QStringLiteral("%1 × %2").arg(number(t.weight), number(t.cell))));
    }
    return Quiz::tr("%1 is %2").arg(value, slip_only(m.slip));
}

QString slip_text(const practice::HarrisMistake& m, const practice::HarrisWorking& w) {
    using practice::HarrisSlip;
    // m.value holds R · 100 as a whole number, so -123456 is shown as −1234.56.
    const QString value = language::ltr(practice::r_text(m.value));
    switch (m.slip) {
        case HarrisSlip::KForgotten:
            return Quiz::tr("%1 is the determinant alone, k's term left out").arg(value);
        case HarrisSlip::KWhole:
            // w.k is the whole number K, and k is a hundredth of it: with w.k at 4 the learner is
            // told that K = 4 was taken for k = 0.04.
            return Quiz::tr("%1 is R with %2 taken for %3")
                .arg(
                    value, language::ltr(QStringLiteral("K = %1").arg(language::number(w.k))),
                    language::ltr(QStringLiteral("k = %1").arg(language::decimal(w.k / 100.0, 2))));
        case HarrisSlip::SxyNotSquared:
            return Quiz::tr("%1 is R with Sxy not squared").arg(value);
        case HarrisSlip::TraceNotSquared:
            return Quiz::tr("%1 is R with the trace %2 not squared")
                .arg(value, language::ltr(QStringLiteral("Sxx + Syy")));
        case HarrisSlip::KTermAdded:
            return Quiz::tr("%1 is R with k's term added, not subtracted").arg(value);
        case HarrisSlip::NotDivided:
            return Quiz::tr("%1 is %2, not divided by %3")
                .arg(value, language::ltr(QStringLiteral("R × %1").arg(language::number(100))),
                     language::number(100));
        case HarrisSlip::CellSign:
            // A cell index outside the window's cells leaves the switch and gives an empty text.
            if (m.cell >= 0 && m.cell < int(w.cells.size())) {
                const auto& c = w.cells[std::size_t(m.cell)];
                return Quiz::tr("%1 is R with the sign of one cell's Ix × Iy missed: %2")
                    .arg(value, language::ltr(QStringLiteral("%1 × %2").arg(
                                    language::number(c.ix), language::number(c.iy))));
            }
            break;
    }
    return {};
}

// The quiz is a child of the window it asks about, so it is deleted along with it, while
// Qt::Window still makes it a window of its own. The widgets are all built before ask(), which
// writes to most of them.
Quiz::Quiz(PaneWindow& window, std::uint32_t seed)
    : QWidget(&window, Qt::Window), window_(window), seed_(seed) {
    // Closing deletes the object, so a Quiz has to be made with new, and a plain pointer to it
    // must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("quiz"));
    setWindowTitle(tr("Quiz: %1").arg(QCoreApplication::translate("operations", window.title())));
    setFont(language::panel_font());
    language::orient(*this);

    // The steps of a wide window's sums can be taller and wider than a small screen: the body
    // keeps its own size and the quiz scrolls it.
    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    score_ = new QLabel(this);
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    prompt_->setFont(bold);
    panel_ = new ExplainPanel(this);
    panel_->set_question(true);
    cells_ = new HarrisCellsView(this);
    cells_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cells_key_ = new QLabel(this);
    cells_key_->setWordWrap(true);
    answer_ = new QLineEdit(this);
    answer_->setObjectName(QStringLiteral("answer"));
    auto* answer_label = new QLabel(tr("&Your answer:"), this);
    answer_label->setBuddy(answer_);
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    // Keeps Qt from taking the text for rich text, so the line breaks that join the sentences stay
    // line breaks.
    verdict_->setTextFormat(Qt::PlainText);
    auto* keys = new QLabel(tr("Enter: check, then the next question · Esc: close"), this);
    // A hint, set apart by its slant, not greyed: a disabled grey reads below 4.5 : 1.
    QFont slanted = keys->font();
    slanted.setItalic(true);
    keys->setFont(slanted);
    // The order here is the order on screen from top to bottom. Adding a widget to body_'s layout
    // also makes it a child of body_, though it was created with the quiz as parent.
    for (QWidget* w : std::initializer_list<QWidget*>{score_, prompt_, cells_key_, cells_, panel_,
                                                      answer_label, answer_, verdict_, keys})
        layout->addWidget(w);
    // Holds body_ at its size hint, so showing or hiding a part resizes it; that resize is what
    // eventFilter() waits for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(body_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // Installed only once scroll_ exists, because fit_to_screen() uses it.
    body_->installEventFilter(this);
    connect(answer_, &QLineEdit::returnPressed, this, [this] {
        if (answered_)
            next();
        else
            check();
    });

    questions_ = practice::choose(window_, Batch, seed_);
    ask();
    answer_->setFocus();
    // Gives the window its size before it is first shown; later calls come from eventFilter().
    fit_to_screen();
}

// Only watches: the event goes on to the base class, so body_ still handles its own resize.
bool Quiz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) fit_to_screen();
    return QWidget::eventFilter(watched, event);
}

// Takes the body's size, cuts it to the screen, then makes room for scroll bars. A body of 900 ×
// 1200 in a room of 1920 × 1040 is cut to a height of 1040, and a vertical bar 16 wide makes the
// width 916, so that the bar does not hide part of the body and call for a horizontal one.
void Quiz::fit_to_screen() {
    // A layout change may still be pending after new texts; without this the size read next could
    // be the old one.
    body_->layout()->activate();
    const QSize wanted = body_->size();
    const QScreen* shown_on = screen();
    // With no screen known, a square of 16384 stands in, which in practice sets no limit.
    const QRect room = shown_on ? shown_on->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    // The window's frame is measured only once it is visible; until then it counts as nothing.
    const QSize border = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const int widest = room.width() - border.width(), tallest = room.height() - border.height();
    int width = std::min(wanted.width(), widest), height = std::min(wanted.height(), tallest);
    // A scroll bar takes room of its own from the other side.
    if (height < wanted.height())
        width = std::min(widest, width + scroll_->verticalScrollBar()->sizeHint().width());
    if (width < wanted.width())
        height = std::min(tallest, height + scroll_->horizontalScrollBar()->sizeHint().height());
    resize(width, height);
    // What the learner acts on next stays in sight: the answer's box, then what was said of it.
    scroll_->ensureWidgetVisible(answered_ ? static_cast<QWidget*>(verdict_) : answer_);
    if (!isVisible()) return;
    const QRect frame = frameGeometry();
    // right() is the last pixel inside the room, hence the + 1. With a room from 0 to 1919, a
    // frame 500 wide standing at 1600 moves to 1420. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires, when the frame is larger than the
    // room.
    move(std::clamp(frame.left(), room.left(),
                    std::max(room.left(), room.right() + 1 - frame.width())),
         std::clamp(frame.top(), room.top(),
                    std::max(room.top(), room.bottom() + 1 - frame.height())));
}

Quiz::~Quiz() = default;

std::pair<int, int> Quiz::tally() {
    return {tally_of_program().right, tally_of_program().asked};
}

QString Quiz::score() const {
    const Tally& t = tally_of_program();
    return t.asked == 0 ? tr("No answers yet")
                        : tr("%1 of %2 right").arg(number(t.right), number(t.asked));
}

QString Quiz::verdict() const {
    return verdict_->text();
}

// Clears what the last question left and shows the next one that can still be solved. If none is
// left in the batch, at_ equals the number of questions and solution_ is empty, so neither
// question() nor solution() may be called then.
void Quiz::ask() {
    score_->setText(score());
    answered_ = false;
    verdict_->clear();
    answer_->clear();
    solution_.reset();
    // A question whose pixel has changed since it was chosen (a new picture) is left out.
    while (at_ < int(questions_.size())) {
        const practice::Question& q = questions_[std::size_t(at_)];
        solution_ = practice::solve(window_, q.role, q.x, q.y);
        if (solution_) break;
        ++at_;
    }
    if (!solution_) {
        prompt_->setText(tr("Nothing here to ask about: run the window first."));
        panel_->hide();
        cells_->hide();
        cells_key_->hide();
        // With the box disabled, Enter no longer reaches the quiz; check() also returns early
        // while solution_ is empty.
        answer_->setEnabled(false);
        return;
    }
    const practice::Question& q = question();
    const auto e = explain(window_, q.role, q.x, q.y);
    const PictureBox* shown = window_.pane(e->read_pane());
    // Checking an answer turned question mode off to show the steps, so it is turned on again
    // before the new pixel is put in.
    panel_->set_question(true);
    panel_->show_result(
        *e, shown->image(),
        tr("%1 · pixel %2").arg(window_.caption(q.role), language::point(q.x, q.y)));
    answer_->setEnabled(true);
    cells_->setVisible(solution_->harris.has_value());
    cells_key_->setVisible(solution_->harris.has_value());
    if (solution_->harris) {
        // R is worked from the givens alone; the steps are shown once it is answered.
        panel_->hide();
        cells_->set_working(*solution_->harris);
        cells_key_->setText(practice::cells_key(*solution_->harris));
        prompt_->setText(
            tr("%1 · pixel %2").arg(window_.caption(q.role), language::point(q.x, q.y)) +
            QLatin1Char('\n') + practice::cells_question(*solution_->harris) + QLatin1Char(' ') +
            tr("Type R, as in %1.").arg(language::ltr(language::decimal(-1234.56, 2))));
        return;
    }
    panel_->show();
    prompt_->setText(solution_->grey
                         ? tr("What is the value of this %1 pixel? Type one number.")
                               .arg(window_.caption(q.role))
                         : tr("What is the value of this %1 pixel? Type three numbers: red, "
                              "green and blue.")
                               .arg(window_.caption(q.role)));
}

// The check for a corner response, reached through check(). A text that is no number returns
// before the tally is touched and leaves answered_ false, so Enter checks again instead of moving
// on.
void Quiz::check_r() {
    const practice::Verdict v = practice::judge(*solution_, answer_->text());
    if (!v.understood) {
        verdict_->setText(tr("Type R as a number, as in %1, then Enter.")
                              .arg(language::ltr(language::decimal(-1234.56, 2))));
        return;
    }
    Tally& t = tally_of_program();
    ++t.asked;
    t.right += v.right;
    answered_ = true;
    const practice::HarrisWorking& w = *solution_->harris;
    QStringList said;
    if (v.right) {
        said << tr("Right.");
    } else {
        said << tr("Not quite: R is %1.").arg(language::ltr(practice::r_text(w.response())));
        // Three cases: a known slip fits; the text is a possible R but fits none; or typed_r is
        // empty, as for 12.345, which has three decimals and so cannot be R.
        if (v.harris_slip)
            said << slip_text(*v.harris_slip, w);
        else if (v.typed_r)
            said << tr("%1 is none of the usual slips: compare it with the steps below")
                        .arg(language::ltr(practice::r_text(*v.typed_r)));
        else
            said << tr("R has at most two decimals, as k is K / 100.");
    }
    said << tr("Enter for the next question.");
    verdict_->setText(said.join(QLatin1Char('\n')));
    // Leaving question mode lets the panel, hidden while R was asked, show the steps.
    panel_->set_question(false);
    panel_->show();
    score_->setText(score());
}

// Sends R to check_r(), because value and the channels' workings are unused for it. Otherwise it
// counts the answer once, then explains each wrong channel.
void Quiz::check() {
    if (!solution_) return;
    if (solution_->harris) return check_r();
    const practice::Verdict v = practice::judge(*solution_, answer_->text());
    if (!v.understood) {
        verdict_->setText(solution_->grey ? tr("Type one whole number, then Enter.")
                                          : tr("Type three whole numbers (red green blue), then "
                                               "Enter."));
        return;
    }
    Tally& t = tally_of_program();
    ++t.asked;
    // A bool adds 1 or 0. For a colour pixel the three channels count as one answer.
    t.right += v.right;
    answered_ = true;
    const auto& value = solution_->value;
    QStringList said;
    if (v.right) {
        said << tr("Right.");
    } else {
        said << (solution_->grey
                     ? tr("Not quite: the value is %1.").arg(language::ltr(number(value[0])))
                     : tr("Not quite: the value is %1.")
                           .arg(language::ltr(
                               QStringLiteral("%1 %2 %3")
                                   .arg(number(value[0]), number(value[1]), number(value[2])))));
        // A grey pixel uses index 0 only. With 10 20 30 expected and 10 25 30 typed, just the
        // second channel gets a line.
        for (int c = 0; c < (solution_->grey ? 1 : 3); ++c) {
            const auto i = std::size_t(c);
            if (v.typed[i] == value[i]) continue;
            const QString slip =
                v.slips[i] ? slip_text(*v.slips[i], solution_->working[i])
                           : tr("%1 is none of the usual slips: compare it with the steps below")
                                 .arg(language::ltr(number(v.typed[i])));
            said << (solution_->grey ? slip : tr("%1: %2").arg(language::channel_name(c), slip));
        }
    }
    said << tr("Enter for the next question.");
    verdict_->setText(said.join(QLatin1Char('\n')));
    panel_->set_question(false);
    score_->setText(score());
}

// Past the end of the batch the seed goes up by one, so the new batch is drawn differently, and
// from the panes as they are by then.
void Quiz::next() {
    ++at_;
    if (at_ >= int(questions_.size())) {
        seed_ += 1;
        questions_ = practice::choose(window_, Batch, seed_);
        at_ = 0;
    }
    ask();
}

// close() also gets the quiz deleted, through WA_DeleteOnClose. Other keys keep their usual
// handling.
void Quiz::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

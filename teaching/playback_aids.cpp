/*
 * Shows how far a run has got and lets the learner steer it by keys or a context menu. The
 * window's signals lead to show_progress(), which writes the line at the foot and has mark()
 * colour the row in hand and the rows it reads; finished rows go through progress_soon(), which
 * thins them out. eventFilter() sees the events of the window and its buttons before they do and
 * hands key presses to key(). Speed and pause are read afresh at each use, so no copy here can go
 * stale.
 */
#include "playback_aids.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <set>

#include "explain_aids.h"
#include "language.h"
#include "operation_window.h"
#include "picture_aids.h"
#include "recorder.h"
#include "runtime.h"

namespace {

constexpr int MarksLayer = 5;  // under the explanation's marks
const QColor RowMark(255, 140, 0, 220), ReadMark(30, 160, 255, 120);

QString speed_text(double speed) {
    if (speed == 0.25) return QStringLiteral("¼×");
    if (speed == 0.5) return QStringLiteral("½×");
    return language::number(int(speed)) + QStringLiteral("×");
}

}  // namespace

PlaybackAids::PlaybackAids(OperationWindow& window)
    : QObject(&window), window_(window), line_(new QLabel(&window)) {
    // In the free strip at the foot of the window, where no control of the layout stands.
    QFont small = line_->font();
    small.setPointSizeF(8);
    line_->setFont(small);
    // Worked out once, from the window's size at construction: 8 pixels in from either side and 15
    // high, ending one pixel above the bottom edge.
    line_->setGeometry(8, window_.height() - 16, window_.width() - 16, 15);
    line_->setAlignment(Qt::AlignCenter);
    language::orient(*line_);
    line_->hide();

    window_.installEventFilter(this);
    // A key press goes to the focused control first, so the filter on the window alone would miss
    // it. Buttons made after this point are not covered.
    for (QAbstractButton* button : window_.findChildren<QAbstractButton*>())
        button->installEventFilter(this);
    connect(&window_, &OperationWindow::run_started, this, [this] {
        // Makes show_progress() find the read offsets anew, even if the new run's pass has the
        // number of the last one seen.
        offsets_pass_ = -1;
        show_progress();
    });
    connect(&window_, &OperationWindow::row_done, this, &PlaybackAids::progress_soon);
    connect(&window_, &OperationWindow::pause_toggled, this, &PlaybackAids::show_progress);
    connect(&window_, &OperationWindow::run_ended, this, &PlaybackAids::show_progress);
}

// upper_bound finds the first entry above the current speed, so this goes one entry up and stays
// put at the top. Speeds must be in ascending order, here and in slower().
void PlaybackAids::faster() {
    const auto next = std::upper_bound(std::begin(Speeds), std::end(Speeds), Speed());
    if (next != std::end(Speeds)) SetSpeed(*next);
    show_progress();
}

// lower_bound finds the first entry not below the current speed, and the one before it is the next
// slower. At the lowest entry there is none before, and the speed stays.
void PlaybackAids::slower() {
    const auto here = std::lower_bound(std::begin(Speeds), std::end(Speeds), Speed());
    if (here != std::begin(Speeds)) SetSpeed(*std::prev(here));
    show_progress();
}

// Rows come 226 times a second; the line and the marks follow 15 times a second, which the eye
// takes for smooth and which costs the run next to nothing.
void PlaybackAids::progress_soon() {
    // Rows arriving while the timer waits need no timer of their own, because show_progress()
    // reads the newest progress when it fires.
    if (progress_pending_) return;
    progress_pending_ = true;
    QTimer::singleShot(66, this, [this] {
        progress_pending_ = false;
        show_progress();
    });
}

// Repaints only the rows whose marks come or go.
void PlaybackAids::mark(const std::map<PictureBox*, std::pair<std::set<int>, QColor>>& marks) {
    for (PictureBox* pane : {window_.source(), window_.gx(), window_.gy(), window_.g()}) {
        if (!pane) continue;
        const QRect before = marked_[pane];
        const auto wanted = marks.find(pane);
        if (wanted == marks.end() || wanted->second.first.empty()) {
            if (!before.isEmpty()) pane->setOverlay(MarksLayer, {}, before);
            marked_[pane] = {};
            continue;
        }
        const auto& [rows, colour] = wanted->second;
        // The span from the first marked row to the last, both included: rows 9, 10 and 11 give
        // top 9 and height 3. The set is ordered, so begin and rbegin are the lowest and the
        // highest row.
        const QRect now(0, *rows.begin(), int(pane->ScaleWidth()),
                        *rows.rbegin() - *rows.begin() + 1);
        if (now == before) continue;
        // Old and new span are repainted together, or the old marks would stay behind: going from
        // rows 9 to 11 on to 10 to 12 repaints 9 to 12.
        pane->setOverlay(
            MarksLayer,
            [rows = rows, colour = colour](QPainter& p) {
                for (const int row : rows) p.fillRect(QRect(0, row, 1 << 12, 1), colour);
            },
            before.isEmpty() ? now : now.united(before));
        marked_[pane] = now;
    }
}

// Builds the line and the marks from the window's current progress alone, so a call between rows
// or twice in a row does no more than bring them up to date. Without a run or a target it clears
// both.
void PlaybackAids::show_progress() {
    const auto& progress = window_.progress();
    if (!window_.running() || !progress.target) {
        line_->hide();
        mark({});
        return;
    }
    // The row in hand: the next one, or the last one drawn once the pass is through.
    const int row = int(std::min(progress.row + 1, progress.last_row));
    const auto* target = progress.target;
    const QString pass = PictureAids::caption(PictureAids::role(window_, *target));
    // Rows are counted from 1 within the pass: with first_row 1, last_row 224 and row 10 this
    // reads "row 10 of 224".
    QString text = tr("%1 · row %2 of %3 · %4")
                       .arg(pass, language::number(row - int(progress.first_row) + 1),
                            language::number(int(progress.last_row - progress.first_row) + 1),
                            speed_text(Speed()));
    if (Paused()) text += tr(" · paused");
    line_->setText(text);
    line_->show();
    line_->raise();

    std::map<PictureBox*, std::pair<std::set<int>, QColor>> marks;
    marks[const_cast<PictureBox*>(target)] = {{row}, RowMark};
    // The rows the pass reads, found by its own step on a pixel of its first row.
    if (offsets_pass_ != progress.pass) {
        offsets_pass_ = progress.pass;
        // Offsets are found once a pass and then move along with the row. Reads at rows 9, 10 and
        // 11 for row 10 are kept as −1, 0 and 1, and at row 50 they mark rows 49, 50 and 51.
        read_offsets_.clear();
        Recorder recorder;
        const int x = int(target->ScaleWidth()) / 2;
        if (window_.explain(*target, x, row, recorder))
            for (const auto& read : recorder.reads)
                if (read.pane != target) read_offsets_[read.pane].insert(int(read.y) - row);
    }
    for (const auto& [pane, offsets] : read_offsets_) {
        std::set<int> rows;
        for (const int offset : offsets) rows.insert(row + offset);
        marks[const_cast<PictureBox*>(pane)] = {rows, ReadMark};
    }
    mark(marks);
}

// Made afresh for each request, so the wording and the enabled entries fit the moment it opens;
// they do not follow the run while it is open. The caller owns the menu.
std::unique_ptr<QMenu> PlaybackAids::context_menu() {
    auto menu = std::make_unique<QMenu>();
    language::orient(*menu);
    const bool running = window_.running();
    QAction* pause = menu->addAction(Paused() ? tr("Resume") : tr("Pause"), this,
                                     [this] { window_.toggle_pause(); });
    pause->setShortcut(Qt::Key_Space);
    pause->setEnabled(running);
    QAction* step = menu->addAction(tr("One more row"), this, [] { StepRow(); });
    step->setShortcut(Qt::Key_Right);
    step->setEnabled(running && Paused());
    QAction* up = menu->addAction(tr("Faster"), this, &PlaybackAids::faster);
    up->setShortcut(Qt::Key_Plus);
    QAction* down = menu->addAction(tr("Slower"), this, &PlaybackAids::slower);
    down->setShortcut(Qt::Key_Minus);
    QAction* finish = menu->addAction(tr("Finish now"), this, [] { FinishRun(); });
    finish->setShortcut(Qt::Key_End);
    finish->setEnabled(running);
    return menu;
}

// True means the key is used up, and eventFilter() then keeps it from the control that has the
// focus.
bool PlaybackAids::key(int key) {
    switch (key) {
        case Qt::Key_Space:  // as Run/Pause/Resume, whichever control has the focus
            Dispatch([this] {
                if (window_.running())
                    window_.toggle_pause();
                else if (auto* run =
                             window_.findChild<QAbstractButton*>(QStringLiteral("Command1")))
                    run->click();
            });
            return true;
        case Qt::Key_Right:
            // Handed on when there is no paused run to step, so that the arrow keeps its usual
            // effect.
            if (!window_.running() || !Paused()) return false;
            StepRow();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            faster();
            return true;
        case Qt::Key_Minus:
            slower();
            return true;
        case Qt::Key_End:
            if (window_.running()) FinishRun();
            return true;
        default:
            return false;
    }
}

bool PlaybackAids::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* press = static_cast<QKeyEvent*>(event);
            // Shift is let through, since a plus may need it; with Ctrl or Alt the key belongs to
            // other shortcuts.
            if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return key(press->key());
        }
        case QEvent::KeyRelease:  // a button presses itself on the release of Space
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        case QEvent::ContextMenu:
            if (watched == &window_) {
                // exec() returns when the menu closes, and the temporary unique_ptr keeps the menu
                // alive until then.
                context_menu()->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            return false;
        default:
            return false;
    }
}

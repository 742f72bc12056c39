#include "playback_aids.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <set>

#include "aid_context.h"
#include "key_order.h"
#include "language.h"
#include "marks.h"
#include "named_actions.h"
#include "pane_window.h"
#include "picture_box.h"
#include "recorder.h"
#include "throttle.h"

namespace {

QString speed_text(double speed) {
    if (speed == 0.25) return QStringLiteral("¼×");
    if (speed == 0.5) return QStringLiteral("½×");
    return language::number(int(speed)) + QStringLiteral("×");
}

}  // namespace

PlaybackAids::PlaybackAids(PaneWindow& window, const AidContext& aids)
    : QObject(&window),
      window_(window),
      keys_(aids.keys),
      line_(new QLabel(&window)),
      progress_soon_(new Throttle(this, [this] { show_progress(); })) {
    // In the free strip at the foot of the window, where no control of the layout stands.
    QFont small = line_->font();
    small.setPointSizeF(8);
    line_->setFont(small);
    line_->setGeometry(8, window_.height() - 16, window_.width() - 16, 15);
    line_->setAlignment(Qt::AlignCenter);
    language::orient(*line_);
    line_->hide();

    window_.installEventFilter(this);
    keys_.wants(KeyOrder::Aid::Playback, [this](int key) { return wants(key); });
    // The window's own buttons (Run, Back); the controls of an editor inside it keep their keys.
    for (QAbstractButton* button :
         window_.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        button->installEventFilter(this);
    connect(&window_, &PaneWindow::run_started, this, [this] {
        offsets_pass_ = step_pass_ = -1;
        step_rows_ = 1;
        show_progress();
    });
    // The line and the marks follow the rows as often as the eye can tell.
    connect(&window_, &PaneWindow::row_done, this, [this] {
        note_step();
        progress_soon_->ask();
    });
    connect(&window_, &PaneWindow::pause_toggled, this, &PlaybackAids::show_progress);
    connect(&window_, &PaneWindow::run_ended, this, &PlaybackAids::show_progress);
}

void PlaybackAids::faster() {
    window_.faster();
    show_progress();
}

void PlaybackAids::slower() {
    window_.slower();
    show_progress();
}

void PlaybackAids::note_step() {
    const auto& progress = window_.progress();
    if (progress.pass != step_pass_) {
        step_pass_ = progress.pass;
        step_last_row_ = progress.first_row - 1;
    }
    step_rows_ = std::max(1, int(progress.row - step_last_row_));
    step_last_row_ = progress.row;
}

// Repaints only the rows whose marks come or go.
void PlaybackAids::mark(const RowMarks& wanted_rows) {
    for (const Role role : window_.roles()) {
        PictureBox* pane = window_.pane(role);
        const QRect before = marked_[pane];
        const auto wanted = wanted_rows.find(pane);
        if (wanted == wanted_rows.end() || wanted->second.first.empty()) {
            if (!before.isEmpty()) pane->setOverlay(marks::PlaybackLayer, {}, before);
            marked_[pane] = {};
            continue;
        }
        const auto& [rows, colour] = wanted->second;
        const QRect now(0, *rows.begin(), int(pane->ScaleWidth()),
                        *rows.rbegin() - *rows.begin() + 1);
        if (now == before) continue;
        pane->setOverlay(
            marks::PlaybackLayer,
            [rows = rows, colour = colour](QPainter& p) {
                for (const int row : rows) p.fillRect(QRect(0, row, 1 << 12, 1), colour);
            },
            before.isEmpty() ? now : now.united(before));
        marked_[pane] = now;
    }
}

void PlaybackAids::show_progress() {
    const auto& progress = window_.progress();
    if (!window_.running() || !progress.target) {
        line_->hide();
        mark({});
        return;
    }
    // The row in hand: the next one, or the last one drawn once the pass is through. Rows are
    // told as the panel tells them, from 0, and only those the pane has: a pass may step one
    // row past the picture, where it draws nothing.
    const auto* target = progress.target;
    const int last = std::min(int(progress.last_row), int(target->ScaleHeight()) - 1);
    const int row = std::min(int(std::min(progress.row + 1, progress.last_row)), last);
    const auto target_role = window_.role_of(*target);
    if (!target_role) return;
    // The band the next step draws, as wide as the last one was.
    const int band_end = std::min(row + step_rows_ - 1, last);
    const QString pass = window_.caption(*target_role);
    const QString of = language::ltr(language::number(int(progress.first_row)) +
                                     QStringLiteral(" … ") + language::number(last));
    QString text = band_end > row
                       ? tr("%1 · rows %2 to %3 of %4 · %5")
                             .arg(language::ltr(pass), language::ltr(language::number(row)),
                                  language::ltr(language::number(band_end)), of,
                                  language::ltr(speed_text(window_.speed())))
                       : tr("%1 · row %2 of %3 · %4")
                             .arg(language::ltr(pass), language::ltr(language::number(row)), of,
                                  language::ltr(speed_text(window_.speed())));
    if (window_.paused()) text += tr(" · paused");
    line_->setText(text);
    line_->show();
    line_->raise();

    RowMarks rows_marked;
    std::set<int> band;
    for (int drawn = row; drawn <= band_end; ++drawn) band.insert(drawn);
    rows_marked[window_.pane(*target_role)] = {band, marks::Row};
    // The rows the pass reads, found by its own step on a pixel of its first row.
    if (offsets_pass_ != progress.pass) {
        offsets_pass_ = progress.pass;
        read_offsets_.clear();
        Recorder recorder;
        const int x = int(target->ScaleWidth()) / 2;
        if (window_.explain(*target_role, x, row, recorder))
            for (const auto& read : recorder.reads)
                if (read.pane != *target_role) read_offsets_[read.pane].insert(int(read.y) - row);
    }
    for (const auto& [role, offsets] : read_offsets_) {
        std::set<int> rows;
        for (const int offset : offsets)
            for (int drawn = row; drawn <= band_end; ++drawn) rows.insert(drawn + offset);
        rows_marked[window_.pane(role)] = {rows, marks::ReadRow};
    }
    mark(rows_marked);
}

std::unique_ptr<QMenu> PlaybackAids::context_menu() {
    auto menu = std::make_unique<QMenu>();
    language::orient(*menu);
    const bool running = window_.running();
    QAction* pause = menu->addAction(window_.paused() ? tr("Resume") : tr("Pause"), this,
                                     [this] { window_.toggle_pause(); });
    pause->setShortcut(Qt::Key_Space);
    pause->setEnabled(running);
    QAction* step = menu->addAction(tr("One more row"), this, [this] { window_.step_row(); });
    step->setShortcut(Qt::Key_Right);
    step->setEnabled(running && window_.paused());
    QAction* up = menu->addAction(tr("Faster"), this, &PlaybackAids::faster);
    up->setShortcut(Qt::Key_Plus);
    QAction* down = menu->addAction(tr("Slower"), this, &PlaybackAids::slower);
    down->setShortcut(Qt::Key_Minus);
    QAction* finish = menu->addAction(tr("Finish now"), this, [this] { window_.finish(); });
    finish->setShortcut(Qt::Key_End);
    finish->setEnabled(running);
    named_actions::add_to(*menu, window_);
    return menu;
}

// One more row only while a run waits; its other keys whenever the window has them.
bool PlaybackAids::wants(int key) const {
    if (!KeyOrder::may_take(KeyOrder::Aid::Playback, key)) return false;
    return key != Qt::Key_Right || (window_.running() && window_.paused());
}

bool PlaybackAids::key(int key) {
    switch (key) {
        case Qt::Key_Space:  // as Run/Pause/Resume, whichever control has the focus
            window_.press_run();
            return true;
        case Qt::Key_Right:
            if (!window_.running() || !window_.paused()) return false;
            window_.step_row();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            faster();
            return true;
        case Qt::Key_Minus:
            slower();
            return true;
        case Qt::Key_End:
            if (window_.running()) window_.finish();
            return true;
        default:
            return false;
    }
}

bool PlaybackAids::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* press = static_cast<QKeyEvent*>(event);
            if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            return keys_.takes(KeyOrder::Aid::Playback, press->key()) && key(press->key());
        }
        case QEvent::KeyRelease:  // a button presses itself on the release of Space
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        case QEvent::ContextMenu:
            if (watched == &window_) {
                context_menu()->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                return true;
            }
            return false;
        default:
            return false;
    }
}

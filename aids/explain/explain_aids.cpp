#include "explain_aids.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "explain_panel.h"
#include "explanation.h"
#include "key_order.h"
#include "language.h"
#include "marks.h"
#include "pane_window.h"
#include "picture_box.h"
#include "throttle.h"

namespace {

QPoint pixel_under(const PictureBox& pane, QPoint at) {
    return pane.pixel_at_point(at);
}

std::vector<PictureBox*> panes(const PaneWindow& w) {
    std::vector<PictureBox*> all;
    for (const Role role : w.roles()) all.push_back(w.pane(role));
    return all;
}

std::vector<QPoint> source_cells(const Explanation& explanation) {
    std::vector<QPoint> cells;
    const Role shown = explanation.read_pane();
    explanation.visit([&cells, shown](const Explanation& e) {
        for (const auto& input : e.inputs)
            if (input.pane == shown) cells.emplace_back(input.x, input.y);
    });
    return cells;
}

}  // namespace

ExplainAids::ExplainAids(PaneWindow& window, KeyOrder& order)
    : QObject(&window),
      window_(window),
      order_(order),
      panel_(std::make_unique<ExplainPanel>()),
      follow_run_(new Throttle(this, [this] { refresh(); })) {
    watch_panes();
    connect(&window_, &PaneWindow::panes_changed, this, [this] {
        unpin();
        watch_panes();
    });
    window_.installEventFilter(this);
    order.wants(KeyOrder::Aid::Explanation, [this](int key) { return wants(key); });

    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {Qt::Key_Left, [this] { move_pin(-1, 0); }},
        {Qt::Key_Right, [this] { move_pin(1, 0); }},
        {Qt::Key_Up, [this] { move_pin(0, -1); }},
        {Qt::Key_Down, [this] { move_pin(0, 1); }},
        {Qt::Key_Escape, [this] { unpin(); }}};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        keys_[i] = new QAction(&window_);
        keys_[i]->setShortcut(keys[i].first);
        keys_[i]->setShortcutContext(Qt::WindowShortcut);
        keys_[i]->setEnabled(false);
        connect(keys_[i], &QAction::triggered, this, keys[i].second);
        window_.addAction(keys_[i]);
    }
    // The panel follows the run, a row done being perhaps the one the pixel waits for.
    connect(&window_, &PaneWindow::row_done, this, [this] {
        if (pane_ && pane_ != window_.pane(Role::Source)) follow_run_->ask();
    });
    connect(&window_, &PaneWindow::run_ended, this, [this] {
        if (pane_) refresh();
    });
    // The window marks what the pixel shown bears on, wherever it is shown from; not a window on
    // its way out, which is no longer a window with panes.
    connect(this, &ExplainAids::shown, &window_, [this](const PictureBox* pane, QPoint pixel) {
        if (qobject_cast<PaneWindow*>(static_cast<QObject*>(&window_)))
            window_.explaining(pane, pixel);
    });
}

ExplainAids::~ExplainAids() = default;

void ExplainAids::watch_panes() {
    // The keyboard goes first where it went before the panes could take it: to the window's
    // first control of its own (Run), from which Tab reaches the panes after the buttons.
    const std::vector<PictureBox*> all = panes(window_);
    if (!window_.focusWidget() ||
        std::find(all.begin(), all.end(), window_.focusWidget()) != all.end())
        for (QWidget* w = window_.nextInFocusChain(); w && w != &window_; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && window_.isAncestorOf(w) &&
                std::find(all.begin(), all.end(), w) == all.end()) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
    for (const Role role : window_.roles()) {
        PictureBox* pane = window_.pane(role);
        pane->setMouseTracking(true);
        pane->setFocusPolicy(Qt::StrongFocus);
        pane->setAccessibleName(window_.caption(role));
        describe(*pane);
        pane->installEventFilter(this);  // once only, however often asked
    }
}

const PictureBox* ExplainAids::pane() const {
    return pane_;
}

bool ExplainAids::pinned() const {
    return panel_->pinned();
}

bool ExplainAids::wants(int key) const {
    if (!KeyOrder::may_take(KeyOrder::Aid::Explanation, key)) return false;
    const std::vector<PictureBox*> all = panes(window_);
    if (std::find(all.begin(), all.end(), QApplication::focusWidget()) != all.end()) return true;
    return pinned() && key != Qt::Key_Return && key != Qt::Key_Enter;
}

void ExplainAids::point_at(PictureBox& pane, QPoint pixel) {
    if (!QRect(0, 0, int(pane.ScaleWidth()), int(pane.ScaleHeight())).contains(pixel)) return;
    pane_ = &pane;
    pixel_ = pixel;
    cursors_[&pane] = pixel;
    refresh();
    describe(pane);
}

QPoint ExplainAids::cursor(const PictureBox& pane) const {
    const auto found = cursors_.find(&pane);
    return found != cursors_.end()
               ? found->second
               : QPoint(int(pane.ScaleWidth()) / 2, int(pane.ScaleHeight()) / 2);
}

// The pane's caption and, for its cursor, the pixel with its value, for a screen reader.
void ExplainAids::describe(PictureBox& pane) {
    const QPoint at = cursor(pane);
    const QImage image = pane.image();
    if (!image.rect().contains(at)) return;
    const QRgb c = image.pixel(at);
    using language::number;
    const QString value = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)
                              ? tr("value %1").arg(number(qRed(c)))
                              : tr("red %1, green %2, blue %3")
                                    .arg(number(qRed(c)), number(qGreen(c)), number(qBlue(c)));
    pane.setAccessibleDescription(language::without_embeddings(
        tr("pixel %1: %2").arg(language::point(at.x(), at.y()), value)));
}

// A visible frame on the pane the keyboard is on: its picture fills it to the edge.
void ExplainAids::frame_focus(PictureBox& pane, bool focused) {
    if (!focused) {
        pane.setOverlay(marks::FocusLayer, {});
        return;
    }
    const QRectF inside(0.5, 0.5, pane.ScaleWidth() - 1, pane.ScaleHeight() - 1);
    pane.setOverlay(marks::FocusLayer, [inside](QPainter& p) {
        p.setPen(marks::pen(marks::Focus, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(inside);
    });
}

// The keys of a pane that has the keyboard: the arrows move its cursor (and the pinned pixel),
// Enter pins the panel at the cursor, Esc lets go.
bool ExplainAids::key(PictureBox& pane, int key) {
    QPoint step;
    switch (key) {
        case Qt::Key_Left:
            step = {-1, 0};
            break;
        case Qt::Key_Right:
            step = {1, 0};
            break;
        case Qt::Key_Up:
            step = {0, -1};
            break;
        case Qt::Key_Down:
            step = {0, 1};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            point_at(pane, cursor(pane));
            pin();
            return true;
        case Qt::Key_Escape:
            unpin();
            return true;
        default:
            return false;
    }
    const QPoint moved = cursor(pane) + step;
    if (!QRect(0, 0, int(pane.ScaleWidth()), int(pane.ScaleHeight())).contains(moved)) return true;
    if (pinned() && pane_ != &pane) unpin();
    point_at(pane, moved);
    return true;
}

void ExplainAids::pin() {
    if (!pane_) return;
    panel_->set_pinned(true);
    for (QAction* key : keys_) key->setEnabled(true);
}

void ExplainAids::unpin() {
    panel_->set_pinned(false);
    for (QAction* key : keys_) key->setEnabled(false);
    hide();
}

void ExplainAids::move_pin(int dx, int dy) {
    if (!pinned() || !pane_) return;
    const QPoint moved = pixel_ + QPoint(dx, dy);
    if (QRect(0, 0, int(pane_->ScaleWidth()), int(pane_->ScaleHeight())).contains(moved))
        point_at(*pane_, moved);
}

void ExplainAids::refresh() {
    if (!pane_) return;
    const QImage source = window_.pane(Role::Source)->image();
    const auto role = window_.role_of(*pane_);
    if (role == Role::Source) {
        panel_->show_source(pixel_.x(), pixel_.y(), source);
    } else if (auto e = role ? explain(window_, *role, pixel_.x(), pixel_.y()) : std::nullopt; !e) {
        // Nothing to tell of this pixel: no panel, rather than one left from another pixel.
        panel_->hide();
        mark();
        emit shown(nullptr, pixel_);
        return;
    } else {
        const PictureBox* shown = window_.pane(e->read_pane());
        // A window's only result, with no Gx and Gy to add, is its operation's: the mean.
        const QString caption = window_.pane(Role::Gx) || e->pane != Role::G
                                    ? window_.caption(e->pane)
                                    : tr("the mean");
        panel_->show_result(
            *e, shown ? shown->image() : source,
            tr("%1 · %2 · pixel %3")
                .arg(caption, QCoreApplication::translate("operations", window_.title()),
                     language::point(pixel_.x(), pixel_.y())));
    }
    // Beside the pixel where it stands on the screen, at the pane's zoom and pan; off the window
    // where the screen has room, else off its panes and buttons as far as it can.
    const QRect on_pane = pane_->rect_of_pixel(pixel_);
    const auto global = [](const QWidget& w) { return QRect(w.mapToGlobal(QPoint()), w.size()); };
    std::vector<QRect> keep_clear;
    for (const PictureBox* pane : panes(window_))
        if (pane && pane->isVisible()) keep_clear.push_back(global(*pane));
    for (const QPushButton* button : window_.findChildren<QPushButton*>())
        if (button->isVisible()) keep_clear.push_back(global(*button));
    panel_->place_beside(QRect(pane_->mapToGlobal(on_pane.topLeft()), on_pane.size()),
                         window_.frameGeometry(), keep_clear);
    mark();
    emit shown(pane_, pixel_);
}

void ExplainAids::hide() {
    pane_ = nullptr;
    panel_->hide();
    mark();
    emit shown(nullptr, pixel_);
}

void ExplainAids::mark() {
    // A panel following a run refreshes often; its marks change only when the pixel does.
    std::vector<QPoint> cells;
    if (pane_ && panel_->explanation()) cells = source_cells(*panel_->explanation());
    if (pane_ == marked_pane_ && pixel_ == marked_at_ && cells == marked_cells_) return;
    marked_pane_ = pane_;
    marked_at_ = pixel_;
    marked_cells_ = cells;

    for (PictureBox* pane : panes(window_)) pane->setOverlay(marks::ExplainLayer, {});
    if (!pane_) return;
    const QPoint at = pixel_;
    // The pixels a step reads from its own pane (an edge's chain) are outlined on it.
    std::vector<QPoint> own;
    if (const auto& e = panel_->explanation())
        for (const auto& input : e->inputs)
            if (input.pane == e->pane) own.emplace_back(input.x, input.y);
    pane_->setOverlay(marks::ExplainLayer, [at, own](QPainter& p) {
        p.setPen(marks::pen(marks::Read, 1));
        for (const QPoint& cell : own) p.drawRect(QRectF(cell, QSizeF(1, 1)));
        // Pixel for pixel a box around the pixel; zoomed in, the pixel's own square.
        const bool zoomed = marks::zoomed(p);
        p.setPen(marks::pen(marks::Pixel, zoomed ? 2 : 1));
        p.drawRect(zoomed ? QRectF(at, QSizeF(1, 1)) : QRectF(at - QPoint(2, 2), QSizeF(4, 4)));
    });
    if (cells.empty()) return;
    const auto& e = panel_->explanation();
    PictureBox* shown = window_.pane(e->read_pane());
    if (!shown || shown == pane_) return;  // its own reads are drawn with the pixel
    shown->setOverlay(marks::ExplainLayer, [cells](QPainter& p) {
        p.setPen(marks::pen(marks::Read, 1));
        p.setBrush(Qt::NoBrush);
        // Pixel for pixel the line runs on the cells' edge; zoomed in, around each cell.
        const bool zoomed = marks::zoomed(p);
        for (const QPoint& cell : cells)
            p.drawRect(zoomed ? QRectF(cell, QSizeF(1, 1))
                              : QRectF(cell, QSizeF(1, 1)).adjusted(-0.5, -0.5, 0, 0));
    });
}

bool ExplainAids::eventFilter(QObject* watched, QEvent* event) {
    auto* pane = qobject_cast<PictureBox*>(watched);
    switch (event->type()) {
        case QEvent::ShortcutOverride:  // the pane's keys before the window's shortcuts
            if (pane &&
                order_.takes(KeyOrder::Aid::Explanation, static_cast<QKeyEvent*>(event)->key()))
                event->accept();
            break;
        case QEvent::KeyPress:
            if (pane &&
                !(static_cast<QKeyEvent*>(event)->modifiers() &
                  (Qt::ControlModifier | Qt::AltModifier)) &&
                order_.takes(KeyOrder::Aid::Explanation, static_cast<QKeyEvent*>(event)->key()))
                return key(*pane, static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::FocusIn:
            if (pane && qobject_cast<PaneWindow*>(static_cast<QObject*>(&window_))) {
                frame_focus(*pane, true);
                // Reached by Tab: the panel shows the pane's cursor at once.
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !pinned())
                    point_at(*pane, cursor(*pane));
            }
            break;
        case QEvent::FocusOut:
            // Not from a window on its way out, which is no longer a window with panes.
            if (pane && qobject_cast<PaneWindow*>(static_cast<QObject*>(&window_))) {
                frame_focus(*pane, false);
                if (!pinned() && pane_ == pane &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                    hide();
            }
            break;
        case QEvent::MouseMove: {
            if (!pane) break;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (pressed_at_ && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->globalPosition().toPoint() - *pressed_at_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                pressed_at_.reset();
                panning_ = true;
                unpin();
            }
            if (panning_) break;  // the pane moves under the pointer: no panel while it does
            if (!pinned()) point_at(*pane, pixel_under(*pane, mouse->pos()));
            break;
        }
        case QEvent::MouseButtonRelease:
            pressed_at_.reset();
            if (pane && panning_) {
                panning_ = false;
                point_at(*pane, pixel_under(*pane, static_cast<QMouseEvent*>(event)->pos()));
            }
            break;
        case QEvent::Leave:
        case QEvent::ContextMenu:  // the menu takes the pointer, and the pane never sees it leave
            if (pane && !pinned()) hide();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            if (pane) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (pane->has_view()) pressed_at_ = mouse->globalPosition().toPoint();
                point_at(*pane, pixel_under(*pane, mouse->pos()));
                pin();
                return true;  // not on to the window, where a click lets go
            } else if (watched == &window_) {
                unpin();  // a click outside the panes
            }
            break;
        case QEvent::WindowDeactivate:
            // A window opened later (a plot, the help, a dialog) comes above a pinned panel: the
            // panel steps aside while its window is not the one in use.
            if (watched == &window_ && pinned()) panel_->hide();
            break;
        case QEvent::WindowActivate:
            if (watched == &window_ && pinned() && pane_) panel_->show();
            break;
        case QEvent::Hide:
            if (watched != &window_) break;
            // A window destroyed while shown hides on its way out, when it is no longer a window
            // with panes: then only the panel goes.
            if (qobject_cast<PaneWindow*>(watched))
                unpin();
            else
                panel_->hide();
            break;
        default:
            break;
    }
    return false;
}

/*
 * Turns mouse and key events on an operation window's panes into an explanation panel and marks
 * over the pictures. The event filter hands hovered and clicked pixels to point_at, which stores
 * pane_ and pixel_ and calls refresh; refresh fills the panel, places it and then renews the
 * marks. pane_ is the state they share: null means nothing is shown, and hide clears it before
 * calling mark so that the marks go too. While pinned, hover and leave events are ignored and the
 * five key actions are live.
 */
#include "explain_aids.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "explain_panel.h"
#include "explanation.h"
#include "language.h"
#include "operation_window.h"
#include "operations.h"
#include "picture_aids.h"

namespace {

constexpr int MarksLayer = 10;
const QColor ReadMark(255, 140, 0), PixelMark(30, 100, 230);

// Takes the pane's frame off a widget position: with contents starting at (2, 2), the point (12,
// 7) is pixel (10, 5). The result can lie outside the picture; point_at checks that.
QPoint pixel_under(const PictureBox& pane, QPoint at) {
    return at - pane.contentsRect().topLeft();
}

std::vector<PictureBox*> panes(const OperationWindow& w) {
    std::vector<PictureBox*> all;
    for (PictureBox* pane : {w.source(), w.gx(), w.gy(), w.g()})
        if (pane) all.push_back(pane);
    return all;
}

// A G made from Gx and Gy names those as its inputs, so its source cells are found only by going
// down into its parts. A cell both parts read is listed twice.
void collect_reads(const Explanation& e, std::vector<QPoint>& cells) {
    for (const auto& input : e.inputs)
        if (input.pane == QLatin1String("source")) cells.emplace_back(input.x, input.y);
    for (const auto& part : e.parts) collect_reads(part, cells);
}

}  // namespace

ExplainAids::ExplainAids(OperationWindow& window)
    : QObject(&window), window_(window), panel_(std::make_unique<ExplainPanel>()) {
    for (PictureBox* pane : panes(window_)) {
        // Without tracking, Qt sends moves only while a button is held, and hovering would show
        // nothing.
        pane->setMouseTracking(true);
        pane->installEventFilter(this);
    }
    window_.installEventFilter(this);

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
        // Off until pin, so that the arrow keys and Esc stay free for the window while nothing is
        // pinned.
        keys_[i]->setEnabled(false);
        connect(keys_[i], &QAction::triggered, this, keys[i].second);
        window_.addAction(keys_[i]);
    }
    // The panel follows the run, a row done being perhaps the one the pixel waits for; 15 times a
    // second is enough for the eye and leaves the run its pace.
    connect(&window_, &OperationWindow::row_done, this, [this] {
        // One timer at most is waiting; rows that finish within its 66 ms are covered by the same
        // refresh.
        if (!pane_ || pane_ == window_.source() || refresh_pending_) return;
        refresh_pending_ = true;
        QTimer::singleShot(66, this, [this] {
            refresh_pending_ = false;
            refresh();
        });
    });
    connect(&window_, &OperationWindow::run_ended, this, [this] {
        if (pane_) refresh();
    });
}

// Defined here, where ExplainPanel is a complete type, as unique_ptr needs to delete it.
ExplainAids::~ExplainAids() = default;

bool ExplainAids::pinned() const {
    return panel_->pinned;
}

void ExplainAids::point_at(PictureBox& pane, QPoint pixel) {
    // In a pane 100 wide, x runs from 0 to 99; a point outside leaves the panel as it was.
    if (!QRect(0, 0, int(pane.ScaleWidth()), int(pane.ScaleHeight())).contains(pixel)) return;
    pane_ = &pane;
    pixel_ = pixel;
    refresh();
}

void ExplainAids::pin() {
    if (!pane_) return;
    panel_->pinned = true;
    for (QAction* key : keys_) key->setEnabled(true);
}

void ExplainAids::unpin() {
    panel_->pinned = false;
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
    const QImage source = window_.source()->image();
    if (pane_ == window_.source()) {
        panel_->show_source(pixel_.x(), pixel_.y(), source);
    } else if (auto e = explain(window_, *pane_, pixel_.x(), pixel_.y())) {
        const auto& operation = operations::of(window_);
        const QString caption = operation.has_gx_gy || e->pane != QLatin1String("g")
                                    ? PictureAids::caption(e->pane)
                                    : tr("the mean");
        panel_->show_result(
            *e, source,
            tr("%1 · %2 · pixel %3")
                .arg(caption, QCoreApplication::translate("operations", operation.title),
                     language::point(pixel_.x(), pixel_.y())));
    }
    // Comes after the show calls, which resize the panel: place_beside reckons with the new size.
    const QPoint corner = pane_->mapToGlobal(pane_->contentsRect().topLeft() + pixel_);
    panel_->place_beside(QRect(corner, QSize(1, 1)));
    mark();
}

void ExplainAids::hide() {
    pane_ = nullptr;
    panel_->hide();
    mark();
}

void ExplainAids::mark() {
    // A panel following a run refreshes often; its marks change only when the pixel does.
    std::vector<QPoint> cells;
    // The panel keeps its last explanation when hidden, so pane_ is tested first. A source pixel
    // has no explanation, and cells stays empty.
    if (pane_ && panel_->explanation()) collect_reads(*panel_->explanation(), cells);
    if (pane_ == marked_pane_ && pixel_ == marked_at_ && cells == marked_cells_) return;
    marked_pane_ = pane_;
    marked_at_ = pixel_;
    marked_cells_ = cells;

    for (PictureBox* pane : panes(window_)) pane->setOverlay(MarksLayer, {});
    if (!pane_) return;
    const QPoint at = pixel_;
    // The position is copied because the overlay is painted later, when pixel_ may have moved. For
    // (10, 10) the outline runs from 8 to 12 both ways, with the pixel in its middle.
    pane_->setOverlay(MarksLayer, [at](QPainter& p) {
        p.setPen(QPen(PixelMark, 1));
        p.drawRect(QRect(at - QPoint(2, 2), QSize(4, 4)));
    });
    // For a source pixel, stopping here also keeps the pixel mark, which is on the same layer of
    // the same pane.
    if (cells.empty()) return;
    window_.source()->setOverlay(MarksLayer, [cells](QPainter& p) {
        p.setPen(QPen(ReadMark, 1));
        p.setBrush(Qt::NoBrush);
        for (const QPoint& cell : cells)
            p.drawRect(QRectF(cell, QSizeF(1, 1)).adjusted(-0.5, -0.5, 0, 0));
    });
}

bool ExplainAids::eventFilter(QObject* watched, QEvent* event) {
    auto* pane = qobject_cast<PictureBox*>(watched);
    switch (event->type()) {
        case QEvent::MouseMove:
            if (pane && !pinned())
                point_at(*pane, pixel_under(*pane, static_cast<QMouseEvent*>(event)->pos()));
            break;
        case QEvent::Leave:
            if (pane && !pinned()) hide();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
            if (pane) {
                // Works while pinned too: a click on another pixel moves the pin there. point_at
                // comes first because pin does nothing without a pane_.
                point_at(*pane, pixel_under(*pane, static_cast<QMouseEvent*>(event)->pos()));
                pin();
                return true;  // not on to the window, where a click lets go
            } else if (watched == &window_) {
                unpin();  // a click outside the panes
            }
            break;
        case QEvent::Hide:
            if (watched != &window_) break;
            // A window destroyed while shown hides on its way out, when it is no longer an
            // operation window: then only the panel goes.
            if (qobject_cast<OperationWindow*>(watched))
                unpin();
            else
                panel_->hide();
            break;
        default:
            break;
    }
    return false;
}

#include "pane_zoom.h"

#include <QAction>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "pane_window.h"
#include "picture_box.h"

PaneZoom::PaneZoom(PaneWindow& window) : QObject(&window), window_(window) {
    const auto shortcut = [this](QKeySequence keys, auto then) {
        auto* action = new QAction(&window_);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, then);
        window_.addAction(action);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { fit(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { zoom_to(1); });
    connect(&window_, &PaneWindow::panes_changed, this, &PaneZoom::watch);
    watch();
}

void PaneZoom::watch() {
    for (const Role role : window_.roles())
        if (PictureBox* pane = window_.pane(role)) {
            pane->removeEventFilter(this);
            pane->installEventFilter(this);
        }
}

PictureBox* PaneZoom::first_pane() const {
    for (const Role role : window_.roles())
        if (PictureBox* pane = window_.pane(role); pane && pane->has_view()) return pane;
    return nullptr;
}

// A pane of another size than the first (a kernel's frequency response beside the picture's
// panes) is a picture of its own: it stays fitted and is not moved with the others.
bool PaneZoom::follows(const PictureBox* pane) const {
    const PictureBox* first = first_pane();
    return pane && pane->has_view() && first && pane->image().size() == first->image().size();
}

double PaneZoom::scale() const {
    const PictureBox* pane = first_pane();
    return pane ? pane->scale() : 1;
}

void PaneZoom::apply(double scale, QPointF origin) {
    for (const Role role : window_.roles())
        if (PictureBox* pane = window_.pane(role); follows(pane)) pane->setView(scale, origin);
}

void PaneZoom::fit() {
    apply(0, {});
}

void PaneZoom::zoom_to(double scale, const PictureBox* pane, std::optional<QPoint> anchor) {
    const PictureBox* shown = pane && pane->has_view() ? pane : first_pane();
    if (!shown) return;
    const double fitted = shown->fit_scale();
    const double lowest = std::min(fitted, Largest);
    scale = std::clamp(scale, lowest, std::max(lowest, Largest));
    if (scale <= fitted * 1.0001 && scale <= lowest * 1.0001) return fit();
    scale = shown->whole_scale(scale);
    const QRect area = shown->contentsRect();
    const QPoint point = anchor ? *anchor : area.center();
    // The picture point under `point` stays under it, measured as the pane draws: enlarged, from
    // the middle of the screen pixel.
    const QPointF picture_point = shown->picture_point(point);
    const QPoint pixel = shown->pixel_at_point(point);
    const qreal ratio = shown->devicePixelRatioF();
    const bool enlarged = scale * ratio >= 1 - 1e-9;
    QPointF origin =
        picture_point -
        (QPointF(point - area.topLeft()) + (enlarged ? QPointF(0.5, 0.5) : QPointF())) / scale;
    apply(scale, origin);
    // Blocks start on whole screen pixels: where that moved the pointer onto a neighbour, one
    // screen pixel back.
    if (const QPoint now = shown->pixel_at_point(point); enlarged && now != pixel) {
        origin -= QPointF(now - pixel) / (scale * ratio);
        apply(scale, origin);
    }
}

double PaneZoom::stepped(const PictureBox& pane, double steps) {
    const double now = pane.scale(), ratio = pane.devicePixelRatioF();
    double wanted = now * std::pow(1.25, steps);
    // Enlarged, at least a whole screen pixel more or less a picture pixel each step.
    const double screen = now * ratio;
    if (steps > 0 && wanted * ratio >= 1)
        wanted = std::max(wanted, (std::floor(screen + 1e-6) + 1) / ratio);
    if (steps < 0 && screen > 1 + 1e-6)
        wanted = std::min(wanted, (std::ceil(screen - 1e-6) - 1) / ratio);
    return wanted;
}

void PaneZoom::pan_by(QPoint screen_pixels) {
    const PictureBox* shown = first_pane();
    if (!shown || shown->scale() <= shown->fit_scale() * 1.0001) return;  // fitted: all is seen
    apply(shown->scale(), shown->origin() - QPointF(screen_pixels) / shown->scale());
}

bool PaneZoom::eventFilter(QObject* watched, QEvent* event) {
    auto* pane = qobject_cast<PictureBox*>(watched);
    if (!pane || !pane->has_view()) return false;
    const auto type = event->type();
    // Asked only of the events it acts on: the window may be going, with its panes.
    if ((type == QEvent::Wheel || type == QEvent::MouseMove) && !follows(pane)) return false;
    switch (type) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const double steps = wheel->angleDelta().y() / 120.0;
            if (steps == 0) return false;
            zoom_to(stepped(*pane, steps), pane, wheel->position().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            // The press itself may be the explanation's (it pins the pixel); the drag pans.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                dragged_from_.reset();
                return false;
            }
            const QPoint at = mouse->globalPosition().toPoint();
            if (dragged_from_) pan_by(at - *dragged_from_);
            dragged_from_ = at;
            return false;
        }
        case QEvent::MouseButtonRelease:
            dragged_from_.reset();
            return false;
        default:
            return false;
    }
}

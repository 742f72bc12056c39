/*
 * Redirects wheel turns from unfocused value boxes to the vertical scroll bar of the panel around
 * them. One event filter, owned by the panel, sits on the panel's inner widget and its descendants
 * and decides at each event whether to pass it on or consume it.
 */
#include "wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace wheel_guard {

namespace {

bool guarded(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

class Guard : public QObject {
public:
    explicit Guard(QScrollArea& panel) : QObject(&panel), panel_(&panel) {
        // The panel needs its widget set before this runs: with none, nothing is watched.
        if (QWidget* inside = panel.widget()) watch(*inside);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ChildAdded:
                if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                    watch(*child);
                return false;
            case QEvent::Wheel: {
                auto* box = qobject_cast<QWidget*>(watched);
                if (!box || !guarded(box) || box->hasFocus() || !panel_) return false;
                // The panel's scroll bar takes the turn instead.
                QScrollBar* bar = panel_->verticalScrollBar();
                const auto* wheel = static_cast<QWheelEvent*>(event);
                // The local position is recomputed for the bar, since the original one is relative
                // to the box; the rest of the turn is copied unchanged.
                QWheelEvent moved(bar->mapFromGlobal(wheel->globalPosition()),
                                  wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                                  wheel->buttons(), wheel->modifiers(), wheel->phase(),
                                  wheel->inverted());
                QApplication::sendEvent(bar, &moved);
                // True consumes the original event, so the box never sees it and its value stays.
                return true;
            }
            default:
                return false;
        }
    }

private:
    void watch(QWidget& widget) {
        widget.installEventFilter(this);
        if (guarded(&widget)) widget.setFocusPolicy(Qt::StrongFocus);  // the wheel gives no focus
        // The search goes down through every level, so a widget that arrives with children of its
        // own is covered whole.
        for (QWidget* child : widget.findChildren<QWidget*>()) {
            child->installEventFilter(this);
            if (guarded(child)) child->setFocusPolicy(Qt::StrongFocus);
        }
    }

    QPointer<QScrollArea> panel_;
};

}  // namespace

void guard(QScrollArea& panel) {
    // No pointer is kept: the panel is the guard's QObject parent and deletes it.
    new Guard(panel);
}

}  // namespace wheel_guard

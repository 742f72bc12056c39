/*
 * Ties one pane window to the picture service, so that keys, right clicks and dropped files end in
 * calls on PictureService. The constructor sets up all three routes, and the pane menus are hooked
 * up again whenever the window's panes change. Nothing about the picture is stored here: a menu is
 * built afresh for each request and reads the service's current picture. The window is the QObject
 * parent and destroys this object, while the service is held by reference and must outlive it.
 */
#include "picture_aids.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "aid_context.h"
#include "language.h"
#include "named_actions.h"
#include "pane_window.h"
#include "patterns.h"
#include "picture_box.h"
#include "picture_service.h"

namespace {

// Shared by the window's shortcuts and the menu entries, so a key changed here changes in both.
const QKeySequence OpenKey(Qt::CTRL | Qt::Key_O);
const QKeySequence SaveKey(Qt::CTRL | Qt::Key_S);
const QKeySequence SaveAllKey(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
const QKeySequence CopyKey(Qt::CTRL | Qt::Key_C);

// Only the first URL counts: of three dropped files the first is taken, and if that one is a web
// address the result is empty, even when a local file follows it.
QString local_file(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

PictureAids::PictureAids(PaneWindow& window, const AidContext& aids)
    : QObject(&window), pictures_(aids.pictures), window_(window) {
    // The action belongs to the window and sits in no menu. WindowShortcut lets its key work
    // whichever widget of the window has the focus.
    const auto add = [this](const QKeySequence& key, auto action) {
        auto* shortcut = new QAction(&window_);
        shortcut->setShortcut(key);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        connect(shortcut, &QAction::triggered, this, action);
        window_.addAction(shortcut);
    };
    add(OpenKey, [this] { pictures_.open_dialog(); });
    add(SaveKey, [this] { pictures_.save_pane(pane_in_question()); });
    add(SaveAllKey, [this] { pictures_.save_sheet(); });
    add(CopyKey, [this] { pictures_.copy_pane(pane_in_question()); });

    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
    // A pane's menu comes from the pane itself, once every aid watching it has seen the event:
    // the explanation lets go of an unpinned pixel before the menu takes the pointer.
    const auto watch_panes = [this] {
        // Runs again on panes_changed, over panes it may have seen before. Qt does not install the
        // same filter twice, it only moves it to the front.
        for (const Role role : window_.roles()) {
            PictureBox* pane = window_.pane(role);
            pane->installEventFilter(this);
            pane->setContextMenuPolicy(Qt::CustomContextMenu);
            // UniqueConnection keeps a pane seen twice from opening two menus for one click. It
            // works only with a member function as the slot, not with a lambda.
            connect(pane, &QWidget::customContextMenuRequested, this, &PictureAids::show_pane_menu,
                    Qt::UniqueConnection);
        }
    };
    watch_panes();
    connect(&window_, &PaneWindow::panes_changed, this, watch_panes);
}

PictureBox& PictureAids::pane_in_question() const {
    for (const Role role : window_.roles()) {
        PictureBox* pane = window_.pane(role);
        // rect() starts at 0,0 in the pane's own coordinates, so the global pointer position has
        // to be mapped into each pane before the test.
        if (pane->rect().contains(pane->mapFromGlobal(QCursor::pos()))) return *pane;
    }
    return *window_.pane(Role::G);
}

// The caller owns the menu, which has no parent. Its entries hold `pane` by reference, so the menu
// must be gone before the pane is.
std::unique_ptr<QMenu> PictureAids::context_menu(PictureBox& pane) {
    auto menu = std::make_unique<QMenu>();
    language::orient(*menu);
    QAction* save = menu->addAction(tr("Save this picture…"), this,
                                    [this, &pane] { pictures_.save_pane(pane); });
    save->setShortcut(SaveKey);
    QAction* copy = menu->addAction(tr("Copy this picture"), this,
                                    [this, &pane] { pictures_.copy_pane(pane); });
    copy->setShortcut(CopyKey);
    QAction* all = menu->addAction(tr("Save all panes as one sheet…"), this,
                                   [this] { pictures_.save_sheet(); });
    all->setShortcut(SaveAllKey);
    if (window_.role_of(pane) == Role::Source) {
        menu->addSeparator();
        QAction* open =
            menu->addAction(tr("Open a picture…"), this, [this] { pictures_.open_dialog(); });
        open->setShortcut(OpenKey);
        QMenu* list = menu->addMenu(tr("Patterns"));
        language::orient(*list);
        for (const patterns::Pattern& pattern : patterns::all()) {
            QAction* pick =
                list->addAction(QStringLiteral("%1 — %2").arg(
                                    QLatin1String(pattern.name),
                                    QCoreApplication::translate("patterns", pattern.description)),
                                this, [this, &pattern] { pictures_.use(pattern); });
            pick->setCheckable(true);
            // The ticks need no updating when another pattern is picked, since the next menu is
            // built anew from the current name.
            pick->setChecked(pictures_.current().name() == QLatin1String(pattern.name));
        }
    }
    const std::optional<Role> role = window_.role_of(pane);
    // -1 stands for a pane that has no role in this window.
    named_actions::add_to(*menu, window_, role ? int(*role) : -1);
    return menu;
}

// Works only as a slot, because sender() names the pane. exec() blocks until the menu closes, so a
// chosen entry has already run when forget_pane is called.
void PictureAids::show_pane_menu(const QPoint& at) {
    auto* pane = qobject_cast<PictureBox*>(sender());
    if (!pane) return;
    context_menu(*pane)->exec(pane->mapToGlobal(at));
    named_actions::forget_pane(window_);
}

bool PictureAids::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (!local_file(drag->mimeData()).isEmpty()) drag->acceptProposedAction();
            // Stops the event even when nothing was accepted, so the watched widget's own handler
            // never gets to decide about a drag.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Read now and copied into the timer's lambda: the mime data belongs to the drag and
            // may not outlast this event.
            const QString path = local_file(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // Not inside the drop itself: a message box there would hold up the drag source.
            QTimer::singleShot(0, &pictures_,
                               [pictures = &pictures_, path] { pictures->open(path); });
            return true;
        }
        default:
            break;
    }
    return false;
}

/*
 * Opens the windows beyond the design and keeps at most one of each kind, in guarded pointers
 * indexed by the kind's place in window_kinds(). The public ways in end in the private open(),
 * which returns the slot's window or makes one, fills the slot, wires its shortcuts and its way
 * back, and shows it. A WindowKind handed in must be a row of that table itself, not a copy, since
 * its address gives the slot. For the lab, the desk is also an event filter, and dialogs and
 * dropped files both lead to open_setup().
 */
#include "lab_desk.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "dialogs.h"
#include "edge_pipeline.h"
#include "kernel_lab.h"
#include "lab_window.h"
#include "language.h"
#include "operation_window.h"
#include "picture_service.h"
#include "setup_file.h"
#include "window_kinds.h"

namespace {

QString setup_filter() {
    return QCoreApplication::translate("LabDesk", "edgelab setup (*.json)") + QStringLiteral(";;") +
           QCoreApplication::translate("LabDesk", "All files (*)");
}

// Gives the path only for a local file whose last suffix is json in any case, as "a.JSON";
// otherwise an empty string, which callers read as "not ours". Only the first of several dropped
// files counts.
QString dropped_setup(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

// Where a kind stands in the table, for the window of it open now.
std::size_t place_of(const WindowKind& kind) {
    return std::size_t(&kind - window_kinds().data());
}

}  // namespace

// One empty slot for each row of the table, so that place_of() is a valid index from the start.
LabDesk::LabDesk(PictureService& pictures, std::function<void(PaneWindow&)> attach,
                 std::function<void()> nowhere)
    : pictures_(pictures),
      dialogs_(pictures.dialogs()),
      attach_(std::move(attach)),
      nowhere_(std::move(nowhere)),
      opened_(window_kinds().size()) {}

// A window already destroyed has cleared its pointer, and deleting null does nothing.
LabDesk::~LabDesk() {
    for (const QPointer<PaneWindow>& window : opened_) delete window;
}

void LabDesk::come_back_to(PaneWindow& window, QWidget* from) {
    // Guarded, because `from` may be destroyed while the new window is open; Back then goes where
    // it goes with no `from` at all.
    QPointer<QWidget> back_to = from;
    const auto back = [this, back_to] {
        if (back_to)
            back_to->show();
        else
            nowhere_();
    };
    if (auto* beyond = qobject_cast<LabWindow*>(&window))
        connect(beyond, &LabWindow::left, this, back);
    if (from) from->hide();
}

PaneWindow* LabDesk::opened(const WindowKind& kind) const {
    return opened_[place_of(kind)];
}

PaneWindow* LabDesk::open(const WindowKind& kind, QWidget* from) {
    return open(kind, from, [&kind, from] {
        // The menu or nullptr fails the cast and gives the row an empty key; a designed window
        // gives its own, from which the lab picks its preset.
        const auto* came_from = qobject_cast<const PaneWindow*>(from);
        return kind.window(came_from ? QLatin1String(came_from->key()) : QString());
    });
}

PaneWindow* LabDesk::open(const WindowKind& kind, QWidget* from,
                          const std::function<PaneWindow*()>& make) {
    // A reference into the table, so that the assignment below fills the slot.
    QPointer<PaneWindow>& open = opened_[place_of(kind)];
    // A window already open comes back as it stands: `make` is not called, so a preset given with
    // this call is not applied, and `from` stays shown.
    if (open) return open;
    PaneWindow* window = make();
    open = window;
    language::orient(*window);
    attach_(*window);
    // Has to follow attach_: Qt runs the event filter installed last first, and the desk's must
    // see a drop before the others.
    if (auto* lab = qobject_cast<KernelLab*>(window)) take_setup_files(*lab);
    offer_on(*window);
    come_back_to(*window, from);
    window->Show();
    return window;
}

template <class Window>
Window* LabDesk::first() const {
    // Empty slots cast to nullptr and are passed over.
    for (const QPointer<PaneWindow>& window : opened_)
        if (auto* found = qobject_cast<Window*>(window.data())) return found;
    return nullptr;
}

// The cast holds because the "lab" slot is filled only here or by that row's `window`, and both
// make a KernelLab.
KernelLab* LabDesk::open(QWidget* from, const QString& preset) {
    return static_cast<KernelLab*>(open(*window_kind(QStringLiteral("lab")), from, [&preset] {
        auto* lab = new KernelLab;
        lab->use_preset(preset);
        return lab;
    }));
}

KernelLab* LabDesk::lab() const {
    return first<KernelLab>();
}

EdgePipeline* LabDesk::open_pipeline(QWidget* from) {
    return static_cast<EdgePipeline*>(open(*window_kind(QStringLiteral("canny")), from));
}

EdgePipeline* LabDesk::pipeline() const {
    return first<EdgePipeline>();
}

void LabDesk::take_setup_files(KernelLab& lab) {
    lab.installEventFilter(this);  // after the picture aids: setup files are taken first
    connect(&lab, &KernelLab::open_setup_asked, this,
            [this, lab = &lab] { open_setup_dialog(*lab); });
    connect(&lab, &KernelLab::save_setup_asked, this,
            [this, lab = &lab] { save_setup_dialog(*lab); });
}

bool LabDesk::open_setup(KernelLab& lab, const QString& path) {
    // The file is read first, then the picture started, and the lab changed last, so that a
    // failure at either earlier step leaves the lab's setup as it was. A file that names no
    // picture keeps the current one.
    const setup_file::Opened opened = setup_file::open(path);
    if (!opened.setup) {
        dialogs_.error(&lab, opened.error);
        return false;
    }
    if (!opened.picture.isEmpty()) {
        const QString error = pictures_.start_with(opened.picture);
        if (!error.isEmpty()) {
            dialogs_.error(&lab, error);
            return false;
        }
    }
    lab.set_setup(*opened.setup);
    return true;
}

void LabDesk::open_setup_dialog(KernelLab& lab) {
    const QString path = dialogs_.open_file(&lab, tr("Open a setup"), setup_filter());
    if (!path.isEmpty()) open_setup(lab, path);
}

void LabDesk::save_setup_dialog(KernelLab& lab) {
    QString path = dialogs_.save_file(&lab, tr("Save the setup"), QStringLiteral("setup.json"),
                                      setup_filter());
    if (path.isEmpty()) return;
    // "mine" becomes "mine.json", which a later drop on the lab will accept; a suffix the learner
    // typed is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    QString error;
    if (!setup_file::save(lab.setup(), path, &error, pictures_.current().source()))
        dialogs_.error(&lab, error);
    else
        dialogs_.tell(&lab, tr("Saved the setup to %1").arg(path));
}

void LabDesk::offer_on(PaneWindow& window) {
    const bool designed = qobject_cast<OperationWindow*>(&window);
    for (const WindowKind& kind : window_kinds()) {
        // Skips the designed kinds, those the desk cannot make, and the window's own kind.
        if (kind.operation || !kind.window ||
            QLatin1String(kind.key) == QLatin1String(window.key()))
            continue;
        // So the pipeline offers the corners but not the lab, whose row leaves on_windows_beyond
        // false, while the lab offers both others.
        if (!designed && !kind.on_windows_beyond) continue;
        auto* action = new QAction(QCoreApplication::translate("operations", kind.title), &window);
        if (kind.shortcut.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(kind.shortcut));
        // Several open windows may carry the same shortcut; each answers only while its own window
        // is active.
        action->setShortcutContext(Qt::WindowShortcut);
        // `kind` may be held by reference because the table lives as long as the program and never
        // changes; the action is the window's child, so `from` outlives it.
        connect(action, &QAction::triggered, this, [this, &kind, from = &window] {
            // Not in the middle of a run, which goes on only while its window is shown.
            if (!from->running()) open(kind, from);
        });
        window.addAction(action);
    }
}

void LabDesk::offer_on_menu(QWidget& menu) {
    // In the menu's free strip below its buttons, set apart by a line, so that the designed
    // options and buttons stand as they are.
    auto* line = new QFrame(&menu);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(24, 418, menu.width() - 48, 2);
    // A child added to a parent already on screen stays hidden until shown, and so do the buttons
    // below.
    line->show();
    std::vector<const WindowKind*> beyond;
    for (const WindowKind& kind : window_kinds())
        if (kind.window && kind.menu_label) beyond.push_back(&kind);
    // A row of buttons centred under the line, 180 wide where the strip has room, narrower where
    // more kinds share it.
    constexpr int Gap = 20, Margin = 24;
    const int count = int(beyond.size());
    // With three kinds on a menu 500 wide: (500 - 48 - 40) / 3 = 137 each, a row of 3 * 157 - 20 =
    // 451, starting at 250 - 225 = 25. At 640 wide the share would be 184, so 180 is used.
    const int width = std::min(180, (menu.width() - 2 * Margin - (count - 1) * Gap) / count);
    const int row = count * (width + Gap) - Gap;
    for (std::size_t i = 0; i < beyond.size(); ++i) {
        const WindowKind& kind = *beyond[i];
        auto* button =
            new QPushButton(QCoreApplication::translate("operations", kind.menu_label), &menu);
        // Named by its title, as "kernel_lab", for what finds it.
        button->setObjectName(QString::fromLatin1(kind.title).toLower().replace(' ', '_'));
        button->setFont(language::panel_font());
        button->setGeometry(menu.width() / 2 - row / 2 + int(i) * (width + Gap), 434, width, 32);
        button->show();
        connect(button, &QPushButton::clicked, this,
                [this, &kind, menu = &menu] { open(kind, menu); });
    }
}

// True keeps the event from the filters installed earlier and from the lab itself; false lets a
// drag that is no setup file go on to them.
bool LabDesk::eventFilter(QObject* watched, QEvent* event) {
    auto* lab = qobject_cast<KernelLab*>(watched);
    if (!lab) return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (dropped_setup(drag->mimeData()).isEmpty()) return false;
        // Without this acceptance Qt would send no drop.
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Taken out now, since the mime data belongs to the drag and may be gone when the timer
        // fires; the lab may be too, hence the guarded pointer below.
        const QString path = dropped_setup(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // After the drop, so that a message box does not hold up the drag source.
        QTimer::singleShot(0, this, [this, lab = QPointer<KernelLab>(lab), path] {
            if (lab) open_setup(*lab, path);
        });
        return true;
    }
    return false;
}

#include "teacher.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>

#include "dialogs.h"
#include "edge_pipeline.h"
#include "explain_aids.h"
#include "form.h"
#include "help.h"
#include "kernel_lab.h"
#include "language.h"
#include "menu_aid.h"
#include "pane_window.h"
#include "picture_aids.h"
#include "playback_aids.h"
#include "plots.h"
#include "practice.h"
#include "program_flow.h"
#include "runtime.h"
#include "safe_file.h"
#include "setup_file.h"
#include "window_kinds.h"
#include "zoom.h"

Teacher::Teacher(ProgramFlow& flow, Dialogs& dialogs)
    : restart_([](const QStringList& arguments) {
          if (QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
              End();
              return;
          }
          // No new start to read the setup kept for it.
          if (const qsizetype at = arguments.indexOf(QStringLiteral("--setup")); at >= 0)
              safe_file::remove_private(arguments.value(at + 1));
      }),
      dialogs_(dialogs),
      pictures_(dialogs),
      labs_(
          pictures_, [this](PaneWindow& window) { attach(window); },
          [&flow] { flow.show_menu(); }) {
    connect(&flow, &ProgramFlow::opened, this, [this](OperationWindow* window) {
        attach(*window);
        labs_.offer_on(*window);
    });
    connect(&flow, &ProgramFlow::menu_made, this, [this, &flow](Form* menu) {
        labs_.offer_on_menu(*menu);
        menu_aid::attach(flow, *menu);
        offer_zoom(*menu);
    });
}

Teacher::~Teacher() = default;

void Teacher::attach(PaneWindow& window) {
    pictures_.attach(window);
    new PictureAids(pictures_, window);
    auto* explained = new ExplainAids(window);
    if (const WindowKind* kind = window_kind(QLatin1String(window.key())))
        help::attach(window, kind->help);
    new PlaybackAids(window);
    plots::attach(window, *explained, dialogs_);
    practice::attach(window, dialogs_);
    offer_zoom(window);
    emit attached(&window);
}

void Teacher::offer_zoom(QWidget& window) {
    const std::pair<QKeySequence, int> steps[] = {
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), +1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus), -1}};
    for (const auto& [key, step] : steps) {
        auto* action =
            new QAction(step > 0 ? tr("Zoom in (for a projector)") : tr("Zoom out"), &window);
        // Plus is Shift+= on most keyboards: both are taken.
        action->setShortcuts(
            step > 0 ? QList<QKeySequence>{key, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)}
                     : QList<QKeySequence>{
                           key, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)});
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, &window, step = step] { change_zoom(window, step); });
        window.addAction(action);
    }
}

void Teacher::set_restart(std::function<void(const QStringList&)> restart) {
    restart_ = std::move(restart);
}

void Teacher::change_zoom(QWidget& window, int step) {
    const int now = zoom::current(), wanted = std::clamp(now + step, zoom::Smallest, zoom::Largest);
    if (wanted == now) {
        dialogs_.tell(&window,
                      step > 0 ? tr("The zoom is at its largest, %1.").arg(language::number(now))
                               : tr("The zoom is at its smallest, %1.").arg(language::number(now)));
        return;
    }
    QStringList arguments{QStringLiteral("--zoom"), QString::number(wanted),
                          QStringLiteral("--lang"),
                          language::persian() ? QStringLiteral("fa") : QStringLiteral("en")};
    if (!pictures_.current().is_builtin())
        arguments << QStringLiteral("--picture") << pictures_.current().source();
    // The window kind it was on; the lab with its setup, kept for the new start in a private file
    // that it removes once read. Where it cannot be kept, the zoom stays: the kernel is not lost.
    if (KernelLab* lab = labs_.lab(); lab && lab == &window) {
        QString reason;
        const QString path = safe_file::write_private(setup_file::to_json(lab->setup()), &reason);
        if (path.isEmpty()) {
            dialogs_.tell(&window, tr("The zoom is unchanged: edgelab could not keep the lab's "
                                      "setup for the new start (%1).")
                                       .arg(reason));
            return;
        }
        arguments << QStringLiteral("--lab") << QStringLiteral("--setup") << path;
    } else if (labs_.pipeline() && labs_.pipeline() == &window) {
        arguments << QStringLiteral("--canny");
    }
    zoom::remember(wanted);
    restart_(arguments);
}

/*
 * Puts the learner's aids on windows as the flow announces them, and changes the zoom by starting
 * the program again. The opened signal leads to attach() and then the lab's offer, while menu_made
 * gives the menu its tips and the zoom. The zoom's actions go through change_zoom() or fit_zoom(),
 * which either tell why nothing changes or hand the wanted zoom to restart_at(). That one gathers
 * the arguments, remembers the zoom and calls restart_, which set_restart() can replace.
 */
#include "teacher.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>
#include <cmath>

#include "aid_context.h"
#include "dialogs.h"
#include "explain_aids.h"
#include "form.h"
#include "help.h"
#include "key_order.h"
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
#include "window_kinds.h"
#include "zoom.h"

Teacher::Teacher(ProgramFlow& flow, Dialogs& dialogs)
    : restart_([](const QStringList& arguments) {
          // This run ends once the new process has started; if the start fails, the program stays
          // open.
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
    // Every aid the same way: the window, and what it reaches for beyond it. The explanation
    // comes first, as the others follow it; which aid takes a key first is the key order's.
    auto* keys = new KeyOrder(&window);
    // A key that matches no kind gives null, and the aids then get an empty help function.
    const WindowKind* kind = window_kind(QLatin1String(window.key()));
    // The context is a local, gone when attach() returns, so an aid that needs it later must keep
    // its own copy.
    const AidContext aids{dialogs_, pictures_, *new ExplainAids(window, *keys), *keys,
                          kind ? std::function<QString()>(kind->help) : nullptr};
    new PictureAids(window, aids);
    help::attach(window, aids);
    new PlaybackAids(window, aids);
    plots::attach(window, aids);
    practice::attach(window, aids);
    offer_zoom(window);
    // Emitted last, so that a listener finds the aids already in place.
    emit attached(&window);
}

void Teacher::offer_zoom(QWidget& window) {
    struct Step {
        const char* text;
        QList<QKeySequence> keys;
        int step;  // 0: as large as the screen takes
    };
    // Plus is Shift+= on most keyboards, and Minus Shift+_: both are taken.
    const Step steps[] = {{QT_TR_NOOP("Zoom in (for a projector)"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)},
                           +1},
                          {QT_TR_NOOP("Zoom out"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)},
                           -1},
                          {QT_TR_NOOP("Fit the projector"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_ParenRight)},
                           0}};
    for (const Step& step : steps) {
        auto* action = new QAction(tr(step.text), &window);
        action->setShortcuts(step.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The step is copied because the table it comes from is gone when this function returns.
        // The window can be held by reference, as the action is its child and is destroyed with
        // it.
        connect(action, &QAction::triggered, this, [this, &window, step = step.step] {
            if (step == 0)
                fit_zoom(window);
            else
                change_zoom(window, step);
        });
        window.addAction(action);
    }
}

// Replaces the default whole, its removal of a kept setup included. The function must not be
// empty, as restart_at() calls it unchecked.
void Teacher::set_restart(std::function<void(const QStringList&)> restart) {
    restart_ = std::move(restart);
}

void Teacher::change_zoom(QWidget& window, int step) {
    const double now = zoom::scale(), fits = zoom::fits(window.screen());
    if (step < 0 && now <= 1) {
        dialogs_.tell(&window, tr("The zoom is at its smallest, %1.").arg(zoom::said(1)));
        return;
    }
    if (step > 0 && now >= zoom::Largest) {
        dialogs_.tell(&window, tr("The zoom is at its largest, %1.").arg(zoom::said(now)));
        return;
    }
    // Below the largest zoom the screen may still be the limit. With room for 1.4, a step in from
    // 1 asks for 2 and the new start cuts it to 1.4; the next step in stops here. The small
    // tolerance absorbs rounding in the scales.
    if (step > 0 && now >= fits - 1e-9) {
        dialogs_.tell(&window, tr("The zoom is at the largest at which the windows fit this "
                                  "screen, %1.")
                                   .arg(zoom::said(now)));
        return;
    }
    // Whole steps: from a fractional zoom, down to the whole below it.
    const double whole = std::floor(now + 1e-9);
    // From 1.4 the whole is 1, so a step in asks for 2 and a step out for 1. From exactly 2 they
    // ask for 3 and 1.
    restart_at(window, step > 0 ? int(whole) + 1 : int(now > whole + 1e-9 ? whole : whole - 1));
}

void Teacher::fit_zoom(QWidget& window) {
    const double now = zoom::scale(), fits = zoom::fits(window.screen());
    // Scales are compared, not choices: a chosen 2 that was cut to 1.4 already fits, and the
    // remembered choice stays 2.
    if (std::abs(now - fits) < 1e-9) {
        dialogs_.tell(
            &window,
            tr("The windows already fit this screen at their largest, %1.").arg(zoom::said(now)));
        return;
    }
    restart_at(window, zoom::Fit);
}

void Teacher::restart_at(QWidget& window, int wanted) {
    // From 1.4 in English, a step in gives --zoom 2 --lang en.
    QStringList arguments{QStringLiteral("--zoom"),
                          wanted == zoom::Fit ? QStringLiteral("fit") : QString::number(wanted),
                          QStringLiteral("--lang"),
                          language::persian() ? QStringLiteral("fa") : QStringLiteral("en")};
    if (!pictures_.current().is_builtin())
        arguments << QStringLiteral("--picture") << pictures_.current().source();
    // The window kind it was on, with what its row says a new start needs. Where that cannot be
    // kept, the zoom stays and the learner is told why: the lab's kernel is not lost.
    const auto* panes = qobject_cast<const PaneWindow*>(&window);
    for (const WindowKind& kind : window_kinds()) {
        // Passes over kinds without an option and those whose open window is not this one. From
        // the menu, which is no pane window, no kind is added.
        if (!panes || !kind.option || labs_.opened(kind) != panes) continue;
        arguments << QStringLiteral("--%1").arg(QLatin1String(kind.option));
        if (!kind.pass_on) continue;
        QString refusal;
        const std::optional<QStringList> kept = kind.pass_on(*panes, &refusal);
        if (!kept) {
            dialogs_.tell(&window, refusal);
            return;
        }
        arguments << *kept;
    }
    // Remembered after the last possible refusal, so a refused restart leaves the setting alone,
    // and before restart_, which by default ends this run.
    zoom::remember(wanted);
    restart_(arguments);
}

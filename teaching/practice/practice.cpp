/*
 * Gives a window two actions, a quiz about its results and a worksheet saved as PDF. Both belong
 * to the window and are enabled only while a finished result stands: follow() decides this once at
 * the start and again on each signal that may change it. Every quiz and sheet takes its seed from
 * the clock.
 */
#include "practice.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include "dialogs.h"
#include "language.h"
#include "pane_window.h"
#include "quiz.h"
#include "worksheet.h"

namespace practice {

EDGELAB_DECLARE_TR("practice")

namespace {

// The low 32 bits of the milliseconds since 1970; the cast drops the rest.
std::uint32_t clock_seed() {
    return std::uint32_t(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace

// The actions keep a reference to dialogs, which must therefore outlive the window.
void attach(PaneWindow& window, Dialogs& dialogs) {
    auto* quiz = new QAction(tr("Quiz me"), &window);
    quiz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    quiz->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(quiz, &QAction::triggered, &window, [&window] {
        if (!window.progress().complete || window.running()) return;
        // A window has one quiz at a time: an open one is brought forward instead of a second
        // being made.
        if (Quiz* open = window.findChild<Quiz*>(QString(), Qt::FindDirectChildrenOnly)) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* asked = new Quiz(window, clock_seed());
        asked->adjustSize();
        language::place_beside(*asked, window);
        asked->show();
        asked->activateWindow();
    });
    window.addAction(quiz);

    auto* sheet = new QAction(tr("Save a worksheet…"), &window);
    QObject::connect(sheet, &QAction::triggered, &window, [&window, &dialogs] {
        if (window.running()) return;
        const QString path = dialogs.save_file(
            &window, QStringLiteral("%1-worksheet.pdf").arg(QLatin1String(window.key())),
            tr("PDF document (*.pdf)"));
        if (path.isEmpty()) return;
        QString error;
        if (!write_worksheet(window, DefaultExercises, clock_seed(), path, &error))
            dialogs.error(&window, error);
    });
    window.addAction(sheet);

    // Both ask about finished results only.
    const auto follow = [&window, quiz, sheet] {
        const bool finished = window.progress().complete && !window.running();
        quiz->setEnabled(finished);
        sheet->setEnabled(finished);
    };
    follow();
    // With quiz as the context, the connections end when that action is destroyed, so follow() is
    // not called with a dangling pointer to it.
    for (auto signal : {&PaneWindow::run_started, &PaneWindow::run_ended, &PaneWindow::redrawn,
                        &PaneWindow::panes_changed})
        QObject::connect(&window, signal, quiz, follow);
}

}  // namespace practice

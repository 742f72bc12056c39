/*
 * Adds the quiz and worksheet actions to a pane window. Both pass the same test first, a complete
 * run with none under way, and otherwise tell the user what to wait for or press. The same test
 * and message feed their tooltips, refreshed whenever the window signals a change in its run or
 * panes.
 */
#include "practice.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include "aid_context.h"
#include "dialogs.h"
#include "language.h"
#include "pane_window.h"
#include "placement.h"
#include "quiz.h"
#include "worksheet.h"

namespace practice {

EDGELAB_DECLARE_TR("practice")

namespace {

std::uint32_t clock_seed() {
    // Keeps the low 32 bits of the milliseconds, so two calls at different moments nearly always
    // give different questions.
    return std::uint32_t(QDateTime::currentMSecsSinceEpoch());
}

}  // namespace

void attach(PaneWindow& window, const AidContext& aids) {
    Dialogs& dialogs = aids.dialogs;
    // Both ask about finished results only; before a run they say so rather than do nothing.
    const auto finished = [&window] { return window.progress().complete && !window.running(); };
    // Meant for when finished() is false; a run under way is looked for first, since Run has then
    // already been pressed.
    const auto not_yet = [&window] {
        return window.running() ? tr("Wait for the run to end: questions are asked about finished "
                                     "results.")
                                : tr("Press Run first: questions are asked about finished "
                                     "results.");
    };
    auto* quiz = new QAction(tr("Quiz me"), &window);
    quiz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    quiz->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(quiz, &QAction::triggered, &window, [&window, &dialogs, finished, not_yet] {
        if (!finished()) {
            dialogs.tell(&window, not_yet());
            return;
        }
        // A quiz already among the window's direct children is brought forward instead of opening
        // a second one. The test above comes first, so during a run even an open quiz is not
        // raised.
        if (Quiz* open = window.findChild<Quiz*>(QString(), Qt::FindDirectChildrenOnly)) {
            open->raise();
            open->activateWindow();
            return;
        }
        auto* asked = new Quiz(window, clock_seed());
        // Sized before it is placed, so that the placement works with the size it will show at.
        asked->adjustSize();
        placement::beside(*asked, window, language::direction());
        asked->show();
        asked->activateWindow();
    });
    // The shortcut works only once the action is added to a widget; being the window's child is
    // not enough.
    window.addAction(quiz);

    auto* sheet = new QAction(tr("Save a worksheet…"), &window);
    QObject::connect(sheet, &QAction::triggered, &window, [&window, &dialogs, finished, not_yet] {
        if (!finished()) {
            dialogs.tell(&window, not_yet());
            return;
        }
        const QString path =
            dialogs.save_file(&window, tr("Save a worksheet"),
                              QStringLiteral("%1-worksheet.pdf").arg(QLatin1String(window.key())),
                              tr("PDF document (*.pdf)"));
        // An empty path means the dialog was cancelled: nothing is written or said.
        if (path.isEmpty()) return;
        QString error, remark;
        // On failure the error is shown; on success a remark, if there is one, follows the path in
        // the message.
        if (!write_worksheet(window, DefaultExercises, clock_seed(), path, &error, &remark))
            dialogs.error(&window, error);
        else
            dialogs.tell(&window, remark.isEmpty()
                                      ? tr("Saved the worksheet to %1").arg(path)
                                      : tr("Saved the worksheet to %1. %2").arg(path, remark));
    });
    window.addAction(sheet);

    // The reason stands beside each while it would only say "not yet".
    const auto follow = [&window, quiz, sheet, finished, not_yet] {
        for (QAction* action : {quiz, sheet})
            action->setToolTip(finished() ? QString() : not_yet());
    };
    // Called once by hand, since the signals only tell of later changes.
    follow();
    for (auto signal : {&PaneWindow::run_started, &PaneWindow::run_ended, &PaneWindow::redrawn,
                        &PaneWindow::panes_changed})
        QObject::connect(&window, signal, quiz, follow);
}

}  // namespace practice

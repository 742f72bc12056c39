#include <QIcon>
#include <cstdio>

#include "application.h"
#include "command_line.h"
#include "dialogs.h"
#include "language.h"
#include "pane_window.h"
#include "program_flow.h"
#include "runtime.h"
#include "teacher.h"
#include "window_kinds.h"
#include "zoom.h"

namespace {

int failed(const QString& error) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
}

// Opens the windows on the picture the request names: the window of the kind it asks for, as
// its row says that kind starts, else the designed flow. 0, or the exit status where they cannot
// open.
int open_windows(const command_line::Request& request, Teacher& teacher, ProgramFlow& flow) {
    if (!request.picture.isEmpty())
        if (const QString error = teacher.pictures().start_with(request.picture); !error.isEmpty())
            return failed(error);
    const WindowKind* kind = window_asked(request);
    if (!kind) {
        flow.start();
        return 0;
    }
    const WindowKind::Start start = kind->start ? kind->start(request) : WindowKind::Start{};
    if (!start.error.isEmpty()) return failed(start.error);
    // The picture its setup was saved with, unless --picture names another.
    if (request.picture.isEmpty() && !start.picture.isEmpty())
        if (const QString error = teacher.pictures().start_with(start.picture); !error.isEmpty())
            return failed(error);
    PaneWindow* window = teacher.labs().open(*kind, nullptr);
    if (start.set_up) start.set_up(*window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file name that is not UTF-8 cannot be told from another as text: refused, not guessed.
    if (const auto argument = command_line::not_utf8(argc, argv)) {
        std::fprintf(stderr,
                     "edgelab: the argument \"%s\" is not UTF-8 text, and edgelab takes file "
                     "names only as text: rename the file or folder\n",
                     argument->toUtf8().constData());
        return 2;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!command_line::wants_windows(arguments)) {
        // Work without windows takes none of Qt's options for them: a platform of the learner's
        // choosing, or a window's size, would be tried before edgelab could answer.
        for (int i = 0; i < arguments.size(); ++i)
            if (const auto option = command_line::qt_option(arguments, &i)) {
                std::fprintf(stderr,
                             "edgelab: %s is an option of the windows; work without them does "
                             "not take it\n",
                             option->toLocal8Bit().constData());
                return 2;
            }
        // Work from the command line opens no window and needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        command_line::quiet_qt();
    } else if (!Application::has_display()) {
        std::fputs(
            "edgelab: needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); start it "
            "from a desktop, or without one as: xvfb-run build/edgelab\n",
            stderr);
        return 1;
    } else {
        zoom::prepare(arguments);  // the platform's scale is fixed once the application exists
    }
    Application app(argc, argv);
    app.setApplicationVersion(QStringLiteral(EDGELAB_VERSION));
    language::install(command_line::language(app.arguments()));
    const command_line::Request request = command_line::parse(app.arguments());
    if (request.kind != command_line::Request::Windows) return command_line::run(request);

    app.setWindowIcon(QIcon(QStringLiteral(":/edgelab.png")));
    app.setDesktopFileName(QStringLiteral("edgelab"));
    ProgramFlow flow;
    Dialogs dialogs;
    Teacher teacher(flow, dialogs);
    if (const int status = open_windows(request, teacher, flow)) return status;
    return Ending() ? ExitStatus() : app.exec();
}

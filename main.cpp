#include <QIcon>
#include <cstdio>

#include "application.h"
#include "program_flow.h"
#include "runtime.h"

int main(int argc, char** argv) {
    if (!Application::has_display()) {
        std::fputs(
            "edgelab: needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); start it "
            "from a desktop, or without one as: xvfb-run build/edgelab\n",
            stderr);
        return 1;
    }
    Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/edgelab.png")));
    app.setDesktopFileName(QStringLiteral("edgelab"));
    ProgramFlow flow;
    flow.start();
    return Ending() ? ExitStatus() : app.exec();
}

#include "application.h"

#include <QFont>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("edgelab"));
    setApplicationDisplayName(QStringLiteral("edgelab"));
    setQuitOnLastWindowClosed(false);  // the program ends through End(), nothing else

    // The layouts name the fonts they were designed in. Persian text takes Noto Sans Arabic UI;
    // Latin letters, which it lacks, fall back to DejaVu Sans.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Noto Sans Arabic UI"),
                                                          QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Arabic UI")});
}

bool Application::has_display() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

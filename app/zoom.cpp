#include "zoom.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

#include "command_line.h"

namespace zoom {

namespace {

int started = 1;

// The largest scale edgelab sets: the designed window at 4 is about 2400 pixels tall, more than
// the largest screens show whole. A desktop that asks for more alone keeps its own.
constexpr double MostScale = 4.0;

QSettings settings() {
    return QSettings(QStringLiteral("edgelab"), QStringLiteral("edgelab"));
}

// Whether the settings may be read and written: an ordinary file, or none yet. Anything else (a
// pipe would block the start for ever) is left alone, and the program starts with its defaults,
// said once.
bool settings_usable() {
    static const bool usable = [] {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/edgelab/edgelab.conf");
        const QFileInfo info(path);
        if (info.isFile() || (!info.exists() && !info.isSymLink())) return true;
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                                    "zoom",
                                    "edgelab: the settings file “%1” is not an ordinary file; "
                                    "edgelab starts with its defaults and remembers nothing")
                                    .arg(path)));
        return false;
    }();
    return usable;
}

}  // namespace

int remembered() {
    if (!settings_usable()) return 1;
    const int zoom = settings().value(QStringLiteral("zoom"), 1).toInt();
    return std::clamp(zoom, Smallest, Largest);
}

void remember(int zoom) {
    if (!settings_usable()) return;
    settings().setValue(QStringLiteral("zoom"), std::clamp(zoom, Smallest, Largest));
}

void prepare(const QStringList& arguments) {
    const int asked = command_line::zoom(arguments);
    started = asked ? asked : remembered();
    if (started == 1) return;
    // On top of any scale the desktop already asks for, up to what a screen can show.
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    const double own = ok && desktop > 0 ? desktop : 1.0;
    const double scale = std::max(own, std::min(own * started, MostScale));
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

int current() {
    return started;
}

}  // namespace zoom

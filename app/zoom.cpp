#include "zoom.h"

#include <QSettings>
#include <QtGlobal>
#include <algorithm>

#include "command_line.h"

namespace zoom {

namespace {

int started = 1;

QSettings settings() {
    return QSettings(QStringLiteral("edgelab"), QStringLiteral("edgelab"));
}

}  // namespace

int remembered() {
    const int zoom = settings().value(QStringLiteral("zoom"), 1).toInt();
    return std::clamp(zoom, Smallest, Largest);
}

void remember(int zoom) {
    settings().setValue(QStringLiteral("zoom"), std::clamp(zoom, Smallest, Largest));
}

void prepare(const QStringList& arguments) {
    const int asked = command_line::zoom(arguments);
    started = asked ? asked : remembered();
    if (started == 1) return;
    // On top of any scale the desktop already asks for.
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    qputenv("QT_SCALE_FACTOR", QByteArray::number((ok && desktop > 0 ? desktop : 1.0) * started));
}

int current() {
    return started;
}

}  // namespace zoom

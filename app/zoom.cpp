#include "zoom.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "command_line.h"
#include "language.h"

namespace zoom {

namespace {

int started = 1;
double started_scale = 1;
QSize started_room;  // the screen's, where it was asked at the start

// The largest scale edgelab sets: the designed windows at 4 are about 2900 pixels tall, more than
// the largest screens show whole. A desktop that asks for more alone keeps its own.
constexpr double MostScale = 4.0;
// The largest designed window, and what a window manager adds around it (borders and title).
constexpr QSize LargestWindow(636, 727), Frame(8, 40);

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

// The available area of the screen the windows open on, at the desktop's own scale. Before the
// application exists it is asked of a platform connection made for the question alone.
QSize room() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().size() : QSize();
    }
    static char name[] = "edgelab";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    const auto probe = std::make_unique<QGuiApplication>(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

}  // namespace

int remembered() {
    if (!settings_usable()) return 1;
    const QVariant zoom = settings().value(QStringLiteral("zoom"), 1);
    if (zoom.toString() == QLatin1String("fit")) return Fit;
    return std::clamp(zoom.toInt(), Smallest, Largest);
}

void remember(int zoom) {
    if (!settings_usable()) return;
    settings().setValue(QStringLiteral("zoom"),
                        zoom == Fit ? QVariant(QStringLiteral("fit"))
                                    : QVariant(std::clamp(zoom, Smallest, Largest)));
}

double fitting(const QSize& room) {
    if (room.isEmpty()) return 1;
    const double across = double(room.width() - Frame.width()) / LargestWindow.width();
    const double down = double(room.height() - Frame.height()) / LargestWindow.height();
    const double steps = std::floor(std::min(across, down) * 20 + 1e-9) / 20;
    return std::clamp(steps, 1.0, MostScale);
}

double scale_for(int chosen, const QSize& room) {
    if (chosen == 1) return 1;
    const double fits = fitting(room);
    return chosen == Fit ? fits : std::min(double(chosen), fits);
}

double platform_scale(double desktop, double scale) {
    return std::max(desktop, std::min(desktop * scale, MostScale));
}

void prepare(const QStringList& arguments) {
    const int asked = command_line::zoom(arguments);
    started = asked ? asked : remembered();
    started_scale = 1;
    started_room = {};
    if (started == 1) return;
    bool ok = false;
    const double desktop = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    const double own = ok && desktop > 0 ? desktop : 1.0;
    started_room = room();
    started_scale = scale_for(started, started_room);
    if (started_scale == 1) return;
    // On top of any scale the desktop already asks for.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(platform_scale(own, started_scale)));
}

int current() {
    return started;
}

double scale() {
    return started_scale;
}

double fits(const QScreen* screen) {
    if (!started_room.isEmpty()) return fitting(started_room);
    return screen ? fitting(screen->availableGeometry().size() * started_scale) : 1;
}

QString said(double scale) {
    const double whole = std::round(scale);
    return std::abs(scale - whole) < 1e-9
               ? language::number(int(whole))
               : language::decimal(scale, scale * 10 == std::round(scale * 10) ? 1 : 2);
}

}  // namespace zoom

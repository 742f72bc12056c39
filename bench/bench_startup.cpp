// How soon a learner sees the photograph: from the exec of the program to the moment the whole
// photograph stands on the screen in the source pane, read back from the screen by this process,
// for edgelab and for a bare Qt program with the same widgets and picture (bare_window), each in
// a process of its own, alternating. Needs a display where no window manager moves windows about
// (run it under xvfb-run). `bench_startup [PROGRAM [REFERENCE]]` measures other builds.
// Prints figures; asserts nothing.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Where `picture` stands whole in `screen`, if it does.
std::optional<QPoint> find(const QImage& screen, const QImage& picture) {
    const auto row = [](const QImage& image, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y));
    };
    const QRgb* first = row(picture, 0);
    for (int y = 0; y + picture.height() <= screen.height(); ++y) {
        const QRgb* line = row(screen, y);
        for (int x = 0; x + picture.width() <= screen.width(); ++x) {
            if (line[x] != first[0] || !std::equal(first, first + 16, line + x)) continue;
            bool whole = true;
            for (int r = 0; r < picture.height() && whole; ++r)
                whole = std::equal(row(picture, r), row(picture, r) + picture.width(),
                                   row(screen, y + r) + x);
            if (whole) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The screen now, or the part of it in `area`.
QImage screen_now(const QRect& area = {}) {
    QScreen& screen = *QGuiApplication::primaryScreen();
    const QPixmap grabbed =
        area.isEmpty() ? screen.grabWindow(0)
                       : screen.grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

struct Start {
    double mapped = -1;  // milliseconds to the first change on the screen: the window is there
    double shown = -1;   // to the photograph whole in it
};

// One start of `program`, watched on the screen for ten seconds at the most. Once `where` the
// photograph stands is known, only that part of the screen is read, which costs the program
// being measured next to nothing; before, the whole screen is searched, and `where` found.
Start until_shown(const QString& program, const QImage& photograph, QRect& where) {
    const QImage empty = screen_now(where);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    Start start;
    while (clock.elapsed() < 10'000) {
        const QImage now = screen_now(where);
        const double at = clock.nsecsElapsed() / 1e6;
        if (start.mapped < 0 && now != empty) start.mapped = at;
        if (const auto found = find(now, photograph)) {
            start.shown = at;
            if (where.isEmpty()) where = QRect(*found, photograph.size());
            break;
        }
        QThread::usleep(200);
    }
    process.kill();
    process.waitForFinished();
    // The screen back to empty before the next start, so that no old window is found.
    while (find(screen_now(where), photograph)) QThread::msleep(5);
    return start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        std::puts(
            "bench_startup reads the screen: run it under a display, as in\n"
            "  xvfb-run -s '-screen 0 1024x768x24' build/bench/bench_startup");
        return 0;
    }
    QGuiApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    // Another build of either may be named on the command line, to compare the two.
    const QStringList given = app.arguments().mid(1);
    const QString edgelab = given.size() > 0 ? given[0] : here + QStringLiteral("/../edgelab");
    const QString bare = given.size() > 1 ? given[1] : here + QStringLiteral("/bare_window");
    const QImage photograph =
        QImage(QStringLiteral(":/picture.bmp")).convertToFormat(QImage::Format_RGB32);

    constexpr int Starts = 15;
    struct Series {
        const char* name;
        QString program;
        QRect where;
        std::vector<double> mapped, shown;
    } series[] = {{"edgelab", edgelab, {}, {}, {}}, {"bare Qt", bare, {}, {}, {}}};
    // A first start of each fills the file caches and finds where its photograph stands.
    for (Series& s : series)
        if (until_shown(s.program, photograph, s.where).shown < 0) {
            std::printf("%s never showed the photograph\n", qPrintable(s.program));
            return 1;
        }
    for (int i = 0; i < Starts; ++i)
        for (Series& s : series) {
            const Start start = until_shown(s.program, photograph, s.where);
            s.mapped.push_back(start.mapped);
            s.shown.push_back(start.shown);
        }
    std::printf(
        "from exec, median of %d starts each:   the pane on the screen   the photograph in it\n",
        Starts);
    for (const Series& s : series)
        std::printf("  %-10s %26.1f ms %15.1f ms  (from %.1f to %.1f)\n", s.name, median(s.mapped),
                    median(s.shown), *std::min_element(s.shown.begin(), s.shown.end()),
                    *std::max_element(s.shown.begin(), s.shown.end()));
    std::printf("ratio of the photograph's times: %.2f  (the goal is at most 1.20)\n",
                median(series[0].shown) / median(series[1].shown));
    return 0;
}

// How long the learner waits in the kernel lab, measured to the pixels on the screen: from an edit
// (one spin box of the kernel editor changed) or a new photograph until the recomputed panes have
// been painted, the window's backing store flushed to the display, and the display has answered a
// request made after the flush (a 1 × 1 read of the window back from the X server, which handles
// requests in order, so the answer comes after the flushed pixels are in place). Under a virtual
// X server: without a DISPLAY the benchmark runs itself again under xvfb-run. Every figure at all
// threads and at one thread of the bands. The reference is one repaint of the lab. Prints
// figures; asserts nothing. `--threads 1|all` measures at one of the two only; `--only 12` only the
// 12 MP photograph's first views and edits.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bands.h"
#include "kernel_editor.h"
#include "kernel_lab.h"
#include "measure.h"
#include "photographs.h"
#include "picture_box.h"
#include "runtime.h"

namespace {

// Notes every paint of a pane, so that a wait can end at the first paint after the result.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(KernelLab& lab) {
        for (PictureBox* pane : lab.findChildren<PictureBox*>()) pane->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// From `change` until the lab has redrawn its panes, a pane has been painted after that, the
// paint's flush has gone out (it follows the paint in the same pass of the event loop) and the
// display has answered.
double to_painted(KernelLab& lab, PaintWatch& watch, const std::function<void()>& change) {
    bool redrawn = false;
    int paints_then = 0;
    const auto connection = QObject::connect(&lab, &PaneWindow::redrawn, [&] {
        redrawn = true;
        paints_then = watch.paints;
    });
    QElapsedTimer clock;
    clock.start();
    change();
    while (!(redrawn && watch.paints > paints_then) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    (void)lab.screen()->grabWindow(lab.winId(), 0, 0, 1, 1);
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    return elapsed;
}

void print(const char* what, const std::vector<double>& times) {
    std::printf("%-34s %5zu %9.2f %9.2f %9.2f\n", what, times.size(), percentile(times, 0.5),
                percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
    std::fflush(stdout);
}

std::vector<double> edits(KernelLab& lab, PaintWatch& watch, int side, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(to_painted(lab, watch, [&] {
            // Always a new value, so that every edit is a change.
            QSpinBox& box = lab.gx_editor().weight(i % side, (i / side) % side);
            box.setValue(box.value() == 3 ? -3 : 3);
        }));
    return times;
}

kernels::Setup pair(const kernels::Setup& base, int side) {
    kernels::Setup s = base;
    s.x.width = s.x.height = side;
    s.x.anchor_x = s.x.anchor_y = side / 2;
    s.x.weights.assign(std::size_t(side * side), 1);
    s.y = s.x;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("EDGELAB_BENCH_XVFB")) {
        qputenv("EDGELAB_BENCH_XVFB", "1");
        std::vector<char*> again{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                 const_cast<char*>("-s"),
                                 const_cast<char*>("-screen 0 1920x1080x24")};
        for (int i = 0; i < argc; ++i) again.push_back(argv[i]);
        again.push_back(nullptr);
        execvp("xvfb-run", again.data());
        std::fprintf(stderr, "bench_lab needs a display or xvfb-run (Debian's xvfb)\n");
        return 1;
    }
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&args](const char* name) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    std::vector<int> thread_counts{0, 1};
    if (option("--threads") == QLatin1String("1")) thread_counts = {1};
    if (option("--threads") == QLatin1String("all")) thread_counts = {0};
    const bool only_twelve = option("--only") == QLatin1String("12");
    SetRowPace(std::chrono::microseconds::zero());
    KernelLab lab;
    lab.Show();
    PaintWatch watch(lab);
    QCoreApplication::processEvents();

    std::printf("the kernel lab on %s, enlarged smoothly; %s\n", photographs::provenance(),
                qPrintable(QGuiApplication::platformName()));
    std::printf(
        "milliseconds from the change to the panes painted, flushed and answered by the "
        "display\n");
    kernels::Setup sobel = lab.setup();
    sobel.x.width = sobel.x.height = 3;
    sobel.x.anchor_x = sobel.x.anchor_y = 1;
    sobel.x.weights = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    sobel.y = sobel.x;
    sobel.y->weights = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
    const kernels::Setup base = lab.setup();
    const QImage designed(QStringLiteral(":/picture.bmp"));
    const QImage one_grey = photographs::coffee(1224, 816, true);
    const QImage twelve_grey = photographs::coffee(4242, 2828, true);
    const QImage twelve_colour = photographs::coffee(4242, 2828, false);

    for (const int threads : thread_counts) {
        kernels::set_worker_count(threads);
        std::printf("\n-- %d thread%s of the bands\n%-34s %5s %9s %9s %9s\n",
                    kernels::worker_count(), threads == 1 ? "" : "s", "change", "count", "median",
                    "p99", "max");
        lab.set_sources(QImage(), designed);
        for (const int side : {3, 7}) {
            if (only_twelve) break;
            lab.set_setup(pair(base, side));
            print(side == 3 ? "edit, 3 × 3 pair, 226 × 226" : "edit, 7 × 7 pair, 226 × 226",
                  edits(lab, watch, side, 300));
        }
        // The first view of a new photograph, grey and colour in turn, each time a new picture.
        lab.set_setup(sobel);
        std::vector<double> first_grey, first_colour;
        for (int i = 0; i < 7; ++i) {
            first_grey.push_back(
                to_painted(lab, watch, [&] { lab.set_sources(twelve_grey, twelve_grey); }));
            first_colour.push_back(
                to_painted(lab, watch, [&] { lab.set_sources(twelve_colour, twelve_colour); }));
        }
        print("first view, 12 MP grey", first_grey);
        print("first view, 12 MP colour", first_colour);
        // Each picture's first view painted, untimed, before its edits, so that the first edit
        // does not wait for it.
        print("edit, 3 × 3 pair, 12 MP colour", edits(lab, watch, 3, 100));
        (void)to_painted(lab, watch, [&] { lab.set_sources(twelve_grey, twelve_grey); });
        print("edit, 3 × 3 pair, 12 MP grey", edits(lab, watch, 3, 100));
        if (only_twelve) continue;
        (void)to_painted(lab, watch, [&] { lab.set_sources(one_grey, one_grey); });
        print("edit, 3 × 3 pair, 1 MP grey", edits(lab, watch, 3, 300));
    }
    kernels::set_worker_count(0);
    lab.set_sources(QImage(), designed);

    QElapsedTimer clock;
    clock.start();
    QImage canvas(lab.size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 20; ++i) {
        QPainter painter(&canvas);
        lab.render(&painter);
    }
    std::printf("\nreference: one repaint of the whole lab into memory %.2f ms\n",
                clock.nsecsElapsed() / 1e6 / 20);
    std::printf(
        "goals: a 1 MP edit p99 ≤ 16 ms; a 12 MP first view ≤ 100 ms; a 12 MP edit ≤ "
        "50 ms\n");
    return 0;
}

// How long the kernel lab takes from a weight edit to its recomputed panes, as a learner types:
// one spin box of the kernel editor changed, every pane computed and put on the screen. For a
// 3 × 3 and a 7 × 7 pair on the photograph; the reference is one repaint of the lab. Prints
// figures; asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "kernel_editor.h"
#include "kernel_lab.h"
#include "picture_box.h"
#include "runtime.h"

namespace {

struct Figures {
    double mean, p99, max;
};

// Each edit until its panes are drawn anew: at once for a small picture, or when the computation
// away from the event loop comes back for a large one.
Figures timed(KernelLab& lab, int side, int edits = 200) {
    std::vector<double> times;
    QElapsedTimer clock;
    bool redrawn = false;
    const auto connection = QObject::connect(&lab, &PaneWindow::redrawn, [&] { redrawn = true; });
    for (int i = 0; i < edits; ++i) {
        redrawn = false;
        clock.start();
        lab.gx_editor().weight(i % side, (i / side) % side).setValue(i % 2 ? 3 : -3);
        do QCoreApplication::processEvents(QEventLoop::AllEvents, 5);  // the panes repainted
        while (!redrawn);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    QObject::disconnect(connection);
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (const double t : times) sum += t;
    return {sum / double(times.size()), times[times.size() * 99 / 100], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRowPace(std::chrono::microseconds::zero());
    KernelLab lab;
    lab.Show();

    std::printf("from a weight edit to the recomputed panes, 200 edits each:\n");
    std::printf("%-14s %10s %10s %10s\n", "kernel", "mean ms", "p99 ms", "max ms");
    for (const int side : {3, 7}) {
        kernels::Setup s = lab.setup();  // textbook Sobel: a pair
        s.x.width = s.x.height = side;
        s.x.anchor_x = s.x.anchor_y = side / 2;
        s.x.weights.assign(std::size_t(side * side), 1);
        s.y = s.x;
        lab.set_setup(s);
        const Figures f = timed(lab, side);
        std::printf("%d × %d pair %10.2f %10.2f %10.2f\n", side, side, f.mean, f.p99, f.max);
    }
    // At a photograph's own size: a 1-megapixel picture edit by edit, and the first view of a
    // new result at 12 megapixels.
    kernels::Setup sobel = lab.setup();
    sobel.x.width = sobel.x.height = 3;
    sobel.x.anchor_x = sobel.x.anchor_y = 1;
    sobel.x.weights = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    sobel.y = sobel.x;
    sobel.y->weights = {-1, -2, -1, 0, 0, 0, 1, 2, 1};
    for (const QSize size : {QSize(1224, 817), QSize(4000, 3000)}) {
        QImage picture(size, QImage::Format_Grayscale8);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.scanLine(y)[x] = uchar((x * 7 + y * 13 + (x * y) % 31) % 256);
        lab.set_sources(picture, picture);
        lab.set_setup(sobel);
        QCoreApplication::processEvents();
        QElapsedTimer settle;
        settle.start();
        while (lab.windowTitle() != QCoreApplication::translate("KernelLab", "Kernel lab") &&
               settle.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const Figures f = timed(lab, 3, size.width() > 2000 ? 20 : 100);
        std::printf("3 × 3 pair at %.0f MP %7.2f %10.2f %10.2f\n",
                    size.width() * double(size.height()) / 1e6, f.mean, f.p99, f.max);
    }
    lab.set_sources(QImage(), QImage(QStringLiteral(":/picture.bmp")));

    QElapsedTimer clock;
    clock.start();
    QImage canvas(lab.size(), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < 20; ++i) {
        QPainter painter(&canvas);
        lab.render(&painter);
    }
    std::printf("reference: one repaint of the whole lab %.2f ms\n",
                clock.nsecsElapsed() / 1e6 / 20);
    std::printf("(the goal: the 99th percentile within one screen frame, 16.7 ms)\n");
    return 0;
}

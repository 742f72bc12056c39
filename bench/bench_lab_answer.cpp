// How long the windows beyond the design keep the learner waiting on a large picture: bursts of
// 3 to 12 quick edits (the kernel's cells, the preset, σ) on a 4000 × 3000 colour picture, and
// after each burst the time the event loop takes to answer a posted event, first at once and
// then all the while the panes are computed, until the last edit's panes are on the screen.
// The reference is the same answer with no computation going on. Prints figures; asserts
// nothing.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "edge_pipeline.h"
#include "kernel_editor.h"
#include "kernel_lab.h"
#include "lab_window.h"
#include "runtime.h"

namespace {

// A photograph-like colour picture: gradients, shapes and noise.
QImage photograph_like(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 27) - 16;
            line[x] =
                qRgb(std::clamp(x * 200 / size.width() + 30 + n, 0, 255),
                     std::clamp(y * 200 / size.height() + 20 + n, 0, 255),
                     std::clamp((x + y) * 120 / (size.width() + size.height()) + 60 + n, 0, 255));
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(i * 37 % 360, 160, 80 + i * 29 % 150));
        painter.drawEllipse(i * 997 % size.width(), i * 611 % size.height(), size.width() / 12,
                            size.width() / 18);
    }
    return image;
}

// The event loop run for `ms`, as between two key presses.
void wait_ms(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The time from posting an event to its being handled.
double answer_ms() {
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    QTimer::singleShot(0, [&answered] { answered = true; });
    while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.nsecsElapsed() / 1e6;
}

struct Figures {
    double first;    // the answer right after the burst
    double longest;  // the longest answer until the last edit's panes are shown
    double settled;  // from the burst's end to the last edit's panes
    int redraws;     // how many results were shown after the burst
};

// A burst of `edits` edits 15 ms apart, then answers measured until the window is idle again.
Figures burst(LabWindow& window, const QString& resting, int edits,
              const std::function<void(int)>& edit) {
    int redraws = 0;
    const auto counting =
        QObject::connect(&window, &PaneWindow::redrawn, [&redraws] { ++redraws; });
    for (int i = 0; i < edits; ++i) {
        edit(i);
        wait_ms(15);
    }
    redraws = 0;
    QElapsedTimer clock;
    clock.start();
    Figures f{answer_ms(), 0, 0, 0};
    f.longest = f.first;
    while (window.windowTitle() != resting && clock.elapsed() < 120'000)
        f.longest = std::max(f.longest, answer_ms());
    f.settled = clock.nsecsElapsed() / 1e6;
    wait_ms(100);  // a result still to come would count
    f.redraws = redraws;
    QObject::disconnect(counting);
    return f;
}

void settle(LabWindow& window, const QString& resting) {
    QElapsedTimer clock;
    clock.start();
    wait_ms(50);
    while (window.windowTitle() != resting && clock.elapsed() < 120'000) wait_ms(5);
    wait_ms(200);
}

void report(const char* what, LabWindow& window, const QString& resting,
            const std::function<void(int)>& edit) {
    std::vector<double> idle;
    for (int i = 0; i < 50; ++i) idle.push_back(answer_ms());
    std::sort(idle.begin(), idle.end());
    std::printf("%s, the answer with nothing computing: median %.2f ms\n", what,
                idle[idle.size() / 2]);
    std::printf("%-8s %12s %12s %12s %9s\n", "burst", "first ms", "longest ms", "settled ms",
                "results");
    int turn = 0;
    for (const int edits : {3, 6, 12, 3, 6, 12}) {
        const Figures f = burst(window, resting, edits, [&](int i) { edit(turn++ + i); });
        std::printf("%-8d %12.1f %12.1f %12.1f %9d\n", edits, f.first, f.longest, f.settled,
                    f.redraws);
        settle(window, resting);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRowPace(std::chrono::microseconds::zero());
    const QImage picture = photograph_like(QSize(4000, 3000));
    const QImage fitted = picture.copy(500, 0, 3000, 3000).scaled(226, 226);

    {
        KernelLab lab;
        lab.Show();
        const QString resting = QCoreApplication::translate("KernelLab", "Kernel lab");
        lab.set_sources(fitted, picture);
        settle(lab, resting);
        report("kernel lab, a cell of the kernel", lab, resting,
               [&lab](int i) { lab.gx_editor().weight(i % 3, 0).setValue(i % 2 ? 2 : -2); });
        const QStringList presets = {QStringLiteral("sobel"), QStringLiteral("prewitt"),
                                     QStringLiteral("scharr"), QStringLiteral("laplacian-4")};
        report("kernel lab, the preset", lab, resting,
               [&](int i) { lab.use_preset(presets[i % presets.size()]); });
    }
    {
        EdgePipeline pipeline;
        pipeline.Show();
        const QString resting = QCoreApplication::translate("EdgePipeline", "Edge pipeline");
        pipeline.set_sources(fitted, picture);
        settle(pipeline, resting);
        report("edge pipeline, σ", pipeline, resting,
               [&pipeline](int i) { pipeline.sigma_box().setValue(1.0 + (i % 10) / 10.0); });
        report("edge pipeline, high", pipeline, resting,
               [&pipeline](int i) { pipeline.high_box().setValue(50 + (i % 20)); });
    }
    std::printf("(the goal: every answer within the computation under way plus one frame)\n");
    return 0;
}

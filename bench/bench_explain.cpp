// How long one update of the explanation panel takes: the pixel's explanation through the
// window's own step, the panel laid out and painted. Swept over every pixel of each result pane
// of the Sobel window after a run on the photograph; the reference is the repaint of the pane
// itself. Prints figures; asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "explain_panel.h"
#include "explanation.h"
#include "picture_box.h"
#include "program_flow.h"
#include "runtime.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRowPace(std::chrono::microseconds::zero());
    const std::unique_ptr<OperationWindow> sobel(ProgramFlow::create(Operation::Sobel));
    OperationWindow& window = *sobel;
    window.Show();
    window.run();
    const QImage source = window.source()->image();
    ExplainPanel panel;
    QImage canvas(900, 900, QImage::Format_ARGB32_Premultiplied);

    std::printf("%-6s %10s %10s %10s %18s\n", "pane", "mean µs", "p99 µs", "max µs",
                "pane repaint µs");
    for (const Role role : {Role::Gx, Role::Gy, Role::G}) {
        PictureBox* pane = window.pane(role);
        std::vector<double> times;
        QElapsedTimer clock;
        for (int y = 0; y < 226; ++y)
            for (int x = 0; x < 226; ++x) {
                clock.start();
                const auto e = explain(window, role, x, y);
                panel.show_result(*e, source, QStringLiteral("G · Sobel"));
                QPainter painter(&canvas);
                panel.render(&painter);
                times.push_back(clock.nsecsElapsed() / 1000.0);
            }
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (double t : times) sum += t;
        clock.start();
        constexpr int Repaints = 200;
        for (int i = 0; i < Repaints; ++i) {
            QPainter painter(&canvas);
            pane->render(&painter);
        }
        const double repaint = clock.nsecsElapsed() / 1000.0 / Repaints;
        std::printf("%-6s %10.0f %10.0f %10.0f %18.0f\n", qPrintable(pane->objectName()),
                    sum / times.size(), times[times.size() * 99 / 100], times.back(), repaint);
    }
    std::printf("(one frame at 60 Hz is 16667 µs)\n");
    return 0;
}

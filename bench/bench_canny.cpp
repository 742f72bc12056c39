// The edge pipeline's cost: the whole pipeline on the photograph, unpaced (its window's Run),
// against one run of the designed "Sobel" window, unpaced, in the same process; and the time
// from an edit of `high` to the recomputed panes, as a learner types. Prints figures; asserts
// nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "edge_pipeline.h"
#include "program_flow.h"
#include "runtime.h"

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetRowPace(std::chrono::microseconds::zero());

    EdgePipeline pipeline;
    pipeline.Show();
    const std::unique_ptr<OperationWindow> sobel(ProgramFlow::create(Operation::Sobel));
    sobel->Show();
    std::vector<double> ours, designed;
    QElapsedTimer clock;
    for (int i = 0; i < 15; ++i) {
        clock.start();
        pipeline.run();
        ours.push_back(clock.nsecsElapsed() / 1e6);
        clock.start();
        sobel->run();
        designed.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf(
        "unpaced runs, median of 15: the whole pipeline %.1f ms, one designed \"Sobel\" "
        "run %.1f ms, ratio %.2f\n",
        median(ours), median(designed), median(ours) / median(designed));

    std::vector<double> edits;
    for (int i = 0; i < 200; ++i) {
        clock.start();
        pipeline.high_box().setValue(60 + i % 120);
        QCoreApplication::processEvents();
        edits.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(edits.begin(), edits.end());
    double sum = 0;
    for (const double t : edits) sum += t;
    std::printf(
        "from a high edit to the recomputed panes, 200 edits: mean %.2f ms, p99 %.2f ms, "
        "max %.2f ms (the goal: p99 within one frame, 16.7 ms)\n",
        sum / double(edits.size()), edits[edits.size() * 99 / 100], edits.back());
    return 0;
}

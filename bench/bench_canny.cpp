// The edge pipeline's cost against OpenCV's GaussianBlur + Canny on the same photograph, the same
// σ and thresholds, at 1 and 24 megapixels, first with each library's threads as the program and
// OpenCV choose them, then with one thread each. The two alternate, one repetition of each in
// turn (the order swapped every repetition); each repetition gives a ratio, and the median and
// the 10th and 90th percentiles of those ratios are printed. Nothing is set that the program does
// not set: no memory policy, no thread pool beyond the count. Two ways of working are measured:
// a pipeline built and destroyed whole, as an export does it, against OpenCV allocating its
// results; and a pipeline recomputed in place from its grey, as the window does at a change of σ,
// against OpenCV writing into the results it has. Then, in the window, one unpaced run against one
// run of the designed "Sobel" window, and the time from an edit of `high` to the recomputed panes.
// OpenCV is the reference here only; the program never links it. Prints figures; asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "edge_pipeline.h"
#include "measure.h"
#include "pane_images.h"
#include "photographs.h"
#include "program_flow.h"
#include "runtime.h"

namespace {

void compare(const char* job, double megapixels, int threads, int runs,
             const std::function<void()>& ours, const std::function<void()>& theirs) {
    const Alternated times = alternate(runs, ours, theirs, std::chrono::milliseconds(20));
    std::printf("%-34s %4.0f MP %4d %9.1f %9.1f %7.2f× %6.2f–%-6.2f (goal ≤ 1.5×)\n", job,
                megapixels, threads, percentile(times.ours, 0.5), percentile(times.theirs, 0.5),
                percentile(times.ratios, 0.5), percentile(times.ratios, 0.1),
                percentile(times.ratios, 0.9));
    std::fflush(stdout);
}

void measure(const QSize size, int threads) {
    const double mp = size.width() * double(size.height()) / 1e6;
    const int runs = mp > 20 ? 15 : 41;
    const QImage grey = photographs::coffee(size.width(), size.height(), true);
    const cv::Mat grey_cv =
        cv::Mat(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.bits()),
                std::size_t(grey.bytesPerLine()))
            .clone();
    // The picture shared, as the window and the export hold it.
    const auto picture = std::make_shared<const kernels::Picture>(pane_images::to_picture(grey));
    const kernels::CannySetup setup{14, 20, 50};
    const int side = 2 * int(kernels::gaussian_weights(setup.sigma_tenths / 10.0).size() / 2) + 1;
    const double sigma = setup.sigma_tenths / 10.0;
    const auto theirs = [&](cv::Mat& smooth, cv::Mat& edges) {
        cv::GaussianBlur(grey_cv, smooth, cv::Size(side, side), sigma, sigma, cv::BORDER_REPLICATE);
        cv::Canny(smooth, edges, setup.low, setup.high, 3, true);
    };
    compare(
        "built whole (as an export)", mp, threads, runs,
        [&] { (void)kernels::Canny(setup, picture); },
        [&] {
            cv::Mat smooth, edges;
            theirs(smooth, edges);
        });
    kernels::Canny kept(setup, picture);
    cv::Mat smooth, edges;
    compare(
        "recomputed in place (the window)", mp, threads, runs, [&] { kept.resmooth(setup); },
        [&] { theirs(smooth, edges); });
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void in_the_window() {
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
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf(
        "the edge pipeline (σ 1.4, low 20, high 50) against OpenCV %s GaussianBlur + "
        "Canny (L2) on %s, enlarged smoothly, grey\n",
        CV_VERSION, photographs::provenance());
    std::printf(
        "alternating; milliseconds are medians; the ratio is edgelab ÷ OpenCV, the median and "
        "the 10th–90th percentiles of the per-repetition ratios\n");
    std::printf("%-34s %7s %4s %9s %9s %8s %13s\n", "job", "size", "thr", "edgelab", "OpenCV",
                "ratio", "p10–p90");
    const QSize sizes[] = {{1224, 816}, {6000, 4000}};
    std::printf("-- all threads: edgelab %d, OpenCV %d\n", kernels::worker_count(),
                cv::getNumThreads());
    for (const QSize size : sizes) measure(size, kernels::worker_count());
    kernels::set_worker_count(1);
    const int cv_threads = cv::getNumThreads();
    cv::setNumThreads(1);
    std::printf("-- one thread each\n");
    for (const QSize size : sizes) measure(size, 1);
    kernels::set_worker_count(0);
    cv::setNumThreads(cv_threads);
    std::printf("-- in the window, 226 × 226, all threads\n");
    in_the_window();
    return 0;
}

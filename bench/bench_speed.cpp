// edgelab's arithmetic against OpenCV on the same photograph, the same job, in one run: the Sobel
// pair (grey and colour), a 7 × 7 kernel with a divisor, a 5 × 5 median, and the edge pipeline's
// stages, at 1, 12 and 24 megapixels, first with each library's threads as the program and
// OpenCV choose them, then with one thread each. The two libraries alternate, one repetition of
// each in turn (the order swapped every repetition); each repetition gives a ratio, and the
// median and the 10th and 90th percentiles of those ratios are printed. Nothing is set that the
// program does not set: no memory policy, no thread pool beyond the count. OpenCV is the
// reference here only; the program never links it. Prints figures; asserts nothing.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "lab.h"
#include "measure.h"
#include "pane_images.h"
#include "photographs.h"
#include "presets.h"

namespace {

// The jobs to measure, by the first word of their names; all where empty.
QStringList wanted_jobs;

bool wanted(const char* job) {
    if (wanted_jobs.isEmpty()) return true;
    const QString name = QString::fromUtf8(job);
    for (const QString& word : wanted_jobs)
        if (name.startsWith(word, Qt::CaseInsensitive)) return true;
    return false;
}

// One job, the libraries alternating: a warming run of each, then `runs` pairs.
void compare(const char* job, double megapixels, int threads, double goal, int runs,
             const std::function<void()>& ours, const std::function<void()>& theirs) {
    if (!wanted(job)) return;
    const Alternated times = alternate(runs, ours, theirs);
    const std::vector<double>&our_times = times.ours, &their_times = times.theirs,
          &ratios = times.ratios;
    std::printf("%-28s %5.0f MP %4d %9.1f %9.1f %7.2f× %6.2f–%-6.2f (goal ≤ %.1f×)\n", job,
                megapixels, threads, percentile(our_times, 0.5), percentile(their_times, 0.5),
                percentile(ratios, 0.5), percentile(ratios, 0.1), percentile(ratios, 0.9), goal);
    std::fflush(stdout);
}

cv::Mat as_mat(const QImage& image) {
    if (image.format() == QImage::Format_Grayscale8)
        return cv::Mat(image.height(), image.width(), CV_8U, const_cast<uchar*>(image.bits()),
                       std::size_t(image.bytesPerLine()))
            .clone();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.bits()),
                   std::size_t(rgb.bytesPerLine()))
        .clone();
}

// OpenCV's results are kept from one repetition to the next, as a program of it editing again
// and again keeps its matrices (each function writes into a result of the right size as it
// stands): edgelab keeps its own blocks too, and neither then pays for fresh memory.
struct SobelMats {
    cv::Mat gx, gy, ax, ay, g;
};

void sobel_cv(const cv::Mat& in, SobelMats& m) {
    cv::Mat &gx = m.gx, &gy = m.gy, &ax = m.ax, &ay = m.ay, &g = m.g;
    cv::Sobel(in, gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::Sobel(in, gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
    cv::convertScaleAbs(gx, ax);
    cv::convertScaleAbs(gy, ay);
    cv::add(ax, ay, g);
}

void measure(const QSize size, int threads, int cv_threads_label) {
    const double mp = size.width() * double(size.height()) / 1e6;
    const int runs = mp > 20 ? 11 : mp > 5 ? 15 : 41;
    const QImage colour = photographs::coffee(size.width(), size.height(), false);
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const cv::Mat grey_cv = as_mat(grey), colour_cv = as_mat(colour);
    // The picture shared, as the lab's window and the export hold it.
    const auto grey_picture =
        std::make_shared<const kernels::Picture>(pane_images::to_picture(grey));
    const auto colour_picture =
        std::make_shared<const kernels::Picture>(pane_images::to_picture(colour));
    const int t = threads > 0 ? threads : cv_threads_label;

    // |Gx| + |Gy| of textbook Sobel, each cut at 255, then their sum cut, the edge repeated.
    const kernels::Setup sobel = kernels::preset_named("sobel")->setup;
    compare(
        "Sobel pair, grey", mp, t, threads == 1 ? 1.5 : 1.0, runs,
        [&] { (void)kernels::Lab(sobel, grey_picture).byte_panes(); },
        [&, m = SobelMats()]() mutable { sobel_cv(grey_cv, m); });
    compare(
        "Sobel pair, colour", mp, t, threads == 1 ? 1.5 : 1.0, runs,
        [&] { (void)kernels::Lab(sobel, colour_picture).byte_panes(); },
        [&, m = SobelMats()]() mutable { sobel_cv(colour_cv, m); });

    // A 7 × 7 kernel divided by its sum and rounded to the nearest.
    kernels::Setup seven;
    seven.x.width = seven.x.height = 7;
    seven.x.anchor_x = seven.x.anchor_y = 3;
    cv::Mat weights(7, 7, CV_32F);
    int total = 0;
    seven.x.weights.clear();
    for (int i = 0; i < 49; ++i) {
        const int weight = 1 + (i * 5) % 7;
        seven.x.weights.push_back(weight);
        weights.at<float>(i / 7, i % 7) = float(weight);
        total += weight;
    }
    seven.divisor = total;
    seven.rounding = kernels::Rounding::Nearest;
    seven.mapping = kernels::Mapping::Clamp;
    weights /= float(total);
    compare(
        "7 × 7 kernel, divisor", mp, t, threads == 1 ? 1.5 : 1.0, runs,
        [&] { (void)kernels::Lab(seven, grey_picture).byte_panes(); },
        [&, out = cv::Mat()]() mutable {
            cv::filter2D(grey_cv, out, CV_8U, weights, cv::Point(3, 3), 0, cv::BORDER_REPLICATE);
        });

    // A median of 5 × 5, the edge pixel repeated, as OpenCV's median takes it.
    const kernels::Setup median = kernels::preset_named("median-5")->setup;
    compare(
        "median 5 × 5", mp, t, threads == 1 ? 1.5 : 1.0, runs,
        [&] { (void)kernels::Lab(median, grey_picture).byte_panes(); },
        [&, out = cv::Mat()]() mutable { cv::medianBlur(grey_cv, out, 5); });

    // The pipeline: σ 1.4, low 20, high 50, every stage.
    const kernels::CannySetup canny{14, 20, 50};
    compare(
        "pipeline (all stages)", mp, t, 1.5, runs,
        [&] { (void)kernels::Canny(canny, grey_picture); },
        [&, smooth = cv::Mat(), gx = cv::Mat(), gy = cv::Mat(), edges = cv::Mat()]() mutable {
            cv::GaussianBlur(grey_cv, smooth, cv::Size(11, 11), 1.4, 1.4, cv::BORDER_REPLICATE);
            cv::Sobel(smooth, gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
            cv::Sobel(smooth, gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
            cv::Canny(gx, gy, edges, 20, 50, true);
        });
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Everything by default; "--threads 1" (or "all"), "--mp 1,12,24" and "--jobs
    // sobel,7,median,pipeline" narrow it, for a quick look at one figure while working on it.
    bool all_threads = true, one_thread = true;
    std::vector<QSize> sizes{{1224, 816}, {4242, 2828}, {6000, 4000}};
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < int(arguments.size()); ++i) {
        if (arguments[i] == QLatin1String("--threads")) {
            all_threads = arguments[i + 1] != QLatin1String("1");
            one_thread = arguments[i + 1] == QLatin1String("1");
        } else if (arguments[i] == QLatin1String("--mp")) {
            std::vector<QSize> chosen;
            for (const QString& mp : arguments[i + 1].split(QLatin1Char(',')))
                for (const QSize size : sizes)
                    if (qRound(size.width() * double(size.height()) / 1e6) == mp.toInt())
                        chosen.push_back(size);
            sizes = chosen;
        } else if (arguments[i] == QLatin1String("--jobs")) {
            wanted_jobs = arguments[i + 1].split(QLatin1Char(','));
        }
    }
    std::printf("edgelab against OpenCV %s on %s, enlarged smoothly\n", CV_VERSION,
                photographs::provenance());
    std::printf(
        "alternating; milliseconds are medians; the ratio is edgelab ÷ OpenCV, the "
        "median and the 10th–90th percentiles of the per-repetition ratios\n");
    std::printf("%-28s %8s %4s %9s %9s %8s %13s\n", "job", "size", "thr", "edgelab", "OpenCV",
                "ratio", "p10–p90");
    if (all_threads) {
        // As each library chooses: edgelab's bands take every core, OpenCV its own default.
        std::printf("-- all threads: edgelab %d, OpenCV %d\n", kernels::worker_count(),
                    cv::getNumThreads());
        for (const QSize size : sizes) measure(size, 0, kernels::worker_count());
    }
    if (one_thread) {
        kernels::set_worker_count(1);
        cv::setNumThreads(1);
        std::printf("-- one thread each\n");
        for (const QSize size : sizes) measure(size, 1, 1);
    }
    return 0;
}

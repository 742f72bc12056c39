// The features' arithmetic against OpenCV on the same photograph in one run, at 12 megapixels:
// the Hough accumulator and its lines against HoughLines (ρ 1, θ 1°) on the same edges (the
// pipeline's), and the Harris response against cornerHarris (block 3, aperture 3) on the same
// grey, at all threads as each library chooses and then at one thread each. The two alternate,
// the order swapped every repetition; the median times and the median and 10th–90th percentiles
// of the per-repetition ratios are printed. OpenCV is the reference here only; the program never
// links it. Prints figures; asserts nothing.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "harris.h"
#include "hough.h"
#include "measure.h"
#include "photographs.h"

namespace {

void compare(const char* job, int threads, int runs, const std::function<void()>& ours,
             const std::function<void()>& theirs) {
    const Alternated times = alternate(runs, ours, theirs);
    const std::vector<double>&our_times = times.ours, &their_times = times.theirs,
          &ratios = times.ratios;
    std::printf("%-30s %4d %9.1f %9.1f %7.2f× %6.2f–%-6.2f\n", job, threads,
                percentile(our_times, 0.5), percentile(their_times, 0.5), percentile(ratios, 0.5),
                percentile(ratios, 0.1), percentile(ratios, 0.9));
    std::fflush(stdout);
}

struct Input {
    int width = 0, height = 0;
    std::vector<std::uint8_t> grey, edges;
    cv::Mat grey_cv, edges_cv;
};

Input input(int width, int height) {
    const QImage photograph = photographs::coffee(width, height, true);
    Input in;
    in.width = width;
    in.height = height;
    in.grey.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(photograph.constScanLine(y), width,
                    in.grey.begin() + std::ptrdiff_t(y) * width);
    kernels::Picture picture(width, height);
    for (std::size_t i = 0; i < in.grey.size(); ++i)
        picture.pixels[i] = kernels::pack({in.grey[i], in.grey[i], in.grey[i]});
    const kernels::BytePane edges =
        kernels::Canny({14, 20, 50}, std::move(picture)).byte_pane(Role::Edges);
    in.edges.assign(edges.bytes.begin(), edges.bytes.end());
    in.grey_cv = cv::Mat(height, width, CV_8U, in.grey.data());
    in.edges_cv = cv::Mat(height, width, CV_8U, in.edges.data());
    return in;
}

void measure(const Input& in, int threads) {
    const int runs = 11;
    const kernels::HoughAccumulator sample =
        kernels::hough_accumulate(in.edges.data(), in.width, in.height);
    // Both asked for the same least votes, so that they sort about as many lines.
    const int least = kernels::hough_least_votes(sample, {});
    compare(
        "Hough accumulator", threads, runs,
        [&] { (void)kernels::hough_accumulate(in.edges.data(), in.width, in.height); },
        [&] {
            std::vector<cv::Vec2f> lines;
            cv::HoughLines(in.edges_cv, lines, 1, CV_PI / 180, least);
        });
    compare(
        "Hough accumulator and lines", threads, runs,
        [&] {
            const auto a = kernels::hough_accumulate(in.edges.data(), in.width, in.height);
            (void)kernels::hough_lines(a, {});
        },
        [&] {
            std::vector<cv::Vec2f> lines;
            cv::HoughLines(in.edges_cv, lines, 1, CV_PI / 180, least);
        });
    compare(
        "Harris response", threads, runs,
        [&] { (void)kernels::harris_map(in.grey.data(), in.width, in.height, {}); },
        [&] {
            cv::Mat response;
            cv::cornerHarris(in.grey_cv, response, 3, 3, 0.04, cv::BORDER_REPLICATE);
        });
    compare(
        "Harris response, pane, corners", threads, runs,
        [&] {
            const auto map = kernels::harris_map(in.grey.data(), in.width, in.height, {});
            (void)kernels::harris_pane(map);
            (void)kernels::harris_corners(map, {});
        },
        [&] {
            cv::Mat response;
            cv::cornerHarris(in.grey_cv, response, 3, 3, 0.04, cv::BORDER_REPLICATE);
        });
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const Input in = input(4242, 2828);
    std::size_t edge_count = 0;
    for (const std::uint8_t e : in.edges) edge_count += e != 0;
    std::printf("edgelab against OpenCV %s on %s, enlarged smoothly to %d × %d (%zu edge pixels)\n",
                CV_VERSION, photographs::provenance(), in.width, in.height, edge_count);
    std::printf(
        "alternating; milliseconds are medians; the ratio is edgelab ÷ OpenCV, the "
        "median and the 10th–90th percentiles of the per-repetition ratios\n");
    std::printf("%-30s %4s %9s %9s %8s %13s\n", "job", "thr", "edgelab", "OpenCV", "ratio",
                "p10–p90");
    std::printf("-- all threads: edgelab %d, OpenCV %d\n", kernels::worker_count(),
                cv::getNumThreads());
    measure(in, kernels::worker_count());
    kernels::set_worker_count(1);
    cv::setNumThreads(1);
    std::printf("-- one thread each\n");
    measure(in, 1);
    return 0;
}

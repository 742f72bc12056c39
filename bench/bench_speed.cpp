// edgelab's arithmetic against OpenCV on the same greyscale photographs, the same job and the
// same number of threads, in one run: the Sobel pair, a 7 × 7 kernel with a divisor, a 5 × 5
// median, and the edge pipeline's stages. OpenCV is the reference here only; the program never
// links it. Prints figures and ratios; asserts nothing.
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <random>
#include <thread>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "lab.h"
#include "measure.h"
#include "presets.h"

namespace {

// A greyscale photograph's statistics at any size: smooth regions, edges at every angle and
// sensor noise, the same on every run.
cv::Mat photograph(int width, int height) {
    cv::Mat grey(height, width, CV_8U);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 4);
    for (int y = 0; y < height; ++y) {
        auto* row = grey.ptr<std::uint8_t>(y);
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            double value =
                128 + 60 * std::sin(9 * u + 4 * v) + 40 * ((int(u * 14) + int(v * 9)) % 2);
            if ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) < 0.04) value = 230;
            row[x] = std::uint8_t(std::clamp(value + noise(random), 0.0, 255.0));
        }
    }
    return grey;
}

kernels::Picture as_picture(const cv::Mat& grey) {
    kernels::Picture picture(grey.cols, grey.rows);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            picture.at(x, y) = ColourValue(grey.at<std::uint8_t>(y, x)) * 0x010101;
    return picture;
}

void row(const char* job, double megapixels, double ours, double theirs, double goal) {
    std::printf("%-34s %5.0f MP %10.1f %10.1f %8.2f×  (goal ≤ %.1f×)\n", job, megapixels, ours,
                theirs, ours / theirs, goal);
}

}  // namespace

int main() {
    // One memory policy for both libraries: the C library otherwise decides from each free
    // whether the next large block is mapped afresh (a page fault every 4 KB), so that one
    // library's frees would speed or slow the other's figures.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest it takes
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const int threads = kernels::worker_count();
    cv::setNumThreads(threads);
    std::printf("edgelab against OpenCV %s, %d threads each; median milliseconds\n", CV_VERSION,
                threads);
    std::printf("%-34s %8s %10s %10s %9s\n", "job", "size", "edgelab", "OpenCV", "ratio");
    const std::pair<int, int> sizes[] = {{1224, 817}, {4000, 3000}, {6000, 4000}};
    for (const auto& [w, h] : sizes) {
        const cv::Mat grey = photograph(w, h);
        const kernels::Picture picture = as_picture(grey);
        const double mp = w * double(h) / 1e6;
        const int runs = mp > 20 ? 9 : mp > 5 ? 15 : 41;

        // |Gx| + |Gy| of textbook Sobel, each cut at 255, then their sum cut, the edge repeated.
        // The picture shared, as the lab's window and the export hold it.
        const auto shared = std::make_shared<const kernels::Picture>(picture);
        kernels::Setup sobel = kernels::preset_named("sobel")->setup;
        const double ours_sobel =
            median_ms([&] { (void)kernels::Lab(sobel, shared).byte_panes(); }, runs);
        const double cv_sobel = median_ms(
            [&] {
                cv::Mat gx, gy, ax, ay, g;
                cv::Sobel(grey, gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
                cv::Sobel(grey, gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
                cv::convertScaleAbs(gx, ax);
                cv::convertScaleAbs(gy, ay);
                cv::add(ax, ay, g);
            },
            runs);
        row("Sobel pair", mp, ours_sobel, cv_sobel, 1.5);

        // A 7 × 7 kernel divided by its sum and rounded to the nearest.
        kernels::Setup seven;
        seven.x.width = seven.x.height = 7;
        seven.x.anchor_x = seven.x.anchor_y = 3;
        cv::Mat weights(7, 7, CV_32F);
        int total = 0;
        for (int i = 0; i < 49; ++i) {
            const int weight = 1 + (i * 5) % 7;
            seven.x.weights.push_back(weight);
            weights.at<float>(i / 7, i % 7) = float(weight);
            total += weight;
        }
        seven.x.weights.erase(seven.x.weights.begin());  // the default kernel's one weight
        seven.divisor = total;
        seven.rounding = kernels::Rounding::Nearest;
        seven.mapping = kernels::Mapping::Clamp;
        weights /= float(total);
        const double ours_seven =
            median_ms([&] { (void)kernels::Lab(seven, shared).byte_panes(); }, runs);
        const double cv_seven = median_ms(
            [&] {
                cv::Mat out;
                cv::filter2D(grey, out, CV_8U, weights, cv::Point(3, 3), 0, cv::BORDER_REPLICATE);
            },
            runs);
        row("7 × 7 kernel, divisor, nearest", mp, ours_seven, cv_seven, 1.5);

        // A median of 5 × 5, the edge pixel repeated, as OpenCV's median takes it.
        const kernels::Setup median = kernels::preset_named("median-5")->setup;
        const double ours_median =
            median_ms([&] { (void)kernels::Lab(median, shared).byte_panes(); }, runs);
        const double cv_median = median_ms(
            [&] {
                cv::Mat out;
                cv::medianBlur(grey, out, 5);
            },
            runs);
        row("median 5 × 5", mp, ours_median, cv_median, 1.5);

        // The pipeline: σ 1.4, low 20, high 50, every stage.
        const kernels::CannySetup canny{14, 20, 50};
        const double ours_canny = median_ms([&] { (void)kernels::Canny(canny, shared); }, runs);
        const double cv_canny = median_ms(
            [&] {
                cv::Mat smooth, gx, gy, edges;
                cv::GaussianBlur(grey, smooth, cv::Size(11, 11), 1.4, 1.4, cv::BORDER_REPLICATE);
                cv::Sobel(smooth, gx, CV_16S, 1, 0, 3, 1, 0, cv::BORDER_REPLICATE);
                cv::Sobel(smooth, gy, CV_16S, 0, 1, 3, 1, 0, cv::BORDER_REPLICATE);
                cv::Canny(gx, gy, edges, 20, 50, true);
            },
            runs);
        row("pipeline (all stages)", mp, ours_canny, cv_canny, 2.0);
    }
}

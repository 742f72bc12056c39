// The rank filters against a weighted sum of the same size, in one run on the same photograph:
// a median of 25 values against a 5 × 5 weighted sum (the binomial Gaussian, divided by 256), and
// the 3 × 3 ranks against a 3 × 3 one, at every core and at one thread. Prints figures and
// ratios; asserts nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "bands.h"
#include "lab.h"
#include "measure.h"
#include "presets.h"

namespace {

// A photograph's statistics at any size, grey or in colour: smooth regions, edges at every angle
// and sensor noise, the same on every run; then salt and pepper, what a median is for.
kernels::Picture photograph(int width, int height, bool colour) {
    kernels::Picture picture(width, height);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            double value =
                128 + 60 * std::sin(9 * u + 4 * v) + 40 * ((int(u * 14) + int(v * 9)) % 2);
            if (random() % 20 == 0) value = random() % 2 ? 255 : 0;
            const auto channel = [&](double shift) {
                return int(std::clamp(value + shift + noise(random), 0.0, 255.0));
            };
            const int grey = channel(0);
            picture.at(x, y) = colour ? kernels::pack({grey, channel(20), channel(-30)})
                                      : kernels::pack({grey, grey, grey});
        }
    return picture;
}

double lab_ms(const char* preset, const std::shared_ptr<const kernels::Picture>& picture,
              int runs) {
    const kernels::Setup setup = kernels::preset_named(preset)->setup;
    return median_ms([&] { (void)kernels::Lab(setup, picture).byte_panes(); }, runs);
}

}  // namespace

int main() {
    // At every core, then at one thread of the bands; nothing else is set that the program
    // does not set.
    for (const int threads : {0, 1}) {
        kernels::set_worker_count(threads);
        std::printf("rank filters against weighted sums of their size, %d thread(s); median ms\n",
                    kernels::worker_count());
        std::printf("%-26s %8s %10s %10s %9s\n", "job", "size", "rank", "weighted", "ratio");
        const std::pair<int, int> sizes[] = {{1224, 817}, {4000, 3000}};
        for (const bool colour : {false, true})
            for (const auto& [w, h] : sizes) {
                const auto picture =
                    std::make_shared<const kernels::Picture>(photograph(w, h, colour));
                const double mp = w * double(h) / 1e6;
                const int runs = mp > 5 ? (colour ? 9 : 15) : 31;
                const double weighted5 = lab_ms("gaussian-5", picture, runs);
                const double weighted3 = lab_ms("gaussian-3", picture, runs);
                const struct {
                    const char* preset;
                    double against;
                } jobs[] = {{"median-5", weighted5},
                            {"median-3", weighted3},
                            {"min-3", weighted3},
                            {"range-3", weighted3}};
                for (const auto& job : jobs) {
                    const double ranked = lab_ms(job.preset, picture, runs);
                    std::printf("%-10s %-15s %5.1f MP %10.1f %10.1f %8.2f×  (goal ≤ 2×)\n",
                                job.preset, colour ? "colour" : "grey", mp, ranked, job.against,
                                ranked / job.against);
                }
            }
    }
    return 0;
}

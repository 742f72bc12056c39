// The arithmetic without Qt or a test framework, so that the WebAssembly build runs it under node
// as the native build runs it: every preset with every border rule and the features beyond the
// presets, on small pictures, the bulk against the per-pixel steps; the pipeline the same at two
// settings. It prints a digest of every pane, a line each, for the native run's and the
// WebAssembly run's to be compared; it fails on the first pane where the bulk and the steps
// differ.
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "lab.h"
#include "noisy_picture.h"
#include "otsu.h"
#include "presets.h"

using namespace kernels;

namespace {

int failures = 0;

Picture dot() {  // one white pixel in the middle of black
    Picture p(226, 226, 0);
    p.at(113, 113) = 0xFFFFFF;
    return p;
}

Picture step() {  // black left, white right, on an odd width
    Picture p(41, 37, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 20; x < p.width; ++x) p.at(x, y) = 0xFFFFFF;
    return p;
}

std::uint64_t digest(const Picture& picture) {  // FNV-1a over the pixels
    std::uint64_t hash = 1469598103934665603ull;
    for (const ColourValue c : picture.pixels)
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= std::uint64_t((std::uint32_t(c) >> shift) & 0xFF);
            hash *= 1099511628211ull;
        }
    return hash;
}

void fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

// Every pane of the lab in bulk and by its steps, each step reading the panes before it.
void check_lab(const std::string& name, const Setup& setup, const Picture& source) {
    const Lab lab(setup, source);
    const std::map<Role, Picture> bulk = lab.panes();
    std::map<Role, Picture> steps{{Role::Source, lab.source()}};
    const Lab::PaneReader read = [&steps](Role pane, int x, int y) {
        return steps.at(pane).at(x, y);
    };
    for (const Role role : lab.roles()) {
        if (role == Role::Source) continue;
        const auto [width, height] = lab.pane_size(role);
        Picture pane(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) pane.at(x, y) = lab.pixel(role, x, y, read);
        steps[role] = std::move(pane);
    }
    for (const auto& [role, pane] : steps) {
        const auto found = bulk.find(role);
        const std::string line = name + " " + std::string(key(role));
        if (found == bulk.end() || found->second != pane)
            fail(line + ": the bulk is not the steps");
        std::printf("%s %016llx\n", line.c_str(), static_cast<unsigned long long>(digest(pane)));
    }
    if (setup.otsu) std::printf("%s otsu %d\n", name.c_str(), lab.setup().threshold.value_or(-1));
}

void check_canny(const std::string& name, const CannySetup& setup, const Picture& source) {
    const Canny canny(setup, source);
    for (const Role role : Canny::roles()) {
        const Picture bulk = canny.pane(role);
        Picture steps(canny.width(), canny.height());
        for (int y = 0; y < steps.height; ++y)
            for (int x = 0; x < steps.width; ++x) steps.at(x, y) = canny.pane_pixel(role, x, y);
        const std::string line = name + " " + std::string(key(role));
        if (bulk != steps || bulk != canny.byte_pane(role).picture())
            fail(line + ": the bulk is not the steps");
        std::printf("%s %016llx\n", line.c_str(), static_cast<unsigned long long>(digest(bulk)));
    }
}

}  // namespace

int main() {
    set_worker_count(4);  // bands meet where there are threads; one band where there are none
    const std::vector<std::pair<const char*, Picture>> pictures = {
        {"dot", dot()},
        {"step", step()},
        {"grey", noisy(29, 23, false, 7)},
        {"colour", noisy(31, 19, true, 11)}};
    const Border borders[] = {Border::White,   Border::Black, Border::Replicate,
                              Border::Reflect, Border::Wrap,  Border::Undrawn};
    for (const auto& [picture_name, picture] : pictures) {
        for (const Preset& preset : presets())
            for (const Border border : borders) {
                Setup setup = preset.setup;
                setup.border = border;
                check_lab(
                    std::string("lab ") + preset.name + " " + name(border) + " " + picture_name,
                    setup, picture);
            }
        // What no preset has: noise, thresholds (Otsu's too), direction, zero crossings, the
        // frequency response, the other mappings and magnitudes, a 7 × 7 kernel off its middle.
        Setup sobel = preset_named("sobel")->setup;
        const auto with = [&sobel](auto change) {
            Setup setup = sobel;
            change(setup);
            return setup;
        };
        const std::vector<std::pair<const char*, Setup>> features = {
            {"gaussian-noise", with([](Setup& s) {
                 s.noise = {NoiseKind::Gaussian, 12, 42};
             })},
            {"salt", with([](Setup& s) {
                 s.noise = {NoiseKind::Salt, 20, 7};
             })},
            {"threshold", with([](Setup& s) { s.threshold = 90; })},
            {"otsu", with([](Setup& s) { s.otsu = true; })},
            {"direction", with([](Setup& s) { s.direction = true; })},
            {"euclid-sums", with([](Setup& s) {
                 s.magnitude = Magnitude::Euclid;
                 s.g_from = GFrom::Sums;
             })},
            {"max-stretch", with([](Setup& s) {
                 s.magnitude = Magnitude::Max;
                 s.mapping = Mapping::Stretch;
             })},
            {"offset-nearest", with([](Setup& s) {
                 s.mapping = Mapping::Offset;
                 s.rounding = Rounding::Nearest;
                 s.divisor = 3;
             })},
            {"zero-crossings", with([](Setup& s) {
                 s.y.reset();
                 s.x = *parse_kernel("0 1 0; 1 -4 1; 0 1 0", nullptr);
                 s.zero_crossings = 20;
             })},
            {"response", with([](Setup& s) { s.response = true; })},
            {"seven-anchored", with([](Setup& s) {
                 s.y.reset();
                 s.x = *parse_kernel(
                     "1 2 3 4 3 2 1; 0 0 0 0 0 0 0; -1 -2 -3 -4 -3 -2 -1; "
                     "1 1 1 1 1 1 1; 0 0 0 0 0 0 0; 2 0 2 0 2 0 2; 1 0 0 0 0 0 -1",
                     nullptr, std::pair{1, 5});
                 s.divisor = 7;
                 s.mapping = Mapping::Clamp;
             })},
        };
        for (const auto& [feature, setup] : features)
            check_lab(std::string("lab ") + feature + " " + picture_name, setup, picture);
        check_canny(std::string("canny 14-20-50 ") + picture_name, {14, 20, 50}, picture);
        check_canny(std::string("canny 25-5-12 ") + picture_name, {25, 5, 12}, picture);
    }
    // Otsu's threshold on a histogram of two heaps, and on one of 64 megapixels' counts, where
    // the squares of the sums need more than 64 bits.
    std::array<std::uint64_t, 256> histogram{};
    histogram[40] = 1000, histogram[200] = 3000;
    std::printf("otsu two-heaps %d\n", otsu_threshold(histogram));
    for (std::size_t v = 0; v < 256; ++v) histogram[v] = 250'000 + v * 7;
    std::printf("otsu large %d\n", otsu_threshold(histogram));
    std::printf("%s\n", failures ? "FAILED" : "PASSED");
    return failures ? 1 : 0;
}

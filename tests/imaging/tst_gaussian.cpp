// The pipeline's Gaussian in whole numbers against its Gaussian in doubles, at every σ the
// pipeline takes (0.5 … 3.0 in tenths). The two sums of a pixel lie within the bound of each
// other; the difference is linear in the pixels, so its largest is reached on the window of 255
// where the whole numbers weigh more and 0 elsewhere (or the reverse), which is checked, and
// found close to the bound. On such windows, tuned near a rounding boundary, the whole numbers
// alone round apart from the doubles at every σ: the two cannot be equal on every picture, and
// the smoothing takes the doubles' step where a sum lies within the bound of a boundary. Every
// flat level rounds in whole numbers alone, and the smoothed stage in bulk is the doubles' step
// on those windows, on steps, ramps and noise. No application object.
#include <QTest>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "canny.h"
#include "gaussian.h"

using namespace kernels;

namespace {

constexpr long double Unit = 1.0L / static_cast<long double>(std::uint64_t(1) << 46);

// A window's sum in doubles, as the pipeline's steps add it: each row along, then down.
double doubles_sum(const std::vector<double>& w, const std::vector<std::uint8_t>& window) {
    const int span = int(w.size());
    double total = 0;
    for (int j = 0; j < span; ++j) {
        double row = 0;
        for (int i = 0; i < span; ++i) row += w[std::size_t(i)] * window[std::size_t(j * span + i)];
        total += w[std::size_t(j)] * row;
    }
    return total;
}

int rounded(long double sum) {
    return std::clamp(int(std::lround(sum)), 0, 255);
}

// The window of 255 where the whole numbers' product of weights is the larger (`more`), or the
// smaller, and 0 elsewhere.
std::vector<std::uint8_t> leaning(const std::vector<double>& w, const FixedGaussian& fixed,
                                  bool more) {
    const int span = int(w.size());
    std::vector<std::uint8_t> window(std::size_t(span * span), 0);
    for (int j = 0; j < span; ++j)
        for (int i = 0; i < span; ++i) {
            std::vector<std::uint8_t> one(std::size_t(span * span), 0);
            one[std::size_t(j * span + i)] = 1;
            const long double whole = static_cast<long double>(fixed.sum_of(one.data())) * Unit;
            const long double real =
                static_cast<long double>(w[std::size_t(i)]) * w[std::size_t(j)];
            if ((whole > real) == more) window[std::size_t(j * span + i)] = 255;
        }
    return window;
}

Picture picture_of(const std::vector<std::uint8_t>& levels, int width) {
    const int height = int(levels.size()) / width;
    Picture p(width, height, 0);
    for (std::size_t i = 0; i < levels.size(); ++i)
        p.pixels[i] = pack({levels[i], levels[i], levels[i]});
    return p;
}

// The smoothed stage in bulk against the doubles' step at every pixel; the first difference.
QString smoothed_apart(const Canny& canny) {
    const Picture bulk = canny.pane(Role::Smoothed);
    for (int y = 0; y < canny.height(); ++y)
        for (int x = 0; x < canny.width(); ++x)
            if (int(bulk.at(x, y) & 0xFF) != canny.smoothed(x, y))
                return QStringLiteral("(%1, %2): %3 in bulk, %4 by the step")
                    .arg(x)
                    .arg(y)
                    .arg(bulk.at(x, y) & 0xFF)
                    .arg(canny.smoothed(x, y));
    return {};
}

}  // namespace

class TestGaussian : public QObject {
    Q_OBJECT

private slots:
    void every_sigma_data() {
        QTest::addColumn<int>("sigma");
        for (int sigma = 5; sigma <= 30; ++sigma) QTest::addRow("sigma %d", sigma) << sigma;
    }

    // The bound holds on the windows where the difference is largest, and is near them.
    void the_bound_holds_where_the_sums_are_furthest_apart_data() { every_sigma_data(); }
    void the_bound_holds_where_the_sums_are_furthest_apart() {
        QFETCH(int, sigma);
        const std::vector<double> w = gaussian_weights(sigma / 10.0);
        const FixedGaussian fixed(w);
        const long double bound = static_cast<long double>(fixed.bound()) * Unit;
        long double furthest = 0;
        for (const bool more : {true, false}) {
            const auto window = leaning(w, fixed, more);
            const long double apart =
                std::fabs(static_cast<long double>(fixed.sum_of(window.data())) * Unit -
                          static_cast<long double>(doubles_sum(w, window)));
            QVERIFY2(
                apart <= bound,
                qPrintable(
                    QStringLiteral("%1 apart, bound %2").arg(double(apart)).arg(double(bound))));
            furthest = std::max(furthest, apart);
        }
        QVERIFY2(furthest >= bound / 2 - 1e-9L, qPrintable(QString::number(double(furthest))));
        // Near enough to rounding boundaries that few pixels are in doubt: a thousandth at most.
        QVERIFY(bound < 5e-4L);
    }

    // Every flat level rounds to itself in whole numbers alone, out of doubt.
    void flat_levels_round_in_whole_numbers_data() { every_sigma_data(); }
    void flat_levels_round_in_whole_numbers() {
        QFETCH(int, sigma);
        const FixedGaussian fixed(gaussian_weights(sigma / 10.0));
        const int r = fixed.radius(), span = 2 * r + 1;
        for (int level = 0; level < 256; ++level) {
            const std::vector<std::uint8_t> padded(std::size_t(1 + 2 * r), std::uint8_t(level));
            std::uint32_t line = 0;
            fixed.row_pass(padded.data(), 1, &line);
            const std::vector<const std::uint32_t*> rows(std::size_t(span), &line);
            std::uint8_t out = 0, doubt = 1;
            QVERIFY(!fixed.column_pass(rows.data(), 1, &out, &doubt));
            QCOMPARE(int(out), level);
            QCOMPARE(int(doubt), 0);
        }
    }

    // A window where the whole numbers alone round apart from the doubles, found at every σ;
    // the smoothing still gives the doubles' value there.
    void the_whole_numbers_alone_would_round_apart_data() { every_sigma_data(); }
    void the_whole_numbers_alone_would_round_apart() {
        QFETCH(int, sigma);
        const std::vector<double> w = gaussian_weights(sigma / 10.0);
        const FixedGaussian fixed(w);
        const int span = int(w.size()), r = span / 2;
        std::mt19937 random{unsigned(sigma)};
        std::vector<std::uint8_t> found;
        for (const bool more : {true, false}) {
            const auto leaning_window = leaning(w, fixed, more);
            for (int trial = 0; trial < 200000 && found.empty(); ++trial) {
                auto window = leaning_window;
                for (int k = 0; k < 3; ++k)
                    window[random() % window.size()] = std::uint8_t(random() % 256);
                const long double whole =
                    static_cast<long double>(fixed.sum_of(window.data())) * Unit;
                if (rounded(whole) != rounded(doubles_sum(w, window))) found = window;
            }
        }
        QVERIFY2(!found.empty(), "no window found where the two round apart");
        const Canny canny({sigma, 20, 50}, picture_of(found, span));
        QCOMPARE(int(canny.pane(Role::Smoothed).at(r, r) & 0xFF), rounded(doubles_sum(w, found)));
        QVERIFY2(smoothed_apart(canny).isEmpty(), qPrintable(smoothed_apart(canny)));
    }

    // The smoothed stage in bulk is the doubles' step on steps between levels, ramps, lone
    // pixels and noise, pictures smaller and larger than the Gaussian, grey and in colour.
    void the_smoothing_in_bulk_is_the_doubles_step_data() { every_sigma_data(); }
    void the_smoothing_in_bulk_is_the_doubles_step() {
        QFETCH(int, sigma);
        std::mt19937 random{unsigned(100 + sigma)};
        std::vector<std::pair<QString, Picture>> pictures;
        // Steps: every pair of levels a multiple of 15 apart, side by side and one above the other.
        std::vector<std::uint8_t> across, down;
        for (int a = 0; a < 256; a += 15)
            for (int b = 0; b < 256; b += 15)
                for (int x = 0; x < 40; ++x) across.push_back(std::uint8_t(x < 20 ? a : b));
        pictures.emplace_back("steps", picture_of(across, 40));
        for (int a = 0; a < 256; a += 51)
            for (int b = 0; b < 256; b += 51)
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 9; ++x) down.push_back(std::uint8_t(y < 12 ? a : b));
        pictures.emplace_back("steps down", picture_of(down, 9));
        std::vector<std::uint8_t> ramp, lone(31 * 29, 0), noise;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x) ramp.push_back(std::uint8_t((x + 3 * y) % 256));
        pictures.emplace_back("ramp", picture_of(ramp, 256));
        lone[15 * 31 + 14] = 255;
        pictures.emplace_back("lone pixel", picture_of(lone, 31));
        for (int i = 0; i < 257 * 131; ++i) noise.push_back(std::uint8_t(random() % 256));
        pictures.emplace_back("noise", picture_of(noise, 257));
        pictures.emplace_back("noise 3x2", picture_of({noise.begin(), noise.begin() + 6}, 3));
        Picture colour(45, 70, 0);
        for (auto& pixel : colour.pixels)
            pixel = pack({int(random() % 256), int(random() % 256), int(random() % 256)});
        pictures.emplace_back("colour", colour);
        for (const auto& [name, picture] : pictures) {
            const QString apart = smoothed_apart(Canny({sigma, 20, 50}, picture));
            QVERIFY2(apart.isEmpty(), qPrintable(name + QStringLiteral(" ") + apart));
        }
    }
};

QTEST_APPLESS_MAIN(TestGaussian)
#include "tst_gaussian.moc"

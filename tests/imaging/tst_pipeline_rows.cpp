// The pipeline's stages worked over rolling rows in bands against each stage's own step, on
// pictures made to reach every case of the rows' arithmetic: flat parts (no gradient), edges
// along the axes (one sum 0) and the diagonals both ways, lone pixels, ramps, and pictures tall
// enough for many bands, whose chains of weak pixels cross the bands' edges; at one thread and at
// every core, at the smallest and largest σ. Then a recompute in place, at a new σ and on a new
// picture of the same size, gives what a new pipeline gives. No application object.
#include <QTest>
#include <cmath>
#include <random>
#include <vector>

#include "bands.h"
#include "canny.h"
#include "recorder.h"

using namespace kernels;

namespace {

Picture drawn(int w, int h, int (*level)(int x, int y)) {
    Picture p(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = std::clamp(level(x, y), 0, 255);
            p.pixels[std::size_t(y * w + x)] = pack({v, v, v});
        }
    return p;
}

// Every stage's pane in bulk against its step at every pixel; the first difference.
QString apart(const Canny& canny) {
    for (const Role role : Canny::roles()) {
        const Picture bulk = canny.pane(role);
        for (int y = 0; y < canny.height(); ++y)
            for (int x = 0; x < canny.width(); ++x) {
                Recorder recorder;
                const ColourValue step = canny.pane_pixel(role, x, y, &recorder);
                if (bulk.at(x, y) != step)
                    return QStringLiteral("%1 at (%2, %3): %4 in bulk, %5 by the step")
                        .arg(int(role))
                        .arg(x)
                        .arg(y)
                        .arg(bulk.at(x, y))
                        .arg(step);
            }
    }
    return {};
}

// Two pipelines give the same panes.
bool same(const Canny& a, const Canny& b) {
    for (const Role role : Canny::roles())
        if (a.pane(role).pixels != b.pane(role).pixels) return false;
    return a.largest_magnitude() == b.largest_magnitude();
}

}  // namespace

class TestPipelineRows : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { set_worker_count(0); }

    void the_rows_in_bands_are_the_steps_data() {
        QTest::addColumn<int>("sigma");
        QTest::addColumn<int>("threads");
        QTest::addColumn<Picture>("picture");
        std::mt19937 random{7};
        Picture noise(90, 700, 0);
        for (auto& pixel : noise.pixels) {
            const int v = int(random() % 256);
            pixel = pack({v, v, v});
        }
        const std::vector<std::pair<const char*, Picture>> pictures = {
            {"squares", drawn(64, 64, [](int x, int y) { return (x / 16 + y / 16) % 2 * 200; })},
            {"diagonals",
             drawn(70, 50,
                   [](int x, int y) { return (x + y) % 24 < 12 ? 30 : (x - y + 99) % 5 * 50; })},
            {"lone pixels",
             drawn(40, 300, [](int x, int y) { return x % 13 == 5 && y % 17 == 3 ? 255 : 0; })},
            {"ramp", drawn(100, 40, [](int x, int y) { return 2 * x + y; })},
            {"rings", drawn(120, 600,
                            [](int x, int y) {
                                return int(128 + 127 * std::sin(std::hypot(x - 60, y - 300) / 4.0));
                            })},
            {"noise", noise},
        };
        for (const int sigma : {5, 30})
            for (const int threads : {1, 0})
                for (const auto& [name, picture] : pictures)
                    QTest::addRow("sigma %d, %s, %s", sigma, threads ? "one thread" : "every core",
                                  name)
                        << sigma << threads << picture;
    }

    void the_rows_in_bands_are_the_steps() {
        QFETCH(int, sigma);
        QFETCH(int, threads);
        QFETCH(Picture, picture);
        set_worker_count(threads);
        const QString difference = apart(Canny({sigma, 20, 50}, picture));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void a_recompute_in_place_is_a_new_pipeline() {
        std::mt19937 random{11};
        const auto noisy = [&](bool colour) {
            Picture p(150, 400, 0);
            for (int y = 0; y < 400; ++y)
                for (int x = 0; x < 150; ++x) {
                    const int v = int(120 + 100 * std::sin(x / 9.0) * std::cos(y / 13.0)) +
                                  int(random() % 20);
                    p.pixels[std::size_t(y * 150 + x)] =
                        colour ? pack({v, int(random() % 256), 255 - v}) : pack({v, v, v});
                }
            return std::make_shared<const Picture>(std::move(p));
        };
        const auto grey = noisy(false), colour = noisy(true);
        Canny canny({14, 20, 50}, grey);
        canny.resmooth({25, 10, 40});
        QVERIFY(same(canny, Canny({25, 10, 40}, grey)));
        canny.recompute({9, 30, 70}, colour);
        QVERIFY(same(canny, Canny({9, 30, 70}, colour)));
        canny.resmooth({30, 5, 60});
        QVERIFY(same(canny, Canny({30, 5, 60}, colour)));
        canny.set_thresholds(15, 25);
        QVERIFY(same(canny, Canny({30, 15, 25}, colour)));
        canny.recompute({14, 20, 50}, grey);
        QVERIFY(same(canny, Canny({14, 20, 50}, grey)));
    }
};

QTEST_APPLESS_MAIN(TestPipelineRows)
#include "tst_pipeline_rows.moc"

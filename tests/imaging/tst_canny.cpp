// The edge pipeline's stages against tiny pictures worked out by hand: the Gaussian's weights,
// a vertical step's gradient and direction, suppression on a ramp, the thresholds' boundaries,
// hysteresis through a corner, around a long spiral and not across a gap. No application object.
#include <QTest>
#include <cmath>

#include "canny.h"
#include "recorder.h"

using namespace kernels;

Q_DECLARE_METATYPE(Sector)

namespace {

ColourValue grey(int v) {
    return pack({v, v, v});
}

// Black left of `column`, `bright` from it on.
Picture step(int column, int bright = 200, int size = 40) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) p.at(x, y) = grey(x < column ? 0 : bright);
    return p;
}

}  // namespace

class TestCanny : public QObject {
    Q_OBJECT

private slots:
    // e^(−i²/2) for i = −3 … 3, divided by their sum 2.50596…
    void gaussian_weights_for_sigma_1() {
        const std::vector<double> w = gaussian_weights(1.0);
        QCOMPARE(int(w.size()), 7);
        const double expected[] = {0.004433, 0.054006, 0.242036, 0.399050,
                                   0.242036, 0.054006, 0.004433};
        double total = 0;
        for (int i = 0; i < 7; ++i) {
            QVERIFY2(std::abs(w[std::size_t(i)] - expected[i]) < 1e-5,
                     qPrintable(QString::number(w[std::size_t(i)])));
            total += w[std::size_t(i)];
        }
        QVERIFY(std::abs(total - 1) < 1e-12);
        QCOMPARE(int(gaussian_weights(0.5).size()), 2 * 2 + 1);  // ⌈1.5⌉ = 2
        QCOMPARE(int(gaussian_weights(3.0).size()), 2 * 9 + 1);
    }

    // Every row alike, so Gy is 0, Gx is 4 × the central difference of the smoothed row, and
    // the direction is 0° wherever there is a gradient.
    void a_vertical_steps_gradient() {
        const Canny canny({5, 20, 50}, step(20));
        for (int x = 1; x < 39; ++x) {
            const auto g = canny.gradient(x, 20);
            QCOMPARE(g.gy, 0);
            QCOMPARE(g.gx, 4 * (canny.smoothed(x + 1, 20) - canny.smoothed(x - 1, 20)));
            if (g.gx) QCOMPARE(g.sector, Sector::Deg0);
        }
        QVERIFY(canny.gradient(19, 20).gx > 0 && canny.gradient(20, 20).gx > 0);
        QCOMPARE(canny.gradient(5, 5).magnitude, 0.0);
        QCOMPARE(canny.pane(Role::Direction).at(5, 5), 0);
        QCOMPARE(canny.pane(Role::Direction).at(20, 5), Canny::sector_colour(Sector::Deg0));
    }

    void sector_boundaries_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<Sector>("sector");
        QTest::newRow("0°") << 0.0 << Sector::Deg0;
        QTest::newRow("22.4°") << 22.4 << Sector::Deg0;
        QTest::newRow("22.5°") << 22.5 << Sector::Deg45;
        QTest::newRow("67.4°") << 67.4 << Sector::Deg45;
        QTest::newRow("67.5°") << 67.5 << Sector::Deg90;
        QTest::newRow("112.5°") << 112.5 << Sector::Deg135;
        QTest::newRow("157.4°") << 157.4 << Sector::Deg135;
        QTest::newRow("157.5°") << 157.5 << Sector::Deg0;
        QTest::newRow("180°") << 180.0 << Sector::Deg0;
        QTest::newRow("−45° is 135°") << -45.0 << Sector::Deg135;
    }
    void sector_boundaries() {
        QFETCH(double, angle);
        QFETCH(Sector, sector);
        QCOMPARE(sector_of(angle), sector);
    }

    // y points down: a gradient to the right and down is 45°, and its step is (1, 1).
    void angles_with_y_down() {
        QCOMPARE(angle_of(1, 1), 45.0);
        QCOMPARE(angle_of(-1, 1), 135.0);
        QCOMPARE(angle_of(0, -5), 90.0);
        QCOMPARE(step_of(Sector::Deg45), std::pair(1, 1));
        QCOMPARE(step_of(Sector::Deg135), std::pair(-1, 1));
    }

    // A ramp edge gives a band of equal magnitudes; "greater than behind, not less than ahead"
    // keeps only the first pixel of each row's band, and nothing on its falling side.
    void suppression_thins_a_ramp_to_one_pixel() {
        Picture ramp(40, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 40; ++x) ramp.at(x, y) = grey(std::clamp((x - 10) * 10, 0, 200));
        const Canny canny({5, 1, 2}, ramp);
        for (int y = 0; y < 12; ++y) {
            int kept = 0;
            for (int x = 0; x < 40; ++x) kept += canny.thinned(x, y) > 0;
            QCOMPARE(kept, 1);
        }
        Recorder recorder;
        const double m = canny.thinned(15, 5, &recorder);
        QCOMPARE(m, 0.0);  // inside the band, as large as the pixel behind it
        QCOMPARE(recorder.steps.back().what, Recorder::Quantity::Suppression);
        QCOMPARE(recorder.steps.back().result, 0);
    }

    // Strong is above high, weak above low and not above high; the step's magnitude here is a
    // whole number, so the boundaries are met exactly.
    void thresholds_at_their_boundaries() {
        Canny canny({5, 20, 50}, step(20));
        int x = 0;
        while (canny.thinned(x, 20) == 0) ++x;
        const int m = int(canny.thinned(x, 20));
        QCOMPARE(double(m), canny.thinned(x, 20));
        const auto at = [&](int low, int high) {
            canny.set_thresholds(low, high);
            return canny.strength(x, 20);
        };
        QCOMPARE(at(m - 1, m), Strength::Weak);
        QCOMPARE(at(m - 2, m - 1), Strength::Strong);
        QCOMPARE(at(m, m + 1), Strength::None);
        QCOMPARE(at(m - 1, m + 1), Strength::Weak);
    }

    // A weak chain turning a corner (a diagonal step) to a strong pixel is kept; one a pixel
    // away is not.
    void hysteresis_through_a_corner() {
        const int w = 8;
        std::vector<Strength> map(std::size_t(w * 6), Strength::None);
        const auto set = [&](int x, int y, Strength s) { map[std::size_t(y * w + x)] = s; };
        set(0, 0, Strength::Strong);
        for (int x = 1; x < 5; ++x) set(x, 0, Strength::Weak);
        set(5, 1, Strength::Weak);  // the corner, diagonally
        for (int y = 2; y < 5; ++y) set(5, y, Strength::Weak);
        set(7, 5, Strength::Weak);  // alone, a gap from the chain's end at (5, 4)
        std::vector<int> parent;
        const auto spread = hysteresis(map, w, parent);
        QCOMPARE(int(spread.size()), 1 + 4 + 1 + 3);
        QCOMPARE(spread.front(), std::pair(0, 0));
        QCOMPARE(spread.back(), std::pair(5, 4));
        QCOMPARE(parent[std::size_t(1 * w + 5)], 0 * w + 4);
        QCOMPARE(parent[std::size_t(5 * w + 7)], -1);
    }

    // A weak square spiral 200 × 200, its arms a pixel apart, 20 200 pixels long, kept from one
    // strong pixel at its outer end: no recursion to run out of.
    void hysteresis_along_a_long_spiral() {
        const int n = 200;
        std::vector<Strength> map(std::size_t(n * n), Strength::None);
        std::vector<int> arms{n - 1, n - 1, n - 1};
        for (int arm = n - 3; arm > 0; arm -= 2) arms.insert(arms.end(), {arm, arm});
        int x = 0, y = 0, length = 1;
        map[0] = Strength::Strong;
        const std::pair<int, int> turns[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (std::size_t i = 0; i < arms.size(); ++i)
            for (int step = 0; step < arms[i]; ++step) {
                x += turns[i % 4].first;
                y += turns[i % 4].second;
                map[std::size_t(y * n + x)] = Strength::Weak;
                ++length;
            }
        QCOMPARE(length, 20200);
        std::vector<int> parent;
        QCOMPARE(int(hysteresis(map, n, parent).size()), length);
        map[std::size_t(0 * n + 100)] = Strength::None;  // cut the first arm: the rest is lost
        QCOMPARE(int(hysteresis(map, n, parent).size()), 100);
    }

    // An edge growing stronger down the picture: its weak upper part is kept through the chain
    // to the first strong pixel below, unless a gap cuts it off.
    void a_kept_weak_pixel_has_its_chain() {
        Picture picture(30, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x) picture.at(x, y) = grey(x < 15 ? 0 : 40 + 4 * y);
        Canny canny({5, 20, 50}, picture);
        int crest = 0;
        while (canny.thinned(crest, 20) == 0) ++crest;
        const int top = int(canny.thinned(crest, 2)), bottom = int(canny.thinned(crest, 37));
        QVERIFY(top < bottom);
        canny.set_thresholds(top - 1, bottom - 1);  // weak at the top, strong at the bottom
        QCOMPARE(canny.strength(crest, 2), Strength::Weak);
        QVERIFY(canny.edge(crest, 2));
        const auto chain = canny.chain(crest, 2);
        QVERIFY(chain.size() > 2);
        QCOMPARE(chain.front(), std::pair(crest, 2));
        QCOMPARE(canny.strength(chain.back().first, chain.back().second), Strength::Strong);
        for (std::size_t i = 1; i < chain.size(); ++i) {
            QVERIFY(std::abs(chain[i].first - chain[i - 1].first) <= 1);
            QVERIFY(std::abs(chain[i].second - chain[i - 1].second) <= 1);
        }
        // With low above the top rows' magnitude, nothing joins them to the bottom.
        canny.set_thresholds(int(canny.thinned(crest, 10)), bottom - 1);
        QCOMPARE(canny.strength(crest, 2), Strength::None);
        QVERIFY(!canny.edge(crest, 2));
        QVERIFY(canny.chain(crest, 2).empty());
    }

    void bad_setups() {
        QVERIFY(canny_fault({14, 20, 50}).empty());
        QVERIFY(!canny_fault({4, 20, 50}).empty());
        QVERIFY(!canny_fault({31, 20, 50}).empty());
        QVERIFY(canny_fault({14, 50, 50}).find("below") != std::string::npos);
        QVERIFY(!canny_fault({14, 0, 50}).empty());
        QVERIFY(!canny_fault({14, 20, 1501}).empty());
    }
};

QTEST_APPLESS_MAIN(TestCanny)
#include "tst_canny.moc"

// Hough lines and Harris corners against pictures worked out by hand: the table's entries, a
// square's sides, a diagonal, a row one pixel high, ties, an empty picture and one of a single
// pixel; the response at the largest sums a window can hold; and every bulk pane against its
// own per-cell or per-pixel step. No application object.
#include <QTest>
#include <cmath>
#include <random>

#include "bands.h"
#include "canny.h"
#include "harris.h"
#include "hough.h"

using namespace kernels;

Q_DECLARE_METATYPE(HarrisVerdict)

namespace {

using Bytes = std::vector<std::uint8_t>;

// The outline of the square with corners (5, 5) and (14, 14) in a 20 × 20 picture.
Bytes square_outline() {
    Bytes e(20 * 20, 0);
    for (int i = 5; i <= 14; ++i)
        e[5 * 20 + i] = e[14 * 20 + i] = e[i * 20 + 5] = e[i * 20 + 14] = 255;
    return e;
}

// Seeded noise, `share` in 256 of the pixels non-zero (for edges), or every byte random.
Bytes random_bytes(int w, int h, unsigned seed, int share = 256) {
    std::mt19937 random(seed);
    Bytes b(std::size_t(w) * std::size_t(h));
    for (auto& v : b) {
        const auto r = random();
        v = share >= 256 ? std::uint8_t(r & 0xFF) : std::uint8_t(int(r & 0xFF) < share ? 255 : 0);
    }
    return b;
}

// A white block x0 … x1, y0 … y1 on black.
Bytes block(int w, int h, int x0, int x1, int y0, int y1) {
    Bytes g(std::size_t(w) * std::size_t(h), 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) g[std::size_t(y * w + x)] = 255;
    return g;
}

}  // namespace

class TestFeatures : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { set_worker_count(0); }

    void the_table_data() {
        QTest::addColumn<int>("theta");
        QTest::addColumn<int>("cos");
        QTest::addColumn<int>("sin");
        QTest::newRow("0°") << 0 << 4096 << 0;
        QTest::newRow("30°: 3547.24…, 2048") << 30 << 3547 << 2048;
        QTest::newRow("45°: 2896.31…") << 45 << 2896 << 2896;
        QTest::newRow("90°") << 90 << 0 << 4096;
        QTest::newRow("120°: −2048 by half away from zero") << 120 << -2048 << 3547;
        QTest::newRow("135°") << 135 << -2896 << 2896;
        QTest::newRow("179°: −4095.37…, 71.48…") << 179 << -4095 << 71;
    }
    void the_table() {
        QFETCH(int, theta);
        QFETCH(int, cos);
        QFETCH(int, sin);
        QCOMPARE(hough_cos(theta), cos);
        QCOMPARE(hough_sin(theta), sin);
    }

    // No entry of the table lies within a millionth of a half, so the rounding cannot depend on
    // the last bit of a library's cosine (the oracle's included).
    void no_entry_is_near_a_half() {
        const double pi = std::acos(-1.0);
        for (int theta = 0; theta < hough::Angles; ++theta)
            for (const double v :
                 {4096 * std::cos(theta * pi / 180), 4096 * std::sin(theta * pi / 180)}) {
                const double fraction = std::abs(v) - std::floor(std::abs(v));
                QVERIFY2(std::abs(fraction - 0.5) > 1e-6, qPrintable(QString::number(theta)));
            }
    }

    void a_pixels_row_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("theta");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("rho");
        // 120 · 3547 + 40 · 2048 = 507 560; (507 560 + 2048) / 4096 = 124.4 → 124
        QTest::newRow("(120, 40) at 30°") << 120 << 40 << 30 << 507560 << 124;
        QTest::newRow("half way rounds up: (1, 0) at 60°") << 1 << 0 << 60 << 2048 << 1;
        // (−2896 + 2048) / 4096 = −0.2 → −1: floor, not towards zero
        QTest::newRow("(1, 0) at 135°, floored") << 1 << 0 << 135 << -2896 << -1;
        QTest::newRow("(1, 0) at 179°") << 1 << 0 << 179 << -4095 << -1;
        QTest::newRow("the origin") << 0 << 0 << 77 << 0 << 0;
    }
    void a_pixels_row() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, theta);
        QFETCH(int, sum);
        QFETCH(int, rho);
        QCOMPARE(hough_sum(x, y, theta), sum);
        QCOMPARE(hough_rho(x, y, theta), rho);
    }

    // One edge pixel at the origin votes for ρ = 0 in every column: all 180 cells tie, and only
    // the first, θ = 0, is a line, for each of the others has an equal one just before it.
    void a_single_edge_pixel() {
        const Bytes one{255};
        const HoughAccumulator a = hough_accumulate(one.data(), 1, 1);
        QCOMPARE(a.reach, 2);
        QCOMPARE(a.rows(), 5);
        QCOMPARE(a.largest, 1);
        const auto pane = hough_pane(a);
        for (int rho = -2; rho <= 2; ++rho)
            for (int theta = 0; theta < 180; ++theta) {
                QCOMPARE(a.at(theta, rho), rho == 0 ? 1 : 0);
                QCOMPARE(int(pane[std::size_t((rho + 2) * 180 + theta)]), rho == 0 ? 255 : 0);
            }
        QCOMPARE(hough_least_votes(a, {}), 1);
        QCOMPARE(hough_lines(a, {}), (std::vector<HoughLine>{{0, 0, 1}}));
        const HoughCell cell = hough_cell(one.data(), 1, 1, 90, 0);
        QCOMPARE(cell.voters, (std::vector<HoughVoter>{{0, 0, 0}}));
    }

    void no_edges_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("an empty picture") << 0 << 0;
        QTest::newRow("1 × 1, no edge") << 1 << 1;
        QTest::newRow("7 × 1, no edge") << 7 << 1;
    }
    void no_edges() {
        QFETCH(int, w);
        QFETCH(int, h);
        const Bytes none(std::size_t(w * h) + 1, 0);  // one more, so that data() is never null
        const HoughAccumulator a = hough_accumulate(none.data(), w, h);
        QCOMPARE(a.rows(), 2 * (w + h) + 1);
        QCOMPARE(int(a.votes.size()), 180 * a.rows());
        QCOMPARE(a.largest, 0);
        const auto pane = hough_pane(a);
        QVERIFY(std::all_of(pane.begin(), pane.end(), [](auto v) { return v == 0; }));
        QCOMPARE(hough_least_votes(a, {}), 1);
        QVERIFY(hough_lines(a, {}).empty());
        const BytePane lines = hough_lines_pane(none.data(), w, h, {});
        QCOMPARE(lines.width, w);
        QCOMPARE(int(lines.bytes.size()), 3 * w * h);
    }

    // Each side holds 10 pixels: x = 5 votes at (0°, 5), y = 5 at (90°, 5). Nearby columns tie
    // with them where the table's small terms stay below a half: at 88° the side y = 5 sums to
    // 143 x + 4094 · 5 ≤ 24 520 < 6 · 4096 − 2048, so (88°, 5) also has 10 and, coming first in
    // its row, is the line; at 178° the side x = 5 sums to −20 470 + 143 y, all in row −5.
    void a_squares_sides() {
        const Bytes e = square_outline();
        const HoughAccumulator a = hough_accumulate(e.data(), 20, 20);
        QCOMPARE(a.largest, 10);
        for (const auto& [theta, rho] :
             {std::pair{0, 5}, {0, 14}, {90, 5}, {90, 14}, {88, 5}, {178, -5}, {179, -5}})
            QCOMPARE(a.at(theta, rho), 10);
        QCOMPARE(hough_least_votes(a, {}), 5);
        const std::vector<HoughLine> expected{
            {178, -14, 10}, {178, -5, 10}, {96, 4, 10},  {0, 5, 10},  {88, 5, 10},
            {95, 13, 10},   {0, 14, 10},   {88, 14, 10}, {7, 15, 10}, {83, 15, 10}};
        QCOMPARE(hough_lines(a, {}), expected);
        QCOMPARE(int(hough_lines(a, {0, 3}).size()), 3);
        QVERIFY(hough_lines(a, {11, 10}).empty());

        // The line (0°, 5) passes through exactly the column x = 5: ρ = ⌊(4096 x + 2048) / 4096⌋.
        const Bytes grey(400, 90);
        const BytePane pane = hough_lines_pane(grey.data(), 20, 20, {{0, 5, 10}});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                QCOMPARE(pane.at(x, y), x == 5 ? hough::LineColour : pack({90, 90, 90}));
        const HoughCell cell = hough_cell(e.data(), 20, 20, 0, 5);
        QCOMPARE(cell.votes(), 10);
        QCOMPARE(cell.voters.front(), (HoughVoter{5, 5, 5 * 4096}));
        QCOMPARE(cell.voters.back(), (HoughVoter{5, 14, 5 * 4096}));
    }

    // The pixels (i, i): −x + y = 0, so at 135° every sum is 0. From 133° to 137° the sums
    // ±203 i stay within ±1827, so those five cells tie at 10 and the first, 133°, is the line.
    void a_diagonal() {
        Bytes e(100, 0);
        for (int i = 0; i < 10; ++i) e[std::size_t(i * 10 + i)] = 1;
        const HoughAccumulator a = hough_accumulate(e.data(), 10, 10);
        for (int theta = 133; theta <= 137; ++theta) QCOMPARE(a.at(theta, 0), 10);
        QVERIFY(a.at(132, 0) < 10 && a.at(138, 0) < 10);
        QCOMPARE(hough_lines(a, {}), (std::vector<HoughLine>{{133, 0, 10}}));
        const HoughCell cell = hough_cell(e.data(), 10, 10, 135, 0);
        QCOMPARE(cell.votes(), 10);
        for (const HoughVoter& v : cell.voters) QCOMPARE(v.sum, 0);
    }

    // A row one pixel high: y = 0 is θ = 90°, ρ = 0, and 87° … 93° tie with it (9 · 214 < 2048).
    // At 80° (C = 711) the pixels x = 3 … 8 fall in row 1: 6 votes, more than any within 4
    // columns and rows, and at least the 5 asked for.
    void a_row_one_pixel_high() {
        const Bytes e(10, 1);
        const HoughAccumulator a = hough_accumulate(e.data(), 10, 1);
        QCOMPARE(a.reach, 11);
        for (int theta = 87; theta <= 93; ++theta) QCOMPARE(a.at(theta, 0), 10);
        QCOMPARE(a.at(86, 0), 8);
        QCOMPARE(a.at(80, 1), 6);
        QCOMPARE(hough_lines(a, {}), (std::vector<HoughLine>{{87, 0, 10}, {80, 1, 6}}));
        QCOMPARE(hough_lines(a, {7, 10}), (std::vector<HoughLine>{{87, 0, 10}}));
    }

    // The bulk against the steps: every cell's votes are its voters, every pixel of the lines
    // pane is drawn where hough_line_through() finds a line; at one thread and at several.
    void hough_bulk_against_its_steps_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("workers");
        QTest::newRow("13 × 9, one thread") << 13 << 9 << 1;
        QTest::newRow("13 × 9, four") << 13 << 9 << 4;
        QTest::newRow("1 × 6") << 1 << 6 << 4;
        QTest::newRow("70 × 100, four") << 70 << 100 << 4;
    }
    void hough_bulk_against_its_steps() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, workers);
        set_worker_count(workers);
        const Bytes e = random_bytes(w, h, 7, 40), grey = random_bytes(w, h, 8);
        const HoughAccumulator a = hough_accumulate(e.data(), w, h);
        const bool every_cell = w * h < 200;
        int largest = 0;
        for (int rho = -a.reach; rho <= a.reach; ++rho)
            for (int theta = 0; theta < 180; ++theta) {
                largest = std::max(largest, a.at(theta, rho));
                if (every_cell || theta % 17 == 0)
                    QCOMPARE(a.at(theta, rho), hough_cell(e.data(), w, h, theta, rho).votes());
            }
        QCOMPARE(a.largest, largest);
        const auto lines = hough_lines(a, {1, 10});
        QVERIFY(!lines.empty());
        const BytePane pane = hough_lines_pane(grey.data(), w, h, lines);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int g = grey[std::size_t(y * w + x)];
                QCOMPARE(pane.at(x, y), hough_line_through(x, y, lines) >= 0 ? hough::LineColour
                                                                             : pack({g, g, g}));
            }
    }

    void harris_setups() {
        QVERIFY(harris_fault({}).empty());
        QVERIFY(harris_fault({7, 25, 100}).empty());
        QVERIFY(!harris_fault({4, 4, 1}).empty());
        QVERIFY(!harris_fault({3, 0, 1}).empty());
        QVERIFY(!harris_fault({3, 26, 1}).empty());
        QVERIFY(!harris_fault({3, 4, 101}).empty());
    }

    // The grey the pipeline's stages start from.
    void harris_grey_is_the_pipelines() {
        Picture p(5, 3);
        for (std::size_t i = 0; i < p.pixels.size(); ++i)
            p.pixels[i] = pack({int(i * 37 % 256), int(i * 91 % 256), int(i * 13 % 256)});
        const Canny canny({}, p);
        const auto grey = harris_grey(p);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(int(grey[std::size_t(y * 5 + x)]), canny.grey(x, y));
    }

    // R · 100 = 100 (Sxx · Syy − Sxy²) − K (Sxx + Syy)²: Sxx = Syy = 10, Sxy = 0, k = 0.04 gives
    // R = 100 − 0.04 · 400 = 84.
    void the_response_of_given_sums() {
        QCOMPARE(harris_response({10, 10, 0}, 4), std::int64_t(8400));
        QCOMPARE(harris_response({10, 10, 10}, 4), std::int64_t(-1600));  // an edge: det 0
        QCOMPARE(harris_response({0, 0, 0}, 25), std::int64_t(0));
    }

    // The largest sums a 7 × 7 window can hold, M = 49 · 1020², against 128-bit arithmetic: the
    // response in 64 bits is exact there, at every K.
    void the_response_at_the_extremes_data() {
        QTest::addColumn<qlonglong>("sxx");
        QTest::addColumn<qlonglong>("syy");
        QTest::addColumn<qlonglong>("sxy");
        constexpr qlonglong M = 49LL * 1020 * 1020;
        QTest::newRow("M, M, 0") << M << M << 0LL;
        QTest::newRow("M, M, M") << M << M << M;
        QTest::newRow("M, M, −M") << M << M << -M;
        QTest::newRow("M, 0, M") << M << 0LL << M;
        QTest::newRow("0, 0, −M") << 0LL << 0LL << -M;
    }
    void the_response_at_the_extremes() {
        QFETCH(qlonglong, sxx);
        QFETCH(qlonglong, syy);
        QFETCH(qlonglong, sxy);
        __extension__ using Wide = __int128;
        for (const int k : {1, 4, 25}) {
            const Wide wide = 100 * (Wide(sxx) * syy - Wide(sxy) * sxy) -
                              k * (Wide(sxx) + syy) * (Wide(sxx) + syy);
            QVERIFY(wide == Wide(harris_response({sxx, syy, sxy}, k)));
        }
    }

    // Stripes two pixels wide make |Ix| = 4 · 255 at every pixel and Iy = 0: inside, a 7 × 7
    // window sums Sxx to its largest, M, and the map holds −K M² exactly.
    void stripes_reach_the_largest_sum() {
        const int w = 24, h = 12;
        Bytes g(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) g[std::size_t(y * w + x)] = (x / 2) % 2 ? 255 : 0;
        constexpr std::int64_t M = 49LL * 1020 * 1020;
        const HarrisMap map = harris_map(g.data(), w, h, {7, 25, 1});
        QCOMPARE(harris_sums(g.data(), w, h, 10, 6, 3), (HarrisSums{M, 0, 0}));
        QCOMPARE(map.at(10, 6), -25 * M * M);
        QCOMPARE(map.largest, std::int64_t(0));
    }

    // A row one pixel high, 0 0 255 255 255: the rows above and below repeat it, so Iy = 0 and
    // Ix = 4 · 255 at x = 1 and 2. At x = 2 the 3 × 3 window sums Sxx = 3 (1020² + 1020² + 0),
    // and a straight edge's response is −K Sxx²: no corner.
    void a_row_one_pixel_high_has_no_corner() {
        const Bytes g{0, 0, 255, 255, 255};
        QCOMPARE(harris_gradient(g.data(), 5, 1, 1, 0).ix, 1020);
        QCOMPARE(harris_gradient(g.data(), 5, 1, 2, 0).ix, 1020);
        QCOMPARE(harris_gradient(g.data(), 5, 1, 3, 0).ix, 0);
        QCOMPARE(harris_gradient(g.data(), 5, 1, 2, 0).iy, 0);
        const std::int64_t sxx = 6 * 1020 * 1020;
        QCOMPARE(harris_sums(g.data(), 5, 1, 2, 0, 1), (HarrisSums{sxx, 0, 0}));
        const HarrisMap map = harris_map(g.data(), 5, 1, {});
        QCOMPARE(map.at(2, 0), -4 * sxx * sxx);
        QCOMPARE(map.largest, std::int64_t(0));
        QVERIFY(harris_corners(map, {}).empty());
        const auto pane = harris_pane(map);
        QVERIFY(std::all_of(pane.begin(), pane.end(), [](auto v) { return v == 0; }));
        QCOMPARE(harris_pixel(g.data(), 5, 1, 2, 0, {}, map.largest).verdict,
                 HarrisVerdict::NotPositive);
    }

    void harris_on_nothing_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("an empty picture") << 0 << 0;
        QTest::newRow("1 × 1") << 1 << 1;
        QTest::newRow("a flat 6 × 4") << 6 << 4;
    }
    void harris_on_nothing() {
        QFETCH(int, w);
        QFETCH(int, h);
        const Bytes g(std::size_t(w * h) + 1, 77);
        for (const int window : {3, 5, 7}) {
            const HarrisMap map = harris_map(g.data(), w, h, {window, 4, 1});
            QCOMPARE(int(map.response.size()), w * h);
            QVERIFY(std::all_of(map.response.begin(), map.response.end(),
                                [](auto v) { return v == 0; }));
            QCOMPARE(map.largest, std::int64_t(0));
            QVERIFY(harris_corners(map, {}).empty());
            QCOMPARE(int(harris_pane(map).size()), w * h);
        }
        if (w > 0) {
            const HarrisPixel p = harris_pixel(g.data(), w, h, 0, 0, {}, 0);
            QCOMPARE(p.sums, (HarrisSums{}));
            QCOMPARE(p.verdict, HarrisVerdict::NotPositive);
        }
    }

    // A white 4 × 4 square at 4 … 7 on black: at its corner (4, 4) the column to the right and
    // the row below each read 0 + 2 · 255 + 255, so Ix = Iy = 765. Its four corners share one
    // response, the largest, and are the only corners.
    void a_squares_corners() {
        const Bytes g = block(12, 12, 4, 7, 4, 7);
        const HarrisGradient at = harris_gradient(g.data(), 12, 12, 4, 4);
        QCOMPARE(at.ix, 765);
        QCOMPARE(at.iy, 765);
        QCOMPARE(harris_gradient(g.data(), 12, 12, 7, 7).ix, -765);
        const HarrisMap map = harris_map(g.data(), 12, 12, {});
        const std::int64_t r = map.at(4, 4);
        QCOMPARE(map.largest, r);
        const std::vector<HarrisCorner> expected{{4, 4, r}, {7, 4, r}, {4, 7, r}, {7, 7, r}};
        QCOMPARE(harris_corners(map, {}), expected);
        const auto pane = harris_pane(map);
        for (const auto& c : expected) QCOMPARE(int(pane[std::size_t(c.y * 12 + c.x)]), 255);
        QCOMPARE(int(pane[0]), 0);
    }

    // Why each pixel is or is not a corner. Two white pixels side by side, (4, 4) and (5, 4),
    // mirror each other: their responses are equal, and the first keeps the corner.
    void verdicts_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<HarrisVerdict>("verdict");
        QTest::addColumn<int>("by_x");
        QTest::addColumn<int>("by_y");
        QTest::newRow("the first of a tie") << 4 << 4 << 1 << HarrisVerdict::Corner << -1 << -1;
        QTest::newRow("the second of a tie") << 5 << 4 << 1 << HarrisVerdict::TiedEarlier << 4 << 4;
        QTest::newRow("far away: flat") << 0 << 0 << 1 << HarrisVerdict::NotPositive << -1 << -1;
    }
    void verdicts() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, threshold);
        QFETCH(HarrisVerdict, verdict);
        const Bytes g = block(10, 9, 4, 5, 4, 4);
        const HarrisSetup setup{3, 4, threshold};
        const HarrisMap map = harris_map(g.data(), 10, 9, setup);
        QCOMPARE(map.at(4, 4), map.at(5, 4));
        const HarrisPixel p = harris_pixel(g.data(), 10, 9, x, y, setup, map.largest);
        QCOMPARE(p.verdict, verdict);
        QFETCH(int, by_x);
        QFETCH(int, by_y);
        QCOMPARE(p.by_x, by_x);
        QCOMPARE(p.by_y, by_y);
        QCOMPARE(p.response, map.at(x, y));
        QCOMPARE(p.determinant, p.sums.sxx * p.sums.syy - p.sums.sxy * p.sums.sxy);
        QCOMPARE(p.trace, p.sums.sxx + p.sums.syy);
    }

    // A beaten pixel names its largest neighbour; a threshold of 100 % leaves the largest only.
    void beaten_and_below() {
        const Bytes g = block(12, 12, 4, 7, 4, 7);
        const HarrisMap map = harris_map(g.data(), 12, 12, {});
        const HarrisPixel beaten = harris_pixel(g.data(), 12, 12, 5, 4, {}, map.largest);
        QVERIFY(map.at(5, 4) > 0);
        QCOMPARE(beaten.verdict, HarrisVerdict::Beaten);
        QCOMPARE(std::pair(beaten.by_x, beaten.by_y), std::pair(4, 4));
        QCOMPARE(beaten.by_response, map.largest);
        const HarrisSetup all{3, 4, 100};
        const HarrisPixel below = harris_pixel(g.data(), 12, 12, 5, 4, all, map.largest);
        QCOMPARE(below.verdict, HarrisVerdict::BelowThreshold);
        QCOMPARE(below.least, map.largest);
        QCOMPARE(int(harris_corners(map, all).size()), 4);
    }

    // ⌈t · L / 100⌉ where t · L itself would leave 64 bits.
    void the_least_response() {
        QCOMPARE(harris_least(1000, 1), std::int64_t(10));
        QCOMPARE(harris_least(1001, 1), std::int64_t(11));
        QCOMPARE(harris_least(0, 50), std::int64_t(0));
        const std::int64_t large = 300LL * 50979600 * 50979600;
        QCOMPARE(harris_least(large, 100), large);
        QCOMPARE(harris_least(large, 37), large / 100 * 37 + (large % 100 * 37 + 99) / 100);
    }

    // The R pane's rounding at its boundaries: 255 v / L with L = 510, so v / 2 exactly.
    void the_r_pane_rounds_half_away_from_zero() {
        HarrisMap map;
        map.width = 6;
        map.height = 1;
        map.response.assign({510, 1, 2, 3, -7, 0});
        map.largest = 510;
        const auto pane = harris_pane(map);
        QCOMPARE(Bytes(pane.begin(), pane.end()), (Bytes{255, 1, 1, 2, 0, 0}));
    }

    // The bulk against the steps at every pixel, at every window, three K and two widths of band.
    void harris_bulk_against_its_steps_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("workers");
        QTest::newRow("1 × 1") << 1 << 1 << 1;
        QTest::newRow("9 × 1") << 9 << 1 << 1;
        QTest::newRow("1 × 8") << 1 << 8 << 1;
        QTest::newRow("2 × 2") << 2 << 2 << 1;
        QTest::newRow("17 × 11") << 17 << 11 << 1;
        QTest::newRow("40 × 130, four threads") << 40 << 130 << 4;
    }
    void harris_bulk_against_its_steps() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, workers);
        set_worker_count(workers);
        const Bytes g = random_bytes(w, h, unsigned(w * 31 + h));
        const HarrisProducts products = harris_products(g.data(), w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const HarrisGradient at = harris_gradient(g.data(), w, h, x, y);
                const std::size_t i = std::size_t(y * w + x);
                QCOMPARE(products.ixx[i], at.ixx());
                QCOMPARE(products.iyy[i], at.iyy());
                QCOMPARE(products.ixy[i], at.ixy());
            }
        for (const int window : {3, 5, 7})
            for (const int k : {1, 4, 25}) {
                const HarrisSetup setup{window, k, 1};
                const HarrisMap map = harris_map(g.data(), w, h, setup);
                std::int64_t largest = 0;
                std::vector<HarrisCorner> corners;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const HarrisPixel p =
                            harris_pixel(g.data(), w, h, x, y, setup, map.largest);
                        QCOMPARE(map.at(x, y), p.response);
                        largest = std::max(largest, p.response);
                        if (p.verdict == HarrisVerdict::Corner)
                            corners.push_back({x, y, p.response});
                    }
                QCOMPARE(map.largest, largest);
                QCOMPARE(harris_corners(map, setup), corners);
            }
    }
};

QTEST_APPLESS_MAIN(TestFeatures)
#include "tst_features.moc"

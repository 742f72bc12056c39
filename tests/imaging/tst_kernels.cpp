// The kernel lab's arithmetic against tables worked out by hand: every border rule on a 3 × 2
// picture, each mapping, both roundings at halves, the magnitudes, the largest sums, noise by
// seed, and kernels read from text. No application object: the library has no Qt.
#include <QTest>
#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "lab.h"
#include "presets.h"
#include "recorder.h"

using namespace kernels;

Q_DECLARE_METATYPE(Border)
Q_DECLARE_METATYPE(Mapping)
Q_DECLARE_METATYPE(Magnitude)
Q_DECLARE_METATYPE(GFrom)
Q_DECLARE_METATYPE(Rank)

namespace {

ColourValue grey(int v) {
    return pack({v, v, v});
}

// 10 20 30
// 40 50 60
Picture three_by_two() {
    Picture p(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) p.at(x, y) = grey(10 * (3 * y + x + 1));
    return p;
}

Picture uniform(int w, int h, int v) {
    return Picture(w, h, grey(v));
}

// A 7 × 7 kernel that reads only the cell (dx, dy) from the pixel, with weight 1.
Kernel reading(int dx, int dy) {
    Kernel k;
    k.width = k.height = 7;
    k.anchor_x = k.anchor_y = 3;
    k.weights.assign(49, 0);
    k.weights[std::size_t((3 + dy) * 7 + 3 + dx)] = 1;
    return k;
}

Setup single(Kernel k) {
    Setup s;
    s.x = std::move(k);
    return s;
}

Kernel one(int weight) {
    Kernel k;
    k.weights = {weight};
    return k;
}

int red(ColourValue c) {
    return channels_of(c)[0];
}

}  // namespace

class TestKernels : public QObject {
    Q_OBJECT

private slots:
    void border_rules_data() {
        QTest::addColumn<Border>("border");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("read");  // -1: not drawn
        const auto row = [](const char* name, Border b, QPoint at, QPoint d, int v) {
            QTest::newRow(name) << b << at << d << v;
        };
        row("inside", Border::White, {1, 0}, {1, 1}, 60);
        row("white left", Border::White, {0, 0}, {-1, 0}, 255);
        row("black below", Border::Black, {2, 1}, {0, 1}, 0);
        row("replicate left", Border::Replicate, {0, 0}, {-1, 0}, 10);
        row("replicate right", Border::Replicate, {2, 0}, {1, 0}, 30);
        row("replicate corner far", Border::Replicate, {0, 0}, {-2, -2}, 10);
        row("replicate below right far", Border::Replicate, {2, 1}, {2, 2}, 60);
        row("reflect left", Border::Reflect, {0, 0}, {-1, 0}, 20);
        row("reflect two left", Border::Reflect, {0, 0}, {-2, 0}, 30);
        row("reflect right", Border::Reflect, {2, 0}, {1, 0}, 20);
        row("reflect two right", Border::Reflect, {2, 0}, {2, 0}, 10);
        row("reflect above", Border::Reflect, {0, 0}, {0, -1}, 40);
        row("reflect below", Border::Reflect, {1, 1}, {0, 1}, 20);
        row("reflect folds twice", Border::Reflect, {0, 1}, {0, 2}, 40);
        row("wrap left", Border::Wrap, {0, 0}, {-1, 0}, 30);
        row("wrap right", Border::Wrap, {2, 0}, {1, 0}, 10);
        row("wrap above", Border::Wrap, {0, 0}, {0, -1}, 40);
        row("wrap below", Border::Wrap, {1, 1}, {0, 1}, 20);
        row("undrawn reaching out", Border::Undrawn, {0, 0}, {-1, 0}, -1);
        row("undrawn inside", Border::Undrawn, {0, 0}, {2, 1}, 60);
    }
    void border_rules() {
        QFETCH(Border, border);
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, offset);
        QFETCH(int, read);
        Setup s = single(reading(offset.x(), offset.y()));
        s.border = border;
        // A 7 × 7 kernel reaches outside from every pixel of a 3 × 2 picture, so the undrawn
        // rule's pixel inside is read with a kernel the size of the picture instead.
        if (border == Border::Undrawn && read >= 0)
            s.x = *parse_kernel("0 0 0; 0 0 1", nullptr, std::pair(0, 0));  // reads (x + 2, y + 1)
        const Lab lab(s, three_by_two());
        const auto sums = lab.sums(s.x, pixel.x(), pixel.y());
        QCOMPARE(sums ? (*sums)[0] : -1, read);
    }

    // The bulk's padded row holds what the step reads cell by cell under the same rule, far
    // outside a picture narrower than the kernel too; a cell that reads nothing pads as 0.
    void a_padded_row_reads_as_each_cell_does_data() {
        QTest::addColumn<Border>("border");
        QTest::addColumn<int>("width");
        for (const Border border : {Border::White, Border::Black, Border::Replicate,
                                    Border::Reflect, Border::Wrap, Border::Undrawn})
            for (const int width : {1, 2, 5})
                QTest::addRow("%s, %d wide", kernels::name(border), width) << border << width;
    }
    void a_padded_row_reads_as_each_cell_does() {
        QFETCH(Border, border);
        QFETCH(int, width);
        const int height = 3;
        std::vector<std::uint8_t> plane(std::size_t(width * height));
        for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = std::uint8_t(10 + 10 * i);
        const BorderMap borders(border, width, height);
        std::vector<std::uint8_t> padded(std::size_t(width + 2 * MaxSide));
        for (int y = -3; y < height + 3; ++y)
            for (int left = 0; left < MaxSide; ++left) {
                borders.pad_row(plane.data(), y, left, 2 * left, padded.data());
                for (int i = 0; i < width + 2 * left; ++i) {
                    const int x = i - left, from_x = borders.column(x), from_y = borders.row(y);
                    QCOMPARE(from_x, border_source(border, x, width));
                    const int read = from_x == ReadsNothing || from_y == ReadsNothing ? 0
                                     : from_x < 0 || from_y < 0
                                         ? borders.outside()
                                         : plane[std::size_t(from_y * width + from_x)];
                    QCOMPARE(int(padded[std::size_t(i)]), read);
                }
            }
    }

    void a_read_outside_names_where_it_came_from() {
        Setup s = single(reading(-1, 0));
        s.border = Border::Reflect;
        const Lab lab(s, three_by_two());
        Recorder recorder;
        lab.kernel_pixel(Role::Result, 0, 1, &recorder);
        QCOMPARE(recorder.border, int(Border::Reflect));
        const auto read = std::find_if(recorder.reads.begin(), recorder.reads.end(),
                                       [](const auto& r) { return r.weight == 1; });
        QVERIFY(read != recorder.reads.end());
        QCOMPARE(read->x, -1.f);
        QCOMPARE(read->from_x, 1.f);
        QCOMPARE(read->value, NoPixel);  // outside, whatever the rule gave
        QCOMPARE(read->cell.R, std::int16_t(50));
    }

    // Correlation: the kernel is laid as written, so "0 0 1" reads the right-hand neighbour.
    void the_kernel_is_laid_as_written() {
        const Lab lab(single(*parse_kernel("0 0 1", nullptr)), three_by_two());
        QCOMPARE(red(lab.kernel_pixel(Role::Result, 0, 0)), 20);
    }

    void mappings_data() {
        QTest::addColumn<Mapping>("mapping");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::newRow("abs of -100") << Mapping::Absolute << -1 << 100 << 100;
        QTest::newRow("abs cut at 255") << Mapping::Absolute << -2 << 200 << 255;
        QTest::newRow("clamp of -100") << Mapping::Clamp << -1 << 100 << 0;
        QTest::newRow("clamp of 200") << Mapping::Clamp << 2 << 100 << 200;
        QTest::newRow("offset of -100") << Mapping::Offset << -1 << 100 << 28;
        QTest::newRow("offset of -200") << Mapping::Offset << -1 << 200 << 0;
        QTest::newRow("offset of 200") << Mapping::Offset << 1 << 200 << 255;
        QTest::newRow("stretch of a flat pane") << Mapping::Stretch << -3 << 50 << 0;
    }
    void mappings() {
        QFETCH(Mapping, mapping);
        QFETCH(int, weight);
        QFETCH(int, value);
        QFETCH(int, byte);
        Setup s = single(one(weight));
        s.mapping = mapping;
        const Lab lab(s, uniform(3, 2, value));
        QCOMPARE(red(lab.kernel_pixel(Role::Result, 1, 1)), byte);
    }

    // 10 … 60 spread over 0 … 255, rounded to the nearest.
    void stretch_spreads_the_pane() {
        Setup s = single(one(1));
        s.mapping = Mapping::Stretch;
        const Lab lab(s, three_by_two());
        const int expected[] = {0, 51, 102, 153, 204, 255};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(red(lab.kernel_pixel(Role::Result, i % 3, i / 3)), expected[i]);
        s.x = one(-1);  // -60 … -10: the smallest, -60, becomes 0
        QCOMPARE(red(Lab(s, three_by_two()).kernel_pixel(Role::Result, 2, 1)), 0);
    }

    void rounding_at_halves_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("toward_zero");
        QTest::addColumn<int>("nearest");
        QTest::newRow("3 / 2") << 3 << 2 << 1 << 2;
        QTest::newRow("-3 / 2") << -3 << 2 << -1 << -2;
        QTest::newRow("5 / 4") << 5 << 4 << 1 << 1;
        QTest::newRow("7 / 4") << 7 << 4 << 1 << 2;
        QTest::newRow("-7 / 4") << -7 << 4 << -1 << -2;
        QTest::newRow("2 / 3") << 2 << 3 << 0 << 1;
        QTest::newRow("-1 / 3") << -1 << 3 << 0 << 0;
        QTest::newRow("17 / 9") << 17 << 9 << 1 << 2;
    }
    void rounding_at_halves() {
        QFETCH(int, weight);
        QFETCH(int, divisor);
        QFETCH(int, toward_zero);
        QFETCH(int, nearest);
        Setup s = single(one(weight));
        s.divisor = divisor;
        s.rounding = Rounding::TowardZero;
        QCOMPARE((*Lab(s, uniform(2, 2, 1)).sums(s.x, 0, 0))[0], toward_zero);
        s.rounding = Rounding::Nearest;
        QCOMPARE((*Lab(s, uniform(2, 2, 1)).sums(s.x, 0, 0))[0], nearest);
    }

    void magnitudes_data() {
        QTest::addColumn<Magnitude>("magnitude");
        QTest::addColumn<GFrom>("from");
        QTest::addColumn<int>("g");
        for (const GFrom from : {GFrom::Panes, GFrom::Sums}) {
            const QByteArray where = from == GFrom::Panes ? " from the panes" : " from the sums";
            QTest::newRow("|3| + |-4|" + where) << Magnitude::Sum << from << 7;
            QTest::newRow("√(3² + 4²)" + where) << Magnitude::Euclid << from << 5;
            QTest::newRow("max" + where) << Magnitude::Max << from << 4;
        }
    }
    void magnitudes() {
        QFETCH(Magnitude, magnitude);
        QFETCH(GFrom, from);
        QFETCH(int, g);
        Setup s = single(one(3));
        s.y = one(-4);
        s.magnitude = magnitude;
        s.g_from = from;
        const Lab lab(s, uniform(2, 2, 1));
        const auto panes = lab.panes();
        QCOMPARE(red(panes.at(Role::Gx).at(0, 0)), 3);
        QCOMPARE(red(panes.at(Role::Gy).at(0, 0)), 4);
        QCOMPARE(red(panes.at(Role::G).at(1, 1)), g);
    }

    // From the panes the bytes are added as the design adds them, cut at 255; from the sums
    // the magnitude is mapped like a single result.
    void g_from_the_panes_or_the_sums() {
        Setup s = single(one(-200));  // far below 0: its byte is cut at 255
        s.y = one(100);
        s.mapping = Mapping::Offset;
        const Picture picture = uniform(2, 2, 1);
        s.g_from = GFrom::Panes;
        // Gx: -200 + 128 → 0; Gy: 100 + 128 → 228; G = 0 + 228.
        QCOMPARE(red(Lab(s, picture).panes().at(Role::G).at(0, 0)), 228);
        s.g_from = GFrom::Sums;  // |-200| + |100| = 300, + 128, cut
        QCOMPARE(red(Lab(s, picture).panes().at(Role::G).at(0, 0)), 255);
    }

    // 7 × 7 weights of 99 on white: 49 × 99 × 255 = 1 237 005, and its square for √.
    void the_largest_sums_do_not_overflow() {
        Setup s = single(*parse_kernel(
            "99 99 99 99 99 99 99; 99 99 99 99 99 99 99; 99 99 99 99 99 99 99; 99 99 99 99 99 99 "
            "99; 99 99 99 99 99 99 99; 99 99 99 99 99 99 99; 99 99 99 99 99 99 99",
            nullptr));
        s.y = s.x;
        s.y->weights.assign(49, -99);
        s.magnitude = Magnitude::Euclid;
        s.g_from = GFrom::Sums;
        s.mapping = Mapping::Stretch;
        const Lab lab(s, uniform(9, 9, 255));
        QCOMPARE((*lab.sums(s.x, 4, 4))[0], 1237005);
        QCOMPARE((*lab.sums(*s.y, 4, 4))[2], -1237005);
        Recorder recorder;
        lab.g_pixel(NoPixel, NoPixel, 4, 4, &recorder);
        const auto euclid = std::find_if(recorder.steps.begin(), recorder.steps.end(), [](auto& c) {
            return c.what == Recorder::Quantity::MagnitudeEuclid;
        });
        QCOMPARE(euclid->result, 1749389);  // √2 × 1 237 005 = 1 749 389.25, rounded
    }

    void noise_is_repeatable_by_seed() {
        const Picture flat = uniform(40, 40, 128);
        for (const NoiseKind kind : {NoiseKind::Gaussian, NoiseKind::Salt}) {
            const Noise noise{kind, 20, 7};
            const Picture a = with_noise(flat, noise), b = with_noise(flat, noise);
            QCOMPARE(a, b);
            QVERIFY(a != flat);
            QVERIFY(with_noise(flat, {kind, 20, 8}) != a);
            QCOMPARE(with_noise(flat, {kind, 0, 7}), flat);
        }
        // A grey picture stays grey under Gaussian noise.
        for (const ColourValue pixel : with_noise(flat, {NoiseKind::Gaussian, 30, 5}).pixels) {
            const auto c = channels_of(pixel);
            QVERIFY(c[0] == c[1] && c[1] == c[2]);
        }
        // About a fifth of the pixels turned black or white, and nothing else touched.
        const Picture salted = with_noise(flat, {NoiseKind::Salt, 20, 3});
        int changed = 0;
        for (const ColourValue pixel : salted.pixels) {
            if (pixel == grey(128)) continue;
            QVERIFY(pixel == 0 || pixel == 0xFFFFFF);
            ++changed;
        }
        QVERIFY2(changed > 250 && changed < 400, qPrintable(QString::number(changed)));
    }

    void kernels_from_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");  // empty: read
        QTest::newRow("sobel") << "1 0 -1; 2 0 -2; 1 0 -1"
                               << "";
        QTest::newRow("commas and plus signs") << "+1, -1"
                                               << "";
        QTest::newRow("ragged") << "1 2; 3"
                                << "differ in length";
        QTest::newRow("a word") << "1 x"
                                << "not a whole number";
        QTest::newRow("empty") << ""
                               << "empty";
        QTest::newRow("an empty row") << "1 2;;3 4"
                                      << "empty";
        QTest::newRow("8 wide") << "1 2 3 4 5 6 7 8"
                                << "7 × 7";
        QTest::newRow("8 high") << "1;2;3;4;5;6;7;8"
                                << "7 × 7";
        QTest::newRow("100") << "1 100"
                             << "−99 … 99";
        QTest::newRow("-100") << "-100"
                              << "−99 … 99";
    }
    void kernels_from_text() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        std::string why;
        const auto kernel = parse_kernel(text.toStdString(), &why);
        QCOMPARE(bool(kernel), error.isEmpty());
        QVERIFY2(QString::fromStdString(why).contains(error), why.c_str());
        if (kernel) QCOMPARE(*parse_kernel(kernel_text(*kernel), nullptr), *kernel);
    }

    void anchors() {
        QCOMPARE(parse_kernel("1 2 3 4", nullptr)->anchor_x, 1);  // (4 − 1) / 2, rounded down
        QCOMPARE(parse_kernel("1; 2; 3", nullptr)->anchor_y, 1);
        QCOMPARE(parse_kernel("-1 1", nullptr, std::pair(0, 0))->anchor_x, 0);
        std::string why;
        QVERIFY(!parse_kernel("-1 1", &why, std::pair(2, 0)));
        QVERIFY(why.find("anchor") != std::string::npos);
    }

    // The rule, not a copy of the table, so that a new preset is one row and no test edit: the
    // design's four first in the design's order, every name unique and found by its name, every
    // setup usable and described.
    // Otsu's threshold on histograms worked by hand: a clean split takes the smallest T that
    // makes it; two splits of equal variance take the smaller T; one value, or none, keeps 128.
    void otsu_on_hand_histograms_data() {
        QTest::addColumn<QList<int>>("values");  // value, count, value, count …
        QTest::addColumn<int>("threshold");
        QTest::newRow("two values") << QList<int>{50, 30, 200, 10} << 51;
        // T 1 … 100: 1/3 · 2/3 · (0 − 150)² = 5000; T 101 … 200: 2/3 · 1/3 · (50 − 200)² = 5000.
        QTest::newRow("a tie") << QList<int>{0, 1, 100, 1, 200, 1} << 1;
        // T 11 … 20: 0.6 · 0.4 · 125² = 3750; T 21 … 250: 0.8 · 0.2 · 237.5² = 9025.
        QTest::newRow("the far value alone") << QList<int>{10, 3, 20, 1, 250, 1} << 21;
        QTest::newRow("one value") << QList<int>{77, 500} << 128;
        QTest::newRow("none") << QList<int>{} << 128;
        QTest::newRow("0 and 255") << QList<int>{0, 1, 255, 1} << 1;
    }

    void otsu_on_hand_histograms() {
        QFETCH(QList<int>, values);
        QFETCH(int, threshold);
        std::array<std::uint64_t, 256> histogram{};
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            histogram[std::size_t(values[i])] = std::uint64_t(values[i + 1]);
        QCOMPARE(otsu_threshold(histogram), threshold);
        const auto variance = between_class_variance(histogram);
        QVERIFY(std::max_element(variance.begin(), variance.end()) - variance.begin() ==
                    threshold ||
                variance[std::size_t(threshold)] == 0);
    }

    // The lab chooses T from the pane it thresholds: a step of 40 and 200 through the identity
    // splits at 41; a pair thresholds G, whose values are 0 away from the step.
    void the_lab_chooses_otsus_threshold() {
        Picture step(226, 226, grey(40));
        for (int y = 0; y < 226; ++y)
            for (int x = 113; x < 226; ++x) step.at(x, y) = grey(200);
        Setup setup = single(one(1));
        setup.threshold = 128;
        setup.otsu = true;
        const Lab lab(setup, step);
        QCOMPARE(*lab.setup().threshold, 41);
        const auto panes = lab.panes();
        QCOMPARE(panes.at(Role::Threshold).at(112, 5), grey(0));
        QCOMPARE(panes.at(Role::Threshold).at(113, 5), grey(255));
        Setup sobel = preset_named("sobel")->setup;
        sobel.threshold = 128;
        sobel.otsu = true;
        const Lab pair(sobel, step);
        QCOMPARE(panes.size(), std::size_t(3));
        QCOMPARE(*pair.setup().threshold, 1);  // G is 0 or the step's: the smallest T parts them
        QCOMPARE(pair.panes().at(Role::Threshold).at(113, 100), grey(255));
        QCOMPARE(pair.panes().at(Role::Threshold).at(50, 100), grey(0));
    }

    // A sorting network must sort every input: by the 0-1 principle, every string of 0s and 1s
    // up to 12 values; beyond, random values against std::sort up to the largest kernel's 49.
    // Pruned to one place, it must still put the right value there.
    void sorting_networks_sort() {
        for (int n = 1; n <= 12; ++n) {
            const auto network = sorting_network(n);
            for (int bits = 0; bits < (1 << n); ++bits) {
                std::vector<int> v(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) v[std::size_t(i)] = (bits >> i) & 1;
                std::vector<int> sorted = v;
                std::sort(sorted.begin(), sorted.end());
                for (const Comparator& c : network)
                    if (v[std::size_t(c.low)] > v[std::size_t(c.high)])
                        std::swap(v[std::size_t(c.low)], v[std::size_t(c.high)]);
                QVERIFY2(v == sorted, qPrintable(QString("n %1, bits %2").arg(n).arg(bits)));
            }
        }
        std::mt19937 random(7);
        for (int n = 1; n <= 49; ++n)
            for (const int place : {-1, (n - 1) / 2, 0, n - 1}) {
                const auto network = sorting_network(n, place);
                for (int trial = 0; trial < 300; ++trial) {
                    std::vector<int> v(static_cast<std::size_t>(n));
                    for (int& value : v) value = int(random() % 5);  // many ties
                    std::vector<int> sorted = v;
                    std::sort(sorted.begin(), sorted.end());
                    for (const Comparator& c : network)
                        if (v[std::size_t(c.low)] > v[std::size_t(c.high)])
                            std::swap(v[std::size_t(c.low)], v[std::size_t(c.high)]);
                    if (place < 0)
                        QCOMPARE(v, sorted);
                    else
                        QCOMPARE(v[std::size_t(place)], sorted[std::size_t(place)]);
                }
            }
    }

    // The neighbourhood is the cells whose weight is not 0, whatever the weight; the median the
    // value at place (n − 1) / 2 of the sorted values. On the 3 × 2 picture
    //   10 20 30
    //   40 50 60
    // at (1, 0), with the edge pixel repeated outside.
    void rank_filters_by_hand_data() {
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<Rank>("rank");
        QTest::addColumn<int>("expected");
        // 3 × 3: 10 20 30 / 10 20 30 / 40 50 60 sorted 10 10 20 20 30 30 40 50 60, place 4.
        QTest::newRow("9, median") << "1 1 1; 1 1 1; 1 1 1" << Rank::Median << 30;
        QTest::newRow("9, min") << "1 1 1; 1 1 1; 1 1 1" << Rank::Min << 10;
        QTest::newRow("9, max") << "1 1 1; 1 1 1; 1 1 1" << Rank::Max << 60;
        QTest::newRow("9, range") << "1 1 1; 1 1 1; 1 1 1" << Rank::Range << 50;
        // 2 × 2 from the anchor at its middle-rounded-down (0, 0): 20 30 50 60, place 1: the
        // lower middle.
        QTest::newRow("4, median is the lower middle") << "1 1; 1 1" << Rank::Median << 30;
        // A plus, weights of any sign: above 20, left 10, this 20, right 30, below 50: sorted
        // 10 20 20 30 50, place 2.
        QTest::newRow("holes, median") << "0 -4 0; 9 1 2; 0 7 0" << Rank::Median << 20;
        QTest::newRow("holes, max") << "0 1 0; 1 1 1; 0 1 0" << Rank::Max << 50;
        // Two cells, this and below: 20 50, place 0.
        QTest::newRow("2, median") << "0 0 0; 0 1 0; 0 3 0" << Rank::Median << 20;
        QTest::newRow("1") << "5" << Rank::Median << 20;
    }
    void rank_filters_by_hand() {
        QFETCH(QString, kernel);
        QFETCH(Rank, rank);
        QFETCH(int, expected);
        Setup setup;
        setup.x = *parse_kernel(kernel.toStdString(), nullptr);
        setup.rank = rank;
        const Lab lab(setup, three_by_two());
        QCOMPARE(channels_of(lab.rank_pixel(1, 0))[0], expected);
        QCOMPARE(lab.panes().at(Role::Result).at(1, 0), lab.rank_pixel(1, 0));
        Recorder recorder;
        lab.rank_pixel(1, 0, &recorder);
        QCOMPARE(recorder.steps.back().what, Recorder::Quantity::Ranked);
        QCOMPARE(recorder.steps.back().result, expected);
    }

    // Each border rule gives the corner's 3 × 3 its own outside cells: the smallest and the
    // largest of them show which.
    void rank_filters_at_every_border_data() {
        QTest::addColumn<Border>("border");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("median");
        // At (0, 0): inside 10 20 / 40 50.
        QTest::newRow("white") << Border::White << 10 << 255 << 255;  // five 255s
        QTest::newRow("black") << Border::Black << 0 << 50 << 0;      // five 0s
        // 10 10 20 / 10 10 20 / 40 40 50: 10 10 10 10 20 20 40 40 50.
        QTest::newRow("replicate") << Border::Replicate << 10 << 50 << 20;
        // Mirrored about the edge: 50 40 50 / 20 10 20 / 50 40 50.
        QTest::newRow("reflect") << Border::Reflect << 10 << 50 << 40;
        // Wrapped: 60 40 50 / 30 10 20 / 60 40 50.
        QTest::newRow("wrap") << Border::Wrap << 10 << 60 << 40;
        QTest::newRow("undrawn") << Border::Undrawn << -1 << -1 << -1;
    }
    void rank_filters_at_every_border() {
        QFETCH(Border, border);
        QFETCH(int, least);
        QFETCH(int, most);
        QFETCH(int, median);
        for (const auto& [rank, expected] :
             {std::pair(Rank::Min, least), std::pair(Rank::Max, most),
              std::pair(Rank::Median, median)}) {
            Setup setup;
            setup.x = *parse_kernel("1 1 1; 1 1 1; 1 1 1", nullptr);
            setup.rank = rank;
            setup.border = border;
            const Lab lab(setup, three_by_two());
            const ColourValue step = lab.rank_pixel(0, 0);
            QCOMPARE(step == NoPixel ? -1 : channels_of(step)[0], expected);
            QCOMPARE(lab.panes().at(Role::Result).at(0, 0), step);
        }
    }

    // A hand 4 × 4 of signed sums, made by the kernel "1 −1" (this less the right, the edge
    // pixel repeated, so the last column's sums are 0) from rows built back from the right:
    //    5 −3  2  0
    //   −6  1 −2  0
    //    2  2 −1  0
    //    0 −4  9  0
    void zero_crossings_by_hand_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("white");
        // Above 0 beside a sum below 0 (across or down): (0, 0) by its right, (2, 0) by its left,
        // (1, 1) by above, (0, 2) by above, (1, 2) by below, (2, 3) by its left and above.
        QTest::newRow("step 0") << 0 << "1010 0100 1100 0010";
        // A step of at least 7: (0, 0) 5 − (−3) = 8; (1, 1) 1 − (−6) = 7, left; (0, 2)
        // 2 − (−6) = 8; (2, 3) 9 − (−4) = 13. (2, 0) steps 5 and 4, (1, 2) 6 and 3: too little.
        QTest::newRow("step 7") << 7 << "1000 0100 1000 0010";
        QTest::newRow("step 14") << 14 << "0000 0000 0000 0000";
    }
    void zero_crossings_by_hand() {
        QFETCH(int, step);
        QFETCH(QString, white);
        const int sums[4][4] = {{5, -3, 2, 0}, {-6, 1, -2, 0}, {2, 2, -1, 0}, {0, -4, 9, 0}};
        for (const bool colour : {false, true}) {
            Picture picture(4, 4);
            for (int y = 0; y < 4; ++y) {
                int v = 100;
                for (int x = 3; x >= 0; --x) {
                    v += sums[y][x];
                    // In colour, channels whose grey (R + G + B) / 3 rounds to v.
                    picture.at(x, y) = colour ? pack({v - 1, v, v + 2}) : grey(v);
                }
            }
            Setup setup;
            setup.x = *parse_kernel("1 -1", nullptr, std::pair(0, 0));
            setup.zero_crossings = step;
            const Lab lab(setup, picture);
            const auto panes = lab.byte_panes();
            const BytePane& pane = panes.at(Role::ZeroCrossings);
            QString drawn;
            for (int y = 0; y < 4; ++y) {
                if (y) drawn += ' ';
                for (int x = 0; x < 4; ++x) {
                    QCOMPARE(*lab.signed_sum(x, y), sums[y][x]);
                    QCOMPARE(pane.at(x, y), lab.zero_crossing_pixel(x, y));
                    drawn += pane.at(x, y) == grey(255) ? '1' : '0';
                }
            }
            QCOMPARE(drawn, white);
        }
    }

    // A row of the pane in bulk is white exactly where the step finds a first crossing, with the
    // row's ends and a missing row above or below crossing nothing.
    void zero_crossing_rows_are_the_first_crossings_data() {
        QTest::addColumn<int>("step");
        for (const int step : {0, 1, 40, 200}) QTest::addRow("step %d", step) << step;
    }
    void zero_crossing_rows_are_the_first_crossings() {
        QFETCH(int, step);
        std::mt19937 random(std::uint32_t(5 + step));
        const int w = 40;
        std::array<std::vector<int>, 3> rows;
        for (auto& row : rows) {
            row.resize(std::size_t(w));
            for (int& sum : row) sum = int(random() % 201) - 100;
        }
        for (const bool up : {false, true})
            for (const bool down : {false, true}) {
                std::vector<std::uint8_t> out(std::size_t(w), 7);
                const int x0 = 2, x1 = w - 3;
                zero_crossing_row(rows[0].data(), rows[1].data(), rows[2].data(), up, down, x0, x1,
                                  step, out.data());
                for (int x = x0; x <= x1; ++x) {
                    const auto at = [&](int row, int column) {
                        return std::optional<int>(rows[std::size_t(row)][std::size_t(column)]);
                    };
                    const std::array<std::optional<int>, 4> there{
                        up ? at(0, x) : std::nullopt, x > x0 ? at(1, x - 1) : std::nullopt,
                        x < x1 ? at(1, x + 1) : std::nullopt, down ? at(2, x) : std::nullopt};
                    const int first = first_crossing(rows[1][std::size_t(x)], there, step);
                    QCOMPARE(int(out[std::size_t(x)]), first >= 0 ? 255 : 0);
                }
                QCOMPARE(int(out[0]), 7);  // outside x0 … x1 left as it was
            }
    }

    // A rank row from its cells is, at every column, the rank's value of the sorted cells,
    // across the stretches the row is worked in.
    void rank_rows_are_the_sorted_values_data() {
        QTest::addColumn<Rank>("rank");
        QTest::addColumn<int>("cells");
        for (const Rank rank : {Rank::Median, Rank::Min, Rank::Max, Rank::Range})
            for (const int cells : {1, 2, 5, 9, 25})
                QTest::addRow("%s of %d", kernels::name(rank), cells) << rank << cells;
    }
    void rank_rows_are_the_sorted_values() {
        QFETCH(Rank, rank);
        QFETCH(int, cells);
        const int w = RankStretch + 45;
        const auto n = static_cast<std::size_t>(cells);
        std::mt19937 random(static_cast<std::uint32_t>(cells));
        std::vector<std::vector<std::uint8_t>> values(n);
        std::vector<const std::uint8_t*> rows;
        for (auto& row : values) {
            for (int x = 0; x < w; ++x) row.push_back(std::uint8_t(random() % 256));
            rows.push_back(row.data());
        }
        const auto network = rank == Rank::Median
                                 ? sorting_network(cells, rank_place(Rank::Median, cells))
                                 : std::vector<Comparator>{};
        std::vector<std::uint8_t> scratch(n * RankStretch), out(static_cast<std::size_t>(w));
        kernels::rank_row(rank, rows, network, w, scratch.data(), out.data());
        for (int x = 0; x < w; ++x) {
            std::vector<int> sorted;
            for (const auto& row : values) sorted.push_back(row[std::size_t(x)]);
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(int(out[std::size_t(x)]), ranked_value(rank, sorted));
        }
    }

    // The direction's angle with y pointing down the picture, and its hue: red at 0°, green at
    // 120°, blue at 240°, black where there is no strength.
    void direction_hues_data() {
        QTest::addColumn<double>("gx");
        QTest::addColumn<double>("gy");
        QTest::addColumn<int>("degrees");
        QTest::addColumn<int>("rgb");
        const double full = 3 * 255;  // a channel's largest, on three channels' sums
        QTest::newRow("right") << full << 0.0 << 0 << 0xFF0000;
        QTest::newRow("down") << 0.0 << full << 90 << 0x80FF00;
        QTest::newRow("left") << -full << 0.0 << 180 << 0x00FFFF;
        QTest::newRow("up") << 0.0 << -full << 270 << 0x8000FF;
        QTest::newRow("green") << -full / 2 << full * std::sqrt(3.0) / 2 << 120 << 0x00FF00;
        QTest::newRow("half strength") << full / 2 << 0.0 << 0 << 0x800000;
        QTest::newRow("none") << 0.0 << 0.0 << 0 << 0x000000;
    }
    void direction_hues() {
        QFETCH(double, gx);
        QFETCH(double, gy);
        QFETCH(int, degrees);
        QFETCH(int, rgb);
        const double angle = direction_angle(gx, gy);
        QCOMPARE(whole_degrees(angle), degrees);
        const auto c = direction_colour(angle, direction_strength(gx, gy));
        QCOMPARE(c[0] << 16 | c[1] << 8 | c[2], rgb);
    }

    // The identity passes every frequency whole; a box of four has its zeros where whole
    // periods fit it (a quarter and a half cycle a pixel); a difference passes nothing at
    // frequency 0. The anchor moves the phase only, never |H|.
    void frequency_responses() {
        const auto bytes_of = [](const char* text, std::pair<int, int> anchor, int divisor) {
            return response(*parse_kernel(text, nullptr, anchor), divisor);
        };
        const Response identity = bytes_of("0 0 0; 0 1 0; 0 0 0", {1, 1}, 1);
        QVERIFY(std::all_of(identity.bytes.begin(), identity.bytes.end(),
                            [](std::uint8_t b) { return b == 255; }));
        QCOMPARE(identity.largest, 1.0);
        const Response box = bytes_of("1 1 1 1", {1, 0}, 4);
        for (int y = 0; y < Response::Side; ++y) {
            QCOMPARE(int(box.byte(32, y)), 255);  // frequency 0: the mean of 1
            for (const int x : {0, 16, 48}) QCOMPARE(int(box.byte(x, y)), 0);  // −½, −¼, ¼
            QVERIFY(box.byte(8, y) > 0);
        }
        QCOMPARE(box.largest, 1.0);
        const Response difference = bytes_of("-1 1", {0, 0}, 1);
        for (int y = 0; y < Response::Side; ++y) {
            QCOMPARE(int(difference.byte(32, y)), 0);
            QCOMPARE(int(difference.byte(0, y)), 255);  // half a cycle a pixel: |−1 − 1| = 2
        }
        QCOMPARE(difference.largest, 2.0);
        QVERIFY(bytes_of("-1 1", {1, 0}, 1).bytes == difference.bytes);
        const Response nothing = bytes_of("0 0; 0 0", {0, 0}, 1);
        QVERIFY(std::all_of(nothing.bytes.begin(), nothing.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
    }

    // What the new panes cannot be asked of is refused, not silently dropped.
    void rank_crossings_and_responses_refuse_what_they_cannot_be() {
        Setup pair = preset_named("sobel")->setup;
        pair.rank = Rank::Median;
        QVERIFY(!setup_fault(pair).empty());
        pair.rank.reset();
        pair.zero_crossings = 0;
        QVERIFY(!setup_fault(pair).empty());
        Setup median = preset_named("median-3")->setup;
        QVERIFY(setup_fault(median).empty());
        median.x.weights.assign(9, 0);  // no cell to rank
        QVERIFY(!setup_fault(median).empty());
        median = preset_named("median-3")->setup;
        median.zero_crossings = 0;
        QVERIFY(!setup_fault(median).empty());
        median.zero_crossings.reset();
        median.response = true;
        QVERIFY(!setup_fault(median).empty());
        Setup log = preset_named("log-5")->setup;
        log.zero_crossings = -1;
        QVERIFY(!setup_fault(log).empty());
        log.zero_crossings = 0;
        log.response = true;
        QVERIFY(setup_fault(log).empty());
    }

    void presets_follow_their_rules() {
        const char* design[] = {"design-ordinary", "design-roberts", "design-sobel", "design-mean"};
        QVERIFY(presets().size() > std::size(design));
        for (std::size_t i = 0; i < std::size(design); ++i) QCOMPARE(presets()[i].name, design[i]);
        std::set<std::string> names;
        for (const Preset& preset : presets()) {
            QVERIFY2(names.insert(preset.name).second, preset.name);
            QCOMPARE(preset_named(preset.name), &preset);
            QVERIFY2(setup_fault(preset.setup).empty(), preset.name);
            QVERIFY(preset.description && *preset.description);
        }
        QCOMPARE(preset_named("prewitt")->setup.x, preset_named("design-sobel")->setup.x);
    }
};

QTEST_APPLESS_MAIN(TestKernels)
#include "tst_kernels.moc"

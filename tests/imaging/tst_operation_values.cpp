// The kernel lab and the edge pipeline as operation values: each pane whole, each pixel as its
// pane holds it and each pixel by its own step agree everywhere, so that what the results,
// the explanation and the export read of a kind through its value is what the kind computes.
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>

#include "canny_operation.h"
#include "corners_operation.h"
#include "harris.h"
#include "lab_operation.h"
#include "mapping.h"
#include "presets.h"
#include "recorder.h"

using namespace kernels;

Q_DECLARE_METATYPE(std::shared_ptr<const kernels::OperationValue>)

namespace {

// A white w × h block at (x0, y0) on black.
Picture block(int width, int height, int x0, int y0, int w, int h) {
    Picture p(width, height, pack({0, 0, 0}));
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) p.at(x, y) = pack({255, 255, 255});
    return p;
}

Picture noisy(int w, int h, bool colour, unsigned seed) {
    std::mt19937 random(seed);
    Picture p(w, h);
    for (ColourValue& pixel : p.pixels) {
        const int v = int(random() % 256);
        pixel = colour ? pack({v, int(random() % 256), int(random() % 256)}) : pack({v, v, v});
    }
    return p;
}

// The first pixel where the three views of a pane differ, or empty.
QString disagreement(const OperationValue& operation, Role role) {
    const auto [w, h] = operation.pane_size(role);
    const std::shared_ptr<const BytePane> pane = operation.pane(role);
    if (pane->width != w || pane->height != h) return QStringLiteral("the pane's size");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ColourValue held = operation.pixel(role, x, y);
            if (pane->at(x, y) != held) return QStringLiteral("bulk at %1,%2").arg(x).arg(y);
            if (role == Role::Source) continue;
            Recorder recorder;
            if (operation.step(role, x, y, recorder) != held)
                return QStringLiteral("step at %1,%2").arg(x).arg(y);
        }
    return {};
}

}  // namespace

class TestOperationValues : public QObject {
    Q_OBJECT

private slots:
    void the_views_of_a_pane_agree_data() {
        QTest::addColumn<std::shared_ptr<const OperationValue>>("operation");
        for (const bool colour : {false, true}) {
            const auto picture = std::make_shared<const Picture>(noisy(23, 17, colour, 7));
            for (const Preset& preset : presets()) {
                Setup setup = preset.setup;
                setup.threshold = 100;
                setup.direction = setup.pair();
                setup.response = !setup.rank;
                if (!setup.pair() && !setup.rank) setup.zero_crossings = 10;
                QTest::addRow("%s, %s", preset.name, colour ? "colour" : "grey")
                    << std::shared_ptr<const OperationValue>(
                           std::make_shared<LabOperation>(setup, picture));
            }
            for (const CannySetup& setup : {CannySetup{14, 20, 50}, CannySetup{5, 1, 2}})
                QTest::addRow("pipeline σ %d, %s", setup.sigma_tenths, colour ? "colour" : "grey")
                    << std::shared_ptr<const OperationValue>(
                           std::make_shared<CannyOperation>(setup, *picture));
            // Every window and mapping, K and the threshold at their ends.
            for (const CornersSetup& setup :
                 {CornersSetup{}, CornersSetup{{5, 1, 0}, Mapping::Absolute},
                  CornersSetup{{7, 25, 100}, Mapping::Offset},
                  CornersSetup{{3, 10, 30}, Mapping::Clamp}})
                QTest::addRow("corners %d × %d, K %d, t %d, %s", setup.harris.window,
                              setup.harris.window, setup.harris.k, setup.harris.threshold,
                              colour ? "colour" : "grey")
                    << std::shared_ptr<const OperationValue>(
                           std::make_shared<CornersOperation>(setup, picture));
        }
        // The corners on the small pictures whose edges are everywhere.
        for (const auto& [name, picture] :
             {std::pair("a square", block(12, 12, 4, 4, 4, 4)),
              std::pair("one pixel", Picture(1, 1, pack({9, 9, 9}))),
              std::pair("a row one pixel high", noisy(19, 1, false, 4)),
              std::pair("a column one pixel wide", noisy(1, 13, true, 4)),
              std::pair("a diagonal", [] {
                  Picture p(9, 9, pack({0, 0, 0}));
                  for (int i = 0; i < 9; ++i) p.at(i, i) = pack({255, 255, 255});
                  return p;
              }())})
            QTest::addRow("corners on %s", name)
                << std::shared_ptr<const OperationValue>(std::make_shared<CornersOperation>(
                       CornersSetup{}, std::make_shared<const Picture>(picture)));
    }
    void the_views_of_a_pane_agree() {
        QFETCH(std::shared_ptr<const OperationValue>, operation);
        const std::vector<Role> roles = operation->roles();
        QCOMPARE(roles.front(), Role::Source);
        for (const Role role : roles)
            QVERIFY2(disagreement(*operation, role).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(
                         QString::fromUtf8(key(role).data(), int(key(role).size())),
                         disagreement(*operation, role))));
    }

    // The lab's value passes its panes on as the lab has them, and tells the threshold Otsu's
    // way chose, and only then.
    void the_lab_tells_what_it_chose() {
        const auto picture = std::make_shared<const Picture>(noisy(31, 9, false, 3));
        Setup setup = preset_named("sobel")->setup;
        setup.threshold = 40;
        const LabOperation fixed(setup, picture);
        QVERIFY(fixed.chosen().empty());
        QCOMPARE(fixed.roles(), fixed.lab().roles());
        QCOMPARE(QString(fixed.key()), QStringLiteral("lab"));
        setup.otsu = true;
        const LabOperation chosen(setup, picture);
        QVERIFY(chosen.lab().setup().threshold);
        QCOMPARE(chosen.chosen(),
                 std::vector<std::string>{"threshold " +
                                          std::to_string(*chosen.lab().setup().threshold)});
        // A response pane is its own size; the others the picture's.
        setup.response = true;
        const LabOperation response(setup, picture);
        QCOMPARE(response.pane_size(Role::ResponseGx), (std::pair{64, 64}));
        QCOMPARE(response.pane_size(Role::G), (std::pair{31, 9}));
    }

    // The pipeline's captions carry its setup and the magnitudes' scale as numbers, each in
    // the form it is written in.
    // The setup a value reports is the one it was asked for, field by field: laid over a fresh
    // setup it gives that setup back, with Otsu's choice as asked rather than the level chosen.
    void the_setup_reads_back_as_asked() {
        const auto picture = std::make_shared<const Picture>(noisy(24, 18, false, 5));
        for (const Preset& preset : presets()) {
            Setup asked = preset.setup;
            if (preset.setup.threshold) asked.otsu = true;
            const LabOperation operation(asked, picture);
            Setup read;
            for (const auto& [field, value] : operation.setup())
                static_cast<const setup_fields::LabField*>(field)->set(read, value);
            QVERIFY2(read == asked, preset.name);
        }
        CannySetup asked;
        asked.sigma_tenths = 21;
        asked.high = 70;
        const CannyOperation pipeline(asked, noisy(24, 18, false, 6));
        CannySetup read;
        read.sigma_tenths = read.low = read.high = 0;
        for (const auto& [field, value] : pipeline.setup())
            static_cast<const setup_fields::PipelineField*>(field)->set(read, value);
        QCOMPARE(read, asked);
    }

    // The corners' value shows what harris.* computes (held to numpy by the features' oracle):
    // R as harris_pane() has it, a corner in red exactly where harris_corners() finds one, and
    // each product mapped over its own range as the lab maps a sum.
    void the_corners_panes_are_harris() {
        const auto picture = std::make_shared<const Picture>(noisy(29, 21, true, 11));
        const CornersSetup setup{{5, 6, 20}, Mapping::Stretch};
        const CornersOperation value(setup, picture);
        const Buffer<std::uint8_t> grey = harris_grey(*picture);
        const HarrisMap map = harris_map(grey.data(), 29, 21, setup.harris);
        const auto r = harris_pane(map);
        const auto corners = harris_corners(map, setup.harris);
        QVERIFY(!corners.empty());
        const HarrisProducts products = harris_products(grey.data(), 29, 21);
        const auto [low, high] = std::minmax_element(products.ixy.begin(), products.ixy.end());
        const auto r_pane = value.pane(Role::CornerResponse);
        const auto marked = value.pane(Role::Corners);
        const auto ixy = value.pane(Role::Ixy);
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 29; ++x) {
                const std::size_t i = std::size_t(y * 29 + x);
                QCOMPARE(r_pane->at(x, y), pack({r[i], r[i], r[i]}));
                const bool corner = std::any_of(corners.begin(), corners.end(),
                                                [&](auto& c) { return c.x == x && c.y == y; });
                QCOMPARE(marked->at(x, y),
                         corner ? CornersOperation::mark() : pack({grey[i], grey[i], grey[i]}));
                const int b = stretched(products.ixy[i], *low, *high);
                QCOMPARE(ixy->at(x, y), pack({b, b, b}));
            }
        QCOMPARE(value.corners(), corners);
        QCOMPARE(value.chosen(),
                 std::vector<std::string>{"corners " + std::to_string(corners.size())});
        QCOMPARE(value.caption(Role::Corners).numbers[0].value, int(corners.size()));
        // The setup reads back as asked.
        CornersSetup read;
        read.harris = {7, 1, 0};
        read.mapping = Mapping::Offset;
        for (const auto& [field, v] : value.setup())
            static_cast<const setup_fields::CornersField*>(field)->set(read, v);
        QCOMPARE(read, setup);
    }

    // A white square's four corners, and nothing else, on the value's corners pane; its step
    // notes the cell's products, the window's sums, R and the verdict as harris_pixel() has them.
    void a_squares_corners_step_by_step() {
        const auto picture = std::make_shared<const Picture>(block(12, 12, 4, 4, 4, 4));
        const CornersOperation value({}, picture);
        QCOMPARE(int(value.corners().size()), 4);
        QCOMPARE(value.pixel(Role::Corners, 4, 4), CornersOperation::mark());
        QCOMPARE(value.pixel(Role::Corners, 7, 7), CornersOperation::mark());
        QCOMPARE(value.pixel(Role::Corners, 5, 4), pack({255, 255, 255}));
        Recorder recorder;
        QCOMPARE(value.step(Role::Corners, 5, 4, recorder), pack({255, 255, 255}));
        QCOMPARE(recorder.reads.size(), std::size_t(9));
        std::vector<Recorder::Quantity> kinds;
        for (const auto& c : recorder.steps) kinds.push_back(c.what);
        using Q = Recorder::Quantity;
        QCOMPARE(kinds, (std::vector{Q::HarrisCell, Q::HarrisWindow, Q::HarrisResponse,
                                     Q::HarrisVerdict}));
        const Buffer<std::uint8_t> grey = harris_grey(*picture);
        const HarrisPixel p = harris_pixel(grey.data(), 12, 12, 5, 4, {}, value.map().largest);
        QCOMPARE(recorder.steps[1].wide,
                 (std::vector<std::int64_t>{p.sums.sxx, p.sums.syy, p.sums.sxy}));
        QCOMPARE(recorder.steps[2].wide,
                 (std::vector<std::int64_t>{p.determinant, p.trace, p.response}));
        QCOMPARE(recorder.steps[3].operands,
                 (std::vector<int>{int(HarrisVerdict::Beaten), 4, 4, 1}));
        QCOMPARE(recorder.steps[3].result, 0);
        const HarrisGradient g = harris_gradient(grey.data(), 12, 12, 5, 4);
        QCOMPARE(recorder.steps[0].operands, (std::vector<int>{5, 4, g.ix, g.iy}));
        // R's step ends in the byte shown.
        Recorder r;
        value.step(Role::CornerResponse, 4, 4, r);
        QCOMPARE(r.steps.back().what, Q::HarrisShown);
        QCOMPARE(r.steps.back().result, 255);
    }

    // The R pane's byte by itself is harris_pane()'s, at the halves and at the largest R a
    // 7 × 7 window can reach.
    void the_r_byte_is_the_panes() {
        for (const std::int64_t largest :
             {std::int64_t(1), std::int64_t(510), std::int64_t(1021), std::int64_t(779'999'999),
              std::int64_t(300) * 50'979'600 * 50'979'600})
            for (const std::int64_t v : {std::int64_t(-5), std::int64_t(0), largest / 510,
                                         largest / 2, largest / 2 + 1, largest - 1, largest}) {
                HarrisMap map;
                map.width = 1;
                map.height = 1;
                map.response.resize(1);
                map.response[0] = v;
                map.largest = largest;
                QCOMPARE(harris_byte(v, largest), int(harris_pane(map)[0]));
            }
        QCOMPARE(harris_byte(7, 0), 0);
    }

    void the_pipeline_captions_carry_their_numbers() {
        using Form = Caption::Number::Form;
        const CannySetup setup{17, 30, 90};
        const Caption smoothed = canny_caption(Role::Smoothed, setup, 452.5);
        QCOMPARE(QString(smoothed.text), QStringLiteral("Smoothed (σ %1)"));
        QCOMPARE(smoothed.numbers.size(), std::size_t(1));
        QCOMPARE(smoothed.numbers[0].form, Form::Tenths);
        QCOMPARE(smoothed.numbers[0].value, 17);
        const Caption thinned = canny_caption(Role::Thinned, setup, 452.5);
        QCOMPARE(thinned.numbers[0].form, Form::Scale);
        QCOMPARE(thinned.numbers[0].value, 453);  // rounded, halves away from zero
        const Caption thresholds = canny_caption(Role::Thresholds, setup, 452.5);
        QCOMPARE(thresholds.numbers.size(), std::size_t(2));
        QCOMPARE(thresholds.numbers[1].value, 90);
        QVERIFY(canny_caption(Role::Edges, setup, 452.5).numbers.empty());
        QCOMPARE(QString(canny_caption(Role::Edges, setup, 0).context),
                 QStringLiteral("EdgePipeline"));
        QVERIFY(!lab_caption(Role::Gx).context);  // the gradient's names are not translated
        QCOMPARE(QString(lab_caption(Role::Gx).text), QStringLiteral("Gx"));
    }
};

QTEST_GUILESS_MAIN(TestOperationValues)
#include "tst_operation_values.moc"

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
#include "noisy_picture.h"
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
            for (const CannySetup& setup :
                 {CannySetup{14, 20, 50}, CannySetup{5, 1, 2}, CannySetup{14, 20, 50, true},
                  CannySetup{5, 1, 2, true, 3, 2}})
                QTest::addRow("pipeline σ %d%s, %s", setup.sigma_tenths,
                              setup.hough ? " with lines" : "", colour ? "colour" : "grey")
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
        asked.hough = true;
        asked.votes = 7;
        asked.lines = 3;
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

    // The lines' panes are the pipeline's only where its setup asks for them.
    void the_lines_come_only_when_asked() {
        const Picture picture = noisy(21, 13, false, 4);
        const CannyOperation edges({}, picture);
        QCOMPARE(edges.roles(), Canny::roles());
        QVERIFY(!edges.lines());
        QCOMPARE(edges.pane_size(Role::Accumulator), (std::pair{0, 0}));
        QCOMPARE(edges.pane_size(Role::Lines), (std::pair{0, 0}));
        CannySetup asked;
        asked.hough = true;
        const CannyOperation lines(asked, picture);
        std::vector<Role> roles = Canny::roles();
        roles.insert(roles.end(), {Role::Accumulator, Role::Lines});
        QCOMPARE(lines.roles(), roles);
        QCOMPARE(lines.pane_size(Role::Accumulator), (std::pair{180, 2 * (21 + 13) + 1}));
        QCOMPARE(lines.pane_size(Role::Lines), (std::pair{21, 13}));
        // The stages before are the same with the lines or without.
        for (const Role role : Canny::roles())
            QVERIFY(lines.pane(role)->bytes == edges.pane(role)->bytes);
        using Form = Caption::Number::Form;
        const Caption votes = lines.caption(Role::Accumulator);
        QCOMPARE(QString(votes.text), QStringLiteral("Accumulator (%1)"));
        QCOMPARE(votes.numbers[0].form, Form::Scale);
        QCOMPARE(votes.numbers[0].value, lines.lines()->accumulator.largest);
        QCOMPARE(lines.caption(Role::Lines).numbers[0].value, int(lines.lines()->kept.size()));
    }

    // A vertical step's edge is one column: its line is θ 0° at that column, every pixel of the
    // column votes there, each by its own sum, and the lines pane draws the column alone.
    void a_steps_edge_is_one_line() {
        constexpr int w = 20, h = 12;
        Picture picture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.pixels[std::size_t(y * w + x)] = x < 10 ? 0 : 0xFFFFFF;
        CannySetup asked;
        asked.hough = true;
        const CannyOperation operation(asked, picture);
        int column = -1;
        for (int x = 0; x < w; ++x)
            if (operation.canny().edge(x, 5)) column = x;
        QVERIFY(column >= 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) QCOMPARE(operation.canny().edge(x, y), x == column);
        const CannyOperation::Lines& lines = *operation.lines();
        QCOMPARE(lines.accumulator.largest, h);
        QCOMPARE(lines.least, h / 2);
        // The same line at θ near 180° and ρ −column comes first, row by row: both are kept.
        const auto line = std::find(lines.kept.begin(), lines.kept.end(), HoughLine{0, column, h});
        QVERIFY(line != lines.kept.end());
        QVERIFY(std::any_of(lines.kept.begin(), line,
                            [&](const HoughLine& l) { return l.rho == -column && l.votes == h; }));
        const int place = int(line - lines.kept.begin());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const ColourValue drawn = operation.pixel(Role::Lines, x, y);
                if (hough_line_through(x, y, lines.kept) < 0)
                    QCOMPARE(drawn, picture.pixels[std::size_t(y * w + x)]);
                else
                    QCOMPARE(drawn, hough::LineColour);
            }
        QCOMPARE(operation.pixel(Role::Lines, column, 3), hough::LineColour);

        const int reach = w + h;
        Recorder cell;
        QCOMPARE(operation.step(Role::Accumulator, 0, column + reach, cell), pack({255, 255, 255}));
        using Q = Recorder::Quantity;
        QCOMPARE(cell.steps.size(), std::size_t(1 + 5 + 1));
        QCOMPARE(cell.steps.front().what, Q::HoughCell);
        QCOMPARE(cell.steps.front().operands, (std::vector<int>{0, column, h, h, 5}));
        for (int i = 0; i < 5; ++i) {
            const Recorder::Computation& vote = cell.steps[std::size_t(1 + i)];
            QCOMPARE(vote.what, Q::HoughVote);
            QCOMPARE(vote.operands, (std::vector<int>{column, i, 0, 4096, 0, column * 4096}));
            QCOMPARE(vote.result, column);
            QCOMPARE(cell.reads[std::size_t(i)].pane, Role::Edges);
            QCOMPARE(cell.reads[std::size_t(i)].y, float(i));
        }
        QCOMPARE(cell.steps.back().what, Q::HoughPeak);
        QCOMPARE(cell.steps.back().result, 1);
        QCOMPARE(cell.steps.back().operands[2], 0);  // a line
        QCOMPARE(cell.steps.back().operands[6], place);

        // θ 1° beside it: beaten by the line before it, or by the count.
        Recorder beside;
        operation.step(Role::Accumulator, 1, column + reach, beside);
        const std::vector<int>& peak = beside.steps.back().operands;
        const int votes = lines.accumulator.at(1, column);
        QCOMPARE(peak[1], votes);
        QCOMPARE(peak[2], votes < lines.least ? 1 : votes < h ? 2 : 3);
        if (votes >= lines.least)
            QCOMPARE(std::vector<int>(peak.begin() + 3, peak.begin() + 6),
                     (std::vector<int>{0, column, h}));

        Recorder pixel;
        QCOMPARE(operation.step(Role::Lines, column, 7, pixel), hough::LineColour);
        // The first kept line through it is told, whichever of the two it is.
        const int through = hough_line_through(column, 7, lines.kept);
        const HoughLine& first = lines.kept[std::size_t(through)];
        QCOMPARE(pixel.steps.front().what, Q::HoughVote);
        QCOMPARE(pixel.steps.front().result, first.rho);
        QCOMPARE(pixel.steps.front().operands[5], hough_sum(column, 7, first.theta));
        QCOMPARE(pixel.steps.back().what, Q::HoughLinePixel);
        QCOMPARE(pixel.steps.back().operands[1], through);
        QCOMPARE(pixel.steps.back().operands[2], first.theta);
        Recorder off;
        operation.step(Role::Lines, column + 2, 7, off);
        QCOMPARE(off.steps.size(), std::size_t(1));
        QCOMPARE(off.steps.back().operands[1], -1);
        QCOMPARE(off.steps.back().operands[5], 255);
        // Outside either pane: nothing.
        QCOMPARE(operation.pixel(Role::Accumulator, 180, 0), NoPixel);
        QCOMPARE(operation.pixel(Role::Lines, w, 0), NoPixel);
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

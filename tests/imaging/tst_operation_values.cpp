// The kernel lab and the edge pipeline as operation values: each pane whole, each pixel as its
// pane holds it and each pixel by its own step agree everywhere, so that what the results,
// the explanation and the export read of a kind through its value is what the kind computes.
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>

#include "canny_operation.h"
#include "lab_operation.h"
#include "presets.h"
#include "recorder.h"

using namespace kernels;

Q_DECLARE_METATYPE(std::shared_ptr<const kernels::OperationValue>)

namespace {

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
            for (const CannySetup& setup :
                 {CannySetup{14, 20, 50}, CannySetup{5, 1, 2}, CannySetup{14, 20, 50, true},
                  CannySetup{5, 1, 2, true, 3, 2}})
                QTest::addRow("pipeline σ %d%s, %s", setup.sigma_tenths,
                              setup.hough ? " with lines" : "", colour ? "colour" : "grey")
                    << std::shared_ptr<const OperationValue>(
                           std::make_shared<CannyOperation>(setup, *picture));
        }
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

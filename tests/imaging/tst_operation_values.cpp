// The kernel lab and the edge pipeline as operation values: each pane whole, each pixel as its
// pane holds it and each pixel by its own step agree everywhere, so that what the results,
// the explanation and the export read of a kind through its value is what the kind computes.
#include <QTest>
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
            for (const CannySetup& setup : {CannySetup{14, 20, 50}, CannySetup{5, 1, 2}})
                QTest::addRow("pipeline σ %d, %s", setup.sigma_tenths, colour ? "colour" : "grey")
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
        const CannyOperation pipeline(asked, noisy(24, 18, false, 6));
        CannySetup read;
        read.sigma_tenths = read.low = read.high = 0;
        for (const auto& [field, value] : pipeline.setup())
            static_cast<const setup_fields::PipelineField*>(field)->set(read, value);
        QCOMPARE(read, asked);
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

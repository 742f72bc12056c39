// The edge pipeline through its real widgets: its panes are the stages' arithmetic, a threshold
// edit shows at once, Run plays the stages and the spreading edges, a kept and a dropped weak
// pixel explain themselves, and the window is reached and left as a learner would.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "canny.h"
#include "canny_operation.h"
#include "edge_pipeline.h"
#include "explain_aids.h"
#include "explain_panel.h"
#include "explanation.h"
#include "fixtures.h"
#include "form1.h"
#include "key_order.h"
#include "language.h"
#include "pane_images.h"
#include "patterns.h"
#include "program_flow.h"
#include "results.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

std::vector<Role> results_roles(const kernels::CannySetup& setup) {
    return kernels::canny_roles(setup);
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

kernels::Picture picture_of(const QImage& image) {
    kernels::Picture p(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            p.at(x, y) = kernels::pack({qRed(c), qGreen(c), qBlue(c)});
        }
    return p;
}

QImage image_of(const kernels::Picture& p) {
    QImage image(p.width, p.height, QImage::Format_RGB32);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto [r, g, b] = channels_of(p.at(x, y));
            image.setPixel(x, y, qRgb(r, g, b));
        }
    return image;
}

// The column where row y's thinned edge stands.
int crest(const kernels::Canny& canny, int y) {
    int x = 0;
    while (x < canny.width() - 1 && canny.thinned(x, y) == 0) ++x;
    return x;
}

// An edge brighter down the picture: strong below, weak above.
QImage growing_edge() {
    QImage image(226, 226, QImage::Format_RGB32);
    for (int y = 0; y < 226; ++y)
        for (int x = 0; x < 226; ++x) image.setPixel(x, y, x < 113 ? qRgb(0, 0, 0) : qRgb(y, y, y));
    return image;
}

// The vote rule worked here again from the cosine itself: C and S rounded half away from zero,
// ρ = ⌊(x · C + y · S + 2048) / 4096⌋.
int voted_rho(int x, int y, int theta) {
    const double pi = std::acos(-1.0);
    const long c = std::lround(4096 * std::cos(theta * pi / 180));
    const long s = std::lround(4096 * std::sin(theta * pi / 180));
    return int(std::floor(double(x * c + y * s + 2048) / 4096));
}

// A picture large enough to be computed away from the event loop, with straight edges in it: a
// bright frame and a diagonal band over a faint texture.
QImage large_with_lines(int shift) {
    QImage large(900, 700, QImage::Format_Grayscale8);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 900; ++x) {
            const bool frame = x >= 150 + shift && x < 700 && y >= 120 && y < 560 + shift;
            const bool band = std::abs(x - y - 60 - shift) < 25;
            large.scanLine(y)[x] = uchar((frame ? 160 : 20) + (band ? 80 : 0) + (x * y) % 7);
        }
    return large;
}

}  // namespace

class TestEdgePipeline : public QObject {
    Q_OBJECT

private slots:
    // Zoomed in, the direction pane writes each pixel's sector as its angle; a pixel of no
    // gradient, a dash.
    void the_direction_pane_writes_sectors() {
        QImage step(60, 60, QImage::Format_RGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                step.setPixel(x, y, x < 30 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        EdgePipeline pipeline;
        pipeline.Show();
        pipeline.set_source(step);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 20000);
        const PictureBox& direction = *pipeline.pane(Role::Direction);
        QCOMPARE(direction.written_value({30, 30}), QStringLiteral("0°"));
        QCOMPARE(direction.written_value({5, 30}), QStringLiteral("–"));
    }

    // A large picture's stages are computed away from the event loop, and once drawn they are
    // the stages of the setup as it stood after the last edit, at the picture's own size.
    void a_large_picture_never_holds_the_window() {
        const QImage large = picture::large_board();
        EdgePipeline pipeline;
        pipeline.Show();
        pipeline.set_sources(patterns::photograph(), large);
        QCOMPARE(pipeline.windowTitle(), QStringLiteral("Edge pipeline (computing…)"));
        pipeline.high_box().setValue(80);  // while it computes
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 20000);
        QCOMPARE(pipeline.setup().high, 80);
        const auto expected = Results::of_canny(pipeline.setup(), large);
        for (const Role role : pipeline.roles())
            QVERIFY2(expected->image(role).convertToFormat(QImage::Format_RGB32) ==
                         pipeline.pane(role)->image().convertToFormat(QImage::Format_RGB32),
                     qPrintable(role_key(role)));
    }

    // Edits while a large picture is computed are merged into one computation, of the last, a
    // threshold's keeping the stages before it: one more result after the picture's, and it is
    // the last edit's. Every stage's pane holds a byte a pixel, the source the picture itself.
    void a_burst_of_edits_is_computed_once_data() {
        QTest::addColumn<bool>("sigma");
        QTest::addColumn<int>("edits");
        QTest::newRow("high, 3 edits") << false << 3;
        QTest::newRow("high, 12 edits") << false << 12;
        QTest::newRow("σ, 6 edits") << true << 6;
    }
    void a_burst_of_edits_is_computed_once() {
        QFETCH(bool, sigma);
        QFETCH(int, edits);
        QImage large(900, 700, QImage::Format_RGB32);
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 900; ++x) {
                const int v = ((x / 40 + y / 30) % 2) * 150 + (x * y) % 23;
                large.setPixel(x, y, qRgb(v, v / 2, 255 - v));
            }
        EdgePipeline pipeline;
        pipeline.Show();
        pipeline.set_sources(patterns::photograph(), large);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 20000);
        QSignalSpy redrawn(&pipeline, &PaneWindow::redrawn);
        for (int i = 0; i < edits; ++i) {
            if (sigma)
                pipeline.sigma_box().setValue(1.0 + 0.1 * (i + 1));
            else
                pipeline.high_box().setValue(60 + i);
        }
        QCOMPARE(pipeline.windowTitle(), QStringLiteral("Edge pipeline (computing…)"));
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 20000);
        QCOMPARE(redrawn.count(), 2);
        const auto expected = Results::of_canny(pipeline.setup(), large);
        for (const Role role : pipeline.roles())
            QVERIFY2(expected->image(role).convertToFormat(QImage::Format_RGB32) ==
                         pipeline.pane(role)->image().convertToFormat(QImage::Format_RGB32),
                     qPrintable(role_key(role)));
        QCOMPARE(pipeline.pane(Role::Source)->image().constBits(), large.constBits());
        for (const Role role : pipeline.roles())
            if (role != Role::Source) QCOMPARE(pipeline.pane(role)->image().depth(), 8);
    }

    void cleanup() { SetDoEventsHook({}); }

    // The pipeline repeats the edge pixel: a read below the picture says so, with the value it
    // used, in the panel's lines and in the JSON; the gradient's reads of the smoothed pane too.
    void reads_outside_name_the_edge_pixel_repeated() {
        EdgePipeline pipeline;
        pipeline.set_source(picture::ramp());
        pipeline.set_setup({20, 20, 50});
        const auto smoothed = explain(pipeline, Role::Smoothed, 76, 225);
        const QString lines = language::without_embeddings(smoothed->lines().join('\n'));
        QVERIFY2(lines.contains("(76, 226) is outside the picture: the edge pixel repeated, "
                                "(76, 225) is read: 76"),
                 qPrintable(lines));
        QVERIFY(!lines.contains("white"));
        const QString json = to_json(*smoothed);
        QVERIFY2(json.contains("\"border\":\"replicate\""), qPrintable(json));
        QVERIFY(json.contains("\"from\":[76,225]"));

        const auto magnitude = explain(pipeline, Role::Magnitude, 0, 10);
        const QString gradient = language::without_embeddings(magnitude->lines().join('\n'));
        QVERIFY2(gradient.contains("(-1, 9) is outside the picture: the edge pixel repeated, "
                                   "(0, 9) is read: "),
                 qPrintable(gradient));
    }

    // A thinned pixel shows the three magnitudes it compares, its own among them, each cell with
    // the same one decimal as the comparison in the text.
    void a_thinned_pixel_shows_its_three_magnitudes() {
        EdgePipeline pipeline;
        pipeline.set_source(growing_edge());
        pipeline.set_setup({14, 20, 50});
        const int y = 150;
        kernels::Canny canny({14, 20, 50}, picture_of(growing_edge()));
        const int x = crest(canny, y);
        const auto e = explain(pipeline, Role::Thinned, x, y);
        QCOMPARE(int(e->inputs.size()), 3);
        QCOMPARE(e->inputs[0].x, x);
        QCOMPARE(e->inputs[0].y, y);
        const QString lines = language::without_embeddings(e->lines().join('\n'));
        for (const auto& input : e->inputs) {
            QVERIFY(input.real.has_value());
            QVERIFY2(lines.contains(QString::number(*input.real, 'f', 1)), qPrintable(lines));
        }
    }

    // The stages computed without a window are the window's, pane for pane and pixel for pixel.
    void results_without_a_window_are_the_windows() {
        for (const kernels::CannySetup setup :
             {kernels::CannySetup{14, 20, 50}, kernels::CannySetup{30, 5, 12}}) {
            EdgePipeline pipeline;
            pipeline.set_source(patterns::photograph());
            pipeline.set_setup(setup);
            pipeline.Show();
            const auto results = Results::of_canny(setup, patterns::photograph());
            for (const Role role : pipeline.roles()) {
                // The same pixels; a grey stage is written at one byte a pixel.
                QCOMPARE(results->image(role).convertToFormat(QImage::Format_RGB32),
                         pipeline.pane(role)->image());
                QCOMPARE(results->caption(role), pipeline.caption(role));
                if (role == Role::Source) continue;
                for (const QPoint at : {QPoint(0, 0), QPoint(76, 225), QPoint(113, 40)})
                    QCOMPARE(to_json(*explain(*results, role, at.x(), at.y())),
                             to_json(*explain(pipeline, role, at.x(), at.y())));
            }
        }
    }

    void the_panes_are_the_stages_live_and_after_run() {
        const QImage disc = patterns::find("disc")->make();
        EdgePipeline pipeline;
        pipeline.set_source(disc);
        pipeline.Show();
        const kernels::Canny canny({14, 20, 50}, picture_of(disc));
        for (const Role role : pipeline.roles())
            QCOMPARE(pipeline.pane(role)->image(), image_of(canny.pane(role)));
        pipeline.run();
        QVERIFY(pipeline.progress().complete);
        for (const Role role : pipeline.roles())
            QCOMPARE(pipeline.pane(role)->image(), image_of(canny.pane(role)));
    }

    // The lines are a choice: off, the window is as it was; on, two panes more, equal to the
    // export's before a run and after it, following the least votes and the most lines, and
    // explained as the export explains them.
    void the_lines_are_a_choice() {
        const QImage disc = patterns::find("disc")->make();
        EdgePipeline pipeline;
        pipeline.set_source(disc);
        pipeline.Show();
        QCOMPARE(pipeline.roles(), kernels::Canny::roles());
        QVERIFY(!pipeline.lines_box().isChecked());
        QVERIFY(!pipeline.pane(Role::Accumulator));
        QSignalSpy changed(&pipeline, &PaneWindow::panes_changed);
        pipeline.lines_box().setChecked(true);
        QVERIFY(pipeline.setup().hough);
        QCOMPARE(changed.count(), 1);
        const auto same_as_export = [&](const kernels::CannySetup& setup) {
            const auto results = Results::of_canny(setup, disc);
            for (const Role role : {Role::Accumulator, Role::Lines}) {
                QVERIFY(pipeline.pane(role));
                QCOMPARE(pipeline.pane(role)->image().convertToFormat(QImage::Format_RGB32),
                         results->image(role).convertToFormat(QImage::Format_RGB32));
                QCOMPARE(pipeline.caption(role), results->caption(role));
            }
        };
        QCOMPARE(pipeline.roles(), results_roles(pipeline.setup()));
        same_as_export(pipeline.setup());
        pipeline.most_lines_box().setValue(2);
        pipeline.votes_on().setChecked(true);
        pipeline.votes_box().setValue(30);
        QCOMPARE(pipeline.setup().lines, 2);
        QCOMPARE(pipeline.setup().votes, 30);
        same_as_export(pipeline.setup());
        const auto cell = explain(pipeline, Role::Accumulator, 0, 452);
        QVERIFY(cell && cell->state == Explanation::State::Computed);
        QVERIFY2(cell->lines().first().contains("ρ"), qPrintable(cell->lines().first()));
        // Run fills the accumulator as the edge pixels vote, and ends where the edit stands.
        bool voting = false, partly = false;
        SetDoEventsHook([&] {
            if (pipeline.progress().target != pipeline.pane(Role::Accumulator)) return;
            voting = true;
            if (pipeline.progress().row == 120) {
                const auto now = explain(pipeline, Role::Accumulator, 0, 452);
                partly = now && now->state == Explanation::State::NotYet;
            }
        });
        pipeline.run();
        SetDoEventsHook({});
        QVERIFY(voting && partly);
        same_as_export(pipeline.setup());
        pipeline.lines_box().setChecked(false);
        QCOMPARE(pipeline.roles(), kernels::Canny::roles());
        QCOMPARE(changed.count(), 2);
    }

    // An edge pixel shown by the explanation, hovered or pinned, has its curve marked over the
    // accumulator: its cell in every column, by the vote rule. Not for a pixel that is no edge,
    // nor another pane's, nor with the lines off; the accumulator's pixels stay the votes.
    void an_edge_pixels_curve_is_marked_data() {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("on_edge");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("an edge pixel, hovered") << true << true << false;
        QTest::newRow("an edge pixel, pinned") << true << true << true;
        QTest::newRow("no edge") << true << false << false;
        QTest::newRow("the lines off") << false << true << false;
    }
    void an_edge_pixels_curve_is_marked() {
        QFETCH(bool, lines);
        QFETCH(bool, on_edge);
        QFETCH(bool, pinned);
        EdgePipeline pipeline;
        pipeline.set_source(picture::vertical_step(30));
        pipeline.lines_box().setChecked(lines);
        pipeline.Show();
        KeyOrder keys(nullptr);
        ExplainAids aids(pipeline, keys);
        PictureBox& edges = *pipeline.pane(Role::Edges);
        // Row 40's edge pixel, where the step's edge is thinned to.
        const QImage shown = edges.image();
        int edge_x = 0;
        while (edge_x < shown.width() && qGray(shown.pixel(edge_x, 40)) == 0) ++edge_x;
        QVERIFY(edge_x > 0 && edge_x < shown.width());
        const QPoint at(on_edge ? edge_x : edge_x + 20, 40);
        PictureBox* accumulator = lines ? pipeline.pane(Role::Accumulator) : nullptr;
        const QImage votes = accumulator ? accumulator->image() : QImage();
        const QImage unmarked = accumulator ? accumulator->grab().toImage() : QImage();
        aids.point_at(edges, at);
        if (pinned) {
            aids.pin();
            // The pointer wanders over a pixel of no edge and off the pane, the pixel pinned.
            const QPointF off = edges.rect_of_pixel(at + QPoint(20, 0)).center();
            QMouseEvent move(QEvent::MouseMove, off, edges.mapToGlobal(off), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edges, &move);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&edges, &leave);
        }
        if (!lines || !on_edge) {
            QVERIFY(pipeline.curve().empty());
            return;
        }
        const int reach = 2 * 226;
        QCOMPARE(int(pipeline.curve().size()), kernels::hough::Angles);
        for (int theta = 0; theta < kernels::hough::Angles; ++theta)
            QCOMPARE(pipeline.curve()[std::size_t(theta)],
                     QPoint(theta, voted_rho(at.x(), at.y(), theta) + reach));
        QCOMPARE(accumulator->image(), votes);
        QVERIFY(accumulator->grab().toImage() != unmarked);
        // Moving on to another pane, or letting go of the pinned pixel, takes the mark away.
        if (pinned)
            aids.unpin();
        else
            aids.point_at(*pipeline.pane(Role::Thinned), at);
        QVERIFY(pipeline.curve().empty());
        QCOMPARE(accumulator->grab().toImage(), unmarked);
        // The lines turned off take it away too.
        aids.point_at(edges, at);
        QVERIFY(!pipeline.curve().empty());
        pipeline.lines_box().setChecked(false);
        QVERIFY(pipeline.curve().empty());
    }

    // A large picture's lines are found away from the event loop with its stages: the loop runs
    // on meanwhile, and they arrive equal to the export's, of the last edit or picture where one
    // came while they were computed.
    void a_large_pictures_lines_arrive_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("nothing") << QString();
        QTest::newRow("the most lines edited") << QString("lines");
        QTest::newRow("the least votes edited") << QString("votes");
        QTest::newRow("another picture") << QString("picture");
    }
    void a_large_pictures_lines_arrive() {
        QFETCH(QString, meanwhile);
        EdgePipeline pipeline;
        pipeline.Show();
        pipeline.lines_box().setChecked(true);
        QImage large = large_with_lines(0);
        pipeline.set_sources(patterns::photograph(), large);
        QCOMPARE(pipeline.windowTitle(), QStringLiteral("Edge pipeline (computing…)"));
        if (meanwhile == "lines") {
            pipeline.most_lines_box().setValue(3);
        } else if (meanwhile == "votes") {
            pipeline.votes_on().setChecked(true);
            pipeline.votes_box().setValue(150);
        } else if (meanwhile == "picture") {
            large = large_with_lines(40);
            pipeline.set_sources(patterns::photograph(), large);
        }
        int ticks = 0;
        QTimer beat;
        beat.setInterval(0);
        connect(&beat, &QTimer::timeout, &pipeline, [&ticks] { ++ticks; });
        beat.start();
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 60000);
        beat.stop();
        QVERIFY(ticks > 0);
        const auto expected = Results::of_canny(pipeline.setup(), large);
        QCOMPARE(pipeline.roles(), results_roles(pipeline.setup()));
        for (const Role role : pipeline.roles()) {
            QVERIFY2(expected->image(role).convertToFormat(QImage::Format_RGB32) ==
                         pipeline.pane(role)->image().convertToFormat(QImage::Format_RGB32),
                     qPrintable(role_key(role)));
            QCOMPARE(pipeline.caption(role), expected->caption(role));
        }
        QCOMPARE(pipeline.pane(Role::Accumulator)->drawingArea(),
                 QSize(kernels::hough::Angles, 2 * (900 + 700) + 1));
        // Shown as they were made away from the loop, in the fewest bytes, not drawn again on it.
        QCOMPARE(pipeline.pane(Role::Accumulator)->image().depth(), 8);
        QCOMPARE(pipeline.pane(Role::Lines)->image().depth(), 24);
        // Explained as the export explains them.
        for (const QPoint at : {QPoint(45, 1600), QPoint(0, 1750)})
            QCOMPARE(to_json(*explain(*expected, Role::Accumulator, at.x(), at.y())),
                     to_json(*explain(pipeline, Role::Accumulator, at.x(), at.y())));
    }

    // Shown smaller than its picture, the lines pane keeps every kept line in sight: each is
    // traced over it, one screen pixel wide, all along its length.
    void shrunk_lines_stay_in_sight() {
        EdgePipeline pipeline;
        pipeline.Show();
        pipeline.lines_box().setChecked(true);
        const QImage large = large_with_lines(0);
        pipeline.set_sources(patterns::photograph(), large);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline.windowTitle() == QStringLiteral("Edge pipeline"), 60000);
        const kernels::Canny canny(pipeline.setup(), pane_images::to_picture(large));
        const auto lines = kernels::canny_lines(canny);
        QVERIFY(lines->kept.size() >= 2);
        PictureBox& pane = *pipeline.pane(Role::Lines);
        const double scale = pane.scale();
        QVERIFY(scale < 0.5);
        // Along its longer side, a line the width of the picture crosses that many screen pixels.
        double expected = 0;
        for (const kernels::HoughLine& line : lines->kept) {
            const bool steep =
                std::abs(kernels::hough_sin(line.theta)) < std::abs(kernels::hough_cos(line.theta));
            int on = 0;
            for (int along = 0; along < (steep ? 700 : 900); ++along) {
                for (int across = 0; across < (steep ? 900 : 700); ++across) {
                    const int x = steep ? across : along, y = steep ? along : across;
                    if (kernels::hough_rho(x, y, line.theta) == line.rho) {
                        ++on;
                        break;
                    }
                }
            }
            expected += on * scale;
        }
        const QImage shown = pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
            }
        QVERIFY2(red >= 0.8 * expected, qPrintable(QString("%1 red of %2").arg(red).arg(expected)));
    }

    // σ, low and high are views of the setup both ways: shown one over another, each setup is
    // read back as it was, at the ends of their ranges too, and the slider follows σ.
    void the_controls_show_and_give_back_a_setup() {
        EdgePipeline pipeline;
        pipeline.set_source(picture::uniform(10));
        auto* slider = pipeline.findChild<QSlider*>();
        QVERIFY(slider);
        QCOMPARE(slider->value(), kernels::CannySetup{}.sigma_tenths);
        for (const kernels::CannySetup& setup : std::initializer_list<kernels::CannySetup>{
                 {5, 1, 1500}, {30, 1499, 1500}, {17, 30, 80}, {14, 20, 50}, {29, 60, 7}}) {
            pipeline.set_setup(setup);
            QCOMPARE(pipeline.setup() == setup, true);
            QCOMPARE(slider->value(), setup.sigma_tenths);
            emit pipeline.low_box().valueChanged(pipeline.low_box().value());  // read again
            QCOMPARE(pipeline.setup() == setup, true);
        }
        slider->setValue(22);
        QCOMPARE(pipeline.setup().sigma_tenths, 22);
        QCOMPARE(pipeline.sigma_box().value(), 2.2);
    }

    void a_threshold_edit_shows_at_once() {
        EdgePipeline pipeline;
        pipeline.set_source(growing_edge());
        pipeline.Show();
        const QImage before = pipeline.pane(Role::Edges)->image();
        const QImage smoothed = pipeline.pane(Role::Smoothed)->image();
        pipeline.high_box().setValue(300);
        pipeline.low_box().setValue(150);  // the faint upper part of the edge goes
        QVERIFY(pipeline.pane(Role::Edges)->image() != before);
        QCOMPARE(pipeline.pane(Role::Smoothed)->image(), smoothed);
        pipeline.low_box().setValue(pipeline.high_box().value() + 1);  // not below high: refused
        QCOMPARE(pipeline.setup().low, pipeline.high_box().value() + 1);
        pipeline.sigma_box().setValue(2.5);
        QCOMPARE(pipeline.setup().sigma_tenths, 25);
    }

    // A value is computed once it is whole: typing 150 passes through 1 and 15, which are
    // never computed; Enter computes it, and the caption shows what was computed.
    void a_half_typed_value_is_not_computed() {
        EdgePipeline pipeline;
        pipeline.set_source(growing_edge());
        pipeline.Show();
        pipeline.high_box().setValue(300);
        const QString caption = pipeline.caption(Role::Thresholds);
        QSpinBox& low = pipeline.low_box();
        low.setFocus();
        low.selectAll();
        QTest::keyClicks(&low, "150");
        QCOMPARE(pipeline.caption(Role::Thresholds), caption);  // 1 and 15 were not computed
        QTest::keyClick(&low, Qt::Key_Return);
        QCOMPARE(pipeline.setup().low, 150);
        QVERIFY2(pipeline.caption(Role::Thresholds).contains("150"),
                 qPrintable(pipeline.caption(Role::Thresholds)));
    }

    // Run draws the stages one after another, row by row, and the edges as they spread.
    void run_plays_the_stages_and_the_spread() {
        EdgePipeline pipeline;
        pipeline.set_source(patterns::find("disc")->make());
        pipeline.Show();
        int rows = 0;
        bool in_edges = false, partly = false;
        SetDoEventsHook([&] {
            ++rows;
            if (pipeline.progress().target != pipeline.pane(Role::Edges)) return;
            in_edges = true;
            if (pipeline.progress().row == 0) {
                // The first chunk of the spread is drawn, and not all of it.
                const QImage now = pipeline.pane(Role::Edges)->image();
                int white = 0;
                for (int y = 0; y < 226; ++y)
                    for (int x = 0; x < 226; ++x) white += now.pixel(x, y) == qRgb(255, 255, 255);
                partly = white == 64;
            }
        });
        pipeline.run();
        QVERIFY(in_edges && partly);
        QVERIFY(rows > 5 * 226);
    }

    void a_kept_and_a_dropped_weak_pixel() {
        EdgePipeline pipeline;
        pipeline.set_source(growing_edge());
        pipeline.Show();
        const kernels::Canny probe({14, 20, 50}, picture_of(growing_edge()));
        const int x = crest(probe, 40);
        const int top = int(probe.thinned(x, 40)),
                  bottom = int(probe.thinned(crest(probe, 200), 200));
        pipeline.set_setup({14, top - 1, bottom - 1});
        const auto kept = explain(pipeline, Role::Edges, x, 40);
        QVERIFY(kept);
        QCOMPARE(*kept->result, (Explanation::Channels{255, 255, 255}));
        QVERIFY2(kept->lines().join(' ').contains("weak, kept"),
                 qPrintable(kept->lines().join(' ')));
        QVERIFY(kept->inputs.size() > 2);
        QCOMPARE(kept->inputs.front().pane, Role::Edges);

        pipeline.set_setup({14, int(probe.thinned(crest(probe, 120), 120)), bottom - 1});
        const auto none = explain(pipeline, Role::Edges, x, 40);
        QCOMPARE(*none->result, (Explanation::Channels{0, 0, 0}));
        QVERIFY(none->lines().join(' ').contains("no edge"));

        const auto thinned = explain(pipeline, Role::Thinned, x, 40);
        QVERIFY2(thinned->lines().join(' ').contains(": kept"),
                 qPrintable(thinned->lines().join(' ')));
        for (const Role role : pipeline.roles()) {
            if (role == Role::Source) continue;
            const auto e = explain(pipeline, role, 60, 70);
            QCOMPARE(*e->result, channels_of(pipeline.pane(role)->Point(60, 70)));
        }
    }

    void a_weak_pixel_with_no_chain_is_dropped() {
        // Two weak crests, one joined to strong pixels below, one cut off by a dark gap.
        QImage image = growing_edge();
        for (int y = 100; y < 110; ++y)
            for (int x = 113; x < 226; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
        EdgePipeline pipeline;
        pipeline.set_source(image);
        pipeline.Show();
        const kernels::Canny probe({14, 20, 50}, picture_of(image));
        const int x = crest(probe, 40);
        pipeline.set_setup(
            {14, int(probe.thinned(x, 40)) - 1, int(probe.thinned(crest(probe, 200), 200)) - 1});
        const auto dropped = explain(pipeline, Role::Edges, x, 40);
        QVERIFY2(dropped->lines().join(' ').contains("dropped"),
                 qPrintable(dropped->lines().join(' ')));
        QCOMPARE(*dropped->result, (Explanation::Channels{0, 0, 0}));
    }

    void reached_and_left() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        OperationWindow* window = flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        EdgePipeline* pipeline = teacher.labs().pipeline();
        QVERIFY(pipeline && pipeline->isVisible() && !window->isVisible());
        QVERIFY(pipeline->findChild<ExplainAids*>());
        pipeline->close();
        settle();
        QVERIFY(!teacher.labs().pipeline() && window->isVisible());

        button(*window, "Command2").click();
        settle();
        auto* open = flow.menu()->findChild<QPushButton*>("edge_pipeline");
        QVERIFY(open && open->isVisible());
        open->click();
        QVERIFY(teacher.labs().pipeline() && !flow.menu()->isVisible());
        for (auto* b : teacher.labs().pipeline()->findChildren<QPushButton*>())
            if (b->text() == "Back") b->click();
        settle();
        QVERIFY(flow.menu()->isVisible());
    }
};

EDGELAB_TEST_MAIN(TestEdgePipeline)
#include "tst_edge_pipeline.moc"

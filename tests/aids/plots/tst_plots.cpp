// The plots of a window's panes: the profile's lines are the panes' pixels along the row (one a
// channel for colour), follow the pointer and the keys, and grow with a run; the histogram counts
// every pixel, marks the thresholds and moves them when dragged; both save as PNG and SVG.
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <numeric>

#include "edge_pipeline.h"
#include "explain_aids.h"
#include "fixtures.h"
#include "kernel_lab.h"
#include "patterns.h"
#include "picture_aids.h"
#include "plot_data.h"
#include "plots.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "teacher.h"
#include "throttle.h"

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QAction* action_named(QWidget& window, const QString& text) {
    for (QAction* action : window.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// The histogram's bins of one series, by value.
std::array<int, 256> bins_of(const QLineSeries& series) {
    std::array<int, 256> out{};
    const QList<QPointF> points = series.points();
    for (int v = 0; v < 256; ++v) out[std::size_t(v)] = int(points[2 * v].y());
    return out;
}

// Whether every value axis of a chart ticks by the one rule, from 0.
bool round_ticked(QChart& chart) {
    for (QAbstractAxis* any : chart.axes()) {
        const auto* axis = qobject_cast<QValueAxis*>(any);
        if (!axis || !axis->isVisible()) continue;
        const double span = axis->max() - std::max(0.0, axis->min());
        if (axis->tickType() != QValueAxis::TicksDynamic || axis->tickAnchor() != 0 ||
            axis->tickInterval() != plots::tick_interval(span))
            return false;
    }
    return true;
}

// The series' points as (x → y).
std::map<int, int> points_of(const QLineSeries& series) {
    std::map<int, int> out;
    for (const QPointF& p : series.points()) out[int(p.x())] = int(p.y());
    return out;
}

}  // namespace

class TestPlots : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<ProgramFlow> flow;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Teacher> teacher;

    std::unique_ptr<OperationWindow> window_;

    // An operation window with every aid, on `picture`, its run finished.
    OperationWindow& designed(Operation operation, const QImage& picture) {
        flow = std::make_unique<ProgramFlow>();
        dialogs = std::make_unique<ScriptedDialogs>();
        teacher = std::make_unique<Teacher>(*flow, *dialogs);
        window_.reset(ProgramFlow::create(operation));
        teacher->attach(*window_);
        window_->set_source(picture);
        window_->Show();
        window_->run();
        return *window_;
    }

private slots:
    void cleanup() {
        SetDoEventsHook({});
        if (window_) window_->Unload();
        window_.reset();
        teacher.reset();
        flow.reset();
        dialogs.reset();
        settle();
    }

    // The row's values, pane by pane: the source's whole row, each result where the window
    // drew it (the design's "Sobel" leaves column 0); one line a channel in colour.
    void the_profile_is_the_panes() {
        for (const auto& [picture, channels] :
             {std::pair(picture::ramp(), 1), std::pair(picture::colour_noise(9), 3)}) {
            OperationWindow& window = designed(Operation::Sobel, picture);
            QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
            RowProfile* profile = plots::profile_of(window);
            QVERIFY(profile && profile->isVisible());
            profile->follow({30, 77});
            QCOMPARE(profile->line(), 77);
            QCOMPARE(int(profile->lines().size()), 4 * channels);
            for (QLineSeries* line : profile->lines()) {
                const auto points = points_of(*line);
                const bool source =
                    line->name().startsWith("Source") || line->name().startsWith("Orginal");
                QCOMPARE(int(points.size()), source ? 226 : 225);
                QVERIFY(source || !points.count(0));
            }
            const std::vector<plots::ProfileLine> data = plots::profile_of(window, 77, false);
            for (const plots::ProfileLine& line : data)
                for (int x = 1; x < 226; ++x) {
                    const QRgb c = window.pane(line.role)->image().pixel(x, 77);
                    const int expected = line.channel <= 0   ? qRed(c)
                                         : line.channel == 1 ? qGreen(c)
                                                             : qBlue(c);
                    QCOMPARE(*line.values[std::size_t(x)], expected);
                }
            cleanup();
        }
    }

    // The pointer sets the row and the mark; the arrow keys move them; a column profile runs
    // down the picture.
    void the_profile_follows_the_pointer_and_keys() {
        OperationWindow& window = designed(Operation::Roberts, patterns::photograph());
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        RowProfile& profile = *plots::profile_of(window);
        ExplainAids& aids = *window.findChild<ExplainAids*>();
        aids.point_at(*window.pane(Role::G), {40, 120});
        QCOMPARE(std::pair(profile.line(), profile.mark()), std::pair(120, 40));
        // Along the row, ticks at round steps from 0 (0, 50 … 200), not at fractions; the values
        // at 0, 50 … 250, not at fifths of 255.
        auto* along =
            qobject_cast<QValueAxis*>(profile.view().chart()->axes(Qt::Horizontal).first());
        QCOMPARE(along->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(along->tickAnchor(), 0.0);
        QCOMPARE(along->tickInterval(), 50.0);
        auto* values =
            qobject_cast<QValueAxis*>(profile.view().chart()->axes(Qt::Vertical).first());
        QCOMPARE(values->tickInterval(), 50.0);
        QCOMPARE(values->max(), 255.0);
        QTest::keyClick(&profile, Qt::Key_Down);
        QTest::keyClick(&profile, Qt::Key_Right);
        QCOMPARE(std::pair(profile.line(), profile.mark()), std::pair(121, 41));
        profile.set_columns(true);
        QCOMPARE(std::pair(profile.line(), profile.mark()), std::pair(41, 121));
        QTest::keyClick(&profile, Qt::Key_Left);
        QCOMPARE(profile.line(), 40);
        for (QLineSeries* line : profile.lines()) {
            const auto points = points_of(*line);
            QVERIFY(!points.empty());
            // Down the column: the source's value at row y is its pixel (40, y).
            if (line == profile.lines().front())
                QCOMPARE(points.at(10), qRed(window.pane(Role::Source)->image().pixel(40, 10)));
        }
        QTest::keyClick(&profile, Qt::Key_Escape);
        settle();
        QVERIFY(!plots::profile_of(window));
    }

    // During a run the result lines hold only the rows drawn so far.
    void the_profile_grows_with_a_run() {
        OperationWindow& window = designed(Operation::Ordinary, patterns::photograph());
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        RowProfile& profile = *plots::profile_of(window);
        profile.set_columns(true);
        profile.follow({100, 0});
        int rows = 0;
        std::vector<int> lengths;
        SetDoEventsHook([&] {
            if (++rows % 60 != 0) return;
            profile.follow({101, 0});  // the same column: a new line to draw
            profile.follow({100, 0});
            lengths.push_back(int(profile.lines()[1]->count()));
        });
        window.run();
        SetDoEventsHook({});
        QVERIFY(lengths.size() >= 2);
        QVERIFY(std::is_sorted(lengths.begin(), lengths.end()));
        QVERIFY(lengths.front() > 0 && lengths.front() < 200);
        QCOMPARE(int(profile.lines()[1]->count()), 226);
    }

    void histogram_counts_every_pixel() {
        const auto counts = plots::histogram_counts(picture::vertical_step(100), 0);
        QCOMPARE(counts[0], 100 * 226);
        QCOMPARE(counts[255], 126 * 226);
        QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 226 * 226);
        const auto ramp = plots::histogram_counts(picture::ramp(), 2);
        QCOMPARE(ramp[17], 226);
        QCOMPARE(ramp[226], 0);
    }

    // From a pane's own menu, on that pane; its bins are the pane's; no threshold marks in a
    // designed window.
    void histogram_from_a_panes_menu() {
        OperationWindow& window = designed(Operation::Sobel, picture::vertical_step(113));
        PictureAids& aids = *window.findChild<PictureAids*>();
        auto menu = aids.context_menu(*window.pane(Role::Gy));
        QAction* histogram = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Histogram") histogram = a;
        QVERIFY(histogram);
        QVERIFY(action_named(window, "Row profile"));
        histogram->trigger();
        Histogram* shown = plots::histogram_of(window);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->role(), Role::Gy);
        QCOMPARE(int(shown->bins().size()), 1);
        QVERIFY(shown->marks().empty());
        QVERIFY(!shown->drag(0, 10));
        // Gy of a vertical step is 0 wherever it is drawn but on the last row, which reads
        // white below; the frame the design leaves undrawn is not counted.
        const auto bins = shown->bins().front()->points();
        int counted = 0;
        for (int v = 0; v < 256; ++v) counted += int(bins[2 * v].y());
        QCOMPARE(counted, 225 * 225);
        QCOMPARE(int(bins[0].y()), 225 * 224 + 113 - 1);
    }

    // The pipeline's low and high on its magnitude: marked where they are on the pane's scale,
    // and dragged to set them.
    void thresholds_are_marked_and_dragged() {
        ScriptedDialogs none;
        auto& pipeline = *new EdgePipeline;  // Unload deletes it
        pipeline.set_source(patterns::photograph());
        pipeline.Show();
        Histogram& histogram = *new Histogram(pipeline, none, Role::Magnitude);  // the window's
        QCOMPARE(int(histogram.marks().size()), 2);
        const auto thresholds = pipeline.thresholds(Role::Magnitude);
        QCOMPARE(int(histogram.marks()[1]->at(0).x()), thresholds[1].byte);
        QVERIFY(histogram.drag(1, 60));
        QCOMPARE(pipeline.thresholds(Role::Magnitude)[1].byte, 60);  // on the pane's scale
        QCOMPARE(int(histogram.marks()[1]->at(0).x()), 60);          // the histogram follows
        QVERIFY(histogram.drag(0, 10));
        QCOMPARE(pipeline.thresholds(Role::Magnitude)[0].byte, 10);
        QVERIFY(pipeline.low_box().value() < pipeline.high_box().value());

        // The lab's T on its G.
        auto& lab = *new KernelLab;
        lab.use_preset("sobel");
        kernels::Setup s = lab.setup();
        s.threshold = 128;
        lab.set_setup(s);
        lab.set_source(patterns::photograph());
        lab.Show();
        Histogram& on_g = *new Histogram(lab, none, Role::G);
        QCOMPARE(int(on_g.marks().size()), 1);
        QVERIFY(on_g.drag(0, 90));
        QCOMPARE(*lab.setup().threshold, 90);
        Histogram& on_gx = *new Histogram(lab, none, Role::Gx);
        QVERIFY(on_gx.marks().empty());
        // Its values axis: 0 … 255 with room past 255, ticks at 0, 50 … 250.
        auto* values =
            qobject_cast<QValueAxis*>(on_gx.view().chart()->axes(Qt::Horizontal).first());
        QVERIFY(values->min() < 0 && values->max() > 255 && values->max() < 256 + 8);
        QCOMPARE(values->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(values->tickAnchor(), 0.0);
        QCOMPARE(values->tickInterval(), 50.0);
        lab.Unload();
        pipeline.Unload();
        settle();
    }

    // The lab's panes change with its presets: a histogram on Sobel's G moves to the result of
    // a single kernel, counts it as it is after each preset, and marks the T the lab has now.
    void the_histogram_follows_the_labs_panes() {
        ScriptedDialogs none;
        auto& lab = *new KernelLab;
        lab.set_source(patterns::photograph());
        lab.use_preset("sobel");
        kernels::Setup s = lab.setup();
        s.threshold = 54;
        s.otsu = true;
        lab.set_setup(s);
        lab.Show();
        Histogram& histogram = *new Histogram(lab, none, Role::G);
        QCOMPARE(int(histogram.marks().size()), 1);
        QVERIFY(round_ticked(histogram.chart()));
        std::array<int, 256> before{};
        for (const char* preset : {"log-5", "box-5"}) {
            QVERIFY(lab.use_preset(preset));
            settle();
            QVERIFY(!lab.pane(Role::G));
            QCOMPARE(histogram.role(), Role::Result);
            QVERIFY(histogram.windowTitle().contains(lab.caption(Role::Result)));
            auto* panes = histogram.findChild<QComboBox*>();
            QCOMPARE(panes->currentData().toInt(), int(Role::Result));
            QCOMPARE(panes->findData(int(Role::G)), -1);
            for (const Role role : lab.roles())
                QVERIFY(role == Role::Direction || panes->findData(int(role)) >= 0);
            // The bins are the result's as the preset left it.
            const int channels = int(histogram.bins().size());
            for (int c = 0; c < channels; ++c)
                QCOMPARE(bins_of(*histogram.bins()[std::size_t(c)]),
                         plots::histogram_counts(lab, Role::Result, channels == 1 ? 0 : c));
            const auto now = bins_of(*histogram.bins().front());
            QVERIFY(now != before);
            before = now;
            // Marks only where the lab thresholds the result now, at its T; none stays from G.
            const auto thresholds = lab.thresholds(Role::Result);
            QCOMPARE(int(histogram.marks().size()), int(thresholds.size()));
            for (std::size_t i = 0; i < thresholds.size(); ++i) {
                QCOMPARE(histogram.marks()[i]->name(), QString("T = %1").arg(thresholds[i].byte));
                QCOMPARE(histogram.marks()[i]->at(0).x(), thresholds[i].byte - 0.5);
            }
            QVERIFY(round_ticked(histogram.chart()));
        }
        // A T on the single kernel's result is marked there.
        s = lab.setup();
        s.threshold = 90;
        s.otsu = false;
        lab.set_setup(s);
        QCOMPARE(int(histogram.marks().size()), 1);
        QCOMPARE(histogram.marks().front()->name(), QString("T = 90"));
        // Back to a pair of kernels: the result is G again.
        QVERIFY(lab.use_preset("sobel"));
        settle();
        QCOMPARE(histogram.role(), Role::G);
        lab.Unload();
        settle();
    }

    // Dragging the mark moves it under the pointer at once; the lab, which recomputes for
    // each T, is handed the moves merged, and the last when the mark is let go: nothing is
    // left to compute after the drag.
    void a_drag_hands_the_window_its_last_move() {
        ScriptedDialogs none;
        auto& lab = *new KernelLab;
        lab.use_preset("sobel");
        kernels::Setup s = lab.setup();
        s.threshold = 128;
        lab.set_setup(s);
        lab.set_source(patterns::photograph());
        lab.Show();
        Histogram& histogram = *new Histogram(lab, none, Role::G);
        histogram.show();
        QVERIFY(QTest::qWaitForWindowExposed(&histogram));
        QChartView& view = histogram.view();
        QChart& chart = *view.chart();
        const auto at_byte = [&](double byte) {
            return chart.mapToPosition(QPointF(byte, 1), histogram.marks().front()).toPoint();
        };
        QSignalSpy recomputed(&lab, &PaneWindow::redrawn);
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at_byte(127.5));
        for (int byte = 126; byte >= 86; byte -= 2)
            QTest::mouseMove(view.viewport(), at_byte(byte));
        const int shown = int(std::lround(histogram.marks().front()->at(0).x() + 0.5));
        QVERIFY(std::abs(shown - 86) <= 1);     // under the pointer
        QCOMPARE(*lab.setup().threshold, 128);  // not yet handed on
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at_byte(86));
        QCOMPARE(*lab.setup().threshold, shown);
        QCOMPARE(recomputed.count(), 1);
        QTest::qWait(3 * Throttle::IntervalMs);
        QCOMPARE(recomputed.count(), 1);
        QCOMPARE(histogram.marks().front()->name(), QString("T = %1").arg(shown));
        lab.Unload();
        settle();
    }

    // The tick rule of every axis: the smallest 1, 2 or 5 × 10ⁿ leaving at most eight ticks
    // from 0, so four to eight; whole steps only.
    void ticks_fall_at_round_numbers_data() {
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("interval");
        QTest::newRow("nothing") << 0.0 << 1.0;
        QTest::newRow("a fraction") << 0.4 << 1.0;
        QTest::newRow("7") << 7.0 << 1.0;
        QTest::newRow("8") << 8.0 << 2.0;
        QTest::newRow("a 226-pixel row") << 225.0 << 50.0;
        QTest::newRow("the values") << 255.0 << 50.0;
        QTest::newRow("350") << 350.0 << 50.0;
        QTest::newRow("400") << 400.0 << 100.0;
        QTest::newRow("a variance") << 6106.0 << 1000.0;
        QTest::newRow("the old variance ticks") << 5815.0 << 1000.0;
        QTest::newRow("a 4000-pixel row") << 3999.0 << 500.0;
        QTest::newRow("a black pane's count") << 60000.0 << 10000.0;
        QTest::newRow("a photo's count") << 1.2e7 << 2e6;
    }
    void ticks_fall_at_round_numbers() {
        QFETCH(double, span);
        QFETCH(double, interval);
        QCOMPARE(plots::tick_interval(span), interval);
        if (span >= 4) {
            const int ticks = int(std::floor(span / interval)) + 1;
            QVERIFY2(ticks >= 4 && ticks <= 8, qPrintable(QString::number(ticks)));
        }
    }

    // PNG and SVG, and a path that cannot be written named in the reason.
    void plots_are_saved() {
        OperationWindow& window = designed(Operation::Mean, patterns::photograph());
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        RowProfile& profile = *plots::profile_of(window);
        QString error;
        QVERIFY2(profile.save(dir.filePath("profile.png"), &error), qPrintable(error));
        QCOMPARE(QImage(dir.filePath("profile.png")).size(), profile.view().size());
        QVERIFY2(profile.save(dir.filePath("profile.svg"), &error), qPrintable(error));
        QFile svg(dir.filePath("profile.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray text = svg.readAll();
        QVERIFY(text.contains("<svg") && text.contains("</svg>"));
        QVERIFY(!profile.save("/nonexistent/profile.png", &error));
        QVERIFY(error.contains("/nonexistent/profile.png"));

        // Through the button and the dialog.
        dialogs->answers << dir.filePath("from-dialog.svg");
        for (auto* b : profile.findChildren<QPushButton*>())
            if (b->text().contains("Save")) b->click();
        QVERIFY(QFile::exists(dir.filePath("from-dialog.svg")));
        QVERIFY(dialogs->errors.isEmpty());
    }
};

EDGELAB_TEST_MAIN(TestPlots)
#include "tst_plots.moc"

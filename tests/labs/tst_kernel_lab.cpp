// The kernel lab through its real widgets: the design's presets draw exactly what the designed
// windows draw, edits recompute at once, Run plays the same pixels, every explained pixel is its
// pane's, setups survive a file, and the lab is reached and left as a learner would.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "explain_aids.h"
#include "explain_panel.h"
#include "explanation.h"
#include "fixtures.h"
#include "form1.h"
#include "kernel_editor.h"
#include "kernel_lab.h"
#include "lab.h"
#include "language.h"
#include "pane_images.h"
#include "pane_zoom.h"
#include "patterns.h"
#include "picture.h"
#include "presets.h"
#include "program_flow.h"
#include "recorder.h"
#include "results.h"
#include "setup_fields.h"
#include "setup_file.h"
#include "teacher.h"

Q_DECLARE_METATYPE(kernels::Border)
Q_DECLARE_METATYPE(kernels::Setup)
#include "scripted_dialogs.h"

Q_DECLARE_METATYPE(Operation)

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::unique_ptr<KernelLab> lab_on(const QString& preset, const QImage& picture) {
    auto lab = std::make_unique<KernelLab>();
    lab->use_preset(preset);
    lab->set_source(picture);
    lab->Show();
    return lab;
}

// A picture large enough to be computed away from the event loop: steps and a ramp.
QImage large_picture(bool colour) {
    QImage large(1000, 700, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 1000; ++x) {
            const int v = ((x / 50 + y / 35) % 2) * 120 + (x * 3 + y * 5) % 100;
            if (colour)
                large.setPixel(x, y, qRgb(v, 255 - v, (x + 2 * y) % 256));
            else
                large.scanLine(y)[x] = uchar(v);
        }
    return large;
}

QString first_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 0, 16)
                    .arg(b.pixel(x, y), 0, 16);
    return {};
}

}  // namespace

class TestKernelLab : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<KernelLab> shown_over;  // the lab each setup is shown over, in turn

private slots:
    // A large picture's planes are made in the pass that reads it, beside the picture: they are
    // the planes the picture itself gives, grey or colour, the lab's window reading them.
    void a_pictures_planes_made_in_one_pass_are_its_own_data() {
        QTest::addColumn<QImage>("image");
        QImage grey(37, 5, QImage::Format_Grayscale8), colour(37, 5, QImage::Format_RGB32);
        QImage grey_colour(37, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x) {
                const int v = (x * 29 + y * 53) % 256;
                grey.scanLine(y)[x] = uchar(v);
                colour.setPixel(x, y, qRgb(v, (v * 7) % 256, 255 - v));
                grey_colour.setPixel(x, y, qRgb(v, v, v));
            }
        QTest::newRow("grey") << grey;
        QTest::newRow("colour") << colour;
        QTest::newRow("grey in colour") << grey_colour;
    }
    void a_pictures_planes_made_in_one_pass_are_its_own() {
        QFETCH(QImage, image);
        const std::shared_ptr<const kernels::Picture> shared =
            pane_images::to_shared_picture(image);
        QVERIFY(*shared == pane_images::to_picture(image));
        const auto kept = kernels::SourcePlanes::of(shared);
        const auto made = kernels::SourcePlanes::of(*shared);
        QCOMPARE(kept->grey, made->grey);
        for (int c = 0; c < made->channel_count(); ++c)
            QVERIFY(kept->planes[std::size_t(c)] == made->planes[std::size_t(c)]);
    }

    // A large picture is computed away from the event loop: the window answers at once, and
    // the panes, once drawn, are the setup's as it stood after the last edit.
    void a_large_picture_never_holds_the_window() {
        QImage large(1000, 700, QImage::Format_Grayscale8);
        for (int y = 0; y < 700; ++y)
            for (int x = 0; x < 1000; ++x) large.scanLine(y)[x] = uchar((x * 3 + y * 5) % 256);
        auto lab = lab_on(QStringLiteral("sobel"), patterns::photograph());
        QSignalSpy redrawn(lab.get(), &PaneWindow::redrawn);
        lab->set_sources(patterns::photograph(), large);
        // Two edits while the first computation goes on: the last one counts.
        lab->use_preset(QStringLiteral("prewitt"));
        lab->use_preset(QStringLiteral("scharr"));
        QTRY_VERIFY_WITH_TIMEOUT(lab->pane(Role::G)->image().size() == large.size() &&
                                     lab->windowTitle() == QStringLiteral("Kernel lab"),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!redrawn.isEmpty(), 20000);
        QTest::qWait(200);  // nothing more to come
        const auto expected = Results::of_lab(lab->setup(), large);
        QVERIFY(lab->setup() == kernels::preset_named("scharr")->setup);
        for (const Role role : lab->roles())
            QCOMPARE(expected->image(role).convertToFormat(QImage::Format_RGB32),
                     lab->pane(role)->image().convertToFormat(QImage::Format_RGB32));
    }

    // Edits while a large picture is computed are merged into one computation, of the last:
    // one more result is shown after the picture's, and it is the last edit's.
    void a_burst_of_edits_is_computed_once_data() {
        QTest::addColumn<int>("edits");
        QTest::newRow("3 edits") << 3;
        QTest::newRow("12 edits") << 12;
    }
    void a_burst_of_edits_is_computed_once() {
        QFETCH(int, edits);
        const QImage large = large_picture(false);
        auto lab = lab_on(QStringLiteral("sobel"), patterns::photograph());
        QSignalSpy redrawn(lab.get(), &PaneWindow::redrawn);
        lab->set_sources(patterns::photograph(), large);
        QCOMPARE(lab->windowTitle(), QStringLiteral("Kernel lab (computing…)"));
        for (int i = 0; i < edits; ++i) lab->gx_editor().weight(i % 3, i / 3 % 3).setValue(i - 4);
        QTRY_VERIFY_WITH_TIMEOUT(lab->windowTitle() == QStringLiteral("Kernel lab"), 20000);
        QCOMPARE(redrawn.count(), 2);
        QCOMPARE(lab->setup().x.at((edits - 1) % 3, (edits - 1) / 3 % 3), edits - 5);
        const auto expected = Results::of_lab(lab->setup(), large);
        for (const Role role : lab->roles())
            QCOMPARE(expected->image(role).convertToFormat(QImage::Format_RGB32),
                     lab->pane(role)->image().convertToFormat(QImage::Format_RGB32));
    }

    // An edit of one kernel of a pair on a large colour picture keeps the other's pane as it was,
    // uncopied and not made again, and every pane is still the setup's; an edit of what both
    // share makes both again.
    void an_edit_of_one_kernel_keeps_the_others_pane() {
        const QImage large = large_picture(true);
        auto lab = lab_on(QStringLiteral("sobel"), patterns::photograph());
        lab->set_sources(patterns::photograph(), large);
        QTRY_VERIFY_WITH_TIMEOUT(lab->windowTitle() == QStringLiteral("Kernel lab"), 20000);
        const auto panes_are_the_setups = [&] {
            const auto expected = Results::of_lab(lab->setup(), large);
            for (const Role role : lab->roles())
                QVERIFY2(
                    first_difference(expected->image(role), lab->pane(role)->image()).isEmpty(),
                    role_key(role).toLatin1().constData());
        };
        struct Edit {
            const char* what;
            std::function<void()> edit;
            std::optional<Role> kept;
        };
        const std::vector<Edit> edits = {
            {"Gx", [&] { lab->gx_editor().weight(0, 0).setValue(-3); }, Role::Gy},
            {"Gy", [&] { lab->gy_editor().weight(1, 0).setValue(-5); }, Role::Gx},
            {"Gx again", [&] { lab->gx_editor().weight(2, 2).setValue(4); }, Role::Gy},
            {"the border",
             [&] {
                 kernels::Setup wrapped = lab->setup();
                 wrapped.border = kernels::Border::Wrap;
                 lab->set_setup(wrapped);
             },
             std::nullopt},
        };
        for (const Edit& edit : edits) {
            std::map<Role, const uchar*> before;
            for (const Role role : {Role::Gx, Role::Gy})
                before[role] = lab->pane(role)->held().constBits();
            QSignalSpy redrawn(lab.get(), &PaneWindow::redrawn);
            edit.edit();
            QTRY_VERIFY_WITH_TIMEOUT(!redrawn.isEmpty(), 20000);
            for (const Role role : {Role::Gx, Role::Gy})
                QVERIFY2(
                    (lab->pane(role)->held().constBits() == before[role]) == (edit.kept == role),
                    edit.what);
            panes_are_the_setups();
        }
    }

    // A large picture is held once: the source pane shows the picture as it was given,
    // uncopied, a result pane holds a byte a pixel where it is grey and three where it is in
    // colour, and a pane the setup does not show holds nothing of it.
    void a_large_picture_is_held_once_data() {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<int>("bytes");  // a result pixel's
        QTest::newRow("grey") << false << 1;
        QTest::newRow("colour") << true << 3;
    }
    void a_large_picture_is_held_once() {
        QFETCH(bool, colour);
        QFETCH(int, bytes);
        const QImage large = large_picture(colour);
        auto lab = lab_on(QStringLiteral("sobel"), patterns::photograph());
        lab->set_sources(patterns::photograph(), large);
        QTRY_VERIFY_WITH_TIMEOUT(lab->windowTitle() == QStringLiteral("Kernel lab"), 20000);
        QCOMPARE(lab->pane(Role::Source)->image().constBits(), large.constBits());
        for (const Role role : {Role::Gx, Role::Gy, Role::G})
            QCOMPARE(lab->pane(role)->image().depth(), 8 * bytes);
        std::vector<const PictureBox*> shown;
        for (const Role role : lab->roles()) shown.push_back(lab->pane(role));
        for (const PictureBox* pane : lab->findChildren<PictureBox*>())
            if (std::find(shown.begin(), shown.end(), pane) == shown.end())
                QVERIFY(pane->held().size() != large.size());
    }

    // A picture at its own size: every pane holds all of it, the fitted square on request; the
    // wheel zooms all panes together about the pointer's pixel, a drag pans them, Ctrl+0 fits and
    // Ctrl+1 is one pixel a screen pixel, and from fit to 32 × only.
    void the_whole_picture_zooms_and_pans() {
        QImage whole(1001, 601, QImage::Format_RGB32);
        whole.fill(Qt::gray);
        whole.setPixel(700, 300, qRgb(255, 255, 255));
        auto lab = lab_on(QStringLiteral("sobel"), patterns::photograph());
        lab->set_sources(patterns::photograph(), whole);
        QTRY_VERIFY_WITH_TIMEOUT(lab->windowTitle() == QStringLiteral("Kernel lab"), 20000);
        for (const Role role : lab->roles())
            QCOMPARE(lab->pane(role)->image().size(), QSize(1001, 601));
        QCOMPARE(qRed(lab->pane(Role::Source)->image().pixel(700, 300)), 255);
        lab->set_fitted(true);
        QCOMPARE(lab->pane(Role::G)->image().size(), QSize(226, 226));
        lab->set_fitted(false);
        QTRY_VERIFY_WITH_TIMEOUT(lab->windowTitle() == QStringLiteral("Kernel lab"), 20000);

        PictureBox& g = *lab->pane(Role::G);
        PictureBox& source = *lab->pane(Role::Source);
        const double fitted = g.fit_scale();
        QVERIFY(fitted < 1);
        // The pixel under the pointer stays under it as the wheel turns.
        QPoint at = g.contentsRect().topLeft() + QPoint(150, 90);
        const QPoint pixel = g.pixel_at_point(at);
        for (int turn = 0; turn < 12; ++turn) {
            QWheelEvent wheel(QPointF(at), g.mapToGlobal(QPointF(at)), {}, QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&g, &wheel);
            QCOMPARE(g.pixel_at_point(at), pixel);
        }
        QVERIFY(g.scale() > fitted * 10);
        QCOMPARE(source.scale(), g.scale());  // every pane together
        QCOMPARE(source.origin(), g.origin());
        // A drag to the left moves the picture with it.
        const QPointF before = g.origin();
        for (const QPoint to : {at, at - QPoint(40, 0)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(to), g.mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&g, &move);
        }
        QCOMPARE(g.origin().x(), before.x() + 40 / g.scale());
        QCOMPARE(source.origin(), g.origin());
        // The keys, and the bounds.
        lab->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(lab.get()));
        QTest::keyClick(lab.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(g.scale(), 1.0);
        lab->zoom().zoom_to(1000);
        QCOMPARE(g.scale(), PaneZoom::Largest);
        lab->zoom().zoom_to(0.0001);
        QCOMPARE(g.scale(), fitted);
        lab->zoom().zoom_to(4);
        QTest::keyClick(lab.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(g.scale(), fitted);
        // The explanation reads the pixel under the pointer at any zoom.
        lab->zoom().zoom_to(PaneZoom::Largest);
        at = g.contentsRect().center();
        const QPoint under = g.pixel_at_point(at);
        Recorder recorder;
        QVERIFY(lab->explain(Role::G, under.x(), under.y(), recorder));
        QCOMPARE(recorder.result,
                 kernels::pack({qRed(g.image().pixel(under)), qGreen(g.image().pixel(under)),
                                qBlue(g.image().pixel(under))}));
    }

    void cleanup() { SetDoEventsHook({}); }

    // Zoomed in, the direction pane writes each pixel's direction as an angle, not its hue's
    // channels: a vertical step's gradient points along x (0°), a horizontal one's down (90°).
    void the_direction_pane_writes_angles() {
        QImage across(40, 40, QImage::Format_Grayscale8), down(40, 40, QImage::Format_Grayscale8);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                across.scanLine(y)[x] = x < 20 ? 0 : 255;
                down.scanLine(y)[x] = y < 20 ? 0 : 255;
            }
        for (const auto& [picture, angle] : {std::pair(across, "0°"), std::pair(down, "90°")}) {
            const auto lab = lab_on("sobel", picture);
            kernels::Setup with = lab->setup();
            with.direction = true;
            lab->set_setup(with);
            const PictureBox& direction = *lab->pane(Role::Direction);
            QCOMPARE(direction.written_value({20, 20}), QString::fromUtf8(angle));
            QCOMPARE(
                direction.written_value({20, 20}) == lab->pane(Role::G)->written_value({20, 20}),
                false);
        }
    }

    // Noise, its seed, a threshold, zero crossings and the response belong to the lesson: a
    // preset keeps them unless it sets them or its kernels cannot take them, and the line at
    // the foot says everything besides the kernels that it changed.
    void a_preset_keeps_the_lesson() {
        const auto lab = lab_on("box-3", patterns::photograph());
        kernels::Setup lesson = lab->setup();
        lesson.noise = {kernels::NoiseKind::Salt, 5, 3};
        lesson.threshold = 90;
        lesson.response = true;
        lab->set_setup(lesson);

        QVERIFY(lab->use_preset("median-3"));
        QCOMPARE(lab->setup().noise, lesson.noise);
        QCOMPARE(lab->setup().threshold, std::optional(90));
        QVERIFY(!lab->setup().response);  // a rank filter has none
        QVERIFY2(lab->notice().contains("operation: median") &&
                     lab->notice().contains("frequency response: off") &&
                     !lab->notice().contains("noise") && !lab->notice().contains("threshold"),
                 qPrintable(lab->notice()));

        kernels::Setup zero = kernels::preset_named("log-5")->setup;
        zero.noise = lesson.noise;
        zero.zero_crossings = 4;
        lab->set_setup(zero);
        QVERIFY(lab->use_preset("box-3"));
        QCOMPARE(lab->setup().zero_crossings, std::optional(4));
        QCOMPARE(lab->setup().noise, lesson.noise);
        QVERIFY(lab->use_preset("sobel"));  // a pair has no zero crossings of its own sums
        QCOMPARE(lab->setup().zero_crossings, std::optional<int>());
        QCOMPARE(lab->setup().noise, lesson.noise);
        QVERIFY2(
            lab->notice().contains("zero crossings: off") && lab->notice().contains("the pair: on"),
            qPrintable(lab->notice()));
    }

    // A run over a picture of any height takes about the designed window's 226 steps a pass, a
    // band of rows a step, and the played result is the computed one.
    void a_tall_picture_plays_in_the_designed_steps_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("band");
        QTest::newRow("100 rows, one a step") << 100 << 1;
        QTest::newRow("226 rows, one a step") << 226 << 1;
        QTest::newRow("227 rows, two a step") << 227 << 2;
        QTest::newRow("3000 rows, 14 a step") << 3000 << 14;
    }
    void a_tall_picture_plays_in_the_designed_steps() {
        QFETCH(int, height);
        QFETCH(int, band);
        QCOMPARE(RowsPerStep(height), band);
        QImage tall(40, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 40; ++x) tall.scanLine(y)[x] = uchar((x * 7 + y * 3) % 256);
        const auto lab = lab_on("box-3", tall);
        QTRY_VERIFY_WITH_TIMEOUT(!lab->windowTitle().contains(QChar(0x2026)), 20000);
        const QImage live = lab->pane(Role::Result)->image().convertToFormat(QImage::Format_RGB32);
        int steps = 0;
        float last = -1;
        bool bands = true;
        SetDoEventsHook([&] {
            ++steps;
            const float row = lab->progress().row;
            // Each step ends a band, or the picture.
            bands = bands && (row == height - 1 || int(row + 1) % band == 0);
            last = row;
        });
        lab->run();
        SetDoEventsHook({});
        const int per_pass = (height + band - 1) / band;
        QVERIFY2(steps % per_pass == 0 && steps / per_pass >= 1 && steps / per_pass <= 3,
                 qPrintable(QString::number(steps)));
        QVERIFY(bands);
        QCOMPARE(last, float(height - 1));
        QCOMPARE(first_difference(
                     lab->pane(Role::Result)->image().convertToFormat(QImage::Format_RGB32), live),
                 QString());
    }

    // The design's four presets, pane for pane, pixel for pixel, on the photograph and on
    // colour noise, both live and played by Run.
    void design_presets_are_the_designed_windows_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QImage>("picture");
        for (const OperationInfo& op : operations())
            for (const auto& [name, picture] :
                 {std::pair("photograph", patterns::photograph()),
                  std::pair("colour noise", picture::colour_noise(17))})
                QTest::newRow(qPrintable(QStringLiteral("%1 on the %2").arg(op.key, name)))
                    << op.operation << picture;
    }
    void design_presets_are_the_designed_windows() {
        QFETCH(Operation, operation);
        QFETCH(QImage, picture);
        const std::unique_ptr<OperationWindow> window(ProgramFlow::create(operation));
        window->Show();
        window->set_source(picture);
        window->run();
        const auto lab = lab_on(QStringLiteral("design-") + info(operation).key, picture);
        const auto compare = [&](const char* when) {
            for (const Role role : window->roles()) {
                const Role in_lab = !window->gx() && role == Role::G ? Role::Result : role;
                QVERIFY2(lab->pane(in_lab), qPrintable(role_key(in_lab)));
                const QString difference =
                    first_difference(lab->pane(in_lab)->image(), window->pane(role)->image());
                QVERIFY2(
                    difference.isEmpty(),
                    qPrintable(QStringLiteral("%1, %2: %3").arg(when, role_key(role), difference)));
            }
        };
        compare("live");
        lab->run();
        QVERIFY(lab->progress().complete);
        compare("after Run");
    }

    void an_edit_recomputes_at_once() {
        const auto lab = lab_on("identity", picture::uniform(60));
        QCOMPARE(grey(*lab->pane(Role::Result), 100, 100), 60);
        lab->gx_editor().weight(1, 1).setValue(2);  // the middle weight, as the learner types it
        QCOMPARE(grey(*lab->pane(Role::Result), 100, 100), 120);
        QCOMPARE(lab->setup().x.at(1, 1), 2);
    }

    void run_grows_row_by_row_and_ends_as_live() {
        const auto lab = lab_on("scharr", picture::colour_noise(5));
        const QImage live = lab->pane(Role::G)->image();
        int rows = 0;
        bool checked = false;
        SetDoEventsHook([&] {
            if (++rows != 300) return;  // in the Gy pass: Gx done, G not begun
            checked = true;
            QVERIFY(lab->running());
            QVERIFY(untouched(*lab->pane(Role::G), 5, 5));
            QCOMPARE(lab->progress().pass, 1);
        });
        lab->run();
        QVERIFY(checked);
        QVERIFY(!lab->running());
        QCOMPARE(first_difference(lab->pane(Role::G)->image(), live), QString());
    }

    // What the panel says a pixel is, it is: the explanation runs the very step that drew it.
    void every_explained_pixel_is_its_panes_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("sobel") << "sobel" << QStringList{};
        QTest::newRow("reflect, 7 × 7") << "identity" << QStringList{"reflect", "7x7"};
        QTest::newRow("stretch, G from sums") << "scharr" << QStringList{"stretch", "sums"};
        QTest::newRow("threshold, undrawn") << "laplacian-8" << QStringList{"threshold", "undrawn"};
        QTest::newRow("design mean") << "design-mean" << QStringList{};
        QTest::newRow("median, holes, reflect") << "median-3" << QStringList{"holes", "reflect"};
        QTest::newRow("range, undrawn") << "range-3" << QStringList{"undrawn"};
        QTest::newRow("zero crossings, response") << "log-5" << QStringList{"zero", "response"};
        QTest::newRow("pair's responses") << "scharr" << QStringList{"response"};
    }
    void every_explained_pixel_is_its_panes() {
        QFETCH(QString, preset);
        QFETCH(QStringList, options);
        const auto lab = lab_on(preset, picture::colour_noise(9));
        kernels::Setup s = lab->setup();
        if (options.contains("reflect")) s.border = kernels::Border::Reflect;
        if (options.contains("undrawn")) s.border = kernels::Border::Undrawn;
        if (options.contains("stretch")) s.mapping = kernels::Mapping::Stretch;
        if (options.contains("sums")) s.g_from = kernels::GFrom::Sums;
        if (options.contains("threshold")) s.threshold = 40;
        if (options.contains("holes")) s.x = *kernels::parse_kernel("0 1 0; 1 0 1; 0 1 0", nullptr);
        if (options.contains("zero")) s.zero_crossings = 30;
        if (options.contains("response")) s.response = true;
        if (options.contains("7x7"))
            s.x = *kernels::parse_kernel(
                "1 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 2 0 "
                "0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 0; 0 0 0 0 0 0 -1",
                nullptr);
        lab->set_setup(s);
        for (const Role role : lab->roles()) {
            if (role == Role::Source) continue;
            for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(113, 60), QPoint(225, 225),
                                    QPoint(3, 224), QPoint(32, 32), QPoint(63, 5)}) {
                // A frequency response is a 64 × 64 pane of its own.
                if (!QRect(QPoint(), lab->pane(role)->image().size()).contains(at)) continue;
                const auto e = explain(*lab, role, at.x(), at.y());
                QVERIFY2(e, qPrintable(role_key(role)));
                const ColourValue drawn = lab->pane(role)->Point(at.x(), at.y());
                if (!e->result) {
                    QCOMPARE(drawn, lab->pane(role)->BackColor());
                    continue;
                }
                QCOMPARE(*e->result, channels_of(drawn));
                QCOMPARE(e->state, Explanation::State::Computed);
            }
        }
    }

    // On a ramp (grey x in column x) each rule reads its own value for (-1, 49): the note names
    // the rule and that value, which the step's products use.
    void a_read_outside_is_named_by_its_rule_data() {
        QTest::addColumn<kernels::Border>("border");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("read");
        QTest::newRow("white") << kernels::Border::White
                               << "(-1, 49) is outside the picture: reads as white, 255" << 255;
        QTest::newRow("black") << kernels::Border::Black
                               << "(-1, 49) is outside the picture: reads as black, 0" << 0;
        QTest::newRow("replicate")
            << kernels::Border::Replicate
            << "(-1, 49) is outside the picture: the edge pixel repeated, (0, 49) is read: 0" << 0;
        QTest::newRow("reflect") << kernels::Border::Reflect
                                 << "(-1, 49) is outside the picture: reflected, (1, 49) is read: 1"
                                 << 1;
        QTest::newRow("wrap") << kernels::Border::Wrap
                              << "(-1, 49) is outside the picture: wrapped, (225, 49) is read: 225"
                              << 225;
    }
    void a_read_outside_is_named_by_its_rule() {
        QFETCH(kernels::Border, border);
        QFETCH(QString, note);
        QFETCH(int, read);
        auto lab = lab_on("box-3", picture::ramp());
        kernels::Setup s = lab->setup();
        s.border = border;
        lab->set_setup(s);
        const auto e = explain(*lab, Role::Result, 0, 50);
        const QString text = language::without_embeddings(e->lines().join('\n'));
        QVERIFY2(text.contains(note), qPrintable(text));
        const auto first = std::find_if(e->inputs.begin(), e->inputs.end(),
                                        [](const auto& in) { return in.x == -1 && in.y == 49; });
        QVERIFY(first != e->inputs.end() && first->outside);
        QCOMPARE(first->value[0], read);
        QVERIFY(
            text.contains(QStringLiteral("1 × %1 + 1 × 0 + 1 × 1 = %2").arg(read).arg(read + 1)));
        QCOMPARE(e->divisor, 9);
    }

    // The direction pane is explained: its angle and the Gx and Gy it is the angle of, with the
    // sums that made them.
    void a_direction_pixel_is_explained() {
        auto lab = lab_on("sobel", picture::vertical_step(113));
        kernels::Setup s = lab->setup();
        s.direction = true;
        lab->set_setup(s);
        const auto e = explain(*lab, Role::Direction, 112, 100);
        QVERIFY(e.has_value());
        const QString lines = language::without_embeddings(e->lines().join('\n'));
        QVERIFY2(lines.contains("atan2(Gy, Gx) = 0.0°"), qPrintable(lines));
        QCOMPARE(int(e->parts.size()), 2);
        QCOMPARE(e->parts[0].pane, Role::Gx);
        const auto shown = channels_of(lab->pane(Role::Direction)->Point(112, 100));
        QCOMPARE(*e->result, (Explanation::Channels{shown[0], shown[1], shown[2]}));
    }

    // Persian lays the window out right to left, but the weights stand as the kernel lies over
    // the picture: column 0 on the left.
    void the_kernel_editor_is_never_mirrored() {
        language::install("fa");
        {
            KernelLab lab;
            lab.setLayoutDirection(Qt::RightToLeft);
            lab.show();
            QVERIFY(QTest::qWaitForWindowExposed(&lab));
            KernelEditor& editor = lab.gx_editor();
            const int left = editor.weight(0, 0).mapTo(&lab, QPoint()).x();
            const int right = editor.weight(2, 0).mapTo(&lab, QPoint()).x();
            QVERIFY2(left < right, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
            QCOMPARE(editor.weight(0, 0).value(), -1);  // Sobel's −1 column, on the left
        }
        language::uninstall();
    }

    // A preset says what it set besides its kernels; extras on it keep it chosen; noise starts
    // at an amount that shows.
    void the_controls_say_what_changed() {
        KernelLab lab;
        lab.Show();
        QCOMPARE(lab.notice(), QString());
        auto* preset = lab.findChild<QComboBox*>();
        const auto choose_preset = [&](const QString& name) {
            preset->setCurrentIndex(preset->findData(name));
            emit preset->activated(preset->currentIndex());
        };
        choose_preset("design-sobel");  // white outside, unlike Sobel's edge pixel repeated
        QVERIFY2(lab.notice().contains("border: white outside"), qPrintable(lab.notice()));
        choose_preset("sobel");
        QVERIFY(lab.notice().contains("border: the edge pixel repeated"));
        // A direction pane, a threshold, noise: still Sobel.
        for (QCheckBox* box : lab.findChildren<QCheckBox*>())
            if (box->text() == "a direction pane") box->setChecked(true);
        QCOMPARE(preset->currentData().toString(), QString("sobel"));
        QVERIFY(lab.setup().direction);
        // Gaussian noise chosen: an amount that shows, not 0.
        QComboBox* noise = nullptr;
        for (QComboBox* box : lab.findChildren<QComboBox*>())
            if (box->findData(int(kernels::NoiseKind::Gaussian)) >= 0 && box->count() == 3)
                noise = box;
        QVERIFY(noise);
        noise->setCurrentIndex(noise->findData(int(kernels::NoiseKind::Gaussian)));
        emit noise->activated(noise->currentIndex());
        QVERIFY(lab.setup().noise.amount > 0);
        QCOMPARE(preset->currentData().toString(), QString("sobel"));
    }

    // What the command line writes without a window is the window's own: every pane pixel for
    // pixel, and every explanation word for word, on every preset (the undrawn border, the
    // design's start at 1, stretch, a threshold and a direction among them).
    void results_without_a_window_are_the_windows() {
        const QImage picture = picture::colour_noise(4);
        for (const kernels::Preset& preset : kernels::presets()) {
            auto lab = lab_on(QLatin1String(preset.name), picture);
            kernels::Setup s = lab->setup();
            s.threshold = 60;
            s.direction = s.pair();
            if (!s.pair() && !s.rank) s.zero_crossings = 10;
            s.response = !s.rank;
            s.otsu = s.rank.has_value();  // Otsu's T, chosen alike with a window and without
            lab->set_setup(s);
            const auto results = Results::of_lab(lab->setup(), picture);
            QCOMPARE(results->roles(), lab->roles());
            for (const Role role : lab->roles()) {
                // The same pixels; a grey result is written at one byte a pixel.
                const QImage made = results->image(role).convertToFormat(QImage::Format_RGB32);
                QVERIFY2(made == lab->pane(role)->image(),
                         qPrintable(QString("%1 %2: %3")
                                        .arg(preset.name, role_key(role),
                                             first_difference(made, lab->pane(role)->image()))));
                QCOMPARE(results->caption(role), lab->caption(role));
                if (role == Role::Source) continue;
                for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(113, 57),
                                        QPoint(225, 225), QPoint(40, 30)}) {
                    const auto from_window = explain(*lab, role, at.x(), at.y());
                    const auto from_results = explain(*results, role, at.x(), at.y());
                    QCOMPARE(from_results.has_value(), from_window.has_value());
                    if (from_window) QCOMPARE(to_json(*from_results), to_json(*from_window));
                }
            }
        }
    }

    // Otsu's T stands in the threshold's box once chosen; moving the mark makes it the
    // learner's own. The frequency response is a picture of its own: the zoom leaves it fitted.
    void otsu_and_the_response_in_the_window() {
        auto lab = lab_on(QStringLiteral("identity"), picture::vertical_step(100));
        kernels::Setup s = lab->setup();
        s.threshold = 128;
        s.otsu = true;
        s.response = true;
        lab->set_setup(s);
        auto* threshold = lab->findChild<QSpinBox*>();
        for (QSpinBox* box : lab->findChildren<QSpinBox*>())
            if (box->accessibleName() == "Threshold value") threshold = box;
        // The step's two values, 0 and 255, split best at T = 1.
        QCOMPARE(threshold->value(), 1);
        QCOMPARE(lab->thresholds(Role::Result).front().byte, 1);
        QVERIFY(lab->chosen_by_otsu(Role::Result));
        QVERIFY(lab->move_threshold(Role::Result, 0, 200));
        QVERIFY(!lab->setup().otsu);
        QCOMPARE(*lab->setup().threshold, 200);

        PictureBox& response = *lab->pane(Role::Response);
        QCOMPARE(response.image().size(), QSize(64, 64));
        const double fitted = response.scale();
        lab->zoom().zoom_to(8);
        QCOMPARE(lab->pane(Role::Result)->scale(), 8.0);
        QCOMPARE(response.scale(), fitted);
        QCOMPARE(qRed(response.image().pixel(10, 50)), 255);  // the identity passes all

        // Eight panes take a third row, and Run and Back stay in the window.
        kernels::Setup all = kernels::preset_named("sobel")->setup;
        all.threshold = 90;
        all.direction = true;
        all.response = true;
        lab->set_setup(all);
        QCOMPARE(lab->roles().size(), std::size_t(8));
        for (QPushButton* button : lab->findChildren<QPushButton*>())
            if (button->text() == "Run" || button->text() == "Back")
                QVERIFY(lab->rect().contains(button->geometry()));
        const QRect last = lab->pane(Role::ResponseGy)->geometry();
        QVERIFY(lab->rect().contains(last));
    }

    // The controls are views of the setup in both directions: a setup shown, then read back
    // from the widgets after an edit that changes nothing, is the setup, field for field. Every
    // case is shown over the one before it, so that a widget left as the last setup had it shows.
    void the_controls_show_and_give_back_a_setup_data() {
        QTest::addColumn<kernels::Setup>("setup");
        using namespace kernels;
        for (const Preset& preset : presets()) QTest::newRow(preset.name) << preset.setup;
        Setup pair = preset_named("scharr")->setup;
        pair.y = *parse_kernel("1 2; 3 4", nullptr, std::pair(1, 0));
        pair.divisor = 16;
        pair.rounding = Rounding::Nearest;
        pair.mapping = Mapping::Stretch;
        pair.magnitude = Magnitude::Euclid;
        pair.g_from = GFrom::Sums;
        pair.border = Border::Wrap;
        pair.direction = true;
        pair.threshold = 0;
        pair.response = true;
        QTest::newRow("pair") << pair;
        Setup ranked = preset_named("median-5")->setup;
        ranked.x.weights[3] = 0;
        ranked.rank = Rank::Range;
        ranked.border = Border::Black;
        ranked.threshold = 255;
        QTest::newRow("rank") << ranked;
        // Otsu's threshold holds 128 until the result chooses it.
        Setup otsu = preset_named("gaussian-5")->setup;
        otsu.threshold = 128;
        otsu.otsu = true;
        QTest::newRow("threshold otsu") << otsu;
        Setup otsu_pair = preset_named("sobel")->setup;
        otsu_pair.threshold = 128;
        otsu_pair.otsu = true;
        otsu_pair.direction = true;
        QTest::newRow("threshold otsu, a pair") << otsu_pair;
        Setup crossing = preset_named("log-5")->setup;
        crossing.zero_crossings = MaxZeroCrossingStep;
        crossing.response = true;
        crossing.start = 1;
        QTest::newRow("zero crossings") << crossing;
        Setup at_zero = preset_named("laplacian-8")->setup;
        at_zero.zero_crossings = 0;
        at_zero.threshold = 77;
        QTest::newRow("zero crossings at 0") << at_zero;
        Setup gaussian = preset_named("box-3")->setup;
        gaussian.noise = {NoiseKind::Gaussian, 23, MaxSeed};
        gaussian.x = *parse_kernel("1 2 3 4 5 6 7", nullptr, std::pair(6, 0));
        gaussian.divisor = MaxDivisor;
        QTest::newRow("noise gaussian") << gaussian;
        Setup salt = preset_named("median-3")->setup;
        salt.noise = {NoiseKind::Salt, 50, 0};
        QTest::newRow("noise salt, a rank") << salt;
        // Noise of no amount, and a seed, as a setup file may hold them.
        Setup still = preset_named("identity")->setup;
        still.noise = {NoiseKind::Salt, 0, 12};
        QTest::newRow("noise of no amount") << still;
    }

    void the_controls_show_and_give_back_a_setup() {
        QFETCH(kernels::Setup, setup);
        QVERIFY2(kernels::setup_fault(setup).empty(), kernels::setup_fault(setup).c_str());
        if (!shown_over) {  // never on the screen, where it would stand before later tests
            shown_over = std::make_unique<KernelLab>();
            shown_over->set_source(picture::uniform(10));
        }
        KernelLab* lab = shown_over.get();
        lab->set_setup(setup);
        const auto same = [&setup](const kernels::Setup& got) {
            for (const setup_fields::LabField& field : setup_fields::lab_fields())
                if (field.get(got) != field.get(setup))
                    return setup_fields::path(field) + " is " +
                           setup_fields::text(field, field.get(got)) + ", not " +
                           setup_fields::text(field, field.get(setup));
            return std::string(got == setup ? "" : "a field outside the fields differs");
        };
        QVERIFY2(same(lab->setup()).empty(), same(lab->setup()).c_str());
        // Read from the widgets again, after the panes (and Otsu's T) are shown.
        emit lab->gx_editor().changed();
        QVERIFY2(same(lab->setup()).empty(), same(lab->setup()).c_str());
        // The preset shown is the one the setup's kernels are.
        auto* preset = lab->findChild<QComboBox*>();
        const QString name = preset->currentIndex() >= 0 ? preset->currentData().toString() : "";
        if (const kernels::Preset* shown = kernels::preset_named(name.toStdString()))
            QCOMPARE(shown->setup.x, setup.x);
    }

    // A rank filter ranks one kernel's cells and has no response; zero crossings are of one
    // kernel's sums. While the setup cannot take them, what their controls hold is left out of
    // it, and it comes back with the controls.
    void what_a_rank_or_a_pair_cannot_take_is_left_out() {
        KernelLab lab;
        kernels::Setup s = kernels::preset_named("laplacian-4")->setup;
        s.zero_crossings = 5;
        s.response = true;
        lab.set_setup(s);
        QCheckBox* pair = nullptr;
        for (QCheckBox* box : lab.findChildren<QCheckBox*>())
            if (box->text() == "A &pair: Gx and Gy") pair = box;
        QComboBox* rank = nullptr;
        for (QComboBox* box : lab.findChildren<QComboBox*>())
            if (box->itemText(0) == "weighted sum") rank = box;
        QVERIFY(pair && rank);

        pair->setChecked(true);
        QVERIFY(lab.setup().pair());
        QCOMPARE(lab.setup().zero_crossings, std::nullopt);
        QVERIFY(lab.setup().response);
        pair->setChecked(false);
        QCOMPARE(lab.setup() == s, true);

        pair->setChecked(true);
        rank->setCurrentIndex(rank->findData(int(kernels::Rank::Max)));
        QCOMPARE(lab.setup().rank, kernels::Rank::Max);
        QVERIFY(!lab.setup().pair());
        QCOMPARE(lab.setup().zero_crossings, std::nullopt);
        QVERIFY(!lab.setup().response);
        rank->setCurrentIndex(0);  // a weighted sum again: the pair and its response
        QVERIFY(lab.setup().pair());
        QVERIFY(lab.setup().response);
        QCOMPARE(lab.setup().zero_crossings, std::nullopt);
        pair->setChecked(false);
        QCOMPARE(lab.setup() == s, true);
    }

    void setups_survive_a_file() {
        kernels::Setup s = kernels::preset_named("log-5")->setup;
        s.y = *kernels::parse_kernel("1 2; 3 4", nullptr, std::pair(1, 0));
        s.noise = {kernels::NoiseKind::Salt, 12, 99};
        s.threshold = 77;
        s.mapping = kernels::Mapping::Offset;
        s.start = 1;
        const QString path = dir.filePath("lesson.json");
        QString error;
        QVERIFY(setup_file::save(s, path, &error));
        const setup_file::Opened opened = setup_file::open(path);
        QVERIFY2(opened.setup, qPrintable(opened.error));
        QCOMPARE(*opened.setup == s, true);

        // And through the lab's own controls.
        const auto lab = lab_on("sobel", picture::uniform(10));
        lab->set_setup(s);
        QCOMPARE(lab->setup() == s, true);

        // A rank filter, and a single kernel's zero crossings and response, the same ways.
        kernels::Setup ranked = kernels::preset_named("median-5")->setup;
        ranked.x.weights[3] = 0;
        ranked.threshold = 128;
        ranked.otsu = true;
        kernels::Setup crossing = kernels::preset_named("laplacian-4")->setup;
        crossing.zero_crossings = 12;
        crossing.response = true;
        for (const kernels::Setup& each : {ranked, crossing}) {
            QVERIFY(setup_file::save(each, path, &error));
            const setup_file::Opened again = setup_file::open(path);
            QVERIFY2(again.setup, qPrintable(again.error));
            QCOMPARE(*again.setup == each, true);
            lab->set_setup(each);
            QCOMPARE(lab->setup().rank, each.rank);
            QCOMPARE(lab->setup().zero_crossings, each.zero_crossings);
            QCOMPARE(lab->setup().response, each.response);
            QCOMPARE(lab->setup().x, each.x);
        }
    }

    // A saved setup records its picture, a pattern or a file, and opens again on it; a file
    // beside the setup is recorded by its name there, so that the two travel together.
    void a_setup_keeps_its_picture() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "scharr");
        teacher.pictures().use(*patterns::find("disc"));
        const QString path = dir.filePath("with-disc.json");
        dialogs.answers << path;
        teacher.labs().save_setup_dialog(lab);
        QCOMPARE(dialogs.titles.last(), QString("Save the setup"));
        QVERIFY(dialogs.told.last().contains(path));
        QCOMPARE(setup_file::open(path).picture, QString("disc"));

        const QString picture = dir.filePath("ramp.png");
        QVERIFY(picture::ramp().save(picture));
        QVERIFY(teacher.pictures().open(picture));
        const QString beside = dir.filePath("with-ramp.json");
        dialogs.answers << beside;
        teacher.labs().save_setup_dialog(lab);
        QFile saved(beside);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("\"picture\": \"ramp.png\""));

        teacher.pictures().use(*patterns::find("photograph"));
        QVERIFY(teacher.labs().open_setup(lab, path));
        QCOMPARE(teacher.pictures().current().name(), QString("disc"));
        QCOMPARE(lab.pane(Role::Source)->image(), patterns::find("disc")->make());
        QVERIFY(teacher.labs().open_setup(lab, beside));
        QCOMPARE(teacher.pictures().current().name(), QString("ramp.png"));
        lab.Unload();
        settle();
    }

    void bad_setups_are_refused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        const QByteArray good = setup_file::to_json(kernels::preset_named("sobel")->setup);
        const auto with = [&good](const char* from, const char* to) {
            QByteArray changed = good;
            changed.replace(from, to);
            if (changed == good) qFatal("no %s in the setup", from);
            return changed;
        };
        QTest::newRow("not JSON") << QByteArray("{ kernel: 3 ") << "not JSON";
        QTest::newRow("another program's JSON")
            << QByteArray("{\"width\": 3}") << "not an edgelab setup";
        QTest::newRow("a later version")
            << with("\"edgelab-setup\": 1", "\"edgelab-setup\": 2") << "version 2";
        QTest::newRow("a weight of 100") << with("-2", "100") << "100";
        QTest::newRow("a divisor of 0") << with("\"divisor\": 1", "\"divisor\": 0") << "divisor 0";
        QTest::newRow("8 × 8") << with("\"width\": 3", "\"width\": 8") << "7 × 7";
        QTest::newRow("a missing field") << with("\"rounding\"", "\"roundness\"") << "rounding";
        QTest::newRow("an unknown border") << with("\"replicate\"", "\"mirror\"") << "mirror";
    }
    void bad_setups_are_refused() {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        QFile file(dir.filePath("bad.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();

        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "scharr");
        const kernels::Setup before = lab.setup();
        QVERIFY(!teacher.labs().open_setup(lab, file.fileName()));
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].contains("bad.json") && dialogs.errors[0].contains(reason),
                 qPrintable(dialogs.errors[0]));
        QCOMPARE(lab.setup() == before, true);
        lab.Unload();
        settle();
    }

    // From an operation window with Ctrl+L, on its kernel and the current picture; Back and the
    // frame's close button lead back to it.
    void reached_from_a_window_and_left() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        teacher.pictures().use(*patterns::find("disc"));
        flow.start();
        button(*flow.operation(), "Command2").click();
        settle();
        flow.menu()->findChild<QAbstractButton*>("op3")->click();
        button(*flow.menu(), "Command1").click();
        OperationWindow* window = flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
        KernelLab* lab = teacher.labs().lab();
        QVERIFY(lab && lab->isVisible() && !window->isVisible());
        QCOMPARE(lab->setup() == kernels::preset_named("design-sobel")->setup, true);
        QCOMPARE(lab->pane(Role::Source)->image(), patterns::find("disc")->make());

        for (auto* b : lab->findChildren<QPushButton*>())
            if (b->text() == "Back") b->click();
        settle();
        QVERIFY(!teacher.labs().lab());
        QVERIFY(window->isVisible());

        QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(teacher.labs().lab());
        teacher.labs().lab()->close();  // the frame: back too, and the program goes on
        settle();
        QVERIFY(!teacher.labs().lab());
        QVERIFY(window->isVisible() && !Ending());
    }

    // The lab's panes follow its setup; the explanation follows them.
    void the_aids_follow_the_panes() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "sobel");
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        lab.use_preset("box-3");
        PictureBox& result = *lab.pane(Role::Result);
        QVERIFY(result.isVisible() && !lab.pane(Role::Gx));
        ExplainAids& aids = *lab.findChild<ExplainAids*>();
        QTest::mouseMove(&result, result.contentsRect().topLeft() + QPoint(40, 50));
        QVERIFY(aids.panel().isVisible());
        QCOMPARE(aids.panel().explanation()->pane, Role::Result);
        QCOMPARE(aids.panel().explanation()->divisor, 9);
        lab.Unload();
        settle();
    }

    // Space on the editor's own controls works them, not the run; on Run it runs.
    void the_editor_keeps_its_keys() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "sobel");
        QVERIFY(QTest::qWaitForWindowActive(&lab));
        QCheckBox* pair = nullptr;
        for (QCheckBox* box : lab.findChildren<QCheckBox*>())
            if (box->isChecked() && box->text().contains("pair")) pair = box;
        QVERIFY(pair);
        pair->setFocus();
        int rows = 0;
        SetDoEventsHook([&] { ++rows; });
        QTest::keyClick(pair, Qt::Key_Space);
        QVERIFY(!pair->isChecked());
        QCOMPARE(rows, 0);
        QVERIFY(lab.pane(Role::Result));
        lab.Unload();
        settle();
    }

    void reached_from_the_menu() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        button(*flow.operation(), "Command2").click();
        settle();
        auto* open = flow.menu()->findChild<QPushButton*>("kernel_lab");
        QVERIFY(open && open->isVisible());
        // Apart from the designed controls: below the menu's buttons.
        QVERIFY(open->geometry().top() > button(*flow.menu(), "Command1").geometry().bottom());
        open->click();
        QVERIFY(teacher.labs().lab() && !flow.menu()->isVisible());
        teacher.labs().lab()->close();
        settle();
        QVERIFY(flow.menu()->isVisible());
    }
};

EDGELAB_TEST_MAIN(TestKernelLab)
#include "tst_kernel_lab.moc"

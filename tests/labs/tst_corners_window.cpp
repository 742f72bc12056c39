// The corners' window through its real widgets: its panes are the corners' value live and after
// Run, its controls are views of the setup both ways, a pixel explains itself as the command
// line's results explain it, and the window is reached by its shortcut and left by Back.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "corners_operation.h"
#include "corners_window.h"
#include "explanation.h"
#include "fixtures.h"
#include "operation_window.h"
#include "pane_images.h"
#include "patterns.h"
#include "program_flow.h"
#include "results.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The value's panes as the window's setup and source make them.
void panes_are_the_values(CornersWindow& window, const QImage& source) {
    const kernels::CornersOperation value(
        window.setup(), std::make_shared<const kernels::Picture>(pane_images::to_picture(source)));
    for (const Role role : window.roles()) {
        const QImage expected = role == Role::Source
                                    ? pane_images::to_image(*value.source(), 0xFFFFFFFF)
                                    : pane_images::to_image(*value.pane(role), 0xFFFFFFFF);
        QCOMPARE(rgb(window.pane(role)->image()), rgb(expected));
    }
}

}  // namespace

class TestCornersWindow : public QObject {
    Q_OBJECT

private slots:
    void the_panes_are_the_value_live_and_after_run() {
        const QImage board = patterns::find("checkerboard")->make();
        CornersWindow window;
        window.set_source(board);
        window.Show();
        panes_are_the_values(window, board);
        QCOMPARE(window.caption(Role::Corners),
                 QStringLiteral("Corners: %1").arg(window.operation().corners().size()));
        window.k_box().setValue(20);
        window.window_box().setCurrentIndex(2);
        QCOMPARE(window.setup().harris, (kernels::HarrisSetup{7, 20, 1}));
        panes_are_the_values(window, board);
        QCOMPARE(window.caption(Role::CornerResponse), QStringLiteral("R (k = 20 / 100)"));
        window.run();
        QVERIFY(window.progress().complete);
        panes_are_the_values(window, board);
        window.Unload();
    }

    // A large picture is computed away from the event loop, an edit meanwhile after it.
    void a_large_picture_never_holds_the_window() {
        const QImage large = picture::large_board();
        CornersWindow window;
        window.Show();
        window.set_sources(patterns::photograph(), large);
        QCOMPARE(window.windowTitle(), QStringLiteral("Corners (computing…)"));
        window.k_box().setValue(9);  // while it computes
        QTRY_VERIFY_WITH_TIMEOUT(window.windowTitle() == QStringLiteral("Corners"), 20000);
        QCOMPARE(window.operation().corners_setup().harris.k, 9);
        panes_are_the_values(window, large);
        window.Unload();
    }

    // Every field shown and read back, at the ends of the ranges too.
    void the_controls_show_and_give_back_a_setup() {
        CornersWindow window;
        window.set_source(picture::ramp());
        using kernels::Mapping;
        for (const kernels::CornersSetup& setup :
             {kernels::CornersSetup{{5, 1, 0}, Mapping::Absolute},
              kernels::CornersSetup{{7, 25, 100}, Mapping::Offset},
              kernels::CornersSetup{{3, 4, 1}, Mapping::Clamp}, kernels::CornersSetup{}}) {
            window.set_setup(setup);
            QVERIFY(window.setup() == setup);
            QVERIFY(window.operation().corners_setup() == setup);
            emit window.k_box().valueChanged(window.k_box().value());  // read again
            QVERIFY(window.setup() == setup);
        }
        window.mapping_box().setCurrentIndex(0);
        QCOMPARE(window.setup().mapping, Mapping::Absolute);
        window.threshold_box().setValue(40);
        QCOMPARE(window.operation().corners_setup().harris.threshold, 40);
    }

    // The window's explanation of a pixel is the command line's, word for word.
    void a_pixel_explains_itself_as_the_results_do() {
        const QImage dot = patterns::find("dot")->make();
        CornersWindow window;
        window.set_source(dot);
        Results results(std::make_shared<const kernels::CornersOperation>(
            window.setup(),
            std::make_shared<const kernels::Picture>(pane_images::to_picture(dot))));
        for (const Role role : {Role::Ixx, Role::Ixy, Role::CornerResponse, Role::Corners})
            for (const QPoint at : {QPoint(113, 113), QPoint(114, 113), QPoint(0, 0)}) {
                const auto shown = explain(window, role, at.x(), at.y());
                const auto told = explain(results, role, at.x(), at.y());
                QVERIFY(shown && told);
                QCOMPARE(shown->lines(), told->lines());
            }
        const QStringList lines = explain(window, Role::Corners, 113, 113)->lines();
        QVERIFY2(lines.last().endsWith("a corner"), qPrintable(lines.join('\n')));
    }

    void reached_and_left() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        OperationWindow* window = flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_H, Qt::ControlModifier);
        CornersWindow* corners = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<CornersWindow*>(top); found && found->isVisible())
                corners = found;
        QVERIFY(corners && !window->isVisible());
        for (auto* b : corners->findChildren<QPushButton*>())
            if (b->text() == "Back") b->click();
        settle();
        QVERIFY(window->isVisible());
    }
};

EDGELAB_TEST_MAIN(TestCornersWindow)
#include "tst_corners_window.moc"

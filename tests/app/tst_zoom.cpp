// The projector's zoom: a step from any window is remembered and starts the program again on the
// same window kind, picture, language and lab setup; it stops at 1 and 3 and says so; at a scale
// of N every picture pixel is an N × N block of exactly its colour; the command line takes 1 to 3
// for the windows only.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "fixtures.h"
#include "kernel_lab.h"
#include "language.h"
#include "patterns.h"
#include "picture_box.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "setup_file.h"
#include "teacher.h"
#include "zoom.h"

class TestZoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { zoom::remember(1); }

    void a_step_is_remembered_and_starts_again_where_it_was() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList started;
        teacher.set_restart([&started](const QStringList& arguments) { started = arguments; });
        teacher.pictures().use(*patterns::find("disc"));
        flow.start();
        OperationWindow& window = *flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(started, (QStringList{"--zoom", "2", "--lang", "en", "--picture", "disc"}));
        QCOMPARE(zoom::remembered(), 2);

        // From the lab: the lab again, with its setup.
        started.clear();
        KernelLab& lab = *teacher.labs().open(&window, "prewitt");
        teacher.change_zoom(lab, +1);
        const int at = int(started.indexOf("--setup"));
        QVERIFY2(started.contains("--lab") && at > 0, qPrintable(started.join(' ')));
        const auto opened = setup_file::open(started[at + 1]);
        QVERIFY(opened.setup);
        QCOMPARE(*opened.setup == lab.setup(), true);
        lab.Unload();
    }

    void it_stops_at_either_end_and_says_so() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        bool started = false;
        teacher.set_restart([&started](const QStringList&) { started = true; });
        flow.start();
        teacher.change_zoom(*flow.operation(), -1);  // this run is at 1
        QVERIFY(!started);
        QCOMPARE(dialogs.told, QStringList{"The zoom is at its smallest, 1."});
        QCOMPARE(zoom::remembered(), 1);
    }

    // The pane drawn at a scale of 2 and 3: every picture pixel a block of exactly its colour.
    void a_pixel_is_a_block_of_its_colour() {
        PictureBox pane;
        pane.resize(230, 230);
        pane.setScaleMode(PictureBox::Pixels);
        pane.setAutoRedraw(true);
        pane.setPicture(picture::colour_noise(3));
        for (const int scale : {2, 3}) {
            QImage drawn(pane.size() * scale, QImage::Format_RGB32);
            drawn.setDevicePixelRatio(scale);
            pane.render(&drawn);
            const QImage source = pane.image();
            const QPoint inside = pane.contentsRect().topLeft() * scale;
            for (int y = 0; y < source.height(); y += 7)
                for (int x = 0; x < source.width(); x += 5)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            QCOMPARE(drawn.pixel(inside + QPoint(x * scale + dx, y * scale + dy)),
                                     source.pixel(x, y));
        }
    }

    void the_command_line_takes_one_to_three_for_the_windows() {
        const auto run = [](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral(EDGELAB_PROGRAM), arguments);
            process.waitForFinished(60000);
            return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
        };
        for (const char* bad : {"0", "4", "1.5", "big"}) {
            const auto [status, said] = run({"--zoom", bad});
            QCOMPARE(status, 2);
            QVERIFY2(said.contains("--zoom takes 1, 2 or 3"), qPrintable(said));
        }
        const auto [status, said] = run({"--zoom", "2", "--export", "sobel", "--out", "/tmp"});
        QCOMPARE(status, 2);
        QVERIFY(said.contains("--zoom goes with the windows"));
    }
};

EDGELAB_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"

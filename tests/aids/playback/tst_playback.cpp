// Playback through the real widgets: pause, resume, one row at a time, speeds and End give the
// panes of an unpaced run, pixel for pixel; Space never presses Back; Back and the frame's close
// button work while paused; a paused run sleeps.
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "explain_aids.h"
#include "fixtures.h"
#include "form1.h"
#include "form4.h"
#include "key_order.h"
#include "language.h"
#include "picture_box.h"
#include "playback_aids.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "teacher.h"

class TestPlayback : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFlow> flow;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Teacher> teacher;
    QPointer<OperationWindow> window;

    // The Sobel window, on colour noise.
    void open_sobel() {
        button(*flow->operation(), "Command2").click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        flow->menu()->findChild<QRadioButton*>("op3")->click();
        button(*flow->menu(), "Command1").click();
        window = flow->operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void init() {
        ResetEnd();
        SetRowPace(DefaultRowPace / 20);  // paced, but quick
        SetSpeed(1);
        flow = std::make_unique<ProgramFlow>();
        dialogs = std::make_unique<ScriptedDialogs>();
        teacher = std::make_unique<Teacher>(*flow, *dialogs);
        teacher->pictures().current().set(picture::colour_noise(8), "noise");
        flow->start();
        open_sobel();
    }
    void cleanup() {
        SetDoEventsHook({});
        SetRowPace(std::chrono::microseconds::zero());
        SetSpeed(1);
        teacher.reset();
        flow.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void any_playback_gives_the_unpaced_panes() {
        const auto reference = run_on<Form4>(picture::colour_noise(8));
        int rows = 0, steps = 0;
        QStringList texts;
        SetDoEventsHook([&] {
            ++rows;
            if (rows == 20) {
                QTest::keyClick(window, Qt::Key_Space);  // pause
                texts << button(*window, "Command1").text();
            }
            if (rows >= 20 && rows < 25) {  // one row a DoEvents, while paused
                ++steps;
                QTimer::singleShot(0, [this] { QTest::keyClick(window, Qt::Key_Right); });
            }
            if (rows == 25)
                QTimer::singleShot(0, [this] { QTest::keyClick(window, Qt::Key_Space); });
            if (rows == 27) texts << button(*window, "Command1").text();
            if (rows == 100) QTest::keyClick(window, Qt::Key_Plus);
            if (rows == 150) QTest::keyClick(window, Qt::Key_Minus);
            if (rows == 200) QTest::keyClick(window, Qt::Key_Plus);
            if (rows == 300) QTest::keyClick(window, Qt::Key_End);
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QCOMPARE(texts, (QStringList{"Resume", "Pause"}));
        QCOMPARE(steps, 5);
        QCOMPARE(button(*window, "Command1").text(), QStringLiteral("Run"));
        QCOMPARE(Speed(), 2.0);  // the speed holds
        for (const char* name : {"pic2", "pic3", "pic4"})
            QVERIFY2(snapshot(pane(*window, name)) == snapshot(pane(*reference, name)), name);
    }

    void a_step_draws_exactly_one_row() {
        int rows = 0;
        std::vector<float> drawn;
        SetDoEventsHook([&] {
            ++rows;
            drawn.push_back(window->progress().row);
            if (rows == 10) window->toggle_pause();
            if (rows >= 10 && rows < 14) QTimer::singleShot(0, [] { StepRow(); });
            if (rows == 14) QTimer::singleShot(0, [this] { button(*window, "Command2").click(); });
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        // Paused after row 10 of the pass (rows 1 …), then one row a step, then Back.
        QCOMPARE(std::vector<float>(drawn.begin() + 9, drawn.end()),
                 (std::vector<float>{10, 11, 12, 13, 14}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(flow->menu()->isVisible());
    }

    void space_on_back_pauses_and_does_not_leave() {
        button(*window, "Command2").setFocus();
        int rows = 0;
        bool paused_seen = false;
        SetDoEventsHook([&] {
            if (++rows == 5) {
                QTest::keyClick(&button(*window, "Command2"), Qt::Key_Space);
                paused_seen = Paused();
                QTimer::singleShot(0, [this] { window->toggle_pause(); });
            }
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QVERIFY(paused_seen);
        QVERIFY(window && window->isVisible());
        QVERIFY(window->progress().complete);
    }

    void close_while_paused_ends_the_program() {
        int rows = 0;
        SetDoEventsHook([&] {
            if (++rows == 5) {
                window->toggle_pause();
                QTimer::singleShot(0, [this] { window->close(); });
            }
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QVERIFY(Ending());
        QVERIFY(rows < 10);
    }

    void a_paused_run_sleeps() {
        double spent = -1;
        int rows = 0;
        SetDoEventsHook([&] {
            if (++rows != 5) return;
            window->toggle_pause();
            const double before = cpu_seconds();
            QTimer::singleShot(1000, [&, before] {
                spent = cpu_seconds() - before;
                window->toggle_pause();
            });
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        qInfo("a second paused took %.3f s of processor time", spent);
        QVERIFY2(spent >= 0 && spent < 0.05, qPrintable(QString::number(spent)));
    }

    void the_progress_line_and_the_marks() {
        PlaybackAids& aids = *window->findChild<PlaybackAids*>();
        QString line;
        QList<ColourValue> source_before;
        int rows = 0;
        SetDoEventsHook([&] {
            if (++rows == 225 + 116) {  // Gx done (225 rows), 116 Gy rows: the 117th next
                // Pausing brings the line up to date at once (a run updates it once a frame).
                window->toggle_pause();
                line = aids.progress_line().text();
                QVERIFY(aids.progress_line().isVisible());
                QTimer::singleShot(0, [this] { window->toggle_pause(); });
            }
        });
        source_before = snapshot(*window->source());
        QTest::keyClick(window, Qt::Key_Plus);
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QCOMPARE(language::without_embeddings(line),
                 QStringLiteral("Gy · row 117 of 1 … 225 · 2× · paused"));
        QVERIFY(!aids.progress_line().isVisible());
        QCOMPARE(snapshot(*window->source()), source_before);  // marks never in the pictures
    }
    // Which aid takes a key where two want it is the key order's alone: an aid before another in
    // a key's list takes it while it wants it, and only then does the next one.
    void the_key_order_decides_who_takes_a_key_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("explanation_wants");
        QTest::addColumn<bool>("playback_takes");
        QTest::newRow("right, the explanation wanting it") << int(Qt::Key_Right) << true << false;
        QTest::newRow("right, the explanation not wanting it")
            << int(Qt::Key_Right) << false << true;
        QTest::newRow("space, which the explanation never takes")
            << int(Qt::Key_Space) << true << true;
        QTest::newRow("left, which playback never takes") << int(Qt::Key_Left) << false << false;
        QTest::newRow("a key no aid takes") << int(Qt::Key_A) << false << false;
    }
    void the_key_order_decides_who_takes_a_key() {
        QFETCH(int, key);
        QFETCH(bool, explanation_wants);
        QFETCH(bool, playback_takes);
        KeyOrder order(nullptr);
        order.wants(KeyOrder::Aid::Explanation, [&](int) { return explanation_wants; });
        QCOMPARE(order.takes(KeyOrder::Aid::Playback, key), playback_takes);
        // The first of a key's takers takes it whatever the others want.
        if (KeyOrder::may_take(KeyOrder::Aid::Explanation, key))
            QVERIFY(order.takes(KeyOrder::Aid::Explanation, key));
    }

    // The Right arrow during a paused run: a pane with the keyboard moves its cursor, a pinned
    // pixel moves wherever the keyboard is, and only where neither is does one more row come.
    void the_right_arrow_during_a_paused_run_data() {
        QTest::addColumn<bool>("on_pane");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("steps");
        QTest::addColumn<QPoint>("pixel_after");
        QTest::newRow("a pane has the keyboard") << true << false << false << QPoint(114, 113);
        QTest::newRow("a pixel pinned, Run has the keyboard")
            << false << true << false << QPoint(51, 50);
        QTest::newRow("neither") << false << false << true << QPoint();
    }
    void the_right_arrow_during_a_paused_run() {
        QFETCH(bool, on_pane);
        QFETCH(bool, pinned);
        QFETCH(bool, steps);
        QFETCH(QPoint, pixel_after);
        ExplainAids& aids = *window->findChild<ExplainAids*>();
        PictureBox* gx = window->pane(Role::Gx);
        int rows = 0;
        bool stepped = false;
        QPoint pixel;
        SetDoEventsHook([&] {
            if (++rows != 10) return;
            window->toggle_pause();
            QTimer::singleShot(0, [&] {
                QWidget* target =
                    on_pane ? static_cast<QWidget*>(gx) : &button(*window, "Command1");
                target->setFocus();
                if (pinned) {
                    aids.point_at(*gx, QPoint(50, 50));
                    aids.pin();
                }
                QTest::keyClick(target, Qt::Key_Right);
                QTimer::singleShot(50, [&] {
                    stepped = rows > 10;  // a step draws one row, and waits again
                    pixel = aids.pane() ? aids.pixel() : QPoint();
                    aids.unpin();
                    window->finish();
                    window->toggle_pause();
                });
            });
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QCOMPARE(stepped, steps);
        QCOMPARE(pixel, pixel_after);
    }
};

EDGELAB_TEST_MAIN(TestPlayback)
#include "tst_playback.moc"

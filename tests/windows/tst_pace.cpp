// A run is paced for the eye without costing the machine: about a second a pass, spent waiting in
// the event loop rather than spinning, and still answering clicks.
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "fixtures.h"
#include "form1.h"
#include "form5.h"
#include "program_flow.h"

class TestPace : public QObject {
    Q_OBJECT

private slots:
    void init() { SetRowPace(DefaultRowPace); }
    void cleanup() {
        SetRowPace(std::chrono::microseconds::zero());
        SetDoEventsHook({});
    }

    // The averaging window makes one pass of 225 rows. What the pace adds to the processor time
    // of the same run unpaced is the cost of waiting, which must be small.
    void a_pass_takes_about_a_second_and_little_processor_time() {
        SetRowPace(std::chrono::microseconds::zero());
        double cpu_before = cpu_seconds();
        run_on<Form5>(picture::uniform(90));
        const double unpaced_cpu = cpu_seconds() - cpu_before;

        SetRowPace(DefaultRowPace);
        QElapsedTimer wall;
        wall.start();
        cpu_before = cpu_seconds();
        const auto window = run_on<Form5>(picture::uniform(90));
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double waiting_cpu = cpu_seconds() - cpu_before - unpaced_cpu;
        QVERIFY2(seconds > 0.8 && seconds < 4.0, qPrintable(QString::number(seconds)));
        QVERIFY2(
            waiting_cpu < 0.25 * seconds,
            qPrintable(
                QString("%1 s of processor spent waiting in %2 s").arg(waiting_cpu).arg(seconds)));
        QCOMPARE(grey(pane(*window, "pic4"), 100, 100), 90);
    }

    // Back pressed while a row waits for its slot ends the run within that row.
    void back_is_handled_while_a_row_waits() {
        ProgramFlow flow;
        flow.start();
        QPointer<OperationWindow> window = flow.operation();
        QElapsedTimer since_back;
        QTimer::singleShot(300, window, [&] {
            since_back.start();
            button(*window, "Command2").click();
        });
        button(*window, "Command1").click();
        QVERIFY(since_back.isValid());
        QVERIFY2(since_back.elapsed() < 100, qPrintable(QString::number(since_back.elapsed())));
        QVERIFY(flow.menu() && flow.menu()->isVisible());
    }
};

EDGELAB_TEST_MAIN(TestPace)
#include "tst_pace.moc"

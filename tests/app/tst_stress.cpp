// A learner clicking fast through the real windows: menu, an operation, Run, Back, with the run
// paused, stepped and sped, another picture picked and Back pressed in the middle of runs. Nothing
// may be left behind and nothing may grow.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <random>

#include "explain_aids.h"
#include "fixtures.h"
#include "form1.h"
#include "patterns.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

constexpr int Cycles = 500;
constexpr qint64 TimeLimitMs = 20 * 60 * 1000;

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int visible_windows() {
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) shown += window->isVisible();
    return shown;
}

// Under AddressSanitizer freed memory waits in quarantine, so the resident size says nothing
// there; the leak checker speaks for it instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MeasureMemory = false;
#else
constexpr bool MeasureMemory = true;
#endif

}  // namespace

class TestStress : public QObject {
    Q_OBJECT

private slots:
    void menu_operation_run_back() {
        const unsigned seed = qEnvironmentVariableIsSet("EDGELAB_STRESS_SEED")
                                  ? qEnvironmentVariableIntValue("EDGELAB_STRESS_SEED")
                                  : 20261221u;
        qInfo("seed %u (set EDGELAB_STRESS_SEED to repeat another)", seed);
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return int(random() % unsigned(n)); };

        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        button(*flow.operation(), "Command2").click();
        settle();
        Form1& menu = *flow.menu();
        const int forms = Form::live();  // the menu
        const int panes = PictureBox::live();

        QElapsedTimer clock;
        clock.start();
        long resident_after_warm_up = 0;
        int backs_mid_run = 0, second_runs = 0, picks_mid_run = 0, pauses = 0;
        for (int cycle = 0; cycle < Cycles; ++cycle) {
            const char* options[] = {"op1", "op2", "op3", "op4"};
            menu.findChild<QRadioButton*>(options[below(4)])->click();
            button(menu, "Command1").click();
            QPointer<OperationWindow> window = flow.operation();
            QVERIFY(window);

            // Row-level events of this cycle: Run pressed again during the run, Back at a row.
            int rows = 0;
            // Most cycles leave in the middle of a run: whole runs are what make the test slow.
            const int back_at = below(8) == 0 ? 0 : 1 + below(600);
            const int run_again_at = below(4) == 0 ? 1 + below(200) : 0;
            const int pick_at = below(4) == 0 ? 1 + below(400) : 0;
            const int hover_at = below(3) == 0 ? 1 + below(300) : 0;
            const auto open = [&window] { return window && window->loaded(); };
            SetDoEventsHook([&] {
                ++rows;
                if (!open()) return;
                if (rows == run_again_at) {
                    // Run during a run pauses it; then a row or two by hand, a new speed, and
                    // on again (or Back while paused).
                    ++pauses;
                    button(*window, "Command1").click();
                    const int steps = below(3);
                    for (int i = 0; i < steps; ++i) QTimer::singleShot(0, [] { StepRow(); });
                    SetSpeed(Speeds[below(6)]);
                    QTimer::singleShot(0, [&window, leave = below(3) == 0] {
                        if (window && window->running() && Paused())
                            button(*window, leave ? "Command2" : "Command1").click();
                    });
                }
                if (rows == hover_at) {  // hover a result pixel, and sometimes pin it
                    ExplainAids& aids = *window->findChild<ExplainAids*>();
                    PictureBox& pane = *window->g();
                    aids.point_at(pane, QPoint(below(226), below(226)));
                    if (below(2) == 0) aids.pin();
                    if (below(2) == 0) aids.move_pin(1, 0);
                }
                if (rows == pick_at) {
                    ++picks_mid_run;
                    teacher.pictures().use(patterns::all()[below(int(patterns::all().size()))]);
                }
                if (rows == back_at) button(*window, "Command2").click();
            });
            button(*window, "Command1").click();
            if (open() && below(2) == 0) {  // a second run straight after the first
                ++second_runs;
                rows = 0;
                button(*window, "Command1").click();
            }
            SetDoEventsHook({});
            if (open())
                button(*window, "Command2").click();
            else
                ++backs_mid_run;
            settle();

            QVERIFY2(window.isNull(), qPrintable(QString("cycle %1").arg(cycle)));
            QCOMPARE(visible_windows(), 1);
            QVERIFY(menu.isVisible());
            QCOMPARE(Form::live(), forms);
            QCOMPARE(PictureBox::live(), panes);
            QVERIFY2(clock.elapsed() < TimeLimitMs, qPrintable(QString("cycle %1").arg(cycle)));
            if (cycle == 9) resident_after_warm_up = resident_kb();
        }
        qInfo(
            "%d cycles in %lld ms; Back mid-run %d times, a second run %d times, a new picture "
            "mid-run %d times, paused %d times",
            Cycles, clock.elapsed(), backs_mid_run, second_runs, picks_mid_run, pauses);
        QVERIFY(backs_mid_run > Cycles / 4 && second_runs > Cycles / 20 &&
                picks_mid_run > Cycles / 20 && pauses > Cycles / 20);

        if (MeasureMemory) {
            const long growth = resident_kb() - resident_after_warm_up;
            qInfo("resident memory grew by %ld kB after the first ten cycles", growth);
            QVERIFY2(growth < 4 * 1024, qPrintable(QString::number(growth)));
        }
    }
};

EDGELAB_TEST_MAIN(TestStress)
#include "tst_stress.moc"

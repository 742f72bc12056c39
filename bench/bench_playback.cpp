// What a run costs while a learner watches it:
//  - the processor share of a paced ordinary-derivative run at 1×, against the same run unpaced
//    (the arithmetic and drawing alone), and of a paused run;
//  - the time of each pass at 1× (about one second is the goal).
// Start-up is bench_startup's. Uses the display when there is one, else the offscreen platform.
// Prints figures; asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "application.h"
#include "dialogs.h"
#include "measure.h"
#include "operation_window.h"
#include "program_flow.h"
#include "runtime.h"
#include "teacher.h"

int main(int argc, char** argv) {
    if (!Application::has_display()) qputenv("QT_QPA_PLATFORM", "offscreen");

    Application app(argc, argv);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    ProgramFlow flow;
    Dialogs dialogs;
    Teacher teacher(flow, dialogs);
    flow.start();
    OperationWindow& window = *flow.operation();

    // The references: the same run with no pace, with the aids on and on a window alone.
    SetRowPace(std::chrono::microseconds::zero());
    double cpu = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    window.run();
    const double unpaced_cpu = cpu_seconds() - cpu, unpaced_wall = wall.nsecsElapsed() / 1e9;
    double alone_cpu = 0;
    {
        std::unique_ptr<OperationWindow> alone(ProgramFlow::create(Operation::Ordinary));
        alone->Show();
        cpu = cpu_seconds();
        alone->run();
        alone_cpu = cpu_seconds() - cpu;
    }

    // Paced at 1×, timing every pass from its first row to its last.
    SetRowPace(DefaultRowPace);
    std::vector<double> pass_seconds;
    int pass = -1;
    QElapsedTimer pass_clock;
    const auto timing = QObject::connect(&window, &OperationWindow::row_done, [&] {
        const auto& progress = window.progress();
        if (progress.pass != pass) {
            if (pass >= 0) pass_seconds.push_back(pass_clock.nsecsElapsed() / 1e9);
            pass = progress.pass;
            pass_clock.start();
        }
    });
    cpu = cpu_seconds();
    wall.start();
    window.run();
    pass_seconds.push_back(pass_clock.nsecsElapsed() / 1e9);
    QObject::disconnect(timing);
    const double paced_cpu = cpu_seconds() - cpu, paced_wall = wall.nsecsElapsed() / 1e9;

    // Paused for two seconds in the middle of a run.
    double paused_cpu = 0;
    int rows = 0;
    SetDoEventsHook([&] {
        if (++rows != 100) return;
        window.toggle_pause();
        const double before = cpu_seconds();
        QTimer::singleShot(2000, [&, before] {
            paused_cpu = cpu_seconds() - before;
            window.toggle_pause();
            FinishRun();
        });
    });
    window.run();
    SetDoEventsHook({});

    std::printf(
        "unpaced run: %.3f s of processor time in %.3f s (%.3f s on a window without "
        "the aids)\n",
        unpaced_cpu, unpaced_wall, alone_cpu);
    std::printf(
        "paced run at 1x: %.1f %% of one core (%.3f s in %.3f s; %.1f times the unpaced "
        "run's processor time)\n",
        100 * paced_cpu / paced_wall, paced_cpu, paced_wall, paced_cpu / unpaced_cpu);
    std::printf("paused run: %.2f %% of one core over 2 s\n", 100 * paused_cpu / 2);
    std::printf("passes at 1x:");
    for (double s : pass_seconds) std::printf(" %.3f s", s);
    std::printf("  (226 rows each; the goal is 1 s ± 5 %%)\n");
    return 0;
}

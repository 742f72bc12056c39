// The program as main.cpp starts it, steered from the command line so that a test can watch it
// end from the outside:
//   child_program close OPERATION ROW   opens operation 1..4, runs it and closes its window
//                                       through the frame at image row ROW of the run
//   child_program overflow              raises an untrapped overflow in an event handler
#include <QAbstractButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "application.h"
#include "form1.h"
#include "module1.h"
#include "program_flow.h"
#include "runtime.h"
#include "runtime_error.h"

namespace {

void click(QWidget& window, const char* name) {
    window.findChild<QAbstractButton*>(name)->click();
}

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    SetRowPace(std::chrono::microseconds::zero());
    ProgramFlow flow;
    flow.start();

    if (argc == 4 && std::strcmp(argv[1], "close") == 0) {
        const int operation = std::atoi(argv[2]);
        const int row = std::atoi(argv[3]);
        if (operation != 1) {
            click(*flow.operation(), "Command2");
            const char* options[] = {"op1", "op2", "op3", "op4"};
            click(*flow.menu(), options[operation - 1]);
            click(*flow.menu(), "Command1");
        }
        static int rows = 0;
        std::atexit([] { std::printf("rows %d\n", rows); });
        SetDoEventsHook([row, &flow] {
            if (++rows == row) flow.operation()->close();
        });
        QTimer::singleShot(0, [&] {
            click(*flow.operation(), "Command1");
            if (!Ending()) End(3);  // the run ended before that row
        });
    } else if (argc == 2 && std::strcmp(argv[1], "overflow") == 0) {
        SetErrorBox([](const RuntimeError& error) {
            std::printf("error %d %s\n", error.number(), error.what());
        });
        QTimer::singleShot(
            0, [] { Dispatch([] { Module1::abs_diff(std::int16_t{-1}, std::int16_t{255}); }); });
    } else {
        std::fprintf(stderr, "usage: %s close OPERATION ROW | overflow\n", argv[0]);
        return 2;
    }
    return app.exec();
}

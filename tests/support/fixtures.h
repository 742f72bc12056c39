#pragma once

#include <QImage>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>

#include "application.h"
#include "operation_window.h"
#include "picture_box.h"
#include "runtime.h"

// Small synthetic pictures with known answers, the size of the built-in one.
namespace picture {
inline constexpr int Size = 226;
QImage uniform(int grey);
QImage single_white(int x, int y);
QImage vertical_step(int first_white_column);  // black left of the column, white from it on
QImage ramp();                                 // grey x in column x
QImage colour_noise(unsigned seed);            // every channel random, seeded
// 900 × 700 grey blocks of 40 × 30 with a fine texture: large enough that the windows beyond the
// design compute it away from the event loop.
QImage large_board();
}  // namespace picture

// A pane or button of a window, by its name in the layout.
PictureBox& pane(QWidget& window, const char* name);
QPushButton& button(QWidget& window, const char* name);

// The grey of a pixel whose three channels are equal (fails the test otherwise), -1 outside.
int grey(const PictureBox& pane, int x, int y);

// Whether a pixel still has the colour the pane was cleared to.
bool untouched(const PictureBox& pane, int x, int y);

// Opens an operation window, puts `source` into its source pane and presses Run.
template <class Window>
std::unique_ptr<Window> run_on(const QImage& source) {
    auto window = std::make_unique<Window>();
    window->Show();
    pane(*window, "Pic1").setPicture(source);
    button(*window, "Command1").click();
    return window;
}

// Makes a window of a given kind, runs it on a picture and hands it over: for tables of cases.
using RunWindow = std::function<std::unique_ptr<OperationWindow>(const QImage&)>;
template <class Window>
RunWindow runner() {
    return [](const QImage& source) -> std::unique_ptr<OperationWindow> {
        return run_on<Window>(source);
    };
}

// A test program's main: the program's own application object (its fonts), and no pacing.
#define EDGELAB_TEST_MAIN(TestClass)                   \
    int main(int argc, char** argv) {                  \
        Application app(argc, argv);                   \
        SetRowPace(std::chrono::microseconds::zero()); \
        TestClass test;                                \
        return QTest::qExec(&test, argc, argv);        \
    }

// The pixels of a pane inside `area` that are neither 0 nor untouched, as "x,y=grey" in row
// order: short to write down as an expectation, and readable when a test fails.
QString marks(const PictureBox& pane, const QRect& area);

// The processor time this process has had, in seconds: what waiting must not cost.
double cpu_seconds();

// Every pixel of a pane, to compare two results.
QList<ColourValue> snapshot(const PictureBox& pane);

// Compares a pane with an expected grey at every pixel of `area`; the first mismatch, or empty.
QString differences(const PictureBox& pane, const QRect& area,
                    const std::function<int(int x, int y)>& expected);

// The windows as main.cpp starts them at a zoom, each checked against the screen it is shown on:
//   fit_child ZOOM LANGUAGE   ZOOM as --zoom takes it (1, 2, 3 or fit), LANGUAGE en or fa
// Prints the scale, then a line for each window that does not fit whole with every button in
// sight; exits 1 if any does not.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>
#include <cstdio>

#include "application.h"
#include "dialogs.h"
#include "edge_pipeline.h"
#include "form.h"
#include "form1.h"
#include "kernel_lab.h"
#include "lab_desk.h"
#include "language.h"
#include "program_flow.h"
#include "runtime.h"
#include "teacher.h"
#include "zoom.h"

namespace {

int faults = 0;

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Whether `widget` stands in a part of its window that scrolls.
bool scrolls(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QScrollArea*>(w)) return true;
    return false;
}

// The window whole inside the screen's available area, and its buttons whole in sight: Run and
// Back always; a control in a part that scrolls only on a 1920 × 1080 screen at zoom 1, where
// every control is seen without scrolling.
void check(QWidget& window, const char* name) {
    settle();
    const QRect room = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!room.contains(frame)) {
        std::printf("%s: %d×%d at (%d, %d) is not inside the screen's %d×%d\n", name, frame.width(),
                    frame.height(), frame.x(), frame.y(), room.width(), room.height());
        ++faults;
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()) continue;
        const bool every = room.width() >= 1920 && room.height() >= 1000 && zoom::scale() == 1;
        if (scrolls(button) && !every) continue;
        const QRect on_screen(button->mapToGlobal(QPoint()), button->size());
        if (!room.contains(on_screen) || button->visibleRegion().boundingRect() != button->rect()) {
            std::printf("%s: the button “%s” is not whole in sight\n", name,
                        qPrintable(button->text()));
            ++faults;
        }
    }
}

void click(QWidget& window, const char* name) {
    window.findChild<QAbstractButton*>(name)->click();
    settle();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    zoom::prepare({QStringLiteral("--zoom"), QString::fromLatin1(argv[1])});
    Application app(argc, argv);
    language::install(QString::fromLatin1(argv[2]));
    SetRowPace(std::chrono::microseconds::zero());
    std::printf("scale %g\n", zoom::scale());
    ProgramFlow flow;
    Dialogs dialogs;
    Teacher teacher(flow, dialogs);
    flow.start();
    check(*flow.operation(), "the ordinary derivative");
    const char* options[] = {"op2", "op3", "op4"};
    const char* names[] = {"Roberts", "Sobel", "the mean"};
    for (int i = 0; i < 3; ++i) {
        click(*flow.operation(), "Command2");
        check(*flow.menu(), "the menu");
        click(*flow.menu(), options[i]);
        click(*flow.menu(), "Command1");
        check(*flow.operation(), names[i]);
    }
    KernelLab* lab = teacher.labs().open(nullptr, QStringLiteral("sobel"));
    check(*lab, "the kernel lab");
    lab->close();
    settle();
    teacher.labs().open_pipeline(nullptr);
    check(*teacher.labs().pipeline(), "the edge pipeline");
    std::fflush(stdout);
    return faults ? 1 : 0;
}

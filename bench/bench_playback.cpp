// What a run costs while a learner watches it, and how fast the first window appears.
//  - the processor share of a paced ordinary-derivative run at 1×, against the same run unpaced
//    (the arithmetic and drawing alone), and of a paused run;
//  - the time of each pass at 1× (about one second is the goal);
//  - the time from start to the first painted window, against a bare Qt window with the same
//    widgets, fonts and picture.
// Each start-up is measured in a child process of its own. Uses the display when there is one,
// else the offscreen platform. Prints figures; asserts nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "application.h"
#include "dialogs.h"
#include "measure.h"
#include "operation_window.h"
#include "program_flow.h"
#include "runtime.h"
#include "teacher.h"

namespace {

// Stops the event loop at the first paint of `window`.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

// The reference: a plain Qt window with what the ordinary-derivative window shows.
class PictureFrame : public QFrame {
public:
    explicit PictureFrame(QWidget* parent, const QImage& image) : QFrame(parent), image_(image) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter(this).drawImage(contentsRect().topLeft(), image_);
    }
    QImage image_;
};

void bare_window() {
    auto* window = new QWidget;
    window->resize(598, 683);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    window->setFont(small);
    const QImage picture(QStringLiteral(":/picture.bmp"));
    QImage blank(226, 226, QImage::Format_RGB32);
    blank.fill(window->palette().button().color());
    const QRect panes[] = {
        {44, 52, 230, 230}, {300, 52, 230, 230}, {44, 344, 230, 230}, {304, 344, 230, 230}};
    for (int i = 0; i < 4; ++i)
        (new PictureFrame(window, i == 0 ? picture : blank))->setGeometry(panes[i]);
    const std::pair<const char*, QRect> labels[] = {{"Orginal Photo", {64, 20, 197, 25}},
                                                    {"G", {304, 16, 221, 25}},
                                                    {"Gx", {112, 300, 81, 33}},
                                                    {"Gy", {376, 304, 81, 33}}};
    for (const auto& [text, rect] : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), window);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(rect);
    }
    const std::tuple<const char*, const char*, double, QRect> buttons[] = {
        {"Run", "Tahoma", 14.25, {92, 608, 141, 41}},
        {"Back", "MS Sans Serif", 13.5, {332, 608, 141, 41}}};
    for (const auto& [text, family, size, rect] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), window);
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(size);
        font.setBold(true);
        button->setFont(font);
        button->setGeometry(rect);
    }
    window->installEventFilter(new FirstPaint);
    window->show();
}

void edgelab_window() {
    auto* flow = new ProgramFlow;
    auto* dialogs = new Dialogs;
    new Teacher(*flow, *dialogs);
    QObject::connect(flow, &ProgramFlow::opened,
                     [](OperationWindow* window) { window->installEventFilter(new FirstPaint); });
    flow->start();
}

// Milliseconds from the start of a child process to the first paint of its window.
double start_up(int argc, char** argv, bool bare) {
    return in_child([&] {
               QElapsedTimer clock;
               clock.start();
               Application app(argc, argv);
               if (bare)
                   bare_window();
               else
                   edgelab_window();
               app.exec();
               return clock.nsecsElapsed() / 1e6;
           })
        .value;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!Application::has_display()) qputenv("QT_QPA_PLATFORM", "offscreen");

    // Start-up first, each in a fresh process, alternating so that both see the same machine.
    // --runs-only leaves the start-up out, for a profiler.
    const bool runs_only = argc > 1 && std::strcmp(argv[1], "--runs-only") == 0;
    const int Starts = runs_only ? 0 : 9;
    std::vector<double> bare{1}, ours{1};
    for (int i = 0; i < Starts; ++i) {
        bare.push_back(start_up(argc, argv, true));
        ours.push_back(start_up(argc, argv, false));
    }

    Application app(argc, argv);
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf(
        "start-up to the first painted window (median of %d): edgelab %.1f ms, bare Qt "
        "window %.1f ms, ratio %.2f\n",
        Starts, median(ours), median(bare), median(ours) / median(bare));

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

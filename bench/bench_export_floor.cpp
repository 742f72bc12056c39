// `--export lab --preset sobel` of a 24-megapixel colour JPEG, the whole process by the wall
// clock, against its floor measured in the same run: what no export of those four files can do
// without. The floor is the sum of
//   (a) one decode of the JPEG to its pixels by Qt's reader, as the program reads it;
//   (b) the arithmetic: the lab's Sobel pair on that picture in bulk by the program's own code
//       (Results::of_lab, as the export computes it), with the three result panes as images;
//   (c) the four PNGs (the source and the three panes) encoded by the program's own encoder at its
//       own settings (pictures/png_deflate: the Up filter, zlib level 1, bands of a megabyte on
//       every core), the files' bytes exactly.
// Not in the floor, and printed beside it: the process's start (`--version`), and writing the
// files' bytes to the folder. The source pane's PNG is made from the decoded picture itself:
// making it again from the arithmetic's planes is work an export could skip.
//
// The export and the floor alternate, their order swapped every repetition, each after a short
// pause, `--version` before them; the ratio export ÷ floor is taken each repetition. At all
// threads the floor runs on every core as the program would. At one thread the program has no
// setting of its own (its bands take std::thread::hardware_concurrency(), its encoder Qt's
// global pool), so this process and the export it starts are held to one processor
// (sched_setaffinity, inherited through exec), and the floor runs on one thread
// (kernels::set_worker_count(1), the encoder's bands on the calling thread).
//
// bench_export_floor [--rounds N] [--threads 1|all|both]
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bands.h"
#include "measure.h"
#include "pane_window.h"
#include "photographs.h"
#include "png_deflate.h"
#include "presets.h"
#include "results.h"

extern char** environ;

namespace {

// The environment as this benchmark was started with it, for the program: the platform this
// process sets for itself is not handed on.
std::vector<std::string> started_environment;

// One run of the program in a process of its own, by the wall clock, in milliseconds.
double run_program(const QString& program, const QStringList& arguments) {
    std::vector<std::string> held{program.toStdString()};
    for (const QString& argument : arguments) held.push_back(argument.toStdString());
    std::vector<char*> argv, envp;
    for (std::string& a : held) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : started_environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    return elapsed;
}

struct Floor {
    double decode = 0, arithmetic = 0, deflate = 0, write = 0;
    double sum() const { return decode + arithmetic + deflate; }
    std::vector<std::pair<QString, qsizetype>> files;  // name and PNG size, as made
};

// One repetition of the floor. The pictures and panes are let go after the clock stops: the
// export's freeing is its own.
Floor floor_once(const QString& jpeg, const kernels::Setup& setup, bool every_core,
                 const QString& scratch) {
    Floor floor;
    QImage picture;
    floor.decode = ms([&] {
        QImageReader reader(jpeg);
        reader.setAutoTransform(true);  // as the program reads it
        picture = reader.read();
    });
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(jpeg));
        std::exit(1);
    }
    std::unique_ptr<Results> results;
    std::vector<std::pair<Role, QImage>> panes;
    floor.arithmetic = ms([&] {
        results = Results::of_lab(setup, picture);
        for (const Role role : results->roles())
            if (role != Role::Source) panes.emplace_back(role, results->image(role));
    });
    panes.insert(panes.begin(), {Role::Source, picture});
    png_deflate::Options options;
    options.on_every_core = every_core;
    std::vector<std::pair<QString, QByteArray>> bytes;
    floor.deflate = ms([&] {
        for (const auto& [role, image] : panes)
            bytes.emplace_back(role_key(role), *png_deflate::encode(image, options));
    });
    floor.write = ms([&] {
        for (const auto& [name, png] : bytes) {
            QFile file(QDir(scratch).filePath(name + QStringLiteral(".png")));
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) std::exit(1);
        }
    });
    for (const auto& [name, png] : bytes) floor.files.emplace_back(name, png.size());
    return floor;
}

void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

double med(const std::vector<double>& values) {
    return percentile(values, 0.5);
}

void measure(const QString& program, const QString& jpeg, const QString& out,
             const QString& scratch, bool one_thread, int rounds) {
    const kernels::Setup setup = kernels::preset_named("sobel")->setup;
    const QStringList version{"--version"};
    const QStringList exporting{"--export",  "lab", "--preset", "sobel",
                                "--picture", jpeg,  "--out",    out};
    if (one_thread) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    kernels::set_worker_count(one_thread ? 1 : 0);

    // Warm both once, and check that the floor makes the very files the export writes.
    run_program(program, exporting);
    const Floor first = floor_once(jpeg, setup, !one_thread, scratch);
    for (const auto& [name, size] : first.files) {
        const qint64 written = QFileInfo(QDir(out).filePath(name + ".png")).size();
        if (written != size)
            std::printf("  note: %s.png is %lld bytes from the export, %lld from the floor\n",
                        qPrintable(name), (long long)written, (long long)size);
    }

    std::vector<double> start, whole, decode, arithmetic, deflate, write, floor, ratio,
        ratio_started;
    for (int i = 0; i < rounds; ++i) {
        pause();
        start.push_back(run_program(program, version));
        double exported = 0;
        Floor f;
        if (i % 2 == 0) {
            pause();
            exported = run_program(program, exporting);
            pause();
            f = floor_once(jpeg, setup, !one_thread, scratch);
        } else {
            pause();
            f = floor_once(jpeg, setup, !one_thread, scratch);
            pause();
            exported = run_program(program, exporting);
        }
        whole.push_back(exported);
        decode.push_back(f.decode);
        arithmetic.push_back(f.arithmetic);
        deflate.push_back(f.deflate);
        write.push_back(f.write);
        floor.push_back(f.sum());
        ratio.push_back(exported / f.sum());
        ratio_started.push_back(exported / (f.sum() + start.back()));
    }

    std::printf("\n%s, %d repetitions, medians:\n",
                one_thread ? "one thread (held to one processor)" : "all threads", rounds);
    std::printf("  (a) decode, Qt's JPEG reader       %7.1f ms\n", med(decode));
    std::printf("  (b) Sobel pair + the panes' images  %7.1f ms\n", med(arithmetic));
    std::printf("  (c) four PNGs, png_deflate          %7.1f ms\n", med(deflate));
    std::printf("  floor a + b + c                     %7.1f ms\n", med(floor));
    std::printf("  not in it: --version %.1f ms, writing the files %.1f ms\n", med(start),
                med(write));
    std::printf("  the export, whole process           %7.1f ms\n", med(whole));
    std::printf("  export ÷ floor                %5.2f ×  (p10 %.2f, p90 %.2f)\n", med(ratio),
                percentile(ratio, 0.1), percentile(ratio, 0.9));
    std::printf("  export ÷ (floor + --version)  %5.2f ×  (p10 %.2f, p90 %.2f)   goal ≤ 2 ×\n",
                med(ratio_started), percentile(ratio_started, 0.1), percentile(ratio_started, 0.9));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    for (char** e = environ; *e; ++e) started_environment.emplace_back(*e);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The lab's results ask the palette for their background, as the program's do.
    QGuiApplication app(argc, argv);
    int rounds = 21;
    QString threads = QStringLiteral("both");
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--rounds") rounds = std::max(1, arguments[i + 1].toInt());
        if (arguments[i] == "--threads") threads = arguments[i + 1];
    }
    const QString program = QStringLiteral(EDGELAB_PROGRAM);
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("large.jpg");
    photographs::coffee(6000, 4000, false).save(jpeg, "JPEG", 90);
    const QString out = dir.filePath("export"), scratch = dir.filePath("floor");
    QDir().mkpath(scratch);
    std::printf(
        "--export lab --preset sobel of a 6000 × 4000 colour JPEG (quality 90), against "
        "its floor\n(%s; %u processors)\n",
        photographs::provenance(), std::thread::hardware_concurrency());
    if (threads != "1") measure(program, jpeg, out, scratch, false, rounds);
    if (threads != "all") measure(program, jpeg, out, scratch, true, rounds);
    return 0;
}

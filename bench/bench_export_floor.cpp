// `--export lab --preset sobel` of a 24-megapixel colour JPEG, the whole process by the wall
// clock, against its floor measured in the same run: what no export of those four files can do
// without. The floor is the sum of
//   (a) one decode of the JPEG to its pixels by Qt's reader, as the program reads it;
//   (b) the arithmetic: the lab's Sobel pair on that picture in bulk by the program's own code
//       (Results::of_lab, as the export computes it), with the three result panes as images;
//   (c) the four PNGs (the source and the three panes) encoded by the program's own encoder at its
//       own settings (pictures/png_deflate: the Up filter, zlib level 1, bands of a megabyte),
//       the four files at once with all their bands on every core: the same files as the
//       export's (compared once, chunk by chunk).
// Not in the floor, and printed beside it: the process's start and end (`--version`), and writing
// the files' bytes to the folder with fsync, as an export must. The source pane's PNG is made from
// the decoded picture itself: making it again from the arithmetic's planes is work an export
// could skip. What the program's encoder costs beyond zlib's own deflate (rows converted,
// filtered, summed) is in (c): the files are the program's, not a cheaper format's.
//
// The export, its own steps run in this process, and the floor alternate, their order reversed
// every repetition, each after a short pause, `--version` before them; the ratios are taken each
// repetition. At all threads the floor runs on every core as the program would. At one thread
// the program has no setting of its own (its bands and its encoder's pool follow the processors a
// process is held to), so a second run of this benchmark, and the exports it starts, are held to
// one processor from their start (sched_setaffinity, inherited by every thread and through exec),
// and the floor runs on one thread (kernels::set_worker_count(1), the encoder's bands on the
// calling thread).
//
// bench_export_floor [--rounds N] [--threads 1|all|both]
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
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
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bands.h"
#include "measure.h"
#include "pane_window.h"
#include "photographs.h"
#include "picture_file.h"
#include "png_deflate.h"
#include "presets.h"
#include "results.h"
#include "safe_file.h"
#include "saving.h"

extern char** environ;

namespace {

// The environment as this benchmark was started with it, for the program: the platform this
// process sets for itself is not handed on.
std::vector<std::string> started_environment;
// The page faults of the last program run.
long last_faults = 0;
// Where the program's standard error goes.
std::string said_path;

// One run of the program in a process of its own, by the wall clock, in milliseconds.
double run_program(const QString& program, const QStringList& arguments, bool shown = false) {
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
        // What it prints (its version) is not the benchmark's.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0 && !shown)
            dup2(null, STDOUT_FILENO);
        // What it says on failing is kept, to be told.
        if (const int said = open(said_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            said >= 0 && !shown)
            dup2(said, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    last_faults = usage.ru_minflt + usage.ru_majflt;
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile said(QString::fromStdString(said_path));
        said.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "failed (%s %d): %s\n%s\n",
                     WIFEXITED(status) ? "exit status" : "signal",
                     WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status),
                     qPrintable(arguments.join(' ')), said.readAll().constData());
        std::exit(1);
    }
    return elapsed;
}

long own_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

struct Floor {
    double decode = 0, arithmetic = 0, deflate = 0, write = 0;
    double one_file_at_a_time = 0;  // the same PNGs, each file's bands in turn: not the floor
    double sum() const { return decode + arithmetic + deflate; }
    long faults = 0;                                   // the page faults of a + b + c
    std::vector<std::pair<QString, qsizetype>> files;  // name and PNG size, as made
};

// One repetition of the floor. The pictures and panes are let go after the clock stops: the
// export's freeing is its own.
Floor floor_once(const QString& jpeg, const kernels::Setup& setup, bool every_core,
                 const QString& scratch) {
    // On one thread the floor's bands are one; the export's own steps keep the program's count.
    kernels::set_worker_count(every_core ? 0 : 1);
    struct Back {
        ~Back() { kernels::set_worker_count(0); }
    } back;
    Floor floor;
    const long faults_before = own_faults();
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
    std::vector<std::pair<QString, QByteArray>> bytes(panes.size());
    for (std::size_t i = 0; i < panes.size(); ++i) bytes[i].first = role_key(panes[i].first);
    // On every core the four files are encoded at once, their bands sharing Qt's pool, so that no
    // core waits for a file's last band; one file after another is timed beside it.
    floor.deflate = ms([&] {
        if (!every_core) {
            for (std::size_t i = 0; i < panes.size(); ++i)
                bytes[i].second = *png_deflate::encode(panes[i].second, options);
            return;
        }
        std::vector<std::thread> encoders;
        for (std::size_t i = 0; i < panes.size(); ++i)
            encoders.emplace_back(
                [&, i] { bytes[i].second = *png_deflate::encode(panes[i].second, options); });
        for (std::thread& encoder : encoders) encoder.join();
    });
    floor.faults = own_faults() - faults_before;
    if (every_core)
        floor.one_file_at_a_time = ms([&] {
            for (const auto& [role, image] : panes) (void)png_deflate::encode(image, options);
        });
    floor.write = ms([&] {
        for (const auto& [name, png] : bytes) {
            QFile file(QDir(scratch).filePath(name + QStringLiteral(".png")));
            if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() ||
                !file.flush() || fsync(file.handle()) != 0)
                std::exit(1);
        }
    });
    for (const auto& [name, png] : bytes) floor.files.emplace_back(name, png.size());
    return floor;
}

// The export's own steps, run in this process as app/cli/export_run.cpp runs them, each timed:
// where the export's time beyond the floor goes, short of the process's start and end.
struct Steps {
    double open = 0, compute = 0, written = 0, commit = 0;
};

Steps export_steps(const QString& jpeg, const kernels::Setup& setup, const QString& out) {
    Steps steps;
    picture_file::Opened picture;
    steps.open = ms([&] { picture = picture_file::open(jpeg, picture_file::Square::Unneeded); });
    std::unique_ptr<Results> results;
    steps.compute = ms([&] {
        results = Results::of_lab(setup, picture.whole);
        picture = {};
    });
    // Each pane made here and written on a thread of its own (the writers' budget does not bind:
    // the four panes hold 384 MB).
    const std::vector<Role>& roles = results->roles();
    std::vector<safe_file::Staged> staged(roles.size());
    std::vector<QString> errors(roles.size());
    steps.written = ms([&] {
        std::vector<std::thread> writers;
        for (std::size_t i = 0; i < roles.size(); ++i)
            writers.emplace_back(
                [&, i](QImage pane) {
                    saving::stage(pane, QDir(out).filePath(role_key(roles[i]) + ".png"), &staged[i],
                                  &errors[i]);
                },
                results->image(roles[i]));
        for (std::thread& writer : writers) writer.join();
    });
    QString reason;
    steps.commit = ms([&] { safe_file::commit_all(staged, &reason); });
    results.reset();
    return steps;
}

// A PNG's chunks by type, each type's data laid end to end, to say where two files differ.
std::map<std::string, QByteArray> chunks(const QByteArray& png) {
    std::map<std::string, QByteArray> found;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto* bytes = reinterpret_cast<const uchar*>(png.constData()) + at;
        const qsizetype length =
            qsizetype(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | bytes[2] << 8 | bytes[3]);
        found[std::string(png.constData() + at + 4, 4)] += png.mid(at + 8, length);
        at += length + 12;
    }
    return found;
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

    // Warm both once, and check that the floor makes the very files the export writes.
    run_program(program, exporting);
    const Floor first = floor_once(jpeg, setup, !one_thread, scratch);
    qint64 total = 0;
    bool same = true;
    for (const auto& [name, size] : first.files) {
        QFile exported(QDir(out).filePath(name + ".png")),
            made(QDir(scratch).filePath(name + ".png"));
        if (!exported.open(QIODevice::ReadOnly) || !made.open(QIODevice::ReadOnly)) std::exit(1);
        const QByteArray theirs = exported.readAll(), ours = made.readAll();
        if (theirs != ours) {
            same = false;
            QStringList differing;
            const auto a = chunks(theirs), b = chunks(ours);
            for (const auto& [type, data] : a)
                if (!b.count(type) || b.at(type) != data) differing << QString::fromStdString(type);
            for (const auto& [type, data] : b)
                if (!a.count(type)) differing << QString::fromStdString(type);
            std::printf("  note: %s.png of the export differs from the floor's in %s\n",
                        qPrintable(name), qPrintable(differing.join(", ")));
        }
        total += size;
    }
    if (same)
        std::printf("  the floor's %zu PNGs are the export's files, byte for byte (%.1f MB)\n",
                    first.files.size(), double(total) / 1e6);

    // Each repetition: `--version`, then the export, its steps in this process and the floor,
    // in that order and the next time in the reverse one.
    std::vector<double> start, whole, decode, arithmetic, deflate, in_turn, write, floor, ratio,
        ratio_started, open, compute, written, commit, in_process, process_over_steps,
        steps_over_floor, export_faults, floor_faults;
    for (int i = 0; i < rounds; ++i) {
        pause();
        start.push_back(run_program(program, version));
        double exported = 0;
        Floor f;
        Steps steps;
        long faults_of_export = 0;
        const std::function<void()> sides[] = {
            [&] {
                exported = run_program(program, exporting);
                faults_of_export = last_faults;
            },
            [&] { steps = export_steps(jpeg, setup, scratch); },
            [&] { f = floor_once(jpeg, setup, !one_thread, scratch); }};
        for (int side = 0; side < 3; ++side) {
            pause();
            sides[i % 2 == 0 ? side : 2 - side]();
        }
        whole.push_back(exported);
        export_faults.push_back(double(faults_of_export));
        floor_faults.push_back(double(f.faults));
        decode.push_back(f.decode);
        arithmetic.push_back(f.arithmetic);
        deflate.push_back(f.deflate);
        in_turn.push_back(f.one_file_at_a_time);
        write.push_back(f.write);
        floor.push_back(f.sum());
        ratio.push_back(exported / f.sum());
        ratio_started.push_back(exported / (f.sum() + start.back()));
        open.push_back(steps.open);
        compute.push_back(steps.compute);
        written.push_back(steps.written);
        commit.push_back(steps.commit);
        const double all_steps = steps.open + steps.compute + steps.written + steps.commit;
        in_process.push_back(all_steps);
        process_over_steps.push_back(exported / all_steps);
        steps_over_floor.push_back(all_steps / f.sum());
    }

    const auto spread = [](const std::vector<double>& values) {
        std::printf("%5.2f ×  (p10 %.2f, p90 %.2f)", med(values), percentile(values, 0.1),
                    percentile(values, 0.9));
    };
    std::printf("\n%s, %d repetitions, medians:\n",
                one_thread ? "one thread (held to one processor)" : "all threads", rounds);
    std::printf("  (a) decode, Qt's JPEG reader         %7.1f ms\n", med(decode));
    std::printf("  (b) Sobel pair + the panes' images    %7.1f ms\n", med(arithmetic));
    std::printf("  (c) four PNGs, png_deflate            %7.1f ms\n", med(deflate));
    if (!one_thread)
        std::printf("      (one file after another: %.1f ms, not in the floor)\n", med(in_turn));
    std::printf("  floor a + b + c                       %7.1f ms\n", med(floor));
    std::printf("  not in it: --version %.1f ms, writing the files with fsync %.1f ms\n",
                med(start), med(write));
    std::printf("  the export, whole process             %7.1f ms\n", med(whole));
    std::printf("  page faults: the export %.0f, the floor %.0f\n", med(export_faults),
                med(floor_faults));
    std::printf("  export ÷ floor                 ");
    spread(ratio);
    std::printf("   goal ≤ 2 ×\n  export ÷ (floor + --version)   ");
    spread(ratio_started);
    std::printf("\n  the export's steps in this process:\n");
    std::printf("    opened (picture_file::open, whole)  %7.1f ms\n", med(open));
    std::printf("    computed (Results::of_lab)          %7.1f ms\n", med(compute));
    std::printf("    panes made, staged with fsync       %7.1f ms  (4 writers at once)\n",
                med(written));
    std::printf("    committed (renamed)                 %7.1f ms\n", med(commit));
    std::printf("    in all                              %7.1f ms\n", med(in_process));
    std::printf("  steps ÷ floor                  ");
    spread(steps_over_floor);
    std::printf("\n  process ÷ steps                ");
    spread(process_over_steps);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 21;
    std::string threads = "both";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--threads") == 0) threads = argv[i + 1];
    }
    // At one thread this process is held to one processor before it starts any thread, so that
    // every thread it starts (Qt's pool, the bands) and the program it runs inherit it.
    if (threads == "1") {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    for (char** e = environ; *e; ++e) started_environment.emplace_back(*e);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The lab's results ask the palette for their background, as the program's do.
    QGuiApplication app(argc, argv);
    const QString program = QStringLiteral(EDGELAB_PROGRAM);
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("large.jpg");
    photographs::coffee(6000, 4000, false).save(jpeg, "JPEG", 90);
    const QString out = dir.filePath("export"), scratch = dir.filePath("floor");
    said_path = dir.filePath("said.txt").toStdString();
    QDir().mkpath(scratch);
    if (threads != "1")
        std::printf(
            "--export lab --preset sobel of a 6000 × 4000 colour JPEG (quality 90), against "
            "its floor\n(%s; %u processors)\n",
            photographs::provenance(), std::thread::hardware_concurrency());
    if (threads != "1") measure(program, jpeg, out, scratch, false, rounds);
    if (threads == "1") measure(program, jpeg, out, scratch, true, rounds);
    if (threads == "both") {
        // One thread in a process of its own, held to one processor from its start.
        std::fflush(stdout);
        run_program(QCoreApplication::applicationFilePath(),
                    {"--threads", "1", "--rounds", QString::number(rounds)}, true);
    }
    return 0;
}

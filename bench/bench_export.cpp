// The command line's exports of the windows beyond the design on a 1 × 1 picture, against
// `--version` of the same program in the same run: what an export costs beyond starting the
// program. Each command runs in turn, many times; the medians are compared. Then the same exports
// of a 24-megapixel colour JPEG made from the photograph: the whole process's time and peak
// memory, against the goals of 2 s and 24 (canny) or 12 (lab) bytes a pixel plus 60 MB, and for
// canny against its peak of 463 MB before the writers held less: each large export is run
// `--runs N` times (10 unless told), and the peak's least, median and greatest are given, for the
// goal holds in every run, not only the median. `--against PROGRAM` runs another build of edgelab
// beside it, alternating, first one then the other in turn; `--large` skips the 1 × 1 exports.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "photographs.h"

namespace {

double run_once(const QString& program, const QStringList& arguments) {
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Peak {
    double seconds;
    double bytes;        // the child's peak resident memory
    double cpu_seconds;  // its user and system time: its work, whatever the machine's load
};

// One run of the program in a child process of its own, its time and its memory's peak.
Peak run_measured(const QString& program, const QStringList& arguments) {
    std::vector<QByteArray> held{program.toLocal8Bit()};
    for (const QString& argument : arguments) held.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : held) argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return {double(clock.nsecsElapsed()) / 1e9, double(usage.ru_maxrss) * 1024,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<QString> programs{QStringLiteral(EDGELAB_PROGRAM)};
    int runs = 10;
    bool large_only = false;
    const QStringList options = app.arguments();
    for (qsizetype i = 1; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--runs") && i + 1 < options.size())
            runs = std::max(1, options[++i].toInt());
        else if (options[i] == QLatin1String("--against") && i + 1 < options.size())
            programs.push_back(options[++i]);
        else if (options[i] == QLatin1String("--large"))
            large_only = true;
        else {
            std::fprintf(stderr, "usage: bench_export [--runs N] [--against PROGRAM] [--large]\n");
            return 2;
        }
    }
    const QString program = programs[0];
    QTemporaryDir dir;
    if (!large_only) {
        const QString dot = dir.filePath("dot.png");
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(qRgb(90, 90, 90));
        one.save(dot);
        const std::vector<std::pair<const char*, QStringList>> commands = {
            {"--version", {"--version"}},
            {"--export lab", {"--export", "lab", "--picture", dot, "--out", dir.filePath("lab")}},
            {"--export canny",
             {"--export", "canny", "--picture", dot, "--out", dir.filePath("canny")}},
        };
        constexpr int Rounds = 25;
        std::vector<std::vector<double>> times(commands.size());
        for (int round = 0; round < Rounds; ++round)
            for (std::size_t i = 0; i < commands.size(); ++i)
                times[i].push_back(run_once(program, commands[i].second));
        const double reference = median(times[0]);
        std::printf("median of %d runs, each command in turn\n", Rounds);
        for (std::size_t i = 0; i < commands.size(); ++i)
            std::printf("%-16s %7.1f ms   %.2f × --version\n", commands[i].first, median(times[i]),
                        median(times[i]) / reference);
        std::printf("\n");
    }

    // The photograph at 24 megapixels, in colour, as a camera's JPEG.
    const QString jpeg = dir.filePath("large.jpg");
    photographs::coffee(6000, 4000, false).save(jpeg, "JPEG", 90);
    std::printf("(%s)\n", photographs::provenance());
    const double pixels = 6000.0 * 4000.0;
    struct Large {
        const char* name;
        QStringList arguments;
        double bytes;    // the goal's bytes a pixel
        double peak_mb;  // a goal of its own for every run's peak; 0: none
    };
    const std::vector<Large> exports = {
        {"--export canny", {"--export", "canny"}, 24.0, 463.0},
        {"--export lab --preset sobel", {"--export", "lab", "--preset", "sobel"}, 12.0, 0.0},
    };
    // Every export by every program once a round, the programs' order turned each round, so that
    // a change in the machine's load falls on all of them alike.
    std::vector<std::vector<std::vector<Peak>>> measured(
        exports.size(), std::vector<std::vector<Peak>>(programs.size()));
    for (int round = 0; round < runs; ++round)
        for (std::size_t e = 0; e < exports.size(); ++e)
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t p = (k + std::size_t(round)) % programs.size();
                measured[e][p].push_back(run_measured(
                    programs[p], exports[e].arguments + QStringList{"--picture", jpeg, "--out",
                                                                    dir.filePath("large")}));
            }
    std::printf("each export of a 24-megapixel colour JPEG, %d runs%s: the whole process\n", runs,
                programs.size() > 1 ? " of each program, alternating" : "");
    for (std::size_t e = 0; e < exports.size(); ++e) {
        const Large& large = exports[e];
        const double goal_mb = (large.bytes * pixels + 60.0 * 1024 * 1024) / 1e6;
        std::printf("%s (goals: ≤ 2 s; peak ≤ %.0f MB, %.0f B a pixel + 60 MB", large.name, goal_mb,
                    large.bytes);
        if (large.peak_mb > 0) std::printf(", and ≤ %.0f MB in every run", large.peak_mb);
        std::printf(")\n");
        for (std::size_t p = 0; p < programs.size(); ++p) {
            std::vector<double> seconds, mb, cpu;
            for (const Peak& peak : measured[e][p]) {
                seconds.push_back(peak.seconds);
                mb.push_back(peak.bytes / 1e6);
                cpu.push_back(peak.cpu_seconds);
            }
            const auto [least, most] = std::minmax_element(mb.begin(), mb.end());
            const auto [fastest, slowest] = std::minmax_element(seconds.begin(), seconds.end());
            std::printf(
                "  %s\n    time median %.2f s (%.2f–%.2f), processor %.2f s   peak %.0f / %.0f / "
                "%.0f MB (least / median / greatest)%s\n",
                qPrintable(programs.size() > 1 ? programs[p] : QStringLiteral("edgelab")),
                median(seconds), *fastest, *slowest, median(cpu), *least, median(mb), *most,
                large.peak_mb > 0 && *most > large.peak_mb ? "  over in some run" : "");
        }
    }
    return 0;
}

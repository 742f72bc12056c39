// The command line's exports of the windows beyond the design on a 1 × 1 picture, against
// `--version` of the same program in the same run: what an export costs beyond starting the
// program. Each command runs in turn, many times; the medians are compared. Then the same exports
// of a 24-megapixel colour JPEG made from the photograph: the whole process's time and peak
// memory, against the goals of 2 s and 24 (canny) or 12 (lab) bytes a pixel plus 60 MB.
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
    double bytes;  // the child's peak resident memory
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
    return {double(clock.nsecsElapsed()) / 1e9, double(usage.ru_maxrss) * 1024};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString program = QStringLiteral(EDGELAB_PROGRAM);
    QTemporaryDir dir;
    const QString dot = dir.filePath("dot.png");
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(qRgb(90, 90, 90));
    one.save(dot);
    const std::vector<std::pair<const char*, QStringList>> commands = {
        {"--version", {"--version"}},
        {"--export lab", {"--export", "lab", "--picture", dot, "--out", dir.filePath("lab")}},
        {"--export canny", {"--export", "canny", "--picture", dot, "--out", dir.filePath("canny")}},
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

    // The photograph at 24 megapixels, in colour, as a camera's JPEG.
    const QString jpeg = dir.filePath("large.jpg");
    photographs::coffee(6000, 4000, false).save(jpeg, "JPEG", 90);
    std::printf("\n(%s)\n", photographs::provenance());
    const double pixels = 6000.0 * 4000.0;
    std::printf("%s, a 24-megapixel colour JPEG: the whole process\n", "each export");
    for (const auto& [name, arguments, bytes] :
         {std::tuple{"--export canny", QStringList{"--export", "canny"}, 24.0},
          std::tuple{"--export lab --preset sobel",
                     QStringList{"--export", "lab", "--preset", "sobel"}, 12.0}}) {
        const Peak peak = run_measured(
            program, arguments + QStringList{"--picture", jpeg, "--out", dir.filePath("large")});
        const double goal_mb = (bytes * pixels + 60.0 * 1024 * 1024) / 1e6;
        std::printf(
            "%-28s %6.2f s (goal ≤ 2 s)   peak %6.0f MB (goal ≤ %.0f MB: %.0f B a pixel "
            "+ 60 MB)\n",
            name, peak.seconds, peak.bytes / 1e6, goal_mb, bytes);
    }
    return 0;
}

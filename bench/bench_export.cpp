// The command line's exports of the windows beyond the design on a 1 × 1 picture, against
// `--version` of the same program in the same run: what an export costs beyond starting the
// program. Each command runs in turn, many times; the medians are compared.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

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
    return 0;
}

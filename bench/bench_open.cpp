// How long opening a large picture takes, and how much memory it needs at its peak: a 24-megapixel
// JPEG and a 50-megapixel PNG, each opened as the learner's picture and, for reference, decoded
// whole by a plain image reader. Every case runs in a child process of its own, so that its peak
// is its own. Prints figures; asserts nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>

#include "picture_file.h"

namespace {

QImage scene(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 255) / width, (y * 255) / height, ((x ^ y) >> 4) & 0xFF);
    }
    return image;
}

struct Figures {
    double ms;
    long peak_kb;
};

// Runs `work` in a child process and reports its time and peak resident memory.
template <class Work>
Figures in_child(Work work) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {-1, -1};
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        QElapsedTimer clock;
        clock.start();
        const bool ok = work();
        const double ms = ok ? clock.nsecsElapsed() / 1e6 : -1;
        (void)!write(pipe_ends[1], &ms, sizeof ms);
        _exit(0);
    }
    close(pipe_ends[1]);
    double ms = -1;
    (void)!read(pipe_ends[0], &ms, sizeof ms);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {ms, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int width, height;
        const char* file;
    };
    const Case cases[] = {{"24-megapixel JPEG", 6000, 4000, "big.jpg"},
                          {"50-megapixel PNG", 8660, 5774, "big.png"}};
    std::printf("%-20s %12s %12s %14s %14s %8s %8s\n", "picture", "open ms", "peak MB",
                "plain read ms", "plain peak MB", "time", "memory");
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.file));
        if (!scene(c.width, c.height).save(path, nullptr, c.file[4] == 'j' ? 90 : -1)) {
            std::printf("%s: cannot write the sample\n", c.name);
            continue;
        }
        const Figures opened = in_child([&] { return !picture_file::open(path).picture.isNull(); });
        const Figures plain = in_child([&] {
            QImageReader reader(path);
            reader.setAllocationLimit(0);
            return !reader.read().isNull();
        });
        std::printf("%-20s %12.0f %12.1f %14.0f %14.1f %7.2fx %7.2fx\n", c.name, opened.ms,
                    opened.peak_kb / 1024.0, plain.ms, plain.peak_kb / 1024.0, opened.ms / plain.ms,
                    double(opened.peak_kb) / plain.peak_kb);
    }
    std::printf("(ratios: opening as the learner's picture against a plain whole decode)\n");
    return 0;
}

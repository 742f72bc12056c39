// How long opening a large picture takes, and how much memory it needs at its peak: a 24-megapixel
// JPEG and a 50-megapixel PNG, each opened as the learner's picture and, for reference, decoded
// whole by a plain image reader. Every case runs in a child process of its own, so that its peak
// is its own. Prints figures; asserts nothing.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>

#include "measure.h"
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

// Milliseconds that `work` takes, or -1 when it fails.
template <class Work>
double timed(Work work) {
    QElapsedTimer clock;
    clock.start();
    return work() ? clock.nsecsElapsed() / 1e6 : -1;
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
        const InChild opened = in_child(
            [&] { return timed([&] { return !picture_file::open(path).picture.isNull(); }); });
        const InChild plain = in_child([&] {
            return timed([&] {
                QImageReader reader(path);
                reader.setAllocationLimit(0);
                return !reader.read().isNull();
            });
        });
        std::printf("%-20s %12.0f %12.1f %14.0f %14.1f %7.2fx %7.2fx\n", c.name, opened.value,
                    opened.peak_kb / 1024.0, plain.value, plain.peak_kb / 1024.0,
                    opened.value / plain.value, double(opened.peak_kb) / plain.peak_kb);
    }
    std::printf("(ratios: opening as the learner's picture against a plain whole decode)\n");
    return 0;
}

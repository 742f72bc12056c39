/*
 * Builds the test pictures and reads results back out of the windows under test. The pictures
 * depend only on their arguments, so an expected value can be worked out by hand and a failing run
 * repeated. The pixel readers go through PictureBox::Point, and both marks and differences take
 * their greys from grey. A wrong widget name or a coloured pixel where grey is required stops the
 * whole program through qFatal instead of failing one check.
 */
#include "fixtures.h"

#include <QTest>
#include <ctime>

namespace picture {

namespace {

QImage filled(int grey) {
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(qRgb(grey, grey, grey));
    return image;
}

}  // namespace

QImage uniform(int grey) {
    return filled(grey);
}

QImage single_white(int x, int y) {
    QImage image = filled(0);
    image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

// Column 0 gives an all-white picture and Size or more an all-black one; the column must not be
// negative.
QImage vertical_step(int first_white_column) {
    QImage image = filled(0);
    for (int y = 0; y < Size; ++y)
        for (int x = first_white_column; x < Size; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

QImage ramp() {
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) image.setPixel(x, y, qRgb(x, x, x));
    return image;
}

QImage colour_noise(unsigned seed) {
    QImage image(Size, Size, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. Seed 0 gives
            // 0x3C6EF35F first, so the first pixel is (60, 110, 243); the lowest byte, the least
            // random one, is left out.
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(state >> 24, (state >> 16) & 0xFF, (state >> 8) & 0xFF));
        }
    return image;
}

QImage large_board() {
    QImage large(900, 700, QImage::Format_Grayscale8);
    // The largest value is 150 + 22 = 172, so it fits a byte. At (50, 10) the block term is 150
    // and the texture 500 % 23 = 17, which makes 167.
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 900; ++x)
            large.scanLine(y)[x] = uchar(((x / 40 + y / 30) % 2) * 150 + (x * y) % 23);
    return large;
}

}  // namespace picture

PictureBox& pane(QWidget& window, const char* name) {
    auto* found = window.findChild<PictureBox*>(name);
    if (!found) qFatal("no pane %s", name);
    return *found;
}

QPushButton& button(QWidget& window, const char* name) {
    auto* found = window.findChild<QPushButton*>(name);
    if (!found) qFatal("no button %s", name);
    return *found;
}

int grey(const PictureBox& pane, int x, int y) {
    const ColourValue c = pane.Point(x, y);
    if (c == NoPixel) return -1;
    const auto [r, g, b] = channels_of(c);
    if (r != g || g != b) qFatal("pixel (%d, %d) is not grey: %06X", x, y, unsigned(c));
    return r;
}

// Judged by colour alone: a pixel drawn in exactly the background colour counts as untouched too.
bool untouched(const PictureBox& pane, int x, int y) {
    return pane.Point(x, y) == pane.BackColor();
}

// The untouched test comes first because grey would abort on a background that is not grey.
QString marks(const PictureBox& pane, const QRect& area) {
    QStringList found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!untouched(pane, x, y) && grey(pane, x, y) != 0)
                found << QStringLiteral("%1,%2=%3").arg(x).arg(y).arg(grey(pane, x, y));
    return found.join(' ');
}

QList<ColourValue> snapshot(const PictureBox& pane) {
    QList<ColourValue> pixels;
    for (int y = 0; y < pane.ScaleHeight(); ++y)
        for (int x = 0; x < pane.ScaleWidth(); ++x) pixels << pane.Point(x, y);
    return pixels;
}

// Unlike marks, this does not skip untouched pixels: they are read as greys like the rest.
QString differences(const PictureBox& pane, const QRect& area,
                    const std::function<int(int x, int y)>& expected) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const int got = grey(pane, x, y), want = expected(x, y); got != want)
                return QStringLiteral("%1 at (%2, %3): %4, expected %5")
                    .arg(pane.objectName())
                    .arg(x)
                    .arg(y)
                    .arg(got)
                    .arg(want);
    return {};
}

// Waiting adds nothing to this clock, and threads working side by side add up. Only the difference
// between two readings means anything.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

/*
 * Builds the test pictures, each Size pixels square, by giving drawn a function from a pixel's
 * position to its colour, and lists them by name beside the built-in photograph. The list holds
 * functions rather than images, so a picture is made only when its function is called.
 */
#include "patterns.h"

#include <QCoreApplication>
#include <QPainter>
#include <random>

namespace patterns {

namespace {

constexpr int Middle = Size / 2;  // 113

QImage filled(QRgb colour) {
    QImage image(Size, Size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixel by pixel rather than with a painter, so that no edge is smoothed: every value is the
// one a learner would write down.
template <class Colour>
QImage drawn(Colour colour_at) {
    // RGB32 stores a pixel as one 32-bit QRgb, which is what allows a row to be written through
    // the cast below.
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Size; ++x) line[x] = colour_at(x, y);
    }
    return image;
}

QRgb grey(int value) {
    return qRgb(value, value, value);
}

QImage vertical_step() {
    // Columns 0 to 112 are black and 113 to 225 white, two equal halves.
    return drawn([](int x, int) { return grey(x < Middle ? 0 : 255); });
}
QImage horizontal_step() {
    return drawn([](int, int y) { return grey(y < Middle ? 0 : 255); });
}
QImage diagonal_step() {  // white below the falling diagonal, the diagonal itself included
    return drawn([](int x, int y) { return grey(y >= x ? 255 : 0); });
}
QImage ramp() {
    // The last column is 225, so the level stays within a byte; at a width above 256 it would wrap
    // back to black.
    return drawn([](int x, int) { return grey(x); });
}
QImage dot() {
    QImage image = filled(grey(0));
    image.setPixel(Middle, Middle, grey(255));
    return image;
}
QImage checkerboard() {  // squares of 16 pixels, black at the top left
    // Pixel (16, 0) gives 1 + 0, odd, so white; (16, 16) gives 1 + 1, even, so black. The last
    // column and row of squares are cut to 2 pixels, since 226 = 14 × 16 + 2.
    return drawn([](int x, int y) { return grey(((x / 16 + y / 16) % 2) ? 255 : 0); });
}
QImage disc() {  // radius 80 around the middle pixel
    return drawn([](int x, int y) {
        const int dx = x - Middle, dy = y - Middle;
        // Comparing squares avoids a root and keeps the test exact: a pixel exactly 80 away is
        // white, so the middle row is white from x = 33 to 193.
        return grey(dx * dx + dy * dy <= 80 * 80 ? 255 : 0);
    });
}
QImage noise() {
    std::mt19937 random(226);  // the same noise every time
    std::uniform_int_distribution<int> value(0, 255);
    // The generator is shared by reference and advances once a pixel, so the picture depends on
    // drawn going row by row, left to right.
    return drawn([&](int, int) { return grey(value(random)); });
}
QImage colour_bars() {  // eight bars of 28 pixels (the last 30): every mix of full channels
    static constexpr QRgb bars[] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
                                    qRgb(0, 255, 0),     qRgb(255, 0, 255), qRgb(255, 0, 0),
                                    qRgb(0, 0, 255),     qRgb(0, 0, 0)};
    // From x = 224 the division gives 8, past the last bar; the limit of 7 keeps the index in
    // range and widens black to 196 to 225.
    return drawn([](int x, int) { return bars[std::min(x / 28, 7)]; });
}

}  // namespace

QImage photograph() {
    return QImage(QStringLiteral(":/picture.bmp")).convertToFormat(QImage::Format_RGB32);
}

const std::vector<Pattern>& all() {
    static const std::vector<Pattern> list = {
        {"photograph", QT_TRANSLATE_NOOP("patterns", "the built-in greyscale photograph"),
         photograph},
        {"vertical-step", QT_TRANSLATE_NOOP("patterns", "black left half, white right half"),
         vertical_step},
        {"horizontal-step", QT_TRANSLATE_NOOP("patterns", "black top half, white bottom half"),
         horizontal_step},
        {"diagonal-step",
         QT_TRANSLATE_NOOP("patterns", "black above the falling diagonal, white from it down"),
         diagonal_step},
        {"ramp", QT_TRANSLATE_NOOP("patterns", "grey rising by one level a column, 0 to 225"),
         ramp},
        {"dot", QT_TRANSLATE_NOOP("patterns", "one white pixel at (113, 113) on black"), dot},
        {"checkerboard", QT_TRANSLATE_NOOP("patterns", "black and white squares of 16 pixels"),
         checkerboard},
        {"disc", QT_TRANSLATE_NOOP("patterns", "a white disc of radius 80 on black"), disc},
        {"noise", QT_TRANSLATE_NOOP("patterns", "random greys, the same every time"), noise},
        {"colour-bars",
         QT_TRANSLATE_NOOP("patterns", "white, yellow, cyan, green, magenta, red, blue, black"),
         colour_bars},
    };
    // Built on the first call and never changed after, so the pointers that find returns stay
    // valid until the program ends.
    return list;
}

const Pattern* find(const QString& name) {
    for (const Pattern& pattern : all())
        if (name == QLatin1String(pattern.name)) return &pattern;
    return nullptr;
}

}  // namespace patterns

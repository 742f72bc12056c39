// The pictures a learner can pick: the patterns, each with an answer worked out by hand, and the
// learner's own files, made 226 × 226 by one rule, or refused with a reason.
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "deep_png.h"
#include "fixtures.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "patterns.h"
#include "picture_file.h"

namespace {

QRgb at(const PictureBox& pane, int x, int y) {
    const auto [red, green, blue] = channels_of(pane.Point(x, y));
    return qRgb(red, green, blue);
}

QString rgb(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 77));
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) qFatal("cannot encode %s", format);
    return bytes;
}

// WebP at full quality, which the plugin writes without loss, so that colours come back exact.
QByteArray lossless_webp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    if (!writer.write(image)) qFatal("cannot encode webp: %s", qPrintable(writer.errorString()));
    return bytes;
}

// A palette GIF, written by hand (Qt reads GIF but does not write it). Its codes are 8 bits wide
// and the table is cleared before it grows, so no compression is needed.
QByteArray gif(const QImage& indexed) {
    QByteArray bytes("GIF89a");
    const auto word = [&bytes](int value) {
        bytes += char(value & 0xFF);
        bytes += char(value >> 8);
    };
    word(indexed.width());
    word(indexed.height());
    bytes += char(0xF6);  // a global table of 128 colours
    bytes += '\0';
    bytes += '\0';
    for (int i = 0; i < 128; ++i) {
        const QRgb c = i < indexed.colorCount() ? indexed.color(i) : qRgb(0, 0, 0);
        bytes += char(qRed(c));
        bytes += char(qGreen(c));
        bytes += char(qBlue(c));
    }
    bytes += char(0x2C);
    word(0);
    word(0);
    word(indexed.width());
    word(indexed.height());
    bytes += '\0';
    bytes += char(7);  // minimum code size: clear is 128, end 129
    QByteArray codes;
    codes += char(128);
    int since_clear = 0;
    for (int y = 0; y < indexed.height(); ++y)
        for (int x = 0; x < indexed.width(); ++x) {
            if (since_clear == 126) {
                codes += char(128);
                since_clear = 0;
            }
            codes += char(indexed.pixelIndex(x, y));
            ++since_clear;
        }
    codes += char(129);
    for (int at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        bytes += char(block.size());
        bytes += block;
    }
    bytes += '\0';
    bytes += char(0x3B);
    return bytes;
}

// A PNG whose header claims a size, with no pixels behind it.
QByteArray png_header(quint32 width, quint32 height) {
    QByteArray bytes = encoded(QImage(1, 1, QImage::Format_RGB32), "png");
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(width >> (24 - 8 * i));
        bytes[20 + i] = char(height >> (24 - 8 * i));
    }
    // The header's checksum covers its type and data (bytes 12 to 28).
    quint32 crc = 0xFFFFFFFF;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    for (int i = 0; i < 4; ++i) bytes[29 + i] = char(crc >> (24 - 8 * i));
    return bytes;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // A transparent picture laid on white where it stands, a row at a time, gives what the
    // painter gives laying the whole of it on a white picture, for every alpha, in each format.
    void transparency_is_laid_on_white_as_the_painter_lays_it() {
        std::mt19937 random(3);
        QImage picture(97, 61, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 qRgba(int(random() % 256), int(random() % 256),
                                       int(random() % 256), (x * 61 + y) % 256));
        for (const auto format : {QImage::Format_ARGB32, QImage::Format_RGBA8888,
                                  QImage::Format_ARGB32_Premultiplied}) {
            const QImage given = picture.convertToFormat(format);
            QImage expected(given.size(), QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(0, 0, given);
            QCOMPARE(picture_file::whole(given), expected);
        }
    }

    // A PNG of 16 bits a channel read straight at 8: the pixels Qt's own reader gives, each
    // channel within the one step by which two roundings of a 16-bit value can differ; grey stays
    // grey, transparency is kept; a file cut short is no picture.
    void deep_pngs_are_read_at_8_bits_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("colour with transparency") << int(QImage::Format_RGBA64);
        QTest::newRow("colour") << int(QImage::Format_RGBX64);
        QTest::newRow("grey") << int(QImage::Format_Grayscale16);
    }
    void deep_pngs_are_read_at_8_bits() {
        QFETCH(int, format);
        QImage deep(37, 23, QImage::Format(format));
        std::mt19937 random(4);
        for (int y = 0; y < deep.height(); ++y)
            for (int x = 0; x < deep.width(); ++x)
                deep.setPixelColor(x, y,
                                   QColor::fromRgba64(quint16(random()), quint16(random()),
                                                      quint16(random()), quint16(random())));
        QTemporaryDir dir;
        const QString path = dir.filePath("deep.png");
        QVERIFY(deep.save(path));
        QVERIFY(deep_png::is_deep(path));
        const QImage read = deep_png::read(path);
        const QImage qt = QImage(path).convertToFormat(read.format());
        QCOMPARE(read.size(), deep.size());
        QCOMPARE(read.isGrayscale(), format == QImage::Format_Grayscale16);
        QCOMPARE(read.hasAlphaChannel(), format == QImage::Format_RGBA64);
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x) {
                const QColor a = read.pixelColor(x, y), b = qt.pixelColor(x, y);
                QVERIFY2(std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
                             std::abs(a.blue() - b.blue()) <= 1 &&
                             std::abs(a.alpha() - b.alpha()) <= 1,
                         qPrintable(QString("(%1, %2)").arg(x).arg(y)));
            }
        QFile cut(path);
        QVERIFY(cut.open(QIODevice::ReadWrite));
        cut.resize(cut.size() / 2);
        cut.close();
        QVERIFY(deep_png::read(path).isNull());
    }

    void every_pattern_is_a_source_picture() {
        QStringList names;
        for (const patterns::Pattern& pattern : patterns::all()) {
            const QImage image = pattern.make();
            QCOMPARE(image.size(), QSize(226, 226));
            QCOMPARE(image.format(), QImage::Format_RGB32);
            QCOMPARE(pattern.make(), image);  // made the same every time, noise included
            names << QLatin1String(pattern.name);
        }
        QCOMPARE(names.first(), QStringLiteral("photograph"));
        QCOMPARE(patterns::photograph(), pane(*std::make_unique<Form2>(), "Pic1").image());
        for (const char* wanted : {"vertical-step", "horizontal-step", "diagonal-step", "ramp",
                                   "dot", "checkerboard", "disc", "noise", "colour-bars"})
            QVERIFY2(names.contains(QLatin1String(wanted)), wanted);
    }

    void pattern_answers_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<RunWindow>("make");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("expected");
        const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
        const auto row = [](const char* name, const char* pattern, RunWindow make, const char* pane,
                            QPoint p, QRgb expected) {
            QTest::newRow(name) << QString(pattern) << make << QString(pane) << p << expected;
        };
        row("vertical step: Gx at the step", "vertical-step", runner<Form2>(), "pic2", {112, 50},
            white);
        row("vertical step: Gx beside it", "vertical-step", runner<Form2>(), "pic2", {113, 50},
            black);
        row("vertical step: no Gy", "vertical-step", runner<Form2>(), "pic3", {112, 50}, black);
        row("horizontal step: Gy at the step", "horizontal-step", runner<Form2>(), "pic3",
            {50, 112}, white);
        row("horizontal step: no Gx", "horizontal-step", runner<Form2>(), "pic2", {50, 112}, black);
        row("diagonal step: Roberts Gx sees nothing", "diagonal-step", runner<Form3>(), "pic2",
            {60, 60}, black);
        row("diagonal step: Roberts Gy above the diagonal", "diagonal-step", runner<Form3>(),
            "pic3", {61, 60}, white);
        row("diagonal step: Roberts Gy on it", "diagonal-step", runner<Form3>(), "pic3", {60, 60},
            white);
        row("diagonal step: Roberts Gy off it", "diagonal-step", runner<Form3>(), "pic3", {60, 62},
            black);
        row("ramp: ordinary Gx is 1", "ramp", runner<Form2>(), "pic2", {100, 100}, qRgb(1, 1, 1));
        row("ramp: Sobel Gx is 6", "ramp", runner<Form4>(), "pic2", {100, 100}, qRgb(6, 6, 6));
        row("ramp: the mean keeps it", "ramp", runner<Form5>(), "pic4", {100, 100},
            qRgb(100, 100, 100));
        row("dot: the mean's block", "dot", runner<Form5>(), "pic4", {112, 114}, qRgb(28, 28, 28));
        row("dot: outside the block", "dot", runner<Form5>(), "pic4", {111, 113}, black);
        row("dot: Sobel Gx beside it", "dot", runner<Form4>(), "pic2", {114, 112}, white);
        row("dot: Sobel Gx in its column", "dot", runner<Form4>(), "pic2", {113, 113}, black);
        row("checkerboard: Gx at a square's edge", "checkerboard", runner<Form2>(), "pic2", {15, 5},
            white);
        row("checkerboard: G at a corner", "checkerboard", runner<Form2>(), "pic4", {15, 15},
            white);
        row("checkerboard: inside a square", "checkerboard", runner<Form2>(), "pic4", {20, 5},
            black);
        row("disc: inside", "disc", runner<Form5>(), "pic4", {113, 113}, white);
        row("disc: its rim on Gx", "disc", runner<Form2>(), "pic2", {193, 113}, white);
        row("disc: far outside", "disc", runner<Form5>(), "pic4", {10, 10}, black);
        // White | yellow: only blue changes. Cyan | green: only blue. Magenta | red: only blue.
        // Yellow | cyan: red falls, blue rises.
        row("colour bars: white to yellow", "colour-bars", runner<Form2>(), "pic2", {27, 50},
            qRgb(0, 0, 255));
        row("colour bars: yellow to cyan", "colour-bars", runner<Form2>(), "pic2", {55, 50},
            qRgb(255, 0, 255));
        row("colour bars: green to magenta", "colour-bars", runner<Form2>(), "pic2", {111, 50},
            qRgb(255, 255, 255));
        row("colour bars: inside a bar", "colour-bars", runner<Form2>(), "pic4", {40, 50}, black);
        row("colour bars: the mean keeps red", "colour-bars", runner<Form5>(), "pic4", {150, 50},
            qRgb(255, 0, 0));
    }
    void pattern_answers() {
        QFETCH(QString, pattern);
        QFETCH(RunWindow, make);
        QFETCH(QString, pane);
        QFETCH(QPoint, at);
        QFETCH(QRgb, expected);
        const auto w = make(patterns::find(pattern)->make());
        QCOMPARE(rgb(::at(::pane(*w, qPrintable(pane)), at.x(), at.y())), rgb(expected));
    }

    void noise_is_worked_like_any_picture() {
        const QImage noise = patterns::find("noise")->make();
        const auto w = run_on<Form5>(noise);
        std::mt19937 random(1);
        for (int i = 0; i < 200; ++i) {
            const int x = 1 + int(random() % 225), y = 1 + int(random() % 225);
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += x + dx < 226 && y + dy < 226 ? qRed(noise.pixel(x + dx, y + dy)) : 255;
            QCOMPARE(grey(pane(*w, "pic4"), x, y), sum / 9);
        }
    }

    // The rule: the centred square, shrunk smoothly or grown by repeating pixels, to 226.
    void conversion_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QRgb>("top_left");
        QTest::addColumn<QRgb>("middle");
        QTest::addColumn<QRgb>("bottom_right");

        // Wide and tall: exactly twice the pane in the short side, so the smooth halving of a
        // flat picture is exact; the cut-off parts are red, the square green.
        QImage wide(904, 452, QImage::Format_RGB32);
        wide.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 452; ++y)
            for (int x = 226; x < 678; ++x) wide.setPixel(x, y, qRgb(0, 200, 0));
        QTest::newRow("wide: the centred square")
            << wide << qRgb(0, 200, 0) << qRgb(0, 200, 0) << qRgb(0, 200, 0);
        QTest::newRow("tall: the centred square")
            << wide.transformed(QTransform().rotate(90)) << qRgb(0, 200, 0) << qRgb(0, 200, 0)
            << qRgb(0, 200, 0);

        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(qRgb(10, 20, 30));
        QTest::newRow("1 × 1: one colour")
            << one << qRgb(10, 20, 30) << qRgb(10, 20, 30) << qRgb(10, 20, 30);

        QImage three_by_two(3, 2, QImage::Format_RGB32);  // the square is its left two columns
        three_by_two.setPixel(0, 0, qRgb(255, 0, 0));
        three_by_two.setPixel(1, 0, qRgb(0, 255, 0));
        three_by_two.setPixel(0, 1, qRgb(0, 0, 255));
        three_by_two.setPixel(1, 1, qRgb(255, 255, 0));
        three_by_two.setPixel(2, 0, qRgb(9, 9, 9));
        three_by_two.setPixel(2, 1, qRgb(9, 9, 9));
        QTest::newRow("3 × 2: blocks with sharp edges")
            << three_by_two << qRgb(255, 0, 0) << qRgb(255, 255, 0) << qRgb(255, 255, 0);

        const QImage exact = gradient(226, 226);
        QTest::newRow("226 × 226: unchanged")
            << exact << exact.pixel(0, 0) << exact.pixel(113, 113) << exact.pixel(225, 225);

        QImage alpha(226, 226, QImage::Format_ARGB32);
        alpha.fill(qRgba(0, 0, 0, 0));
        alpha.setPixel(113, 113, qRgba(255, 0, 0, 255));
        alpha.setPixel(225, 225, qRgba(0, 0, 255, 128));
        QTest::newRow("alpha: laid on white")
            << alpha << qRgb(255, 255, 255) << qRgb(255, 0, 0) << qRgb(127, 127, 255);
    }
    void conversion() {
        QFETCH(QImage, image);
        QFETCH(QRgb, top_left);
        QFETCH(QRgb, middle);
        QFETCH(QRgb, bottom_right);
        const QImage fitted = picture_file::fit(image);
        QCOMPARE(fitted.size(), QSize(226, 226));
        QCOMPARE(fitted.format(), QImage::Format_RGB32);
        QCOMPARE(rgb(fitted.pixel(0, 0)), rgb(top_left));
        QCOMPARE(rgb(fitted.pixel(113, 113)), rgb(middle));
        const QRgb corner = fitted.pixel(225, 225);
        QVERIFY2(qAbs(qRed(corner) - qRed(bottom_right)) <= 1 &&
                     qAbs(qGreen(corner) - qGreen(bottom_right)) <= 1 &&
                     qBlue(corner) == qBlue(bottom_right),
                 qPrintable(rgb(corner)));
    }

    void growing_keeps_edges_sharp() {
        QImage small(2, 2, QImage::Format_RGB32);
        small.fill(Qt::black);
        small.setPixel(1, 0, qRgb(255, 255, 255));
        const QImage fitted = picture_file::fit(small);
        for (int x = 0; x < 226; ++x)  // 113 black then 113 white, nothing between
            QCOMPARE(qRed(fitted.pixel(x, 5)), x < 113 ? 0 : 255);
    }

    void files_of_every_kind_open_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRgb>("middle");
        QTest::addColumn<QSize>("first_pixel_block");  // where the top-left colour must reach

        QImage deep(226, 226, QImage::Format_RGBA64);
        deep.fill(QColor::fromRgba64(0x1234, 0x8080, 0xFFFF, 0xFFFF));
        QTest::newRow("16-bit PNG")
            << "deep.png" << encoded(deep, "png") << qRgb(0x12, 0x80, 0xFF) << QSize(1, 1);

        QImage palette(113, 113, QImage::Format_Indexed8);
        palette.setColorTable({qRgb(200, 10, 10), qRgb(10, 10, 200)});
        palette.fill(0);
        for (int y = 56; y < 113; ++y)
            for (int x = 56; x < 113; ++x) palette.setPixel(x, y, 1);
        QTest::newRow("palette GIF")
            << "palette.gif" << gif(palette) << qRgb(10, 10, 200) << QSize(112, 112);

        QImage plain(226, 226, QImage::Format_RGB32);
        plain.fill(qRgb(40, 80, 120));
        QTest::newRow("BMP") << "plain.bmp" << encoded(plain, "bmp") << qRgb(40, 80, 120)
                             << QSize(226, 226);
        QTest::newRow("a PNG named .jpg")
            << "misnamed.jpg" << encoded(plain, "png") << qRgb(40, 80, 120) << QSize(226, 226);
        // The formats of Qt's extra image plugins, which the set-up installs.
        QImage wide(452, 226, QImage::Format_RGB32);
        wide.fill(qRgb(40, 80, 120));
        QTest::newRow("TIFF") << "plain.tif" << encoded(wide, "tiff") << qRgb(40, 80, 120)
                              << QSize(226, 226);
        QTest::newRow("WebP") << "plain.webp" << lossless_webp(plain) << qRgb(40, 80, 120)
                              << QSize(226, 226);
    }
    void files_of_every_kind_open() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, middle);
        QFETCH(QSize, first_pixel_block);
        const picture_file::Opened opened = picture_file::open(file(name, bytes));
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        QCOMPARE(opened.picture.size(), QSize(226, 226));
        QCOMPARE(rgb(opened.picture.pixel(113, 113)), rgb(middle));
        const QRgb first = opened.picture.pixel(0, 0);
        QCOMPARE(rgb(opened.picture.pixel(first_pixel_block.width() - 1,
                                          first_pixel_block.height() - 1)),
                 rgb(first));
    }

    void jpeg_orientation_is_applied() {
        // Stored landscape, red on the left, with an orientation that turns it upright: after
        // the turn the red half is on top.
        QImage stored(452, 226, QImage::Format_RGB32);
        stored.fill(qRgb(0, 0, 255));
        for (int y = 0; y < 226; ++y)
            for (int x = 0; x < 226; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = dir.filePath("turned.jpg");
        QImageWriter writer(path);
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(stored));
        // The centred square of the upright 226 × 452 picture spans both halves.
        const QImage picture = picture_file::open(path).picture;
        QVERIFY(!picture.isNull());
        const QRgb top = picture.pixel(113, 10), bottom = picture.pixel(113, 215);
        QVERIFY2(qRed(top) > 200 && qBlue(top) < 60, qPrintable(rgb(top)));
        QVERIFY2(qBlue(bottom) > 200 && qRed(bottom) < 60, qPrintable(rgb(bottom)));
    }

    void a_large_jpeg_is_decoded_small() {
        // Far more pixels than the pane, so the decoder scales while it reads.
        const QImage big = gradient(4000, 3000);
        const picture_file::Opened opened =
            picture_file::open(file("big.jpg", encoded(big, "jpeg")));
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        QCOMPARE(opened.picture.size(), QSize(226, 226));
    }

    // Each bad file gets a reason naming it, and no picture.
    void bad_files_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QByteArray png = encoded(gradient(300, 200), "png");
        const QByteArray jpeg = encoded(gradient(300, 200), "jpeg");
        std::mt19937 random(7);
        QByteArray noise(4096, 0);
        for (char& byte : noise) byte = char(random());
        QDir(dir.path()).mkdir("folder.png");

        QTest::newRow("text named .png")
            << file("notes.png", "these are my notes, not a picture\n") << "not a picture";
        QTest::newRow("empty") << file("empty.png", {}) << "empty";
        QTest::newRow("truncated PNG")
            << file("cut.png", png.left(png.size() / 2)) << "damaged or incomplete";
        QTest::newRow("truncated JPEG")
            << file("cut.jpg", jpeg.left(jpeg.size() / 2)) << "incomplete";
        QTest::newRow("random bytes") << file("noise.bmp", noise) << "not a picture";
        QTest::newRow("a folder") << dir.filePath("folder.png") << "folder";
        QTest::newRow("missing") << dir.filePath("nowhere.png") << "no such file";
        QTest::newRow("100000 × 100000 header")
            << file("huge.png", png_header(100000, 100000)) << "100000 × 100000";
    }
    void bad_files() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        const picture_file::Opened opened = picture_file::open(path);
        QVERIFY(opened.picture.isNull());
        QVERIFY2(opened.error.contains(QFileInfo(path).fileName()), qPrintable(opened.error));
        QVERIFY2(opened.error.contains(reason), qPrintable(opened.error));
    }

    // A file that is no picture is told which formats would do.
    void a_refusal_names_the_formats_that_open() {
        const picture_file::Opened opened =
            picture_file::open(file("letter.png", "Dear teacher, here is my homework.\n"));
        for (const char* format : {"BMP", "GIF", "JPEG", "PNG", "TIFF", "WEBP"})
            QVERIFY2(opened.error.contains(QLatin1String(format)), qPrintable(opened.error));
        QVERIFY2(!opened.error.contains("JPG,"), qPrintable(opened.error));  // once a format
    }

    void a_file_the_learner_may_not_read() {
        if (geteuid() == 0) QSKIP("root reads every file");
        const QString path = file("secret.png", encoded(gradient(10, 10), "png"));
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        const picture_file::Opened opened = picture_file::open(path);
        QVERIFY(opened.picture.isNull());
        QVERIFY2(opened.error.contains("not allowed"), qPrintable(opened.error));
    }
};

EDGELAB_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"

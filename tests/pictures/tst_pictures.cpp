// The pictures a learner can pick: the patterns, each with an answer worked out by hand, and the
// learner's own files, made 226 × 226 by one rule, or refused with a reason.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <random>

#include "deep_png.h"
#include "fixtures.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "hushed.h"
#include "patterns.h"
#include "picture_file.h"
#include "png_deflate.h"
#include "saving.h"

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

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// An SVG picture of 226 × 226: a green ground, then `inside` over it.
QByteArray svg(const QByteArray& inside) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"226\" height=\"226\">"
           "<rect width=\"226\" height=\"226\" fill=\"#00ff00\"/>" +
           inside + "</svg>";
}

// An <image> over the whole picture, from `address`.
QByteArray image_of(const QString& address, const char* link = "xlink:href") {
    return "<image x=\"0\" y=\"0\" width=\"226\" height=\"226\" " + QByteArray(link) + "=\"" +
           address.toUtf8() + "\"/>";
}

QString data_address(const QByteArray& bytes, const char* type = "image/png") {
    return QStringLiteral("data:%1;base64,").arg(QLatin1String(type)) +
           QString::fromLatin1(bytes.toBase64());
}

// Gzip, as an .svgz is, of `head`, `middle` said `times` times over, then `tail`; `stated`
// replaces the expanded size its last four bytes give.
QByteArray gzipped(const QByteArray& head, const QByteArray& middle = {}, int times = 0,
                   const QByteArray& tail = {}, qint64 stated = -1) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    const auto feed = [&](const QByteArray& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        stream.avail_in = uInt(bytes.size());
        int status = Z_OK;
        do {
            char chunk[1 << 14];
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            status = deflate(&stream, flush);
            out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    feed(head, Z_NO_FLUSH);
    for (int i = 0; i < times; ++i) feed(middle, Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&stream);
    if (stated >= 0)
        for (int i = 0; i < 4; ++i) out[out.size() - 4 + i] = char(stated >> (8 * i));
    return out;
}

// An icon file holding two pictures, each a PNG, as icons of several sizes do.
QByteArray two_picture_icon() {
    const QByteArray png = encoded(picture::colour_noise(9).copy(0, 0, 64, 64), "png");
    QByteArray bytes("\0\0\1\0\2\0", 6);
    const auto word = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes += char(value >> (8 * i));
    };
    for (int i = 0; i < 2; ++i) {
        bytes += char(64);  // width
        bytes += char(64);  // height
        bytes += '\0';      // colours
        bytes += '\0';
        word(1, 2);   // planes
        word(32, 2);  // bits
        word(quint32(png.size()), 4);
        word(quint32(6 + 2 * 16 + i * png.size()), 4);
    }
    return bytes + png + png;
}

// An uncompressed Targa picture with its closing signature; `rows` of its height are there.
QByteArray tga(int width, int height, int rows) {
    QByteArray bytes(18, '\0');
    bytes[0] = 1;  // one byte of identifier, so that it does not begin as an icon file does
    bytes[2] = 2;
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 24;
    bytes[17] = 0x20;  // top row first
    bytes += 'i';
    bytes += QByteArray(qsizetype(width) * rows * 3, char(0x60));
    return bytes + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 17) + '\0';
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

    // Without the designed square, a large JPEG is decoded once: the same whole picture, and no
    // square.
    void a_large_jpeg_without_its_square_is_decoded_once() {
        const QString path = file("once.jpg", encoded(gradient(1200, 900), "jpeg"));
        const picture_file::Opened both = picture_file::open(path);
        const picture_file::Opened once = picture_file::open(path, picture_file::Square::Unneeded);
        QVERIFY2(once.error.isEmpty(), qPrintable(once.error));
        QCOMPARE(once.whole, both.whole);
        QCOMPARE(once.picture, once.whole);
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

        // SVG pictures carry their pictures inside them within the limits a file has.
        QTest::newRow("an SVG carrying a 100000 × 100000 PNG")
            << file("huge.svg", svg(image_of(data_address(png_header(100000, 100000)))))
            << "megapixels";
        QByteArray many;
        for (int i = 0; i < 20; ++i) many += image_of(data_address(png_header(2000, 2000)));
        QTest::newRow("an SVG carrying twenty PNGs of 4 megapixels")
            << file("many.svg", svg(many)) << "megapixels";
        const QByteArray bitmap_of_two_bytes =
            "#define t_width 8000\n#define t_height 8000\nstatic char t_bits[] = {\n"
            " 0x01, 0x02 };\n";
        QTest::newRow("an SVG carrying an 8000 × 8000 bitmap of two bytes")
            << file("bitmap.svg", svg(image_of(data_address(bitmap_of_two_bytes, "image/xbm"))))
            << "inside it is damaged or incomplete";
        QByteArray nested = svg({});
        for (int level = 0; level < 4; ++level)
            nested = svg(image_of(data_address(nested, "image/svg+xml")));
        QTest::newRow("SVGs inside SVGs five levels deep")
            << file("nested.svg", nested) << "levels deep";
        QTest::newRow("an SVG cut short")
            << file("cut.svg", svg(image_of(data_address(png))).left(200))
            << "damaged or incomplete";
        // 70 MB of comment in 70 kB, whose last four bytes say it expands to one kilobyte.
        QTest::newRow("an svgz that understates how far it expands")
            << file("understated.svgz",
                    gzipped(svg("<!--"), QByteArray(1 << 20, ' '), 70, "-->", 1000))
            << "expand to more than";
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

    // Only what an SVG picture holds is drawn: a picture it names elsewhere is not read, so a
    // pipe does not hang the reading, a picture naming itself does not recurse, and a photograph
    // beside it leaves no trace. What it carries inside itself (data: addresses) is drawn.
    void svg_pictures_are_drawn_from_their_own_content_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRgb>("middle");
        const QRgb green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
        const QString pipe = dir.filePath("pipe");
        if (!QFile::exists(pipe) && mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
            qFatal("cannot make a pipe");
        const QString red_png = file("red.png", encoded(filled(226, 226, qRgb(255, 0, 0)), "png"));
        const QByteArray small_blue = encoded(filled(4, 4, blue), "png");

        QTest::newRow("an <image> naming a pipe") << "pipe.svg" << svg(image_of(pipe)) << green;
        QTest::newRow("an href naming a pipe")
            << "pipe-href.svg" << svg(image_of(pipe, "href")) << green;
        QTest::newRow("a style sheet in a pipe")
            << "pipe-style.svg"
            << "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"" +
                   pipe.toUtf8() + "\"?>\n" + svg({})
            << green;
        QTest::newRow("an SVG naming itself")
            << "self.svg" << svg(image_of(dir.filePath("self.svg"))) << green;
        file("other.svg", svg(image_of(dir.filePath("each.svg"))));
        QTest::newRow("two SVGs naming each other")
            << "each.svg" << svg(image_of(dir.filePath("other.svg"))) << green;
        QTest::newRow("a PNG beside it") << "beside.svg" << svg(image_of(red_png)) << green;
        QTest::newRow("a small PNG inside it")
            << "inside.svg" << svg(image_of(data_address(small_blue))) << blue;
        QTest::newRow("gzip, as .svgz")
            << "inside.svgz" << gzipped(svg(image_of(data_address(small_blue)))) << blue;
        QTest::newRow("an SVG inside it")
            << "svg-inside.svg"
            << svg(image_of(data_address(svg(image_of(data_address(small_blue))), "image/svg+xml")))
            << blue;
        QTest::newRow("an SVG inside it naming a PNG")
            << "svg-inside-beside.svg"
            << svg(image_of(data_address(svg(image_of(red_png)), "image/svg+xml"))) << green;
    }
    void svg_pictures_are_drawn_from_their_own_content() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, middle);
        const picture_file::Opened opened = picture_file::open(file(name, bytes));
        QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        QCOMPARE(opened.whole.size(), QSize(226, 226));
        QCOMPARE(rgb(opened.picture.pixel(113, 113)), rgb(middle));
        QCOMPARE(rgb(opened.whole.pixel(5, 220)), rgb(middle));
    }

    // A file cut short is refused in every format the plugins read, before a decoder that would
    // crash on it or fill it in sees it; the whole file still opens.
    void cut_short_files_are_refused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("whole");  // empty where no whole file is meant
        QTest::addColumn<QByteArray>("cut");
        const QImage picture = picture::colour_noise(5).copy(0, 0, 64, 64);
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
            if (format == "jpg" || format == "tif" || !readable.contains(format)) continue;
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!QImageWriter(&buffer, format).write(picture))
                qFatal("cannot write %s", format.constData());
            for (const int percent : {10, 50, 90})
                QTest::addRow("%s cut at %d%%", format.constData(), percent)
                    << QStringLiteral("cut.") + QString::fromLatin1(format) << bytes
                    << bytes.left(bytes.size() * percent / 100);
        }
        const QByteArray palette_gif = gif(picture.convertToFormat(QImage::Format_Indexed8));
        QTest::newRow("gif cut at 50%")
            << "cut.gif" << palette_gif << palette_gif.left(palette_gif.size() / 2);
        const QByteArray icon = two_picture_icon();
        QTest::newRow("ico of two pictures cut at 60%")
            << "two.ico" << icon << icon.left(icon.size() * 6 / 10);
        QTest::newRow("tga with a tenth of its rows")
            << "short.tga" << tga(64, 64, 64) << tga(64, 64, 6);
        QTest::newRow("xbm of 8000 × 8000 over two bytes")
            << "huge.xbm" << QByteArray()
            << QByteArray(
                   "#define t_width 8000\n#define t_height 8000\n"
                   "static char t_bits[] = {\n 0x01, 0x02 };\n");
    }
    void cut_short_files_are_refused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, cut);
        if (!whole.isEmpty()) {
            const picture_file::Opened opened = picture_file::open(file("whole-" + name, whole));
            QVERIFY2(opened.error.isEmpty(), qPrintable(opened.error));
        }
        const picture_file::Opened opened = picture_file::open(file(name, cut));
        QVERIFY(opened.picture.isNull());
        QVERIFY(opened.whole.isNull());
        QVERIFY2(opened.error.contains(name), qPrintable(opened.error));
    }

    // A decoder's crash, while its warnings are silenced, still leaves the line naming the file on
    // the real standard error. The crash is made in a copy of this program, which runs just this
    // case and is told to crash by its environment.
    void a_crash_while_reading_names_the_file_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGSEGV") << SIGSEGV;
        QTest::newRow("SIGBUS") << SIGBUS;
        QTest::newRow("SIGFPE") << SIGFPE;
        QTest::newRow("SIGILL") << SIGILL;
        QTest::newRow("SIGABRT") << SIGABRT;
    }
    void a_crash_while_reading_names_the_file() {
        QFETCH(int, signal);
        if (qEnvironmentVariableIsSet("EDGELAB_CRASH_WHILE_READING")) {
            const Hushed hushed(QStringLiteral("x.xbm"));
            std::raise(signal);
            QFAIL("the crash was survived");
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("EDGELAB_CRASH_WHILE_READING", "1");
        environment.insert("QTEST_DISABLE_CORE_DUMP", "1");
        environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("a_crash_while_reading_names_the_file:") +
                     QLatin1String(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(-1));
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0,
                 qPrintable(errors));
        QVERIFY2(
            errors.contains("edgelab: “x.xbm” crashed the picture reader; the file is damaged.\n"),
            qPrintable(errors));
    }

    // A picture in a folder that cannot be entered is not missing. Root enters every folder, so
    // there the check runs in a copy of this program as nobody.
    void a_picture_in_a_folder_that_cannot_be_entered() {
        if (const QString path = qEnvironmentVariable("EDGELAB_OPEN_AS_NOBODY"); !path.isEmpty()) {
            const picture_file::Opened opened = picture_file::open(path);
            QVERIFY(opened.picture.isNull());
            QVERIFY2(opened.error.contains("secret.png"), qPrintable(opened.error));
            QVERIFY2(opened.error.contains("permission denied"), qPrintable(opened.error));
            return;
        }
        QTemporaryDir outer;
        QVERIFY(outer.isValid());
        QVERIFY(QDir(outer.path()).mkdir("locked"));
        const QString path = outer.filePath("locked/secret.png");
        QVERIFY(gradient(10, 10).save(path));
        QVERIFY(::chmod(QFile::encodeName(outer.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(outer.filePath("locked")).constData(), 0) == 0);
        const auto unlock = qScopeGuard(
            [&] { ::chmod(QFile::encodeName(outer.filePath("locked")).constData(), 0700); });
        if (geteuid() != 0) {
            const picture_file::Opened opened = picture_file::open(path);
            QVERIFY2(opened.error.contains("permission denied"), qPrintable(opened.error));
            return;
        }
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("run as root, who enters every folder, and without setpriv to run it as nobody");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("EDGELAB_OPEN_AS_NOBODY", path);
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(QDir::rootPath());
        child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                              QCoreApplication::applicationFilePath(),
                              "a_picture_in_a_folder_that_cannot_be_entered"});
        QVERIFY(child.waitForFinished(-1));
        const QString output = QString::fromUtf8(child.readAllStandardOutput()) +
                               QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
    }

    // What the PNG encoder writes decodes, through Qt's reader, to exactly the pixels it was given:
    // grey and colour, with and without alpha, palettes and bits, a single pixel, odd widths, and
    // pictures large enough to be deflated in many bands at once.
    void written_pngs_decode_to_their_pixels_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("grey");
        const QImage noise = picture::colour_noise(5);
        QImage large(3001, 1203, QImage::Format_RGB32);
        std::mt19937 random(11);
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                large.setPixel(x, y, qRgb((x + y) % 256, int(random() % 256), (x * y) % 256));
        QImage alpha(33, 17, QImage::Format_ARGB32);
        for (int y = 0; y < alpha.height(); ++y)
            for (int x = 0; x < alpha.width(); ++x)
                alpha.setPixel(x, y, qRgba(x * 7, y * 13, 200, (x * 31 + y * 5) % 256));
        QImage one_grey(1, 1, QImage::Format_Grayscale8);
        one_grey.fill(77);
        QImage one_colour(1, 1, QImage::Format_RGB32);
        one_colour.fill(qRgb(10, 200, 30));
        QTest::newRow("one white pixel") << picture::single_white(113, 113) << true;
        QTest::newRow("a ramp") << picture::ramp() << true;
        QTest::newRow("1 x 1 grey") << one_grey << true;
        QTest::newRow("1 x 1 colour") << one_colour << false;
        QTest::newRow("colour, odd width") << noise.copy(0, 0, 301, 7) << false;
        QTest::newRow("grey, odd width")
            << noise.copy(0, 0, 227, 5).convertToFormat(QImage::Format_Grayscale8) << true;
        QTest::newRow("RGB888") << noise.convertToFormat(QImage::Format_RGB888) << false;
        QTest::newRow("RGBX8888") << noise.convertToFormat(QImage::Format_RGBX8888) << false;
        QTest::newRow("alpha") << alpha << false;
        QTest::newRow("RGBA8888") << alpha.convertToFormat(QImage::Format_RGBA8888) << false;
        QTest::newRow("a palette") << noise.convertToFormat(QImage::Format_Indexed8) << false;
        QTest::newRow("one bit") << picture::vertical_step(100).convertToFormat(QImage::Format_Mono)
                                 << true;
        QTest::newRow("large colour") << large << false;
        QTest::newRow("large grey")
            << large.convertToFormat(QImage::Format_Grayscale8).copy(0, 0, 2999, 1201) << true;
    }
    void written_pngs_decode_to_their_pixels() {
        QFETCH(QImage, image);
        QFETCH(bool, grey);
        QString path = QStringLiteral("result.png"), error;
        const std::optional<QByteArray> png = saving::encode(image, &path, &error);
        QVERIFY2(png, qPrintable(error));
        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "png"));
        QCOMPARE(decoded.size(), image.size());
        QCOMPARE(decoded.format() == QImage::Format_Grayscale8, grey);
        QCOMPARE(decoded.hasAlphaChannel(), image.hasAlphaChannel());
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
    }

    // Every row filter, and bands of one row, a few rows or the whole picture, on one core or
    // many: one valid stream whose pixels are the picture's.
    void every_filter_and_band_decodes_to_the_same_pixels_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("every_core");
        for (const int filter : {0, 1, 2, 3, 4})
            for (const int rows : {1, 7, 0})
                for (const bool every_core : {false, true})
                    QTest::addRow("filter %d, %d rows a band, %s", filter, rows,
                                  every_core ? "every core" : "one core")
                        << filter << rows << every_core;
    }
    void every_filter_and_band_decodes_to_the_same_pixels() {
        QFETCH(int, filter);
        QFETCH(int, rows);
        QFETCH(bool, every_core);
        png_deflate::Options options;
        options.filter = png_deflate::Filter(filter);
        options.rows_a_chunk = rows;
        options.on_every_core = every_core;
        for (const QImage& image :
             {picture::colour_noise(8).copy(0, 0, 131, 97),
              picture::colour_noise(9).convertToFormat(QImage::Format_Grayscale8)}) {
            const std::optional<QByteArray> png = png_deflate::encode(image, options);
            QVERIFY(png);
            QImage decoded;
            QVERIFY(decoded.loadFromData(*png, "png"));
            QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
                     image.convertToFormat(QImage::Format_ARGB32));
        }
    }

    // Pictures of a band's height and either side of it, and of two bands and a row, in the
    // bands the encoder picks itself (about a megabyte of rows): noise that deflates to more than
    // the room a band is first given, and a flat picture that deflates to almost nothing. Each
    // decodes to its pixels, and the bytes are the same on one core as on many, for the bands
    // join in order however they are finished.
    void bands_either_side_of_their_size_data() {
        QTest::addColumn<QImage>("image");
        // A grey row of 1000 pixels is 1001 bytes with its filter: 1047 rows a band. A colour row
        // of 700 pixels is 2101 bytes: 499 rows a band.
        const auto noise = [](int width, int height, QImage::Format format) {
            QImage image(width, height, format);
            std::mt19937 random(unsigned(width * 31 + height));
            for (int y = 0; y < height; ++y) {
                uchar* line = image.scanLine(y);
                for (qsizetype x = 0; x < image.bytesPerLine(); ++x) line[x] = uchar(random());
            }
            return image;
        };
        for (const int height : {1046, 1047, 1048, 2095}) {
            QTest::addRow("grey noise, %d rows", height)
                << noise(1000, height, QImage::Format_Grayscale8);
            QImage flat(1000, height, QImage::Format_Grayscale8);
            flat.fill(200);
            QTest::addRow("grey flat, %d rows", height) << flat;
        }
        for (const int height : {498, 499, 500, 999})
            QTest::addRow("colour noise, %d rows", height)
                << noise(700, height, QImage::Format_RGB888);
    }
    void bands_either_side_of_their_size() {
        QFETCH(QImage, image);
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
        png_deflate::Options one_core;
        one_core.on_every_core = false;
        const std::optional<QByteArray> alone = png_deflate::encode(image, one_core);
        const std::optional<QByteArray> png = png_deflate::encode(std::move(image));
        QVERIFY(png && alone);
        QCOMPARE(*png, *alone);
        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "png"));
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), expected);
    }

    // A PNG staged as its bands are deflated is, once in place, the file encoded whole in memory;
    // a sink that stops taking bytes stops the encoder, which asks it for nothing more.
    void a_png_written_as_its_bands_come_is_the_whole_one() {
        QTemporaryDir dir;
        const QImage image = picture::colour_noise(4).scaled(900, 1400);
        QString path = dir.filePath("pane"), error;
        const std::optional<QByteArray> whole = saving::encode(image, &path, &error);
        QVERIFY2(whole, qPrintable(error));
        safe_file::Staged staged;
        QVERIFY2(saving::stage(image, dir.filePath("pane"), &staged, &error), qPrintable(error));
        QVERIFY(!QFile::exists(path));  // aside until committed
        QString reason;
        QVERIFY2(staged.commit(&reason), qPrintable(reason));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), *whole);

        int calls = 0, after_failing = 0;
        const bool done = png_deflate::write(image, [&](const char*, qsizetype) {
            if (calls > 3) ++after_failing;
            return ++calls <= 3;
        });
        QVERIFY(!done);
        QCOMPARE(after_failing, 0);
    }

    // Where zlib fails a band (its memory gone; here a level it does not take), the file fails,
    // on one core or many: never a PNG that does not open, reported as written.
    void a_band_zlib_fails_fails_the_file_data() {
        QTest::addColumn<bool>("every_core");
        QTest::newRow("one core") << false;
        QTest::newRow("every core") << true;
    }
    void a_band_zlib_fails_fails_the_file() {
        QFETCH(bool, every_core);
        const QImage image = picture::colour_noise(5).scaled(300, 301);
        png_deflate::Options refused;
        refused.level = 12;
        refused.rows_a_chunk = 7;
        refused.on_every_core = every_core;
        QVERIFY(!png_deflate::encode(image, refused));
        qsizetype given = 0;
        QVERIFY(!png_deflate::write(
            image,
            [&](const char*, qsizetype size) {
                given += size;
                return true;
            },
            refused));
        QVERIFY(given < 200);  // the head alone: no band of a failed stream
    }

    // A write that fails half-way (here the process may write no file larger than 64 KB, as a
    // full disk would stop it) leaves neither a piece of the new file nor its aside copy, and an
    // earlier file of the name as it was: written alone, or staged as one of an export's files.
    void a_failed_write_leaves_nothing_half_written_data() {
        QTest::addColumn<bool>("staged");
        QTest::newRow("written alone") << false;
        QTest::newRow("staged") << true;
    }
    void a_failed_write_leaves_nothing_half_written() {
        QFETCH(bool, staged);
        QTemporaryDir dir;
        const QString path = dir.filePath("pane.png");
        {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier pane");
        }
        QImage large = picture::colour_noise(3).scaled(600, 600);
        QString error;
        {
            rlimit before{};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
            const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = before;
            small.rlim_cur = 64 << 10;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            const auto restore = qScopeGuard([&] {
                setrlimit(RLIMIT_FSIZE, &before);
                std::signal(SIGXFSZ, old_handler);
            });
            if (staged) {
                safe_file::Staged file;
                QVERIFY(!saving::stage(std::move(large), path, &file, &error));
                QString reason;
                QVERIFY(file.commit(&reason));  // nothing to move: nothing was staged
            } else {
                QVERIFY(saving::write(std::move(large), path, &error).isEmpty());
            }
        }
        QVERIFY2(error.contains(QLatin1String("pane.png")), qPrintable(error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pane.png"});
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("the earlier pane"));
    }

    // Pictures of more than 8 bits a channel are left to Qt's writer, which keeps their depth.
    void deep_pictures_keep_their_depth() {
        QImage deep(5, 3, QImage::Format_RGBA64);
        deep.fill(QColor::fromRgba64(0x1234, 0x8001, 0xFFFF, 0xFFFF));
        QVERIFY(!png_deflate::encode(deep));
        QString path = QStringLiteral("deep.png"), error;
        const std::optional<QByteArray> png = saving::encode(deep, &path, &error);
        QVERIFY2(png, qPrintable(error));
        QImage decoded;
        QVERIFY(decoded.loadFromData(*png, "png"));
        QCOMPARE(decoded.pixelColor(2, 1).rgba64(), deep.pixelColor(2, 1).rgba64());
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

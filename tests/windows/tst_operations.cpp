// The Roberts, "Sobel" and averaging windows on pictures with known answers.
#include <QTest>

#include "fixtures.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

namespace {

// Roberts: everything but the last row and column, which take in reads outside the picture.
const QRect roberts_inner(0, 0, 225, 225);
// 3 × 3 windows: drawn from row and column 1; the last row and column read outside.
const QRect inside(1, 1, 224, 224);

void expect(const PictureBox& pane, const QRect& area, const std::function<int(int, int)>& grey) {
    const QString mismatch = differences(pane, area, grey);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void expect_row_and_column_0_untouched(QWidget& window, std::initializer_list<const char*> panes) {
    for (const char* name : panes)
        for (int i = 0; i < 226; ++i) {
            QVERIFY(untouched(pane(window, name), i, 0));
            QVERIFY(untouched(pane(window, name), 0, i));
        }
}

}  // namespace

class TestOperations : public QObject {
    Q_OBJECT

private slots:
    void roberts_single_pixel_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("gx");
        QTest::addColumn<QString>("gy");
        QTest::addColumn<QString>("g");
        QTest::newRow("inside") << QPoint(100, 50) << "99,49=255 100,50=255"
                                << "100,49=255 99,50=255"
                                << "99,49=255 100,49=255 99,50=255 100,50=255";
        QTest::newRow("top left corner") << QPoint(0, 0) << "0,0=255"
                                         << ""
                                         << "0,0=255";
    }
    void roberts_single_pixel() {
        QFETCH(QPoint, at);
        QFETCH(QString, gx);
        QFETCH(QString, gy);
        QFETCH(QString, g);
        const auto window = run_on<Form3>(picture::single_white(at.x(), at.y()));
        QCOMPARE(marks(pane(*window, "pic2"), roberts_inner), gx);
        QCOMPARE(marks(pane(*window, "pic3"), roberts_inner), gy);
        QCOMPARE(marks(pane(*window, "pic4"), roberts_inner), g);
    }

    // Both diagonals of the last row and column reach outside, which counts as white, except
    // Gy's corner, whose two reads both lie outside; Gy's full 226 rows reach G.
    void roberts_uniform_picture() {
        const auto window = run_on<Form3>(picture::uniform(100));
        const auto gx = [](int x, int y) { return x == 225 || y == 225 ? 155 : 0; };
        const auto gy = [&](int x, int y) { return x == 225 && y == 225 ? 0 : gx(x, y); };
        const QRect all(0, 0, 226, 226);
        expect(pane(*window, "pic2"), all, gx);
        expect(pane(*window, "pic3"), all, gy);
        expect(pane(*window, "pic4"), all,
               [&](int x, int y) { return std::min(gx(x, y) + gy(x, y), 255); });
    }

    // Left half black, right half white from column 100: the columns on either side of the
    // step see 3 × 255, cut to 255.
    void sobel_vertical_step() {
        const auto window = run_on<Form4>(picture::vertical_step(100));
        const auto step = [](int x, int) { return x == 99 || x == 100 ? 255 : 0; };
        const QRect away(1, 1, 223, 223);  // away from the last row and column too
        expect(pane(*window, "pic2"), away, step);
        expect(pane(*window, "pic3"), away, [](int, int) { return 0; });
        expect(pane(*window, "pic4"), away, step);
        expect_row_and_column_0_untouched(*window, {"pic2", "pic3", "pic4"});
    }

    // Grey x in column x: each side's three pixels differ by 2, so Gx is 6 and not 2.
    void sobel_ramp() {
        const auto window = run_on<Form4>(picture::ramp());
        const QRect away(1, 1, 223, 223);
        expect(pane(*window, "pic2"), away, [](int, int) { return 6; });
        expect(pane(*window, "pic3"), away, [](int, int) { return 0; });
        expect(pane(*window, "pic4"), away, [](int, int) { return 6; });
    }

    // Gx lights the columns left and right of the pixel, not its own; Gy the rows above and below.
    void sobel_single_pixel() {
        const auto window = run_on<Form4>(picture::single_white(100, 50));
        const auto near = [](int x, int y) {
            return std::abs(x - 100) <= 1 && std::abs(y - 50) <= 1;
        };
        expect(pane(*window, "pic2"), inside,
               [&](int x, int y) { return near(x, y) && x != 100 ? 255 : 0; });
        expect(pane(*window, "pic3"), inside,
               [&](int x, int y) { return near(x, y) && y != 50 ? 255 : 0; });
        expect(pane(*window, "pic4"), inside,
               [&](int x, int y) { return near(x, y) && (x != 100 || y != 50) ? 255 : 0; });
        expect_row_and_column_0_untouched(*window, {"pic2", "pic3", "pic4"});
    }

    // The last column's right-hand neighbours lie outside: white, so a black picture shows white.
    void sobel_last_column_reads_outside() {
        const auto window = run_on<Form4>(picture::uniform(0));
        for (int y = 1; y < 225; ++y) QCOMPARE(grey(pane(*window, "pic2"), 225, y), 255);
        for (int x = 1; x < 225; ++x) QCOMPARE(grey(pane(*window, "pic3"), x, 225), 255);
    }

    void averaging_uniform_picture_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("black") << 0;
        QTest::newRow("grey") << 90;
        QTest::newRow("white") << 255;
    }
    void averaging_uniform_picture() {
        QFETCH(int, value);
        const auto window = run_on<Form5>(picture::uniform(value));
        expect(pane(*window, "pic4"), QRect(1, 1, 224, 224), [&](int, int) { return value; });
        // The last column takes in three white pixels from outside: (6v + 3 × 255) / 9.
        QCOMPARE(grey(pane(*window, "pic4"), 225, 100), (6 * value + 765) / 9);
        QCOMPARE(grey(pane(*window, "pic4"), 225, 225), (4 * value + 5 * 255) / 9);
        expect_row_and_column_0_untouched(*window, {"pic4"});
    }

    // 255 / 9 is 28.3 and 17 / 9 is 1.9: the mean is rounded toward zero.
    void averaging_single_pixel_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mean");
        QTest::newRow("white") << 255 << 28;
        QTest::newRow("block summing to 17") << 17 << 1;
    }
    void averaging_single_pixel() {
        QFETCH(int, value);
        QFETCH(int, mean);
        QImage source = picture::uniform(0);
        source.setPixel(100, 50, qRgb(value, value, value));
        const auto window = run_on<Form5>(source);
        expect(pane(*window, "pic4"), inside, [&](int x, int y) {
            return std::abs(x - 100) <= 1 && std::abs(y - 50) <= 1 ? mean : 0;
        });
    }
};

EDGELAB_TEST_MAIN(TestOperations)
#include "tst_operations.moc"

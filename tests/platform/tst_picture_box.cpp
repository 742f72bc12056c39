// The picture pane as the windows rely on it.
#include <QTest>

#include "fixtures.h"

namespace {

// A square pane of `twips` a side, measured in pixels.
void in_pixels(PictureBox& box, int twips) {
    box.setWidth(twips);
    box.setHeight(twips);
    box.setScaleMode(PictureBox::Pixels);
}

}  // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private slots:
    // A 3450-twip pane is 230 pixels outside and 226 inside its 2-pixel border.
    void size_in_twips_and_drawing_area_in_pixels() {
        PictureBox box;
        box.setWidth(3450);
        box.setHeight(3330);
        QCOMPARE(box.width(), 230);
        QCOMPARE(box.height(), 222);
        QCOMPARE(box.Width(), 3450);
        QCOMPARE(box.contentsRect(), QRect(2, 2, 226, 218));

        QCOMPARE(box.ScaleMode(), int(PictureBox::Twips));
        QCOMPARE(box.ScaleWidth(), 226.0f * 15);
        box.setScaleMode(PictureBox::Pixels);
        QCOMPARE(box.ScaleWidth(), 226.0f);
        QCOMPARE(box.ScaleHeight(), 218.0f);
    }

    void point_reads_what_pset_drew_and_minus_one_outside_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("inside");
        QTest::newRow("origin") << 0.0f << 0.0f << true;
        QTest::newRow("last pixel") << 225.0f << 225.0f << true;
        QTest::newRow("right of it") << 226.0f << 0.0f << false;
        QTest::newRow("below it") << 0.0f << 226.0f << false;
        QTest::newRow("left") << -1.0f << 5.0f << false;
        QTest::newRow("above") << 5.0f << -1.0f << false;
        QTest::newRow("far away") << 1e9f << 1e9f << false;
    }
    void point_reads_what_pset_drew_and_minus_one_outside() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, inside);
        PictureBox box;
        in_pixels(box, 3450);
        box.setAutoRedraw(true);
        box.PSet(x, y, 0x123456);  // outside: draws nothing and raises nothing
        QCOMPARE(box.Point(x, y), inside ? 0x123456 : NoPixel);
    }

    void cls_clears_to_the_background_and_keeps_the_picture() {
        PictureBox box;
        in_pixels(box, 3450);
        box.PSet(3, 4, 0);
        box.Cls();
        QCOMPARE(box.Point(3, 4), box.BackColor());

        box.setPicture(picture::uniform(77));
        box.PSet(3, 4, 0);
        box.Cls();
        QCOMPARE(grey(box, 3, 4), 77);
    }

    void twips_scale_reads_whole_pixels() {
        PictureBox box;
        box.setWidth(3450);
        box.setHeight(3450);
        box.setPicture(picture::single_white(2, 0));
        QCOMPARE(grey(box, 2 * 15, 0), 255);
        QCOMPARE(grey(box, 2 * 15 + 14, 14), 255);
        QCOMPARE(grey(box, 3 * 15, 0), 0);
    }

    // The built-in picture loads as it is: 226 × 226, every pixel grey, the pane sized to fit.
    void built_in_picture() {
        PictureBox box;
        box.setAutoSize(true);
        box.setPicture(QPixmap(":/picture.bmp"));
        QCOMPARE(box.size(), QSize(230, 230));
        box.setScaleMode(PictureBox::Pixels);
        QCOMPARE(box.ScaleWidth(), 226.0f);
        QSet<int> greys;
        for (int y = 0; y < 226; ++y)
            for (int x = 0; x < 226; ++x) greys.insert(grey(box, x, y));  // fails unless grey
        QVERIFY2(greys.size() > 100, "the photograph has many shades");
    }

    // What was drawn stays in place when the pane is resized.
    void resizing_keeps_the_drawing() {
        PictureBox box;
        in_pixels(box, 1500);
        box.PSet(5, 5, 255);
        box.setWidth(3450);
        QCOMPARE(box.Point(5, 5), 255);
        QCOMPARE(box.ScaleWidth(), 226.0f);
    }
};

EDGELAB_TEST_MAIN(TestPictureBox)
#include "tst_picture_box.moc"

// The ordinary derivative window: Gx, Gy and G on pictures with known answers, and the run as a
// learner watches it.
#include <QTest>

#include "fixtures.h"
#include "form2.h"

namespace {

// Everything but the last row and column, which take in reads outside the picture.
const QRect inner(0, 0, 225, 225);

}  // namespace

class TestOrdinary : public QObject {
    Q_OBJECT

private slots:
    void single_pixel_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("gx");
        QTest::addColumn<QString>("gy");
        QTest::addColumn<QString>("g");
        QTest::newRow("white inside") << QPoint(100, 50) << 255 << "99,50=255 100,50=255"
                                      << "100,49=255 100,50=255"
                                      << "100,49=255 99,50=255 100,50=255";
        // Where Gx and Gy meet, 200 + 200 is cut to 255.
        QTest::newRow("grey 200 inside") << QPoint(100, 50) << 200 << "99,50=200 100,50=200"
                                         << "100,49=200 100,50=200"
                                         << "100,49=200 99,50=200 100,50=255";
        QTest::newRow("top left corner") << QPoint(0, 0) << 255 << "0,0=255"
                                         << "0,0=255"
                                         << "0,0=255";
    }
    void single_pixel() {
        QFETCH(QPoint, at);
        QFETCH(int, value);
        QFETCH(QString, gx);
        QFETCH(QString, gy);
        QFETCH(QString, g);
        QImage source = picture::uniform(0);
        source.setPixel(at, qRgb(value, value, value));
        const auto window = run_on<Form2>(source);
        QCOMPARE(marks(pane(*window, "pic2"), inner), gx);
        QCOMPARE(marks(pane(*window, "pic3"), inner), gy);
        QCOMPARE(marks(pane(*window, "pic4"), inner), g);
    }

    // The last Gx column and the last Gy row compare with a read outside the picture, which
    // counts as white; all four panes hold 226 full rows, so G is Gx + Gy on every row.
    void uniform_picture_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("black") << 0;
        QTest::newRow("grey") << 100;
        QTest::newRow("white") << 255;
    }
    void uniform_picture() {
        QFETCH(int, value);
        const auto window = run_on<Form2>(picture::uniform(value));
        const PictureBox& gx = pane(*window, "pic2");
        const PictureBox& gy = pane(*window, "pic3");
        const PictureBox& g = pane(*window, "pic4");
        const int edge = 255 - value;
        QCOMPARE(gy.ScaleHeight(), 226.0f);
        for (const PictureBox* result : {&gx, &gy, &g}) QCOMPARE(marks(*result, inner), QString());
        for (int i = 0; i < 225; ++i) {
            QCOMPARE(grey(gx, 225, i), edge);
            QCOMPARE(grey(gx, i, 225), 0);
            QCOMPARE(grey(gy, i, 225), edge);
            QCOMPARE(grey(gy, 225, i), 0);
            QCOMPARE(grey(g, 225, i), edge);
            QCOMPARE(grey(g, i, 225), edge);
        }
        QCOMPARE(grey(g, 225, 225), std::min(2 * edge, 255));
    }

    void a_second_run_gives_the_same_images() {
        auto window = std::make_unique<Form2>();
        window->Show();
        button(*window, "Command1").click();
        QList<QList<ColourValue>> first;
        for (const char* name : {"pic2", "pic3", "pic4"}) first << snapshot(pane(*window, name));
        QVERIFY(marks(pane(*window, "pic4"), inner).size() > 1000);  // the photograph has edges
        button(*window, "Command1").click();
        for (int i = 0; const char* name : {"pic2", "pic3", "pic4"})
            QCOMPARE(snapshot(pane(*window, name)), first[i++]);
    }

    // Observed in the middle of the Gx pass: finished rows above, untouched rows below, and Run
    // reading "Pause" until the run is over.
    void the_result_grows_row_by_row() {
        auto window = std::make_unique<Form2>();
        window->Show();
        pane(*window, "Pic1").setPicture(picture::uniform(100));
        const PictureBox& gx = pane(*window, "pic2");
        int rows_done = 0;
        bool checked = false;
        SetDoEventsHook([&] {
            if (++rows_done != 100) return;
            checked = true;
            QCOMPARE(button(*window, "Command1").text(), QStringLiteral("Pause"));
            for (int y = 0; y < 226; ++y)
                for (int x : {0, 120, 224}) QCOMPARE(untouched(gx, x, y), y >= rows_done);
            QVERIFY(untouched(pane(*window, "pic3"), 0, 0));
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        QVERIFY(checked);
        QCOMPARE(button(*window, "Command1").text(), QStringLiteral("Run"));
        // 227 Gx rows (the last outside the pane), 226 Gy rows, 226 G rows.
        QCOMPARE(rows_done, 227 + 226 + 226);
    }
};

EDGELAB_TEST_MAIN(TestOrdinary)
#include "tst_ordinary.moc"

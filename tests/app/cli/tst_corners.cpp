// The corners from the command line: --export corners writes each pane, --explain tells why a
// pixel is or is not a corner in either language, and --window, --k and --corner-threshold set
// the arithmetic, refused with any other kind.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "run_edgelab.h"

namespace {

// The last step of each pixel --explain printed, in the order asked.
QStringList verdicts(const QString& out) {
    QStringList last;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith('{')) continue;
        const QJsonArray steps = QJsonDocument::fromJson(line.toUtf8())["steps"].toArray();
        last << steps.last().toString();
    }
    return last;
}

}  // namespace

class TestCorners : public QObject {
    Q_OBJECT

private slots:
    // The one white pixel of "dot" is the one corner; its neighbours are beaten by it, and a
    // threshold of half the largest leaves a weaker one below it.
    void the_explanation_tells_why() {
        QTemporaryDir dir;
        const QStringList asked{"--explain", "corners:113,113", "--explain", "corners:114,113",
                                "--explain", "corners:112,112", "--explain", "corners:0,0"};
        const Ran ran = edgelab(QStringList{"--export", "corners", "--picture", "dot", "--out",
                                            dir.path(), "--lang", "en"} +
                                asked);
        QCOMPARE(ran.status, 0);
        QVERIFY2(ran.out.startsWith("corners 1\n"), qPrintable(ran.out));
        const QStringList said = verdicts(ran.out);
        QCOMPARE(said.size(), 4);
        QVERIFY2(said[0].endsWith("none before it the same: a corner"), qPrintable(said[0]));
        QVERIFY2(said[1].contains("but the neighbour left (113, 113) has a larger R") &&
                     said[1].endsWith(": not a corner"),
                 qPrintable(said[1]));
        QVERIFY2(said[2].contains("the neighbour below right (113, 113)"), qPrintable(said[2]));
        QVERIFY2(said[3].endsWith("is not above 0: not a corner"), qPrintable(said[3]));

        const Ran half =
            edgelab({"--export", "corners", "--picture", "dot", "--out", dir.path(),
                     "--corner-threshold", "50", "--explain", "corners:112,112", "--lang", "en"});
        QCOMPARE(half.status, 0);
        const QString below = verdicts(half.out).value(0);
        QVERIFY2(below.contains("is below 50 percent of the largest") &&
                     below.endsWith(": not a corner"),
                 qPrintable(below));
        // The sums, the determinant, the trace and k come first, each with its numbers.
        const QJsonArray steps =
            QJsonDocument::fromJson(half.out.split('\n')[1].toUtf8())["steps"].toArray();
        QCOMPARE(steps.size(), 4);
        QVERIFY2(steps[0].toString().startsWith("the Sobel sums of the cell (112, 112): Ix = "),
                 qPrintable(steps[0].toString()));
        QVERIFY(steps[1].toString().startsWith(
            "the products summed over the 3 × 3 window around it: Sxx = "));
        QVERIFY(steps[2].toString().contains("and k = 4 / 100: R × 100 = 100 × "));

        const Ran persian = edgelab({"--export", "corners", "--picture", "dot", "--out", dir.path(),
                                     "--explain", "corners:113,113", "--lang", "fa"});
        const QString fa = verdicts(persian.out).value(0);
        QVERIFY2(fa.endsWith(QString::fromUtf8("گوشه است")) && fa.contains(QString::fromUtf8("۱")),
                 qPrintable(fa));
    }

    // Each pane a file of its role at the picture's size; the corner red on the grey.
    void the_export_writes_every_pane() {
        QTemporaryDir dir;
        QImage square(20, 14, QImage::Format_RGB32);
        square.fill(Qt::black);
        for (int y = 4; y < 10; ++y)
            for (int x = 6; x < 12; ++x) square.setPixel(x, y, qRgb(255, 255, 255));
        const QString file = dir.filePath("square.png");
        QVERIFY(square.save(file));
        const QString out = dir.filePath("out");
        const Ran ran = edgelab({"--export", "corners", "--picture", file, "--out", out});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.out, QStringLiteral("corners 4\n"));
        QCOMPARE(QDir(out).entryList(QDir::Files), (QStringList{"corners.png", "ixx.png", "ixy.png",
                                                                "iyy.png", "r.png", "source.png"}));
        const QImage corners(QDir(out).filePath("corners.png"));
        QCOMPARE(corners.size(), QSize(20, 14));
        for (const QPoint at : {QPoint(6, 4), QPoint(11, 4), QPoint(6, 9), QPoint(11, 9)})
            QCOMPARE(corners.pixel(at), qRgb(255, 0, 0));
        QCOMPARE(corners.pixel(7, 4), qRgb(255, 255, 255));
        QCOMPARE(corners.pixel(0, 0), qRgb(0, 0, 0));
        const QImage r(QDir(out).filePath("r.png"));
        QCOMPARE(qGray(r.pixel(6, 4)), 255);
        QCOMPARE(qGray(r.pixel(0, 0)), 0);
        // A wider window and another K give another R; a threshold of 100 % the strongest only:
        // a 7 × 7 window takes in the whole square from its middle, where R is now largest.
        const Ran other =
            edgelab({"--export", "corners", "--picture", file, "--out", dir.filePath("other"),
                     "--window", "7", "--k", "20", "--corner-threshold", "100"});
        QCOMPARE(other.status, 0);
        QCOMPARE(other.out, QStringLiteral("corners 1\n"));
        QVERIFY(QImage(dir.filePath("other/r.png")) != r);
    }

    void the_options_are_refused_where_they_do_not_go_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("K too large") << QStringList{"--export", "corners", "--k", "26"}
                                     << "--k takes a whole number from 1 to 25";
        QTest::newRow("an even window")
            << QStringList{"--export", "corners", "--window", "4"} << "--window takes 3, 5 or 7";
        QTest::newRow("with another kind")
            << QStringList{"--export", "sobel", "--corner-threshold", "5"}
            << "--window, --k and --corner-threshold go with --export corners";
        QTest::newRow("a pane corners has not")
            << QStringList{"--export", "corners", "--explain", "g:1,1"}
            << "--explain takes PANE:X,Y with PANE ixx, iyy, "
               "ixy, r or corners, as in corners:113,40";
    }
    void the_options_are_refused_where_they_do_not_go() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const Ran ran = edgelab(arguments + QStringList{"--out", dir.path(), "--lang", "en"});
        QCOMPARE(ran.status, 2);
        QVERIFY2(ran.err.contains(told), qPrintable(ran.err));
    }
};

QTEST_GUILESS_MAIN(TestCorners)
#include "tst_corners.moc"

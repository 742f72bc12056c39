// What edgelab makes, as it was made before a change: every preset's panes and explanations, its
// setup file, two pipeline setups and three worksheets, each kept as a digest. A change that only
// rearranges the code keeps every line; one that means to change an output updates the file
// (EDGELAB_UPDATE_GOLDEN=1) and says why.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "presets.h"
#include "setup_file.h"

namespace {

// The first 24 hex digits are 12 bytes of the SHA-256, which keeps each kept line short. A digest
// tells that an output changed but not how, so the panes themselves must be compared to see the
// difference.
QByteArray digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24);
}

// A picture's pixels, whatever file format or encoder wrote them.
QByteArray pixels_digest(const QString& path) {
    // One format for every picture gives four bytes to a pixel, so the same colours stored as a
    // palette or as greys hash alike.
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The size goes in first because the rows alone carry no shape: 2 × 8 and 4 × 4 pixels of one
    // colour are the same 64 bytes.
    hash.addData(QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()));
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    qsizetype(image.width()) * 4));
    return hash.result().toHex().left(24);
}

// Runs edgelab to its end and returns what it printed. A failure ends the whole test program
// through qFatal, so callers use the output without a check of their own.
QByteArray run(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LANGUAGE outrank LANG by the usual locale rules, so they are taken out; left in,
    // the tester's own locale could change the words that are hashed.
    environment.insert("LANG", "C.UTF-8");
    environment.remove("LANGUAGE");
    environment.remove("LC_ALL");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EDGELAB_PROGRAM), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("edgelab %s failed: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// The panes of one export and the explanation of one pixel of each.
void export_lines(QStringList& lines, const QString& name, const QStringList& arguments,
                  const QString& out) {
    // made() gives each export the same directory, so a pane left by the one before would be
    // listed under this name too.
    QDir(out).removeRecursively();
    run(arguments + QStringList{"--out", out});
    // Sorted by name, since the lines are compared by their place and must not follow the order of
    // the file system.
    const QStringList panes = QDir(out).entryList({"*.png"}, QDir::Files, QDir::Name);
    QStringList explain;
    for (const QString& pane : panes) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(name, pane, QString::fromLatin1(pixels_digest(out + '/' + pane)));
        // A pane's file name without its ending is the pane's name to --explain: g.png asks for
        // g:60,70. The source and the response panes are hashed but not explained.
        if (pane != QLatin1String("source.png") && !pane.startsWith(QLatin1String("response")))
            explain << "--explain" << QFileInfo(pane).baseName() + ":60,70";
    }
    if (explain.isEmpty()) return;
    // A second run asks for every explanation at once. It writes the panes again, which is
    // harmless because their digests are already taken.
    const QList<QByteArray> json = run(arguments + explain + QStringList{"--out", out}).split('\n');
    for (const QByteArray& line : json)
        if (!line.isEmpty())
            lines << QStringLiteral("%1 explain %2").arg(name, QString::fromLatin1(digest(line)));
}

// The order of these steps is the order of the kept file, so a preset or export added in the
// middle shifts each line after it and the file must be written anew.
QStringList made() {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    QStringList lines;
    for (const kernels::Preset& preset : kernels::presets()) {
        const QString name = QString::fromLatin1(preset.name);
        export_lines(lines, "lab " + name, {"--export", "lab", "--preset", name}, out);
        // The noise is drawn from a fixed seed, without which the digests could not be expected to
        // repeat.
        export_lines(lines, "lab " + name + " colour",
                     {"--export", "lab", "--preset", name, "--picture", "colour-bars", "--noise",
                      "salt:5", "--seed", "7"},
                     out);
        lines << QStringLiteral("setup %1 %2")
                     .arg(name, QString::fromLatin1(digest(setup_file::to_json(preset.setup))));
    }
    for (const char* design : {"ordinary", "roberts", "sobel", "mean"})
        export_lines(lines, QStringLiteral("design %1").arg(design), {"--export", design}, out);
    export_lines(lines, "canny", {"--export", "canny"}, out);
    export_lines(
        lines, "canny disc",
        {"--export", "canny", "--picture", "disc", "--sigma", "2.0", "--low", "20", "--high", "60"},
        out);
    // A sheet's words, as a reader takes them from the page.
    for (const QStringList& sheet :
         {QStringList{"--worksheet", "sobel", "--seed", "12"},
          QStringList{"--worksheet", "lab", "--preset", "scharr", "--seed", "5"},
          QStringList{"--worksheet", "canny", "--seed", "3"}}) {
        const QString pdf = dir.filePath("sheet.pdf");
        run(sheet + QStringList{"--out", pdf});
        QProcess text;
        // The "-" sends the text to standard output. The test needs pdftotext on the path and
        // stops without it.
        text.start("pdftotext", {pdf, "-"});
        if (!text.waitForFinished(60000) || text.exitCode() != 0) qFatal("pdftotext failed");
        lines << QStringLiteral("sheet %1 %2")
                     .arg(sheet.mid(1).join(' '),
                          QString::fromLatin1(digest(text.readAllStandardOutput())));
    }
    return lines;
}

}  // namespace

class TestGolden : public QObject {
    Q_OBJECT

private slots:
    void the_outputs_are_as_they_were() {
        // Made before the kept file is opened, so a run that fails leaves the old lines untouched.
        const QStringList now = made();
        QFile kept(QStringLiteral(GOLDEN));
        // Being set is enough, whatever the value. The skip keeps a run that compared nothing from
        // counting as a pass.
        if (qEnvironmentVariableIsSet("EDGELAB_UPDATE_GOLDEN")) {
            QVERIFY(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write(now.join('\n').toUtf8() + '\n');
            QSKIP("the kept outputs were written anew");
        }
        QVERIFY2(kept.open(QIODevice::ReadOnly),
                 "no kept outputs: run with EDGELAB_UPDATE_GOLDEN=1");
        const QStringList before =
            QString::fromUtf8(kept.readAll()).split('\n', Qt::SkipEmptyParts);
        QStringList changed;
        // Past the end of a list value() gives an empty string, so with 3 lines kept and 4 made,
        // the fourth is told as "was [] now [...]".
        for (qsizetype i = 0; i < std::max(before.size(), now.size()); ++i)
            if (before.value(i) != now.value(i))
                changed << QStringLiteral("was [%1] now [%2]").arg(before.value(i), now.value(i));
        QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 10).join('\n')));
    }
};

EDGELAB_TEST_MAIN(TestGolden)
#include "tst_golden.moc"

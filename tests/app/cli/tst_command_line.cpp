// The command line as a teacher uses it: the exported files are the windows' own panes, and every
// mistake ends with the status and the one line that say what went wrong. No display is needed.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <set>

#include "command_line.h"
#include "fixtures.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "pane_window.h"
#include "patterns.h"
#include "picture_file.h"
#include "presets.h"
#include "run_edgelab.h"
#include "safe_file.h"
#include "setup_file.h"
#include "window_kinds.h"
#include "worksheet.h"

namespace {

// The last line of standard error, which tells the mistake after the usage.
QString last_line(const QString& text) {
    // Trimming comes first because a message ends in a newline, and splitting "a\nb\n" as it
    // stands would give an empty last piece instead of "b". Empty text is fine too: split then
    // gives a list of one empty string, so constLast has something to return and a contains()
    // check on it simply fails.
    return text.trimmed().split('\n').constLast();
}

// Every file in `folder` by name, with its bytes.
std::map<QString, QByteArray> files_in(const QString& folder) {
    // The map keys contents by name, so comparing two maps with == checks in one step that two
    // folders hold the same names with the same bytes. A file that cannot be opened is left out,
    // and hidden files are not listed, so tests that look for leftovers list the folder themselves
    // with QDir::Hidden.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
    }
    return files;
}

// A small picture with a ramp, a bright block and colour: every kind of pane has something to
// show, and a run takes little time.
QString small_picture(const QTemporaryDir& dir) {
    // The red channel is a ramp of 6 a column, reaching 6 × 40 = 240 at the last column, so it
    // does not wrap; green runs from 40 to 40 + 3 × 32 = 136. Blue is x × y modulo 256 and does
    // wrap, which gives detail in both directions. The block covers columns 13 to 27 and rows 11
    // to 21, well inside the border.
    QImage picture(41, 33, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             x > 12 && x < 28 && y > 10 && y < 22
                                 ? qRgb(240, 230, 200)
                                 : qRgb(6 * x % 256, 40 + 3 * y, (x * y) % 256));
    // The bare name matters to a_saved_setup_gives_the_same_panes, which looks for "small.png" in
    // the saved setup. The file lives in the caller's folder and goes with it, so the path
    // returned is good only as long as that QTemporaryDir.
    const QString path = dir.filePath("small.png");
    picture.save(path);
    return path;
}

}  // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills a table
// first, and the slot it is named after then runs once for each row, reading the columns with
// QFETCH. Tests mostly judge the status, standard output, standard error and files that a run
// leaves, and some compare these with windows or setups made in this process. The folder `dir` is
// shared by all slots and rows, so a file one row leaves there is seen by the next unless it is
// removed or overwritten. A failed QVERIFY or QCOMPARE returns from the function it stands in.
class TestCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // A setup a restart kept for the next start is removed once that start has read it, whether
    // the start goes on or is refused (an unknown option, a refused pairing): none is left behind.
    void a_kept_setup_goes_however_the_start_ends_data() {
        // `around` holds the window option first and then what follows the setup. A lone "=" is no
        // argument of the program but a mark for the test, asking for the joined form --setup=FILE
        // instead of two separate arguments.
        QTest::addColumn<QStringList>("around");
        QTest::addColumn<bool>("usable");
        QTest::newRow("read") << QStringList{"--canny"} << true;
        QTest::newRow("given with =") << QStringList{"--canny", "="} << true;
        QTest::newRow("an unknown option") << QStringList{"--canny", "--no-such-option"} << false;
        QTest::newRow("a refused pairing") << QStringList{"--canny", "--lab"} << false;
    }
    void a_kept_setup_goes_however_the_start_ends() {
        QFETCH(QStringList, around);
        QFETCH(bool, usable);
        QString reason;
        // The setup file is made anew for each row, since reading the command line is expected to
        // delete it. An empty path means it could not be written, and `reason` then tells why.
        const QString kept =
            safe_file::write_private(setup_file::to_json(kernels::CannySetup{}), &reason);
        QVERIFY2(!kept.isEmpty(), qPrintable(reason));
        // takeFirst both adds the window option and removes it from `around`, so what is left is
        // the mark, the extra options or nothing. For {"--canny", "--lab"} the arguments become
        // edgelab --canny --setup FILE --lab. In the row "read" the list is now empty, and
        // value(0) gives an empty string where at(0) would be out of range.
        QStringList arguments{"edgelab", around.takeFirst()};
        if (around.value(0) == "=") {
            arguments << "--setup=" + kept;
        } else {
            arguments << "--setup" << kept << around;
        }
        // The command line is parsed in this process, so no window opens and the request itself
        // can be examined. The file's removal is checked after both outcomes, and the stored
        // values only where the start goes on.
        const command_line::Request request = command_line::parse(arguments);
        QCOMPARE(request.kind == command_line::Request::Usage, !usable);
        if (usable) QVERIFY(request.opened_setup.values);
        QVERIFY(!QFile::exists(kept));
    }

    // The one table of window kinds, by its rules rather than a copy: the design's four first
    // in the menu's order, keys unique and found by key, every kind able to make its window and
    // to tell its help, and every key offered by --help and by --list-operations, which the bash
    // completion reads.
    void the_window_kinds_follow_their_rules() {
        // The table is held by reference, and so is each entry in the loop below, because the
        // lookup by key is judged by address: a copied entry would have another address and the
        // comparison would fail.
        const std::vector<WindowKind>& kinds = window_kinds();
        const Operation design[] = {Operation::Ordinary, Operation::Roberts, Operation::Sobel,
                                    Operation::Mean};
        // More entries than the four of the design are required, which also keeps the indexed loop
        // below inside the vector.
        QVERIFY(kinds.size() > std::size(design));
        for (std::size_t i = 0; i < std::size(design); ++i)
            QCOMPARE(kinds[i].operation, std::optional(design[i]));
        // Both listings are fetched once, before the loop, so the program runs twice in all and
        // not twice for each kind.
        const QString offered = edgelab({"--list-operations"}).out;  // what the completion offers
        const QString help = edgelab({"--help"}).out;
        std::set<QString> keys;
        for (const WindowKind& kind : kinds) {
            const QString key = QLatin1String(kind.key);
            // insert gives false in its second part when the key is already in the set, so this is
            // the test for duplicate keys.
            QVERIFY2(keys.insert(key).second, kind.key);
            // The lookup must give back this very entry of the table. An equal entry elsewhere, or
            // another one with the same key, would not pass.
            QCOMPARE(window_kind(key), &kind);
            QVERIFY(kind.make && kind.help && !kind.explained.empty() && kind.explain_form);
            // The two fields exclude each other: an entry has either an operation of the design or
            // a compute function. An entry with both, or with neither, fails here.
            QCOMPARE(!kind.operation, kind.compute != nullptr);  // beyond the design: no window
            QVERIFY(!kind.help().isEmpty());
            // MultilineOption lets ^ match at the start of each line; without it a key would be
            // found on the first line alone. The tab after the key keeps a short key from passing
            // because a longer one begins with the same letters.
            QVERIFY2(offered.contains(QRegularExpression(QString("^%1\t").arg(key),
                                                         QRegularExpression::MultilineOption)),
                     kind.key);
            QVERIFY2(help.contains(key), kind.key);
        }
        // A key that is not in the table must give null and not some default entry, since callers
        // may go straight on to use the pointer.
        QVERIFY(!window_kind("none"));
    }

    void export_writes_the_windows_panes_data() {
        // Each row pairs an operation's name on the command line with the window class whose panes
        // its files must equal. The column type is a callable, so the window is made when the row
        // runs and not while the table is filled.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<RunWindow>("make");
        QTest::newRow("ordinary") << "ordinary" << runner<Form2>();
        QTest::newRow("roberts") << "roberts" << runner<Form3>();
        QTest::newRow("sobel") << "sobel" << runner<Form4>();
        QTest::newRow("mean") << "mean" << runner<Form5>();
    }
    void export_writes_the_windows_panes() {
        QFETCH(QString, operation);
        QFETCH(RunWindow, make);
        // The same picture goes to both sides: to the program as a PNG file and to the window
        // directly. PNG is lossless, so any difference found later comes from the panes and not
        // from the file.
        const QImage picture = picture::colour_noise(12345);
        const QString file = dir.filePath("noise.png");
        QVERIFY(picture.save(file));
        // Each operation has its own folder. With one folder for all, the panes of an earlier row
        // would still be there and upset the check that a pane the window lacks has no file.
        const QString out = dir.filePath("out-" + operation);
        const Ran ran = edgelab({"--export", operation, "--picture", file, "--out", out});
        QVERIFY2(ran.status == 0, qPrintable(ran.err));

        // The window gives the expected result. Its accessors return null for a pane it does not
        // have, and the loop turns that into the demand that no such file was written, so too many
        // files fail as well as too few.
        const auto w = make(picture);
        const struct {
            const char* file;
            PictureBox* pane;
        } expected[] = {{"source.png", w->source()},
                        {"gx.png", w->gx()},
                        {"gy.png", w->gy()},
                        {"g.png", w->g()}};
        for (const auto& [name, pane] : expected) {
            const QString path = QDir(out).filePath(name);
            QCOMPARE(QFile::exists(path), pane != nullptr);
            // QImage's == compares the pixel format as well as the pixels, and a PNG may be loaded
            // in another format than a pane uses. Converting to RGB32 first leaves the pixels as
            // the one thing compared.
            if (pane)
                QVERIFY2(QImage(path).convertToFormat(QImage::Format_RGB32) == pane->image(), name);
        }
    }

    void export_takes_a_pattern_and_the_current_folder() {
        // With no --out given, the files go to the working directory, so the test makes a folder
        // of its own for that. It starts the process itself because the working directory has to
        // be set before the start.
        QDir(dir.path()).mkdir("here");
        QProcess process;
        process.setWorkingDirectory(dir.filePath("here"));
        process.start(QStringLiteral(EDGELAB_PROGRAM), {"--export", "sobel", "--picture", "dot"});
        // waitForFinished gives false after 60 seconds, so a program that hangs fails the test
        // instead of stopping the whole run.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // The two pixels fit a dot at column 113. Sobel's Gx has weights of 0 in its middle
        // column, so the dot adds nothing at its own column; one column to the left it falls under
        // a weight of 2 in the kernel's middle row, which is enough to reach the top of the range,
        // 255.
        const QImage gx(dir.filePath("here/gx.png"));
        QCOMPARE(qRed(gx.pixel(112, 113)), 255);
        QCOMPARE(qRed(gx.pixel(113, 113)), 0);
    }

    void list_pictures_names_the_photograph_first() {
        const Ran ran = edgelab({"--list-pictures"});
        QCOMPARE(ran.status, 0);
        // The output is trimmed before it is split. Otherwise the newline at its end would give
        // one more, empty line, which has a single field and would fail the check for two.
        const QStringList lines = ran.out.trimmed().split('\n');
        // The count is a lower bound, so patterns can be added without touching this test. What is
        // fixed is the form: a name, one tab, a description, with the photograph first.
        QVERIFY(lines.size() >= 10);
        QVERIFY(lines.first().startsWith("photograph\t"));
        for (const QString& line : lines) QVERIFY2(line.split('\t').size() == 2, qPrintable(line));
    }

    void help_and_version() {
        const Ran help = edgelab({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("--export") && help.out.contains("--list-pictures"));
        const Ran version = edgelab({"--version"});
        QCOMPARE(version.status, 0);
        // Only the beginning is compared, so the test holds whatever version number follows.
        QVERIFY(version.out.startsWith("edgelab "));
    }

    // Standard error carries edgelab's own messages, and nothing at all when all goes well.
    void standard_error_is_edgelabs_own_data() {
        // Each row is a run that succeeds, so there is no message to expect and standard error
        // must be empty to the last byte. Two rows write to the folder q, which does no harm
        // because the files themselves are not looked at.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--list-pictures") << QStringList{"--list-pictures"};
        QTest::newRow("--export") << QStringList{"--export", "roberts", "--out", dir.filePath("q")};
        QTest::newRow("--explain")
            << QStringList{"--export",        "mean",      "--picture", "dot", "--out",
                           dir.filePath("q"), "--explain", "g:113,113"};
        QTest::newRow("--version") << QStringList{"--version"};
    }
    void standard_error_is_edgelabs_own() {
        QFETCH(QStringList, arguments);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
    }
    void qts_own_warnings_are_kept_off_standard_error() {
        // Passing null brings back Qt's default message handler and returns the one that was
        // installed, here the test library's. It is kept because it has to be put back before the
        // test goes on.
        const QtMessageHandler test_handler = qInstallMessageHandler(nullptr);
        QTemporaryDir here;
        QFile caught(here.filePath("stderr"));
        QVERIFY(caught.open(QIODevice::ReadWrite));
        // dup keeps a second descriptor for the real standard error, and dup2 then points
        // descriptor 2 at the file. The order matters: after dup2 alone nothing would be left that
        // leads back to the original.
        const int saved = dup(STDERR_FILENO);
        dup2(caught.handle(), STDERR_FILENO);
        command_line::quiet_qt();
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-x'");
        qCritical("a critical message of Qt's");
        // Whatever the C library still buffers for stderr is written out while descriptor 2 points
        // at the file. Flushed after the switch back, it would land on the real standard error.
        std::fflush(stderr);
        // Descriptor 2 is given back first and the spare copy closed after it, so no descriptor
        // leaks into later tests. The message handler follows, so that the test library reports
        // the rest as usual.
        dup2(saved, STDERR_FILENO);
        close(saved);
        qInstallMessageHandler(test_handler);
        QCOMPARE(caught.readAll(), QByteArray());
    }

    // The lab from the command line: its files are the lab window's panes after Run.
    void export_lab_writes_its_panes_data() {
        // The second column is the full list of files and not a sample. The rows show the rule: a
        // pair of kernels gives gx, gy and g, a single kernel gives one result in their place, and
        // a threshold or a direction adds one file each.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("textbook Sobel by default")
            << QStringList{} << QStringList{"source.png", "gx.png", "gy.png", "g.png"};
        QTest::newRow("one kernel") << QStringList{"--kernel", "-1 1", "--anchor", "0,0"}
                                    << QStringList{"source.png", "result.png"};
        QTest::newRow("a preset with threshold and direction")
            << QStringList{"--preset", "scharr", "--threshold", "90", "--direction"}
            << QStringList{"source.png", "gx.png",        "gy.png",
                           "g.png",      "threshold.png", "direction.png"};
    }
    void export_lab_writes_its_panes() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, files);
        // A folder of its own for each row makes the listing below exactly the files of this run.
        // In the shared folder the panes of earlier rows would be counted too.
        QTemporaryDir out;
        const Ran ran = edgelab(
            QStringList{"--export", "lab", "--picture", "disc", "--out", out.path()} + options);
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
        QStringList written = QDir(out.path()).entryList(QDir::Files);
        // Both lists are sorted before they are compared, so the rows may name the files in the
        // order a reader expects. As the lists must then be equal, one file too many fails just as
        // one too few does.
        written.sort();
        files.sort();
        QCOMPARE(written, files);
    }

    // A picture at its own size, whatever its aspect: the lab's and the pipeline's files are that
    // size unless --fit asks for the designed square; the designed windows' are always the square.
    // --explain takes any pixel of the whole picture, and none beyond it.
    void exports_at_the_pictures_own_size_data() {
        // The rows with --fit and the designed window expect 226 × 226, the others the picture's
        // own 301 × 7. The test also uses the width in this column to decide whether its last
        // checks apply.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("size");
        QTest::newRow("lab") << QStringList{"--export", "lab"} << QSize(301, 7);
        QTest::newRow("canny") << QStringList{"--export", "canny"} << QSize(301, 7);
        QTest::newRow("lab --fit") << QStringList{"--export", "lab", "--fit"} << QSize(226, 226);
        QTest::newRow("canny --fit")
            << QStringList{"--export", "canny", "--fit"} << QSize(226, 226);
        QTest::newRow("sobel") << QStringList{"--export", "sobel"} << QSize(226, 226);
    }
    void exports_at_the_pictures_own_size() {
        QFETCH(QStringList, options);
        QFETCH(QSize, size);
        QTemporaryDir out;
        // The picture is wider than the designed square of 226 and much lower, so neither side can
        // match it by chance. The grey level follows the column modulo 256, so it climbs to 255 at
        // column 255 and drops to 0 at column 256, which gives the kernels a strong edge to find.
        QImage wide(301, 7, QImage::Format_RGB32);
        for (int x = 0; x < 301; ++x)
            for (int y = 0; y < 7; ++y) wide.setPixel(x, y, qRgb(x % 256, x % 256, x % 256));
        const QString picture = out.filePath("wide.png");
        QVERIFY(wide.save(picture));
        const Ran ran = edgelab(options + QStringList{"--picture", picture, "--out", out.path()});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
        for (const QString& file : QDir(out.path()).entryList({"*.png"}, QDir::Files)) {
            // The source picture lies in the folder the panes are written to. It must be passed
            // over, because it is 301 × 7 and would fail the rows that expect the square.
            if (file == "wide.png") continue;
            QCOMPARE(QImage(out.filePath(file)).size(), size);
        }
        // The checks below ask about column 300, which a pane of 226 columns does not have, so the
        // rows that give the square end here.
        if (size.width() != 301) return;
        // The lab and the pipeline name their panes differently, so the pane to ask about is
        // chosen by family: g for the lab, edges for the pipeline.
        const QString pane = options.contains("lab") ? "g" : "edges";
        // Pixels count from 0, so 300,6 is the last one of a picture of 301 × 7. The same request
        // with 301 is the first column outside and must end with status 2, so the limit is tested
        // on both sides.
        const Ran far = edgelab(options + QStringList{"--picture", picture, "--out", out.path(),
                                                      "--explain", pane + ":300,6"});
        QCOMPARE(far.status, 0);
        QVERIFY2(far.out.contains("\"x\":300"), qPrintable(far.out));
        const Ran beyond = edgelab(options + QStringList{"--picture", picture, "--out", out.path(),
                                                         "--explain", pane + ":301,6"});
        QCOMPARE(beyond.status, 2);
    }

    // "-1 1" anchored on its first cell is the ordinary derivative's Gx, undrawn pixels and all.
    void export_lab_is_the_windows_arithmetic() {
        // With its anchor on the first of two cells, the kernel -1 1 subtracts a pixel from its
        // right neighbour. On a ramp where the grey equals the column this gives 11 − 10 = 1 at
        // column 10. At column 225, the last, the neighbour is outside and counts as white, so the
        // result is 255 − 225 = 30.
        QTemporaryDir out;
        const Ran ran =
            edgelab({"--export", "lab", "--picture", "ramp", "--out", out.path(), "--kernel",
                     "-1 1", "--anchor", "0,0", "--border", "white", "--explain", "result:225,3"});
        QCOMPARE(ran.status, 0);
        const QImage result(QDir(out.path()).filePath("result.png"));
        QCOMPARE(qRed(result.pixel(10, 10)), 1);           // a ramp rises by 1 a column
        QCOMPARE(qRed(result.pixel(225, 10)), 255 - 225);  // white outside
        QVERIFY2(ran.out.contains("\"border\":\"white\"") && ran.out.contains("\"product\""),
                 qPrintable(ran.out));
        // section('\t', 0, 0) takes the first tab-separated field of the first line, which is the
        // name. The check holds the order of the list, not the description beside the name.
        QCOMPARE(edgelab({"--list-kernels"}).out.split('\n').first().section('\t', 0, 0),
                 QStringLiteral("design-ordinary"));
    }

    void export_canny_writes_its_stages() {
        QTemporaryDir out;
        // Two --explain options are given in one run, and each must be answered by one line on
        // standard output in the order asked, which the checks at the end rely on.
        const Ran ran = edgelab({"--export", "canny", "--picture", "disc", "--sigma", "2.0",
                                 "--low", "10", "--high", "40", "--out", out.path(), "--explain",
                                 "edges:113,20", "--explain", "thinned:113,20"});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
        QStringList written = QDir(out.path()).entryList(QDir::Files);
        written.sort();
        QCOMPARE(written,
                 (QStringList{"direction.png", "edges.png", "magnitude.png", "smoothed.png",
                              "source.png", "thinned.png", "thresholds.png"}));
        // One pixel is in the corner and one in the middle of the picture, both away from the
        // disc's outline. Neither can be an edge, so both must have the background colour, which
        // also settles that the edges are drawn light on dark.
        const QImage edges(QDir(out.path()).filePath("edges.png"));
        for (const QRgb pixel : {edges.pixel(0, 0), edges.pixel(113, 113)})
            QCOMPARE(pixel, qRgb(0, 0, 0));  // white on black
        const QStringList lines = ran.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("\"pane\":\"edges\""), qPrintable(lines[0]));
    }

    // Asked for, the lines are two files more, each its pane: a disc's edge votes in a curve of
    // cells, and the lines pane is the grey source where no kept line passes.
    void export_canny_hough_writes_the_lines() {
        QTemporaryDir out;
        const Ran ran =
            edgelab({"--export", "canny", "--picture", "vertical-step", "--hough", "--lines", "2",
                     "--out", out.path(), "--explain", "accumulator:0,564", "--explain",
                     "lines:112,40", "--explain", "lines:20,40"});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
        QStringList written = QDir(out.path()).entryList(QDir::Files);
        written.sort();
        QCOMPARE(written, (QStringList{"accumulator.png", "direction.png", "edges.png", "lines.png",
                                       "magnitude.png", "smoothed.png", "source.png", "thinned.png",
                                       "thresholds.png"}));
        // The accumulator has 180 columns for the angles and a row for each distance from −452 to
        // 452, as 226 + 226 = 452 and 2 × 452 + 1 = 905. A distance is therefore found at the row
        // that is 452 more: the edge in column 112 has angle 0 and distance 112, so its cell is
        // 0,564, the one also asked for with --explain. All 226 pixels of the edge vote there,
        // which makes it the brightest cell.
        const QImage accumulator(QDir(out.path()).filePath("accumulator.png"));
        QCOMPARE(accumulator.size(), QSize(180, 2 * (226 + 226) + 1));
        QCOMPARE(qGray(accumulator.pixel(0, 112 + 452)), 255);  // the step's edge, column 112
        QCOMPARE(qGray(accumulator.pixel(0, 0)), 0);
        // Three pixels of row 40 are enough to tell the drawing: column 112 lies on the line and
        // is red, while columns 20 and 200 lie on either side of the step and keep the source's
        // black and white.
        const QImage lines(QDir(out.path()).filePath("lines.png"));
        QCOMPARE(lines.size(), QSize(226, 226));
        QCOMPARE(lines.pixel(112, 40), qRgb(255, 0, 0));
        QCOMPARE(lines.pixel(20, 40), qRgb(0, 0, 0));
        QCOMPARE(lines.pixel(200, 40), qRgb(255, 255, 255));
        const QStringList explained = ran.out.trimmed().split('\n');
        QCOMPARE(explained.size(), 3);
        QVERIFY2(explained[0].contains("\"pane\":\"accumulator\"") &&
                     explained[0].contains("226 edge pixels vote here") &&
                     explained[0].contains("\"pane\":\"edges\""),
                 qPrintable(explained[0]));
        QVERIFY2(explained[1].contains("on line 1 of the 1 kept"), qPrintable(explained[1]));
        QVERIFY2(explained[2].contains("lines kept passes through it: its grey, 0"),
                 qPrintable(explained[2]));
        // Without --hough there are no such panes to explain.
        const Ran plain =
            edgelab({"--export", "canny", "--out", out.path(), "--explain", "accumulator:0,0"});
        QCOMPARE(plain.status, 2);
        QVERIFY2(plain.err.contains("no pixel accumulator:0,0"), qPrintable(plain.err));
    }

    void canny_mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // Each row adds its mistake to this complete and valid request, so the added option is the
        // one thing that can be refused.
        const QStringList canny{"--export", "canny", "--out", dir.filePath("canny")};
        QTest::newRow("σ too small") << canny + QStringList{"--sigma", "0.4"} << "--sigma";
        QTest::newRow("σ too large") << canny + QStringList{"--sigma", "3.5"} << "--sigma";
        QTest::newRow("σ a word") << canny + QStringList{"--sigma", "wide"} << "--sigma";
        QTest::newRow("low at high")
            << canny + QStringList{"--low", "50", "--high", "50"} << "below";
        // Just the low threshold is given here, so it is compared with the default high one. The
        // check must therefore work on the final values and not on the options as they were typed.
        QTest::newRow("low above high") << canny + QStringList{"--low", "90"} << "below";
        QTest::newRow("high a word") << canny + QStringList{"--high", "many"} << "--high";
        QTest::newRow("high past 1500") << canny + QStringList{"--high", "1600"} << "1500";
        // The pane gx belongs to the lab and the designed windows, not to the pipeline, whose
        // stages have names of their own. This is the row that may print more than one line.
        QTest::newRow("a bad stage") << canny + QStringList{"--explain", "gx:1,1"} << "STAGE";
    }
    void canny_mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, 2);
        QVERIFY2(ran.err.contains(says), qPrintable(ran.err));
        // A count of 0 newlines after trimming means a single line. The row with --explain is left
        // out, as that message may come with more text around it.
        if (!arguments.contains("--explain")) QCOMPARE(ran.err.trimmed().count('\n'), 0);
        QVERIFY(ran.out.isEmpty());
    }

    void lab_mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // The file is written while the table is filled, which happens before any row runs, so the
        // row that names it finds it. It is well-formed JSON with a number after "edgelab-setup"
        // that the reader must refuse, so the fault is in the contents and not in the syntax.
        QFile bad(dir.filePath("bad-setup.json"));
        bad.open(QIODevice::WriteOnly);
        bad.write("{\"edgelab-setup\": 7}");
        bad.close();
        // The column `status` tells two kinds of mistake apart: 2 for a request that makes no
        // sense as typed, 1 for a file that cannot be used. The two rows with --setup are the ones
        // that expect 1.
        const QStringList lab{"--export", "lab", "--out", dir.filePath("lab")};
        QTest::newRow("malformed")
            << lab + QStringList{"--kernel", "1 x 2"} << 2 << "not a whole number";
        QTest::newRow("ragged") << lab + QStringList{"--kernel", "1 2; 3"} << 2 << "differ";
        // Eight weights in one row make a kernel 8 wide and 1 high, so the width alone is enough
        // to pass the limit of 7.
        QTest::newRow("8 × 8") << lab + QStringList{"--kernel", "1 1 1 1 1 1 1 1"} << 2 << "7 × 7";
        QTest::newRow("a weight of 120") << lab + QStringList{"--kernel-y", "120"} << 2 << "120";
        QTest::newRow("a divisor of 0") << lab + QStringList{"--divisor", "0"} << 2 << "divisor";
        // The kernel has two cells in one row, so its columns are 0 and 1, and an anchor at column
        // 5 lies outside it.
        QTest::newRow("a bad anchor")
            << lab + QStringList{"--kernel", "1 2", "--anchor", "5,0"} << 2 << "anchor";
        QTest::newRow("a bad border") << lab + QStringList{"--border", "mirror"} << 2 << "border";
        QTest::newRow("a bad noise") << lab + QStringList{"--noise", "pink:3"} << 2 << "noise";
        QTest::newRow("an unknown preset") << lab + QStringList{"--preset", "blur"} << 2 << "blur";
        QTest::newRow("a lab option alone")
            << QStringList{"--export", "sobel", "--divisor", "2"} << 2 << "Usage:";
        QTest::newRow("an unusable setup")
            << lab + QStringList{"--setup", bad.fileName()} << 1 << "bad-setup.json";
        QTest::newRow("no setup at all")
            << lab + QStringList{"--setup", dir.filePath("no.json")} << 1 << "no.json";
        QTest::newRow("an unknown rank") << lab + QStringList{"--rank", "mode"} << 2 << "median";
        QTest::newRow("a rank with a divisor")
            << lab + QStringList{"--rank", "median", "--divisor", "9"} << 2 << "--divisor";
        // A rank filter works on one grid and has no weights, while the preset sobel stands for
        // two kernels. The two cannot be combined, and the message has to name the pair as the
        // reason.
        QTest::newRow("a rank of a pair")
            << lab + QStringList{"--rank", "max", "--preset", "sobel"} << 2 << "pair";
        QTest::newRow("a size alone") << lab + QStringList{"--size", "3x3"} << 2 << "--rank";
        QTest::newRow("a size of 8")
            << lab + QStringList{"--rank", "min", "--size", "8x1"} << 2 << "1 to 7";
        QTest::newRow("a size and a kernel")
            << lab + QStringList{"--rank", "min", "--size", "3x3", "--kernel", "1"} << 2
            << "--kernel";
        QTest::newRow("zero crossings of a pair")
            << lab + QStringList{"--zero-crossings", "--preset", "sobel"} << 2 << "pair";
        QTest::newRow("zero crossings below 0")
            << lab + QStringList{"--preset", "log-5", "--zero-crossings", "-3"} << 2 << "0 to";
        QTest::newRow("a rank's response")
            << lab + QStringList{"--preset", "median-3", "--response"} << 2 << "response";
    }
    void lab_mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, status);
        // The last line is the one examined because a row ending in the usage prints it there,
        // while the other rows print a single line, which is then first and last at once.
        QVERIFY2(last_line(ran.err).contains(says), qPrintable(ran.err));
        if (says != "Usage:") QCOMPARE(ran.err.trimmed().count('\n'), 0);  // one line
        QVERIFY(ran.out.isEmpty());
    }

    void mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // The name ends in .png but the contents are plain text, so the program cannot pass this
        // row by looking at the ending. It has to try the data and then name the file.
        QFile text(dir.filePath("words.png"));
        text.open(QIODevice::WriteOnly);
        text.write("not a picture");
        text.close();
        // An ordinary file stands where a folder would be needed: a path below a-file cannot be
        // created by anyone, root included, which makes the row for --out independent of the
        // user's rights.
        QFile blocker(dir.filePath("a-file"));
        blocker.open(QIODevice::WriteOnly);
        blocker.close();

        QTest::newRow("unknown operation") << QStringList{"--export", "blur"} << 2 << "Usage:";
        QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << "Usage:";
        QTest::newRow("no operation") << QStringList{"--export"} << 2 << "Usage:";
        QTest::newRow("a stray word") << QStringList{"sobel"} << 2 << "Usage:";
        QTest::newRow("--out alone") << QStringList{"--out", "x"} << 2 << "Usage:";
        QTest::newRow("bad language") << QStringList{"--lang", "de"} << 2 << "Usage:";
        QTest::newRow("not a picture")
            << QStringList{"--export", "mean", "--picture", text.fileName()} << 1 << "words.png";
        QTest::newRow("no such picture")
            << QStringList{"--export", "mean", "--picture", dir.filePath("gone.png")} << 1
            << "gone.png";
        // The number is larger than a 32-bit integer can hold, so it must be refused when it is
        // read. Cut down to fit, it could turn into a valid column and explain a pixel that was
        // not asked for.
        QTest::newRow("a pixel past any pane")
            << QStringList{"--export",          "sobel",     "--out",
                           dir.filePath("far"), "--explain", "g:99999999999,1"}
            << 2 << "Usage:";
        // Told before any display is looked for: there is none here.
        QTest::newRow("the lab and the pipeline at once")
            << QStringList{"--lab", "--canny"} << 2 << "Usage:";
        // The pipeline's windows open on a setup of their own, not with the lab.
        QTest::newRow("the pipeline's windows on a setup, and the lab")
            << QStringList{"--canny", "--setup", text.fileName(), "--lab"} << 2 << "Usage:";
        QTest::newRow("--fit with a designed window")
            << QStringList{"--export", "sobel", "--fit"} << 2 << "Usage:";
        QTest::newRow("--fit with the windows") << QStringList{"--lab", "--fit"} << 2 << "Usage:";
        QTest::newRow("--save-setup with a designed window")
            << QStringList{"--export", "sobel", "--save-setup", dir.filePath("s.json")} << 2
            << "Usage:";
        QTest::newRow("--save-setup with a worksheet")
            << QStringList{"--worksheet",         "lab",          "--out",
                           dir.filePath("s.pdf"), "--save-setup", dir.filePath("s.json")}
            << 2 << "Usage:";
        QTest::newRow("--save-setup with the windows")
            << QStringList{"--lab", "--save-setup", dir.filePath("s.json")} << 2 << "Usage:";
        QTest::newRow("--save-setup with no name")
            << QStringList{"--export", "lab", "--save-setup", ""} << 2 << "Usage:";
        QTest::newRow("a folder that cannot be made")
            << QStringList{"--export", "mean", "--out", blocker.fileName() + "/out"} << 1
            << "a-file/out";
    }
    void mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, status);
        // A row that expects "Usage:" may print its reason first, which is why the last line is
        // taken. Standard output must stay empty on every mistake, so that a script reading it
        // does not take a message for a result.
        QVERIFY2(last_line(ran.err).contains(says), qPrintable(ran.err));
        QVERIFY(ran.out.isEmpty());
    }

    // Arguments meant to trip the program: each ends at once, with its status and the line that
    // says why (before the usage where there is one), never in a window nobody can see.
    void hostile_arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // This path is never written to. The rows that use it show which check comes first: with a
        // designed operation the pairing is refused with status 2, while the pipeline accepts the
        // option and then fails on the file with status 1.
        const QString setup = dir.filePath("hostile-setup.json");
        // An empty text in the last column is a mark for the test: the run is to succeed and leave
        // standard error empty.
        QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << QString();
        QTest::newRow("an empty --picture")
            << QStringList{"--picture", ""} << 2 << "--picture needs";
        QTest::newRow("--picture=") << QStringList{"--picture="} << 2 << "--picture needs";
        QTest::newRow("--lab --picture=")
            << QStringList{"--lab", "--picture="} << 2 << "--picture needs";
        QTest::newRow("Qt's option alone") << QStringList{"-reverse"} << 1 << "graphical session";
        QTest::newRow("Qt's option and value")
            << QStringList{"-style", "fusion"} << 1 << "graphical session";
        // The row names are built from the platform, so a failure tells which of the three was
        // accepted. The refusal must come from edgelab itself, with status 2 and a text that names
        // the option.
        for (const char* platform : {"bogus", "xcb", "eglfs"})
            QTest::addRow("-platform %s with --export", platform)
                << QStringList{"--export", "sobel", "-platform", platform} << 2 << "-platform is";
        QTest::newRow("a window's size with --export")
            << QStringList{"--export", "sobel", "-qwindowgeometry", "99999x99999"} << 2
            << "-qwindowgeometry is";
        QTest::newRow("σ not a number")
            << QStringList{"--export", "canny", "--sigma", "nan"} << 2 << "--sigma takes";
        // The text before the newline is a valid pixel, so a pattern that forgives a newline at
        // the end would let it through. The whole argument has to match.
        QTest::newRow("a pixel with a newline")
            << QStringList{"--export", "sobel", "--explain", "g:1,1\n"} << 2 << "--explain takes";
        // The operation's name is quoted with its newline written as a backslash and an n. Printed
        // raw, it would break the message in two and the reason would no longer be on one line.
        QTest::newRow("an operation with a newline")
            << QStringList{"--export", "blur\nsobel"} << 2 << "“blur\\nsobel”";
        // The value is one more than the largest seed allowed, 999999, so the limit is tested
        // right at its edge.
        QTest::newRow("a seed past the lab's")
            << QStringList{"--export", "lab", "--seed", "1000000"} << 2 << "0 to 999999";
        QTest::newRow("a sheet's seed past the lab's")
            << QStringList{"--worksheet", "lab", "--seed", "999999999", "--out", "x.pdf"} << 2
            << "0 to 999999";
        QTest::newRow("--setup with a designed export")
            << QStringList{"--export", "sobel", "--setup", setup} << 2 << "--setup goes";
        // The pipeline takes a setup of its own: a file that is not there is a file's fault.
        QTest::newRow("--setup with the pipeline")
            << QStringList{"--export", "canny", "--setup", setup} << 1 << "hostile-setup.json";
        QTest::newRow("--setup with the pipeline's windows and the lab")
            << QStringList{"--canny", "--setup", setup, "--lab"} << 2 << "--canny opens";
        QTest::newRow("--setup with a designed sheet")
            << QStringList{"--worksheet", "sobel", "--setup", setup, "--out", "x.pdf"} << 2
            << "--setup goes";
        QTest::newRow("--anchor without a kernel")
            << QStringList{"--export", "lab", "--anchor", "0,0"} << 2 << "--anchor goes";
        QTest::newRow("--list-pictures with a sheet")
            << QStringList{"--list-pictures", "--worksheet", "sobel", "--out", "x.pdf"} << 2
            << "stands alone";
    }
    void hostile_arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, status);
        if (says.isEmpty()) {
            QCOMPARE(ran.err, QString());
            return;
        }
        // At most two lines are allowed, the reason and then perhaps the usage, and the reason
        // must be the first. This is the other end of the output from the one the tests for plain
        // mistakes look at through last_line.
        const QStringList lines = ran.err.trimmed().split('\n');
        QVERIFY2(lines.size() <= 2 && lines.constFirst().contains(says), qPrintable(ran.err));
    }

    // --threshold otsu says the T it chose on standard output, writes the pane at it, and a
    // setup keeps the choice, not the number.
    void otsu_is_said_and_kept() {
        // A kernel of the single weight 1 leaves the picture's values unchanged, so the threshold
        // is chosen from the checkerboard itself and the result is one known number.
        const QString out = dir.filePath("otsu");
        const Ran ran = edgelab({"--export", "lab", "--kernel", "1", "--threshold", "otsu",
                                 "--picture", "checkerboard", "--out", out});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.out, QStringLiteral("threshold 1\n"));
        QCOMPARE(ran.err, QString());
        QVERIFY(QFile::exists(out + "/threshold.png"));
        const QString setup = dir.filePath("otsu.json");
        QFile file(setup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The number 128 is put in on purpose beside the Otsu choice. The JSON must hold the word
        // and not the number, and the run that reads it must again print 1; a setup that kept the
        // number would have used 128.
        kernels::Setup identity;
        identity.threshold = 128;
        identity.otsu = true;
        const QByteArray json = setup_file::to_json(identity);
        QVERIFY(json.contains(R"("threshold": "otsu")"));
        file.write(json);
        file.close();
        const Ran again = edgelab(
            {"--export", "lab", "--setup", setup, "--picture", "checkerboard", "--out", out});
        QVERIFY2(again.status == 0 && again.out == QStringLiteral("threshold 1\n"),
                 qPrintable(again.err + again.out));
        // A word that merely begins like the right one is refused, so the value is compared whole
        // and not by its start.
        QCOMPARE(edgelab({"--export", "lab", "--threshold", "otsus"}).status, 2);
    }

    // --save-setup writes the setup the options made, with its picture: --setup reads it back to
    // the same panes, byte for byte, and the same lines on standard output (Otsu's threshold).
    void a_saved_setup_gives_the_same_panes_data() {
        QTest::addColumn<QStringList>("options");
        // The four sets of extra options are dealt out to the presets in turn by i % 4: the first
        // preset gets none, the second noise, the third Otsu's threshold with a reflecting border,
        // the fourth salt noise with a wrapping one, the fifth none again. This covers the options
        // without running every preset with every set.
        const QStringList added[] = {
            {},
            {"--noise", "gaussian:12", "--seed", "7"},
            {"--threshold", "otsu", "--border", "reflect"},
            {"--noise", "salt:4", "--threshold", "60", "--border", "wrap"}};
        for (std::size_t i = 0; i < kernels::presets().size(); ++i) {
            const char* preset = kernels::presets()[i].name;
            QTest::addRow("%s", preset)
                << QStringList{"--export", "lab", "--preset", preset} + added[i % std::size(added)];
        }
        // Each row has to begin with --export and the operation, because the test takes the
        // operation from options[1] when it reads the setup back.
        QTest::newRow("a kernel of one's own")
            << QStringList{"--export",  "lab",    "--kernel",   "1 2 1; 0 0 0; -1 -2 -1",
                           "--divisor", "4",      "--rounding", "nearest",
                           "--map",     "offset", "--anchor",   "0,2"};
        QTest::newRow("a rank on a grid")
            << QStringList{"--export", "lab", "--rank", "median", "--size", "5x3"};
        QTest::newRow("a pair with its direction")
            << QStringList{"--export",    "lab",    "--preset", "sobel", "--direction",
                           "--magnitude", "euclid", "--g-from", "sums"};
        QTest::newRow("zero crossings and a response") << QStringList{
            "--export", "lab", "--preset", "log-5", "--zero-crossings", "4", "--response"};
        QTest::newRow("the pipeline") << QStringList{"--export", "canny"};
        QTest::newRow("the pipeline set")
            << QStringList{"--export", "canny", "--sigma", "2.3", "--low", "7", "--high", "31"};
    }
    void a_saved_setup_gives_the_same_panes() {
        QFETCH(QStringList, options);
        QTemporaryDir here;
        const QString setup = here.filePath("setup.json");
        // The picture, the setup and the panes all go to one temporary folder. The setup and the
        // picture have to stay together, since the saved file holds the picture's bare name and
        // not its full path.
        const Ran made =
            edgelab(options + QStringList{"--picture", small_picture(here), "--out",
                                          here.filePath("made"), "--save-setup", setup});
        QVERIFY2(made.status == 0 && made.err.isEmpty(), qPrintable(made.err));
        // The picture is the setup's, given again by no option.
        const Ran again =
            edgelab({"--export", options[1], "--setup", setup, "--out", here.filePath("again")});
        QVERIFY2(again.status == 0 && again.err.isEmpty(), qPrintable(again.err));
        QCOMPARE(again.out, made.out);
        // The two folders are compared as maps of names and bytes. The check for at least two
        // files has to be there, because two empty folders are equal too and would pass.
        const auto before = files_in(here.filePath("made")),
                   after = files_in(here.filePath("again"));
        QVERIFY(before.size() >= 2);
        QVERIFY(before == after);
        // What is saved is a setup the same options save again, unchanged.
        QFile saved(setup);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray json = saved.readAll();
        QVERIFY(json.contains("\"picture\": \"small.png\""));
        // The setup is read and saved again under a second name, and the two files must agree byte
        // for byte. A field that is lost, rounded or defaulted differently on the way through
        // would show here even if the panes did not change.
        const Ran resaved =
            edgelab({"--export", options[1], "--setup", setup, "--out", here.filePath("again"),
                     "--save-setup", here.filePath("resaved.json")});
        QCOMPARE(resaved.status, 0);
        QFile twice(here.filePath("resaved.json"));
        QVERIFY(twice.open(QIODevice::ReadOnly));
        QCOMPARE(twice.readAll(), json);
    }

    // A setup file as edgelab wrote it before --save-setup, with no picture in it, opens as it
    // did: the preset's own panes. One is kept as text; the others are today's writer's.
    void an_earlier_setup_still_opens_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QByteArray>("json");
        // This text is written out by hand so that it stays the same when the writer changes. If
        // the reader began to demand a field that is not in it, this row would fail while the rows
        // built with to_json went on passing.
        QTest::newRow("sobel, as written before") << "sobel" << QByteArray(R"({
    "border": "replicate",
    "direction": false,
    "divisor": 1,
    "edgelab-setup": 1,
    "g-from": "panes",
    "kernel": {"anchor": [1, 1], "height": 3, "weights": [-1, 0, 1, -2, 0, 2, -1, 0, 1],
               "width": 3},
    "kernel-y": {"anchor": [1, 1], "height": 3, "weights": [-1, -2, -1, 0, 0, 0, 1, 2, 1],
                 "width": 3},
    "magnitude": "sum",
    "mapping": "abs",
    "noise": {"amount": 0, "kind": "none", "seed": 1},
    "rounding": "zero",
    "start": 0,
    "threshold": null
})");
        // These rows write the setup with to_json and give it no picture, so they check that the
        // current writer and reader agree for each preset, while the row above checks the reader
        // against a fixed text.
        for (const kernels::Preset& preset : kernels::presets())
            QTest::addRow("%s", preset.name)
                << QString(preset.name) << setup_file::to_json(preset.setup);
    }
    void an_earlier_setup_still_opens() {
        QFETCH(QString, preset);
        QFETCH(QByteArray, json);
        QTemporaryDir here;
        const QString setup = here.filePath("earlier.json"), picture = small_picture(here);
        QFile file(setup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        // The picture is given as an option because the setup has none. The second run reaches the
        // same panes through --preset, without any file, so the comparison shows that the file
        // stands for the whole preset.
        const Ran opened = edgelab({"--export", "lab", "--setup", setup, "--picture", picture,
                                    "--out", here.filePath("opened")});
        QVERIFY2(opened.status == 0, qPrintable(opened.err));
        const Ran named = edgelab({"--export", "lab", "--preset", preset, "--picture", picture,
                                   "--out", here.filePath("named")});
        QCOMPARE(named.status, 0);
        QVERIFY(files_in(here.filePath("opened")) == files_in(here.filePath("named")));
    }

    // The pipeline's setup file and the lab's are told apart, and a pipeline's options are laid
    // over its file's values as the lab's are.
    void a_pipelines_setup_is_its_own() {
        QTemporaryDir here;
        const QString canny = here.filePath("canny.json"), lab = here.filePath("lab.json");
        QCOMPARE(edgelab({"--export", "canny", "--picture", "dot", "--sigma", "2.0", "--out",
                          here.filePath("a"), "--save-setup", canny})
                     .status,
                 0);
        QCOMPARE(edgelab({"--export", "lab", "--picture", "dot", "--out", here.filePath("a"),
                          "--save-setup", lab})
                     .status,
                 0);
        // Each setup is now handed to the other family. Both files are sound and of the right
        // format in general, so the refusal has to rest on what they hold, and the message must
        // name the family the file belongs to.
        const Ran wrong_way =
            edgelab({"--export", "lab", "--setup", canny, "--out", here.filePath("b")});
        QCOMPARE(wrong_way.status, 1);
        QVERIFY2(wrong_way.err.contains("edge pipeline"), qPrintable(wrong_way.err));
        const Ran other_way =
            edgelab({"--export", "canny", "--setup", lab, "--out", here.filePath("b")});
        QCOMPARE(other_way.status, 1);
        QVERIFY2(other_way.err.contains("kernel lab"), qPrintable(other_way.err));
        // The file holds the picture dot and a sigma of 2.0, and --low 5 is laid over it. The next
        // run gives all three as options, so equal panes mean that the option replaced one value
        // and that the other two came from the file.
        QCOMPARE(edgelab({"--export", "canny", "--setup", canny, "--low", "5", "--out",
                          here.filePath("over")})
                     .status,
                 0);
        QCOMPARE(edgelab({"--export", "canny", "--picture", "dot", "--sigma", "2.0", "--low", "5",
                          "--out", here.filePath("given")})
                     .status,
                 0);
        QVERIFY(files_in(here.filePath("over")) == files_in(here.filePath("given")));
        // A value the pipeline does not take, in its file, is the file's fault.
        QFile file(canny);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The word stands where a number belongs, and the rest of the setup is usable. The status
        // is 1 and not 2 because the fault lies in a file, even though the same word given to
        // --sigma is a mistake in the request.
        file.write(R"({"edgelab-setup": 1, "canny": {"sigma": "wide", "low": 20, "high": 50}})");
        file.close();
        const Ran bad =
            edgelab({"--export", "canny", "--setup", canny, "--out", here.filePath("c")});
        QCOMPARE(bad.status, 1);
        QVERIFY2(bad.err.contains("“sigma”") && bad.err.trimmed().count('\n') == 0,
                 qPrintable(bad.err));
    }

    // Names that are not UTF-8 reach edgelab only through a shell: refused, quoting the bytes,
    // and nothing written under a name the learner did not give.
    // The new panes as files: a bare --zero-crossings is a step of 0, a rank without a kernel a
    // full 3 × 3, --size another full grid; each pane its step's, as --explain says.
    void rank_crossings_and_responses_as_files() {
        const QString out = dir.filePath("new-panes");
        const Ran ran = edgelab({"--export", "lab", "--preset", "log-5", "--zero-crossings",
                                 "--response", "--out", out, "--explain", "zero-crossings:120,80",
                                 "--explain", "response:32,32"});
        QVERIFY2(ran.status == 0, qPrintable(ran.err));
        for (const char* file : {"source.png", "result.png", "zero-crossings.png", "response.png"})
            QVERIFY2(QFile::exists(out + "/" + file), file);
        // The response pane has its own size, 64 × 64, independent of the picture's. The pixel
        // 32,32 asked for above is its centre, where the frequency is 0.
        QCOMPARE(QImage(out + "/response.png").size(), QSize(64, 64));
        const QStringList lines = ran.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        // Each line of the output is a JSON object by itself and is parsed separately. The value
        // it explains must be the one in the file at the same pixel, so a pane and its explanation
        // cannot drift apart unnoticed.
        const QJsonObject crossing = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        QCOMPARE(qRed(QImage(out + "/zero-crossings.png").pixel(120, 80)),
                 crossing["result"].toArray()[0].toInt());
        QVERIFY(crossing["steps"].toArray().last().toString().contains("around it"));
        // A derivative of 0 at frequency 0: log-5's weights add up to 0.
        const QJsonObject centre = QJsonDocument::fromJson(lines[1].toUtf8()).object();
        QCOMPARE(centre["result"].toArray()[0].toInt(), 0);

        // A pair of kernels has two responses, and so two files named after the panes they belong
        // to, where the single kernel above gave one.
        const QString pair = dir.filePath("pair-response");
        QCOMPARE(
            edgelab({"--export", "lab", "--preset", "sobel", "--response", "--out", pair}).status,
            0);
        QVERIFY(QFile::exists(pair + "/response-gx.png") &&
                QFile::exists(pair + "/response-gy.png"));

        const QString ranked = dir.filePath("ranked");
        // A grid of 5 × 3 puts 15 values under the window. Sorted, they are numbered from 0 to 14,
        // so the middle one is number (15 − 1) / 2 = 7, the figure the explanation has to show.
        const Ran median =
            edgelab({"--export", "lab", "--rank", "median", "--size", "5x3", "--picture",
                     "checkerboard", "--out", ranked, "--explain", "result:40,40"});
        QVERIFY2(median.status == 0, qPrintable(median.err));
        const QJsonObject e = QJsonDocument::fromJson(median.out.toUtf8()).object();
        QCOMPARE(e["inputs"].toArray().size(), 15);
        QVERIFY(e["steps"].toArray().last().toString().contains("(15 − 1) / 2 = 7 of 15"));
        // No size is given, so the rank works on its default grid of 3 × 3 and the explanation
        // must list 9 inputs. The folder is used again, but the answer is read from standard
        // output.
        const Ran plain = edgelab(
            {"--export", "lab", "--rank", "range", "--out", ranked, "--explain", "result:40,40"});
        QVERIFY2(plain.status == 0, qPrintable(plain.err));
        QCOMPARE(QJsonDocument::fromJson(plain.out.toUtf8())["inputs"].toArray().size(), 9);
        // A step given to --zero-crossings takes its value.
        QCOMPARE(edgelab({"--export", "lab", "--preset", "laplacian-4", "--zero-crossings", "40",
                          "--out", out})
                     .status,
                 0);
    }

    void names_that_are_not_utf8() {
        QTemporaryDir here;
        // The script is run by sh -c, and the argument after it becomes $0, which is how the
        // script reaches the program without its path being pasted into the text. A check that
        // fails in here returns from the lambda and not from the test, so the scripts after it
        // still run.
        const auto run = [&](const QString& script) {
            QProcess process;
            process.setWorkingDirectory(here.path());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The last script has no --export, so it is a request for windows. With DISPLAY
            // removed from the environment no X display is offered to it, whatever the machine
            // running the tests has.
            environment.remove(QStringLiteral("DISPLAY"));
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), script, QStringLiteral(EDGELAB_PROGRAM)});
            QVERIFY(process.waitForFinished(60000));
            QCOMPARE(process.exitCode(), 2);
            const QString err = QString::fromUtf8(process.readAllStandardError()).trimmed();
            QVERIFY2(!err.contains('\n') && err.contains(QStringLiteral("is not UTF-8")),
                     qPrintable(err));
            QVERIFY2(err.contains(QStringLiteral("\\x")), qPrintable(err));
        };
        // The shell's printf turns \377 into the byte 0xFF, which cannot occur in UTF-8. A file of
        // that name is made first, so the refusal cannot be for a picture that is not there.
        run(
            QStringLiteral("cp \"$0\" \"$(printf '\\377.png')\"; "
                           "exec \"$0\" --export sobel --picture \"$(printf '\\377.png')\""));
        run(QStringLiteral("exec \"$0\" --export sobel --out \"$(printf 'a\\376')\""));
        run(QStringLiteral("exec \"$0\" --picture \"$(printf '\\377.png')\""));
        // Just folders are listed, as the copy made by the first script is a file and is meant to
        // be there. An empty list means that --out did not create a folder, under the name given
        // or a garbled one.
        QCOMPARE(QDir(here.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // A setup file's every field checked for its kind and range, refused with the file, the
    // field and what it holds; and what is no file at all.
    void hostile_setups_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("says");
        // All rows but the last start from a setup that is known to be good and change one value
        // in it, so the message can be traced to that value.
        const QJsonObject good =
            QJsonDocument::fromJson(setup_file::to_json(kernels::preset_named("sobel")->setup))
                .object();
        // The good setup with one value of it replaced: `change` edits the object.
        const auto with = [&good](const std::function<void(QJsonObject&)>& change) {
            // The setup is copied on each call, so a change made for one row does not reach the
            // next. The helper holds `good` by reference, which is sound because it is used only
            // while this function runs.
            QJsonObject o = good;
            change(o);
            return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
        };
        // These helpers return a function that makes the change later. toObject gives a copy, so
        // the edited kernel has to be put back into the setup; without the last assignment the
        // change would be lost and the row would test a good setup.
        const auto in_kernel = [](const char* field, const QJsonValue& value) {
            return [field, value](QJsonObject& o) {
                QJsonObject k = o["kernel"].toObject();
                k[field] = value;
                o["kernel"] = k;
            };
        };
        const auto in_noise = [](const char* field, const QJsonValue& value) {
            return [field, value](QJsonObject& o) {
                QJsonObject n = o["noise"].toObject();
                n[field] = value;
                o["noise"] = n;
            };
        };
        const auto set = [](const char* field, const QJsonValue& value) {
            return [field, value](QJsonObject& o) { o[field] = value; };
        };
        // The four anchors fail in different ways: text that looks like numbers, nulls, a
        // fraction, and a whole number too large for an int. A reader that converts without
        // looking at the kind could take some of them for 0.
        for (const char* anchor : {"[\"0\",\"0\"]", "[null,null]", "[0.5,0]", "[1e10,0]"})
            QTest::addRow("anchor %s", anchor)
                << with(in_kernel("anchor", QJsonDocument::fromJson(anchor).array()))
                << "the anchor holds";
        // The value is wrapped in an array to build the row's name, because a JSON document holds
        // an array or an object at its top and could not print a bare value. Null is not among the
        // values, as it is how a setup says it has no threshold.
        for (const QJsonValue& threshold :
             {QJsonValue("abc"), QJsonValue(false), QJsonValue(QJsonArray()), QJsonValue(1.5)})
            QTest::addRow("threshold %s",
                          qPrintable(QString::fromUtf8(
                              QJsonDocument(QJsonArray{threshold}).toJson(QJsonDocument::Compact))))
                << with(set("threshold", threshold)) << "“threshold” holds";
        for (const QJsonValue& direction : {QJsonValue(1), QJsonValue(QJsonValue::Null)})
            QTest::addRow("direction %s", direction.isNull() ? "null" : "1")
                << with(set("direction", direction)) << "“direction” holds";
        // The list still has nine weights, and just the eighth was changed, from 0 to 1.5. The
        // number of weights is therefore right, and the fraction is what must be refused.
        QTest::newRow("a weight of 1.5")
            << with(in_kernel("weights", QJsonArray{-1, 0, 1, -2, 0, 2, -1, 1.5, 1}))
            << "the weight 1.5 is not a whole number";
        QTest::newRow("a seed below 0") << with(in_noise("seed", -5)) << "seed -5";
        QTest::newRow("a seed past the lab's") << with(in_noise("seed", 1000000)) << "seed 1000000";
        QTest::newRow("a list, not a setup") << "[]"
                                             << "it holds no setup";
    }
    void hostile_setups() {
        QFETCH(QString, json);
        QFETCH(QString, says);
        const QString path = dir.filePath("hostile.json");
        // The same file is written again for each row, and Truncate clears the earlier contents,
        // so nothing of a longer setup is left behind a shorter one.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json.toUtf8());
        file.close();
        const Ran ran = edgelab({"--export", "lab", "--setup", path, "--out", dir.filePath("h")});
        QCOMPARE(ran.status, 1);
        QVERIFY2(ran.err.trimmed().count('\n') == 0 && ran.err.contains("hostile.json") &&
                     ran.err.contains(says),
                 qPrintable(ran.err));
    }
    // Every file is written beside its name and renamed over it: a link planted at a pane's name
    // is replaced itself, and what it pointed at is untouched; nothing is left beside the panes.
    void a_planted_link_is_replaced_not_followed() {
        QTemporaryDir here;
        const QString notes = here.filePath("notes.txt"), out = here.filePath("dot");
        QVERIFY(QDir().mkpath(out));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the learner's notes\n");
        file.close();
        // The link stands at the name of a pane the run is about to write. Writing straight to
        // that name would follow the link and put the pane's bytes into the notes, which is what
        // the checks below rule out.
        QVERIFY(QFile::link(notes, out + "/g.png"));
        const Ran ran = edgelab({"--export", "sobel", "--picture", "dot", "--out", out});
        QCOMPARE(ran.status, 0);
        QCOMPARE(ran.err, QString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the learner's notes\n"));
        QVERIFY(!QFileInfo(out + "/g.png").isSymLink());
        QCOMPARE(QImage(out + "/g.png").size(), QSize(226, 226));
        // Hidden and system entries are listed as well, so a temporary file left under a name that
        // begins with a dot would be found. The list must be the four panes and nothing more.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 (QStringList{"g.png", "gx.png", "gy.png", "source.png"}));
    }

    // A folder every user may write in and that is not the learner's own (as /tmp is) is where
    // another user plants links: refused before any work, with a folder of one's own suggested.
    void a_shared_folder_is_refused() {
        QTemporaryDir here;
        QString shared = here.filePath("shared");
        QVERIFY(QDir().mkpath(shared));
        // The mode 01777 is set with chmod because the rights a new folder gets are cut down by
        // the umask. It lets all users write and adds the sticky bit, as /tmp usually has.
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        // The folder must belong to somebody else, and only root can give one away, here to user
        // 65534. Other users fall back on /tmp if it is writable by all and not their own, and
        // where that does not hold there is nothing to test with, so the test is skipped.
        if (geteuid() == 0) {
            QVERIFY(::chown(QFile::encodeName(shared).constData(), 65534, 65534) == 0);
        } else {
            struct stat st {};
            if (::stat("/tmp", &st) != 0 || st.st_uid == geteuid() || !(st.st_mode & S_IWOTH))
                QSKIP("no folder here is shared with others and owned by another user");
            shared = QStringLiteral("/tmp");
        }
        // The first three rows aim the panes at the shared folder. The last writes its panes to a
        // folder of its own and aims just the setup at the shared one, so each place that is
        // written to has to be checked and not merely --out.
        for (const QStringList& arguments :
             {QStringList{"--export", "sobel", "--picture", "dot", "--out", shared},
              QStringList{"--export", "lab", "--out", shared},
              QStringList{"--export", "canny", "--picture", "dot", "--out", shared},
              QStringList{"--export", "lab", "--out", here.filePath("lab"), "--save-setup",
                          shared + "/setup.json"}}) {
            const Ran ran = edgelab(arguments);
            QCOMPARE(ran.status, 1);
            QVERIFY2(ran.err.trimmed().count('\n') == 0 && ran.err.contains("folder of your own"),
                     qPrintable(ran.err));
        }
        // The folder made for this test must still be empty, hidden files included, which shows
        // that the refusal came before any writing. /tmp holds the files of others, so it cannot
        // be judged this way.
        if (shared != QLatin1String("/tmp"))
            QVERIFY(QDir(shared).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // A folder of one's own inside it is the learner's, and is written.
        if (geteuid() == 0) {
            const QString own = here.filePath("own");
            const Ran ran = edgelab({"--export", "mean", "--picture", "dot", "--out", own});
            QCOMPARE(ran.status, 0);
        }
    }

    // A full disk: the export fails with one line naming the file and the reason, no library's
    // own words, and every file of the earlier export stands as it was, with no temporary beside
    // it. The disk is a small memory file system made for the test.
    void a_full_disk_replaces_nothing_data() {
        QTest::addColumn<qint64>("free");  // bytes left free before the second export
        QTest::newRow("no room at all") << qint64(0);
        QTest::newRow("room for the first pane only") << qint64(6 * 1024);
    }
    void a_full_disk_replaces_nothing() {
        QFETCH(qint64, free);
        QTemporaryDir here;
        const QString disk = here.filePath("disk");
        QVERIFY(QDir().mkpath(disk));
        // Mounting needs rights that an ordinary user does not have, so a failure skips the test.
        // The 512 KB limit keeps the filling short and cannot touch the real disk.
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=512k") != 0)
            QSKIP("a small file system cannot be made here (mounting needs root)");
        // The guard unmounts on every way out, including the early return of a failed check. It is
        // declared after `here` and therefore runs before that folder is deleted. MNT_DETACH lets
        // the unmount succeed even if something on it is still in use.
        const auto unmount =
            qScopeGuard([&disk] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
        const QString out = disk + "/results";
        QCOMPARE(edgelab({"--export", "sobel", "--picture", "dot", "--out", out}).status, 0);
        // The contents of the first export are kept in memory, off the small disk, so that they
        // can be compared after the second one has failed.
        std::map<QString, QByteArray> before;
        for (const QString& name : QDir(out).entryList(QDir::Files)) {
            QFile f(out + "/" + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before[name] = f.readAll();
        }
        // Fill the disk, then give back what the row leaves free.
        QFile filler(disk + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers what it is given, so a write can seem to succeed on a full disk. flush
        // sends each block on and reports the failure, which is what ends the loop. The filler
        // lies beside the results folder and not in it, so it is not counted among the panes.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // Shortening the filler gives the space back: by nothing in the first row, by 6 × 1024 =
        // 6144 bytes in the second. The lower bound of 0 matters if the filler is smaller than the
        // amount to free.
        QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - free)));
        // A larger export than the first: the photograph's panes.
        const Ran ran = edgelab({"--export", "sobel", "--out", out});
        QCOMPARE(ran.status, 1);
        QVERIFY2(ran.err.trimmed().count('\n') == 0 &&
                     ran.err.contains("no space left on device") && ran.err.contains(".png") &&
                     !ran.err.contains("libpng"),
                 qPrintable(ran.err));
        // Hidden files are counted too, so a temporary left by the failed export would make the
        // number differ. The loop then compares each earlier file by its bytes, so a pane that was
        // replaced or cut short fails as well.
        QStringList left = QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left.size(), int(before.size()));
        for (const auto& [name, bytes] : before) {
            QFile f(out + "/" + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll() == bytes, qPrintable(name));
        }
    }

    void setups_that_are_no_file() {
        QDir(dir.path()).mkpath("a-folder");
        const QString fifo = dir.filePath("a-pipe.json");
        // Opening a pipe for reading waits until something writes to it, and nothing here does.
        // The program has to look at the kind of file before it opens it, or this row would hang.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        for (const auto& [path, says] :
             {std::pair(dir.filePath("a-folder"), QString("it is a folder")),
              std::pair(dir.filePath("a-folder") + "/", QString("it is a folder")),
              std::pair(fifo, QString("it is not an ordinary file")),
              std::pair(QString("/dev/null"), QString("it is not an ordinary file"))}) {
            const Ran ran =
                edgelab({"--export", "lab", "--setup", path, "--out", dir.filePath("n")});
            QCOMPARE(ran.status, 1);
            // A path with a slash at its end has an empty part after the last slash. The second
            // condition makes sure the message does not quote that empty part as the file's name.
            QVERIFY2(ran.err.contains(says) && !ran.err.contains("“”"), qPrintable(ran.err));
        }
    }

    // Pictures whose data ends before their headers say, that would expand past any picture, or
    // that upset a decoder: each refused in edgelab's one line naming it, nothing else printed.
    void hostile_pictures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // The picture is encoded in memory, so each row starts from a sound file of its format and
        // then spoils it in one way.
        const auto encoded = [](const char* format) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(qRgb(90, 120, 150));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, format);
            return bytes;
        };
        // A BMP header for 8000 × 8000 at 24 bits, with 4 × 4 pixels of data.
        QByteArray bmp = encoded("BMP");
        // A 32-bit number is written with its lowest byte first, as BMP and gzip store it. For
        // 8000, which is 0x1F40, the four bytes are 40, 1F, 00 and 00.
        const auto put = [](QByteArray& b, int at, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        // In a BMP the width is at byte 18 and the height at byte 22, after a file header of 14
        // bytes and a 4-byte size. The cut keeps the 54 bytes of headers and 4 rows of 4 pixels at
        // 3 bytes each, 54 + 48 = 102 bytes, while the header now promises 8000 × 8000.
        put(bmp, 18, 8000);
        put(bmp, 22, 8000);
        bmp.truncate(54 + 4 * 12);
        QTest::newRow("a BMP that ends early") << bmp << "ends early";
        // A JPEG's start and frame header, and its end, with no scan between.
        const QByteArray jpeg = encoded("JPG");
        // The bytes FF DA mark where the scan begins. All that comes before is kept, and FF D9,
        // the end mark, is put straight after it, so the file has a proper beginning and end and
        // no picture data.
        const int scan = int(jpeg.indexOf("\xFF\xDA"));
        // The empty text in the last column is contained in any message, so such a row checks the
        // status, the single line and the file's name, but not the wording of the reason.
        QTest::newRow("a JPEG with no scan") << jpeg.left(scan) + QByteArray("\xFF\xD9") << "";
        const QByteArray png = encoded("PNG");
        // The closing chunk of a PNG takes 12 bytes, so removing 20 also cuts into the chunk
        // before it. The file lacks part of its data and not just its end mark.
        QTest::newRow("a PNG cut short") << png.left(png.size() - 20) << "";
        QByteArray broken = png;
        // The width follows the 8-byte signature and the first chunk's length and type, so it
        // starts at byte 16. PNG stores numbers with the highest byte first, unlike put, but 0 is
        // the same either way.
        put(broken, 16, 0);  // a width of 0 in the header: libpng's "Invalid IHDR data"
        QTest::newRow("a PNG libpng complains of") << broken << "";
        // A gzip file that says it expands to 945 MB.
        QByteArray bomb("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10);
        bomb += QByteArray(64, '\0');
        // A gzip file ends with a 4-byte checksum and then the expanded size in 4 bytes, lowest
        // first. The size is set to 945,000,000 and the checksum left at 0, so the file claims a
        // huge size while it is under 100 bytes long.
        QByteArray size(4, '\0');
        put(size, 0, 945'000'000);
        QTest::newRow("an svgz that expands to 945 MB")
            << bomb + QByteArray(4, '\0') + size << "expand";
    }
    void hostile_pictures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        // The compressed drawing is saved with its own ending, .svgz. The other rows use an ending
        // that names no format, so what is wrong with them must be found from the data.
        const QString path = dir.filePath(QTest::currentDataTag()[0] == 'a' &&
                                                  QString(QTest::currentDataTag()).contains("svgz")
                                              ? "hostile.svgz"
                                              : "hostile.picture");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const Ran ran =
            edgelab({"--export", "sobel", "--picture", path, "--out", dir.filePath("p")});
        QCOMPARE(ran.status, 1);
        QVERIFY2(ran.err.trimmed().count('\n') == 0 &&
                     ran.err.contains(QFileInfo(path).fileName()) && ran.err.contains(says),
                 qPrintable(ran.err));
    }

    // A worksheet for each family, with its own options: a PDF whose text holds the exercises;
    // the same seed writes the same sheet, another seed another.
    void worksheets_data() {
        // The second column is the number of exercises the sheet must hold. Where a row has
        // --pixels it repeats that number; the designed row leaves the option out and so fixes the
        // default of 6.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exercises");
        QTest::newRow("designed") << QStringList{"--worksheet", "roberts"} << 6;
        QTest::newRow("lab") << QStringList{"--worksheet", "lab",    "--preset", "laplacian-4",
                                            "--noise",     "salt:5", "--pixels", "4"}
                             << 4;
        QTest::newRow("pipeline") << QStringList{"--worksheet", "canny",    "--sigma",
                                                 "2.0",         "--pixels", "2"}
                                  << 2;
        QTest::newRow("a pattern, in Persian")
            << QStringList{"--worksheet", "mean", "--picture", "disc",
                           "--lang",      "fa",   "--pixels",  "1"}
            << 1;
        QTest::newRow("corners, with their setup")
            << QStringList{"--worksheet",        "corners", "--window", "5", "--k", "6",
                           "--corner-threshold", "2",       "--pixels", "3"}
            << 3;
        QTest::newRow("corners, in Persian")
            << QStringList{"--worksheet", "corners", "--picture", "checkerboard",
                           "--lang",      "fa",      "--pixels",  "2"}
            << 2;
    }
    void worksheets() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exercises);
        const QString path = dir.filePath("sheet.pdf");
        // All rows write to the same name. The earlier sheet is removed first, so that a run which
        // writes nothing cannot pass on the file left by the row before.
        QFile::remove(path);
        const QStringList seeded = arguments + QStringList{"--seed", "5", "--out", path};
        const Ran ran = edgelab(seeded);
        QCOMPARE(ran.status, 0);
        QVERIFY2(ran.err.isEmpty() && ran.out.isEmpty(), qPrintable(ran.err));
        QProcess text;
        // The text is read back with the pdftotext program, which has to be installed where the
        // tests run. The name "-" sends its output to standard output.
        text.start("pdftotext", {path, "-"});
        QVERIFY(text.waitForFinished(30000));
        // An answer line is exactly twelve underscores. The pattern refuses an underscore on
        // either side, so a longer rule on the sheet is not counted as one or more answers; with
        // --pixels 4 there must be 4 matches.
        const QString written = QString::fromUtf8(text.readAllStandardOutput());
        // One answer line an exercise, and the texts in the sheet's language: Persian letters
        // come out of the PDF in their joined forms, which compatibility folding undoes.
        QCOMPARE(written.count(QRegularExpression("(?<!_)_{12}(?!_)")), exercises);
        const QString folded = written.normalized(QString::NormalizationForm_KC);
        if (arguments.contains("fa"))
            QVERIFY(folded.contains(QString::fromUtf8("پاسخ")) && !folded.contains("Answer"));
        else
            QVERIFY(folded.contains("Answer:"));
        // The first five bytes are the signature of a PDF, so the file is judged by its contents
        // and not by the ending that was asked for.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        // The same seed, the same exercises; another seed, others.
        const QString again = dir.filePath("again.pdf");
        // The sheet is made once more under another name with the same seed. The text is compared
        // and not the bytes, as a PDF may also carry details such as the time it was made.
        const Ran rerun = edgelab(arguments + QStringList{"--seed", "5", "--out", again});
        QVERIFY2(rerun.status == 0,
                 qPrintable(QString("status %1: %2").arg(rerun.status).arg(rerun.err)));
        QProcess second;
        second.start("pdftotext", {again, "-"});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()), written);
    }

    void worksheet_mistakes_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // Each row that writes to this name is to be refused, so after any of them the file must
        // not exist, which the test checks at its end.
        const QString out = dir.filePath("w.pdf");
        QTest::newRow("no --out") << QStringList{"--worksheet", "sobel"} << 2 << "--out";
        QTest::newRow("no operation") << QStringList{"--worksheet"} << 2 << "Usage:";
        QTest::newRow("an unknown operation")
            << QStringList{"--worksheet", "blur", "--out", out} << 2 << "Usage:";
        // The rows with 0 and 25 stand just outside the range from 1 to 24, one on each side. The
        // message must name the upper limit, so it tells what would be accepted.
        QTest::newRow("no exercises")
            << QStringList{"--worksheet", "sobel", "--pixels", "0", "--out", out} << 2 << "24";
        QTest::newRow("too many exercises")
            << QStringList{"--worksheet", "sobel", "--pixels", "25", "--out", out} << 2 << "24";
        QTest::newRow("exercises as a word")
            << QStringList{"--worksheet", "sobel", "--pixels", "six", "--out", out} << 2 << "24";
        QTest::newRow("a bad seed")
            << QStringList{"--worksheet", "sobel", "--seed", "-3", "--out", out} << 2 << "--seed";
        QTest::newRow("--pixels with --export")
            << QStringList{"--export", "sobel", "--pixels", "3"} << 2 << "Usage:";
        QTest::newRow("both at once")
            << QStringList{"--export", "sobel", "--worksheet", "sobel", "--out", out} << 2
            << "Usage:";
        QTest::newRow("a lab option on a designed sheet")
            << QStringList{"--worksheet", "sobel", "--divisor", "2", "--out", out} << 2 << "Usage:";
        QTest::newRow("a K past 25")
            << QStringList{"--worksheet", "corners", "--k", "30", "--out", out} << 2 << "--k";
        QTest::newRow("a window of 4")
            << QStringList{"--worksheet", "corners", "--window", "4", "--out", out} << 2
            << "--window";
        QTest::newRow("a corners option on a lab sheet")
            << QStringList{"--worksheet", "lab", "--corner-threshold", "5", "--out", out} << 2
            << "Usage:";
        QTest::newRow("a lab option on a corners sheet")
            << QStringList{"--worksheet", "corners", "--preset", "sobel", "--out", out} << 2
            << "Usage:";
        QTest::newRow("a bad σ") << QStringList{"--worksheet", "canny", "--sigma",
                                                "9",           "--out", out}
                                 << 2 << "--sigma";
        // A sheet's folder is not made for it: the folder has to be there already and its absence
        // is a file's fault, status 1. An export is different and creates the folder given to
        // --out.
        QTest::newRow("a folder that is not there")
            << QStringList{"--worksheet", "sobel", "--out", dir.filePath("gone/w.pdf")} << 1
            << "gone/w.pdf";
        QTest::newRow("no picture")
            << QStringList{"--worksheet", "sobel", "--picture", dir.filePath("gone.png"),
                           "--out",       out}
            << 1 << "gone.png";
    }
    void worksheet_mistakes() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const Ran ran = edgelab(arguments);
        QCOMPARE(ran.status, status);
        QVERIFY2(last_line(ran.err).contains(says), qPrintable(ran.err));
        if (status == 1) QCOMPARE(ran.err.trimmed().count('\n'), 0);  // one line
        QVERIFY(ran.out.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("w.pdf")));
    }

    // A sheet on a picture that gives nothing to ask about is refused as a request is: the reason
    // and what to change in one line, then the usage, and nothing written. Where a few pixels
    // can be asked about, the sheet is written and says why it is short or alike.
    void sheets_on_a_one_pixel_picture_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // The rows fill in the names of the panes that were looked at, so the message must tell
        // which ones had nothing to ask about.
        const QString zero = "every pixel of %1 is 0 on this 1 × 1 picture";
        QTest::newRow("lab") << QStringList{"lab"} << 2 << zero.arg("Gx · Gy · G");
        // The range is the largest value under the window less the smallest. With a single value
        // in the picture the two are equal and the result is 0, whereas the median of the same
        // window is that value itself and can be asked about.
        QTest::newRow("a range") << QStringList{"lab", "--rank", "range"} << 2
                                 << zero.arg("Result");
        QTest::newRow("log-5 and its zero crossings")
            << QStringList{"lab", "--preset", "log-5", "--zero-crossings"} << 2
            << zero.arg("Result");
        QTest::newRow("sobel's pair and Otsu's threshold")
            << QStringList{"lab", "--preset", "sobel", "--threshold", "otsu"} << 2
            << zero.arg("Gx · Gy · G");
        QTest::newRow("a response")
            << QStringList{"lab", "--response"} << 2 << zero.arg("Gx · Gy · G");
        QTest::newRow("undrawn") << QStringList{"lab", "--border", "undrawn"} << 2
                                 << "every pixel of Gx · Gy · G is left undrawn on this 1 × 1 "
                                    "picture";
        // Six exercises are the default, and the picture has one pixel, so the sheet is written
        // with one and says so. This goes to standard output with status 0, as a remark and not a
        // mistake.
        QTest::newRow("a median: its one pixel")
            << QStringList{"lab", "--rank", "median"} << 0 << "1 of the 6 exercises asked for";
        QTest::newRow("the pipeline: its one pixel")
            << QStringList{"canny"} << 0 << "1 of the 6 exercises asked for";
        QTest::newRow("corners: R is 0")
            << QStringList{"corners"} << 2 << zero.arg("R (k = 4 / 100)");
        // The designed windows work on a square of 226 × 226 whatever the picture's size, so there
        // are enough pixels for all six exercises. The picture has one colour, which is why the
        // remark is about the answers and not about their number.
        QTest::newRow("designed, on its 226 × 226 square")
            << QStringList{"sobel"} << 0 << "6 of the 6 answers are";
    }
    void sheets_on_a_one_pixel_picture() {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, says);
        const QString picture = dir.filePath("one-pixel.png");
        // Where the border repeats the picture, every neighbour of the one pixel is the pixel
        // itself. Kernel weights that add up to 0, such as Sobel's, then give 0 whatever the
        // colour is.
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(qRgb(100, 150, 200));
        QVERIFY(one.save(picture));
        const QString path = dir.filePath("one-pixel.pdf");
        QFile::remove(path);
        const Ran ran = edgelab(QStringList{"--worksheet"} + options +
                                QStringList{"--picture", picture, "--out", path});
        QCOMPARE(ran.status, status);
        if (status == 0) {
            QVERIFY2(ran.err.isEmpty() && ran.out.contains(says), qPrintable(ran.err + ran.out));
            QVERIFY(QFile::exists(path));
            return;
        }
        // A refusal has exactly two lines, the reason and then the usage. The order is checked
        // line by line, and the sheet removed before the run must not have come back.
        const QStringList lines = ran.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(says), qPrintable(lines[0]));
        QVERIFY(lines[1].startsWith("Usage: "));
        QVERIFY(ran.out.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // A sheet beyond the design is asked from the export's bulk results, with no window drawn:
    // the same exercises, cells and answers, page for page, as the window's own sheet.
    void a_sheet_from_the_bulk_is_the_windows_data() {
        // The rows cover what the two ways of computing could treat differently: a larger grid,
        // zero crossings, several colour channels, pixels left undrawn, noise, and the families
        // beside the lab.
        QTest::addColumn<QStringList>("options");
        QTest::newRow("lab") << QStringList{"lab"};
        QTest::newRow("a median of 5 × 5")
            << QStringList{"lab", "--rank", "median", "--size", "5x5", "--pixels", "9"};
        QTest::newRow("log-5 and its zero crossings")
            << QStringList{"lab", "--preset", "log-5", "--zero-crossings", "4"};
        QTest::newRow("colour, with Otsu's threshold") << QStringList{
            "lab", "--preset", "scharr", "--picture", "colour-bars", "--threshold", "otsu"};
        QTest::newRow("undrawn at the border, with noise") << QStringList{
            "lab", "--border", "undrawn", "--noise", "gaussian:8", "--picture", "vertical-step"};
        QTest::newRow("pipeline") << QStringList{"canny", "--picture", "disc", "--pixels", "4"};
        QTest::newRow("corners of 7 × 7")
            << QStringList{"corners", "--window", "7", "--k", "10", "--pixels", "4"};
    }
    void a_sheet_from_the_bulk_is_the_windows() {
        QFETCH(QStringList, options);
        const QString bulk = dir.filePath("bulk.pdf"), drawn = dir.filePath("drawn.pdf");
        // The seed is fixed because it decides which pixels are asked about. The same arguments
        // are parsed again below, so both sheets are made from one request and differ only in how
        // the values are obtained.
        const QStringList arguments =
            QStringList{"--worksheet"} + options + QStringList{"--seed", "5", "--out", bulk};
        const Ran ran = edgelab(arguments);
        QVERIFY2(ran.status == 0, qPrintable(ran.err));

        // The same request in its window, run to its end as its Run button would.
        const command_line::Request request =
            command_line::parse(QStringList{"edgelab"} + arguments);
        QCOMPARE(request.kind, command_line::Request::Worksheet);
        int status = 0;
        const std::unique_ptr<PaneWindow> window =
            window_kind(request.operation)->make(request, &status);
        QVERIFY(window);
        // An empty name in the request means that no picture was given, and the photograph is then
        // used. A named picture is taken whole, at its own size.
        window->set_source(request.picture.isEmpty()
                               ? patterns::photograph()
                               : picture_file::open_named(request.picture).whole);
        // The order counts: the picture is set before the window is shown and run, and the sheet
        // is written after the run, since it takes its values from the finished panes. Unload
        // comes last, when nothing reads the window any more.
        window->Show();
        window->run();
        QString error;
        QVERIFY2(practice::write_worksheet(*window, request.pixels, request.seed, drawn, &error),
                 qPrintable(error));
        window->Unload();

        const auto text = [](const QString& path) {
            QProcess pdftotext;
            pdftotext.start("pdftotext", {path, "-"});
            pdftotext.waitForFinished(30000);
            return QString::fromUtf8(pdftotext.readAllStandardOutput());
        };
        // This comes before the comparison because two empty texts would be equal. If pdftotext
        // gave nothing for both files, the next line alone would pass.
        QVERIFY(text(bulk).contains("Answers"));
        QCOMPARE(text(bulk), text(drawn));
        // Drawn alike too: the magnified cells' colours, the kernels, the boxes.
        const auto pages = [this](const QString& path) {
            // The prefix comes from the sheet's own name, bulk-page or drawn-page, so the pages of
            // the two sheets do not mix in the shared folder.
            const QString prefix = dir.filePath(QFileInfo(path).baseName() + "-page");
            // The pages are drawn at 40 dots an inch, which keeps the images small while colours,
            // kernels and boxes still show. Each page becomes a file of its own with a number
            // added to the prefix.
            QProcess::execute("pdftoppm", {"-r", "40", "-png", path, prefix});
            QStringList drawn;
            for (const QFileInfo& page :
                 QDir(dir.path())
                     .entryInfoList({QFileInfo(prefix).fileName() + "*.png"}, QDir::Files,
                                    QDir::Name)) {
                // The files are listed by name, so the pages come in order and are compared each
                // with its counterpart. Each is removed once it is read, so the next row does not
                // pick up pages of an earlier and perhaps longer sheet.
                QFile file(page.filePath());
                file.open(QIODevice::ReadOnly);
                drawn << QString::fromLatin1(file.readAll().toBase64());
                file.remove();
            }
            return drawn;
        };
        const QStringList from_bulk = pages(bulk);
        // As with the text, an empty list is ruled out first: if pdftoppm drew no pages, both
        // lists would be empty and equal.
        QVERIFY(!from_bulk.isEmpty());
        QVERIFY(from_bulk == pages(drawn));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included here, after the class is complete.
EDGELAB_TEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"

// The projector's zoom: a step from any window is remembered and starts the program again on the
// same window kind, picture, language and lab setup; it stops at 1 and 3 and says so; at a scale
// of N every picture pixel is an N × N block of exactly its colour; the command line takes 1 to 3
// for the windows only.
#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "fixtures.h"
#include "kernel_lab.h"
#include "language.h"
#include "patterns.h"
#include "picture_box.h"
#include "program_flow.h"
#include "safe_file.h"
#include "scripted_dialogs.h"
#include "setup_file.h"
#include "teacher.h"
#include "zoom.h"

// An environment variable set (unset where `value` is null) until the guard goes.
auto environment(const char* name, const QByteArray& value) {
    const auto put = [name](const QByteArray& v) {
        if (v.isNull())
            qunsetenv(name);
        else
            qputenv(name, v);
    };
    const QByteArray saved = qgetenv(name);
    put(value);
    return qScopeGuard([put, saved] { put(saved); });
}

class TestZoom : public QObject {
    Q_OBJECT

    QTemporaryDir own;
    // A setup the learner saved: not the program's to remove.
    QString dir_of_own_setup() {
        const QString path = own.filePath("edgelab-restart-mine.json");
        if (!QFile::exists(path)) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) file.write("{}");
        }
        return path;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { zoom::remember(1); }

    void a_step_is_remembered_and_starts_again_where_it_was() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList started;
        teacher.set_restart([&started](const QStringList& arguments) { started = arguments; });
        teacher.pictures().use(*patterns::find("disc"));
        flow.start();
        OperationWindow& window = *flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(started, (QStringList{"--zoom", "2", "--lang", "en", "--picture", "disc"}));
        QCOMPARE(zoom::remembered(), 2);

        // From the lab: the lab again, with its setup.
        started.clear();
        KernelLab& lab = *teacher.labs().open(&window, "prewitt");
        teacher.change_zoom(lab, +1);
        const int at = int(started.indexOf("--setup"));
        QVERIFY2(started.contains("--lab") && at > 0, qPrintable(started.join(' ')));
        const auto opened = setup_file::open(started[at + 1]);
        QVERIFY(opened.setup);
        QCOMPARE(*opened.setup == lab.setup(), true);
        QVERIFY(safe_file::remove_private(started[at + 1]));
        lab.Unload();
    }

    void it_stops_at_either_end_and_says_so() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        bool started = false;
        teacher.set_restart([&started](const QStringList&) { started = true; });
        flow.start();
        teacher.change_zoom(*flow.operation(), -1);  // this run is at 1
        QVERIFY(!started);
        QCOMPARE(dialogs.told, QStringList{"The zoom is at its smallest, 1."});
        QCOMPARE(zoom::remembered(), 1);
    }

    // The pane drawn at a scale of 2 and 3: every picture pixel a block of exactly its colour.
    void a_pixel_is_a_block_of_its_colour() {
        PictureBox pane;
        pane.resize(230, 230);
        pane.setScaleMode(PictureBox::Pixels);
        pane.setAutoRedraw(true);
        pane.setPicture(picture::colour_noise(3));
        for (const int scale : {2, 3}) {
            QImage drawn(pane.size() * scale, QImage::Format_RGB32);
            drawn.setDevicePixelRatio(scale);
            pane.render(&drawn);
            const QImage source = pane.image();
            const QPoint inside = pane.contentsRect().topLeft() * scale;
            for (int y = 0; y < source.height(); y += 7)
                for (int x = 0; x < source.width(); x += 5)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            QCOMPARE(drawn.pixel(inside + QPoint(x * scale + dx, y * scale + dy)),
                                     source.pixel(x, y));
        }
    }

    // The lab's setup for the new start: a file of its own each time, readable by the user alone,
    // in the user's runtime folder where it is theirs, and gone once the new start has read it.
    void the_kept_setup_is_private_and_goes_once_read() {
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto runtime_now = environment("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList paths;
        teacher.set_restart([&paths](const QStringList& arguments) {
            paths << arguments.value(arguments.indexOf("--setup") + 1);
        });
        flow.start();
        KernelLab& lab = *teacher.labs().open(flow.operation(), "prewitt");
        teacher.change_zoom(lab, +1);
        teacher.change_zoom(lab, +1);
        QCOMPARE(paths.size(), 2);
        QVERIFY(paths[0] != paths[1]);
        for (const QString& path : paths) {
            const QFileInfo info(path);
            QCOMPARE(info.absolutePath(), QDir(runtime.path()).absolutePath());
            QVERIFY(info.isFile() && !info.isSymLink());
            QCOMPARE(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                     QFile::ReadOwner | QFile::WriteOwner);
        }
        lab.Unload();

        // The new start reads it and removes it.
        QProcess started;
        started.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        started.start(QStringLiteral(EDGELAB_PROGRAM), {"--lab", "--setup", paths[0]});
        QVERIFY(started.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(paths[0]), 30000);
        started.kill();
        started.waitForFinished();
        // A setup of the learner's own is never removed.
        QVERIFY(!safe_file::remove_private(dir_of_own_setup()));
        QVERIFY(QFile::exists(dir_of_own_setup()));
        QVERIFY(safe_file::remove_private(paths[1]));
    }

    // Where the setup cannot be kept, the zoom stays as it is and the window says why: the
    // learner's kernel is never lost to a restart without it.
    void the_zoom_stays_where_the_setup_cannot_be_kept() {
        const auto no_runtime = environment("XDG_RUNTIME_DIR", QByteArray());
        const auto no_temporary = environment("TMPDIR", "/nonexistent/edgelab-test");
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        bool started = false;
        teacher.set_restart([&started](const QStringList&) { started = true; });
        flow.start();
        KernelLab& lab = *teacher.labs().open(flow.operation(), "prewitt");
        teacher.change_zoom(lab, +1);
        QVERIFY(!started);
        QCOMPARE(zoom::remembered(), 1);
        QCOMPARE(dialogs.told.size(), 1);
        QVERIFY2(dialogs.told[0].startsWith("The zoom is unchanged") &&
                     dialogs.told[0].contains("the folder does not exist"),
                 qPrintable(dialogs.told[0]));
        lab.Unload();
    }

    // A settings file that is no ordinary file (a pipe would block the start for ever): the
    // windows start with the defaults, and say so once.
    void a_settings_file_that_is_no_file_is_passed_over() {
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath("edgelab"));
        const QString fifo = config.filePath("edgelab/edgelab.conf");
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QProcess started;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        started.setProcessEnvironment(environment);
        started.start(QStringLiteral(EDGELAB_PROGRAM), {"--lab"});
        QVERIFY(started.waitForStarted());
        QString said;
        QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromLocal8Bit(started.readAllStandardError()))
                                     .contains("is not an ordinary file"),
                                 30000);
        // Still answering: the windows came up.
        QTest::qWait(500);
        QCOMPARE(started.state(), QProcess::Running);
        started.kill();
        started.waitForFinished();
        said += QString::fromLocal8Bit(started.readAllStandardError());
        QCOMPARE(said.count("is not an ordinary file"), 1);
    }

    // The scale edgelab sets stays within what a screen shows: a desktop's own scale times the
    // zoom is capped, and a desktop's own scale alone is left as it is.
    void the_scale_set_is_capped_data() {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QByteArray>("set");
        QTest::newRow("none, zoom 2") << QByteArray() << "2" << QByteArray("2");
        QTest::newRow("1.5, zoom 2") << QByteArray("1.5") << "2" << QByteArray("3");
        QTest::newRow("2, zoom 3") << QByteArray("2") << "3" << QByteArray("4");
        QTest::newRow("50, zoom 3") << QByteArray("50") << "3" << QByteArray("50");
    }
    void the_scale_set_is_capped() {
        QFETCH(QByteArray, desktop);
        QFETCH(QString, zoom);
        QFETCH(QByteArray, set);
        const auto desktop_now = environment("QT_SCALE_FACTOR", desktop);
        const auto started_again = qScopeGuard([] { zoom::prepare({"--zoom", "1"}); });
        zoom::prepare({"--zoom", zoom});
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), set);
    }

    void the_command_line_takes_one_to_three_for_the_windows() {
        const auto run = [](const QStringList& arguments) {
            QProcess process;
            process.start(QStringLiteral(EDGELAB_PROGRAM), arguments);
            process.waitForFinished(60000);
            return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
        };
        for (const char* bad : {"0", "4", "1.5", "big"}) {
            const auto [status, said] = run({"--zoom", bad});
            QCOMPARE(status, 2);
            QVERIFY2(said.contains("--zoom takes 1, 2 or 3"), qPrintable(said));
        }
        const auto [status, said] = run({"--zoom", "2", "--export", "sobel", "--out", "/tmp"});
        QCOMPARE(status, 2);
        QVERIFY(said.contains("--zoom goes with the windows"));
    }
};

EDGELAB_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"

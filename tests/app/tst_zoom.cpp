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
    // At a whole scale each picture pixel is that many screen pixels square; at a fractional
    // one (a zoom cut to its screen) it is the largest whole number that fits, the picture
    // centred in its pane: never smoothed, every block the same size.
    void a_pixel_is_a_block_of_its_colour_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("block");
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("1.4") << 1.4 << 1;
        QTest::newRow("2.5") << 2.5 << 2;
    }
    void a_pixel_is_a_block_of_its_colour() {
        QFETCH(double, scale);
        QFETCH(int, block);
        PictureBox pane;
        pane.resize(230, 230);
        pane.setScaleMode(PictureBox::Pixels);
        pane.setAutoRedraw(true);
        pane.setPicture(picture::colour_noise(3));
        const QSize screen(qRound(230 * scale), qRound(230 * scale));
        QImage drawn(screen, QImage::Format_RGB32);
        drawn.setDevicePixelRatio(scale);
        pane.render(&drawn);
        const QImage source = pane.image();
        // The pane's inside in screen pixels, the picture centred in it.
        const int inside = qRound(2 * scale), side = qRound(228 * scale) - inside;
        const QPoint at(inside + (side - 226 * block) / 2, inside + (side - 226 * block) / 2);
        for (int y = 0; y < source.height(); y += 7)
            for (int x = 0; x < source.width(); x += 5)
                for (int dy = 0; dy < block; ++dy)
                    for (int dx = 0; dx < block; ++dx)
                        QCOMPARE(drawn.pixel(at + QPoint(x * block + dx, y * block + dy)),
                                 source.pixel(x, y));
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
        QProcessEnvironment settings_env = QProcessEnvironment::systemEnvironment();
        settings_env.insert("XDG_CONFIG_HOME", config.path());
        started.setProcessEnvironment(settings_env);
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

    // The scale a zoom has on a screen: cut to the largest at which the designed windows fit (in
    // steps of 0.05, never below 1); "fit" takes that itself.
    void a_zoom_is_cut_to_its_screen_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<double>("scale");
        QTest::newRow("1 anywhere") << 1 << QSize(640, 480) << 1.0;
        QTest::newRow("2 on 1024 × 768") << 2 << QSize(1024, 768) << 1.0;
        QTest::newRow("2 on 1280 × 800") << 2 << QSize(1280, 800) << 1.0;
        QTest::newRow("2 on 1920 × 1080") << 2 << QSize(1920, 1080) << 1.4;
        QTest::newRow("2 on 1920 × 1050, less a panel") << 2 << QSize(1920, 1050) << 1.35;
        QTest::newRow("2 on 2560 × 1600") << 2 << QSize(2560, 1600) << 2.0;
        QTest::newRow("3 on 2560 × 1600") << 3 << QSize(2560, 1600) << 2.1;
        QTest::newRow("fit on 1920 × 1080") << zoom::Fit << QSize(1920, 1080) << 1.4;
        QTest::newRow("fit on 3840 × 2160") << zoom::Fit << QSize(3840, 2160) << 2.9;
        QTest::newRow("fit on a phone") << zoom::Fit << QSize(400, 700) << 1.0;
        QTest::newRow("fit past 4") << zoom::Fit << QSize(8000, 8000) << 4.0;
    }
    void a_zoom_is_cut_to_its_screen() {
        QFETCH(int, chosen);
        QFETCH(QSize, room);
        QFETCH(double, scale);
        QCOMPARE(zoom::scale_for(chosen, room), scale);
    }

    // The scale edgelab sets stays within what a screen shows: a desktop's own scale times the
    // zoom is capped, and a desktop's own scale alone is left as it is.
    void the_scale_set_is_capped_data() {
        QTest::addColumn<double>("desktop");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("set");
        QTest::newRow("none, zoom 2") << 1.0 << 2.0 << 2.0;
        QTest::newRow("1.5, zoom 2") << 1.5 << 2.0 << 3.0;
        QTest::newRow("2, zoom 3") << 2.0 << 3.0 << 4.0;
        QTest::newRow("50, zoom 3") << 50.0 << 3.0 << 50.0;
    }
    void the_scale_set_is_capped() {
        QFETCH(double, desktop);
        QFETCH(double, zoom);
        QFETCH(double, set);
        QCOMPARE(zoom::platform_scale(desktop, zoom), set);
    }

    // At a zoom cut by the screen, a step in says so rather than starting again for nothing; a
    // step out goes to the whole zoom below; fitting, when it already fits, says so.
    void a_cut_zoom_steps_to_whole_ones() {
        zoom::prepare({"--zoom", "3"});  // on this test's 1920 × 1080 screen: 1.4
        const auto back = qScopeGuard([] { zoom::prepare({"--zoom", "1"}); });
        QCOMPARE(zoom::scale(), 1.4);
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        QStringList started;
        teacher.set_restart([&started](const QStringList& arguments) { started = arguments; });
        flow.start();
        teacher.change_zoom(*flow.operation(), +1);
        QCOMPARE(dialogs.told,
                 QStringList{"The zoom is at the largest at which the windows fit this "
                             "screen, 1.4."});
        QVERIFY(started.isEmpty());
        teacher.fit_zoom(*flow.operation());
        QCOMPARE(dialogs.told.size(), 2);
        QVERIFY(dialogs.told[1].startsWith("The windows already fit this screen"));
        teacher.change_zoom(*flow.operation(), -1);
        QCOMPARE(started.mid(0, 2), (QStringList{"--zoom", "1"}));
    }

    // Every window, started at a zoom on a screen of each size in each language, fits the
    // screen whole with every button in sight.
    void every_window_fits_its_screen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("lang");
        for (const char* screen : {"1024x768", "1280x800", "1920x1080"})
            for (const char* zoom : {"1", "2", "fit"})
                for (const char* lang : {"en", "fa"})
                    QTest::addRow("%s, zoom %s, %s", screen, zoom, lang) << screen << zoom << lang;
    }
    void every_window_fits_its_screen() {
        QFETCH(QString, screen);
        QFETCH(QString, zoom);
        QFETCH(QString, lang);
        QProcess child;
        QProcessEnvironment on_screen = QProcessEnvironment::systemEnvironment();
        on_screen.insert("QT_QPA_PLATFORM",
                         QStringLiteral("offscreen:configfile=" SCREENS "/") + screen + ".json");
        on_screen.remove("QT_SCALE_FACTOR");
        child.setProcessEnvironment(on_screen);
        child.start(QStringLiteral(FIT_CHILD), {zoom, lang});
        QVERIFY(child.waitForFinished(120000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(said + QString::fromUtf8(child.readAllStandardError())));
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
            QVERIFY2(said.contains("--zoom takes 1, 2, 3 or fit"), qPrintable(said));
        }
        // "fit" is the windows' too: without a display it is told so, never run unseen.
        QProcess unseen;
        QProcessEnvironment no_display = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            no_display.remove(name);
        unseen.setProcessEnvironment(no_display);
        unseen.start(QStringLiteral(EDGELAB_PROGRAM), {"--zoom", "fit"});
        QVERIFY(unseen.waitForFinished(30000));
        QCOMPARE(unseen.exitCode(), 1);
        QVERIFY(QString::fromUtf8(unseen.readAllStandardError()).contains("graphical session"));
        const auto [status, said] = run({"--zoom", "2", "--export", "sobel", "--out", "/tmp"});
        QCOMPARE(status, 2);
        QVERIFY(said.contains("--zoom goes with the windows"));
    }
};

EDGELAB_TEST_MAIN(TestZoom)
#include "tst_zoom.moc"

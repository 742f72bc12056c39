// The picture aids through the real windows: one current picture for every window, picked from
// the patterns, opened, dropped, refused; panes saved, copied and laid out on a sheet.
#include <unistd.h>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "fixtures.h"
#include "form1.h"
#include "patterns.h"
#include "picture_aids.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

// Delivers deletions queued with deleteLater first, since processEvents alone leaves those waiting
// when called outside a running event loop; a closed window would otherwise linger into the next
// step.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Whether `part` stands somewhere in `whole`, pixel for pixel.
bool contains(const QImage& whole, const QImage& part) {
    // The bounds keep `part` wholly inside: a part 226 wide in a whole 500 wide is tried at x from
    // 0 to 274. A part larger than the whole is tried nowhere, which gives false.
    for (int y = 0; y + part.height() <= whole.height(); ++y)
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            bool same = true;
            // Rows are compared as 32-bit pixels, so both images must be in a 32-bit format;
            // callers convert first. The first row that differs ends the attempt at this position.
            for (int row = 0; row < part.height() && same; ++row)
                same = std::equal(
                    reinterpret_cast<const QRgb*>(part.constScanLine(row)),
                    reinterpret_cast<const QRgb*>(part.constScanLine(row)) + part.width(),
                    reinterpret_cast<const QRgb*>(whole.constScanLine(y + row)) + x);
            if (same) return true;
        }
    return false;
}

}  // namespace

// Each test gets its own flow, scripted dialogs and teacher from init, then works the windows by
// clicks, keys and drag events and reads the panes back. Only the temporary folder is shared by
// all tests, so file names written by one are still there for the next.
class TestPictureService : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The teacher is built on the other two, so it is declared last and destroyed first.
    std::unique_ptr<ProgramFlow> flow;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Teacher> teacher;

    // Asked of the flow at each call, because open_operation changes which window is open; a
    // reference kept across that call would be to the earlier window.
    OperationWindow& window() { return *flow->operation(); }
    PictureBox& source() { return *window().source(); }
    PictureAids& aids() { return *window().findChild<PictureAids*>(); }

    // Goes the learner's way: Command2 leaves the window for the menu, the radio button named by
    // `option` is chosen, and Command1 opens its window. The option must exist, as the button
    // found is used unchecked.
    void open_operation(const char* option) {
        button(window(), "Command2").click();
        settle();
        flow->menu()->findChild<QRadioButton*>(option)->click();
        button(*flow->menu(), "Command1").click();
    }

    // The suffix of `name` picks the format. Tests that compare pixels use .png, which loses
    // nothing.
    QString picture_file(const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        if (!image.save(path)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init() {
        ResetEnd();
        flow = std::make_unique<ProgramFlow>();
        dialogs = std::make_unique<ScriptedDialogs>();
        teacher = std::make_unique<Teacher>(*flow, *dialogs);
        flow->start();
        QVERIFY(QTest::qWaitForWindowActive(&window()));  // shortcuts act in the active window
    }
    // Runs after a failed test too. The hook goes first because it may refer to locals of a test
    // that has already returned; the teacher goes before the flow it was built on.
    void cleanup() {
        SetDoEventsHook({});
        teacher.reset();
        flow.reset();
        settle();
    }

    void starts_on_the_photograph() {
        QCOMPARE(source().image(), patterns::photograph());
        QVERIFY(teacher->pictures().current().is_builtin());
    }

    void a_pick_shows_in_the_open_window_and_every_later_one() {
        const QImage dot = patterns::find("dot")->make();
        // Run first, so that the panes hold results for the pick to clear.
        button(window(), "Command1").click();
        teacher->pictures().use(*patterns::find("dot"));
        QCOMPARE(source().image(), dot);
        QCOMPARE(marks(*window().g(), QRect(0, 0, 226, 226)), QString());  // results cleared

        open_operation("op3");
        QCOMPARE(source().image(), dot);
        button(window(), "Command1").click();
        // The dot is a white pixel at (113, 113), so Gx just left of it reaches 255 only if the
        // new window ran on the pick.
        QCOMPARE(grey(*window().gx(), 112, 113), 255);

        teacher->pictures().use(*patterns::find("photograph"));
        QCOMPARE(source().image(), patterns::photograph());
        open_operation("op4");
        QCOMPARE(source().image(), patterns::photograph());
    }

    void a_pick_during_a_run_stops_it_at_the_end_of_its_row() {
        int rows = 0;
        // The hook counts the run's calls and makes the pick from inside the 50th, while the run
        // is still on the stack.
        SetDoEventsHook([&] {
            if (++rows == 50) teacher->pictures().use(*patterns::find("ramp"));
        });
        button(window(), "Command1").click();
        // The click returns when the run ends, so a count still at 50 shows that no further row
        // was begun.
        QCOMPARE(rows, 50);
        QVERIFY(!window().running());
        QCOMPARE(source().image(), patterns::find("ramp")->make());
        // Every pixel must be back at the pane's background colour, including the rows drawn
        // before the stop.
        for (PictureBox* pane : {window().gx(), window().gy(), window().g()})
            QCOMPARE(snapshot(*pane),
                     QList<ColourValue>(snapshot(*pane).size(), pane->BackColor()));
        // The next Run works on the new picture.
        SetDoEventsHook({});
        button(window(), "Command1").click();
        // The ramp rises by one grey level a column, so the difference at x = 100 is 101 − 100 =
        // 1.
        QCOMPARE(grey(*window().gx(), 100, 100), 1);
    }

    void a_bad_file_says_why_and_changes_nothing() {
        teacher->pictures().use(*patterns::find("disc"));
        // The name promises a PNG but the content is text, so the refusal has to come from reading
        // the file.
        QFile text(dir.filePath("letter.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Dear teacher,\n");
        text.close();
        QVERIFY(!teacher->pictures().open(text.fileName()));
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors.first().contains("letter.png"));
        QCOMPARE(source().image(), patterns::find("disc")->make());
        QCOMPARE(teacher->pictures().current().name(), QStringLiteral("disc"));
    }

    void ctrl_o_opens_a_file_and_cancel_does_nothing() {
        const QImage picture = picture::colour_noise(12345);
        // Noise makes a shifted, scaled or recoloured picture unequal to the original.
        dialogs->answers << picture_file("mine.png", picture);
        QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(source().image(), picture);
        QCOMPARE(teacher->pictures().current().name(), QStringLiteral("mine.png"));
        QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);  // no answer: cancelled
        QCOMPARE(source().image(), picture);
        QVERIFY(dialogs->errors.isEmpty());
    }

    void a_dropped_file_opens() {
        const QImage picture = picture::colour_noise(12345).mirrored();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(picture_file("dropped.png", picture))});
        // Over a result pane, to show that a drop there still changes the source picture.
        const QPoint at = window().g()->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &enter);
        // Qt offers a drop only to a widget that accepted the drag's entry. Events sent by hand
        // skip that rule, so it is checked here.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window(), &drop);
        settle();
        QCOMPARE(source().image(), picture);
    }

    void the_source_menu_offers_opening_and_the_patterns() {
        const auto menu = aids().context_menu(source());
        QMenu* list = nullptr;
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            if (action->menu()) list = action->menu();
        }
        QVERIFY2(texts.contains("Open a picture…"), qPrintable(texts.join('|')));
        QVERIFY(list);
        QCOMPARE(list->actions().size(), int(patterns::all().size()));
        // Chosen by position: a pattern added before the dot moves it and this index must follow.
        list->actions().at(5)->trigger();  // the dot
        QCOMPARE(teacher->pictures().current().name(), QStringLiteral("dot"));
        QCOMPARE(source().image(), patterns::find("dot")->make());

        const auto result_menu = aids().context_menu(*window().gx());
        for (QAction* action : result_menu->actions())
            QVERIFY(action->text() != "Open a picture…" && !action->menu());
    }

    void saving_a_pane_writes_its_pixels() {
        button(window(), "Command1").click();
        const QString png = dir.filePath("gx");  // no suffix: PNG is added
        const QString jpeg = dir.filePath("g.jpg");
        // The answers are used in order, one for each save: the PNG for Gx, then the JPEG for G.
        dialogs->answers << png << jpeg;
        aids().context_menu(*window().gx())->actions().first()->trigger();
        // Images of different formats do not compare equal, and a grey PNG may load as 8-bit grey,
        // hence the conversion.
        QCOMPARE(QImage(png + ".png").convertToFormat(QImage::Format_RGB32),
                 window().gx()->image());
        aids().context_menu(*window().g())->actions().first()->trigger();
        QCOMPARE(QImageReader(jpeg).format(), QByteArray("jpeg"));
        // JPEG alters pixels, so only the format and size are checked.
        QCOMPARE(QImage(jpeg).size(), QSize(226, 226));
        QVERIFY(dialogs->errors.isEmpty());
    }

    void a_failed_save_says_so_and_keeps_the_old_file() {
        // One path fails for its folder, the other for a suffix that is not a picture format.
        dialogs->answers << dir.filePath("missing-folder/g.png") << dir.filePath("g.txt");
        QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs->errors.size(), 2);
        QVERIFY(dialogs->errors[0].contains("g.png"));
        QVERIFY(dialogs->errors[1].contains("PNG, BMP and JPEG"));

        if (geteuid() == 0) QSKIP("root writes into read-only folders");
        QTemporaryDir locked;
        const QString old = locked.filePath("g.png");
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(old));
        const QByteArray before = [&] {
            QFile f(old);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The folder takes no new files, yet g.png itself stays writable: a save that overwrote it
        // in place would succeed, and the third error expected below would be absent.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        dialogs->answers << old;
        QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
        // Restored before any check, because a failed check returns at once and the temporary
        // folder could not then be emptied.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        QCOMPARE(dialogs->errors.size(), 3);
        QFile after(old);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void the_sheet_holds_every_pane() {
        teacher->pictures().use(*patterns::find("checkerboard"));
        button(window(), "Command1").click();
        const QString path = dir.filePath("all.png");
        dialogs->answers << path;
        QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QImage sheet = QImage(path).convertToFormat(QImage::Format_RGB32);
        // Wider and taller than 452, two panes each way with room to spare.
        QVERIFY(sheet.width() > 2 * 226 && sheet.height() > 2 * 226);
        // Each pane is searched for anywhere on the sheet, so the test does not depend on the
        // layout's margins.
        for (PictureBox* pane : {window().source(), window().gx(), window().gy(), window().g()})
            QVERIFY2(contains(sheet, pane->image()), qPrintable(pane->objectName()));
    }

    void ctrl_c_copies_the_pane_under_the_pointer() {
        button(window(), "Command1").click();
        // The pointer is only moved, not clicked, so its position alone has to choose Gy.
        QCursor::setPos(window().gy()->mapToGlobal(QPoint(50, 50)));
        QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 window().gy()->image());
    }
};

EDGELAB_TEST_MAIN(TestPictureService)
#include "tst_picture_service.moc"

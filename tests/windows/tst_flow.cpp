// The way through the program: start-up, Back, the menu's options, OK and Exit, the frame's close
// button, clicks during a run, and the runtime's error box.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "fixtures.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "module1.h"
#include "program_flow.h"
#include "runtime_error.h"

namespace {

QList<QWidget*> visible_windows() {
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) shown << window;
    return shown;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRadioButton& option(QWidget& menu, const char* name) {
    auto* found = menu.findChild<QRadioButton*>(name);
    if (!found) qFatal("no option %s", name);
    return *found;
}

}  // namespace

class TestFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFlow> flow;

    OperationWindow& operation() { return *flow->operation(); }
    Form1& back_to_menu() {
        button(operation(), "Command2").click();
        settle();
        return *flow->menu();
    }

private slots:
    void init() {
        ResetEnd();
        flow = std::make_unique<ProgramFlow>();
        flow->start();
    }
    void cleanup() {
        SetDoEventsHook({});
        SetErrorBox({});
        flow.reset();
        settle();
        QCOMPARE(Form::live(), 0);
        QCOMPARE(PictureBox::live(), 0);
        ResetEnd();
    }

    void starts_with_the_ordinary_derivative_and_no_menu() {
        QVERIFY(qobject_cast<Form2*>(flow->operation()));
        QCOMPARE(visible_windows(), QList<QWidget*>{flow->operation()});
        QVERIFY(!flow->menu());
        QCOMPARE(operation().windowTitle(), QString("Form2"));
    }

    void back_unloads_the_window_and_shows_the_menu() {
        QPointer<OperationWindow> first = flow->operation();
        Form1& menu = back_to_menu();
        QVERIFY(first.isNull());
        QCOMPARE(visible_windows(), QList<QWidget*>{&menu});
        QCOMPARE(menu.choice, std::uint8_t{0});
        for (const char* name : {"op1", "op2", "op3", "op4"})
            QVERIFY(!option(menu, name).isChecked());  // op1 too, though it has the focus
    }

    void ok_with_no_option_chosen_does_nothing() {
        Form1& menu = back_to_menu();
        button(menu, "Command1").click();
        QVERIFY(!flow->operation());
        QCOMPARE(visible_windows(), QList<QWidget*>{&menu});
    }

    // Each option opens its own window, new and with empty results; the menu hides and keeps the
    // choice, so Back finds the same option chosen and OK opens the same operation again.
    void each_option_opens_its_window_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        QTest::newRow("ordinary") << "op1"
                                  << "Form2";
        QTest::newRow("Roberts") << "op2"
                                 << "Form3";
        QTest::newRow("Sobel") << "op3"
                               << "Form4";
        QTest::newRow("averaging") << "op4"
                                   << "Form5";
    }
    void each_option_opens_its_window() {
        QFETCH(QString, name);
        QFETCH(QString, window);
        const QByteArray op = name.toLatin1();
        Form1* menu = &back_to_menu();
        option(*menu, op).click();
        for (int round = 0; round < 2; ++round) {
            button(*menu, "Command1").click();
            QCOMPARE(flow->operation()->metaObject()->className(), window);
            QCOMPARE(visible_windows(), QList<QWidget*>{flow->operation()});
            QVERIFY(!menu->isVisible());
            PictureBox& g = pane(operation(), "pic4");
            QVERIFY(untouched(g, 0, 0) && untouched(g, 100, 100) && untouched(g, 225, 225));
            button(operation(), "Command1").click();
            QVERIFY(!untouched(g, 100, 100));
            QCOMPARE(&back_to_menu(), menu);
            QVERIFY(option(*menu, op).isChecked());
            QCOMPARE(menu->choice, std::uint8_t(op.back() - '0'));
        }
    }

    void the_options_are_one_group() {
        Form1& menu = back_to_menu();
        option(menu, "op3").click();
        option(menu, "op2").click();
        QVERIFY(option(menu, "op2").isChecked());
        QVERIFY(!option(menu, "op3").isChecked());
        QCOMPARE(menu.choice, std::uint8_t{2});
    }

    void exit_ends_the_program_though_the_menu_was_hidden_before() {
        Form1& menu = back_to_menu();
        option(menu, "op1").click();
        button(menu, "Command1").click();
        back_to_menu();
        QTimer::singleShot(0, &menu, [&menu] { button(menu, "Command2").click(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(Ending());
        QVERIFY(visible_windows().isEmpty());
    }

    void the_close_button_ends_the_program_data() {
        QTest::addColumn<bool>("from_menu");
        QTest::newRow("operation window") << false;
        QTest::newRow("menu") << true;
    }
    void the_close_button_ends_the_program() {
        QFETCH(bool, from_menu);
        QWidget* window = from_menu ? static_cast<QWidget*>(&back_to_menu()) : flow->operation();
        QTimer::singleShot(0, window, [window] { window->close(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(visible_windows().isEmpty());  // no hidden menu left behind
    }

    // Back during a run stops it at the end of the row, then leaves for the menu; the run never
    // touches the window again.
    // Return and Enter press the focused button, as Space does, in every designed window: Run
    // runs, Back leads to the menu, and in the menu OK opens the chosen window.
    void return_and_enter_press_the_focused_button_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void return_and_enter_press_the_focused_button() {
        QFETCH(int, key);
        QPushButton& run = button(operation(), "Command1");
        QVERIFY(QTest::qWaitForWindowActive(&operation()));
        run.setFocus();
        QTest::keyClick(&run, Qt::Key(key));
        QTRY_VERIFY(operation().progress().complete);
        QVERIFY(!untouched(pane(operation(), "pic4"), 100, 100));

        QPushButton& back = button(operation(), "Command2");
        back.setFocus();
        QTest::keyClick(&back, Qt::Key(key));
        QTRY_VERIFY(flow->menu() && flow->menu()->isVisible());
        settle();
        Form1& menu = *flow->menu();
        option(menu, "op3").click();
        QPushButton& ok = button(menu, "Command1");
        ok.setFocus();
        QTest::keyClick(&ok, Qt::Key(key));
        QTRY_VERIFY(flow->operation() && flow->operation()->isVisible());
        QCOMPARE(flow->operation()->operation(), Operation::Sobel);
        // A focused control that is no button lets Return through untouched.
        QTest::keyClick(flow->operation(), Qt::Key(key));
        QVERIFY(!flow->operation()->running());
    }

    void back_during_a_run() {
        QPointer<OperationWindow> window = flow->operation();
        int rows = 0;
        SetDoEventsHook([&] {
            if (++rows == 50) button(*window, "Command2").click();
        });
        button(*window, "Command1").click();
        QCOMPARE(rows, 50);
        settle();
        QVERIFY(window.isNull());
        QCOMPARE(visible_windows(), QList<QWidget*>{flow->menu()});
    }

    // Run pressed during a run pauses it, never starts a second one; pressed again, it resumes.
    void run_during_a_run() {
        int rows = 0;
        bool paused = false;
        SetDoEventsHook([&] {
            if (++rows != 10) return;
            button(operation(), "Command1").click();
            paused = Paused();
            QTimer::singleShot(0, [this] { button(operation(), "Command1").click(); });
        });
        button(operation(), "Command1").click();
        QVERIFY(paused);
        QCOMPARE(rows, 227 + 226 + 226);
    }

    void closing_during_a_run_ends_the_program() {
        int rows = 0;
        SetDoEventsHook([&] {
            if (++rows == 30) operation().close();
        });
        button(operation(), "Command1").click();
        QCOMPARE(rows, 30);
        QVERIFY(Ending());
        QVERIFY(visible_windows().isEmpty());
    }

    // An untrapped runtime error reaches the error box, which names it, and the program ends
    // with a non-zero status.
    void a_runtime_error_shows_the_error_box_and_ends_the_program() {
        QList<QPair<int, QString>> shown;
        SetErrorBox([&](const RuntimeError& e) { shown.append({e.number(), e.what()}); });
        QTimer::singleShot(
            0, [] { Dispatch([] { Module1::abs_diff(std::int16_t{-1}, std::int16_t{255}); }); });
        QCOMPARE(QCoreApplication::exec(), 1);
        QCOMPARE(shown, (QList<QPair<int, QString>>{{6, "Overflow"}}));
        QVERIFY(visible_windows().isEmpty());
        Dispatch([] { QFAIL("no handler runs once the program ends"); });
    }

    void the_real_error_box() {
        QString text;
        QTimer::singleShot(0, [&text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            box->accept();
        });
        Dispatch([] { throw RuntimeError::overflow(); });
        QCOMPARE(text, QString("Run-time error '6':\n\nOverflow"));
        QCOMPARE(ExitStatus(), 1);
    }
};

EDGELAB_TEST_MAIN(TestFlow)
#include "tst_flow.moc"

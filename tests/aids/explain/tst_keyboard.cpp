// The explanation by keyboard alone and for a screen reader: Tab reaches a pane, the arrows move
// its cursor, Enter pins, Esc lets go; a pane and the panel say what they show; the panel's inks
// stand out from what they are written on.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QTest>

#include "edge_pipeline.h"
#include "explain_aids.h"
#include "explain_panel.h"
#include "fixtures.h"
#include "form4.h"
#include "kernel_lab.h"
#include "key_order.h"
#include "lab_desk.h"
#include "language.h"
#include "patterns.h"
#include "program_flow.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

QString accessible(QWidget& widget, QAccessible::Text what) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(what) : QString();
}

bool aids_panel_shown(QWidget& window) {
    return window.findChild<ExplainAids*>()->panel().isVisible();
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void a_pane_by_keyboard_alone() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        teacher.pictures().use(*patterns::find("ramp"));
        flow.start();
        OperationWindow& window = *flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The window gives the keyboard first to the control it did before the panes took it.
        QCOMPARE(QApplication::focusWidget(), &button(window, "Command1"));
        QVERIFY(!aids_panel_shown(window));
        button(window, "Command1").setFocus();
        QTest::keyClick(&button(window, "Command1"), Qt::Key_Return);
        QTRY_VERIFY(window.progress().complete);
        ExplainAids& aids = *window.findChild<ExplainAids*>();

        // Tab on from Run until a result pane has the keyboard: the panel shows its cursor.
        PictureBox* gx = window.pane(Role::Gx);
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != gx; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gx);
        QVERIFY(aids.panel().isVisible());
        QCOMPARE(aids.pane(), gx);
        QCOMPARE(aids.pixel(), QPoint(113, 113));

        // The arrows move the cursor, and the panel with it; nothing is pinned yet.
        QTest::keyClick(gx, Qt::Key_Right);
        QTest::keyClick(gx, Qt::Key_Right);
        QTest::keyClick(gx, Qt::Key_Up);
        QCOMPARE(aids.pixel(), QPoint(115, 112));
        QCOMPARE(aids.panel().explanation()->x, 115);
        QVERIFY(!aids.pinned());
        // Enter pins it there, and the arrows move the pinned pixel; a run is not stepped.
        QTest::keyClick(gx, Qt::Key_Enter);
        QVERIFY(aids.pinned());
        QTest::keyClick(gx, Qt::Key_Down);
        QCOMPARE(aids.pixel(), QPoint(115, 113));
        QVERIFY(aids.pinned());
        // At the picture's edge the cursor stays.
        for (int i = 0; i < 300; ++i) QTest::keyClick(gx, Qt::Key_Left);
        QCOMPARE(aids.pixel(), QPoint(0, 113));
        // Esc lets go.
        QTest::keyClick(gx, Qt::Key_Escape);
        QVERIFY(!aids.pinned());
        QVERIFY(!aids.panel().isVisible());

        // Away from the panes, the keys are playback's and the buttons' again.
        QTest::keyClick(gx, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != gx);
        QVERIFY(!aids.panel().isVisible() || aids.pane() != gx);
    }

    // What a screen reader hears: a pane's caption and the pixel at its cursor with its value;
    // the panel's title and its steps.
    void what_a_screen_reader_hears() {
        auto window = run_on<Form4>(picture::vertical_step(100));
        KeyOrder keys(nullptr);
        ExplainAids aids(*window, keys);
        PictureBox& g = *window->pane(Role::G);
        QCOMPARE(accessible(g, QAccessible::Name), QString("G"));
        QCOMPARE(accessible(*window->pane(Role::Source), QAccessible::Name),
                 QString("Orginal Photo"));
        aids.point_at(g, {100, 40});
        const QString said = accessible(g, QAccessible::Description);
        QVERIFY2(said.contains("pixel (100, 40)") && said.contains("value 255"), qPrintable(said));
        aids.pin();
        QTest::keyClick(&g, Qt::Key_Left);
        QVERIFY(accessible(g, QAccessible::Description).contains("pixel (99, 40)"));

        ExplainPanel& panel = aids.panel();
        QVERIFY(accessible(panel, QAccessible::Name).contains("pixel"));
        const QString steps = accessible(panel, QAccessible::Description);
        for (const QString& line : panel.explanation()->lines_with_parts())
            QVERIFY2(steps.contains(language::without_embeddings(line).trimmed()),
                     qPrintable(line));
        window->Unload();
    }

    // Every control the lab and the pipeline add says what it is: its own name, its text, or its
    // label's.
    void the_added_controls_say_what_they_are() {
        for (PaneWindow* window :
             std::initializer_list<PaneWindow*>{new KernelLab, new EdgePipeline}) {
            window->Show();
            KeyOrder keys(nullptr);
            ExplainAids aids(*window, keys);
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window) ||
                    qobject_cast<QAbstractScrollArea*>(control) ||
                    qobject_cast<QAbstractSpinBox*>(control->parentWidget()))  // its own field
                    continue;
                QVERIFY2(!accessible(*control, QAccessible::Name).isEmpty(),
                         qPrintable(QString("%1 in %2")
                                        .arg(control->metaObject()->className(), window->key())));
            }
            window->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every ink the panel writes in stands at 4.5 : 1 or more against what it is written on:
    // the text on the panel, the weights, and a cell's value on any grey.
    void the_panel_reads_at_four_and_a_half_to_one() {
        ExplainPanel panel;
        const QRgb base = panel.palette().toolTipBase().color().rgb();
        QVERIFY(contrast(panel.palette().toolTipText().color().rgb(), base) >= 4.5);
        QVERIFY(contrast(weight_ink(true).rgb(), base) >= 4.5);
        QVERIFY(contrast(weight_ink(false).rgb(), base) >= 4.5);
        for (int v = 0; v < 256; ++v)
            QVERIFY2(contrast(ink_on(qRgb(v, v, v)).rgb(), qRgb(v, v, v)) >= 4.5,
                     qPrintable(QString::number(v)));
        for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0)})
            QVERIFY(contrast(ink_on(colour).rgb(), colour) >= 4.5);
        QCOMPARE(contrast(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0);
    }
    // Two actions of a window on one key both go dead in Qt (the shortcut is ambiguous), and a
    // plain key the aids take without the key order knowing could take it from another aid: on
    // each kind of window, with every aid on it, each shortcut is one action's, and a key without
    // Ctrl or Alt (but for a function key) is one the key order gives.
    void every_shortcut_of_a_window_is_one_actions() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        std::vector<PaneWindow*> windows{flow.operation(), teacher.labs().open(nullptr, "sobel"),
                                         teacher.labs().open_pipeline(nullptr)};
        for (PaneWindow* window : windows) {
            QVERIFY(window);
            std::map<QString, int> uses;
            for (const QAction* action : window->actions())
                for (const QKeySequence& keys : action->shortcuts()) {
                    ++uses[keys.toString()];
                    const QKeyCombination first = keys[0];
                    const bool function_key =
                        first.key() >= Qt::Key_F1 && first.key() <= Qt::Key_F35;
                    if (!(first.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                        !function_key)
                        QVERIFY2(!KeyOrder::takers(first.key()).empty(),
                                 qPrintable(keys.toString() + " on " + window->key()));
                }
            QVERIFY(uses.count(QKeySequence(Qt::CTRL | Qt::Key_S).toString()));  // the aids' own
            for (const auto& [keys, count] : uses)
                QVERIFY2(count == 1, qPrintable(keys + " twice on " + window->key()));
        }
    }
};

EDGELAB_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

// The wheel over the controls' lists and number boxes scrolls their panel unless the box has the
// keyboard: scrolling past a box never changes it.
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "fixtures.h"
#include "wheel_guard.h"

namespace {

// Sends one wheel event straight to the widget, aimed at its centre. The angle is -120 per notch,
// so turn(box, 1) carries -120, a turn that scrolls down. An event the widget ignores goes on to
// its parent, which is how the panel can come to scroll.
void turn(QWidget& over, int notches) {
    const QPointF at(over.width() / 2.0, over.height() / 2.0);
    QWheelEvent wheel(at, over.mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&over, &wheel);
}

}  // namespace

class TestWheelGuard : public QObject {
    Q_OBJECT

private slots:
    void the_wheel_scrolls_past_a_box_without_the_keyboard() {
        QScrollArea panel;
        auto* inside = new QWidget;
        auto* column = new QVBoxLayout(inside);
        auto* list = new QComboBox;
        list->addItems({"weighted sum", "median", "minimum"});
        auto* number = new QSpinBox;
        number->setRange(0, 255);
        number->setValue(128);
        column->addWidget(list);
        column->addWidget(number);
        // The spacing makes the content far taller than the 200-pixel panel. Without it the scroll
        // bar would have no range and could not show that the wheel got through.
        column->addSpacing(2000);
        panel.setWidget(inside);
        panel.resize(300, 200);
        wheel_guard::guard(panel);
        // A box added later is guarded too.
        auto* later = new QSpinBox(inside);
        later->setValue(5);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Keeps the keyboard on the panel itself, so that none of the three boxes holds it during
        // the loop.
        QWidget* elsewhere = &panel;
        elsewhere->setFocus();

        for (QWidget* box : {static_cast<QWidget*>(list), static_cast<QWidget*>(number),
                             static_cast<QWidget*>(later)}) {
            const int scrolled = panel.verticalScrollBar()->value();
            turn(*box, 1);
            QVERIFY(panel.verticalScrollBar()->value() > scrolled);
            // Back to the top, so that each box starts with room to scroll and the last check can
            // expect 0.
            panel.verticalScrollBar()->setValue(0);
        }
        // One notch taken by a box would have left index 1, 127 or 4 here.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(number->value(), 128);
        QCOMPARE(later->value(), 5);

        // With the keyboard, the wheel is the box's own.
        number->setFocus();
        QTRY_VERIFY(number->hasFocus());
        turn(*number, 1);
        QVERIFY(number->value() != 128);
        QCOMPARE(panel.verticalScrollBar()->value(), 0);
    }
};

EDGELAB_TEST_MAIN(TestWheelGuard)
#include "tst_wheel_guard.moc"

// The windows as a learner sees them: captions exactly as written and shown whole, the panes the
// size of the picture, the fonts with Persian glyphs.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "fixtures.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

namespace {

std::unique_ptr<Form> make(const QString& name) {
    if (name == "Form1") return std::make_unique<Form1>();
    if (name == "Form2") return std::make_unique<Form2>();
    if (name == "Form3") return std::make_unique<Form3>();
    if (name == "Form4") return std::make_unique<Form4>();
    return std::make_unique<Form5>();
}

QString text_of(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
    return static_cast<QAbstractButton*>(control)->text();
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void windows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("panes");
        QTest::newRow("menu") << "Form1"
                              << "Form1" << QSize(477, 490) << 0;
        QTest::newRow("ordinary") << "Form2"
                                  << "Form2" << QSize(598, 683) << 4;
        QTest::newRow("Roberts") << "Form3"
                                 << "Form3" << QSize(636, 727) << 4;
        QTest::newRow("Sobel") << "Form4"
                               << "Form2" << QSize(598, 713) << 4;
        QTest::newRow("averaging") << "Form5"
                                   << "Form2" << QSize(598, 445) << 2;
    }

    // Every caption fits its control in the fonts this machine really has.
    void windows() {
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QSize, client);
        QFETCH(int, panes);
        const auto form = make(window);
        form->Show();
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->size(), client);

        QList<QWidget*> controls;
        for (auto* label : form->findChildren<QLabel*>()) controls << label;
        for (auto* button : form->findChildren<QAbstractButton*>()) controls << button;
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls) {
            // The style's own padding may be taller than a control; the text itself must fit.
            const QSize needed(control->sizeHint().width(), control->fontMetrics().height());
            QVERIFY2(needed.width() <= control->width() && needed.height() <= control->height(),
                     qPrintable(QString("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                    .arg(control->objectName(), text_of(control))
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(control->width())
                                    .arg(control->height())));
            QVERIFY(form->rect().contains(control->geometry()));
        }

        const auto found = form->findChildren<PictureBox*>();
        QCOMPARE(found.size(), panes);
        for (const PictureBox* box : found) {
            QCOMPARE(box->size(), QSize(230, 230));
            QCOMPARE(box->ScaleWidth(), 226.0f);
            QCOMPARE(box->ScaleHeight(), 226.0f);
        }
    }

    // The menu's captions as written, Arabic yeh and gaf and double spaces included.
    void menu_captions() {
        Form1 menu;
        menu.Show();
        const auto caption = [&menu](const char* name) {
            return menu.findChild<QAbstractButton*>(name)->text();
        };
        QCOMPARE(caption("op1"), QString::fromUtf8("مشتق گيري از تصوير  به روش معمولي"));
        QCOMPARE(caption("op2"), QString::fromUtf8(" Robert  مشتق گيري از تصوير به روش"));
        QCOMPARE(caption("op3"), QString::fromUtf8("Sobel  مشتق گيري از تصوير به روش"));
        QCOMPARE(caption("op4"), QString::fromUtf8("(انتگرال گيري از تصوير  (ميانگين گيري"));
        QCOMPARE(caption("Command1"), QString::fromUtf8("تاييد"));
        QCOMPARE(caption("Command2"), QString::fromUtf8("خروج"));
        QVERIFY(caption("op1").contains(QChar(0x064A)) && caption("op1").contains(QChar(0x06AF)));
        // The indicator stands on the right of the text.
        QCOMPARE(menu.findChild<QAbstractButton*>("op1")->layoutDirection(), Qt::RightToLeft);
        // Bold Tahoma is stood in for by a font that has Persian letters.
        const QFontInfo font(menu.findChild<QAbstractButton*>("op1")->font());
        QVERIFY2(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Arabic),
                 qPrintable(font.family()));
        QVERIFY(font.bold());
    }
};

EDGELAB_TEST_MAIN(TestLayout)
#include "tst_layout.moc"

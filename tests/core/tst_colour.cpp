// Colour values, their split through hexadecimal text, the clamped difference and packing.
#include <QTest>
#include <string>

#include "checked.h"
#include "colour.h"
#include "module1.h"
#include "runtime_error.h"

using Module1::abs_diff;
using Module1::split_color;

// Checks the colour arithmetic on values alone: decimal text is split into red, green and blue,
// two channels are subtracted, and channels are packed back into one number. Qt Test runs each
// slot ending in _data first, then calls the slot of the same name once per row, where QFETCH
// reads the columns by name. InTensity has to be a registered metatype to be such a column. Cases
// outside the tables expect a RuntimeError instead of a value.
Q_DECLARE_METATYPE(InTensity)

class TestColour : public QObject {
    Q_OBJECT

private slots:
    void split_color_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<InTensity>("expected");
        // Takes long long so that rows can go one past either end of the 32-bit range.
        const auto text = [](long long n) { return QString::number(n); };
        QTest::newRow("black") << text(0) << InTensity{0, 0, 0};
        QTest::newRow("white") << text(16777215) << InTensity{255, 255, 255};
        QTest::newRow("red") << text(255) << InTensity{255, 0, 0};
        QTest::newRow("green") << text(65280) << InTensity{0, 255, 0};
        QTest::newRow("blue") << text(16711680) << InTensity{0, 0, 255};
        QTest::newRow("grey 808080") << text(8421504) << InTensity{128, 128, 128};
        // Red is the lowest byte: 0x123456 gives 0x56 red, 0x34 green, 0x12 blue.
        QTest::newRow("123456") << text(0x123456) << InTensity{0x56, 0x34, 0x12};
        QTest::newRow("low digit only") << text(1) << InTensity{1, 0, 0};
        QTest::newRow("more than six digits") << text(0x12345678) << InTensity{0x78, 0x56, 0x34};
        // A read outside a pane: FFFFFFFF keeps its last six digits, so outside is white.
        QTest::newRow("-1") << text(-1) << InTensity{255, 255, 255};
        // As 32 bits this is 80000000, whose last six digits are all zero, hence black.
        QTest::newRow("most negative") << text(-2147483648LL) << InTensity{0, 0, 0};
        // FFFFFF00 keeps FFFF00: the low byte, red, is 0 and the other two are 255.
        QTest::newRow("-256") << text(-256) << InTensity{0, 255, 255};
        // Three -1 mark text that could not be split; no real channel is negative, so this can't
        // be mistaken for a colour.
        QTest::newRow("letters") << "abc" << InTensity{-1, -1, -1};
        QTest::newRow("empty") << "" << InTensity{-1, -1, -1};
        // The input is read as decimal, even though the split goes through hexadecimal.
        QTest::newRow("hexadecimal text") << "FF" << InTensity{-1, -1, -1};
        QTest::newRow("trailing letters") << "12ab" << InTensity{-1, -1, -1};
        QTest::newRow("fraction") << "1.5" << InTensity{-1, -1, -1};
        QTest::newRow("blank") << " 12" << InTensity{-1, -1, -1};
        // One past the largest 32-bit value; the row below is one under the smallest, which still
        // splits.
        QTest::newRow("above 32 bits") << text(2147483648LL) << InTensity{-1, -1, -1};
        QTest::newRow("below 32 bits") << text(-2147483649LL) << InTensity{-1, -1, -1};
    }
    void split_color() {
        QFETCH(QString, text);
        QFETCH(InTensity, expected);
        // The :: is needed because this slot has the same name and would hide the function under
        // test.
        const InTensity got = ::split_color(text.toStdString());
        QCOMPARE(got.R, expected.R);
        QCOMPARE(got.G, expected.G);
        QCOMPARE(got.B, expected.B);
    }

    void abs_diff_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("rising") << 10 << 250 << 240;
        QTest::newRow("falling") << 250 << 10 << 240;
        QTest::newRow("equal") << 7 << 7 << 0;
        QTest::newRow("full range") << 0 << 255 << 255;
        QTest::newRow("outside pane on the right") << 255 << -1 << 255;  // 256 is cut to 255
        // A failed channel of -1 is subtracted like any other number.
        QTest::newRow("failed split against 0") << -1 << 0 << 1;
    }
    void abs_diff() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, expected);
        // The columns are int, so the values are narrowed here to the 16-bit operands.
        const std::int16_t x = a, y = b;
        QCOMPARE(int{::abs_diff(x, y)}, expected);
    }

    // b − a is not clamped: 256 does not fit a byte and raises the runtime's overflow error.
    void abs_diff_overflows_when_the_result_is_no_byte() {
        const std::int16_t a = -1, b = 255;
        try {
            ::abs_diff(a, b);
            // Reached only if the call returns normally.
            QFAIL("no error raised");
        } catch (const RuntimeError& error) {
            QCOMPARE(error.number(), 6);
            QCOMPARE(std::string(error.what()), std::string("Overflow"));
        }
    }

    void packing_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("expected");
        QTest::newRow("red") << 255 << 0 << 0 << 255;
        QTest::newRow("blue") << 0 << 0 << 255 << 16711680;
        QTest::newRow("grey") << 128 << 128 << 128 << 8421504;
        // Each channel is cut by itself, giving 255 + 255 × 256 + 255 × 65536 = 16777215.
        QTest::newRow("above 255 is cut") << 300 << 510 << 256 << 16777215;
        // Uncut, 510 would carry 1 into green and leave 254 in red.
        QTest::newRow("sum of two whites") << 510 << 0 << 0 << 255;
    }
    void packing() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(int, expected);
        QCOMPARE(RGB(red, green, blue), expected);
    }

    void packing_a_negative_channel_is_an_error() {
        // Only the upper side is cut; a channel below 0 raises.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, RGB(-1, 0, 0));
    }

    // Sums of channels are 16-bit: leaving the range raises Overflow instead of wrapping.
    void sums_overflow_past_16_bits() {
        QCOMPARE(add(255, 255), Integer{510});
        QCOMPARE(add(32767, -1), Integer{32766});
        QVERIFY_THROWS_EXCEPTION(RuntimeError, add(32767, 1));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, subtract(-32768, 1));
        // 32768, the positive counterpart, is one more than 16 bits hold.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, absolute(-32768));
        // Unlike packing, to_byte refuses 256 rather than cutting it.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, to_byte(256));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, to_byte(-1));
    }
};

QTEST_APPLESS_MAIN(TestColour)
#include "tst_colour.moc"

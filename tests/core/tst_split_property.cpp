// split_color over far more texts than a table holds: every colour value there is, and a million
// random texts of the kinds a careless caller might pass.
#include <QTest>
#include <random>
#include <string>

#include "module1.h"

using Module1::split_color;

class TestSplitProperty : public QObject {
    Q_OBJECT

private slots:
    // The split of a value's decimal text equals its channels taken from the bits.
    void every_colour_value_splits_to_its_channels() {
        for (std::int32_t value = 0; value <= 0xFFFFFF; ++value) {
            const InTensity got = split_color(std::to_string(value));
            const InTensity want{std::int16_t(value & 0xFF), std::int16_t((value >> 8) & 0xFF),
                                 std::int16_t((value >> 16) & 0xFF)};
            if (got != want) QFAIL(qPrintable(QString("value %1").arg(value)));
        }
        QVERIFY(split_color("-1") == (InTensity{255, 255, 255}));
    }

    // Never throws; either three channels in 0..255 or three -1.
    void any_text_gives_channels_or_three_minus_ones() {
        std::mt19937_64 random(20261221);
        const std::string alphabet = "0123456789-+ abcxyzABCFEF.,\t";
        const auto make_text = [&]() -> std::string {
            switch (random() % 5) {
                case 0:
                    return {};
                case 1:
                    return std::to_string(std::int64_t(random()));  // mostly out of range
                case 2:
                    return std::to_string(std::int32_t(random()));  // in range
                default: {
                    std::string text(random() % 24, ' ');
                    for (char& c : text) c = alphabet[random() % alphabet.size()];
                    return text;
                }
            }
        };
        int good = 0, failed = 0;
        for (int i = 0; i < 1'000'000; ++i) {
            const std::string text = make_text();
            InTensity got;
            try {
                got = split_color(text);
            } catch (...) {
                QFAIL(qPrintable(QString("threw on \"%1\"").arg(QString::fromStdString(text))));
            }
            const auto in_range = [](std::int16_t c) { return c >= 0 && c <= 255; };
            if (got == InTensity{-1, -1, -1})
                ++failed;
            else if (in_range(got.R) && in_range(got.G) && in_range(got.B))
                ++good;
            else
                QFAIL(qPrintable(QString("\"%1\" gave %2, %3, %4")
                                     .arg(QString::fromStdString(text))
                                     .arg(got.R)
                                     .arg(got.G)
                                     .arg(got.B)));
        }
        QVERIFY(good > 100'000 && failed > 100'000);  // both kinds were really tried
    }
};

QTEST_APPLESS_MAIN(TestSplitProperty)
#include "tst_split_property.moc"

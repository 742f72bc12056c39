// The setup's fields as one table: every field of every preset copied through it gives the
// preset back, the defaults are a fresh setup's, and each value's text reads back as the value.
// Without them the setup file, the command line and the lab's controls would disagree.
#include <QTest>
#include <set>

#include "presets.h"
#include "setup_fields.h"

using namespace setup_fields;

namespace {

// Setups that between them give every field a value other than its default.
std::vector<kernels::Setup> varied() {
    std::vector<kernels::Setup> setups;
    for (const kernels::Preset& preset : kernels::presets()) setups.push_back(preset.setup);
    kernels::Setup s = kernels::preset_named("sobel")->setup;
    s.divisor = 4;
    s.rounding = kernels::Rounding::Nearest;
    s.mapping = kernels::Mapping::Stretch;
    s.magnitude = kernels::Magnitude::Max;
    s.g_from = kernels::GFrom::Sums;
    s.border = kernels::Border::Undrawn;
    s.start = 1;
    s.noise = {kernels::NoiseKind::Salt, 7, 4242};
    s.direction = true;
    s.threshold = 90;
    s.response = true;
    setups.push_back(s);
    s.threshold = 128;
    s.otsu = true;
    setups.push_back(s);
    kernels::Setup single = kernels::preset_named("laplacian-4")->setup;
    single.zero_crossings = 12;
    setups.push_back(single);
    single.zero_crossings.reset();
    single.rank = kernels::Rank::Range;
    setups.push_back(single);
    return setups;
}

}  // namespace

class TestSetupFields : public QObject {
    Q_OBJECT

private slots:
    // Copying every field from a setup to a fresh one gives the setup again, and copying from a
    // fresh one gives a fresh one: no field of the setup is left out of the table.
    void every_field_copies_through_the_table() {
        for (const kernels::Setup& from : varied()) {
            kernels::Setup to;
            to.x.width = 5;  // nothing of `to` may survive the copy
            to.divisor = 77;
            for (const LabField& field : lab_fields()) {
                QVERIFY2(fits(field, field.get(from)), field.key);
                field.set(to, field.get(from));
            }
            QVERIFY(to == from);
        }
        for (const PipelineField& field : pipeline_fields()) {
            kernels::CannySetup to{25, 3, 4};
            const kernels::CannySetup from;
            field.set(to, field.get(from));
            QCOMPARE(field.get(to), field.get(from));
        }
    }

    // The default each row states is the value of a setup made fresh.
    void the_defaults_are_a_fresh_setups() {
        for (const LabField& field : lab_fields())
            QVERIFY2(field.get(kernels::Setup{}) == field.fallback, field.key);
        for (const PipelineField& field : pipeline_fields())
            QVERIFY2(field.get(kernels::CannySetup{}) == field.fallback, field.key);
    }

    // Each field differs in at least one of the varied setups from the default, so that the
    // copy above tested it.
    void the_setups_vary_every_field() {
        for (const LabField& field : lab_fields()) {
            bool varies = false;
            for (const kernels::Setup& s : varied()) varies |= field.get(s) != field.fallback;
            QVERIFY2(varies, field.key);
        }
    }

    // The threshold and Otsu's choice are one field.
    void the_threshold_is_a_level_a_word_or_none() {
        const LabField& threshold = *lab_field("threshold");
        kernels::Setup s;
        threshold.set(s, Value(std::string("otsu")));
        QVERIFY(s.otsu);
        QCOMPARE(s.threshold, std::optional<int>(128));
        threshold.set(s, Value(40));
        QVERIFY(!s.otsu);
        QCOMPARE(s.threshold, std::optional<int>(40));
        threshold.set(s, Value());
        QVERIFY(!s.otsu && !s.threshold);
        QVERIFY(fits(threshold, Value()));
        QVERIFY(!fits(threshold, Value(256)));
        QVERIFY(!fits(threshold, Value(std::string("otsus"))));
    }

    // Every field has a name of its own, and every option that sets fields has one help.
    void names_and_options_are_unique() {
        std::set<std::string> paths;
        std::set<std::string> helped;
        for (const LabField& field : lab_fields()) {
            QVERIFY2(paths.insert(path(field)).second, field.key);
            if (field.option && field.help) QVERIFY2(helped.insert(field.option).second, field.key);
            if (field.option) QVERIFY2(helped.count(field.option), field.key);
        }
        QCOMPARE(lab_field("noise.seed")->high, kernels::MaxSeed);
        QVERIFY(!lab_field("seed"));
        QCOMPARE(pipeline_field("canny.sigma")->kind, Kind::Tenths);
    }

    void text_reads_back_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("written");  // as text() writes the value read
        for (const auto& [field, text, reads, written] :
             std::initializer_list<std::tuple<const char*, const char*, bool, const char*>>{
                 {"divisor", "9999", true, "9999"},
                 {"divisor", "10000", false, ""},
                 {"divisor", "0", false, ""},
                 {"divisor", " 7", true, "7"},
                 {"divisor", "7x", false, ""},
                 {"divisor", "99999999999", false, ""},
                 {"rounding", "nearest", true, "nearest"},
                 {"rounding", "near", false, ""},
                 {"mapping", "stretch", true, "stretch"},
                 {"threshold", "otsu", true, "otsu"},
                 {"threshold", "255", true, "255"},
                 {"threshold", "-1", false, ""},
                 {"threshold", "", false, ""},
                 {"zero-crossings", "9999999", true, "9999999"},
                 {"zero-crossings", "10000000", false, ""},
                 {"noise.seed", "999999", true, "999999"},
                 {"noise.seed", "1000000", false, ""},
                 {"rank", "range", true, "range"},
                 {"kernel", "1 0 -1; 2 0 -2; 1 0 -1", true, ""},
                 {"kernel", "1 2; 3", false, ""},
                 {"canny.sigma", "1.4", true, "1.4"},
                 {"canny.sigma", "0.5", true, "0.5"},
                 {"canny.sigma", "3", true, "3.0"},
                 {"canny.sigma", "0.46", false, ""},
                 {"canny.sigma", "3.04", false, ""},
                 {"canny.sigma", "nan", false, ""},
                 {"canny.sigma", "0x1p0", false, ""},
                 {"canny.low", "1500", true, "1500"},
                 {"canny.low", "1501", false, ""},
             })
            QTest::addRow("%s %s", field, text) << field << text << reads << written;
    }
    void text_reads_back() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(QString, written);
        const Description* row = lab_field(field.toStdString());
        if (!row) row = pipeline_field(field.toStdString());
        QVERIFY(row);
        std::string why;
        const std::optional<Value> value = from_text(*row, text.toStdString(), &why);
        QCOMPARE(value.has_value(), reads);
        if (!value) return;
        QVERIFY(fits(*row, *value));
        if (!written.isEmpty())
            QCOMPARE(QString::fromStdString(setup_fields::text(*row, *value)), written);
        // What text() writes reads back as the same value.
        QCOMPARE(from_text(*row, setup_fields::text(*row, *value)), value);
    }

    void value_names_come_from_the_choices() {
        QCOMPARE(value_name(*lab_field("mapping")), std::string("abs|clamp|offset|stretch"));
        QCOMPARE(value_name(*lab_field("noise.kind")), std::string("gaussian:SIGMA|salt:PERCENT"));
        QCOMPARE(value_name(*lab_field("divisor")), std::string("N"));
    }
};

QTEST_APPLESS_MAIN(TestSetupFields)
#include "tst_setup_fields.moc"

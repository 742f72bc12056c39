// The setup file as the fields' table writes and reads it: every preset comes back as itself,
// files written before a field existed still open, and each kind of wrong field is told in
// exactly the words it always was.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <map>

#include "presets.h"
#include "setup_file.h"

namespace {

// Gives the saved sobel preset with exactly one field changed, so that a reader can only object to
// that field. An undefined value takes the key out instead of setting it. With a group, the key is
// looked for inside that nested object: with("seed", -5, "noise") changes noise.seed and leaves
// the top level alone.
QByteArray with(const char* field, const QJsonValue& value, const char* group = nullptr) {
    QJsonObject o =
        QJsonDocument::fromJson(setup_file::to_json(kernels::preset_named("sobel")->setup))
            .object();
    if (group) {
        QJsonObject g = o[group].toObject();
        // Removing returns nothing while assigning returns a reference, so the cast to void gives
        // both arms of the conditional the same type.
        value.isUndefined() ? g.remove(field) : void(g[field] = value);
        // toObject() hands out a copy, so the changed group must be put back or the file would
        // keep its old values.
        o[group] = g;
    } else {
        value.isUndefined() ? o.remove(field) : void(o[field] = value);
    }
    return QJsonDocument(o).toJson();
}

// The same for the pipeline's default setup, but the field is always one inside the "canny" group;
// the keys at the top level stay as written.
QByteArray canny_with(const char* field, const QJsonValue& value) {
    QJsonObject o = QJsonDocument::fromJson(setup_file::to_json(kernels::CannySetup{})).object();
    QJsonObject g = o["canny"].toObject();
    value.isUndefined() ? g.remove(field) : void(g[field] = value);
    o["canny"] = g;
    return QJsonDocument(o).toJson();
}

}  // namespace

// Qt Test runs the private slots. A slot whose name ends in _data fills a table first, and the
// slot of the same name without the ending then runs once for each row.
class TestSetupFile : public QObject {
    Q_OBJECT

private slots:
    void every_preset_comes_back() {
        for (const kernels::Preset& preset : kernels::presets()) {
            for (const bool otsu : {false, true}) {
                kernels::Setup s = preset.setup;
                if (otsu) {
                    // The threshold word "otsu" reads back as 128 with the flag set, as
                    // an_earlier_file_opens also expects, so the setup compared here must carry
                    // that same number.
                    s.threshold = 128;
                    s.otsu = true;
                }
                QString reason;
                const auto read = setup_file::from_json(setup_file::to_json(s), &reason);
                // A failed QVERIFY2 leaves the slot at once, so the next line dereferences the
                // result only when there is one.
                QVERIFY2(read, qPrintable(QString(preset.name) + ": " + reason));
                QVERIFY2(*read == s, preset.name);
            }
        }
        // The second and third setups differ in each of their three numbers, so a reader that
        // filled one of them with a fixed default would fail on at least one setup.
        for (const kernels::CannySetup& s : {kernels::CannySetup{}, kernels::CannySetup{5, 1, 1500},
                                             kernels::CannySetup{30, 7, 9}}) {
            QString reason;
            const auto read = setup_file::canny_from_json(setup_file::to_json(s), &reason);
            QVERIFY2(read && *read == s, qPrintable(reason));
        }
    }

    // A file from before the rank, the zero crossings and the response, as it was written then.
    void an_earlier_file_opens() {
        // Kept as literal text, not made with to_json, so that a change in the writer cannot bring
        // this file up to date and hide a reader that no longer accepts it.
        const QByteArray earlier = R"({
    "border": "replicate",
    "direction": false,
    "divisor": 1,
    "edgelab-setup": 1,
    "g-from": "panes",
    "kernel": {"anchor": [1, 1], "height": 3, "weights": [-1, 0, 1, -2, 0, 2, -1, 0, 1],
               "width": 3},
    "kernel-y": {"anchor": [1, 1], "height": 3, "weights": [-1, -2, -1, 0, 0, 0, 1, 2, 1],
                 "width": 3},
    "magnitude": "sum",
    "mapping": "abs",
    "noise": {"amount": 0, "kind": "none", "seed": 1},
    "rounding": "zero",
    "start": 0,
    "threshold": "otsu"
})";
        QString reason;
        const auto read = setup_file::from_json(earlier, &reason);
        QVERIFY2(read, qPrintable(reason));
        kernels::Setup sobel = kernels::preset_named("sobel")->setup;
        sobel.threshold = 128;
        sobel.otsu = true;
        // Equality covers the whole setup, so the fields absent from the file must also come out
        // with the values the sobel preset has.
        QVERIFY(*read == sobel);
    }

    void wrong_fields_are_told_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("canny");
        QTest::addColumn<QString>("reason");
        // Undefined is not null: the helpers drop the key for it, whereas null would be written to
        // the file, and null is a valid threshold.
        const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
        QTest::newRow("no divisor")
            << with("divisor", gone) << false << "the field “divisor” is missing";
        QTest::newRow("a divisor of 1.5")
            << with("divisor", 1.5) << false << "the field “divisor” holds 1.5, not a whole number";
        QTest::newRow("a choice that is none")
            << with("mapping", "wrap") << false << "the field “mapping” has no choice “wrap”";
        // The value is told as the file has it: a word stands in quotation marks, a number without
        // them.
        QTest::newRow("a choice that is a number")
            << with("border", 3) << false << "the field “border” has no choice 3";
        QTest::newRow("a rank that is none")
            << with("rank", "mean") << false << "the field “rank” has no choice “mean”";
        QTest::newRow("direction 1")
            << with("direction", 1) << false << "the field “direction” holds 1, not true or false";
        QTest::newRow("response \"yes\"") << with("response", "yes") << false
                                          << "the field “response” holds “yes”, not true or false";
        QTest::newRow("threshold \"abc\"")
            << with("threshold", "abc") << false
            << "the field “threshold” holds “abc”, not a whole number, “otsu” or null";
        // Null may stand for the threshold, but leaving the key out is still an error.
        QTest::newRow("no threshold")
            << with("threshold", gone) << false << "the field “threshold” is missing";
        // Without a group argument the whole "noise" object is replaced by the number.
        QTest::newRow("noise not a group")
            << with("noise", 3) << false << "the field “noise” holds 3, not a group of fields";
        QTest::newRow("no noise kind")
            << with("kind", gone, "noise") << false << "the field “kind” is missing";
        // -5 is a whole number and so has the right type; it is the range that refuses it, in a
        // sentence of different form from the type errors.
        QTest::newRow("a seed below 0")
            << with("seed", -5, "noise") << false << "the seed -5 is outside 0 … 999999";
        // An older file may lack this field, yet when it is present its value is still checked.
        QTest::newRow("zero crossings of 0.5")
            << with("zero-crossings", 0.5) << false
            << "the field “zero-crossings” holds 0.5, not a whole number";
        // The first wrong field in the order of reading is the one told.
        QJsonObject two = QJsonDocument::fromJson(with("divisor", "x")).object();
        // with() changes one field only, so the second wrong one is set by hand.
        two["rounding"] = "up";
        QTest::newRow("two wrong fields") << QJsonDocument(two).toJson() << false
                                          << "the field “divisor” holds “x”, not a whole number";
        QTest::newRow("σ a word") << canny_with("sigma", "wide") << true
                                  << "the field “sigma” holds “wide”, not a number";
        QTest::newRow("no low") << canny_with("low", gone) << true << "the field “low” is missing";
        // When the group itself is missing, the group is named and not the fields inside it.
        QTest::newRow("no pipeline group")
            << QByteArray(R"({"edgelab-setup": 1})") << true << "the field “canny” is missing";
    }
    void wrong_fields_are_told() {
        QFETCH(QByteArray, json);
        QFETCH(bool, canny);
        QFETCH(QString, reason);
        QString told;
        // The two readers return different optional types, so each arm is reduced to a bool before
        // the conditional joins them.
        const bool read = canny ? setup_file::canny_from_json(json, &told).has_value()
                                : setup_file::from_json(json, &told).has_value();
        QVERIFY(!read);
        QCOMPARE(told, reason);
    }

    // A file of one kind's setup read as another's says whose it is and what opens it, rather
    // than naming a field it lacks; a file of no kind's still names the field.
    void a_file_of_another_kind_is_told_so_data() {
        QTest::addColumn<QString>("read_as");
        QTest::addColumn<QString>("file_of");
        QTest::addColumn<QString>("reason");
        const QString lab = "the kernel lab", canny = "the edge pipeline",
                      corners = "the corners window";
        // Takes the kind the file holds, then the kind it was read as, then the option for the
        // file's own kind, which appears twice. told(canny, lab, "canny") gives "it is a setup of
        // the edge pipeline, not of the kernel lab; open it with --canny or --export canny".
        const auto told = [](const QString& is, const QString& not_of, const char* key) {
            return QStringLiteral(
                       "it is a setup of %1, not of %2; open it with --%3 or --export %3")
                .arg(is, not_of, QLatin1String(key));
        };
        QTest::newRow("a pipeline's as a lab's") << "lab"
                                                 << "canny" << told(canny, lab, "canny");
        QTest::newRow("corners' as a lab's") << "lab"
                                             << "corners" << told(corners, lab, "corners");
        QTest::newRow("a lab's as a pipeline's") << "canny"
                                                 << "lab" << told(lab, canny, "lab");
        QTest::newRow("corners' as a pipeline's") << "canny"
                                                  << "corners" << told(corners, canny, "corners");
        QTest::newRow("a lab's as corners'") << "corners"
                                             << "lab" << told(lab, corners, "lab");
        QTest::newRow("a pipeline's as corners'") << "corners"
                                                  << "canny" << told(canny, corners, "canny");
        QTest::newRow("none's as a lab's") << "lab"
                                           << "none"
                                           << "the field “kernel” is missing";
        QTest::newRow("none's as corners'") << "corners"
                                            << "none"
                                            << "the field “corners” is missing";
    }
    void a_file_of_another_kind_is_told_so() {
        QFETCH(QString, read_as);
        QFETCH(QString, file_of);
        QFETCH(QString, reason);
        const std::map<QString, const setup_fields::Schema*> schemas = {
            {"lab", &setup_fields::lab_schema()},
            {"canny", &setup_fields::pipeline_schema()},
            {"corners", &setup_fields::corners_schema()}};
        // "none" is not a key of the map and at() would throw on it, so it is handled before any
        // lookup.
        const QByteArray json =
            file_of == "none"
                ? QByteArray(R"({"edgelab-setup": 1, "picture": "dot"})")
                : setup_file::to_json(*schemas.at(file_of), schemas.at(file_of)->fresh());
        QString told;
        QVERIFY(!setup_file::from_json(*schemas.at(read_as), json, &told));
        QCOMPARE(told, reason);
        // The lab's and the pipeline's own readers tell it alike.
        QString typed;
        if (read_as == "lab") QVERIFY(!setup_file::from_json(json, &typed));
        if (read_as == "canny") QVERIFY(!setup_file::canny_from_json(json, &typed));
        // No typed reader is called for corners, so typed is still empty there and is not
        // compared.
        if (read_as != "corners") QCOMPARE(typed, reason);
    }
};

// This main creates no application object; the slots here only convert and compare data and need
// no event loop.
QTEST_APPLESS_MAIN(TestSetupFile)
#include "tst_setup_file.moc"

// The command line's one table of options, read by the parser itself (no process): each refusal
// the rows derive, in its exact words and with or without the usage after it; every field's
// option setting the field it names; the help, the manual page and the completion naming the
// same options with the same choices.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "command_line.h"
#include "fixtures.h"
#include "messages.h"
#include "presets.h"
#include "setup_fields.h"
#include "window_kinds.h"

using command_line::Request;

namespace {

// The parser expects the program's name first, as in a real argument list, so the tests write only
// what follows it.
Request parsed(const QStringList& arguments) {
    return command_line::parse(QStringList{"edgelab"} + arguments);
}

// The kinds with a setup of their own as the table lists them, each as `form` names it: "lab or
// canny", so that a kind added changes what these refusals say, and nothing else.
QString setup_kinds(const QString& form = QStringLiteral("%1")) {
    // With the form "--export %1" a kind whose key is lab gives "--export lab". The parser's own
    // listed() joins the names, so the commas and the "or" are not spelt a second time here.
    QStringList keys;
    for (const WindowKind& kind : window_kinds())
        if (kind.setup_schema) keys << form.arg(QLatin1String(kind.key));
    return command_line::listed(keys);
}

// The lab's options of a request laid over `s`, as the lab's row lays them.
void lab_options(const Request& request, kernels::Setup& s) {
    // Starts from the values `s` already has, so a field no option names keeps its value. The
    // changes are laid over them, and only then is the whole written back into `s`.
    setup_fields::Values values = setup_fields::lab_schema().values(s);
    request.setup_changes(values);
    setup_fields::lab_schema().apply(values, s);
}

// Each option the help prints, with its value as the help names it.
std::map<QString, QString> help_options() {
    // Keyed by the name without dashes, so --divisor is "divisor" and -k is "k". The value is what
    // stands between the angle brackets, empty for an option that takes none.
    std::map<QString, QString> options;
    // A one-letter option (--k) Qt prints with one dash: "-k <K>".
    const QRegularExpression line(
        QStringLiteral("^  (?:-[a-z?], )?(?:--([a-z-]+)|-([a-z]))(?: <([^>]+)>)?"),
        QRegularExpression::MultilineOption);
    // The value column may wrap a long value onto the next line: joined first.
    QString help = parsed({"--help"}).help;
    // A value broken as "<abs|clamp|", its description, then "offset|stretch>" on the next line
    // becomes "<abs|clamp|offset|stretch>". The description between the halves is dropped, and one
    // break is joined, not two.
    help.replace(QRegularExpression(QStringLiteral("(<[^>\n ]*) +[^\n]*\n  ([^ >]*>)")),
                 QStringLiteral("\\1\\2"));
    for (auto match = line.globalMatch(help); match.hasNext();) {
        const auto m = match.next();
        // Group 1 is a long name and group 2 a one-letter one; a match fills one of them. The
        // short form before a long name, as in "-h, --help", is passed over and not kept.
        options[m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)] = m.captured(3);
    }
    return options;
}

}  // namespace

// The parser is called directly, so a refusal is read from the Request it returns and not from a
// program's output. Help, manual and completion are held to one another through help_options(),
// while the completion test alone starts a process, bash.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    // One row for each refusal. `told` is the beginning of the message the parser must give, and
    // `usage` whether the usage line is to follow it.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("usage");  // whether the usage follows
        // These beginnings are acceptable by themselves, so the options a row adds are what is
        // refused. The sheet already has its --out, or its rows would be told that the file is
        // missing.
        const QStringList lab{"--export", "lab"};
        const QStringList canny{"--export", "canny"};
        const QStringList sheet{"--worksheet", "sobel", "--out", "x.pdf"};
        // A row's members stand in the order of the test's columns, after its name. The strings
        // are built as the list is, so the rows that call setup_kinds() follow the table of kinds.
        struct Case {
            const char* name;
            QStringList arguments;
            QString told;
            bool usage;
        };
        // The type of the list is named because nested braces alone give the loop nothing to
        // deduce. Several rows sit just past a limit: threshold 256 where 255 is the most, noise
        // 51 after 50, σ 3.05 after 3.0. "low above high" gives only --low 90, so the 50 it is
        // held against is the pipeline's own default.
        for (const Case& c : std::initializer_list<Case>{
                 // Where an option does not go.
                 {"a lab option with a designed export",
                  {"--export", "sobel", "--divisor", "2"},
                  "the lab's options go with --export lab",
                  true},
                 {"a lab option with the windows",
                  {"--threshold", "otsu"},
                  "the lab's options go with --export lab",
                  true},
                 {"a pipeline option with the lab", lab + QStringList{"--low", "3"},
                  "--sigma, --low and --high go with --export canny", true},
                 {"the lines with the windows",
                  {"--hough"},
                  "--hough, --votes and --lines go with --export canny",
                  true},
                 {"the lines with the lab", lab + QStringList{"--hough"},
                  "--hough, --votes and --lines go with --export canny", true},
                 {"a line's votes with the lab", lab + QStringList{"--votes", "9"},
                  "--hough, --votes and --lines go with --export canny", true},
                 {"the lines kept with a designed export",
                  {"--export", "sobel", "--lines", "3"},
                  "--hough, --votes and --lines go with --export canny",
                  true},
                 {"no line kept", canny + QStringList{"--hough", "--lines", "0"},
                  "--lines takes a whole number from 1 to 100", false},
                 {"a line of no votes", canny + QStringList{"--hough", "--votes", "0"},
                  "--votes takes a whole number from 1 to 1000000", false},
                 // The least votes and the most lines choose among lines there are not.
                 {"a line's votes without the lines", canny + QStringList{"--votes", "9"},
                  "--votes and --lines choose among the straight lines: they go with --hough",
                  false},
                 {"the lines kept without the lines", canny + QStringList{"--lines", "3"},
                  "--votes and --lines choose among the straight lines: they go with --hough",
                  false},
                 {"a sheet's lines kept without the lines",
                  {"--worksheet", "canny", "--out", "x.pdf", "--lines", "3", "--votes", "2"},
                  "--votes and --lines choose among the straight lines: they go with --hough",
                  false},
                 {"--zoom with an export",
                  {"--export", "sobel", "--zoom", "2"},
                  "--zoom goes with the windows, not with --export or --worksheet",
                  true},
                 {"--pixels with an export",
                  {"--export", "sobel", "--pixels", "3"},
                  "--pixels goes with --worksheet",
                  true},
                 {"--fit with a designed export",
                  {"--export", "sobel", "--fit"},
                  "--fit goes with --export or --worksheet of " + setup_kinds(),
                  true},
                 {"--setup with a designed export",
                  {"--export", "mean", "--setup", "s.json"},
                  "--setup goes with --lab, --canny or --corners, or --export or --worksheet "
                  "of " +
                      setup_kinds(),
                  true},
                 {"--save-setup with the windows",
                  {"--lab", "--save-setup", "s.json"},
                  "--save-setup goes with " + setup_kinds("--export %1"),
                  true},
                 {"--explain with a sheet", sheet + QStringList{"--explain", "g:1,1"},
                  "--explain goes with --export", true},
                 {"--explain with the windows",
                  {"--explain", "g:1,1"},
                  "--out and --explain need --export",
                  true},
                 {"--out with the windows",
                  {"--out", "x"},
                  "--out and --explain need --export",
                  true},
                 {"a list with an export",
                  {"--list-kernels", "--export", "sobel"},
                  "--list-kernels stands alone",
                  true},
                 {"--lab with an export",
                  {"--lab", "--export", "sobel"},
                  "--lab opens its window: it goes with neither --export nor --worksheet",
                  true},
                 {"--canny with a sheet", sheet + QStringList{"--canny"},
                  "--canny opens its window: it goes with neither --export nor --worksheet", true},
                 // What an option needs or excludes.
                 {"an export and a sheet",
                  {"--export", "sobel", "--worksheet", "sobel"},
                  "--export and --worksheet go one at a time",
                  true},
                 {"a sheet with no file",
                  {"--worksheet", "sobel"},
                  "--worksheet needs --out FILE.pdf",
                  true},
                 {"the pipeline and the lab",
                  {"--canny", "--lab"},
                  "--canny opens the edge pipeline and --lab the kernel lab: give one",
                  true},
                 {"the corners and the lab",
                  {"--lab", "--corners"},
                  "--corners opens the corners and --lab a window of its own: give one",
                  true},
                 {"the corners and the pipeline",
                  {"--corners", "--canny"},
                  "--corners opens the corners and --canny a window of its own: give one",
                  true},
                 {"an anchor alone", lab + QStringList{"--anchor", "0,0"},
                  "--anchor goes with --kernel or --kernel-y", false},
                 {"a size alone", lab + QStringList{"--size", "3x3"}, "--size goes with --rank",
                  false},
                 {"a size and a kernel",
                  lab + QStringList{"--rank", "min", "--size", "3x3", "--kernel-y", "1"},
                  "--size and --kernel both give the neighbourhood: give one", false},
                 {"a rank with a rounding",
                  lab + QStringList{"--rank", "min", "--rounding", "zero"},
                  "--rounding goes with a weighted sum; a rank filter's value is a byte already",
                  false},
                 {"an empty picture",
                  {"--picture="},
                  "--picture needs a picture file or a "
                  "pattern's name",
                  true},
                 {"an empty setup to save", lab + QStringList{"--save-setup", ""},
                  "--save-setup needs a file name", true},
                 // Wrong values, in words made from the fields' rows.
                 {"a divisor of 0", lab + QStringList{"--divisor", "0"},
                  "--divisor takes a whole number from 1 to 9999", false},
                 {"a mapping that is none", lab + QStringList{"--map", "wrap"},
                  "--map takes abs, clamp, offset or stretch", false},
                 {"a border that is none", lab + QStringList{"--border", "mirror"},
                  "--border takes white, black, replicate, reflect, wrap or undrawn", false},
                 {"a threshold past 255", lab + QStringList{"--threshold", "256"},
                  "--threshold takes a whole number from 0 to 255, or otsu", false},
                 {"no noise", lab + QStringList{"--noise", "none:3"},
                  "--noise takes gaussian:SIGMA or salt:PERCENT, from 0 to 50", false},
                 {"noise without its amount", lab + QStringList{"--noise", "salt"},
                  "--noise takes gaussian:SIGMA or salt:PERCENT, from 0 to 50", false},
                 {"noise of 51", lab + QStringList{"--noise", "gaussian:51"},
                  "--noise takes gaussian:SIGMA or salt:PERCENT, from 0 to 50", false},
                 {"a seed past the lab's", sheet + QStringList{"--seed", "1000000"},
                  "--seed takes a whole number from 0 to 999999", false},
                 {"a rank that is none", lab + QStringList{"--rank", "mode"},
                  "--rank takes median, min, max or range", false},
                 {"zero crossings below 0", lab + QStringList{"--zero-crossings", "-3"},
                  "--zero-crossings takes a whole number from 0 to 9999999", false},
                 {"a ragged kernel", lab + QStringList{"--kernel", "1 2; 3"},
                  "--kernel: the rows of the kernel differ in length", false},
                 {"σ past 3", canny + QStringList{"--sigma", "3.05"},
                  "--sigma takes a number from 0.5 to 3.0, as in 1.4", false},
                 {"low a word", canny + QStringList{"--low", "many"},
                  "--low takes a whole number from 1 to 1500", false},
                 {"low above high", canny + QStringList{"--low", "90"},
                  "low (90) must be below high (50)", false},
                 {"a language that is none", {"--lang", "de"}, "--lang takes fa or en", true},
                 {"a zoom of 4", {"--zoom", "4"}, "--zoom takes 1, 2, 3 or fit", true},
                 {"an unknown preset", lab + QStringList{"--preset", "blur"},
                  "unknown preset “blur”; --list-kernels lists them", false},
                 {"an unknown operation",
                  {"--export", "blur", "--fit"},
                  "unknown operation “blur”; use one of ordinary, roberts, sobel, mean, lab, canny",
                  true},
             })
            QTest::newRow(c.name) << c.arguments << c.told << c.usage;
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QFETCH(bool, usage);
        const Request request = parsed(arguments);
        // Checked before the words, so arguments that are wrongly accepted fail here and not as a
        // puzzling empty message.
        QCOMPARE(request.kind, Request::Usage);
        // Only the beginning is compared: a message may go on after `told`, so words added at its
        // end do not fail the row.
        QVERIFY2(request.error.startsWith(told), qPrintable(request.error));
        QCOMPARE(request.usage_line, usage);
    }

    // Every option a field's row names sets that field to the value its text stands for.
    void every_fields_option_sets_its_field() {
        // A setup meant to differ from the defaults in every field that has an option. A new field
        // needs a value of its own here, or the check on its fallback below fails and names it.
        kernels::Setup varied = kernels::preset_named("laplacian-4")->setup;
        varied.divisor = 3;
        varied.rounding = kernels::Rounding::Nearest;
        varied.mapping = kernels::Mapping::Offset;
        varied.magnitude = kernels::Magnitude::Euclid;
        varied.g_from = kernels::GFrom::Sums;
        varied.border = kernels::Border::Wrap;
        varied.noise = {kernels::NoiseKind::Gaussian, 9, 77};
        varied.threshold = 128;
        varied.otsu = true;
        varied.rank = kernels::Rank::Max;
        varied.zero_crossings = 40;
        varied.direction = varied.response = true;
        // The laplacian preset supplies the first kernel and sobel's second one fills `y`, so the
        // options for the second kernel have something to set.
        varied.y = kernels::preset_named("sobel")->setup.y;
        int tried = 0;
        for (const setup_fields::LabField& field : setup_fields::lab_fields()) {
            // A field with an option but no help text is not tried by itself, yet it still gives
            // its part to the value built below. An option shared by several fields can so be
            // tried once, through the field that carries the help.
            if (!field.option || !field.help) continue;
            // A field at its default here would pass whatever its option did.
            QVERIFY2(field.get(varied) != field.fallback, field.key);
            // Fields sharing an option are given their parts together.
            QStringList value;
            // The string_view makes this a comparison of the letters; two plain C strings would be
            // compared by address. The parts are collected in the order of the table, which must
            // therefore be the order the option expects.
            for (const setup_fields::LabField& part : setup_fields::lab_fields())
                if (part.option && std::string_view(part.option) == field.option)
                    value << QString::fromStdString(setup_fields::text(part, part.get(varied)));
            QStringList arguments{"--export", "lab", "--" + QLatin1String(field.option)};
            // A truth field's option is a bare flag, and a word after it would be a stray
            // argument. Other values are joined with colons, the form --noise takes in
            // gaussian:SIGMA.
            if (field.kind != setup_fields::Kind::Truth) arguments << value.join(':');
            const Request request = parsed(arguments);
            QVERIFY2(request.kind == Request::Export, qPrintable(request.error));
            // A fresh setup for each option, so a value set by an earlier one cannot make this one
            // pass.
            kernels::Setup s;
            lab_options(request, s);
            // Only the field under trial is compared, as the rest of `s` is still at its defaults
            // while `varied` is not.
            QVERIFY2(field.get(s) == field.get(varied), field.option);
            ++tried;
        }
        // Guards the loop itself: if the table lost its options, every field would be skipped and
        // the test would pass with nothing tried.
        QVERIFY(tried > 10);
        for (const setup_fields::PipelineField& field : setup_fields::pipeline_fields()) {
            // Each option is given with the others at their defaults, and a low that is not below
            // high is refused. So the low wanted here must stay under the default high of 50, and
            // the high wanted must stay over the default low.
            const kernels::CannySetup wanted{22, 10, 40, true, 30, 4};
            QVERIFY2(field.get(wanted) != field.fallback, field.key);
            QStringList arguments{"--export", "canny", "--" + QLatin1String(field.option)};
            // The lines' votes and number go with the lines.
            if (std::string_view(field.key) == "votes" || std::string_view(field.key) == "lines")
                arguments.insert(2, "--hough");
            // text() writes the value as the command line takes it, which need not be the number
            // stored: σ is typed with a decimal point, as in 1.4.
            if (field.kind != setup_fields::Kind::Truth)
                arguments << QString::fromStdString(setup_fields::text(field, field.get(wanted)));
            const Request request = parsed(arguments);
            QVERIFY2(request.kind == Request::Export, qPrintable(request.error));
            // The schema builds the typed setup from the request's values, so this covers the way
            // from the option's text to the struct the pipeline is run with.
            QCOMPARE(field.get(setup_fields::pipeline_schema().setup(request.setup_values)),
                     field.get(wanted));
        }
    }

    // A bare --zero-crossings stands for 0; --lang and --zoom are found by the same scan.
    void one_scan_reads_every_option() {
        // Here the option stands last, with no word after it to be taken for its value.
        const Request bare = parsed({"--export", "lab", "--preset", "log-5", "--zero-crossings"});
        QCOMPARE(bare.kind, Request::Export);
        kernels::Setup s;
        lab_options(bare, s);
        // The optional tells a threshold of 0 from none at all, so an option that was read and
        // then dropped would fail here.
        QCOMPARE(s.zero_crossings, std::optional<int>(0));
        // Now another option follows. If the bare option took "--preset" for its value, the
        // preset's name would be left over and `preset` would not be laplacian-8.
        const Request before =
            parsed({"--export", "lab", "--zero-crossings", "--preset", "laplacian-8"});
        QCOMPARE(before.preset, QStringLiteral("laplacian-8"));
        QCOMPARE(command_line::language({"edgelab", "--picture", "--lang", "fa"}),
                 QStringLiteral(""));  // "--lang" there is --picture's value
        // The scan works with or without the program's name in front, as these calls and the one
        // before show.
        QCOMPARE(command_line::language({"--export", "sobel", "--lang", "fa"}),
                 QStringLiteral("fa"));
        // The language is found although another argument on the line is unknown, so it does not
        // depend on the whole line being accepted.
        QCOMPARE(command_line::language({"--lang=en", "--bogus"}), QStringLiteral("en"));
        QCOMPARE(command_line::zoom({"--zoom", "fit"}), command_line::ZoomToFit);
        QCOMPARE(command_line::zoom({"--zoom=3"}), 3);
        // A zoom that is not offered reads as 0, the same as no zoom; the refusal with its words
        // comes from parse(), as the row "a zoom of 4" checks. In the next line "--zoom" is the
        // value of --out and so is not an option.
        QCOMPARE(command_line::zoom({"--zoom", "4"}), 0);
        QCOMPARE(command_line::zoom({"--out", "--zoom"}), 0);
    }

    // Every kind's setup file is its schema's: written from the values, read back by the row as
    // the command line reads it, byte for byte what the typed writers write; and no kind's
    // file is taken for another's.
    void a_kinds_setup_file_is_its_schemas() {
        QTemporaryDir dir;
        // Values away from the defaults for the lab and the pipeline. A kind not named here is
        // saved with its schema's fresh values, so a new kind is covered without a change to this
        // map.
        const std::map<QString, setup_fields::Values> varied = {
            {"lab", setup_fields::lab_schema().values(kernels::preset_named("log-5")->setup)},
            {"canny", setup_fields::pipeline_schema().values({22, 10, 40})}};
        std::vector<std::pair<const WindowKind*, QString>> saved;
        for (const WindowKind& kind : window_kinds()) {
            if (!kind.setup_schema) continue;
            const setup_fields::Schema& schema = *kind.setup_schema;
            const auto found = varied.find(kind.key);
            const setup_fields::Values values =
                found != varied.end() ? found->second : schema.fresh();
            const QString path = dir.filePath(QLatin1String(kind.key) + ".json");
            QString error;
            QVERIFY2(setup_file::save(schema, values, path, &error), qPrintable(error));
            // A kind may have a reader of its own; the others go through the general one with
            // their schema. The choice is made the same way in the crosswise check below.
            const auto opened =
                kind.open_setup ? kind.open_setup(path) : setup_file::open(path, schema);
            QVERIFY2(opened.values, qPrintable(opened.error));
            QVERIFY(*opened.values == values);
            // The address of the row is kept past this loop and later compared to tell the kinds
            // apart. That relies on window_kinds() giving a list that lives on, not a fresh copy
            // at each call.
            saved.emplace_back(&kind, path);
        }
        // The left side writes the values through the schema, the right turns them into the typed
        // setup first. Equal bytes mean that no field is lost or altered on the way through the
        // struct.
        QCOMPARE(setup_file::to_json(setup_fields::lab_schema(), varied.at("lab")),
                 setup_file::to_json(setup_fields::lab_schema().setup(varied.at("lab"))));
        QCOMPARE(setup_file::to_json(setup_fields::pipeline_schema(), varied.at("canny")),
                 setup_file::to_json(setup_fields::pipeline_schema().setup(varied.at("canny"))));
        // With fewer than two files the loops below would have no pair to try and would pass
        // without a check.
        QVERIFY(saved.size() >= 2);
        // Each kind's reader is given every other kind's file, both ways round: two kinds make 2
        // openings, three make 6.
        for (const auto& [kind, _] : saved)
            for (const auto& [other, path] : saved) {
                if (kind == other) continue;
                const auto opened = kind->open_setup ? kind->open_setup(path)
                                                     : setup_file::open(path, *kind->setup_schema);
                // Having no values is not enough: the refusal must also carry a message, or the
                // user would be told nothing.
                QVERIFY2(!opened.values, qPrintable(QLatin1String(kind->key) + " took " + path));
                QVERIFY(!opened.error.isEmpty());
            }
    }

    // With no --hough, the least votes and the most lines go with a setup file whose lines are
    // on, and are refused with one whose lines are off; a file that cannot be read is told as
    // such.
    void the_lines_options_go_with_a_file_of_lines_data() {
        // Each row pairs a file's state with the options given beside it; `taken` is whether the
        // parser accepts the two together.
        QTest::addColumn<QString>("file");  // "on", "off", or "none": no such file
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("taken");
        QTest::newRow("votes, lines on") << "on" << QStringList{"--votes", "7"} << true;
        QTest::newRow("lines, lines on") << "on" << QStringList{"--lines", "3"} << true;
        QTest::newRow("votes, lines off") << "off" << QStringList{"--votes", "7"} << false;
        QTest::newRow("lines, lines off") << "off" << QStringList{"--lines", "3"} << false;
        // The option outweighs the file: --hough turns the lines on over a file that has them off,
        // and --lines is then accepted.
        QTest::newRow("lines off, --hough")
            << "off" << QStringList{"--hough", "--lines", "3"} << true;
        // Taken by the parser, because whether the lines are on cannot be known from a file that
        // is not there. The refusal about --hough would hide the real trouble.
        QTest::newRow("no file") << "none" << QStringList{"--lines", "3"} << true;
    }
    void the_lines_options_go_with_a_file_of_lines() {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = dir.filePath("pipeline.json");
        kernels::CannySetup setup;
        // The rest of the setup stays at its defaults, which the last two comparisons use as the
        // file's own votes and lines.
        setup.hough = file == "on";
        QString error;
        if (file != "none") QVERIFY2(setup_file::save(setup, path, &error), qPrintable(error));
        const Request request = parsed(QStringList{"--export", "canny", "--setup", path} + options);
        if (!taken) {
            QCOMPARE(request.kind, Request::Usage);
            // The words are the same as with no file at all, and here they are compared whole.
            QCOMPARE(request.error, QStringLiteral("--votes and --lines choose among the straight "
                                                   "lines: they go with --hough"));
            return;
        }
        QVERIFY2(request.kind == Request::Export, qPrintable(request.error));
        if (file == "none") {
            QVERIFY(!request.opened_setup.values);  // told as the export begins
            return;
        }
        // The request's values already hold the file with the options laid over it, so nothing is
        // merged here.
        const kernels::CannySetup read =
            setup_fields::pipeline_schema().setup(request.setup_values);
        // On by way of the file in the "on" rows, and by way of --hough in the "off" row that is
        // taken.
        QVERIFY(read.hough);
        // The option given wins and the other keeps what the file says: with --votes 7, votes is 7
        // and lines is still the file's.
        QCOMPARE(read.lines, options.contains("--lines") ? 3 : setup.lines);
        QCOMPARE(read.votes, options.contains("--votes") ? 7 : setup.votes);
    }

    // A worksheet's seed picks its pixels, and the lab's noise too.
    void a_sheets_seed() {
        // The one option has two destinations for a lab sheet: the request's own seed and the
        // noise seed of the setup. Both must be 12 below, or the sheet's pixels and its noise
        // would come from different numbers.
        const Request sobel = parsed({"--worksheet", "sobel", "--out", "x.pdf", "--seed", "9"});
        QCOMPARE(sobel.kind, Request::Worksheet);
        QCOMPARE(sobel.seed, 9u);
        const Request lab = parsed({"--worksheet", "lab", "--out", "x.pdf", "--seed", "12"});
        kernels::Setup s;
        lab_options(lab, s);
        QCOMPARE(lab.seed, 12u);
        QCOMPARE(s.noise.seed, 12u);
    }

    // The help lists each option the table holds, with its value's name.
    void the_help_is_the_table() {
        const std::map<QString, QString> help = help_options();
        for (const command_line::OptionHelp& option : command_line::option_help()) {
            const auto found = help.find(option.name);
            QVERIFY2(found != help.end(), qPrintable(option.name));
            QCOMPARE(found->second, option.value);
        }
        // Each option of the table was found above, so an equal count leaves no room for one that
        // the help prints and the table lacks. The 3 must change if the parser adds another option
        // of its own.
        QCOMPARE(help.size(), command_line::option_help().size() + 3);  // help, help-all, version
    }

    // The manual page describes every option the help prints, each choice option with the same
    // choices; the completion offers exactly those options and completes those choices.
    void the_manual_and_the_completion_are_the_help() {
        // The path is set by the build, as are the completion's and the program's below.
        QFile manual(QStringLiteral(MANUAL));
        QVERIFY(manual.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(manual.readAll());
        std::map<QString, QString> described;
        // Takes a line that begins with an option in bold: "*--divisor* _N_" gives the name
        // "divisor" and the rest "_N_". A short form before it, "*-h*, ", is passed over.
        const QRegularExpression head(QStringLiteral("^\\*(?:-[a-z]\\*, \\*)?--([a-z-]+)\\*(.*)$"),
                                      QRegularExpression::MultilineOption);
        for (auto match = head.globalMatch(page); match.hasNext();) {
            const auto m = match.next();
            described[m.captured(1)] = m.captured(2).trimmed();
        }
        // The pattern finds an option only at the beginning of a line, so the second one on a
        // shared line has to be added by hand.
        described["high"] = "_H_";  // described with --low on one line
        const std::map<QString, QString> help = help_options();
        QStringList in_help;
        for (const auto& [name, value] : help) {
            in_help << "--" + name;
            // Asked before described[name] is used, since operator[] would add a missing name to
            // the map without a word.
            QVERIFY2(described.count(name), qPrintable("the manual lacks --" + name));
            // A value of choices: the manual lists the same ones, in bold.
            if (QRegularExpression(QStringLiteral("^[a-z]+(\\|[a-z]+)+$")).match(value).hasMatch())
                QCOMPARE(described[name].remove('*'), value);
        }
        // The other direction. With the loop above it makes the two sets of names equal, so an
        // option removed from the program must leave the manual too.
        for (const auto& [name, _] : described)
            QVERIFY2(help.count(name), qPrintable("the manual describes --" + name));
        // The completion, run in bash as a shell would.
        QProcess bash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the program start without a display, should the completion run it.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        bash.setProcessEnvironment(environment);
        // Returns what the completion offers for the last of `words`. "complete" fills $0 and the
        // script's path is $1; after the shift the program and the words are left as COMP_WORDS.
        // For --lang and an empty word that is three entries, so COMP_CWORD is 2, the empty word
        // being completed.
        const auto offers = [&bash](const QStringList& words) {
            bash.start(QStringLiteral("bash"),
                       QStringList{"-c",
                                   "source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                   "COMP_CWORD=$(($# - 1)); _edgelab; "
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                   "complete", QStringLiteral(COMPLETION),
                                   QStringLiteral(EDGELAB_PROGRAM)} +
                           words);
            // The same QProcess is started again at each call, so one run has to end before the
            // next can begin.
            bash.waitForFinished(30000);
            // With nothing to offer, printf still prints one blank line, which is dropped here so
            // that the list comes back empty.
            QStringList offered =
                QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            offered.sort();
            return offered;
        };
        in_help.sort();
        // The two dashes alone must bring every option, with help, help-all and version among
        // them. Both lists are sorted, so the order in which the completion offers them is free.
        QCOMPARE(offers({"--"}), in_help);
        for (const auto& [name, value] : help) {
            // The same test for a list of choices as in the manual's loop; the two patterns must
            // stay alike for both to check the same options.
            if (!QRegularExpression(QStringLiteral("^[a-z]+(\\|[a-z]+)+$")).match(value).hasMatch())
                continue;
            QStringList choices = value.split('|');
            choices.sort();
            // The empty last word stands for the cursor after a space, where the option's value is
            // due, so all its choices are offered and none is filtered out by a beginning.
            QCOMPARE(offers({"--" + name, ""}), choices);
        }
    }
};

EDGELAB_TEST_MAIN(TestOptions)
#include "tst_options.moc"

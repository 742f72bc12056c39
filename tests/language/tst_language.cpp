// Persian and English: the designed captions never change; what edgelab adds speaks the chosen
// language, right to left in Persian, with the same numbers in either; --lang overrides the
// locale; and no text that edgelab adds lacks its Persian translation.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <set>

#include "edge_pipeline.h"
#include "explanation.h"
#include "fixtures.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "help.h"
#include "kernel_lab.h"
#include "language.h"
#include "menu_aid.h"
#include "picture_aids.h"
#include "picture_file.h"
#include "placement.h"
#include "presets.h"
#include "program_flow.h"
#include "results.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

// Every caption a window shows: its title, its labels and its buttons.
QStringList captions(QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (auto* label : window.findChildren<QLabel*>())
        if (!label->inherits("QTipLabel"))
            texts << label->text();  // a tool tip is not the window's
    for (auto* button : window.findChildren<QAbstractButton*>()) texts << button->text();
    return texts;
}

QStringList all_captions() {
    QStringList texts;
    const std::unique_ptr<Form> windows[] = {std::make_unique<Form1>(), std::make_unique<Form2>(),
                                             std::make_unique<Form3>(), std::make_unique<Form4>(),
                                             std::make_unique<Form5>()};
    for (const auto& window : windows) {
        window->Show();
        texts << captions(*window);
    }
    return texts;
}

bool has_persian(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

// Persian digits back to Latin ones, the isolates taken out, to compare numbers.
QString latin(QString text) {
    for (QChar& c : text)
        if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9) c = QChar('0' + c.unicode() - 0x06F0);
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
        else if (!digits.endsWith(' '))
            digits += ' ';
    return digits.simplified();
}

// (context, source) of every message in a Qt Linguist file, with whether it is translated.
std::map<std::pair<QString, QString>, bool> messages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    std::map<std::pair<QString, QString>, bool> found;
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
            found[{context, source}] = !unfinished && !xml.readElementText().isEmpty();
        }
    }
    return found;
}

struct Ran {
    int status;
    QString out;
};

Ran edgelab(const QStringList& arguments, const QString& lang) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.remove("LANGUAGE");
    environment.insert("LANG", lang);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EDGELAB_PROGRAM), arguments);
    if (!process.waitForFinished(60000)) qFatal("edgelab did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput())};
}

// Where the text engine lays `length` characters of `text` from `first` out otherwise than left
// to right, each after the one before it: empty when it does not.
QString laid_out_backwards(const QString& text, qsizetype first, qsizetype length) {
    QTextLayout layout(text, language::panel_font());
    layout.setTextOption(language::paragraph());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    double previous = -1e9;
    for (qsizetype i = first; i < first + length; ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c.category() == QChar::Other_Format) continue;  // no glyph to place
        // A word inside a formula keeps its own direction, isolated in it: "|right − this|".
        if (c.isLetter() && c.script() == QChar::Script_Arabic) continue;
        int at = int(i), after = int(i);
        const double lead = line.cursorToX(&at, QTextLine::Leading);
        const double trail = line.cursorToX(&after, QTextLine::Trailing);
        // A mark drawn into its neighbour (the Persian decimal point) takes no width of its own.
        if (trail < lead) return QString("“%1” is laid out right to left in “%2”").arg(c, text);
        if (lead < previous || (lead == previous && trail > lead))
            return QString("“%1” is out of order in “%2”").arg(c, text);
        previous = lead;
    }
    return {};
}

// Each formula in each line: an isolate of its own, or a run of numbers, Latin letters and signs
// outside any, between the Persian words and the sentence's stops (a bracket of the sentence's
// own is not the formula's), with an operator in it. The first laid out backwards, or empty.
QString first_backwards_formula(const QStringList& lines) {
    static const QString operators = QString::fromUtf8("=+−×/÷<>≤≥|√…→²");
    static const QString stops = QString::fromUtf8(":;,،؛·—()[]");
    for (const QString& line : lines) {
        std::vector<QString> formulas;
        std::vector<qsizetype> starts;
        int depth = 0;
        qsizetype start = -1;
        const auto close = [&](qsizetype end) {
            if (start < 0) return;
            const QString text = line.mid(start, end - start);
            if (std::any_of(text.begin(), text.end(),
                            [](QChar c) { return operators.contains(c); })) {
                formulas.push_back(text);
                starts.push_back(start);
            }
            start = -1;
        };
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            const bool opens = c.unicode() >= 0x2066 && c.unicode() <= 0x2068;
            if (depth == 0 && opens) close(i);  // an isolate is a formula of its own
            if (depth == 0 && !opens) {
                const bool word = (c.isLetter() && c.script() == QChar::Script_Arabic) ||
                                  stops.contains(c) || c.isSpace();
                if (word)
                    close(i);
                else if (start < 0)
                    start = i;
            }
            if (opens && depth++ == 0) start = i;
            if (c.unicode() == 0x2069 && depth > 0 && --depth == 0) close(i + 1);
        }
        close(line.size());
        for (std::size_t f = 0; f < formulas.size(); ++f)
            if (const QString fault = laid_out_backwards(line, starts[f], formulas[f].size());
                !fault.isEmpty())
                return fault;
    }
    return {};
}

// Every line the panel can show, in the language installed: the designed windows' panes at
// pixels that reach each special case (undrawn, outside, cut, not computed yet), the lab's presets
// with each pane and choice they can add, its rank filters, and the edge pipeline's stages.
QStringList every_panel_line() {
    std::set<QString> lines;
    const auto add = [&lines](const std::optional<Explanation>& e) {
        if (e)
            for (const QString& line : e->lines_with_parts()) lines.insert(line);
    };
    const QPoint points[] = {{0, 0},    {1, 1},    {40, 30},   {112, 112}, {113, 113},
                             {113, 57}, {225, 50}, {225, 225}, {30, 40},   {114, 112}};
    const QImage pictures[] = {picture::single_white(113, 113), picture::colour_noise(4),
                               picture::vertical_step(100)};

    const RunWindow windows[] = {runner<Form2>(), runner<Form3>(), runner<Form4>(),
                                 runner<Form5>()};
    for (const RunWindow& make : windows)
        for (const QImage& image : pictures) {
            const auto window = make(image);
            for (const Role role : {Role::Gx, Role::Gy, Role::G})
                for (const QPoint at : points) add(explain(*window, role, at.x(), at.y()));
        }
    Form4 idle;  // not run yet
    idle.Show();
    add(explain(idle, Role::G, 5, 5));

    std::vector<kernels::Setup> setups;
    for (const kernels::Preset& preset : kernels::presets()) {
        kernels::Setup s = preset.setup;
        s.threshold = 60;
        s.direction = s.pair();
        if (!s.pair() && !s.rank) s.zero_crossings = 10;
        s.response = !s.rank;
        setups.push_back(s);
        s.threshold.reset();
        s.border = kernels::Border(int(setups.size()) % 6);  // each border rule's note
        if (s.rank) s.x.weights[0] = 0;                      // a cell left out of the rank
        setups.push_back(s);
    }
    kernels::Setup sobel = kernels::preset_named("sobel")->setup;
    for (const kernels::Magnitude m : {kernels::Magnitude::Euclid, kernels::Magnitude::Max}) {
        sobel.magnitude = m;
        setups.push_back(sobel);
    }
    sobel.g_from = kernels::GFrom::Sums;
    setups.push_back(sobel);
    for (const kernels::Mapping m :
         {kernels::Mapping::Clamp, kernels::Mapping::Offset, kernels::Mapping::Stretch}) {
        kernels::Setup s = kernels::preset_named("laplacian-8")->setup;
        s.mapping = m;
        s.divisor = 3;
        s.rounding = kernels::Rounding::Nearest;
        setups.push_back(s);
    }
    for (const kernels::Rank rank :
         {kernels::Rank::Median, kernels::Rank::Min, kernels::Rank::Max, kernels::Rank::Range}) {
        kernels::Setup s = kernels::preset_named("median-3")->setup;
        s.rank = rank;
        s.threshold = 100;
        s.otsu = rank == kernels::Rank::Range;
        setups.push_back(s);
    }
    for (const kernels::Setup& s : setups)
        for (const QImage& image : pictures) {
            const auto results = Results::of_lab(s, image);
            for (const Role role : results->roles())
                for (const QPoint at : points) add(explain(*results, role, at.x(), at.y()));
        }

    for (const kernels::CannySetup& s : {kernels::CannySetup{}, kernels::CannySetup{8, 5, 30}})
        for (const QImage& image :
             {picture::colour_noise(4), picture::vertical_step(100), picture::ramp()}) {
            const auto results = Results::of_canny(s, image);
            for (const Role role : results->roles())
                for (int y : {50, 113})
                    for (int x = 0; x < 226; x += 5) add(explain(*results, role, x, y));
        }
    return {lines.begin(), lines.end()};
}

}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { language::uninstall(); }

    void the_designed_captions_never_change() {
        const QStringList english = all_captions();
        language::install("fa");
        QVERIFY(language::persian());
        QCOMPARE(all_captions(), english);
        QVERIFY(english.contains("Orginal Photo") && english.contains("Run"));
    }

    void what_edgelab_adds_speaks_the_language() {
        for (const bool persian : {true, false}) {
            language::install(persian ? "fa" : "en");
            ProgramFlow flow;
            ScriptedDialogs dialogs;
            Teacher teacher(flow, dialogs);
            flow.start();
            OperationWindow& window = *flow.operation();
            button(window, "Command1").click();

            const auto e = explain(window, Role::G, 40, 40);
            QCOMPARE(has_persian(e->lines().join(' ') + e->parts[0].lines().join(' ')), persian);
            const QString help = help::text(window.operation());
            QCOMPARE(has_persian(help), persian);
            QCOMPARE(help.contains("dir=\"rtl\""), persian);
            const auto menu = window.findChild<PictureAids*>()->context_menu(*window.source());
            QCOMPARE(has_persian(menu->actions().first()->text()), persian);
            QCOMPARE(menu->layoutDirection(), persian ? Qt::RightToLeft : Qt::LeftToRight);
            QTemporaryDir dir;
            QVERIFY(!teacher.pictures().open(dir.filePath("absent.png")));
            QCOMPARE(dialogs.errors.size(), 1);
            QCOMPARE(has_persian(dialogs.errors.first()), persian);
            QVERIFY(dialogs.errors.first().contains("absent.png"));
        }
    }

    // A Persian shortcut never underlines a letter's dots: its key stands in parentheses after
    // the label, the same Latin key as in English, so that Alt works on either keyboard.
    void persian_shortcuts_stand_apart() {
        QFile file(QStringLiteral(TRANSLATIONS));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        int checked = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("source")) source = xml.readElementText();
            if (xml.name() != QLatin1String("translation")) continue;
            const QString translation = xml.readElementText();
            const qsizetype amp = source.indexOf('&');
            if (amp < 0 || amp + 1 >= source.size() || source[amp + 1] == ' ') continue;
            const QString key = QStringLiteral("(&%1)").arg(source[amp + 1].toUpper());
            QVERIFY2(translation.contains(key), qPrintable(source + " → " + translation));
            QCOMPARE(translation.count('&'), 1);
            ++checked;
        }
        QVERIFY(checked >= 10);
    }

    // A formula inside Persian text is isolated left to right, in the help and the step lines.
    void persian_formulas_read_left_to_right() {
        language::install("fa");
        const QString help = help::text(Operation::Ordinary);
        QVERIFY(help.contains(language::ltr("|P(x + 1, y) − P(x, y)|")) ||
                help.contains(QStringLiteral("<pre dir=\"ltr\">")));
        const QString sobel = help::text(Operation::Sobel);
        QVERIFY(!sobel.contains(QChar(0x202A)));  // isolates, never the older embeddings
        const QString stages = help::pipeline();
        for (const char* formula : {"((R + G + B) / 3)", "√(Gx² + Gy²)"})
            QVERIFY2(stages.contains(language::ltr(QString::fromUtf8(formula))),
                     qPrintable(stages.left(600)));
        QCOMPARE(language::formulas_ltr("خاکستری ((R + G + B) / 3)."),
                 QString("خاکستری ") + language::ltr("((R + G + B) / 3)") + ".");
        QCOMPARE(language::formulas_ltr("<b>G</b> = |Gx| + |Gy|، بریده"),
                 QString("<b>G</b> ") + language::ltr("= |Gx| + |Gy|") + "، بریده");
    }

    // How the text engine really lays them out: every character of a formula inside Persian
    // text goes left to right, each after the one before it, its brackets unmirrored.
    void persian_formulas_are_laid_out_left_to_right_data() {
        QTest::addColumn<QString>("formula");
        QTest::newRow("a sum of products") << QString::fromUtf8("−۱ × ۴۶ + ۰ × ۴۱ + ۱ × ۳۷ = −۹");
        QTest::newRow("brackets at both ends") << QString("((R + G + B) / 3)");
        QTest::newRow("a magnitude") << QString::fromUtf8("|Gx| + |Gy| = |−۳| + |۴| = ۷");
        QTest::newRow("a range") << QString::fromUtf8("۰ … ۲۲۵");
    }
    void persian_formulas_are_laid_out_left_to_right() {
        QFETCH(QString, formula);
        language::install("fa");
        const QString before = QString::fromUtf8("جمع سطرها: ");
        const QString text = before + language::ltr(formula) + QString::fromUtf8(" پایان");
        const QString fault = laid_out_backwards(text, text.indexOf(formula), formula.size());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The same for every line the panel can show: each formula in it, wherever it stands in the
    // line, reads left to right, in the designed windows, the lab's presets with every pane
    // they can add, its rank filters, and the edge pipeline's stages.
    void every_panel_line_lays_its_formulas_out_left_to_right() {
        language::install("fa");
        const QString fault = first_backwards_formula(every_panel_line());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // No label, button or caption of the windows edgelab adds is cut, in either language: each
    // has at least the room its text asks for.
    void nothing_is_clipped() {
        for (const bool persian : {false, true}) {
            language::install(persian ? "fa" : "en");
            KernelLab lab;
            lab.use_preset("sobel");
            EdgePipeline pipeline;
            for (QWidget* window : std::initializer_list<QWidget*>{&lab, &pipeline}) {
                language::orient(*window);
                window->show();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                for (QWidget* w : window->findChildren<QWidget*>()) {
                    if (!w->isVisible()) continue;
                    auto* label = qobject_cast<QLabel*>(w);
                    if (!label && !qobject_cast<QAbstractButton*>(w)) continue;
                    if (label && (label->wordWrap() || label->text().isEmpty())) continue;
                    const QString text =
                        label ? label->text() : static_cast<QAbstractButton*>(w)->text();
                    QVERIFY2(w->width() >= w->sizeHint().width(),
                             qPrintable(QString("%1: “%2” needs %3 px, has %4")
                                            .arg(persian ? "fa" : "en", text)
                                            .arg(w->sizeHint().width())
                                            .arg(w->width())));
                }
            }
        }
    }

    // The menu: OK with nothing chosen says so beside the button, never in the designed
    // captions; each option tells its English meaning, in English in either language.
    void the_menu_says_what_it_needs() {
        language::install("fa");
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        flow.show_menu();
        Form1& menu = *flow.menu();
        const QStringList before = captions(menu);
        button(menu, "Command1").click();
        QCOMPARE(menu_aid::said(),
                 QCoreApplication::translate("help", "Choose an operation first."));
        QVERIFY(has_persian(menu_aid::said()));
        QCOMPARE(captions(menu), before);
        QVERIFY(menu.isVisible());
        for (const Operation operation :
             {Operation::Ordinary, Operation::Roberts, Operation::Sobel, Operation::Mean}) {
            const QString tip = flow.menu_option(operation)->toolTip();
            QVERIFY(!tip.isEmpty() && !has_persian(tip));
        }
        QVERIFY(flow.menu_option(Operation::Mean)->toolTip().contains("averaging"));
    }

    // An added window (a plot, the quiz, the help) opens beside its window, on the language's
    // side; with no room on either side, below it; never over its panes.
    void added_windows_open_beside() {
        for (const bool persian : {false, true}) {
            language::install(persian ? "fa" : "en");
            QWidget window;
            const QRect room = window.screen()->availableGeometry();
            QWidget added;
            added.resize(300, 200);
            // Room on both sides: the language's side.
            window.setGeometry(room.left() + room.width() / 2 - 50, room.top() + 20, 100, 200);
            placement::beside(added, window, language::direction());
            QVERIFY(!added.geometry().intersects(window.frameGeometry()));
            QCOMPARE(added.x() < window.x(), persian);
            // No room on either side: below.
            window.setGeometry(room.left() + 40, room.top() + 10, room.width() - 80, 200);
            added.resize(500, 200);
            placement::beside(added, window, language::direction());
            QVERIFY2(!added.geometry().intersects(window.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2").arg(added.x()).arg(added.y())));
            QVERIFY(added.y() > window.geometry().bottom());
        }
    }

    void the_numbers_are_the_same_in_both_languages() {
        const auto window = run_on<Form4>(picture::colour_noise(21));
        for (const QPoint at : {QPoint(100, 50), QPoint(225, 3), QPoint(1, 225)}) {
            language::install("en");
            const auto english = explain(*window, Role::G, at.x(), at.y());
            language::install("fa");
            const auto persian = explain(*window, Role::G, at.x(), at.y());
            QCOMPARE(persian->result, english->result);
            QCOMPARE(persian->numbers, english->numbers);
            QCOMPARE(persian->parts[0].numbers, english->parts[0].numbers);
            const QStringList fa = persian->parts[0].lines(), en = english->parts[0].lines();
            QCOMPARE(fa.size(), en.size());
            for (int i = 0; i < fa.size(); ++i) QCOMPARE(latin(fa[i]), latin(en[i]));
            QVERIFY(fa.join(' ').contains(QChar(0x06F0 + 5)) ||
                    fa.join(' ').contains(QChar(0x06F2)));
        }
    }

    void lang_overrides_the_locale_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<bool>("persian");
        QTest::newRow("Persian locale") << "fa_IR.UTF-8" << QStringList{} << true;
        QTest::newRow("Persian locale, --lang en")
            << "fa_IR.UTF-8" << QStringList{"--lang", "en"} << false;
        QTest::newRow("English locale") << "en_GB.UTF-8" << QStringList{} << false;
        QTest::newRow("C locale, --lang fa") << "C" << QStringList{"--lang", "fa"} << true;
    }
    void lang_overrides_the_locale() {
        QFETCH(QString, lang);
        QFETCH(QStringList, option);
        QFETCH(bool, persian);
        QTemporaryDir dir;
        const Ran ran = edgelab(option + QStringList{"--export", "mean", "--picture", "dot",
                                                     "--out", dir.path(), "--explain", "g:113,113"},
                                lang);
        QCOMPARE(ran.status, 0);
        QCOMPARE(has_persian(ran.out), persian);
    }

    void every_added_text_has_its_persian() {
        QTemporaryDir dir;
        const QString fresh = dir.filePath("fresh.ts");
        QProcess lupdate;
        lupdate.start(QStringLiteral(LUPDATE),
                      QStringList{"-silent", "-no-obsolete", "-locations", "none"} +
                          QStringLiteral(ADDED_SOURCES).split('|') +
                          QStringList{QStringLiteral(OPERATION_TITLES), QStringLiteral(PRESETS),
                                      "-ts", fresh});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const auto wanted = messages(fresh);
        const auto kept = messages(QStringLiteral(TRANSLATIONS));
        QVERIFY(wanted.size() > 50);
        for (const auto& [message, _] : wanted) {
            const auto found = kept.find(message);
            QVERIFY2(found != kept.end() && found->second,
                     qPrintable(QString("no Persian for [%1] \"%2\"; run the update_translations "
                                        "target and translate it")
                                    .arg(message.first, message.second)));
        }
    }
};

EDGELAB_TEST_MAIN(TestLanguage)
#include "tst_language.moc"

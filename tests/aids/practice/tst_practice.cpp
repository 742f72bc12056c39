// Exercises from the windows' own arithmetic: the working of a pixel is the pixel, each slip a
// learner makes is named, questions follow their rules and their seed, the quiz is answered
// through its real widgets, and worksheets hold their exercises and answers as real text.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "corners_window.h"
#include "edge_pipeline.h"
#include "explain_panel.h"
#include "fixtures.h"
#include "harris_cells.h"
#include "kernel_lab.h"
#include "language.h"
#include "pane_window.h"
#include "patterns.h"
#include "presets.h"
#include "program_flow.h"
#include "questions.h"
#include "quiz.h"
#include "recorder.h"
#include "rules.h"
#include "scripted_dialogs.h"
#include "steps.h"
#include "teacher.h"
#include "worksheet.h"

using practice::HarrisSlip;
using practice::HarrisWorking;
using practice::Mistake;
using practice::Slip;
using Quantity = Recorder::Quantity;

Q_DECLARE_METATYPE(Recorder)

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A window of any family, finished on `picture`: a designed operation by key, "lab:PRESET",
// "canny", or "corners" (with "corners:WINDOW" its window's side).
std::unique_ptr<PaneWindow> finished(const QString& what, const QImage& picture) {
    std::unique_ptr<PaneWindow> window;
    if (what.startsWith("corners")) {
        auto corners = std::make_unique<CornersWindow>();
        kernels::CornersSetup setup;
        if (what.contains(':')) setup.harris.window = what.section(':', 1).toInt();
        corners->set_setup(setup);
        window = std::move(corners);
    } else if (what.startsWith("lab:")) {
        auto lab = std::make_unique<KernelLab>();
        lab->use_preset(what.mid(4));
        window = std::move(lab);
    } else if (what == "canny") {
        window = std::make_unique<EdgePipeline>();
    } else {
        window.reset(ProgramFlow::create(operation_named(what)->operation));
    }
    window->set_source(picture);
    window->Show();
    window->run();
    return window;
}

struct Step {
    Quantity what;
    std::vector<int> operands;
    int result;
};
Recorder recorded(const std::vector<Step>& steps) {
    Recorder r;
    for (const Step& s : steps) r.note(s.what, 0, s.operands, s.result);
    return r;
}

QString said(const std::vector<Mistake>& found) {
    QStringList out;
    for (const Mistake& m : found)
        out << QStringLiteral("%1:%2%3")
                   .arg(int(m.slip))
                   .arg(m.value)
                   .arg(m.part_slip ? QStringLiteral("@%1").arg(m.term) : QString());
    return out.join(' ');
}

QString pdf_text(const QString& path, const QStringList& extra = {}) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", extra + QStringList{path, "-"});
    if (!pdftotext.waitForFinished(30000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The words of one page of a PDF, each with the top and the foot of its box in points.
struct Word {
    QString text;
    double top, foot;
};
std::vector<Word> words_of(const QString& path, int page) {
    const QString html =
        pdf_text(path, {"-bbox", "-f", QString::number(page), "-l", QString::number(page)});
    std::vector<Word> words;
    static const QRegularExpression word(
        "<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">([^<]*)</word>");
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// A page's lines as printed: its words by where they stand, whatever order the text of a
// right-to-left line comes out in.
QStringList lines_of(const QString& path, int page) {
    std::vector<Word> words = words_of(path, page);
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.foot < b.foot; });
    QStringList lines;
    double foot = -100;
    for (const Word& w : words) {
        if (w.foot - foot > 4) {
            lines << QString();
            foot = w.foot;
        }
        lines.back() += w.text + ' ';
    }
    return lines;
}

// A 226 × 226 black picture with a white square in it, its corners well inside.
QImage white_square() {
    QImage picture = picture::uniform(0);
    for (int y = 70; y < 150; ++y)
        for (int x = 60; x < 140; ++x) picture.setPixel(x, y, qRgb(255, 255, 255));
    return picture;
}

// A window worked on paper: Ix and Iy of its nine cells, row by row from the top left.
//   Ix   1  2  0     Iy   0  1  1
//       -1  3  1          2 -1  0
//        0  2 -2          1  0  1
// Sxx = 1 + 4 + 0 + 1 + 9 + 1 + 0 + 4 + 4 = 24, Syy = 0 + 1 + 1 + 4 + 1 + 0 + 1 + 0 + 1 = 9,
// Sxy = 0 + 2 + 0 − 2 − 3 + 0 + 0 + 0 − 2 = −5; the determinant 24 × 9 − 25 = 191, the trace 33;
// with K = 4, R · 100 = 100 × 191 − 4 × 33² = 19100 − 4356 = 14744: R = 147.44.
HarrisWorking on_paper() {
    HarrisWorking w;
    const int ix[] = {1, 2, 0, -1, 3, 1, 0, 2, -2}, iy[] = {0, 1, 1, 2, -1, 0, 1, 0, 1};
    for (int i = 0; i < 9; ++i) w.cells.push_back({ix[i], iy[i], false});
    return w;
}

int pages_of(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(out);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

class TestPractice : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void cleanup() { language::uninstall(); }

    // Worked again from its terms, every result pixel of every pane a learner is asked about
    // is the pixel the window drew, channel by channel.
    void the_working_is_the_pixel_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QImage>("picture");
        const QStringList windows = {"ordinary",
                                     "roberts",
                                     "sobel",
                                     "mean",
                                     "lab:sobel",
                                     "lab:log-5",
                                     "lab:gaussian-3",
                                     "lab:emboss",
                                     "lab:design-sobel",
                                     "lab:laplacian-8",
                                     "lab:median-3",
                                     "lab:range-3",
                                     "canny"};
        for (const QString& w : windows)
            for (const auto& [name, picture] :
                 {std::pair("photograph", patterns::photograph()),
                  std::pair("colour noise", picture::colour_noise(5))})
                QTest::newRow(qPrintable(w + " on " + name)) << w << picture;
    }
    void the_working_is_the_pixel() {
        QFETCH(QString, window);
        QFETCH(QImage, picture);
        auto w = finished(window, picture);
        const std::vector<Role> roles = practice::quizzable(*w);
        QVERIFY(!roles.empty());
        int solved = 0;
        for (const Role role : roles) {
            const QImage pane = w->pane(role)->image();
            for (int y = 0; y < pane.height(); y += 9)
                for (int x = 0; x < pane.width(); x += 9) {
                    Recorder r;
                    QVERIFY(w->explain(role, x, y, r));
                    const auto s = practice::solve(*w, role, x, y);
                    if (!r.drawn) {
                        QVERIFY(!s);
                        continue;
                    }
                    QVERIFY2(s, qPrintable(QStringLiteral("%1 (%2, %3) has no working")
                                               .arg(role_key(role))
                                               .arg(x)
                                               .arg(y)));
                    const QRgb shown = pane.pixel(x, y);
                    QCOMPARE(s->value,
                             (std::array<int, 3>{qRed(shown), qGreen(shown), qBlue(shown)}));
                    for (const Mistake& m : s->mistakes[0]) QVERIFY(m.value != s->value[0]);
                    ++solved;
                }
        }
        QVERIFY(solved > 500);
    }

    // The table of step kinds: one row a kind, in the recorder's order, each with its words; a
    // kind with a part in the hand-working is a sum's (its working is read through the table).
    void every_kind_of_step_is_one_row() {
        const auto& rows = steps::all();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(int(rows[i].what), int(i));
            QVERIFY(rows[i].text);
            QCOMPARE(&steps::kind_of(rows[i].what), &rows[i]);
        }
        QCOMPARE(int(rows.size()), Recorder::QuantityCount);
    }

    // Each slip on a hand-worked pixel: the values it gives, in order, none the right one.
    void each_slip_is_named_data() {
        QTest::addColumn<Recorder>("recorder");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("slips");
        // The design's "Sobel" Gx: 600 − 30 = 570, cut to 255.
        QTest::newRow("cut") << recorded({{Quantity::Added, {200, 200, 200}, 600},
                                          {Quantity::Subtracted, {10, 10, 10}, 30},
                                          {Quantity::SideDifference, {600, 30}, 570},
                                          {Quantity::Cut, {570}, 255}})
                             << 255 << "0:570 1:-570 2:170 4:-255";
        // The plain difference |40 − 100|: the other order keeps its sign.
        QTest::newRow("order") << recorded({{Quantity::Difference, {100, 40}, 60}}) << 60
                               << "1:-60 2:140";
        // The mean of 94 rounds down to 10; rounded up, 11; a cell's sign missed, 74 / 9.
        QTest::newRow("mean") << recorded(
                                     {{Quantity::Sum, {10, 10, 10, 10, 10, 10, 10, 10, 14}, 94},
                                      {Quantity::Mean, {94}, 10},
                                      {Quantity::Cut, {10}, 10}})
                              << 10 << "2:8 2:7 3:11 4:-10";
        // A lab sum of −7 divided by 2 to the nearest (halves away): −4, absolute 4. Every row
        // ends with the whole result's sign turned, a sign slip too (−4 for 4).
        QTest::newRow("nearest") << recorded({{Quantity::Products, {1, 3, -2, 5, 0, 9}, -7},
                                              {Quantity::KernelSum, {-7}, -7},
                                              {Quantity::DividedNearest, {-7, 2}, -4},
                                              {Quantity::Absolute, {-4}, 4},
                                              {Quantity::CutToByte, {4}, 4}})
                                 << 4 << "2:7 3:3 4:-4";
        // G of the design: 200 + 100 = 300, cut to 255.
        QTest::newRow("G") << recorded({{Quantity::GxPlusGy, {200, 100}, 300}}) << 255
                           << "0:300 2:-100 2:100 4:-255";
        // A median of 5 read 90 10 50 30 70: sorted 10 30 [50] 70 90. Unsorted, the middle
        // place holds 50 too, so that slip gives nothing new; one place on, 70.
        const auto rank = [](kernels::Rank r, std::vector<int> values, std::vector<int> sorted,
                             int place, int result) {
            std::vector<int> ranked{int(r), place};
            ranked.insert(ranked.end(), sorted.begin(), sorted.end());
            return recorded({{Quantity::Neighbourhood, values, int(values.size())},
                             {Quantity::Ranked, ranked, result}});
        };
        QTest::newRow("median") << rank(kernels::Rank::Median, {90, 10, 50, 30, 70},
                                        {10, 30, 50, 70, 90}, 2, 50)
                                << 50 << "6:70";
        // Read 90 10 20 30: sorted 10 [20] 30 90, the lower middle; the unsorted middle is 10,
        // the upper middle 30.
        QTest::newRow("median of an even count")
            << rank(kernels::Rank::Median, {90, 10, 20, 30}, {10, 20, 30, 90}, 1, 20) << 20
            << "5:10 6:30";
        QTest::newRow("minimum") << rank(kernels::Rank::Min, {90, 10, 20}, {10, 20, 90}, 0, 10)
                                 << 10 << "7:90";
        QTest::newRow("range") << rank(kernels::Rank::Range, {90, 10, 20}, {10, 20, 90}, -1, 80)
                               << 80 << "7:90";
    }
    void each_slip_is_named() {
        QFETCH(Recorder, recorder);
        QFETCH(int, right);
        QFETCH(QString, slips);
        const auto w = practice::working_of(recorder, 0);
        QVERIFY(w);
        QCOMPARE(w->value(), right);
        QCOMPARE(said(practice::mistakes(*w)), slips);
    }

    // A slip made in the Gx that G adds shows in G, before G's own: Gx |100 − 40| taken the
    // other way round, −60, makes G −60 + 100 = 40.
    void a_slip_in_a_part_is_carried_into_g() {
        const auto gx = practice::working_of(recorded({{Quantity::Difference, {40, 100}, 60}}), 0);
        const auto g = practice::working_of(recorded({{Quantity::GxPlusGy, {60, 100}, 160}}), 0);
        QVERIFY(gx && g);
        const auto found = practice::mistakes(*g, {gx, std::nullopt});
        QCOMPARE(said(found), QString("1:40@0 2:240@0 2:-40 4:-160"));
        QCOMPARE(*found[0].part_slip, Slip::OtherOrder);
        // A part that is not what G adds (a G from the sums, not the panes) is left out.
        const auto other = practice::working_of(recorded({{Quantity::Difference, {0, 7}, 7}}), 0);
        QCOMPARE(said(practice::mistakes(*g, {other, std::nullopt})), QString("2:40 2:-40 4:-160"));
    }

    // A sheet worth doing: on the photograph the answers differ, most pixels lie inside with
    // some border reads, and no row or column holds most of them; Gy and G are not all on the
    // bottom row.
    void questions_are_varied_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("count");
        QTest::newRow("sobel") << "sobel" << 9;
        QTest::newRow("ordinary") << "ordinary" << 6;
        QTest::newRow("mean") << "mean" << 6;
        QTest::newRow("lab") << "lab:sobel" << 12;
        QTest::newRow("pipeline") << "canny" << 6;
    }
    void questions_are_varied() {
        QFETCH(QString, window);
        QFETCH(int, count);
        auto w = finished(window, patterns::photograph());
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            const auto asked = practice::choose(*w, count, seed);
            QCOMPARE(int(asked.size()), count);
            std::map<std::array<int, 3>, int> answers;
            std::map<int, int> rows, columns;
            int inside = 0, border = 0;
            for (const auto& q : asked) {
                const auto s = practice::solve(*w, q.role, q.x, q.y);
                ++answers[s->value];
                ++rows[q.y];
                ++columns[q.x];
                (s->reads_outside ? border : inside) += 1;
            }
            // A sum past 255 is cut to 255 by nature: those may share their answer, no other.
            const int past = int(std::count_if(asked.begin(), asked.end(), [](const auto& q) {
                return q.kind == practice::Question::PastByte;
            }));
            for (const auto& [value, n] : answers)
                QVERIFY2(n <= std::max(1, past) + 1, qPrintable(QString::number(value[0])));
            QVERIFY2(int(answers.size()) > count / 2, qPrintable(QString::number(answers.size())));
            for (const auto& [row, n] : rows)
                QVERIFY2(2 * n <= count, qPrintable(QString::number(row)));
            for (const auto& [column, n] : columns) QVERIFY(2 * n <= count);
            QVERIFY(inside > count / 2);
            if (window != "canny") QVERIFY(border >= 1);
            QVERIFY(practice::variety(*w, asked).isEmpty());
        }
    }

    // A picture that has one answer only says so, and still gives its questions.
    void a_picture_of_one_answer_says_so() {
        auto w = finished("sobel", patterns::find("vertical-step")->make());
        const auto asked = practice::choose(*w, 9, 1);
        QCOMPARE(int(asked.size()), 9);
        QVERIFY(practice::variety(*w, asked).contains("of the 9 answers are 255"));
    }

    // Questions: the kinds in turn (one in four at the border, then one past 255, the others
    // inside), each true of its pixel, the panes in turn, none twice, and the same seed the same
    // questions.
    void questions_follow_their_rules_and_seed() {
        auto w = finished("sobel", patterns::photograph());
        const auto asked = practice::choose(*w, 9, 7);
        QCOMPARE(int(asked.size()), 9);
        std::set<std::tuple<Role, int, int>> seen;
        std::set<int> kinds_seen;
        for (int i = 0; i < 9; ++i) {
            const practice::Question& q = asked[std::size_t(i)];
            QCOMPARE(q.role, (std::array{Role::Gx, Role::Gy, Role::G})[std::size_t(i % 3)]);
            // The kind asked for, or a non-zero pixel where the pane has none of it (G reads
            // nothing outside the picture); the photograph has all three kinds.
            const int wanted = i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : 0;
            QVERIFY(int(q.kind) == wanted || q.kind == practice::Question::NonZero);
            kinds_seen.insert(int(q.kind));
            const auto s = practice::solve(*w, q.role, q.x, q.y);
            QVERIFY(s);
            QVERIFY(s->value[0] != 0);
            if (q.kind == practice::Question::Border) {
                QVERIFY(s->reads_outside);
                QVERIFY(q.x == 0 || q.y == 0 || q.x == 225 || q.y == 225);
            }
            if (q.kind == practice::Question::PastByte) QVERIFY(s->past_byte);
            QVERIFY(seen.insert({q.role, q.x, q.y}).second);
        }
        QCOMPARE(int(kinds_seen.size()), 3);
        const auto again = practice::choose(*w, 9, 7);
        const auto other = practice::choose(*w, 9, 8);
        const auto same = [](const auto& a, const auto& b) {
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].role != b[i].role || a[i].x != b[i].x || a[i].y != b[i].y) return false;
            return a.size() == b.size();
        };
        QVERIFY(same(asked, again));
        QVERIFY(!same(asked, other));

        // The mean never goes past 255: a non-zero pixel is asked instead. (Its border reads
        // white outside, so it has border questions.)
        auto mean = finished("mean", picture::single_white(100, 100));
        const auto kinds = practice::choose(*mean, 3, 1);
        QCOMPARE(int(kinds.size()), 3);
        QCOMPARE(kinds[1].kind, practice::Question::Border);
        QCOMPARE(kinds[2].kind, practice::Question::NonZero);
        // Nothing to ask where every pixel is 0: no question rather than a 0.
        QVERIFY(practice::choose(*finished("canny", picture::uniform(0)), 3, 1).empty());
        // The edge pipeline asks about its smoothed picture.
        for (const auto& q : practice::choose(*finished("canny", patterns::photograph()), 4, 3))
            QCOMPARE(q.role, Role::Smoothed);
    }

    // Typed answers: right in either digits, and each slip named; colour takes three numbers.
    void answers_are_judged() {
        auto w = finished("sobel", picture::vertical_step(100));
        // Gx at the step: |3 × 255 − 0| = 765, cut to 255.
        const auto s = practice::solve(*w, Role::Gx, 100, 50);
        QVERIFY(s && s->grey);
        QCOMPARE(s->value[0], 255);
        QVERIFY(practice::judge(*s, "255").right);
        QVERIFY(practice::judge(*s, QString::fromUtf8("۲۵۵")).right);
        QVERIFY(!practice::judge(*s, "twelve").understood);
        QVERIFY(!practice::judge(*s, "1 2 3").understood);
        const auto v = practice::judge(*s, "765");
        QVERIFY(v.understood && !v.right);
        QCOMPARE(v.slips[0]->slip, Slip::NoCut);
        QCOMPARE(practice::judge(*s, "-765").slips[0]->slip, Slip::OtherOrder);
        QVERIFY(!practice::judge(*s, "17").slips[0]);

        auto colour = finished("ordinary", picture::colour_noise(3));
        const auto c = practice::solve(*colour, Role::Gx, 10, 10);
        QVERIFY(c && !c->grey);
        const QString typed =
            QStringLiteral("%1 %2, %3").arg(c->value[0]).arg(c->value[1]).arg(c->value[2]);
        QVERIFY(practice::judge(*c, typed).right);
        QVERIFY(!practice::judge(*c, QString::number(c->value[0])).understood);
    }

    // R worked by hand from a window's Ix and Iy, and each slip's value, as on paper above.
    void r_is_worked_by_hand() {
        const HarrisWorking w = on_paper();
        QCOMPARE(w.sums(), (kernels::HarrisSums{24, 9, -5}));
        QCOMPARE(w.response(), std::int64_t(14744));
        QCOMPARE(practice::r_text(w.response()), QString("147.44"));
        QStringList found;
        for (const practice::HarrisMistake& m : practice::mistakes(w))
            found << QString("%1:%2@%3").arg(int(m.slip)).arg(m.value).arg(m.cell);
        // k left out: 100 × 191. K for k: 19100 − 400 × 1089. Sxy unsquared: 100 × (216 + 5) −
        // 4356. The trace unsquared: 19100 − 4 × 33. k's term added: 19100 + 4356. R · 100 as R.
        // The sign of the second cell's 2 × 1: Sxy = −9, 100 × (216 − 81) − 4356; of the fourth's
        // −1 × 2: Sxy = −1, 100 × 215 − 4356, which the fifth's and the ninth's give again.
        QCOMPARE(found, (QStringList{"0:19100@-1", "1:-416500@-1", "2:17744@-1", "3:18968@-1",
                                     "4:23456@-1", "5:1474400@-1", "6:9144@1", "6:17144@3"}));
        // K = 25 on the largest sums: the K-for-k slip would leave 64 bits, so it is left out.
        HarrisWorking large;
        large.side = 7;
        large.k = 25;
        for (int i = 0; i < 49; ++i) large.cells.push_back({1020, i % 2 ? 1020 : -1020, false});
        const auto slips = practice::mistakes(large);
        QVERIFY(std::none_of(slips.begin(), slips.end(), [](const practice::HarrisMistake& m) {
            return m.slip == HarrisSlip::KWhole;
        }));
        QVERIFY(!slips.empty());
    }

    // A typed R judged exactly: right however it is written, each slip named, rubbish refused.
    void r_is_judged_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("understood");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("slip");  // -1: none
        QTest::newRow("right") << "147.44" << true << true << -1;
        QTest::newRow("right, a decimal comma") << "147,44" << true << true << -1;
        QTest::newRow("right, Persian") << QString::fromUtf8("۱۴۷٫۴۴") << true << true << -1;
        QTest::newRow("right, a zero more") << " +147.440 " << true << true << -1;
        QTest::newRow("k left out") << "191" << true << false << int(HarrisSlip::KForgotten);
        QTest::newRow("K for k, grouped")
            << QString::fromUtf8("−4 165") << true << false << int(HarrisSlip::KWhole);
        QTest::newRow("K for k, a comma")
            << "-4,165.00" << true << false << int(HarrisSlip::KWhole);
        QTest::newRow("Sxy unsquared")
            << "177.44" << true << false << int(HarrisSlip::SxyNotSquared);
        QTest::newRow("the trace unsquared")
            << "189.68" << true << false << int(HarrisSlip::TraceNotSquared);
        QTest::newRow("k's term added") << "234.56" << true << false << int(HarrisSlip::KTermAdded);
        QTest::newRow("not divided") << "14744" << true << false << int(HarrisSlip::NotDivided);
        QTest::newRow("a cell's sign") << "91.44" << true << false << int(HarrisSlip::CellSign);
        QTest::newRow("another") << "171.44" << true << false << int(HarrisSlip::CellSign);
        QTest::newRow("the other sign, no slip") << "-147.44" << true << false << -1;
        QTest::newRow("near, no slip") << "147.4" << true << false << -1;
        QTest::newRow("three decimals") << "147.445" << true << false << -1;
        QTest::newRow("a word") << "many" << false << false << -1;
        QTest::newRow("nothing") << "" << false << false << -1;
        QTest::newRow("two points") << "1.4.7" << false << false << -1;
        QTest::newRow("beyond any R") << "123456789012345678" << false << false << -1;
        QTest::newRow("past 64 bits") << "99999999999999999" << false << false << -1;
        QTest::newRow("leading zeros") << "000000000000000147.44" << true << true << -1;
        QTest::newRow("copied from a Persian line")
            << QString::fromUtf8("\u2066\u200e147.44\u2069\u200f") << true << true << -1;
    }
    void r_is_judged() {
        QFETCH(QString, typed);
        QFETCH(bool, understood);
        QFETCH(bool, right);
        QFETCH(int, slip);
        practice::Solution s;
        s.harris = on_paper();
        s.harris_mistakes = practice::mistakes(*s.harris);
        const practice::Verdict v = practice::judge(s, typed);
        QCOMPARE(v.understood, understood);
        QCOMPARE(v.right, right);
        QCOMPARE(v.harris_slip ? int(v.harris_slip->slip) : -1, slip);
        if (slip >= 0) QCOMPARE(*v.typed_r, v.harris_slip->value);
    }

    // Each R asked is the window's own: its window's cells, the edge's repeated outside the
    // picture, give the sums and R the bulk computed, at every window size.
    void r_is_the_windows_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("3 × 3") << 3;
        QTest::newRow("5 × 5") << 5;
        QTest::newRow("7 × 7") << 7;
    }
    void r_is_the_windows() {
        QFETCH(int, side);
        auto w = finished(QString("corners:%1").arg(side), patterns::photograph());
        auto& corners = static_cast<CornersWindow&>(*w);
        QCOMPARE(practice::quizzable(*w), std::vector<Role>{Role::CornerResponse});
        const int width = w->pane(Role::Source)->image().width();
        const int height = w->pane(Role::Source)->image().height();
        int solved = 0, repeated = 0;
        for (int y = 0; y < height; y += 37)
            for (const int x : {0, 1, width / 2, width - 1}) {
                const auto s = practice::solve(*w, Role::CornerResponse, x, y);
                QVERIFY(s && s->harris);
                QCOMPARE(int(s->harris->cells.size()), side * side);
                QCOMPARE(s->harris->response(), corners.operation().map().at(x, y));
                QCOMPARE(s->harris->k, corners.setup().harris.k);
                for (const practice::HarrisMistake& m : s->harris_mistakes)
                    QVERIFY(m.value != s->harris->response());
                repeated += s->reads_outside;
                ++solved;
            }
        QVERIFY(solved > 20 && repeated > 0);
        // A corner's own pixel says so.
        const kernels::HarrisCorner first = corners.operation().corners().front();
        QVERIFY(practice::solve(*w, Role::CornerResponse, first.x, first.y)->corner);
    }

    // The questions on R: none whose R is 0, corners among them, the same for the same seed.
    void r_questions_are_worth_asking() {
        auto w = finished("corners", white_square());
        const auto asked = practice::choose(*w, 8, 3);
        QCOMPARE(int(asked.size()), 8);
        int corners = 0;
        for (const practice::Question& q : asked) {
            QCOMPARE(q.role, Role::CornerResponse);
            const auto s = practice::solve(*w, q.role, q.x, q.y);
            QVERIFY(s && s->harris && s->harris->response() != 0);
            corners += q.kind == practice::Question::Corner && s->corner;
        }
        QVERIFY(corners >= 1);
        const auto again = practice::choose(*w, 8, 3);
        for (std::size_t i = 0; i < asked.size(); ++i)
            QVERIFY(asked[i].x == again[i].x && asked[i].y == again[i].y);
        // At the border, where the photograph's R is not 0, with its edge cells repeated.
        auto photo = finished("corners", patterns::photograph());
        bool border = false;
        for (const practice::Question& q : practice::choose(*photo, 8, 3))
            border |= q.kind == practice::Question::Border &&
                      practice::solve(*photo, q.role, q.x, q.y)->reads_outside;
        QVERIFY(border);
    }

    // The corners' quiz through its widgets: the cells and k given, the steps hidden until the
    // answer; R typed as shown is right, a slip is named, the steps shown after.
    void the_corners_quiz() {
        auto w = finished("corners", white_square());
        Quiz quiz(*w, 7);
        const practice::Solution first = quiz.solution();
        QVERIFY(first.harris);
        QVERIFY(!quiz.panel().isVisibleTo(&quiz));
        const auto* cells = quiz.findChild<HarrisCellsView*>();
        QVERIFY(cells && cells->isVisibleTo(&quiz));
        const QString prompt =
            language::without_embeddings(quiz.findChildren<QLabel*>().at(1)->text());
        QVERIFY2(prompt.contains("k = 4 / 100 = 0.04") &&
                     prompt.contains(
                         QString("pixel (%1, %2)").arg(quiz.question().x).arg(quiz.question().y)),
                 qPrintable(prompt));
        quiz.answer_box().setText(practice::r_text(first.harris->response()));
        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);
        QVERIFY2(quiz.verdict().startsWith("Right."), qPrintable(quiz.verdict()));
        QVERIFY(quiz.panel().isVisibleTo(&quiz) && !quiz.panel().question());

        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);  // the next question
        const practice::Solution second = quiz.solution();
        QVERIFY(second.harris && !second.harris_mistakes.empty());
        QVERIFY(!quiz.panel().isVisibleTo(&quiz));
        const practice::HarrisMistake slip = second.harris_mistakes.front();
        quiz.answer_box().setText(practice::r_text(slip.value));
        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);
        QVERIFY2(language::without_embeddings(quiz.verdict())
                     .startsWith("Not quite: R is " + practice::r_text(second.harris->response())),
                 qPrintable(quiz.verdict()));
        QVERIFY2(quiz.verdict().contains(slip_text(slip, *second.harris)),
                 qPrintable(quiz.verdict()));
        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);
        quiz.answer_box().setText("R");
        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);
        QVERIFY(!quiz.answered() && quiz.verdict().startsWith("Type R as a number"));
    }

    // A corners sheet on the white square: each exercise's cells and k as text, the rules of R,
    // each answer the pixel's R; in Persian, its texts and digits Persian.
    void a_corners_sheet_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Persian") << "fa";
    }
    void a_corners_sheet() {
        QFETCH(QString, language);
        if (language == "fa") language::install("fa");
        auto w = finished("corners", white_square());
        const QString path = dir.filePath("corners-" + language + ".pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, 4, 9, path, &error), qPrintable(error));
        const QString text = pdf_text(path).normalized(QString::NormalizationForm_KC);
        const auto asked = practice::choose(*w, 4, 9);
        QCOMPARE(int(asked.size()), 4);
        if (language == "fa") {
            QVERIFY(text.contains(QString::fromUtf8("پاسخ")) && !text.contains("Answers"));
            QVERIFY(text.contains(language::number(4) + " / " + language::number(100)));
            return;
        }
        QCOMPARE(text.count("Answer: "), 4);
        QVERIFY(text.contains("k = 4 / 100 = 0.04"));
        QVERIFY(text.contains("Sxx, Syy and Sxy are the sums over the window's cells"));
        const QString flat = QString(text).replace('\n', ' ');
        for (int i = 0; i < 4; ++i) {
            const auto& q = asked[std::size_t(i)];
            const auto s = practice::solve(*w, q.role, q.x, q.y);
            const QString answer = QString("%1. %2, pixel (%3, %4) = %5")
                                       .arg(i + 1)
                                       .arg(w->caption(q.role))
                                       .arg(q.x)
                                       .arg(q.y)
                                       .arg(practice::r_text(s->harris->response()))
                                       .normalized(QString::NormalizationForm_KC);
            QVERIFY2(text.contains(answer), qPrintable(answer));
            // Its cells, each as the sheet prints it.
            for (const HarrisWorking::Cell& c : s->harris->cells) {
                const QString ix = QString("Ix %1").arg(c.ix).replace('-', QChar(0x2212));
                QVERIFY2(flat.contains(ix), qPrintable(ix));
            }
        }
    }

    // The quiz by keyboard alone: Ctrl+K once the run is done, the question without its answer,
    // a wrong answer's slip named and every step shown, Enter for the next, the score kept.
    void the_quiz_by_keyboard() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        teacher.pictures().use(*patterns::find("disc"));
        flow.start();
        OperationWindow* window = flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!window->findChild<Quiz*>());  // nothing finished to ask about yet, and said so
        QCOMPARE(dialogs.told,
                 QStringList{"Press Run first: questions are asked about finished results."});
        window->run();
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        Quiz* quiz = window->findChild<Quiz*>();
        QVERIFY(quiz);
        QVERIFY(QTest::qWaitForWindowActive(quiz));
        const auto [right_before, asked_before] = Quiz::tally();

        QVERIFY(quiz->panel().question());
        QVERIFY(quiz->panel().explanation());
        // Its hint in the text's own colour, not a disabled grey below 4.5 : 1.
        for (QLabel* label : quiz->findChildren<QLabel*>())
            if (label->text().startsWith("Enter: check")) QVERIFY(label->isEnabled());
        const practice::Solution first = quiz->solution();
        QTest::keyClicks(&quiz->answer_box(), QString::number(first.value[0]));
        QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
        QVERIFY(quiz->answered());
        QVERIFY2(quiz->verdict().startsWith("Right."), qPrintable(quiz->verdict()));
        QVERIFY(!quiz->panel().question());  // every step shown now
        QCOMPARE(Quiz::tally(), std::pair(right_before + 1, asked_before + 1));

        // Wrong answers: each slip the pixel has is named as such.
        bool named = false;
        for (int round = 0; round < 12 && !named; ++round) {
            QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);  // the next question
            QVERIFY(!quiz->answered());
            const practice::Solution& s = quiz->solution();
            if (s.mistakes[0].empty()) continue;
            const Mistake slip = s.mistakes[0].front();
            QTest::keyClicks(&quiz->answer_box(), QString::number(slip.value));
            QTest::keyClick(&quiz->answer_box(), Qt::Key_Enter);
            QVERIFY(quiz->verdict().startsWith("Not quite"));
            QVERIFY2(quiz->verdict().contains(slip_text(slip, s.working[0])),
                     qPrintable(quiz->verdict()));
            named = true;
        }
        QVERIFY(named);
        QCOMPARE(quiz->score(),
                 QString("%1 of %2 right").arg(right_before + 1).arg(asked_before + 2));
        // Not a number: asked again, nothing counted.
        QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
        QTest::keyClicks(&quiz->answer_box(), "many");
        QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
        QVERIFY(!quiz->answered());
        QCOMPARE(Quiz::tally().second, asked_before + 2);

        QTest::keyClick(&quiz->answer_box(), Qt::Key_Escape);
        settle();
        QVERIFY(!window->findChild<Quiz*>());
        // The score outlasts the quiz's window.
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(window->findChild<Quiz*>()->score().endsWith(
            QString("of %1 right").arg(asked_before + 2)));
    }

    // Every kind of slip, typed into the real answer box, is named as that slip: the cut, the
    // order and the sign on the design's "Sobel", the rounding on the mean and on a lab kernel
    // that divides to the nearest.
    void each_slip_is_recognised_in_the_quiz_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("slips");
        QTest::newRow("sobel") << "sobel"
                               << QList<int>{int(Slip::NoCut), int(Slip::OtherOrder),
                                             int(Slip::SignMissed)};
        QTest::newRow("mean") << "mean"
                              << QList<int>{int(Slip::SignMissed), int(Slip::OtherRounding)};
        QTest::newRow("gaussian") << "lab:gaussian-3" << QList<int>{int(Slip::OtherRounding)};
        QTest::newRow("median") << "lab:median-3"
                                << QList<int>{int(Slip::Unsorted), int(Slip::NextPlace)};
        QTest::newRow("maximum") << "lab:max-3" << QList<int>{int(Slip::OtherEnd)};
    }
    void each_slip_is_recognised_in_the_quiz() {
        QFETCH(QString, window);
        QFETCH(QList<int>, slips);
        auto w = finished(window, patterns::photograph());
        auto* quiz = new Quiz(*w, 21);  // the window's
        std::set<int> named;
        for (int question = 0; question < 60 && int(named.size()) < slips.size(); ++question) {
            const practice::Solution& s = quiz->solution();
            std::optional<Mistake> wanted;
            for (const Mistake& m : s.mistakes[0])
                if (slips.contains(int(m.slip)) && !m.part_slip && !named.count(int(m.slip)))
                    wanted = m;
            if (wanted) {
                QTest::keyClicks(&quiz->answer_box(), QString::number(wanted->value));
                QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
                QVERIFY2(quiz->verdict().contains(slip_text(*wanted, s.working[0])),
                         qPrintable(quiz->verdict()));
                named.insert(int(wanted->slip));
            } else {
                QTest::keyClicks(&quiz->answer_box(), QString::number(s.value[0]));
                QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
                QVERIFY(quiz->verdict().startsWith("Right."));
            }
            QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);  // the next question
        }
        QCOMPARE(int(named.size()), slips.size());
    }

    // A quiz whose steps are taller than its screen (a 7 × 7 window's sums, once answered) stays
    // on the screen and scrolls, the answer's box and then the verdict kept in sight.
    void a_tall_quiz_stays_on_its_screen() {
        auto w = finished("corners:7", patterns::photograph());
        auto* quiz = new Quiz(*w, 3);
        quiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(quiz));
        const QRect room = quiz->screen()->availableGeometry();
        const auto on_screen = [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return room.contains(quiz->frameGeometry());
        };
        QVERIFY(on_screen());
        quiz->answer_box().setText("1");
        QTest::keyClick(&quiz->answer_box(), Qt::Key_Return);
        QVERIFY(quiz->answered());
        QVERIFY2(on_screen(), qPrintable(QString("%1 × %2 on %3 × %4")
                                             .arg(quiz->frameGeometry().width())
                                             .arg(quiz->frameGeometry().height())
                                             .arg(room.width())
                                             .arg(room.height())));
        const auto* scroll = quiz->findChild<QScrollArea*>();
        QVERIFY(scroll && scroll->widget()->height() > scroll->viewport()->height());
        const auto* verdict = quiz->findChild<QLabel*>("verdict");
        QVERIFY(verdict);
        const QPoint top = verdict->mapTo(scroll->viewport(), QPoint(0, 0));
        QVERIFY(top.y() >= 0 && top.y() + verdict->height() <= scroll->viewport()->height());
        delete quiz;
    }

    // The quiz in Persian: its texts, and an answer in Persian digits.
    void the_quiz_in_persian() {
        language::install("fa");
        auto w = finished("roberts", patterns::photograph());
        Quiz quiz(*w, 4);
        QVERIFY(!quiz.score().contains("right"));
        quiz.answer_box().setText(language::number(quiz.solution().value[0]));  // Persian digits
        QTest::keyClick(&quiz.answer_box(), Qt::Key_Return);
        QVERIFY(quiz.answered());
        QVERIFY(!quiz.verdict().contains("Right"));
        QCOMPARE(quiz.layoutDirection(), Qt::RightToLeft);
    }

    // Worksheets: as many exercises as asked, three a page and then the answers; the answers
    // are the pixels; the neighbourhood's numbers are text in the PDF; the same seed, the same
    // sheet.
    void worksheets_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("count");
        QTest::newRow("one") << "sobel" << 1;
        QTest::newRow("six") << "mean" << 6;
        QTest::newRow("twenty-four") << "lab:scharr" << 24;
        QTest::newRow("pipeline") << "canny" << 4;
    }
    void worksheets() {
        QFETCH(QString, window);
        QFETCH(int, count);
        auto w = finished(window, patterns::photograph());
        const QString path = dir.filePath(window.section(':', -1) + ".pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, count, 11, path, &error), qPrintable(error));
        // Three exercises a page, then the answers from a page of their own.
        const int exercise_pages = (count + 2) / 3;
        const auto page = [&](int n) {
            return pdf_text(path, {"-f", QString::number(n), "-l", QString::number(n)});
        };
        QCOMPARE(page(exercise_pages).count("Answer:"), count - 3 * (exercise_pages - 1));
        QVERIFY(!page(exercise_pages).contains("Answers"));
        QVERIFY(page(exercise_pages + 1).trimmed().startsWith("Answers"));
        QVERIFY(pages_of(path) > exercise_pages);
        const QString text = pdf_text(path);
        const auto asked = practice::choose(*w, count, 11);
        QCOMPARE(int(asked.size()), count);
        for (int i = 0; i < count; ++i) {
            const auto& q = asked[std::size_t(i)];
            const QRgb pixel = w->pane(q.role)->image().pixel(q.x, q.y);
            const QString answer = QString("%1. %2, pixel (%3, %4) = %5")
                                       .arg(i + 1)
                                       .arg(w->caption(q.role))
                                       .arg(q.x)
                                       .arg(q.y)
                                       .arg(qRed(pixel));
            QVERIFY2(text.contains(answer), qPrintable(answer));
        }
        // The first exercise's cells, as numbers the text holds.
        Recorder r;
        w->explain(asked[0].role, asked[0].x, asked[0].y, r);
        for (const auto& read : r.reads)
            if (read.pane == Role::Source && read.weight != 0)
                QVERIFY2(text.contains(QString::number(read.cell.R)),
                         qPrintable(QString::number(read.cell.R)));
        // The same seed writes the same exercises.
        const QString again = dir.filePath("again.pdf");
        QVERIFY(practice::write_worksheet(*w, count, 11, again, &error));
        QCOMPARE(pdf_text(again), text);
    }

    // The rules stand on the first page and in each answer: the kernel, the rounding, the cut,
    // G's formula and the border rule; a pipeline exercise prints the Gaussian's weights and the
    // column values it needs, and each answer stays on one page.
    void worksheets_state_their_rules_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("rules");
        QTest::newRow("sobel") << "sobel"
                               << QStringList{"Gx: the kernel, rows from the top, [ −1 0 +1 ]",
                                              "A value above 255 is cut to 255.",
                                              "G is Gx + Gy, channel by channel, cut at 255.",
                                              "A cell outside the picture reads as white, 255."};
        QTest::newRow("mean") << "mean"
                              << QStringList{"the sum divided by 9",
                                             "The division is rounded toward zero"};
        QTest::newRow("lab") << "lab:gaussian-3"
                             << QStringList{"rounded to the nearest whole number",
                                            "The value is cut to 0",
                                            "reads as the nearest edge pixel"};
        QTest::newRow("median") << "lab:median-3"
                                << QStringList{"are sorted; the median is the value at place",
                                               "the lower middle of an even count"};
        QTest::newRow("range") << "lab:range-3"
                               << QStringList{"the largest less the smallest of the values"};
        QTest::newRow("pipeline") << "canny"
                                  << QStringList{"A Gaussian, first along each row",
                                                 "The rows' first-pass results in column",
                                                 "reads as the nearest edge pixel"};
    }
    void worksheets_state_their_rules() {
        QFETCH(QString, window);
        QFETCH(QStringList, rules);
        auto w = finished(window, patterns::photograph());
        const QString path = dir.filePath("rules.pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, 4, 3, path, &error), qPrintable(error));
        const auto page = [&](int n) {
            // Folded: the PDF's text has its ligatures ("ﬁ") as one letter.
            return pdf_text(path, {"-f", QString::number(n), "-l", QString::number(n)})
                .normalized(QString::NormalizationForm_KC)
                .simplified();
        };
        const QString first = page(1), answers = page(3);
        for (const QString& rule : rules) {
            QVERIFY2(first.contains(rule.simplified()), qPrintable(rule + "\n" + first));
            if (!rule.startsWith("The rows'"))
                QVERIFY2(answers.contains(rule.simplified()), qPrintable(rule));
        }
        // An answer begins and ends on one page: every answer page ends with a whole answer.
        for (int n = 3; n <= pages_of(path); ++n) QVERIFY(page(n).contains(" = "));
    }

    // A border rule is stated only for a step that reads outside the picture: a pixel well inside
    // reads no cell there, a pixel at the edge reads by the rule its window keeps.
    void the_border_rule_only_where_a_step_reads_outside_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("rule");  // empty: none
        QTest::newRow("sobel inside") << "sobel"
                                      << "g" << QPoint(113, 113) << QString();
        QTest::newRow("ordinary's last column") << "ordinary"
                                                << "gx" << QPoint(225, 40) << "reads as white, 255";
        QTest::newRow("lab inside") << "lab:gaussian-3"
                                    << "result" << QPoint(100, 100) << QString();
        QTest::newRow("lab's corner")
            << "lab:gaussian-3"
            << "result" << QPoint(0, 0) << "reads as the nearest edge pixel";
        QTest::newRow("pipeline inside") << "canny"
                                         << "smoothed" << QPoint(100, 100) << QString();
        QTest::newRow("pipeline's corner")
            << "canny"
            << "smoothed" << QPoint(0, 0) << "reads as the nearest edge pixel";
    }
    void the_border_rule_only_where_a_step_reads_outside() {
        QFETCH(QString, window);
        QFETCH(QString, pane);
        QFETCH(QPoint, pixel);
        QFETCH(QString, rule);
        auto w = finished(window, patterns::photograph());
        const auto explanation = explain(*w, *role_named(pane.toStdString()), pixel.x(), pixel.y());
        QVERIFY(explanation);
        const QStringList rules = practice::rules_of(*explanation);
        const QStringList border = rules.filter("outside the picture");
        QVERIFY2(!rules.isEmpty(), qPrintable(window));
        if (rule.isEmpty())
            QVERIFY2(border.isEmpty(), qPrintable(border.join('\n')));
        else
            QVERIFY2(border.size() == 1 && border[0].contains(rule), qPrintable(rules.join('\n')));
    }

    // A pipeline exercise's grid holds what its step weighs, the first pass's result of each row
    // down the column with its weight, and every word of its page prints at 9 pt or more (a 9 pt
    // word's box is about 10.7 pt high; the grey values of the magnified view printed at about 5).
    void a_pipeline_sheet_grids_what_its_step_reads_data() {
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << "en";
        QTest::newRow("Persian") << "fa";
    }
    void a_pipeline_sheet_grids_what_its_step_reads() {
        QFETCH(QString, lang);
        if (lang == "fa") language::install("fa");
        auto w = finished("canny", patterns::photograph());
        const QString path = dir.filePath("grid.pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, 3, 5, path, &error), qPrintable(error));
        const auto words = words_of(path, 1);
        QVERIFY(words.size() > 100);
        std::multiset<QString> printed;
        for (const Word& word : words) {
            const double height = word.foot - word.top;
            QVERIFY2(height >= 10, qPrintable(QString("%1: %2 pt").arg(word.text).arg(height)));
            printed.insert(word.text);
        }
        for (const auto& q : practice::choose(*w, 3, 5)) {
            Recorder r;
            QVERIFY(w->explain(q.role, q.x, q.y, r));
            const auto column = std::find_if(r.steps.begin(), r.steps.end(), [](const auto& c) {
                return c.what == Quantity::GaussianColumn;
            });
            QVERIFY(column != r.steps.end());
            // Weight, value, weight, value …, then the sum: the sum is the answer, not given.
            for (std::size_t i = 0; i + 1 < column->reals.size(); i += 2) {
                QVERIFY(printed.count(language::decimal(column->reals[i + 1], 2)) >= 1);
                QVERIFY(printed.count(language::decimal(column->reals[i], 4)) >= 1);
            }
        }
    }

    // A bracketed group stays on one line: no line of a sheet holds an opening bracket without
    // its closing one (a Persian line that broke "(از ۰)" left "۰)" alone on the next).
    void a_bracketed_group_stays_on_its_line_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("window");
        QTest::newRow("Persian sobel") << "fa"
                                       << "sobel";
        QTest::newRow("Persian pipeline") << "fa"
                                          << "canny";
        QTest::newRow("Persian lab") << "fa"
                                     << "lab:gaussian-5";
        QTest::newRow("English lab") << "en"
                                     << "lab:gaussian-5";
    }
    void a_bracketed_group_stays_on_its_line() {
        QFETCH(QString, lang);
        QFETCH(QString, window);
        if (lang == "fa") language::install("fa");
        auto w = finished(window, patterns::photograph());
        const QString path = dir.filePath("brackets.pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, 3, 2, path, &error), qPrintable(error));
        // Mirrored in a right-to-left line, a bracket may come out as its partner: a whole group
        // still gives one of each.
        int lines = 0;
        for (int page = 1; page <= pages_of(path); ++page)
            for (const QString& line : lines_of(path, page)) {
                ++lines;
                QVERIFY2(line.count('(') == line.count(')'), qPrintable(line));
                QVERIFY2(line.count('[') == line.count(']'), qPrintable(line));
            }
        QVERIFY(lines > 20);
    }

    // "Save a worksheet…" through its dialog: titled with what it saves, and confirmed.
    void a_saved_worksheet_is_confirmed() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        OperationWindow* window = flow.operation();
        QAction* sheet = nullptr;
        for (QAction* action : window->actions())
            if (action->text() == "Save a worksheet…") sheet = action;
        QVERIFY(sheet);
        QVERIFY(sheet->toolTip().startsWith("Press Run first"));  // why it waits, in the menu
        window->run();
        QVERIFY(!sheet->toolTip().startsWith("Press Run first"));
        const QString path = dir.filePath("confirmed.pdf");
        dialogs.answers << path;
        sheet->trigger();
        QCOMPARE(dialogs.titles, QStringList{"Save a worksheet"});
        QCOMPARE(dialogs.told, QStringList{"Saved the worksheet to " + path});
        QVERIFY(QFileInfo::exists(path));
    }

    // A Persian sheet: its texts in Persian, its digits Persian, its formulas left to right.
    void a_persian_worksheet() {
        language::install("fa");
        auto w = finished("sobel", patterns::photograph());
        const QString path = dir.filePath("fa.pdf");
        QString error;
        QVERIFY2(practice::write_worksheet(*w, 3, 2, path, &error), qPrintable(error));
        // Persian letters come out of the PDF in their joined forms; compatibility folding
        // gives the letters back.
        const QString text = pdf_text(path).normalized(QString::NormalizationForm_KC);
        QVERIFY(!text.contains("Answers"));
        QVERIFY(text.contains(QString::fromUtf8("پاسخ")));
        QVERIFY(text.contains(QChar(0x06F0 + 1)) && text.contains(QChar(0x06F0 + 2)));
    }

    // A path that cannot be written: false, and the reason names it; nothing to ask: said so.
    void worksheet_failures() {
        auto w = finished("sobel", patterns::photograph());
        QString error;
        QVERIFY(!practice::write_worksheet(*w, 2, 1, "/nonexistent/folder/sheet.pdf", &error));
        QVERIFY2(error.contains("/nonexistent/folder/sheet.pdf"), qPrintable(error));
        auto black = finished("canny", picture::uniform(0));
        QVERIFY(!practice::write_worksheet(*black, 2, 1, dir.filePath("none.pdf"), &error));
        QVERIFY(!QFile::exists(dir.filePath("none.pdf")));
    }
};

EDGELAB_TEST_MAIN(TestPractice)
#include "tst_practice.moc"

// The explanation of a result pixel is the window's own arithmetic: for every pixel of a few
// pictures its result is the pane's pixel and its inputs are the source's. Then the special cases,
// the words of the steps, and the panel through the real widgets: hover, pin, keys, during a run.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "aid_context.h"
#include "explain_aids.h"
#include "explain_panel.h"
#include "explanation.h"
#include "fixtures.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "help.h"
#include "kernel_lab.h"
#include "key_order.h"
#include "language.h"
#include "pane_zoom.h"
#include "picture_box.h"
#include "picture_service.h"
#include "presets.h"
#include "program_flow.h"
#include "questions.h"
#include "results.h"
#include "scripted_dialogs.h"
#include "teacher.h"

namespace {

// The first pixel of `pane` whose explanation disagrees with the pane or the source, or empty.
QString disagreement(OperationWindow& window, const PictureBox& pane) {
    // Goes row by row and stops at the first pixel that differs, so the text names one place to
    // look at. The empty string at the end means full agreement.
    const PictureBox& source = *window.source();
    for (int y = 0; y < pane.ScaleHeight(); ++y)
        for (int x = 0; x < pane.ScaleWidth(); ++x) {
            const auto e = explain(window, *window.role_of(pane), x, y);
            const QString at = QStringLiteral("%1 (%2, %3)").arg(pane.objectName()).arg(x).arg(y);
            if (!e) return at + " has no explanation";
            if (!e->result) {
                // A missing result is right only where the pane still shows its background. Any
                // other colour means the pass drew a pixel that the explanation denies.
                if (pane.Point(x, y) != pane.BackColor()) return at + ": drawn, said not";
                continue;
            }
            if (*e->result != channels_of(pane.Point(x, y))) return at + ": another result";
            for (const auto& input : e->inputs) {
                // G also has inputs from Gx and Gy. They are passed over here, because the caller
                // puts those panes through this same check.
                if (input.pane != Role::Source) continue;
                const ColourValue read = source.Point(input.x, input.y);
                if (input.outside != (read == NoPixel)) return at + ": outside wrongly";
                // Point() gives NoPixel beyond the picture, and the explanation has to show such a
                // read as white, 255 in each channel, with its outside flag set. The line above
                // checks that flag in both directions.
                const Explanation::Channels expected =
                    read == NoPixel ? Explanation::Channels{255, 255, 255} : channels_of(read);
                if (input.value != expected) return at + ": another input";
            }
        }
    return {};
}

// Panes computed with no window, made afresh for each row.
using MakeResults = std::function<std::unique_ptr<Results>()>;

// The first input read at this place, whichever pane it comes from. The pointer leads into
// e.inputs, so e must outlive it; nullptr means that nothing was read there.
const Explanation::Input* input_at(const Explanation& e, int x, int y) {
    for (const auto& input : e.inputs)
        if (input.x == x && input.y == y) return &input;
    return nullptr;
}

// Gives a point in the pane's own coordinates, as QTest's mouse functions take it. A pane's pixels
// begin inside its frame, hence the offset. It holds for a pane shown at one to one; the tests on
// zoomed panes go through pixel_at_point() and rect_of_pixel() instead.
QPoint on_screen(const PictureBox& pane, int x, int y) {
    return pane.contentsRect().topLeft() + QPoint(x, y);
}

}  // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data first fills the rows for
// the slot of the same name. Some tests compute Results without a window, others run one form, and
// those with a ProgramFlow and a Teacher send real mouse and key events, for which they first wait
// until the window is exposed or active.
class TestExplanation : public QObject {
    Q_OBJECT

private slots:
    // The panel goes beside its pixel and never over it: outside its window where the screen has
    // room, else to the pixel's right, left, below or above, off the window's panes and buttons
    // where it can be; where it fits nowhere whole, where most of it shows, still not over the
    // pixel.
    void the_panel_never_covers_its_pixel_data() {
        QTest::addColumn<QRect>("pixel");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<QRect>>("keep_clear");  // its panes and buttons
        QTest::addColumn<bool>("clear");               // of the window, or else of those
        // The first five rows name no window and nothing to keep clear, and their last column is
        // false: only the pixel and, for panels small enough, the edges of the screen are checked.
        QTest::newRow("room on the right")
            << QRect(100, 300, 1, 1) << QSize(500, 400) << QRect() << QList<QRect>{} << false;
        // To the right of x = 1200 only 79 of the 1280 pixels are left, too few for a panel 500
        // wide, while the left has 1200.
        QTest::newRow("at the right edge")
            << QRect(1200, 300, 1, 1) << QSize(500, 400) << QRect() << QList<QRect>{} << false;
        // 640 pixels lie to the left and 639 to the right, so a panel 900 wide fits beside
        // neither. It is 300 high, and there are 500 rows above the pixel and 523 below.
        QTest::newRow("wider than either side")
            << QRect(640, 500, 1, 1) << QSize(900, 300) << QRect() << QList<QRect>{} << false;
        // Fits on no side: 1000 is more than the 640 at the left, and 900 more than the 512 above.
        // It has to stick out of the screen somewhere, yet still leave the pixel free.
        QTest::newRow("too big for any side")
            << QRect(640, 512, 1, 1) << QSize(1000, 900) << QRect() << QList<QRect>{} << false;
        // A pixel shown 3 × 3. The widest side has 1280 − 633 = 647 columns and the tallest 1024 −
        // 503 = 521 rows, so 700 × 700 fits nowhere whole either.
        QTest::newRow("a zoomed pixel")
            << QRect(630, 500, 3, 3) << QSize(700, 700) << QRect() << QList<QRect>{} << false;
        // A designed window's three panes, and Run and Back below them.
        const QList<QRect> designed{{10, 10, 230, 230},
                                    {250, 10, 230, 230},
                                    {490, 10, 230, 230},
                                    {50, 260, 141, 41},
                                    {330, 260, 141, 41}};
        // The window ends at x = 729 and y = 319. That leaves 550 columns to its right and 704
        // rows below it, so a panel of 500 × 400 has a place wholly outside.
        QTest::newRow("room below the window") << QRect(600, 125, 1, 1) << QSize(500, 400)
                                               << QRect(0, 0, 730, 320) << designed << true;
        // Takes the list by value, so designed itself stays where it is for the other rows.
        const auto moved = [](QList<QRect> rects, QPoint by) {
            for (QRect& r : rects) r.translate(by);
            return rects;
        };
        // The window now reaches the right edge of the screen, from x = 550 to 1279. The 550
        // columns to its left still hold a panel 500 wide, and so do the 704 rows below it one 600
        // high.
        QTest::newRow("the window at the right border")
            << QRect(1150, 135, 1, 1) << QSize(500, 600) << QRect(550, 0, 730, 320)
            << moved(designed, {550, 0}) << true;
        // The window is the whole screen, so nothing lies outside it. The moved panes begin at x =
        // 560 and the buttons end at y = 300, which leaves room at the left and below without
        // touching any of them.
        QTest::newRow("no room outside: off the panes and buttons")
            << QRect(1150, 135, 1, 1) << QSize(500, 600) << QRect(0, 0, 1280, 1024)
            << moved(designed, {550, 0}) << true;
        // The panes end at x = 779, so 500 columns are free at the right, enough for 420. The
        // pixel lies in the first pane, and a panel put right next to it would cover part of the
        // second.
        QTest::newRow("a lab filling the screen: the result pane kept clear")
            << QRect(300, 300, 2, 2) << QSize(420, 360) << QRect(0, 0, 1280, 1024)
            << QList<QRect>{{10, 30, 380, 380}, {400, 30, 380, 380}, {10, 440, 380, 380}} << true;
    }
    void the_panel_never_covers_its_pixel() {
        QFETCH(QRect, pixel);
        QFETCH(QSize, panel);
        QFETCH(QRect, window);
        QFETCH(QList<QRect>, keep_clear);
        QFETCH(bool, clear);
        // The screen that every row is placed in; the sizes in the data are chosen for 1280 ×
        // 1024.
        const QRect room(0, 0, 1280, 1024);
        const QRect placed(ExplainPanel::beside(pixel, panel, room, window,
                                                {keep_clear.begin(), keep_clear.end()}),
                           panel);
        const QString at = QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y());
        // Two pixels of air are asked for on each side: for the pixel at x = 100 the panel must
        // keep out of columns 98 to 102.
        QVERIFY2(!placed.intersects(pixel.adjusted(-2, -2, 2, 2)), qPrintable(at));
        // The three panels wider than 600 are let off, since two of them fit nowhere whole. The
        // others must lie entirely on the screen.
        if (panel.width() <= 600 && panel.height() <= 1024) QVERIFY(room.contains(placed));
        if (!clear) return;
        // Where the window is the whole screen, every place on it lies inside the window, so only
        // the panes and buttons are checked.
        if (window != room) QVERIFY2(!placed.intersects(window), qPrintable(at));
        for (const QRect& r : keep_clear) QVERIFY2(!placed.intersects(r), qPrintable(at));
    }

    // Zoomed in and panned, the panel stands beside the pixel where the learner sees it, whole on
    // the screen and off the pixel; a drag that pans lets go, and hovering goes on after it.
    void the_panel_follows_a_zoomed_panned_pixel() {
        // The Teacher has to exist before the lab is opened, because it is what puts the
        // ExplainAids on the lab's window. The test looks them up further down and uses them
        // without a null check.
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "box-3");
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        // Keeps handling events until the result pane has its view, which the zooming and panning
        // below work on.
        QTRY_VERIFY(lab.pane(Role::Result) && lab.pane(Role::Result)->has_view());
        lab.zoom().zoom_to(8);
        lab.zoom().pan_by(QPoint(-300, -200));
        PictureBox& pane = *lab.pane(Role::Result);
        ExplainAids& aids = *lab.findChild<ExplainAids*>();
        const QRect room = pane.screen()->availableGeometry();
        // One point near each of two opposite corners and one in the middle, so that the panel has
        // to choose its side from different places.
        for (const QPoint at : {QPoint(10, 10), pane.contentsRect().center(),
                                pane.contentsRect().bottomRight() - QPoint(10, 10)}) {
            QTest::mouseMove(&pane, at);
            QVERIFY(aids.panel().isVisible());
            const QPoint pixel = pane.pixel_at_point(at);
            QCOMPARE(aids.pixel(), pixel);
            const QRect block = pane.rect_of_pixel(pixel);
            // Checks the way there and back: the pixel found under the pointer, turned into its
            // block on the pane again, must hold the very point the pointer is at.
            QVERIFY2(block.contains(at),
                     qPrintable(QString("%1,%2").arg(block.x()).arg(block.y())));
            const QRect on_screen(pane.mapToGlobal(block.topLeft()), block.size());
            const QRect panel = aids.panel().frameGeometry();
            QVERIFY(!panel.intersects(on_screen));
            // If the screen is wider than two panels and the block, one side of the block has room
            // for a panel wherever the block stands, since the free columns left and right add up
            // to more than two panel widths. Only then is a panel whole on the screen demanded.
            if (panel.width() * 2 + block.width() < room.width()) QVERIFY(room.contains(panel));
        }
        // A press and a drag: a pan, not a pin.
        const QPoint from = pane.contentsRect().center();
        QTest::mousePress(&pane, Qt::LeftButton, {}, from);
        QVERIFY(aids.pinned());
        // Built by hand so that it says the left button is held, which is what tells a drag from
        // mere hovering.
        QMouseEvent drag(QEvent::MouseMove, QPointF(from + QPoint(40, 0)),
                         QPointF(pane.mapToGlobal(from + QPoint(40, 0))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&pane, &drag);
        QVERIFY(!aids.pinned());
        QTest::mouseRelease(&pane, Qt::LeftButton, {}, from + QPoint(40, 0));
        QTest::mouseMove(&pane, from + QPoint(20, 20));
        QVERIFY(aids.panel().isVisible() && !aids.pinned());
        QCOMPARE(aids.pixel(), pane.pixel_at_point(from + QPoint(20, 20)));
        lab.Unload();
        // Deferred deletions wait for the event loop, which does not run again in this test.
        // Sending them now lets them happen while the flow, the dialogs and the teacher still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every pane of the lab answers the pointer alike: hovering shows its pixel's panel, the
    // frequency responses (a picture of their own size, fitted) as much as the picture's.
    void hovering_any_lab_pane_shows_its_panel() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        KernelLab& lab = *teacher.labs().open(nullptr, "sobel");
        // The setup is changed on a copy and handed back whole. Response and threshold are
        // switched on so that the loop over roles() meets their panes too.
        kernels::Setup s = lab.setup();
        s.response = true;
        s.threshold = 90;
        lab.set_setup(s);
        QVERIFY(QTest::qWaitForWindowExposed(&lab));
        ExplainAids& aids = *lab.findChild<ExplainAids*>();
        for (const Role role : lab.roles()) {
            PictureBox& pane = *lab.pane(role);
            const QPoint at = pane.contentsRect().center() + QPoint(7, -5);
            QTest::mouseMove(&pane, at);
            QVERIFY2(aids.panel().isVisible() && aids.pane() == &pane && !aids.pinned(),
                     qPrintable(role_key(role)));
            QCOMPARE(aids.pixel(), pane.pixel_at_point(at));
            // Takes the pointer off the pane between two rounds, so that each panel seen comes
            // from hovering its own pane.
            QTest::mouseMove(&lab, QPoint(2, 2));
        }
        lab.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void the_explanation_is_the_panes_arithmetic_data() {
        QTest::addColumn<RunWindow>("make");
        QTest::addColumn<QImage>("picture");
        const std::pair<const char*, RunWindow> windows[] = {{"ordinary", runner<Form2>()},
                                                             {"roberts", runner<Form3>()},
                                                             {"sobel", runner<Form4>()},
                                                             {"mean", runner<Form5>()}};
        const std::pair<const char*, QImage> pictures[] = {
            {"dot", picture::single_white(113, 113)},
            {"step", picture::vertical_step(100)},
            {"colour noise", picture::colour_noise(5)}};
        // Four windows times three pictures make twelve rows, and each compares every pixel of the
        // window's result panes.
        for (const auto& [window, make] : windows)
            for (const auto& [name, image] : pictures)
                QTest::addRow("%s, %s", window, name) << make << image;
    }
    void the_explanation_is_the_panes_arithmetic() {
        QFETCH(RunWindow, make);
        QFETCH(QImage, picture);
        const auto window = make(picture);
        // Not every window has a Gx and a Gy, so null panes are left out. An empty QString means
        // that no pixel disagreed; otherwise the failure message shows the first that did.
        for (PictureBox* pane : {window->gx(), window->gy(), window->g()})
            if (pane) QCOMPARE(disagreement(*window, *pane), QString());
    }

    void a_read_outside_the_picture() {
        const auto window = run_on<Form4>(picture::uniform(40));
        // Column 225 is the last of the 226, so the kernel's right column falls on 226, beyond the
        // picture.
        const auto e = explain(*window, Role::Gx, 225, 50);
        QVERIFY(e && e->result);
        QVERIFY(input_at(*e, 226, 50) && input_at(*e, 226, 50)->outside);
        QVERIFY(e->lines().contains(
            "\u2066\u200e(226, 50)\u2069 is outside the picture: reads as white, "
            "255"));
        QCOMPARE((*e->result)[0], 255);  // 3 × 255 − 3 × 40, cut
    }

    void a_pixel_no_pass_draws() {
        const auto window = run_on<Form5>(picture::uniform(40));
        // Row 0 gets no result from this window's pass. The explanation still exists, but without
        // a result or inputs, and its first line tells why.
        const auto e = explain(*window, Role::G, 50, 0);
        QVERIFY(e && !e->result && e->inputs.empty());
        QCOMPARE(e->state, Explanation::State::NeverDrawn);
        QVERIFY(e->lines().first().startsWith("never drawn; it keeps the background"));
    }

    // Why a pixel is undrawn: before the first row or column, or where the border rule leaves
    // undrawn a pixel whose kernel reaches outside, on every kind of step that can leave one.
    void why_a_pixel_is_undrawn_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("start");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("reaches");  // the kernel reaches outside, not the start
        // A 5 × 5 kernel goes two pixels each way, so at (1, 1) it begins at column −1 and row −1.
        QTest::newRow("5 x 5 sum, at row 1") << "gaussian-5" << 0 << QPoint(1, 1) << true;
        // Here the kernel would reach outside too, to column −2. But column 0 comes before the
        // start at 1, and that is the reason the learner must be told.
        QTest::newRow("5 x 5 sum, started at 1") << "gaussian-5" << 1 << QPoint(0, 40) << false;
        QTest::newRow("a pair's G") << "sobel" << 0 << QPoint(0, 0) << true;
        // Only the columns go over the edge, to 226 and 227; rows 1 to 5 are all there. A median
        // adds nothing up, so this takes another kind of step than the sums above.
        QTest::newRow("a median") << "median-5" << 0 << QPoint(225, 3) << true;
    }
    void why_a_pixel_is_undrawn() {
        QFETCH(QString, preset);
        QFETCH(int, start);
        QFETCH(QPoint, pixel);
        QFETCH(bool, reaches);
        kernels::Setup s = kernels::preset_named(preset.toStdString())->setup;
        s.border = kernels::Border::Undrawn;
        s.start = start;
        const auto results = Results::of_lab(s, picture::ramp());
        // A setup with a pair of kernels shows its outcome in G, one with a single kernel in
        // Result.
        const Role role = s.pair() ? Role::G : Role::Result;
        const auto e = explain(*results, role, pixel.x(), pixel.y());
        QVERIFY(e && !e->result);
        QCOMPARE(e->state, Explanation::State::NeverDrawn);
        QCOMPARE(e->lines().first().contains("its kernel reaches outside the picture"), reaches);
    }

    void a_pixel_not_computed_yet() {
        auto window = std::make_unique<Form2>();
        window->Show();
        std::optional<Explanation> early, late;
        int rows = 0;
        // Runs inside the run, before click() below has returned. At its tenth call row 3 is done
        // and row 100 is not. Both explanations are kept and checked after the run, which shows
        // that they hold their state and do not follow the pane.
        SetDoEventsHook([&] {
            if (++rows == 10) {
                early = explain(*window, Role::Gx, 5, 100);
                late = explain(*window, Role::Gx, 5, 3);
            }
        });
        button(*window, "Command1").click();
        // The hook refers to locals of this test, so it has to be taken away before they go out of
        // scope.
        SetDoEventsHook({});
        QCOMPARE(early->state, Explanation::State::NotYet);
        QVERIFY(early->lines().contains("not computed yet: the run has not reached it"));
        QCOMPARE(late->state, Explanation::State::Computed);
        QCOMPARE(explain(*window, Role::Gx, 5, 100)->state, Explanation::State::Computed);
    }

    void the_steps_in_words_data() {
        QTest::addColumn<RunWindow>("make");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("lines");
        // Columns 99, 100, 101 hold 10, 20, 30: the ramp's steps are easy to add up.
        QImage columns = picture::uniform(0);
        for (int y = 0; y < 226; ++y)
            for (int x = 99; x <= 101; ++x)
                columns.setPixel(x, y, qRgb((x - 98) * 10, (x - 98) * 10, (x - 98) * 10));
        // The right column of the block gives 90 and the left one 30, every row counting once. The
        // difference, 60, is below 255, yet the cut still has its line.
        QTest::newRow("sobel gx") << runner<Form4>() << columns << "gx" << QPoint(100, 50)
                                  << QStringList{"right column \u2066\u200e30 + 30 + 30 = 90\u2069",
                                                 "left column \u2066\u200e10 + 10 + 10 = 30\u2069",
                                                 "\u2066\u200e|90 − 30| = 60\u2069",
                                                 "cut at 255: \u2066\u200e60\u2069"};
        // Each column stands in the block three times, read column by column: 3 × (10 + 20 + 30) =
        // 180, and a ninth of that is 20.
        QTest::newRow("mean")
            << runner<Form5>() << columns << "g" << QPoint(100, 50)
            << QStringList{
                   "sum of the \u2066\u200e3 × 3\u2069 block \u2066\u200e10 + 10 + "
                   "10 + 20 + 20 + 20 + 30 + 30 + 30 = 180\u2069",
                   "\u2066\u200e180 / 9 = 20\u2069 (rounded toward zero)",
                   "cut at 255: \u2066\u200e20\u2069"};
        // This step takes only the right neighbour and the pixel itself, 30 and 20. The words
        // within the formula carry marks of their own, so that a translation to a right-to-left
        // language keeps its order.
        QTest::newRow("ordinary gx") << runner<Form2>() << columns << "gx" << QPoint(100, 50)
                                     << QStringList{
                                            "\u2066\u200e|\u2068right\u2069 − \u2068this "
                                            "pixel\u2069| = |30 − 20| = 10\u2069"};
        // The white pixel at (113, 113) is the lower right neighbour of (112, 112). It lies in the
        // last column for Gx and in the last row for Gy, so both are 255 and their sum passes the
        // byte.
        QTest::newRow("G past 255")
            << runner<Form4>() << picture::single_white(113, 113) << "g" << QPoint(112, 112)
            << QStringList{
                   "\u2066\u200eGx + Gy = 255 + 255 = 510\u2069, cut at 255: "
                   "\u2066\u200e255\u2069"};
    }
    void the_steps_in_words() {
        QFETCH(RunWindow, make);
        QFETCH(QImage, picture);
        QFETCH(QString, pane);
        QFETCH(QPoint, at);
        QFETCH(QStringList, lines);
        const auto window = make(picture);
        const Role role = pane == "gx" ? Role::Gx : Role::G;
        // Compares the whole list, so a missing, added or reordered line fails as well as a wrong
        // word.
        QCOMPARE(explain(*window, role, at.x(), at.y())->lines(), lines);
    }

    // A learner is asked about the panes whose pixels are sums, every step with its part in the
    // hand-working as the table of step kinds says: never a threshold, a direction, zero
    // crossings, a response or the pipeline's stages after the smoothing. A pane with no pixel
    // drawn is kept, so that a sheet can say why it has nothing to ask.
    void the_panes_asked_about_are_the_sums_data() {
        QTest::addColumn<MakeResults>("make");
        QTest::addColumn<QStringList>("asked");
        // Makes a row's function from a preset, a change to its setup and a picture.
        const auto lab = [](const char* preset, const std::function<void(kernels::Setup&)>& edit,
                            const QImage& picture) -> MakeResults {
            // Captures by copy, because the test calls this only after the data slot has returned
            // and its locals are gone. The preset's name is copied as a pointer, so it must be a
            // string literal.
            return [=] {
                kernels::Setup setup = kernels::preset_named(preset)->setup;
                edit(setup);
                return Results::of_lab(setup, picture);
            };
        };
        // The setup also gets a direction and a threshold, and neither may turn up in the expected
        // list: their pixels are not sums.
        QTest::newRow("a pair, its direction and a threshold") << lab(
                                                                      "sobel",
                                                                      [](kernels::Setup& s) {
                                                                          s.direction = true;
                                                                          s.threshold = 100;
                                                                      },
                                                                      picture::ramp())
                                                               << QStringList{"gx", "gy", "g"};
        QTest::newRow("one kernel, its zero crossings and its response")
            << lab(
                   "laplacian-4",
                   [](kernels::Setup& s) {
                       s.zero_crossings = 10;
                       s.response = true;
                   },
                   picture::ramp())
            << QStringList{"result"};
        QTest::newRow("a median") << lab(
                                         "median-3", [](kernels::Setup&) {}, picture::ramp())
                                  << QStringList{"result"};
        // In a picture of a single pixel the 3 × 3 kernels always reach outside, and the border
        // rule then leaves that pixel undrawn. The three panes are listed all the same.
        QTest::newRow("undrawn everywhere")
            << lab(
                   "sobel", [](kernels::Setup& s) { s.border = kernels::Border::Undrawn; },
                   picture::uniform(0).copy(0, 0, 1, 1))
            << QStringList{"gx", "gy", "g"};
        QTest::newRow("the pipeline")
            << MakeResults([] { return Results::of_canny({}, picture::ramp()); })
            << QStringList{"smoothed"};
    }
    void the_panes_asked_about_are_the_sums() {
        QFETCH(MakeResults, make);
        QFETCH(QStringList, asked);
        const auto results = make();
        // The functions refer to results and do not copy it, so it has to live as long as panes is
        // used.
        const practice::Panes panes{
            *results, "results", results->roles(),
            [&](Role role, const QRect& part) { return results->image(role, part); },
            [&](Role) { return results->background(); }};
        QStringList found;
        for (const Role role : practice::quizzable(panes)) found << role_key(role);
        // The order counts too: quizzable() keeps the order of roles().
        QCOMPARE(found, asked);
    }

    // A negative term after the first is taken away, as a sum is written by hand: "1 × 49 − 4 ×
    // 50", "50 − 100 + 50", never "+ −4 × 50", in either language and in the JSON.
    // The lines after the edges, in words: a cell's votes and each voter's sum, floored even
    // below 0, and why a cell is no line; a pixel of the lines pane and the line through it.
    void the_lines_in_words() {
        // Black up to column 112 and white from 113. The edge the pipeline finds is column 112 in
        // each of the 226 rows, a single upright line.
        QImage step(226, 226, QImage::Format_RGB32);
        for (int y = 0; y < 226; ++y)
            for (int x = 0; x < 226; ++x)
                step.setPixel(x, y, x < 113 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        kernels::CannySetup setup;
        setup.hough = true;
        const auto results = Results::of_canny(setup, step);
        // Strips the invisible direction marks, so that the expected lines below can be written as
        // plain text.
        const auto plain = [](const QStringList& lines) {
            QStringList out;
            for (const QString& line : lines) out << language::without_embeddings(line);
            return out;
        };
        // θ 135°: C = −2896, S = 2896; the edge pixel (112, 0) alone lands in ρ −79.
        const auto cell = explain(*results, Role::Accumulator, 135, -79 + 452);
        QVERIFY(cell);
        // 2048 is half of 4096, so adding it before the floored division rounds to the nearest.
        // −324352 + 2048 = −322304, which over 4096 is −78.69 and is floored to −79; cutting
        // toward zero would give −78. The shade is 255 × 1 / 226 = 1.13, shown as 1.
        QCOMPARE(
            plain(cell->lines()),
            (QStringList{"θ 135°, ρ −79: 1 edge pixels vote here; the most in any cell is 226, "
                         "so it shows as 255 × 1 / 226 = 1, rounded to the nearest — each of "
                         "them:",
                         "(112, 0): x · C(135°) + y · S(135°) = 112 · −2896 + 0 · 2896 = "
                         "−324352; (−324352 + 2048) / 4096 = −78.7 → −79",
                         "not a line: 1 votes, fewer than the 113 a line needs"}));
        // A column of this pane is an angle in degrees, and its row is ρ + 452, which makes room
        // for negative ρ: ρ 112 stands in row 564. All 226 edge pixels have x = 112 and so vote
        // for this one cell.
        const auto line = explain(*results, Role::Accumulator, 0, 112 + 452);
        QCOMPARE(plain(line->lines()).first(),
                 QStringLiteral("θ 0°, ρ 112: 226 edge pixels vote here; the most in any cell is "
                                "226, so it shows as 255 × 226 / 226 = 255, rounded to the nearest "
                                "— the first 5 of them, row by row:"));
        QCOMPARE(plain(line->lines()).last(),
                 QStringLiteral("a line: 226 votes, at least the 113 a line needs, and no cell "
                                "within 4 columns and 4 rows has more, nor one before it as many: "
                                "line 1 of those kept"));
        // At 0° the sum is x · 4096 alone, so y plays no part: 458752 + 2048 = 460800, which over
        // 4096 is 112.5, floored to 112. Every pixel of column 112 is therefore on the line.
        QCOMPARE(plain(explain(*results, Role::Lines, 112, 9)->lines()),
                 (QStringList{"(112, 9): x · C(0°) + y · S(0°) = 112 · 4096 + 9 · 0 = 458752; "
                              "(458752 + 2048) / 4096 = 112.5 → 112",
                              "on line 1 of the 1 kept, θ 0° and ρ 112 (226 votes): drawn red"}));
        // Column 150 is not the line's ρ of 112, so the pixel keeps its grey. It lies in the white
        // half, hence 255.
        QCOMPARE(plain(explain(*results, Role::Lines, 150, 9)->lines()),
                 QStringList{"none of the 1 lines kept passes through it: its grey, 255"});
        // Beside the line, a cell with votes enough is beaten by it.
        setup.votes = 10;
        const auto low = Results::of_canny(setup, step);
        // The neighbouring angle gathers more than 10 votes as well, so it is not turned down for
        // having too few: the reason must name the stronger cell instead.
        QCOMPARE(plain(explain(*low, Role::Accumulator, 1, 112 + 452)->lines()).last(),
                 QStringLiteral("not a line: the cell θ 0°, ρ 112 near it has more votes, 226"));
    }

    // Around (50, 50) the ramp holds 49, 50 and 51. The middle row gives 49 − 200 + 51 = −100, the
    // rows above and below give 50 each, and the whole comes to 0.
    void a_negative_term_is_taken_away() {
        const auto results =
            Results::of_lab(kernels::preset_named("laplacian-4")->setup, picture::ramp());
        const auto e = explain(*results, Role::Result, 50, 50);
        const QStringList lines = e->lines();
        QVERIFY2(lines.contains("\u2066\u200e1 × 49 − 4 × 50 + 1 × 51 = −100\u2069"),
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains("the rows added: \u2066\u200e50 − 100 + 50 = 0\u2069"),
                 qPrintable(lines.join('\n')));
        QVERIFY(to_json(*e).contains("1 × 49 − 4 × 50 + 1 × 51 = −100"));
        language::install("fa");
        const auto persian = explain(*results, Role::Result, 50, 50);
        // Back to the default language before the checks, since a failed QVERIFY returns at once
        // and would leave Persian on for the tests that follow. The text read below is still
        // Persian, because it was made in explain().
        language::uninstall();
        const QString text = persian->lines().join('\n');
        QVERIFY2(text.contains(QString::fromUtf8("۱ × ۴۹ − ۴ × ۵۰ + ۱ × ۵۱ = −۱۰۰")),
                 qPrintable(text));
        QVERIFY(!text.contains(QString::fromUtf8("+ −")));
    }

    // Beside the grid, a kernel shows its weights with their signs; a rank filter, which weighs
    // nothing, the cells it takes into the sorted values.
    void the_kernel_beside_the_grid_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("left_out");  // a cell whose weight is set to 0, or -1
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a weighted sum")
            << "laplacian-4" << -1 << QStringList{"0 +1 0", "+1 −4 +1", "0 +1 0"};
        // The weights are numbered row by row, so 0 is the top left cell, and 4 in the next row is
        // the centre. A weight of 0 takes the cell out of the sorted values and shows as a dot.
        QTest::newRow("a median") << "median-3" << 0 << QStringList{"· ■ ■", "■ ■ ■", "■ ■ ■"};
        QTest::newRow("a range") << "range-3" << 4 << QStringList{"■ ■ ■", "■ · ■", "■ ■ ■"};
    }
    void the_kernel_beside_the_grid() {
        QFETCH(QString, preset);
        QFETCH(int, left_out);
        QFETCH(QStringList, rows);
        kernels::Setup s = kernels::preset_named(preset.toStdString())->setup;
        if (left_out >= 0) s.x.weights[std::size_t(left_out)] = 0;
        const auto results = Results::of_lab(s, picture::ramp());
        const QStringList shown =
            ExplainPanel::kernel_rows(*explain(*results, Role::Result, 50, 50));
        // The first entry is passed over; the three after it are the rows of the kernel.
        QCOMPARE(shown.mid(1), rows);
    }

    void colour_shows_every_channel() {
        QImage bars = picture::uniform(0);
        for (int y = 0; y < 226; ++y)
            for (int x = 100; x < 226; ++x) bars.setPixel(x, y, qRgb(200, 0, 50));
        // Pixel 99 is the last black one and its right neighbour is (200, 0, 50). The three
        // differences are 200, 0 and 50, so no single number could stand for all the channels.
        const auto window = run_on<Form2>(bars);
        const auto e = explain(*window, Role::Gx, 99, 10);
        QVERIFY(!e->grey);
        QCOMPARE(
            e->lines(),
            QStringList{
                "R: \u2066\u200e|\u2068right\u2069 − \u2068this pixel\u2069| = |200 − 0| = "
                "200\u2069 · "
                "G: \u2066\u200e|\u2068right\u2069 − \u2068this pixel\u2069| = |0 − 0| = 0\u2069 · "
                "B: \u2066\u200e|\u2068right\u2069 − \u2068this pixel\u2069| = |50 − 0| = "
                "50\u2069"});
        // G tells its Gx and Gy one level down.
        const auto g = explain(*window, Role::G, 99, 10);
        QCOMPARE(int(g->parts.size()), 2);
        QCOMPARE(g->parts[0].pane, Role::Gx);
        QCOMPARE(g->parts[1].pane, Role::Gy);
    }

    void explaining_draws_nothing() {
        const auto window = run_on<Form4>(picture::colour_noise(3));
        const auto before = snapshot(*window->g());
        const auto before_gx = snapshot(*window->gx());
        // A hundred pixels on a slant from (0, 0) to (198, 99). Both panes are compared with their
        // state before, because G is worked from Gx and Gy and explaining it must leave those
        // alone as well.
        for (int i = 0; i < 100; ++i) explain(*window, Role::G, 2 * i, i);
        QCOMPARE(snapshot(*window->g()), before);
        QCOMPARE(snapshot(*window->gx()), before_gx);
    }

    // The panel through the real widgets.
    void hover_pin_move_and_let_go() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        OperationWindow& window = *flow.operation();
        // The key clicks below need the window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button(window, "Command1").click();
        ExplainAids& aids = *window.findChild<ExplainAids*>();
        const auto before = snapshot(*window.g());

        QTest::mouseMove(window.g(), on_screen(*window.g(), 40, 60));
        QVERIFY(aids.panel().isVisible());
        QCOMPARE(aids.panel().explanation()->x, 40);
        QCOMPARE(aids.panel().explanation()->y, 60);
        QVERIFY(!aids.panel().geometry().contains(
            window.g()->mapToGlobal(on_screen(*window.g(), 40, 60))));
        QCOMPARE(snapshot(*window.g()), before);  // the marks are over the pane, not in it

        QTest::mouseClick(window.g(), Qt::LeftButton, {}, on_screen(*window.g(), 40, 60));
        QVERIFY(aids.pinned());
        QTest::mouseMove(window.g(), on_screen(*window.g(), 90, 90));  // pinned: stays
        QCOMPARE(aids.pixel(), QPoint(40, 60));
        // From the pinned (40, 60), one step right and two down lead to (41, 62). The panel's own
        // explanation must follow, not just the pixel noted by the aids.
        QTest::keyClick(&window, Qt::Key_Right);
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Down);
        QCOMPARE(aids.pixel(), QPoint(41, 62));
        QCOMPARE(aids.panel().explanation()->y, 62);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!aids.pinned());
        QVERIFY(!aids.panel().isVisible());

        // A click outside the panes lets go too.
        QTest::mouseClick(window.gx(), Qt::LeftButton, {}, on_screen(*window.gx(), 3, 3));
        QVERIFY(aids.pinned());
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!aids.pinned());

        // The source pane tells the pixel's channels.
        QTest::mouseMove(window.source(), on_screen(*window.source(), 7, 8));
        // A source pixel is read and not computed, so the panel is shown but holds no explanation.
        QVERIFY(aids.panel().isVisible() && !aids.panel().explanation());
    }

    void pinned_during_a_run_and_back() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        // A QPointer turns null when its object is destroyed, and the end of the test uses this to
        // see that Back has really done away with the window.
        QPointer<OperationWindow> window = flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ExplainAids* aids = window->findChild<ExplainAids*>();
        std::vector<Explanation::State> seen;
        int rows = 0;
        SetRowPace(DefaultRowPace);  // the panel follows a paced run a few times a second
        // Runs inside the run. The fifth call pins a pixel of row 30, which is still ahead; the
        // calls after it note the state the panel shows, up to the hundredth. By then row 30 is
        // long done, so the notes must begin with NotYet and end with Computed.
        SetDoEventsHook([&] {
            ++rows;
            if (rows == 5)
                QTest::mouseClick(window->gx(), Qt::LeftButton, {},
                                  on_screen(*window->gx(), 9, 30));
            if (rows > 5 && rows < 100) seen.push_back(aids->panel().explanation()->state);
            if (rows == 300) button(*window, "Command2").click();  // Back while pinned
        });
        button(*window, "Command1").click();
        SetDoEventsHook({});
        // The pace holds beyond this test, so it is set back to zero, or later runs would be
        // slowed down too.
        SetRowPace(std::chrono::microseconds::zero());
        // Carries out the deletions that wait for the event loop; without it the window could
        // still exist when isNull() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(seen.front(), Explanation::State::NotYet);   // row 30 not reached yet
        QCOMPARE(seen.back(), Explanation::State::Computed);  // the panel followed the rows
        QVERIFY(window.isNull());
        QVERIFY(flow.menu()->isVisible());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<ExplainPanel*>(top) || !top->isVisible(), "panel left shown");
    }

    void f1_opens_the_operations_help() {
        const auto window = std::make_unique<Form4>();
        ScriptedDialogs dialogs;
        PictureService pictures(dialogs);
        // Here the aids are put together by hand, without a Teacher, and with only what the help
        // needs. The window becomes the parent of keys and deletes it.
        auto* keys = new KeyOrder(window.get());
        help::attach(*window, AidContext{dialogs, pictures, *new ExplainAids(*window, *keys), *keys,
                                         [] { return help::text(Operation::Sobel); }});
        window->Show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        auto* shown = qobject_cast<QTextBrowser*>(help::shown(*window));
        QVERIFY(shown && shown->isVisible());
        const QString text = shown->toPlainText();
        QVERIFY(text.contains("-1  0  +1") && text.contains("Row 0 and column 0"));
        // Esc closes it.
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
    }

    // A pinned panel steps aside while another window (a plot, the help) is in use, and comes
    // back with its own window.
    void a_pinned_panel_gives_way_to_a_later_window() {
        ProgramFlow flow;
        ScriptedDialogs dialogs;
        Teacher teacher(flow, dialogs);
        flow.start();
        OperationWindow& window = *flow.operation();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button(window, "Command1").click();
        ExplainAids& aids = *window.findChild<ExplainAids*>();
        QTest::mouseClick(window.g(), Qt::LeftButton, {}, on_screen(*window.g(), 40, 60));
        QVERIFY(aids.pinned() && aids.panel().isVisible());
        QWidget later;
        later.show();
        later.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&later));
        QVERIFY(!aids.panel().isVisible());
        // Hiding must not let go of the pixel, or there would be nothing to bring back when the
        // window is active again.
        QVERIFY(aids.pinned());
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(aids.panel().isVisible());
    }

    void the_command_line_explains_as_json() {
        QTemporaryDir dir;
        QProcess process;
        process.start(QStringLiteral(EDGELAB_PROGRAM),
                      {"--export", "sobel", "--picture", "dot", "--out", dir.path(), "--explain",
                       "g:112,112", "--explain", "gx:0,0"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Each --explain gives one line of JSON, in the order asked. Trimming takes off the last
        // line break, which would otherwise make an empty third entry.
        const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        const QJsonObject g = QJsonDocument::fromJson(lines[0]).object();
        QCOMPARE(g["pane"].toString(), QStringLiteral("g"));
        QCOMPARE(g["result"].toArray(), (QJsonArray{255, 255, 255}));
        QCOMPARE(g["steps"].toArray().first().toString(),
                 QStringLiteral("Gx + Gy = 255 + 255 = 510, cut at 255: 255"));
        // Gx reads six pixels, three on the left and three on the right; the middle column has no
        // weight and is not listed. The last of the six is the lower right one, the white dot,
        // which counts once and lies inside the picture.
        const QJsonArray gx_inputs = g["parts"].toArray()[0].toObject()["inputs"].toArray();
        QCOMPARE(gx_inputs.size(), 6);
        QCOMPARE(gx_inputs[5].toObject()["weight"].toInt(), 1);
        QCOMPARE(gx_inputs[5].toObject()["value"].toArray(), (QJsonArray{255, 255, 255}));
        QCOMPARE(gx_inputs[5].toObject()["outside"].toBool(), false);
        const QJsonObject corner = QJsonDocument::fromJson(lines[1]).object();
        // (0, 0) is not drawn, which the JSON tells as null and not as a colour.
        QVERIFY(corner["result"].isNull());
        QCOMPARE(QImage(dir.filePath("g.png")).pixel(112, 112), qRgb(255, 255, 255));
    }
};

// The moc file included below is needed because a class with Q_OBJECT is defined in a .cpp;
// without it the class would lack its meta-object and not link.
EDGELAB_TEST_MAIN(TestExplanation)
#include "tst_explanation.moc"

/*
 * Builds the rich-text help pages and puts a help key on a pane window that opens the right one. A
 * page starts as a heading and translated paragraphs, with kernel grids where they help, and then
 * passes once through text_of, which adds the closing hints and the reading direction. attach
 * knows nothing of the pages: it keeps the function that the window's context supplies and calls
 * it when the browser is first needed. The browser is a child of the pane window, and that
 * parentage is the only record of it, so shown and attach find it by searching the children.
 */
#include "help.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <functional>

#include "aid_context.h"
#include "language.h"
#include "pane_window.h"
#include "placement.h"

namespace help {

namespace {

// The page texts are built in free functions, which inherit no tr() from QObject. Headings and
// window titles are looked up under "operations" instead, so a title needs its translation there
// and not under "help".
EDGELAB_DECLARE_TR("help")

// The help's own window, found again by its type when F1 is pressed once more.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    using QTextBrowser::QTextBrowser;

protected:
    // Esc closes the help, as it lets go of a pinned pixel elsewhere.
    void keyPressEvent(QKeyEvent* event) override {
        // Closing only hides the browser, since nothing here sets it to be deleted on close. It
        // stays a child of the pane window, and the next F1 finds it and shows it again.
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        // Other keys must reach the base class, or scrolling and copying by keyboard would stop
        // working.
        QTextBrowser::keyPressEvent(event);
    }
};

// Grids stay left to right in either language.
QString grid(const QString& text) {
    // The pre element keeps the runs of spaces that line up the columns, and escaping lets a grid
    // hold <, > or & as plain characters. Callers therefore pass plain text, not markup.
    return QStringLiteral("<pre dir=\"ltr\">%1</pre>").arg(text.toHtmlEscaped());
}

// Shared by the three operations that have a Gx and a Gy; the mean leaves it out. With Gx = 200
// and Gy = 100 in a channel, the sum 300 is shown as 255.
QString derivatives() {
    return tr(
        "<p><b>Gx</b> answers: how much does the brightness change when I step to the "
        "right? Bright pixels are where it changes a lot: the vertical edges. <b>Gy</b> "
        "asks the same for a step down: the horizontal edges. <b>G</b> adds them, channel "
        "by channel: G = |Gx| + |Gy|, cut at 255 (white).</p>"
        "<p>Every difference is taken as an absolute value, so dark-to-light and "
        "light-to-dark look the same.</p>");
}

// For the kernels that reach only right and down, so that just the last column and row read
// outside the picture. A pixel of 20 in the last column has an ordinary Gx of |255 − 20| = 235,
// hence the bright line.
QString edges_outside() {
    return tr(
        "<p><b>At the edges.</b> A kernel at the border reaches one pixel past the "
        "picture; such a pixel counts as white (255). So on a dark picture the last column "
        "of Gx, or the last row of Gy, shows a bright line.</p>");
}

// For the 3 × 3 kernels, which also reach left and up: at column 0 they would need column −1. On a
// black picture, a mean in the last column away from the corners takes in three white pixels, 3 ×
// 255 / 9 = 85.
QString edges_inside() {
    return tr(
        "<p><b>Row 0 and column 0</b> are never drawn: the passes start at row 1 and "
        "column 1, so those pixels keep the pane's background colour. The last row and "
        "column reach one pixel past the picture, which counts as white (255).</p>");
}

QString hints() {
    return tr(
        "<p><i>Hover any result pixel to see how it was computed; click to pin it, move "
        "it with the arrow keys, Esc to let go.</i></p>");
}

// A help's body in the language's direction, its formulas left to right.
QString text_of(QString body) {
    // The hints join the body before formulas_ltr runs, so they get the same treatment as the
    // page. Filling both places with one arg() call leaves alone any percent sign followed by a
    // digit inside the body; it is not taken for a place to fill.
    return language::formulas_ltr(
        QStringLiteral("<div dir=\"%1\">%2</div>")
            .arg(language::persian() ? QStringLiteral("rtl") : QStringLiteral("ltr"),
                 body + hints()));
}

}  // namespace

// Only the explanation differs by operation; the heading and the wrapping are common. The switch
// has no default, so an operation without a case would get a page of just its heading and the
// hints.
QString text(Operation operation) {
    QString body = QStringLiteral("<h2>%1</h2>")
                       .arg(QCoreApplication::translate("operations", info(operation).title));
    switch (operation) {
        case Operation::Ordinary:
            body += tr("<p>Each pixel against its right-hand neighbour (Gx) and against the pixel "
                       "below it (Gy): Gx(x, y) = |P(x + 1, y) − P(x, y)| and Gy(x, y) = "
                       "|P(x, y + 1) − P(x, y)|.</p>") +
                    grid(QStringLiteral("Gx:  [ -1  +1 ]        Gy:  [ -1 ]\n"
                                        "                            [ +1 ]")) +
                    derivatives() + edges_outside();
            break;
        case Operation::Roberts:
            // The Gy grid has the opposite signs to the formula in the text. Both give the same
            // result because the difference is taken as an absolute value: 10 and 60 give 50
            // either way round.
            body += tr("<p>The two diagonals of each 2 × 2 cell whose top-left pixel is (x, y): "
                       "Gx(x, y) = |P(x + 1, y + 1) − P(x, y)| (the falling diagonal) and "
                       "Gy(x, y) = |P(x + 1, y) − P(x, y + 1)| (the rising diagonal). It finds "
                       "diagonal edges as well as straight ones, and with only two pixels a "
                       "difference it is sharp but sensitive to noise.</p>") +
                    grid(QStringLiteral("Gx:  [ -1   0 ]        Gy:  [  0  -1 ]\n"
                                        "     [  0  +1 ]             [ +1   0 ]")) +
                    derivatives() + edges_outside();
            break;
        case Operation::Sobel:
            // For a clean vertical step from 100 to 150, the right column adds up to 450 and the
            // left to 300, so Gx is 150 where the ordinary derivative gives 50.
            body += tr("<p>Gx is the column of three pixels to the right minus the column of "
                       "three to the left; Gy is the row of three below minus the row of three "
                       "above. All six neighbours weigh 1 (the textbook Sobel kernel counts the "
                       "middle ones twice). Each side adds up three pixels, so the results are "
                       "about three times stronger than the ordinary derivative's and the noise "
                       "of single pixels is averaged away.</p>") +
                    grid(QStringLiteral("Gx:  -1  0  +1         Gy:  -1  -1  -1\n"
                                        "     -1  0  +1               0   0   0\n"
                                        "     -1  0  +1              +1  +1  +1")) +
                    derivatives() + edges_inside();
            break;
        case Operation::Mean:
            body += tr("<p>Each pixel becomes the mean of the 3 × 3 block around it: the sum "
                       "divided by 9, rounded toward zero (a block adding up to 17 gives 1, not "
                       "2). The result is a slightly blurred picture: averaging is the opposite "
                       "of taking differences, which is why the menu calls it integration. This "
                       "window has no Gx or Gy.</p>") +
                    grid(QStringLiteral("        1  1  1\n"
                                        "G = 1/9 1  1  1\n"
                                        "        1  1  1")) +
                    edges_inside();
            break;
    }
    return text_of(body);
}

namespace {

// Some numbers to check the wording against. A sum of −7 with divisor 2 rounds to −3 toward zero,
// or to −4 to the nearest; −3 then maps to 3 as an absolute value, 0 when cut below, or 125 with
// 128 added. For a read at x = −1, repeating takes column 0, reflecting column 1 and wrapping the
// last column. The median of 3, 8, 10 and 200 is at place (4 − 1) / 2 = 1, which is 8.
QString lab_text() {
    QString body =
        QStringLiteral("<h2>%1</h2>").arg(QCoreApplication::translate("operations", "Kernel lab"));
    // The formula stands between two translated blocks so that it stays out of the translations.
    // In it, a 3 × 3 kernel anchored at (1, 1) lays its cell i = 0 over x − 1, with no half turn.
    body += tr("<p>Any kernel of 1 × 1 to 7 × 7 integer weights (−99 … 99), or a pair of them "
               "for Gx and Gy. The anchor cell, in bold, lies over the pixel computed; the other "
               "cells lie over its neighbours <b>as written</b>: this is correlation, as the "
               "designed windows compute. Convolution, which some books define instead, would "
               "turn the kernel by half a turn first; for the symmetric kernels it is the "
               "same.</p>") +
            grid(QStringLiteral("result(x, y) = Σ weight(i, j) × P(x + i − ax, y + j − ay)")) +
            tr("<p>The sum is divided by the divisor and rounded (toward zero, as the designed "
               "mean, or to the nearest with halves away from zero). Then it becomes a byte: "
               "its absolute value (as the design), below 0 taken as 0, 128 added, or "
               "stretched so that the pane's smallest value is 0 and its largest 255; then cut "
               "to 0 … 255.</p>"
               "<p>For a pair, G is |Gx| + |Gy| (as the design), √(Gx² + Gy²) or the larger of "
               "the two, from the Gx and Gy panes' bytes (as the design) or from the sums "
               "before the mapping (as textbooks).</p>"
               "<p><b>At the edges</b> a kernel reaches past the picture. The pixel outside "
               "counts as white (as the design) or black, or the edge pixel is repeated, or the "
               "picture is reflected (without repeating its edge pixel) or wrapped around; or "
               "such pixels are left undrawn.</p>"
               "<p>The presets include the design's four windows exactly as they compute, and "
               "the textbook kernels: Sobel, Prewitt (the design's \"Sobel\"), Scharr, Roberts, "
               "Laplacians, Gaussians, box, sharpen and emboss. Noise on the source shows what "
               "each kernel makes of it.</p>") +
            tr("<p><b>Rank filters.</b> Instead of weighing its cells, the kernel can rank them: "
               "the cells whose weight is not 0 are a neighbourhood, their values are sorted, "
               "and the result is the <b>median</b> (the value at place (n − 1) / 2, counting "
               "from 0: the lower middle of an even count), the <b>minimum</b>, the "
               "<b>maximum</b> or the <b>range</b> (maximum − minimum, the morphological "
               "gradient), channel by channel. A median removes salt-and-pepper noise, which a "
               "mean only smears: a lone extreme value never reaches the middle of the sorted "
               "values. The explanation shows the values, then them sorted with the place "
               "taken.</p>"
               "<p><b>Otsu's threshold.</b> Instead of a T of your own, Otsu chooses it from "
               "the thresholded pane's histogram: the T in 1 … 255 that makes "
               "w0 · w1 · (μ0 − μ1)² largest, class 0 the values below T and class 1 those at or "
               "above it (the smallest T where several tie; 128 for a pane of one value). The "
               "histogram draws that between-class variance over T with its largest "
               "marked.</p>"
               "<p><b>Zero crossings.</b> The Laplacian's sum changes sign where the brightness "
               "bends most, at the middle of an edge (Marr and Hildreth). A pixel is white where "
               "its sum (after the divisor and rounding, before the mapping) is above 0 and a "
               "neighbour across or down has one below 0, at least the step lower; a step above "
               "0 keeps only the strong crossings. A colour picture is first made grey, "
               "(R + G + B) / 3 rounded.</p>"
               "<p><b>Frequency response.</b> How strongly the kernel passes each frequency: the "
               "discrete Fourier transform of the weights ÷ divisor on a 64 × 64 grid, |H| shown "
               "with frequency 0 at the middle and the largest as white. A Gaussian fades "
               "smoothly towards the high frequencies; a box has zeros and rings back between "
               "them; a derivative passes nothing at frequency 0. Hover over a cell for its "
               "frequency in cycles a pixel and its |H|.</p>");
    return body;
}

// The uneven comparison in the thinning paragraph matters for ties: of two equal crest pixels, 80
// and 80, the first is kept and the second, not greater than the one behind it, becomes 0. The
// thresholds are strict as worded: with low 20 and high 50, a magnitude of 50 is weak and 51
// strong.
QString pipeline_text() {
    QString body = QStringLiteral("<h2>%1</h2>")
                       .arg(QCoreApplication::translate("operations", "Edge pipeline"));
    body +=
        tr("<p>The gradient alone gives thick, noisy bands. Canny's pipeline makes thin, "
           "connected edges of them, in five stages, each on the grey of the picture "
           "((R + G + B) / 3).</p>"
           "<p><b>Smoothed.</b> A Gaussian of σ, first along each row, then down each "
           "column, the edge pixel repeated. It takes away the noise that would otherwise "
           "give edges everywhere; a larger σ keeps only the larger shapes.</p>"
           "<p><b>Gradient.</b> Textbook Sobel (1-2-1) gives Gx and Gy, the magnitude "
           "√(Gx² + Gy²) and the direction, rounded to 0°, 45°, 90° or 135° (y points "
           "down). The magnitude says how strong an edge is; the direction which way it "
           "runs across.</p>"
           "<p><b>Thinned.</b> Across the edge, only the crest of the band survives: a pixel "
           "keeps its magnitude when it is greater than the pixel behind it along its "
           "direction and not less than the one ahead; the others become 0.</p>"
           "<p><b>Thresholds.</b> Above <i>high</i> a pixel is a strong edge, above "
           "<i>low</i> a weak one, else none.</p>"
           "<p><b>Edges.</b> Hysteresis: a weak pixel is kept only when a chain of weak "
           "pixels joins it to a strong one. Real edges are long and hold together; noise "
           "gives short, isolated weak pieces.</p>");
    return body;
}

// With K = 5, sums Sxx = Syy = 100 and Sxy = 0 give R = 10000 − 0.05 × 200² = 8000, a corner
// candidate. Sxx = 200 with the others 0 gives −2000, an edge.
QString corners_text() {
    QString body =
        QStringLiteral("<h2>%1</h2>").arg(QCoreApplication::translate("operations", "Corners"));
    body +=
        tr("<p>An edge changes brightness one way; a corner changes it two ways at once. "
           "Harris and Stephens measure this from the gradients in a window around each "
           "pixel, on the grey of the picture ((R + G + B) / 3, rounded).</p>"
           "<p><b>Ixx, Iyy and Ixy.</b> Textbook Sobel (1-2-1) gives Ix and Iy at each pixel, "
           "the edge pixel repeated; their products Ix², Iy² and Ix · Iy are shown mapped to "
           "bytes as the lab maps a sum.</p>"
           "<p><b>R.</b> Over the window (3 × 3, 5 × 5 or 7 × 7) the products add up to Sxx, "
           "Syy and Sxy. Then R = (Sxx · Syy − Sxy²) − k (Sxx + Syy)², the determinant less "
           "k times the trace squared, with k = K / 100. R is large where both directions "
           "change, below 0 along an edge, and near 0 where nothing changes. The pane shows "
           "the positive R, the largest as white.</p>"
           "<p><b>Corners.</b> A pixel is a corner when its R is above 0, reaches the "
           "threshold (a percentage of the largest R), no pixel of its 3 × 3 neighbourhood has "
           "a larger R, and none before it, row by row, the same. Corners are marked in red on "
           "the grey picture. Everything is worked in whole numbers: the explanation shows "
           "each sum exactly.</p>");
    return body;
}

}  // namespace

// The unnamed functions return bare bodies, and the wrapping is left to the public ones. Wrapping
// a body in both places would print the hints twice.
QString corners() {
    return text_of(corners_text());
}

QString lab() {
    return text_of(lab_text());
}

QString pipeline() {
    return text_of(pipeline_text());
}

// The search goes by type, which relies on the Q_OBJECT in HelpBrowser. It gives nullptr before
// the first F1, and still finds a browser that has been closed, so a caller that needs it on
// screen must also ask whether it is visible.
QWidget* shown(const PaneWindow& window) {
    return window.findChild<HelpBrowser*>();
}

// The help function is copied out of the context, so the action doesn't depend on aids living on
// after this call. The window is held by reference, which is sound because it owns the action and
// is also the connection's context object. Without a help function no action is made.
void attach(PaneWindow& window, const AidContext& aids) {
    const std::function<QString()> text = aids.help;
    if (!text) return;
    auto* f1 = new QAction(&window);
    f1->setShortcut(QKeySequence::HelpContents);
    f1->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f1, &QAction::triggered, &window, [&window, text] {
        QWidget* browser = shown(window);
        // The page is built once, at the first press, in the language then in use. Later presses
        // reuse the browser with its page and its place on the screen.
        if (!browser) {
            auto* text_browser = new HelpBrowser(&window);
            // A widget with a parent would otherwise be drawn inside the pane window. The flag
            // makes it a window of its own while the parent still owns and deletes it.
            text_browser->setWindowFlag(Qt::Window);
            text_browser->setWindowTitle(QCoreApplication::translate("operations", window.title()));
            language::orient(*text_browser);
            text_browser->setFont(language::panel_font(11));
            text_browser->setHtml(text());
            // Sized before it is placed, so that beside() meets the browser at the size it will
            // have.
            text_browser->resize(560, 520);
            placement::beside(*text_browser, window, language::direction());
            browser = text_browser;
        }
        // Both calls are needed on reuse: show() brings back a closed browser, and raise() lifts
        // one that is open behind other windows.
        browser->show();
        browser->raise();
    });
    // Being a child of the window is not enough for the shortcut to work; the action has to be
    // added to the widget.
    window.addAction(f1);
}

}  // namespace help

#include "help.moc"

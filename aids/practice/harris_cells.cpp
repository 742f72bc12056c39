/*
 * Lays out and paints a Harris window's cells, and words the question and key that go with them.
 * Measuring and painting both take the cell's side from one helper, so the same font and working
 * must reach both or the drawing won't fit the space kept for it. The widget holds a copy of the
 * working and goes through these same functions for its size hint and its painting.
 */
#include "harris_cells.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "language.h"

namespace practice {

EDGELAB_DECLARE_TR("practice")

namespace {

// Puts a true minus sign (U+2212) before the digits of the absolute value, so -12 reads "−12".
QString signed_number(int value) {
    return value < 0 ? QStringLiteral("−") + language::number(-value) : language::number(value);
}

QString ix_text(const HarrisWorking::Cell& c) {
    return QStringLiteral("Ix ") + signed_number(c.ix);
}
QString iy_text(const HarrisWorking::Cell& c) {
    return QStringLiteral("Iy ") + signed_number(c.iy);
}

constexpr int Pad = 6;

// One cell's side: wide enough for the widest pair of the window, as a grid's columns are alike.
QSize cell_size(const QFont& font, const HarrisWorking& w) {
    // Measured in bold because the middle cell is drawn bold; measured in the plain face, its text
    // could be wider than its box.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = 0;
    for (const HarrisWorking::Cell& c : w.cells)
        width = std::max(
            {width, metrics.horizontalAdvance(ix_text(c)), metrics.horizontalAdvance(iy_text(c))});
    // Two lines of text with Pad on all four sides: a font height of 16 gives 2 × 16 + 2 × 6 = 44.
    return {width + 2 * Pad, 2 * metrics.height() + 2 * Pad};
}

}  // namespace

QSize cells_size(const QFont& font, const HarrisWorking& w) {
    const QSize cell = cell_size(font, w);
    return {w.side * cell.width() + 1, w.side * cell.height() + 1};
}

void draw_cells(QPainter& p, int left, int top, const QFont& font, const HarrisWorking& w) {
    const QSize cell = cell_size(font, w);
    // The cells run row by row, so in a 3 × 3 window the middle is index 9 / 2 = 4, which is
    // column 4 % 3 = 1, row 4 / 3 = 1. With no cells the loop never runs, and side is never
    // divided by.
    const int middle = int(w.cells.size()) / 2;
    p.save();
    for (int i = 0; i < int(w.cells.size()); ++i) {
        const HarrisWorking::Cell& c = w.cells[std::size_t(i)];
        // The picture's order, left to right, in either language.
        const QRect box(left + (i % w.side) * cell.width(), top + (i / w.side) * cell.height(),
                        cell.width(), cell.height());
        // Filled before the outline is drawn, or the shading would cover it.
        if (i == middle) p.fillRect(box, QColor(225, 225, 225));
        p.setPen(QPen(c.repeated ? QColor(90, 90, 90) : Qt::black, 1,
                      c.repeated ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        // An outline one pixel wide reaches one pixel past its rectangle's width and height;
        // taking one off each keeps it within the cell's own box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
        QFont face = font;
        face.setBold(i == middle);
        face.setItalic(c.repeated);
        p.setFont(face);
        p.setPen(Qt::black);
        const QRect inner = box.adjusted(Pad, Pad, -Pad, -Pad);
        const int half = inner.height() / 2;
        // The italic face of a repeated cell is not among those measured, so text that runs a
        // little over is still drawn whole.
        p.drawText(QRect(inner.left(), inner.top(), inner.width(), half),
                   Qt::AlignCenter | Qt::TextDontClip, ix_text(c));
        p.drawText(QRect(inner.left(), inner.top() + half, inner.width(), half),
                   Qt::AlignCenter | Qt::TextDontClip, iy_text(c));
    }
    p.restore();
}

QString cells_question(const HarrisWorking& w) {
    // k is kept in hundredths: a w.k of 4 reads "k = 4 / 100 = 0.04".
    return tr("Work out R at this pixel from the Ix and Iy of each cell of its %1 window, with "
              "%2: %3.")
        .arg(language::ltr(QStringLiteral("%1 × %1").arg(language::number(w.side))),
             language::ltr(QStringLiteral("k = %1 / %2 = %3")
                               .arg(language::number(w.k), language::number(100),
                                    language::decimal(w.k / 100.0, 2))),
             // Kept on one line: spaces that do not break.
             language::ltr(QStringLiteral("R = Sxx × Syy − Sxy² − k (Sxx + Syy)²")
                               .replace(QLatin1Char(' '), QChar::Nbsp)));
}

QString cells_key(const HarrisWorking& w) {
    // The dashed cells are explained only when the window has one.
    const bool repeated = std::any_of(w.cells.begin(), w.cells.end(),
                                      [](const HarrisWorking::Cell& c) { return c.repeated; });
    return repeated ? tr("Each cell gives its Ix above its Iy; the pixel's own cell is shaded; a "
                         "dashed cell lies outside the picture and repeats the nearest edge "
                         "cell's values.")
                    : tr("Each cell gives its Ix above its Iy; the pixel's own cell is shaded.");
}

}  // namespace practice

void HarrisCellsView::set_working(const practice::HarrisWorking& working) {
    working_ = working;
    // The size hint depends on the working, so layouts are told to ask for it again; a repaint
    // alone would keep the old size.
    updateGeometry();
    update();
}

QSize HarrisCellsView::sizeHint() const {
    return practice::cells_size(font(), working_);
}

void HarrisCellsView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    practice::draw_cells(p, 0, 0, font(), working_);
}

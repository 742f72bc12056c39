/*
 * Builds and paints a tooltip-like window that explains one pixel. show_result or show_source
 * stores the texts, the source picture and the pixel, then lay_out sizes the window for them;
 * place_beside needs that size, so it is called afterwards. paintEvent works from the stored state
 * alone and draws the title, then for a result pixel the magnified source cells and kernel
 * weights, then the lines of text. lay_out and paintEvent step through the same heights, so a
 * change of spacing in one has to be made in the other.
 */
#include "explain_panel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextOption>
#include <algorithm>
#include <map>

#include "language.h"
#include "picture_aids.h"

namespace {

constexpr int Margin = 10, Cell = 40, Around = 3, Gap = 14, WeightCell = 24;
constexpr int Side = 2 * Around + 1;  // 7 cells a side
const QColor Read(255, 140, 0), Centre(30, 100, 230);

struct Kernel {
    QString name;
    std::map<std::pair<int, int>, int> weights;  // (dx, dy) → weight
    bool mean = false;
};

// The source cells an explanation reads, its own or through the Gx and Gy it adds.
void source_reads(const Explanation& e, std::vector<Explanation::Input>& reads,
                  std::vector<Kernel>& kernels) {
    Kernel kernel{PictureAids::caption(e.pane), {}, e.operation == QLatin1String("mean")};
    for (const auto& input : e.inputs)
        if (input.pane == QLatin1String("source")) {
            reads.push_back(input);
            // Weights are kept by offset from the pixel: for pixel (5, 5), the cell (4, 6) goes
            // under (-1, 1).
            kernel.weights[{input.x - e.x, input.y - e.y}] = input.weight;
        }
    // A G that adds Gx and Gy reads no source cell itself and gets no kernel here; its parts then
    // add one each.
    if (!kernel.weights.empty()) kernels.push_back(kernel);
    for (const auto& part : e.parts) source_reads(part, reads, kernels);
}

// A line of text in the language's own paragraph direction, so that a Persian line that happens
// to begin with a formula still reads right to left.
void draw_line(QPainter& p, const QRect& rect, const QString& text) {
    QTextOption option(Qt::AlignAbsolute | (language::persian() ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(language::direction());
    option.setWrapMode(QTextOption::NoWrap);
    p.drawText(QRectF(rect), text, option);
}

QColor ink_on(QRgb colour) {
    // Black on light cells, white on dark ones: a grey of 141 or more gets black ink.
    return qGray(colour) > 140 ? Qt::black : Qt::white;
}

}  // namespace

ExplainPanel::ExplainPanel() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    // The operation window has to stay the active one, or its arrow and Esc shortcuts would stop
    // working once the panel appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(language::panel_font());
    language::orient(*this);
}

void ExplainPanel::show_result(const Explanation& explanation, const QImage& source,
                               const QString& title) {
    explanation_ = explanation;
    source_ = source;
    title_ = title;
    x_ = explanation.x;
    y_ = explanation.y;
    // A pixel not computed yet still gets its grid; only one that no pass draws goes without.
    grid_ = explanation.state != Explanation::State::NeverDrawn;
    lines_ = explanation.lines();
    for (const auto& part : explanation.parts) {
        lines_ << (part.pane == QLatin1String("gx") ? tr("Gx, how it came about:")
                                                    : tr("Gy, how it came about:"));
        for (const QString& line : part.lines()) lines_ << QStringLiteral("    ") + line;
    }
    lay_out();
}

void ExplainPanel::show_source(int x, int y, const QImage& source) {
    // The marks over the panes are taken from explanation(), so one left from an earlier result
    // pixel would outline cells that have nothing to do with this one.
    explanation_.reset();
    source_ = source;
    x_ = x;
    y_ = y;
    grid_ = false;
    const QRgb c = source.pixel(x, y);
    title_ = tr("Source pixel %1").arg(language::point(x, y));
    using language::number;
    // Equal channels are given as one number: (90, 90, 90) reads as grey 90.
    lines_ = {qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)
                  ? tr("grey %1").arg(number(qRed(c)))
                  : tr("red %1, green %2, blue %3")
                        .arg(number(qRed(c)), number(qGreen(c)), number(qBlue(c)))};
    lay_out();
}

void ExplainPanel::lay_out() {
    const QFontMetrics metrics(font());
    int text_width = 0;
    for (const QString& line : lines_)
        text_width = std::max(text_width, metrics.horizontalAdvance(line));
    QFont bold = font();
    bold.setBold(true);
    // The title is painted bold and so is measured bold; the plain font would come out too narrow.
    text_width = std::max(text_width, QFontMetrics(bold).horizontalAdvance(title_));
    int graphic_width = 0, graphic_height = 0;
    if (grid_) {
        // Room for the 7 by 7 view and two kernels side by side: 280 + 14 + 144 + 14 = 452 pixels
        // wide, and 294 high.
        graphic_width = Side * Cell + Gap + 2 * (3 * WeightCell) + Gap;
        graphic_height = Side * Cell + Gap;
    }
    const int line = metrics.height() + 2;
    // With a line height of 20, a grid and three lines of text, the height is 20 + 20 + 4 + 294 +
    // 60 = 398.
    resize(2 * Margin + std::max(text_width, graphic_width),
           2 * Margin + line + 4 + graphic_height + int(lines_.size()) * line);
    // A resize to the same size brings no repaint, though the texts may have changed.
    update();
}

void ExplainPanel::place_beside(const QRect& pixel) {
    const QScreen* screen = QGuiApplication::screenAt(pixel.center());
    // screenAt gives null for a point on no screen; a large square then stands in for the room.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    constexpr int Offset = 18;
    // Beside the pixel, to its right or else its left; where neither has room, below or above
    // it. Never over it, and on the screen.
    int left = pixel.right() + Offset, top = 0;
    // On a screen 1920 wide, a panel of 300 beside x = 1800 would start at 1818 and end past the
    // edge, so it goes to the left, at 1800 - 18 - 300 = 1482. The + 1 is there because
    // QRect::right() is the last column inside.
    if (left + width() <= room.right() + 1 || pixel.left() - Offset - width() >= room.left()) {
        if (left + width() > room.right() + 1) left = pixel.left() - Offset - width();
        // std::clamp needs its upper bound not below the lower one. A panel taller than the screen
        // would break that, so the max puts it at the top edge instead.
        top = std::clamp(pixel.top() - height() / 3, room.top(),
                         std::max(room.top(), room.bottom() + 1 - height()));
    } else {
        left = std::clamp(pixel.left() - width() / 3, room.left(),
                          std::max(room.left(), room.right() + 1 - width()));
        top = pixel.bottom() + Offset;
        if (top + height() > room.bottom() + 1) top = pixel.top() - Offset - height();
        top = std::max(top, room.top());
    }
    move(left, top);
    // Shown only after the move, so that it does not flash up at its former place.
    if (!isVisible()) show();
}

void ExplainPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().toolTipBase());
    p.setPen(palette().toolTipText().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    const int line = metrics.height() + 2;
    int top = Margin;

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    draw_line(p, QRect(Margin, top, width() - 2 * Margin, line), title_);
    p.setFont(font());
    top += line + 4;

    if (grid_) {
        std::vector<Explanation::Input> reads;
        std::vector<Kernel> kernels;
        if (explanation_) source_reads(*explanation_, reads, kernels);
        QFont small = font();
        small.setPointSizeF(font().pointSizeF() - 3);
        for (int row = 0; row < Side; ++row)
            for (int column = 0; column < Side; ++column) {
                // The pixel is in column and row 3: for x_ = 5 the columns run from 2 to 8.
                const int sx = x_ - Around + column, sy = y_ - Around + row;
                const QRect cell(Margin + column * Cell, top + row * Cell, Cell, Cell);
                const bool inside = source_.rect().contains(sx, sy);
                // Cells beyond the picture are white, the value a step reads there, and hatched to
                // tell them from real white pixels.
                const QRgb colour = inside ? source_.pixel(sx, sy) : qRgb(255, 255, 255);
                p.fillRect(cell, QColor(colour));
                if (!inside) p.fillRect(cell, QBrush(QColor(180, 180, 180), Qt::BDiagPattern));
                // A cell read by both Gx and Gy is in the list twice; the first entry is enough,
                // as only its value is used.
                const auto read = std::find_if(reads.begin(), reads.end(), [&](const auto& r) {
                    return r.x == sx && r.y == sy;
                });
                if (read != reads.end()) {
                    p.setPen(ink_on(colour));
                    const auto& v = read->value;
                    const bool grey = v[0] == v[1] && v[1] == v[2];
                    p.setFont(grey ? font() : small);
                    p.drawText(cell, Qt::AlignCenter,
                               grey ? language::number(v[0])
                                    : QStringLiteral("%1\n%2\n%3")
                                          .arg(language::number(v[0]), language::number(v[1]),
                                               language::number(v[2])));
                    p.setFont(font());
                    p.setPen(QPen(Read, 3));
                    p.drawRect(cell.adjusted(2, 2, -2, -2));
                }
                // Drawn last and one pixel further out than the read outline, so both show when
                // the pixel reads itself.
                if (sx == x_ && sy == y_) {
                    p.setPen(QPen(Centre, 2, Qt::DashLine));
                    p.drawRect(cell.adjusted(1, 1, -1, -1));
                }
            }
        // The kernels' weights beside the view, placed as their cells lie around the pixel.
        int left = Margin + Side * Cell + Gap;
        for (const Kernel& kernel : kernels) {
            p.setPen(palette().toolTipText().color());
            p.drawText(QRect(left, top, 3 * WeightCell, line), Qt::AlignCenter,
                       kernel.mean ? kernel.name + QStringLiteral(" ÷ ") + language::number(9)
                                   : kernel.name);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRect cell(left + (dx + 1) * WeightCell,
                                     top + line + (dy + 1) * WeightCell, WeightCell, WeightCell);
                    p.setPen(QColor(160, 160, 160));
                    p.drawRect(cell);
                    const auto weight = kernel.weights.find({dx, dy});
                    // An offset the kernel does not read counts as weight 0 and is written in
                    // grey.
                    const int w = weight == kernel.weights.end() ? 0 : weight->second;
                    p.setPen(w ? Read.darker(150) : QColor(150, 150, 150));
                    // U+202A opens a left-to-right run and U+202C closes it. The mean's weights go
                    // without a plus sign.
                    p.drawText(
                        cell, Qt::AlignCenter,
                        // Signs before digits, in Persian too.
                        QChar(0x202A) +
                            (w > 0 && !kernel.mean ? QStringLiteral("+%1").arg(language::number(w))
                             : w < 0 ? QStringLiteral("−%1").arg(language::number(-w))
                                     : language::number(w)) +
                            QChar(0x202C));
                }
            left += 3 * WeightCell + Gap / 2;
            // The first kernel is drawn in any case; a further one only if it fits. In a panel 472
            // wide the second starts at 383 and ends at 455.
            if (left + 3 * WeightCell > width()) break;
        }
        // The same height lay_out reserved for the grid.
        top += Side * Cell + Gap;
    }

    p.setPen(palette().toolTipText().color());
    for (const QString& text : lines_) {
        draw_line(p, QRect(Margin, top, width() - 2 * Margin, line), text);
        top += line;
    }
}

#include "explain_panel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <map>

#include "language.h"
#include "marks.h"

namespace {

constexpr int Margin = 10, Gap = 14, WeightCell = 24;
constexpr int Around = 3;           // cells shown on each side of the pixel, at the least
constexpr int GridPixels = 7 * 40;  // the magnified view's side, whatever its cells

// A line wider than this wraps, so that the panel stays on the screen: an edge pipeline's
// Gaussian of σ 3 adds 19 products.
constexpr int WidestLine = 720;

void draw_line(QPainter& p, const QRect& rect, const QString& text) {
    p.drawText(QRectF(rect), text, language::paragraph());
}

// The height a line takes at `width`, wrapped.
int height_of(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    layout.setTextOption(language::paragraph());
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines) * (QFontMetrics(font).height() + 2);
}

// A weight as the kernel grid writes it: its sign in front, in Persian too.
QString weight_text(int weight, bool signed_) {
    const QString text = weight > 0 && signed_ ? QStringLiteral("+%1").arg(language::number(weight))
                         : weight < 0 ? QStringLiteral("−%1").arg(language::number(-weight))
                                      : language::number(weight);
    return language::ltr(text);
}

}  // namespace

namespace {

double relative_luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

}  // namespace

double contrast(QRgb a, QRgb b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever stands out more on the cell: at least 4.5 : 1 on any colour.
QColor ink_on(QRgb colour) {
    return contrast(colour, qRgb(0, 0, 0)) >= contrast(colour, qRgb(255, 255, 255)) ? Qt::black
                                                                                    : Qt::white;
}

QColor weight_ink(bool zero) {
    return zero ? QColor(105, 105, 105) : marks::Read.darker(170);
}

struct ExplainPanel::Kernel {
    QString name;
    std::map<std::pair<int, int>, int> weights;  // (dx, dy) → weight
    int divisor = 1;
    bool ranked = false;  // a rank filter's: its cells are taken or not, and weigh nothing

    // The cells it covers around the pixel, the pixel's own cell always among them.
    int left() const { return std::min(0, weights.empty() ? 0 : weights.begin()->first.first); }
    int right() const {
        return extent([](auto d) { return d.first; }, true);
    }
    int top() const {
        return extent([](auto d) { return d.second; }, false);
    }
    int bottom() const {
        return extent([](auto d) { return d.second; }, true);
    }
    int columns() const { return right() - left() + 1; }
    int rows() const { return bottom() - top() + 1; }
    // The grid drawn: the design's kernels 3 × 3 around the pixel, as always; larger ones whole.
    int first_x() const { return columns() <= 3 ? -1 : left(); }
    int first_y() const { return rows() <= 3 ? -1 : top(); }
    int shown_columns() const { return std::max(3, columns()); }
    int shown_rows() const { return std::max(3, rows()); }
    int weight(int dx, int dy) const {
        const auto found = weights.find({dx, dy});
        return found == weights.end() ? 0 : found->second;
    }
    // A weight with its sign; a rank filter's cell is taken into the sorted values or not, a mark
    // rather than a "+1" it does not weigh.
    QString cell_text(int dx, int dy) const {
        const int w = weight(dx, dy);
        if (ranked) return w != 0 ? QStringLiteral("■") : QStringLiteral("·");
        return weight_text(w, divisor == 1);
    }

private:
    template <class Part>
    int extent(Part part, bool largest) const {
        int found = 0;
        for (const auto& [at, weight] : weights)
            found = largest ? std::max(found, part(at)) : std::min(found, part(at));
        return found;
    }
};

namespace {

// The source cells an explanation reads, its own or through the Gx and Gy it adds, and the
// kernel of each part that reads them.
template <class Kernel>
void source_reads(const Explanation& explanation, std::vector<Explanation::Input>& reads,
                  std::vector<Kernel>& kernels) {
    const Role shown = explanation.read_pane();
    explanation.visit([&](const Explanation& e) {
        const bool ranked =
            std::any_of(e.computations.begin(), e.computations.end(),
                        [](const auto& c) { return c.what == Recorder::Quantity::Ranked; });
        Kernel kernel{e.caption, {}, e.divisor, ranked};
        for (const auto& input : e.inputs)
            if (input.pane == shown) {
                reads.push_back(input);
                kernel.weights[{input.x - e.x, input.y - e.y}] = input.weight;
            }
        // Reads that weigh nothing (a comparison, a chain) have no kernel to draw.
        if (std::any_of(kernel.weights.begin(), kernel.weights.end(),
                        [](const auto& w) { return w.second != 0; }))
            kernels.push_back(kernel);
    });
}

}  // namespace

// Transparent for input on the screen too: a panel that came up under the pointer would take it
// from the pane, which would then see it leave and hide the panel.
ExplainPanel::ExplainPanel()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(language::panel_font());
    language::orient(*this);
}

ExplainPanel::ExplainPanel(QWidget* parent) : QWidget(parent) {
    setFont(language::panel_font());
    language::orient(*this);
}

void ExplainPanel::set_question(bool question) {
    question_ = question;
    if (!explanation_) return;
    const Explanation shown = *explanation_;
    const QImage source = source_;
    const QString title = title_;
    show_result(shown, source, title);
}

void ExplainPanel::set_plain(bool plain) {
    QPalette colours = palette();
    if (plain) {
        colours.setColor(QPalette::ToolTipBase, Qt::white);
        colours.setColor(QPalette::ToolTipText, Qt::black);
    } else {
        colours = QPalette();
    }
    setPalette(colours);
}

void ExplainPanel::show_result(const Explanation& explanation, const QImage& source,
                               const QString& title) {
    explanation_ = explanation;
    source_ = source;
    title_ = title;
    x_ = explanation.x;
    y_ = explanation.y;
    grid_ = explanation.state != Explanation::State::NeverDrawn;
    // A view wide enough for every cell read, its cells smaller for a larger kernel.
    around_ = Around;
    kernel_columns_ = 0;
    kernel_rows_ = 3;
    std::vector<Explanation::Input> reads;
    std::vector<Kernel> kernels;
    source_reads(explanation, reads, kernels);
    // Up to 12 cells each way: a long chain runs on past the view, on the pane itself.
    for (const auto& r : reads)
        around_ = std::min(12, std::max({around_, std::abs(r.x - x_), std::abs(r.y - y_)}));
    for (const Kernel& k : kernels) {
        kernel_columns_ += std::max(3, k.columns());
        kernel_rows_ = std::max(kernel_rows_, k.rows());
    }
    lines_ = explanation.lines_with_parts();
    if (question_) lines_.clear();
    lay_out();
}

void ExplainPanel::show_source(int x, int y, const QImage& source) {
    explanation_.reset();
    source_ = source;
    x_ = x;
    y_ = y;
    grid_ = false;
    const QRgb c = source.pixel(x, y);
    title_ = tr("Source pixel %1").arg(language::point(x, y));
    using language::number;
    lines_ = {qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)
                  ? tr("grey %1").arg(number(qRed(c)))
                  : tr("red %1, green %2, blue %3")
                        .arg(number(qRed(c)), number(qGreen(c)), number(qBlue(c)))};
    lay_out();
}

void ExplainPanel::lay_out() {
    // What a screen reader says of the panel: which pixel, and its steps as text.
    setAccessibleName(title_);
    setAccessibleDescription(language::without_embeddings(lines_.join(QLatin1Char('\n'))));
    const QFontMetrics metrics(font());
    int text_width = 0;
    for (const QString& line : lines_)
        text_width = std::max(text_width, std::min(WidestLine, metrics.horizontalAdvance(line)));
    QFont bold = font();
    bold.setBold(true);
    text_width = std::max(text_width, QFontMetrics(bold).horizontalAdvance(title_));
    text_width += 4;  // the advances are rounded: a line laid out at exactly its width may wrap
    int graphic_width = 0, graphic_height = 0;
    if (grid_) {
        graphic_width = GridPixels + Gap + std::max(6, kernel_columns_) * WeightCell + Gap;
        graphic_height = std::max(GridPixels, kernel_rows_ * WeightCell + 30) + Gap;
    }
    const int line = metrics.height() + 2;
    const int width = std::max(text_width, graphic_width);
    line_heights_.clear();
    int lines_height = 0;
    for (const QString& text : lines_) {
        line_heights_.push_back(height_of(font(), text, width));
        lines_height += line_heights_.back();
    }
    resize(2 * Margin + width, 2 * Margin + line + 4 + graphic_height + lines_height);
    updateGeometry();
    update();
}

void ExplainPanel::place_beside(const QRect& pixel, const QRect& window,
                                const std::vector<QRect>& keep_clear) {
    move(beside(pixel, size(), room_at(pixel), window, keep_clear));
    if (!isVisible()) show();
}

QRect ExplainPanel::room_at(const QRect& pixel) {
    const QScreen* screen = QGuiApplication::screenAt(pixel.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
}

QPoint ExplainPanel::beside(const QRect& pixel, const QSize& size, const QRect& room,
                            const QRect& window, const std::vector<QRect>& keep_clear) {
    constexpr int Offset = 18, Apart = 8;
    const auto clamped = [](int value, int low, int high) {
        return std::clamp(value, low, std::max(low, high));
    };
    const auto whole = [&](QPoint at) { return room.contains(QRect(at, size)); };
    const int w = size.width(), h = size.height();
    const int top = clamped(pixel.top() - h / 3, room.top(), room.bottom() + 1 - h);
    const int left = clamped(pixel.left() - w / 3, room.left(), room.right() + 1 - w);

    // Outside the window, clear of all it shows: on the side nearest the pixel that has room.
    if (!window.isEmpty()) {
        const QPoint outside[] = {{window.right() + 1 + Apart, top},
                                  {window.left() - Apart - w, top},
                                  {left, window.bottom() + 1 + Apart},
                                  {left, window.top() - Apart - h}};
        const auto distance = [&](QPoint at) {
            const QRect r(at, size);
            const QPoint c = pixel.center();
            const int dx = std::max({r.left() - c.x(), c.x() - r.right(), 0});
            const int dy = std::max({r.top() - c.y(), c.y() - r.bottom(), 0});
            return dx + dy;
        };
        std::optional<QPoint> nearest;
        for (const QPoint& at : outside)
            if (whole(at) && (!nearest || distance(at) < distance(*nearest))) nearest = at;
        if (nearest) return *nearest;
    }

    // Beside the pixel: to its right, its left, below or above it, each moved along the pixel's
    // side only, so that none covers the pixel; slid past the panes and buttons where that keeps
    // them clear. The first whole on the screen over the least of them.
    const auto covered = [&](QPoint at) {
        qint64 area = 0;
        for (const QRect& r : keep_clear)
            if (const QRect over = QRect(at, size).intersected(r); !over.isEmpty())
                area += qint64(over.width()) * over.height();
        return area;
    };
    std::vector<int> tops{top}, lefts{left};
    for (const QRect& r : keep_clear) {
        tops.push_back(clamped(r.bottom() + 1 + Apart, room.top(), room.bottom() + 1 - h));
        tops.push_back(clamped(r.top() - Apart - h, room.top(), room.bottom() + 1 - h));
        lefts.push_back(clamped(r.right() + 1 + Apart, room.left(), room.right() + 1 - w));
        lefts.push_back(clamped(r.left() - Apart - w, room.left(), room.right() + 1 - w));
    }
    std::optional<QPoint> best;
    qint64 least = 0;
    const auto consider = [&](QPoint at) {
        if (!whole(at)) return;
        const qint64 area = covered(at);
        if (!best || area < least) {
            best = at;
            least = area;
        }
    };
    for (const int t : tops) consider({pixel.right() + Offset, t});
    for (const int t : tops) consider({pixel.left() - Offset - w, t});
    for (const int l : lefts) consider({l, pixel.bottom() + Offset});
    for (const int l : lefts) consider({l, pixel.top() - Offset - h});
    if (best) return *best;

    // Whole nowhere: the place of which most shows, still beside the pixel.
    const QPoint places[] = {{pixel.right() + Offset, top},
                             {pixel.left() - Offset - w, top},
                             {left, pixel.bottom() + Offset},
                             {left, pixel.top() - Offset - h}};
    QPoint most_shown = places[0];
    qint64 most = -1;
    for (const QPoint& at : places) {
        const QRect shown = QRect(at, size).intersected(room);
        const qint64 area = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
        if (area > most) {
            most = area;
            most_shown = at;
        }
    }
    return most_shown;
}

int ExplainPanel::line_height() const {
    return QFontMetrics(font()).height() + 2;
}

void ExplainPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().toolTipBase());
    p.setPen(palette().toolTipText().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    int top = paint_title(p, Margin);
    if (grid_) {
        std::vector<Explanation::Input> reads;
        std::vector<Kernel> kernels;
        if (explanation_) source_reads(*explanation_, reads, kernels);
        paint_kernels(p, top, kernels);
        top = paint_grid(p, top, reads);
    }
    paint_lines(p, top);
}

int ExplainPanel::paint_title(QPainter& p, int top) const {
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    draw_line(p, QRect(Margin, top, width() - 2 * Margin, line_height()), title_);
    p.setFont(font());
    return top + line_height() + 4;
}

// The source around the pixel, magnified, each cell read outlined with its value written in.
int ExplainPanel::paint_grid(QPainter& p, int top,
                             const std::vector<Explanation::Input>& reads) const {
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() - 3);
    const int side = 2 * around_ + 1, cell_side = GridPixels / side;
    if (side > 7) small.setPointSizeF(std::max(5.0, font().pointSizeF() - 4));
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const int sx = x_ - around_ + column, sy = y_ - around_ + row;
            const QRect cell(Margin + column * cell_side, top + row * cell_side, cell_side,
                             cell_side);
            const bool inside = source_.rect().contains(sx, sy);
            const QRgb colour = inside ? source_.pixel(sx, sy) : qRgb(255, 255, 255);
            p.fillRect(cell, QColor(colour));
            if (!inside) p.fillRect(cell, QBrush(QColor(180, 180, 180), Qt::BDiagPattern));
            const auto read = std::find_if(reads.begin(), reads.end(),
                                           [&](const auto& r) { return r.x == sx && r.y == sy; });
            if (read != reads.end()) {
                p.setPen(ink_on(colour));
                const auto& v = read->value;
                const bool grey = v[0] == v[1] && v[1] == v[2];
                p.setFont(grey && side <= 7 ? font() : small);
                using language::number;
                // An exact value (a magnitude compared) shows as the text tells it.
                if (read->real) p.setFont(small);
                p.drawText(cell, Qt::AlignCenter,
                           read->real ? language::decimal(*read->real, 1)
                           : grey     ? number(v[0])
                                      : QStringLiteral("%1\n%2\n%3")
                                        .arg(number(v[0]), number(v[1]), number(v[2])));
                p.setFont(font());
                p.setPen(QPen(marks::Read, 3));
                p.drawRect(cell.adjusted(2, 2, -2, -2));
            }
            if (sx == x_ && sy == y_) {
                p.setPen(QPen(marks::Pixel, 2, Qt::DashLine));
                p.drawRect(cell.adjusted(1, 1, -1, -1));
            }
        }
    return top + std::max(GridPixels, kernel_rows_ * WeightCell + 30) + Gap;
}

// The kernels' weights beside the grid, placed as their cells lie around the pixel.
void ExplainPanel::paint_kernels(QPainter& p, int top, const std::vector<Kernel>& kernels) const {
    const int line = line_height();
    int left = Margin + GridPixels + Gap;
    for (const Kernel& kernel : kernels) {
        const int columns = std::max(3, kernel.columns());
        p.setPen(palette().toolTipText().color());
        p.drawText(QRect(left, top, columns * WeightCell, line), Qt::AlignCenter,
                   kernel.divisor > 1
                       ? kernel.name + QStringLiteral(" ÷ ") + language::number(kernel.divisor)
                       : kernel.name);
        const int first_x = kernel.first_x(), first_y = kernel.first_y();
        for (int dy = first_y; dy < first_y + kernel.shown_rows(); ++dy)
            for (int dx = first_x; dx < first_x + columns; ++dx) {
                const QRect cell(left + (dx - first_x) * WeightCell,
                                 top + line + (dy - first_y) * WeightCell, WeightCell, WeightCell);
                p.setPen(QColor(160, 160, 160));
                p.drawRect(cell);
                p.setPen(weight_ink(kernel.weight(dx, dy) == 0));
                p.drawText(cell, Qt::AlignCenter, kernel.cell_text(dx, dy));
            }
        left += columns * WeightCell + Gap / 2;
        if (left + 3 * WeightCell > width()) break;
    }
}

QStringList ExplainPanel::kernel_rows(const Explanation& explanation) {
    std::vector<Explanation::Input> reads;
    std::vector<Kernel> kernels;
    source_reads(explanation, reads, kernels);
    QStringList rows;
    for (const Kernel& kernel : kernels) {
        rows << kernel.name;
        for (int dy = kernel.first_y(); dy < kernel.first_y() + kernel.shown_rows(); ++dy) {
            QStringList cells;
            for (int dx = kernel.first_x(); dx < kernel.first_x() + kernel.shown_columns(); ++dx)
                cells << language::without_embeddings(kernel.cell_text(dx, dy));
            rows << cells.join(QLatin1Char(' '));
        }
    }
    return rows;
}

void ExplainPanel::paint_lines(QPainter& p, int top) const {
    p.setPen(palette().toolTipText().color());
    for (int i = 0; i < int(lines_.size()); ++i) {
        const int height =
            i < int(line_heights_.size()) ? line_heights_[std::size_t(i)] : line_height();
        draw_line(p, QRect(Margin, top, width() - 2 * Margin, height), lines_[i]);
        top += height;
    }
}

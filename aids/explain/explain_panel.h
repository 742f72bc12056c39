#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

#include "explanation.h"

// The contrast of two colours as the web's accessibility guidelines reckon it, 1 to 21.
double contrast(QRgb a, QRgb b);
// The ink a cell's value is written in: black or white, whichever stands out more.
QColor ink_on(QRgb colour);
// The panel's ink for a kernel weight, and for a weight of 0.
QColor weight_ink(bool zero);

// The panel beside the pointer: which pixel, a magnified view of the source around it with the
// cells it reads outlined and their values written in, the kernel's weights, and the steps.
class ExplainPanel : public QWidget {
    Q_OBJECT

public:
    ExplainPanel();                          // floating beside the pointer
    explicit ExplainPanel(QWidget* parent);  // laid out inside another window

    // A result pixel; `source` is the picture of the pane its reads are shown on (the source
    // pane's, mostly), `title` names pane and operation.
    void show_result(const Explanation& explanation, const QImage& source, const QString& title);
    // A source pixel: its coordinates and channels.
    void show_source(int x, int y, const QImage& source);

    // Puts the panel beside `pixel` (global, with its size on screen), never over it, and on the
    // screen: outside `window` (its frame) where the screen has room, else off `keep_clear` (its
    // panes and buttons) as far as it can be.
    void place_beside(const QRect& pixel, const QRect& window = {},
                      const std::vector<QRect>& keep_clear = {});
    // Where a panel of `size` goes beside `pixel` in `room`: whole on the screen where it fits,
    // never over the pixel; outside `window` on the side nearest the pixel where there is room,
    // else beside the pixel over as little of `keep_clear` as it can; where it fits nowhere
    // whole, with as much of it shown as can be.
    static QPoint beside(const QRect& pixel, const QSize& size, const QRect& room,
                         const QRect& window = {}, const std::vector<QRect>& keep_clear = {});
    static QRect room_at(const QRect& pixel);

    // Pinned, the panel stays on its pixel whatever the pointer does.
    bool pinned() const { return pinned_; }
    void set_pinned(bool pinned) { pinned_ = pinned; }
    const std::optional<Explanation>& explanation() const { return explanation_; }

    // As a question: the cells with their values and the kernel, but neither the result nor
    // the steps. Turned off, the whole explanation shows.
    void set_question(bool question);
    bool question() const { return question_; }
    // Without the colours of a tooltip: for paper.
    void set_plain(bool plain);

    QSize sizeHint() const override { return size(); }

    // The kernels as the panel shows them beside the grid: each one's name, then its rows of
    // cells split by spaces, plain text.
    static QStringList kernel_rows(const Explanation& explanation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Kernel;
    void lay_out();
    int line_height() const;
    // Each draws its part from `top` and returns where the next begins.
    int paint_title(QPainter& p, int top) const;
    int paint_grid(QPainter& p, int top, const std::vector<Explanation::Input>& reads) const;
    void paint_kernels(QPainter& p, int top, const std::vector<Kernel>& kernels) const;
    void paint_lines(QPainter& p, int top) const;

    std::optional<Explanation> explanation_;
    QImage source_;
    QString title_;
    QStringList lines_;
    int x_ = 0, y_ = 0;
    bool grid_ = false;
    bool pinned_ = false;
    bool question_ = false;
    int around_ = 3;          // cells of the magnified view on each side of the pixel
    int kernel_columns_ = 0;  // the kernels' grids, side by side
    int kernel_rows_ = 3;
    std::vector<int> line_heights_;  // each line's, wrapped to the panel's width
};

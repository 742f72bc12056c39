#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

#include "hand_working.h"

class QPainter;

// A corner question's givens: its window's cells in the picture's order, each with its Ix over
// its Iy, the pixel's own cell shaded, a cell outside the picture (the nearest edge cell's,
// repeated) drawn dashed. The quiz shows them and a worksheet prints them, at the same size.
namespace practice {

QSize cells_size(const QFont& font, const HarrisWorking& working);
// Drawn from `left`, `top`, at the size above.
void draw_cells(QPainter& painter, int left, int top, const QFont& font,
                const HarrisWorking& working);

// What the question asks, with k: "R at this pixel, from the Ix and Iy of the 3 × 3 window …".
QString cells_question(const HarrisWorking& working);
// How the cells are to be read.
QString cells_key(const HarrisWorking& working);

}  // namespace practice

// The cells as a widget, for the quiz.
class HarrisCellsView : public QWidget {
    Q_OBJECT

public:
    explicit HarrisCellsView(QWidget* parent) : QWidget(parent) {}
    void set_working(const practice::HarrisWorking& working);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    practice::HarrisWorking working_;
};

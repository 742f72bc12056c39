#pragma once

#include <QColor>
#include <QPainter>
#include <QPen>

// The marks the aids paint over the panes, in one place so that their layers and colours agree.
namespace marks {

// Overlay layers, painted in this order: the run's rows under the explained pixel.
enum Layer : int { PlaybackLayer = 5, ExplainLayer = 10, FocusLayer = 15 };

inline const QColor Read(255, 140, 0);           // a cell the explained pixel reads
inline const QColor Pixel(30, 100, 230);         // the pixel explained
inline const QColor Row(255, 140, 0, 220);       // the row a run draws next
inline const QColor ReadRow(30, 160, 255, 120);  // the rows that row reads
inline const QColor Focus(30, 100, 230);         // the frame of the pane the keyboard is on

// A mark's line, its width in screen pixels however far a pane is zoomed.
inline QPen pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen line(colour, width, style);
    line.setCosmetic(true);
    return line;
}

// Whether the pane being painted shows each picture pixel larger than a screen pixel.
inline bool zoomed(const QPainter& painter) {
    return painter.worldTransform().m11() > 1.5;
}

}  // namespace marks

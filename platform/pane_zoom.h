#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class PaneWindow;
class PictureBox;

// Zoom and pan over every pane of a window beyond the design, all panes together: the wheel zooms
// about the pointer, a drag with the left button pans, Ctrl+0 fits the picture and Ctrl+1 shows
// one picture pixel a screen pixel. The scale runs from the fit to 32 ×.
class PaneZoom : public QObject {
    Q_OBJECT

public:
    explicit PaneZoom(PaneWindow& window);

    static constexpr double Largest = 32;

    void fit();
    // `scale` screen pixels a picture pixel, keeping the picture point under `anchor` (a point
    // of `pane`) where it is; none keeps the centre of the panes.
    void zoom_to(double scale, const PictureBox* pane = nullptr, std::optional<QPoint> anchor = {});
    void pan_by(QPoint screen_pixels);
    double scale() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();
    void apply(double scale, QPointF origin);
    // The scale a turn of the wheel of `steps` notches goes to from the pane's.
    static double stepped(const PictureBox& pane, double steps);
    PictureBox* first_pane() const;
    bool follows(const PictureBox* pane) const;

    PaneWindow& window_;
    std::optional<QPoint> dragged_from_;
};

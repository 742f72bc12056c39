#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <map>

#include "colour.h"

// A picture pane: a pixel surface behind a 2-pixel sunken border, read and written one pixel at a
// time in its scale unit. What is drawn is kept in an image and repainted from it.
class QPainter;

class PictureBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

public:
    enum : int { Twips = 1, Pixels = 3 };
    static constexpr int TwipsPerPixel = 15;
    static constexpr int BorderPixels = 2;

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Drawing.
    ColourValue Point(float x, float y) const;        // NoPixel outside the drawing area
    void PSet(float x, float y, ColourValue colour);  // outside the drawing area: nothing
    void Cls();  // back to the picture, or to the background colour where there is none

    // Size and scale.
    float ScaleWidth() const;
    float ScaleHeight() const;
    int ScaleMode() const { return scale_mode_; }
    void setScaleMode(int mode);
    int Width() const;  // outer size, in twips
    int Height() const;
    void setWidth(int twips);
    void setHeight(int twips);

    bool AutoRedraw() const { return auto_redraw_; }
    void setAutoRedraw(bool on) { auto_redraw_ = on; }
    bool AutoSize() const { return auto_size_; }
    void setAutoSize(bool on);

    QPixmap Picture() const;
    void setPicture(const QPixmap& picture);
    void setPicture(const QImage& picture);  // for pictures made in code
    ColourValue BackColor() const;

    // Everything the drawing area holds now, one image pixel per pane pixel.
    QImage image() const;
    // What the pane holds as it is, not fitted to a drawing area changed since: a window that
    // shows a new picture lets go of the last one away from the event loop.
    QImage held() const { return image_; }
    // Draws a whole picture over the drawing area at once, as PSet would pixel by pixel.
    void PaintPicture(const QImage& picture);
    // The same for a picture of the drawing area's size, taken as it is, uncopied, where it is
    // 32 bits a pixel, grey or indexed at a byte a pixel, or colour at three: a large picture's
    // pane shown without drawing it again, in the fewest bytes that hold it.
    void ShowPicture(const QImage& picture);

    // Marks painted over the picture, never into it, in picture pixels: Point keeps answering
    // what was drawn. Layers paint in their order; an empty function takes a layer away.
    using Overlay = std::function<void(QPainter&)>;
    // `changed` (in picture pixels) is what needs repainting; an empty one repaints the pane.
    void setOverlay(int layer, Overlay overlay, const QRect& changed = {});

    // A picture larger or smaller than the pane, for the windows beyond the design: the drawing
    // area is `size` picture pixels whatever the pane's own size, and the pane shows it through a
    // view. An empty size goes back to a drawing area of the pane's size, shown pixel for pixel.
    void setDrawingArea(const QSize& size);
    QSize drawingArea() const { return drawing_area(); }
    bool has_view() const { return !fixed_area_.isEmpty(); }
    // The view: `scale` screen pixels a picture pixel, `origin` the picture point at the pane's
    // top-left; a scale of 0 fits the whole picture, centred. Each pixel is an exact block.
    void setView(double scale, QPointF origin);
    double scale() const;  // as shown now, fitted or not
    QPointF origin() const;
    double fit_scale() const;
    // The picture pixel under a point of the pane (widget coordinates); it may lie outside the
    // picture.
    QPoint pixel_at_point(QPoint at) const;
    // The picture point under it, not rounded to a pixel.
    QPointF picture_point(QPoint at) const;
    // The scale a view takes for `scale`: enlarged, a whole number of screen pixels a picture
    // pixel, so that every pixel is a block of the same size; shrunk, as it is.
    double whole_scale(double scale) const;
    // Where a picture pixel stands on the pane (widget coordinates), at the scale and pan shown:
    // one pane pixel pixel for pixel, a block when zoomed; it may lie outside the pane.
    QRect rect_of_pixel(QPoint pixel) const;
    // From this scale on, each pixel shows its value in it.
    static constexpr double ValuesFrom = 16;
    // What a pixel's value is written as, where its colour is not its value (a direction's
    // hue is an angle): empty text writes the channels as numbers.
    using ValueText = std::function<QString(QPoint pixel, QRgb colour)>;
    void setValueText(ValueText text) { value_text_ = std::move(text); }
    // What the pane writes in a pixel when zoomed in: its value text, else its channels.
    QString written_value(QPoint pixel) const;

    // The panes alive right now, so that a test can see that none outlives its window.
    static int live();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool pixel_at(float x, float y, int& column, int& row) const;
    float unit() const { return scale_mode_ == Twips ? TwipsPerPixel : 1; }  // scale units a pixel
    void fit_to_picture();
    void fit_image() const;
    void flush();
    QSize drawing_area() const;
    QImage blank(const QSize& area) const;

    QImage picture_;        // the design-time picture; Cls goes back to it
    mutable QImage image_;  // what the pane shows: the picture with everything drawn since
    int scale_mode_ = Twips;
    bool auto_redraw_ = false;
    bool auto_size_ = false;
    std::map<int, Overlay> overlays_;
    QSize fixed_area_;       // empty: the drawing area is the pane's
    double view_scale_ = 0;  // 0: fitted
    QPointF view_origin_;
    void paint_view(QPainter& painter, const QRect& dirty);
    void paint_whole(QPainter& painter, qreal ratio);
    qreal ratio() const;  // screen pixels a pane pixel
    // Where the picture's top-left stands in screen pixels: drawn pixel for pixel at a
    // fractional ratio, and through the view.
    QPoint whole_origin(qreal ratio) const;
    QPointF view_offset() const;
    // What PSet drew since the last repaint was asked for: one rectangle, asked for at most once
    // a screen refresh.
    QRect dirty_;
    ValueText value_text_;
    bool flush_pending_ = false;
};

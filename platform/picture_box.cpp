#include "picture_box.h"

#include <QLocale>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <vector>

namespace {

int live_panes = 0;

int twips_to_pixels(int twips) {
    return twips / PictureBox::TwipsPerPixel;
}

// A colour value is 0x00BBGGRR; Qt's pixels are 0xAARRGGBB.
QRgb to_pixel(ColourValue colour) {
    const auto [red, green, blue] = channels_of(colour);
    return qRgb(red, green, blue);
}

ColourValue to_colour(QRgb pixel) {
    return qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel);
}

// The formats a pane keeps a picture in as it is given: what a window beyond the design computes
// for a large picture, at a byte a pixel where it can.
bool kept_as_given(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_Grayscale8 ||
           format == QImage::Format_Indexed8 || format == QImage::Format_RGB888;
}

// One row of `image` as screen pixels, picked at the columns `from` (-1: none, left as it is).
void pick_row(const QImage& image, int y, const std::vector<int>& from, QRgb* out) {
    const uchar* line = image.constScanLine(y);
    const auto each = [&](auto pixel) {
        for (std::size_t x = 0; x < from.size(); ++x)
            if (from[x] >= 0) out[x] = pixel(from[x]);
    };
    switch (image.format()) {
        case QImage::Format_RGB32:
            return each([line](int x) { return reinterpret_cast<const QRgb*>(line)[x]; });
        case QImage::Format_Grayscale8:
            return each([line](int x) { return qRgb(line[x], line[x], line[x]); });
        case QImage::Format_Indexed8: {
            const QList<QRgb> table = image.colorTable();
            return each([line, &table](int x) { return table.value(line[x]); });
        }
        case QImage::Format_RGB888:
            return each([line](int x) {
                const uchar* at = line + 3 * x;
                return qRgb(at[0], at[1], at[2]);
            });
        default:
            return each([&image, y](int x) { return image.pixel(x, y); });
    }
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    ++live_panes;
    // The runtime's sunken single border: WinPanel is always 2 pixels wide.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    // The border and the image cover every pixel, so nothing behind the pane need be painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Cls();
}

PictureBox::~PictureBox() {
    --live_panes;
}

int PictureBox::live() {
    return live_panes;
}

ColourValue PictureBox::BackColor() const {
    return to_colour(palette().color(QPalette::Button).rgb());
}

bool PictureBox::pixel_at(float x, float y, int& column, int& row) const {
    fit_image();
    const float px = std::floor(x / unit());
    const float py = std::floor(y / unit());
    if (!(px >= 0 && py >= 0 && px < image_.width() && py < image_.height())) return false;
    column = static_cast<int>(px);
    row = static_cast<int>(py);
    return true;
}

ColourValue PictureBox::Point(float x, float y) const {
    int column = 0, row = 0;
    if (!pixel_at(x, y, column, row)) return NoPixel;
    return to_colour(image_.pixel(column, row));
}

void PictureBox::PSet(float x, float y, ColourValue colour) {
    int column = 0, row = 0;
    if (!pixel_at(x, y, column, row)) return;
    if (image_.format() != QImage::Format_RGB32) image_.convertTo(QImage::Format_RGB32);
    image_.setPixel(column, row, to_pixel(colour));
    dirty_ |= QRect(column, row, 1, 1);
    if (flush_pending_) return;
    flush_pending_ = true;
    // Every other frame of the screen: a result growing by a few rows at a time looks smooth,
    // and each repaint has a cost of its own whatever its size.
    const QScreen* shown_on = screen();
    const double hertz = shown_on && shown_on->refreshRate() > 1 ? shown_on->refreshRate() : 60;
    QTimer::singleShot(int(2000 / hertz), this, &PictureBox::flush);
}

void PictureBox::PaintPicture(const QImage& picture) {
    fit_image();
    if (image_.format() != QImage::Format_RGB32) image_.convertTo(QImage::Format_RGB32);
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    painter.end();
    dirty_ = {};
    update();
}

void PictureBox::ShowPicture(const QImage& picture) {
    // The pane's own image is not fitted first: a large blank would be made only to be dropped.
    if (picture.size() != drawing_area()) return PaintPicture(picture);
    image_ =
        kept_as_given(picture.format()) ? picture : picture.convertToFormat(QImage::Format_RGB32);
    dirty_ = {};
    update();
}

void PictureBox::flush() {
    flush_pending_ = false;
    if (dirty_.isEmpty()) return;
    if (has_view())
        update();
    else
        update(dirty_.translated(frameWidth(), frameWidth()));
    dirty_ = {};
}

void PictureBox::Cls() {
    image_ = blank(drawing_area());
    dirty_ = {};
    update();
}

float PictureBox::ScaleWidth() const {
    fit_image();
    return static_cast<float>(image_.width()) * unit();
}

float PictureBox::ScaleHeight() const {
    fit_image();
    return static_cast<float>(image_.height()) * unit();
}

void PictureBox::setScaleMode(int mode) {
    scale_mode_ = mode == Pixels ? Pixels : Twips;
}

int PictureBox::Width() const {
    return width() * TwipsPerPixel;
}
int PictureBox::Height() const {
    return height() * TwipsPerPixel;
}
void PictureBox::setWidth(int twips) {
    resize(twips_to_pixels(twips), height());
}
void PictureBox::setHeight(int twips) {
    resize(width(), twips_to_pixels(twips));
}

void PictureBox::setAutoSize(bool on) {
    auto_size_ = on;
    fit_to_picture();
}

QPixmap PictureBox::Picture() const {
    return QPixmap::fromImage(picture_);
}

void PictureBox::setPicture(const QPixmap& picture) {
    setPicture(picture.toImage());
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    fit_to_picture();
    Cls();
}

QImage PictureBox::image() const {
    fit_image();
    return image_;
}

void PictureBox::fit_to_picture() {
    if (!auto_size_ || picture_.isNull()) return;
    resize(picture_.size() + QSize(2 * BorderPixels, 2 * BorderPixels));
}

// The drawing area follows the pane at once, shown or not; what was drawn stays where it was.
void PictureBox::fit_image() const {
    const QSize area = drawing_area();
    if (area == image_.size()) return;
    const QImage old = image_;
    image_ = blank(area);
    QPainter painter(&image_);
    painter.drawImage(0, 0, old);
}

// Cheaper than contentsRect(), which a pixel-by-pixel caller would pay for on every pixel.
QSize PictureBox::drawing_area() const {
    if (!fixed_area_.isEmpty()) return fixed_area_;
    const int border = 2 * frameWidth();
    return (size() - QSize(border, border)).expandedTo(QSize(0, 0));
}

QImage PictureBox::blank(const QSize& area) const {
    QImage image(area, QImage::Format_RGB32);
    image.fill(to_pixel(BackColor()));
    if (!picture_.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, picture_);
    }
    return image;
}

namespace {

// Whether a device's ratio of screen pixels to the pane's own is not whole: a zoom cut to fit its
// screen (1.4 ×) still draws each picture pixel as an exact block of whole screen pixels.
bool fractional(qreal ratio) {
    return std::abs(ratio - std::round(ratio)) > 1e-6;
}

// The whole number of screen pixels a picture pixel takes at `ratio`: the largest that fits.
int whole_of(qreal ratio) {
    return std::max(1, int(std::floor(ratio + 1e-6)));
}

// A rectangle of the pane's own pixels in screen pixels at `ratio`.
QRect on_device(const QRect& rect, qreal ratio) {
    return QRect(
        QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)),
        QPoint(qRound((rect.right() + 1) * ratio) - 1, qRound((rect.bottom() + 1) * ratio) - 1));
}

}  // namespace

qreal PictureBox::ratio() const {
    return devicePixelRatioF();
}

// The screen pixels a pane pixel of what `painter` draws on: the screen's, or an image's that
// the pane is rendered into.
static qreal ratio_of(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->paintDevice() ? engine->paintDevice()->devicePixelRatioF()
                                           : painter.device()->devicePixelRatioF();
}

QPoint PictureBox::whole_origin(qreal ratio) const {
    const QRect area = on_device(contentsRect(), ratio);
    const QSize picture = image_.size() * whole_of(ratio);
    return area.topLeft() +
           QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    fit_image();
    QPainter painter(this);
    if (has_view()) return paint_view(painter, event->rect() & contentsRect());
    // Nearest-neighbour at any integer screen scale: the pixels stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (const qreal r = ratio_of(painter); fractional(r)) return paint_whole(painter, r);
    const QRect area = contentsRect();
    const QRect dirty = event->rect() & area;
    painter.drawImage(dirty, image_, dirty.translated(-area.topLeft()));
    if (overlays_.empty()) return;
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    for (const auto& [layer, overlay] : overlays_) {
        painter.save();
        overlay(painter);
        painter.restore();
    }
}

// At a fractional screen scale, in screen pixels: the picture at the largest whole number of
// them a pixel, centred on the pane's background, and the marks over it in picture pixels.
void PictureBox::paint_whole(QPainter& painter, qreal ratio) {
    const int whole = whole_of(ratio);
    const QPoint at = whole_origin(ratio);
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    const QRect area = on_device(contentsRect(), ratio);
    painter.fillRect(area, QColor::fromRgb(to_pixel(BackColor())));
    painter.drawImage(QRect(at, image_.size() * whole), image_);
    painter.setClipRect(area);
    painter.translate(at);
    painter.scale(whole, whole);
    for (const auto& [layer, overlay] : overlays_) {
        painter.save();
        overlay(painter);
        painter.restore();
    }
    painter.restore();
}

void PictureBox::setDrawingArea(const QSize& size) {
    fixed_area_ = size;
    view_scale_ = 0;
    view_origin_ = {};
    // The image follows when it is next read or painted: a pane not shown holds no large picture,
    // and one about to be shown anew makes none only to drop it.
    update();
}

double PictureBox::whole_scale(double scale) const {
    // Enlarged, a whole number of screen pixels a picture pixel; shrunk, pixels picked out.
    const qreal r = ratio();
    return scale * r >= 1 - 1e-9 ? std::floor(scale * r + 1e-6) / r : scale;
}

double PictureBox::fit_scale() const {
    const QSize area = drawing_area(), shown = contentsRect().size();
    if (area.isEmpty() || shown.isEmpty()) return 1;
    return whole_scale(
        std::min(double(shown.width()) / area.width(), double(shown.height()) / area.height()));
}

double PictureBox::scale() const {
    return has_view() && view_scale_ > 0 ? whole_scale(view_scale_) : has_view() ? fit_scale() : 1;
}

QPointF PictureBox::view_offset() const {
    // Where picture point (0, 0) stands, in screen pixels, on a whole screen pixel so that every
    // block is the same size.
    const qreal r = ratio();
    const QPointF at = QPointF(contentsRect().topLeft()) * r - origin() * (scale() * r);
    return {std::round(at.x()), std::round(at.y())};
}

QPointF PictureBox::origin() const {
    if (!has_view()) return {};
    if (view_scale_ > 0) return view_origin_;
    // Fitted: the picture centred in the pane.
    const double s = fit_scale();
    const QSizeF shown = QSizeF(contentsRect().size()) / s;
    return {(drawing_area().width() - shown.width()) / 2,
            (drawing_area().height() - shown.height()) / 2};
}

void PictureBox::setView(double scale, QPointF origin) {
    if (!has_view()) return;
    view_scale_ = scale;
    view_origin_ = origin;
    update();
}

QPointF PictureBox::picture_point(QPoint at) const {
    const qreal r = ratio();
    const QPointF inside = QPointF(at - contentsRect().topLeft());
    if (!has_view() && !fractional(r)) return inside;
    if (has_view() && scale() * r < 1 - 1e-9) return inside / scale() + origin();  // shrunk
    // Enlarged or at a fractional ratio: in screen pixels, as the pane draws, from the middle of
    // the point's own.
    const QPointF device = (QPointF(at) + QPointF(0.5, 0.5)) * r;
    const QPointF from = has_view() ? view_offset() : QPointF(whole_origin(r));
    const double side = has_view() ? scale() * r : whole_of(r);
    return (device - from) / side;
}

QPoint PictureBox::pixel_at_point(QPoint at) const {
    const QPointF p = picture_point(at);
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

QRect PictureBox::rect_of_pixel(QPoint pixel) const {
    const qreal r = ratio();
    if (!has_view() && !fractional(r)) return {contentsRect().topLeft() + pixel, QSize(1, 1)};
    if (has_view() && scale() * r < 1 - 1e-9) {
        const QPointF at =
            (QPointF(pixel) - origin()) * scale() + QPointF(contentsRect().topLeft());
        return {QPoint(int(std::floor(at.x())), int(std::floor(at.y()))), QSize(1, 1)};
    }
    const QPointF from = has_view() ? view_offset() : QPointF(whole_origin(r));
    const double side = has_view() ? scale() * r : whole_of(r);
    const QPointF top_left = (from + QPointF(pixel) * side) / r;
    const QPointF bottom_right = (from + QPointF(pixel + QPoint(1, 1)) * side) / r;
    return QRect(
        QPoint(int(std::floor(top_left.x())), int(std::floor(top_left.y()))),
        QPoint(int(std::ceil(bottom_right.x())) - 1, int(std::ceil(bottom_right.y())) - 1));
}

// The picture through the view: the part in sight drawn in blocks, the rest of the pane dark; at
// a large scale each pixel's value written in it, in black or white, whichever stands out.
void PictureBox::paint_view(QPainter& painter, const QRect& dirty) {
    const QRect area = contentsRect();
    painter.setClipRect(dirty);
    painter.fillRect(area, palette().color(QPalette::Dark));
    const double s = scale();
    const QPointF o = origin();
    // Enlarged, drawn in screen pixels from a whole one, each pixel a block of the same size.
    const qreal r = ratio_of(painter);
    const QPointF offset = view_offset();
    if (s * r >= 1 - 1e-9) {
        painter.scale(1 / r, 1 / r);
        painter.translate(offset);
        painter.scale(s * r, s * r);
    } else {
        painter.translate(area.topLeft());
        painter.scale(s, s);
        painter.translate(-o);
    }
    // Only the pixels in sight: a large picture is never scaled whole.
    const QRectF seen = QRectF(-QPointF(0, 0), QSizeF(area.size()) / s).translated(o);
    const QRect pixels = QRect(QPoint(int(std::floor(seen.left())), int(std::floor(seen.top()))),
                               QPoint(int(std::ceil(seen.right())), int(std::ceil(seen.bottom()))))
                             .adjusted(-1, -1, 1, 1)
                             .intersected(image_.rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (s < 1 && !pixels.isEmpty()) {
        // Shrunk: the screen pixels' own picture pixels picked out, rather than a large picture
        // scaled whole on every repaint.
        QImage shown(area.size(), QImage::Format_RGB32);
        shown.fill(palette().color(QPalette::Dark));
        std::vector<int> from(std::size_t(shown.width()));
        for (int x = 0; x < shown.width(); ++x) {
            const int from_x = int(std::floor((x + 0.5) / s + o.x()));
            from[std::size_t(x)] = from_x >= 0 && from_x < image_.width() ? from_x : -1;
        }
        for (int y = 0; y < shown.height(); ++y) {
            const int from_y = int(std::floor((y + 0.5) / s + o.y()));
            if (from_y < 0 || from_y >= image_.height()) continue;
            pick_row(image_, from_y, from, reinterpret_cast<QRgb*>(shown.scanLine(y)));
        }
        painter.save();
        painter.resetTransform();
        painter.drawImage(area.topLeft(), shown);
        painter.restore();
    } else if (!pixels.isEmpty() && image_.format() == QImage::Format_RGB32) {
        painter.drawImage(QRectF(pixels), image_, QRectF(pixels));
    } else if (!pixels.isEmpty()) {
        // Only the pixels in sight made 32 bits a pixel: no more than the pane shows.
        painter.drawImage(QRectF(pixels),
                          image_.copy(pixels).convertToFormat(QImage::Format_RGB32));
    }
    if (s >= ValuesFrom && !pixels.isEmpty()) {
        painter.save();
        painter.resetTransform();
        const QLocale locale;  // the language's digits, as the explanation writes them
        // Each value as large as its cell allows: a grey's one number across the cell, a
        // colour's three one above another, each in a third of it, the widest number measured.
        const QString widest = locale.toString(888) + QChar(0x00B0);
        const auto fitted = [&](double band) {
            QFont font = painter.font();
            font.setPixelSize(100);
            const QRectF ink = QFontMetricsF(font).tightBoundingRect(widest);
            const double scale = std::min(0.86 * s / ink.width(), 0.78 * band / ink.height());
            font.setPixelSize(std::max(5, int(100 * scale)));
            return font;
        };
        const QFont grey_font = fitted(s), colour_font = fitted(s / 3);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = image_.pixel(x, y);
                const bool grey = qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
                painter.setPen(qGray(pixel) < 128 ? Qt::white : Qt::black);
                const QRectF cell((offset + QPointF(x, y) * (s * r)) / r, QSizeF(s, s));
                if (const QString text = value_text_ ? value_text_({x, y}, pixel) : QString();
                    !text.isEmpty()) {
                    painter.setFont(grey_font);
                    painter.setPen(qGray(pixel) < 128 ? Qt::white : Qt::black);
                    painter.drawText(cell, Qt::AlignCenter, text);
                    continue;
                }
                if (grey) {
                    painter.setFont(grey_font);
                    painter.drawText(cell, Qt::AlignCenter, locale.toString(qRed(pixel)));
                    continue;
                }
                painter.setFont(colour_font);
                const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (int c = 0; c < 3; ++c)
                    painter.drawText(QRectF(cell.left(), cell.top() + c * s / 3, s, s / 3),
                                     Qt::AlignCenter, locale.toString(channels[c]));
            }
        painter.restore();
    }
    for (const auto& [layer, overlay] : overlays_) {
        painter.save();
        overlay(painter);
        painter.restore();
    }
}

QString PictureBox::written_value(QPoint pixel) const {
    fit_image();
    if (!image_.rect().contains(pixel)) return {};
    const QRgb colour = image_.pixel(pixel);
    if (value_text_)
        if (QString text = value_text_(pixel, colour); !text.isEmpty()) return text;
    const QLocale locale;
    if (qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour))
        return locale.toString(qRed(colour));
    return QStringLiteral("%1 %2 %3")
        .arg(locale.toString(qRed(colour)), locale.toString(qGreen(colour)),
             locale.toString(qBlue(colour)));
}

void PictureBox::setOverlay(int layer, Overlay overlay, const QRect& changed) {
    if (overlay)
        overlays_[layer] = std::move(overlay);
    else
        overlays_.erase(layer);
    if (changed.isEmpty() || has_view())
        update();
    else
        update(changed.translated(contentsRect().topLeft()));
}

#include "picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

int live_panes = 0;

int twips_to_pixels(int twips) { return twips / PictureBox::TwipsPerPixel; }

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    ++live_panes;
    // The runtime's sunken single border: WinPanel is always 2 pixels wide.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::NoFocus);
    Cls();
}

PictureBox::~PictureBox() { --live_panes; }

int PictureBox::live() { return live_panes; }

ColourValue PictureBox::BackColor() const {
    const QColor c = palette().color(QPalette::Button);
    return RGB(c.red(), c.green(), c.blue());
}

bool PictureBox::pixel_at(float x, float y, int& column, int& row) const {
    const float unit = scale_mode_ == Twips ? TwipsPerPixel : 1;
    const float px = std::floor(x / unit);
    const float py = std::floor(y / unit);
    if (!(px >= 0 && py >= 0 && px < image_.width() && py < image_.height())) return false;
    column = static_cast<int>(px);
    row = static_cast<int>(py);
    return true;
}

ColourValue PictureBox::Point(float x, float y) const {
    int column = 0, row = 0;
    if (!pixel_at(x, y, column, row)) return NoPixel;
    const QRgb p = image_.pixel(column, row);
    return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p);
}

void PictureBox::PSet(float x, float y, ColourValue colour) {
    int column = 0, row = 0;
    if (!pixel_at(x, y, column, row)) return;
    image_.setPixel(column, row, qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    // Qt folds these into one repaint the next time events are processed, once per row.
    update(column + contentsRect().left(), row + contentsRect().top(), 1, 1);
}

void PictureBox::Cls() {
    const QSize area = contentsRect().size().expandedTo(QSize(0, 0));
    image_ = QImage(area, QImage::Format_RGB32);
    const ColourValue back = BackColor();
    image_.fill(qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    update();
}

float PictureBox::ScaleWidth() const {
    return static_cast<float>(image_.width()) * (scale_mode_ == Twips ? TwipsPerPixel : 1);
}

float PictureBox::ScaleHeight() const {
    return static_cast<float>(image_.height()) * (scale_mode_ == Twips ? TwipsPerPixel : 1);
}

void PictureBox::setScaleMode(int mode) { scale_mode_ = mode == Pixels ? Pixels : Twips; }

int PictureBox::Width() const { return width() * TwipsPerPixel; }
int PictureBox::Height() const { return height() * TwipsPerPixel; }
void PictureBox::setWidth(int twips) { resize(twips_to_pixels(twips), height()); }
void PictureBox::setHeight(int twips) { resize(width(), twips_to_pixels(twips)); }

void PictureBox::setAutoSize(bool on) {
    auto_size_ = on;
    fit_to_picture();
}

QPixmap PictureBox::Picture() const { return QPixmap::fromImage(picture_); }

void PictureBox::setPicture(const QPixmap& picture) { setPicture(picture.toImage()); }

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    fit_to_picture();
    Cls();
}

void PictureBox::fit_to_picture() {
    if (!auto_size_ || picture_.isNull()) return;
    resize(picture_.size() + QSize(2 * BorderPixels, 2 * BorderPixels));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The drawing area follows the pane; what was drawn stays where it was.
    const QSize area = contentsRect().size().expandedTo(QSize(0, 0));
    if (area == image_.size()) return;
    const QImage old = image_;
    Cls();
    QPainter painter(&image_);
    painter.drawImage(0, 0, old);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Nearest-neighbour at any integer screen scale: the pixels stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = contentsRect();
    const QRect dirty = event->rect() & area;
    painter.drawImage(dirty, image_, dirty.translated(-area.topLeft()));
}

// The start-up reference: a bare Qt program that shows what the ordinary-derivative window shows
// at start (its panes, the photograph, its captions and buttons, in the same fonts) and does
// nothing else. bench_startup starts it in a process of its own.
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <tuple>

#include "application.h"

namespace {

// A sunken frame that draws its image unscaled from the top left of the space inside its border.
class PictureFrame : public QFrame {
public:
    PictureFrame(QWidget* parent, const QImage& image) : QFrame(parent), image_(image) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }
    void paintEvent(QPaintEvent* event) override {
        // The frame paints first and the image after it, within the border.
        QFrame::paintEvent(event);
        QPainter(this).drawImage(contentsRect().topLeft(), image_);
    }

private:
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before the first widget. Declared first, it also outlives
    // the window.
    Application app(argc, argv);
    QWidget window;
    window.resize(598, 683);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    // Children without a font of their own take this one: the labels do, while the buttons below
    // set theirs.
    window.setFont(small);
    const QImage picture(QStringLiteral(":/picture.bmp"));
    // The frame's border is 2 pixels on each side, so a pane of 230 leaves 230 - 4 = 226 for the
    // image.
    QImage blank(226, 226, QImage::Format_RGB32);
    blank.fill(window.palette().button().color());
    const QRect panes[] = {
        {44, 52, 230, 230}, {300, 52, 230, 230}, {44, 344, 230, 230}, {304, 344, 230, 230}};
    // The first pane gets the photograph, the other three the blank. The window owns them as their
    // parent, so nothing here deletes them.
    for (int i = 0; i < 4; ++i)
        (new PictureFrame(&window, i == 0 ? picture : blank))->setGeometry(panes[i]);
    const std::pair<const char*, QRect> labels[] = {{"Orginal Photo", {64, 20, 197, 25}},
                                                    {"G", {304, 16, 221, 25}},
                                                    {"Gx", {112, 300, 81, 33}},
                                                    {"Gy", {376, 304, 81, 33}}};
    for (const auto& [text, rect] : labels) {
        auto* label = new QLabel(QString::fromLatin1(text), &window);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(rect);
    }
    const std::tuple<const char*, const char*, double, QRect> buttons[] = {
        {"Run", "Tahoma", 14.25, {92, 608, 141, 41}},
        {"Back", "MS Sans Serif", 13.5, {332, 608, 141, 41}}};
    for (const auto& [text, family, size, rect] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(size);
        font.setBold(true);
        button->setFont(font);
        button->setGeometry(rect);
    }
    // Shown after its children are made, since a child added to a visible window stays hidden
    // until shown itself.
    window.show();
    return app.exec();
}

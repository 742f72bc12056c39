#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "explanation.h"

// The panel beside the pointer: which pixel, a magnified view of the source around it with the
// cells it reads outlined and their values written in, the kernel's weights, and the steps.
class ExplainPanel : public QWidget {
    Q_OBJECT

public:
    ExplainPanel();

    // A result pixel; `source` is the source pane's picture, `title` names pane and operation.
    void show_result(const Explanation& explanation, const QImage& source, const QString& title);
    // A source pixel: its coordinates and channels.
    void show_source(int x, int y, const QImage& source);

    // Puts the panel beside `pixel` (global, with its size on screen), never over it, and on the
    // screen.
    void place_beside(const QRect& pixel);

    bool pinned = false;
    const std::optional<Explanation>& explanation() const { return explanation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void lay_out();

    std::optional<Explanation> explanation_;
    QImage source_;
    QString title_;
    QStringList lines_;
    int x_ = 0, y_ = 0;
    bool grid_ = false;
};

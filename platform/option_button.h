#pragma once

#include <QRadioButton>

// An option button whose indicator may stand on the right of its caption (a right-to-left layout
// direction) while the caption itself keeps left-to-right paragraph order, so that a Persian
// caption with Latin words and parentheses reads as it was written.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

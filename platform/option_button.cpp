#include "option_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

void OptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style places the indicator by the option's direction; the text is laid out by the
    // painter's.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawControl(QStyle::CE_RadioButton, option);
}

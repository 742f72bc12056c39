#include "form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>

#include "runtime.h"

namespace {

int live_forms = 0;

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent) {
    ++live_forms;
}

Form::~Form() {
    --live_forms;
}

int Form::live() {
    return live_forms;
}

void Form::Show() {
    if (!loaded_) {
        loaded_ = true;
        apply_fonts();
        size_labels_to_text();
        Dispatch([this] { Form_Load(); });
    }
    if (Ending()) return;
    show();
    activateWindow();
}

void Form::Hide() {
    hide();
}

void Form::Unload() {
    hide();
    loaded_ = false;
    deleteLater();
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    End();
}

void Form::connect_click(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this,
            [handler = std::move(handler)] { Dispatch(handler); });
}

// The layouts name each font as "[bold] SIZEpt FAMILY" in a fontSpec property. Set in code, a
// fractional size is kept exactly, with none of the start-up cost of a style sheet; the window's
// own font comes first so that the controls without one inherit it.
void Form::apply_fonts() {
    QList<QWidget*> widgets{this};
    widgets += findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        QStringList words = widget->property("fontSpec").toString().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const bool bold = words.first() == QLatin1String("bold");
        if (bold) words.removeFirst();
        if (words.size() < 2 || !words.first().endsWith(QLatin1String("pt"))) continue;
        QFont font(words.mid(1).join(' '));
        font.setPointSizeF(words.first().chopped(2).toDouble());
        font.setBold(bold);
        widget->setFont(font);
    }
}

// Labels marked AutoSize in a layout take the size of their text in the font they really got.
void Form::size_labels_to_text() {
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("AutoSize").toBool()) label->adjustSize();
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && button && button->isEnabled() && button->isVisible() && isAncestorOf(button) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        button->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

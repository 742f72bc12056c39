#include "form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>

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

// Labels marked AutoSize in a layout take the size of their text in the font they really got.
void Form::size_labels_to_text() {
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("AutoSize").toBool()) label->adjustSize();
}

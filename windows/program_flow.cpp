/*
 * Alternates between operation windows and the menu: a window's left signal shows the menu, and
 * the menu's chosen signal opens the next window through the operation table.
 */
#include "program_flow.h"

#include "form1.h"

OperationWindow* ProgramFlow::create(Operation operation) {
    return info(operation).make();
}

ProgramFlow::ProgramFlow() = default;

ProgramFlow::~ProgramFlow() {
    delete operation_;
}

void ProgramFlow::start() {
    open(Operation::Ordinary);
}

void ProgramFlow::open(Operation operation) {
    operation_ = create(operation);
    connect(operation_, &OperationWindow::left, this, &ProgramFlow::show_menu);
    // Emitted before Show(), so directly connected listeners can adjust the window before it
    // appears.
    emit opened(operation_);
    operation_->Show();
}

QWidget* ProgramFlow::menu_option(Operation operation) const {
    return menu_ ? menu_->option(int(operation)) : nullptr;
}

void ProgramFlow::choose(int choice) {
    if (const OperationInfo* chosen = menu_choice(choice)) open(chosen->operation);
}

void ProgramFlow::show_menu() {
    // The menu is built once and reused, so it keeps its last choice.
    if (!menu_) {
        menu_ = std::make_unique<Form1>();
        connect(menu_.get(), &Form1::chosen, this, &ProgramFlow::choose);
        connect(menu_.get(), &Form1::nothing_chosen, this,
                [this] { emit nothing_chosen(menu_.get()); });
        emit menu_made(menu_.get());
    }
    menu_->Show();
}

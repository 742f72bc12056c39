#include "program_flow.h"

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

OperationWindow* ProgramFlow::create(int operation) {
    switch (operation) {
        case 1:
            return new Form2;
        case 2:
            return new Form3;
        case 3:
            return new Form4;
        case 4:
            return new Form5;
        default:
            return nullptr;
    }
}

ProgramFlow::ProgramFlow() = default;

ProgramFlow::~ProgramFlow() {
    delete operation_;
}

void ProgramFlow::start() {
    open(1);
}

void ProgramFlow::open(int operation) {
    operation_ = create(operation);
    if (!operation_) return;
    connect(operation_, &OperationWindow::left, this, &ProgramFlow::back);
    emit opened(operation_);
    operation_->Show();
}

void ProgramFlow::back() {
    if (!menu_) {
        menu_ = std::make_unique<Form1>();
        connect(menu_.get(), &Form1::chosen, this, &ProgramFlow::open);
    }
    menu_->Show();
}

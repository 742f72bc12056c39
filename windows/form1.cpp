/*
 * Turns the menu's clicks into signals: the option handlers only store a number in `choice`, and
 * Command1 later checks it and emits it, while Command2 calls End().
 */
#include "form1.h"

#include "runtime.h"
#include "ui_form1.h"

Form1::Form1(QWidget* parent) : Form(parent), ui(std::make_unique<Ui::Form1>()) {
    ui->setupUi(this);
    on_click(ui->op1, &Form1::op1_Click);
    on_click(ui->op2, &Form1::op2_Click);
    on_click(ui->op3, &Form1::op3_Click);
    on_click(ui->op4, &Form1::op4_Click);
    on_click(ui->Command1, &Form1::Command1_Click);
    on_click(ui->Command2, &Form1::Command2_Click);
}

Form1::~Form1() = default;

QWidget* Form1::option(int operation) const {
    switch (operation) {
        case 1:
            return ui->op1;
        case 2:
            return ui->op2;
        case 3:
            return ui->op3;
        case 4:
            return ui->op4;
        default:
            return nullptr;
    }
}

void Form1::Command1_Click() {
    if (choice < 1 || choice > 4) {
        emit nothing_chosen();
        return;
    }
    // Hiding comes first because a directly connected receiver runs inside the emit and may show
    // another window there.
    Hide();
    emit chosen(choice);
}

void Form1::Command2_Click() {
    End();
}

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

void Form1::Command1_Click() {
    if (choice < 1 || choice > 4) return;
    Hide();
    emit chosen(choice);
}

void Form1::Command2_Click() {
    End();
}

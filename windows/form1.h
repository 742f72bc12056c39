#pragma once

#include <cstdint>
#include <memory>

#include "form.h"

namespace Ui {
class Form1;
}

// The menu: four options, one per operation, OK to open the chosen one and Exit.
class Form1 : public Form {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The chosen operation: 0 none yet, 1 ordinary derivative, 2 Roberts, 3 Sobel, 4 averaging.
    std::uint8_t choice = 0;

    // The option button of an operation (1 … 4), for what is added around the menu.
    QWidget* option(int operation) const;

signals:
    // OK with an operation chosen: the menu has hidden itself and the operation's window opens.
    void chosen(int operation);
    // OK with none chosen yet: the menu stays as it is.
    void nothing_chosen();

private:
    void op1_Click() { choice = 1; }
    void op2_Click() { choice = 2; }
    void op3_Click() { choice = 3; }
    void op4_Click() { choice = 4; }
    void Command1_Click();  // OK
    void Command2_Click();  // Exit

    std::unique_ptr<Ui::Form1> ui;
};

#pragma once

#include <memory>

#include "operation_window.h"

namespace Ui {
class Form2;
}

// The ordinary derivative: each pixel against its right-hand neighbour (Gx) and the pixel below
// it (Gy). The window the program opens with.
class Form2 : public OperationWindow {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

private:
    void passes() override;

    std::unique_ptr<Ui::Form2> ui;
};

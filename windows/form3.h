#pragma once

#include <memory>

#include "operation_window.h"

namespace Ui {
class Form3;
}

// The Roberts cross: the two diagonal differences of each 2 × 2 cell.
class Form3 : public OperationWindow {
    Q_OBJECT

public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

private:
    void passes() override;

    std::unique_ptr<Ui::Form3> ui;
};

#include "form3.h"

#include "ui_form3.h"

Form3::Form3(QWidget* parent)
    : OperationWindow(Operation::Roberts, parent), ui(std::make_unique<Ui::Form3>()) {
    ui->setupUi(this);
    attach({ui->Pic1, ui->pic2, ui->pic3, ui->pic4, ui->Command1, ui->Command2, ui->Label1,
            ui->Label2, ui->Label3, ui->Label4});
}

Form3::~Form3() = default;

// Gx: the falling diagonal          Gy: the rising diagonal
//      [ -1   0 ]                        [  0  -1 ]
//      [  0  +1 ]                        [ +1   0 ]
// each taken as an absolute value per channel, the cell's top-left pixel at (x, y).
void Form3::passes() {
    pass(*pic2, {0, ScaleHeight}, {0, ScaleWidth - 1}, [this](float x, float y) {
        const InTensity A = P(x, y), B = P(x + 1, y + 1);
        return difference(A, B);
    });
    pass(*pic3, {0, ScaleHeight - 1}, {0, ScaleHeight - 1}, [this](float x, float y) {
        const InTensity A = P(x, y + 1), B = P(x + 1, y);
        return difference(A, B);
    });
    combine({0, ScaleHeight - 1}, {0, ScaleHeight - 1});
}

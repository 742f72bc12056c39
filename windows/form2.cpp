#include "form2.h"

#include "ui_form2.h"

Form2::Form2(QWidget* parent)
    : OperationWindow(Operation::Ordinary, parent), ui(std::make_unique<Ui::Form2>()) {
    ui->setupUi(this);
    attach({ui->Pic1, ui->pic2, ui->pic3, ui->pic4, ui->Command1, ui->Command2, ui->Label1,
            ui->Label2, ui->Label3, ui->Label4});
}

Form2::~Form2() = default;

// Gx = P(x + 1, y) − P(x, y)       Gy = P(x, y + 1) − P(x, y)
//      [ -1  +1 ]                        [ -1 ]
//                                        [ +1 ]
// each taken as an absolute value per channel. The last Gx row and the last Gy column lie outside
// the result panes and draw nothing; the last Gx column and Gy row compare with a read outside
// the picture, which counts as white.
void Form2::passes() {
    pass(*pic2, {0, ScaleHeight}, {0, ScaleWidth - 1}, [this](float x, float y) {
        const InTensity A = P(x, y), B = P(x + 1, y);
        return difference(A, B);
    });
    pass(*pic3, {0, ScaleHeight - 1}, {0, ScaleHeight}, [this](float x, float y) {
        const InTensity A = P(x, y), B = P(x, y + 1);
        return difference(A, B);
    });
    combine({0, ScaleHeight - 1}, {0, ScaleHeight - 1});
}

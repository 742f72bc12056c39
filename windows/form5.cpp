#include "form5.h"

#include <algorithm>
#include <numeric>

#include "checked.h"
#include "ui_form5.h"

Form5::Form5(QWidget* parent) : OperationWindow(parent), ui(std::make_unique<Ui::Form5>()) {
    ui->setupUi(this);
    attach({ui->Pic1, nullptr, nullptr, ui->pic4, ui->Command1, ui->Command2});
}

Form5::~Form5() = default;

void Form5::antegral_grad(ChannelByte& R, ChannelByte& G, ChannelByte& B) {
    const InTensity* block[] = {&cell1, &cell2, &cell3, &cell4, &cell5,
                                &cell6, &cell7, &cell8, &cell9};
    const auto mean = [&block](std::int16_t InTensity::*channel) {
        const Integer sum = std::accumulate(
            std::begin(block), std::end(block), Integer{0},
            [channel](Integer total, const InTensity* cell) { return add(total, cell->*channel); });
        return static_cast<ChannelByte>(std::min(absolute(sum) / 9, 255));
    };
    R = mean(&InTensity::R);
    G = mean(&InTensity::G);
    B = mean(&InTensity::B);
}

//          1  1  1
// G = 1/9  1  1  1     rounded toward zero
//          1  1  1
// Row 0 and column 0 are never drawn; the last row and column take in reads outside the picture,
// which count as white.
void Form5::passes() {
    const Span inside{1, ScaleHeight - 1};
    pass(*pic4, inside, inside, [this](float x, float y) {
        load_cell(cell1, Pic1->Point(x - 1, y - 1));
        load_cell(cell2, Pic1->Point(x - 1, y));
        load_cell(cell3, Pic1->Point(x - 1, y + 1));
        load_cell(cell4, Pic1->Point(x, y - 1));
        load_cell(cell5, Pic1->Point(x, y));
        load_cell(cell6, Pic1->Point(x, y + 1));
        load_cell(cell7, Pic1->Point(x + 1, y - 1));
        load_cell(cell8, Pic1->Point(x + 1, y));
        load_cell(cell9, Pic1->Point(x + 1, y + 1));
        ChannelByte R = 0, G = 0, B = 0;
        antegral_grad(R, G, B);
        return RGB(R, G, B);
    });
}

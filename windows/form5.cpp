/*
 * Replaces each drawn pixel by the channel-wise mean of the 3 × 3 block around it. passes() loads
 * the nine cells from the source pane, and antegral_grad() then reduces them to three bytes that
 * are packed into one colour. The cells are members shared by both, so they must all be loaded
 * before each call.
 */
#include "form5.h"

#include <algorithm>
#include <numeric>

#include "checked.h"
#include "ui_form5.h"

Form5::Form5(QWidget* parent)
    : OperationWindow(Operation::Mean, parent), ui(std::make_unique<Ui::Form5>()) {
    ui->setupUi(this);
    // The null entries are the Gx and Gy panes: this window goes straight to pic4 and never calls
    // combine(), which would dereference them.
    attach(
        {ui->Pic1, nullptr, nullptr, ui->pic4, ui->Command1, ui->Command2, ui->Label1, ui->Label2});
}

Form5::~Form5() = default;

void Form5::antegral_grad(ChannelByte& R, ChannelByte& G, ChannelByte& B) {
    const InTensity* block[] = {&cell1, &cell2, &cell3, &cell4, &cell5,
                                &cell6, &cell7, &cell8, &cell9};
    if (recording) recording->weigh({1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Works on one channel at a time through a member pointer. Eight cells of 100 and one of 105
    // sum to 905, and 905 / 9 gives 100, the remainder dropped.
    const auto mean = [this, &block](std::int16_t InTensity::*channel, int index) {
        const Integer sum = std::accumulate(
            std::begin(block), std::end(block), Integer{0},
            [channel](Integer total, const InTensity* cell) { return add(total, cell->*channel); });
        const int m = absolute(sum) / 9;
        const auto result = static_cast<ChannelByte>(std::min(m, 255));
        if (recording) {
            std::vector<int> cells;
            for (const InTensity* cell : block) cells.push_back(cell->*channel);
            recording->note(Recorder::Quantity::Sum, index, std::move(cells), sum);
            recording->note(Recorder::Quantity::Mean, index, {absolute(sum)}, m);
            recording->note(Recorder::Quantity::Cut, index, {m}, result);
        }
        return result;
    };
    R = mean(&InTensity::R, 0);
    G = mean(&InTensity::G, 1);
    B = mean(&InTensity::B, 2);
}

//          1  1  1
// G = 1/9  1  1  1     rounded toward zero
//          1  1  1
// Row 0 and column 0 are never drawn; the last row and column take in reads outside the picture,
// which count as white.
void Form5::passes() {
    // Starting at 1 keeps x - 1 and y - 1 at 0 or above.
    const Span inside{1, ScaleHeight - 1};
    pass(*pic4, inside, inside, [this](float x, float y) {
        load_cell(cell1, source_point(x - 1, y - 1));
        load_cell(cell2, source_point(x - 1, y));
        load_cell(cell3, source_point(x - 1, y + 1));
        load_cell(cell4, source_point(x, y - 1));
        load_cell(cell5, source_point(x, y));
        load_cell(cell6, source_point(x, y + 1));
        load_cell(cell7, source_point(x + 1, y - 1));
        load_cell(cell8, source_point(x + 1, y));
        load_cell(cell9, source_point(x + 1, y + 1));
        ChannelByte R = 0, G = 0, B = 0;
        antegral_grad(R, G, B);
        return RGB(R, G, B);
    });
}

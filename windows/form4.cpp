#include "form4.h"

#include <algorithm>

#include "checked.h"
#include "ui_form4.h"

namespace {

using Quantity = Recorder::Quantity;

// |added − subtracted| for one channel, each side a sum of three, cut at 255. A recorder, when
// there is one, notes each value on the way.
ChannelByte gradient(Recorder* note, int channel, Integer a1, Integer a2, Integer a3, Integer s1,
                     Integer s2, Integer s3) {
    const Integer added = add(add(a1, a2), a3);
    const Integer subtracted = add(add(s1, s2), s3);
    const Integer s = absolute(subtract(added, subtracted));
    const auto result = static_cast<ChannelByte>(std::min<Integer>(s, 255));
    if (note) {
        note->note(Quantity::Added, channel, {a1, a2, a3}, added);
        note->note(Quantity::Subtracted, channel, {s1, s2, s3}, subtracted);
        note->note(Quantity::SideDifference, channel, {added, subtracted}, s);
        note->note(Quantity::Cut, channel, {s}, result);
    }
    return result;
}

}  // namespace

Form4::Form4(QWidget* parent)
    : OperationWindow(Operation::Sobel, parent), ui(std::make_unique<Ui::Form4>()) {
    ui->setupUi(this);
    attach({ui->Pic1, ui->pic2, ui->pic3, ui->pic4, ui->Command1, ui->Command2, ui->Label1,
            ui->Label2, ui->Label3, ui->Label4});
}

Form4::~Form4() = default;

void Form4::sobel_grad(ChannelByte& R, ChannelByte& G, ChannelByte& B) {
    if (recording) recording->weigh({-1, -1, -1, +1, +1, +1});  // cell1 … cell6, as loaded
    R = gradient(recording, 0, cell5.R, cell4.R, cell6.R, cell2.R, cell1.R, cell3.R);
    G = gradient(recording, 1, cell5.G, cell4.G, cell6.G, cell2.G, cell1.G, cell3.G);
    B = gradient(recording, 2, cell5.B, cell4.B, cell6.B, cell2.B, cell1.B, cell3.B);
}

// Gx = right column − left column      Gy = row below − row above
//      -1  0  +1                            -1 -1 -1
//      -1  0  +1                             0  0  0
//      -1  0  +1                            +1 +1 +1
// Row 0 and column 0 are never drawn; the last row and column take in reads outside the picture,
// which count as white.
void Form4::passes() {
    const Span inside{1, ScaleHeight - 1};
    const auto grad = [this] {
        ChannelByte R = 0, G = 0, B = 0;
        sobel_grad(R, G, B);
        return RGB(R, G, B);
    };
    pass(*pic2, inside, inside, [&](float x, float y) {
        load_cell(cell1, source_point(x - 1, y - 1));
        load_cell(cell2, source_point(x - 1, y));
        load_cell(cell3, source_point(x - 1, y + 1));
        load_cell(cell4, source_point(x + 1, y - 1));
        load_cell(cell5, source_point(x + 1, y));
        load_cell(cell6, source_point(x + 1, y + 1));
        return grad();
    });
    pass(*pic3, inside, inside, [&](float x, float y) {
        load_cell(cell1, source_point(x - 1, y - 1));
        load_cell(cell2, source_point(x, y - 1));
        load_cell(cell3, source_point(x + 1, y - 1));
        load_cell(cell4, source_point(x - 1, y + 1));
        load_cell(cell5, source_point(x, y + 1));
        load_cell(cell6, source_point(x + 1, y + 1));
        return grad();
    });
    combine(inside, inside);
}

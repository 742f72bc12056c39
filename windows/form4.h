#pragma once

#include <memory>

#include "operation_window.h"

namespace Ui {
class Form4;
}

// The 3 × 3 column and row difference, called Sobel here: every one of the six neighbours weighs
// 1, the middle ones too.
class Form4 : public OperationWindow {
    Q_OBJECT

public:
    explicit Form4(QWidget* parent = nullptr);
    ~Form4() override;

    // From cell1 … cell6: |(cell4 + cell5 + cell6) − (cell1 + cell2 + cell3)| per channel, cut
    // at 255.
    void sobel_grad(ChannelByte& R, ChannelByte& G, ChannelByte& B);

private:
    void passes() override;

    // The six neighbours of the pixel in hand: cell1 … cell3 are subtracted, cell4 … cell6
    // added.
    InTensity cell1, cell2, cell3, cell4, cell5, cell6;

    std::unique_ptr<Ui::Form4> ui;
};

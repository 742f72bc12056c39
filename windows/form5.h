#pragma once

#include <memory>

#include "operation_window.h"

namespace Ui {
class Form5;
}

// Averaging (the menu's "integration"): each pixel becomes the mean of its 3 × 3 block.
class Form5 : public OperationWindow {
    Q_OBJECT

public:
    explicit Form5(QWidget* parent = nullptr);
    ~Form5() override;

    // From cell1 … cell9: |sum| / 9 per channel, rounded toward zero, cut at 255.
    void antegral_grad(ChannelByte& R, ChannelByte& G, ChannelByte& B);

private:
    void passes() override;

    // The 3 × 3 block around the pixel in hand, column by column from the left.
    InTensity cell1, cell2, cell3, cell4, cell5, cell6, cell7, cell8, cell9;

    std::unique_ptr<Ui::Form5> ui;
};

#pragma once

#include <QWidget>
#include <array>

#include "kernel.h"

class QLabel;
class QSpinBox;

// One kernel as the learner edits it: its width and height (1 … 7), its anchor, and a grid of
// weights (−99 … 99) that grows and shrinks with the size. Every control takes the keyboard.
class KernelEditor : public QWidget {
    Q_OBJECT

public:
    KernelEditor(const QString& title, QWidget* parent = nullptr);

    kernels::Kernel kernel() const;
    void set_title(const QString& title);
    // Shows the kernel; `changed` is not emitted.
    void set_kernel(const kernels::Kernel& kernel);
    // The spin box of one weight, for tests and the benchmark.
    QSpinBox& weight(int column, int row) { return *weights_[std::size_t(row * 7 + column)]; }

signals:
    void changed();

private:
    void resize_grid();

    QLabel* title_;
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* anchor_x_;
    QSpinBox* anchor_y_;
    std::array<QSpinBox*, 49> weights_{};
    bool quiet_ = false;
};

/*
 * Builds an editor for one kernel out of spin boxes, which hold the kernel's values themselves:
 * reading it collects them, and setting it writes them back. Every weight box that could be needed
 * is made once, and a change of size only shows or hides boxes. An edit of the size or anchor
 * first refits the grid and then emits the signal, while a weight's edit only emits it; both stay
 * silent while a kernel is being set.
 */
#include "kernel_editor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* spin(int low, int high, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

KernelEditor::KernelEditor(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* size = new QHBoxLayout;
    title_ = new QLabel(this);
    set_title(title);
    size->addWidget(title_);
    size->addStretch();
    // Qt's default tab order follows the order of creation, so the keyboard visits size, anchor,
    // then the weights row by row.
    width_ = spin(1, kernels::MaxSide, this);
    height_ = spin(1, kernels::MaxSide, this);
    anchor_x_ = spin(0, kernels::MaxSide - 1, this);
    anchor_y_ = spin(0, kernels::MaxSide - 1, this);
    for (QSpinBox* box : {width_, height_, anchor_x_, anchor_y_}) {
        box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        box->setFixedWidth(44);
    }
    const auto labelled = [this, size](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        size->addWidget(label);
        size->addWidget(field);
    };
    labelled(tr("&Size"), width_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(height_);
    labelled(tr("Anchor"), anchor_x_);
    size->addWidget(anchor_y_);
    // Each field says what it is, the ones that share a label too.
    width_->setAccessibleName(tr("kernel width"));
    height_->setAccessibleName(tr("kernel height"));
    anchor_x_->setAccessibleName(tr("anchor column"));
    anchor_y_->setAccessibleName(tr("anchor row"));
    layout->addLayout(size);

    // The weights stand as the kernel lies over the picture, column 0 on the left, in either
    // language: a right-to-left window must not mirror them.
    auto* cells = new QWidget(this);
    cells->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int row = 0; row < kernels::MaxSide; ++row)
        for (int column = 0; column < kernels::MaxSide; ++column) {
            QSpinBox* box = spin(-kernels::MaxWeight, kernels::MaxWeight, cells);
            box->setFixedWidth(38);
            box->setAccessibleName(tr("weight at column %1, row %2").arg(column).arg(row));
            grid->addWidget(box, row, column);
            // The array is row-major with a fixed stride of 7, whatever size is shown: column 2,
            // row 1 is at 9.
            weights_[std::size_t(row * 7 + column)] = box;
            connect(box, &QSpinBox::valueChanged, this, [this] {
                if (!quiet_) emit changed();
            });
        }
    // The empty column after the last weight takes the spare width, so the cells stay packed
    // together.
    grid->setColumnStretch(kernels::MaxSide, 1);
    layout->addWidget(cells);
    for (QSpinBox* box : {width_, height_, anchor_x_, anchor_y_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            resize_grid();
            if (!quiet_) emit changed();
        });
    set_kernel({});
}

void KernelEditor::set_title(const QString& title) {
    // Escaped, so that a title holding < or & is shown as written inside the bold markup.
    title_->setText(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
}

// Lowering a maximum below the anchor's value moves the anchor, whose own signal then runs this
// again: with the anchor at column 2, narrowing from 3 to 2 puts it at column 1. Hidden boxes keep
// their weights, so growing the kernel again brings them back.
void KernelEditor::resize_grid() {
    anchor_x_->setMaximum(width_->value() - 1);
    anchor_y_->setMaximum(height_->value() - 1);
    for (int row = 0; row < kernels::MaxSide; ++row)
        for (int column = 0; column < kernels::MaxSide; ++column) {
            QSpinBox* box = weights_[std::size_t(row * 7 + column)];
            box->setVisible(column < width_->value() && row < height_->value());
            // The anchor's cell stands out: it lies over the pixel computed.
            QFont font = box->font();
            font.setBold(column == anchor_x_->value() && row == anchor_y_->value());
            box->setFont(font);
        }
}

// Only the cells inside the size are read, row by row: a 3 × 2 kernel gives six weights, with
// column 1, row 1 at index 4.
kernels::Kernel KernelEditor::kernel() const {
    kernels::Kernel k;
    k.width = width_->value();
    k.height = height_->value();
    k.anchor_x = anchor_x_->value();
    k.anchor_y = anchor_y_->value();
    k.weights.clear();
    for (int row = 0; row < k.height; ++row)
        for (int column = 0; column < k.width; ++column)
            k.weights.push_back(weights_[std::size_t(row * 7 + column)]->value());
    return k;
}

void KernelEditor::set_kernel(const kernels::Kernel& k) {
    quiet_ = true;
    width_->setValue(k.width);
    height_->setValue(k.height);
    // The anchor's maxima must fit the new size before its values are set, or a spin box would cut
    // them to the old limits. The direct call also covers a size that did not change and so sent
    // no signal.
    resize_grid();
    anchor_x_->setValue(k.anchor_x);
    anchor_y_->setValue(k.anchor_y);
    for (int row = 0; row < kernels::MaxSide; ++row)
        for (int column = 0; column < kernels::MaxSide; ++column)
            weights_[std::size_t(row * 7 + column)]->setValue(
                column < k.width && row < k.height ? k.at(column, row) : 0);
    resize_grid();
    quiet_ = false;
}

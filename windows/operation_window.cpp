#include "operation_window.h"

#include <QPushButton>
#include <string>

#include "checked.h"
#include "module1.h"

using Module1::abs_diff;
using Module1::split_color;

namespace {

constexpr int PaneTwips = 3450;

}  // namespace

OperationWindow::OperationWindow(QWidget* parent) : Form(parent) {}

void OperationWindow::attach(const Controls& controls) {
    Pic1 = controls.Pic1;
    pic2 = controls.pic2;
    pic3 = controls.pic3;
    pic4 = controls.pic4;
    Command1 = controls.Command1;
    on_click(controls.Command1, &OperationWindow::Command1_Click);
    on_click(controls.Command2, &OperationWindow::Command2_Click);
}

void OperationWindow::Form_Load() {
    Pic1->setWidth(PaneTwips);
    if (pic2) pic2->setWidth(PaneTwips);
    Pic1->setHeight(PaneTwips);
    if (pic2) pic2->setHeight(PaneTwips);
    setScaleMode(PictureBox::Pixels);
    for (PictureBox* pane : {Pic1, pic2, pic3, pic4})
        if (pane) pane->setScaleMode(PictureBox::Pixels);
    for (PictureBox* pane : {pic2, pic3, pic4})
        if (pane) pane->setAutoRedraw(true);
}

void OperationWindow::Command1_Click() {
    if (running_) return;
    running_ = true;
    Command1->setEnabled(false);
    for (PictureBox* pane : {pic2, pic3, pic4})
        if (pane) pane->Cls();
    emit run_started();

    passes();

    running_ = false;
    Command1->setEnabled(true);
    emit run_ended();
    if (Ending()) return;
    if (back_pressed_)
        leave();
    else if (!new_source_.isNull())
        take_new_source();
}

void OperationWindow::Command2_Click() {
    // During a run, Back takes effect when the run has stopped at the end of its row.
    if (running_)
        back_pressed_ = true;
    else
        leave();
}

void OperationWindow::set_source(const QImage& picture) {
    new_source_ = picture;
    if (!running_) take_new_source();
}

void OperationWindow::take_new_source() {
    Pic1->setPicture(new_source_);
    new_source_ = QImage();
    for (PictureBox* pane : {pic2, pic3, pic4})
        if (pane) pane->Cls();
}

void OperationWindow::leave() {
    Unload();
    emit left();
}

void OperationWindow::combine(Span rows, Span columns) {
    pass(*pic4, rows, columns, [this](float x, float y) {
        split_channels(pic2->Point(x, y), gx_r, gx_g, gx_b);
        split_channels(pic3->Point(x, y), gy_r, gy_g, gy_b);
        return RGB(add(gx_r, gy_r), add(gx_g, gy_g), add(gx_b, gy_b));
    });
}

InTensity OperationWindow::P(float x, float y) const {
    return split_color(std::to_string(Pic1->Point(x, y)));
}

ColourValue OperationWindow::difference(const InTensity& a, const InTensity& b) {
    return RGB(abs_diff(a.R, b.R), abs_diff(a.G, b.G), abs_diff(a.B, b.B));
}

void OperationWindow::load_cell(InTensity& cell, ColourValue colour) {
    split_channels(colour, cell.R, cell.G, cell.B);
}

void OperationWindow::split_channels(ColourValue colour, std::int16_t& red, std::int16_t& green,
                                     std::int16_t& blue) {
    const std::string text = std::to_string(colour);
    red = split_color(text).R;
    green = split_color(text).G;
    blue = split_color(text).B;
}

#include "operation_window.h"

#include <QLabel>
#include <QPushButton>
#include <string>

#include "checked.h"
#include "module1.h"

using Module1::abs_diff;
using Module1::split_color;

namespace {

constexpr int PaneTwips = 3450;

}  // namespace

OperationWindow::OperationWindow(Operation operation, QWidget* parent)
    : PaneWindow(parent), operation_(operation) {}

void OperationWindow::attach(const Controls& controls) {
    Pic1 = controls.Pic1;
    pic2 = controls.pic2;
    pic3 = controls.pic3;
    pic4 = controls.pic4;
    Command1 = controls.Command1;
    captions_[int(Role::Source)] = controls.Label1;
    captions_[int(Role::G)] = controls.Label2;
    captions_[int(Role::Gx)] = controls.Label3;
    captions_[int(Role::Gy)] = controls.Label4;
    run_caption_ = Command1->text();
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

std::vector<Role> OperationWindow::roles() const {
    if (!pic2) return {Role::Source, Role::G};
    return {Role::Source, Role::Gx, Role::Gy, Role::G};
}

PictureBox* OperationWindow::pane(Role role) const {
    switch (role) {
        case Role::Source:
            return Pic1;
        case Role::Gx:
            return pic2;
        case Role::Gy:
            return pic3;
        case Role::G:
            return pic4;
        default:  // the kernel lab's panes, which the designed windows have not
            return nullptr;
    }
}

QString OperationWindow::caption(Role role) const {
    const QLabel* label = int(role) < int(std::size(captions_)) ? captions_[int(role)] : nullptr;
    return label ? label->text() : QString();
}

void OperationWindow::run() {
    Command1->click();
}

void OperationWindow::Command1_Click() {
    // A second press during a run pauses it (or lets it go on), never starts another.
    if (running_) return toggle_pause();
    running_ = true;
    Command1->setText(QStringLiteral("Pause"));
    clear_results();
    emit run_started();

    passes();

    running_ = false;
    progress_.complete = !stopping();
    EndPlayback();
    Command1->setText(run_caption_);
    emit run_ended();
    if (Ending()) return;
    if (back_pressed_)
        leave();
    else if (!new_source_.isNull())
        take_new_source();
}

void OperationWindow::Command2_Click() {
    // During a run, paused or not, Back takes effect when the run has stopped at the end of its
    // row.
    if (running_) {
        back_pressed_ = true;
        SetPaused(false);
    } else {
        leave();
    }
}

void OperationWindow::toggle_pause() {
    if (!running_) return;
    SetPaused(!Paused());
    Command1->setText(Paused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    emit pause_toggled();
}

void OperationWindow::set_source(const QImage& picture) {
    new_source_ = picture;
    if (running_)
        SetPaused(false);  // so that the run can stop
    else
        take_new_source();
}

void OperationWindow::take_new_source() {
    Pic1->setPicture(new_source_);
    new_source_ = QImage();
    clear_results();
    emit redrawn();
}

void OperationWindow::clear_results() {
    for (PictureBox* pane : {pic2, pic3, pic4})
        if (pane) pane->Cls();
    progress_ = {};
}

void OperationWindow::begin_pass(const PictureBox& target, Span rows) {
    progress_.pass += 1;
    progress_.target = &target;
    progress_.first_row = rows.from;
    progress_.last_row = limit(rows.to);
    progress_.row = rows.from - 1;
}

void OperationWindow::end_row(float y) {
    progress_.row = y;
    emit row_done();
}

bool OperationWindow::computed(int pass, float y) const {
    return progress_.complete || pass < progress_.pass ||
           (pass == progress_.pass && y <= progress_.row);
}

bool OperationWindow::explain(Role role, int x, int y, Recorder& recorder) {
    const PictureBox* target = role == Role::Source ? nullptr : pane(role);
    if (!target) return false;
    Explaining explaining{target, float(x), float(y), &recorder};
    explaining_ = &explaining;
    passes();
    explaining_ = nullptr;
    return true;
}

void OperationWindow::leave() {
    Unload();
    emit left();
}

void OperationWindow::combine(Span rows, Span columns) {
    pass(*pic4, rows, columns, [this](float x, float y) {
        if (recording) recording->read(Role::Gx, x, y, pic2->Point(x, y));
        split_channels(pic2->Point(x, y), gx_r, gx_g, gx_b);
        if (recording) recording->read(Role::Gy, x, y, pic3->Point(x, y));
        split_channels(pic3->Point(x, y), gy_r, gy_g, gy_b);
        const ColourValue sum = RGB(add(gx_r, gy_r), add(gx_g, gy_g), add(gx_b, gy_b));
        if (recording) {
            recording->weigh({1, 1});
            const std::int16_t gx[] = {gx_r, gx_g, gx_b}, gy[] = {gy_r, gy_g, gy_b};
            for (int c = 0; c < 3; ++c)
                recording->note(Recorder::Quantity::GxPlusGy, c, {gx[c], gy[c]}, add(gx[c], gy[c]));
        }
        return sum;
    });
}

ColourValue OperationWindow::source_point(float x, float y) {
    const ColourValue colour = Pic1->Point(x, y);
    if (recording) recording->read(Role::Source, x, y, colour);
    return colour;
}

InTensity OperationWindow::P(float x, float y) {
    const InTensity cell = split_color(std::to_string(source_point(x, y)));
    if (recording) recording->split(cell);
    return cell;
}

ColourValue OperationWindow::difference(const InTensity& a, const InTensity& b) {
    const ChannelByte r = abs_diff(a.R, b.R), g = abs_diff(a.G, b.G), bl = abs_diff(a.B, b.B);
    if (recording) {
        recording->weigh({-1, +1});
        recording->note(Recorder::Quantity::Difference, 0, {a.R, b.R}, r);
        recording->note(Recorder::Quantity::Difference, 1, {a.G, b.G}, g);
        recording->note(Recorder::Quantity::Difference, 2, {a.B, b.B}, bl);
    }
    return RGB(r, g, bl);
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
    if (recording) recording->split({red, green, blue});
}

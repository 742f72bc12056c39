/*
 * Runs an operation's passes over the source pane and, through the same passes, explains a single
 * result pixel. A press of Command1 clears the result panes and calls passes(), which the derived
 * window builds from pass(), combine() and the pixel helpers. With `explaining_` set, pass()
 * computes one pixel instead of drawing, and the helpers report their values to `recording`. The
 * derived constructor must call attach() after setupUi(), because the other methods use the
 * pointers stored there.
 */
#include "operation_window.h"

#include <QLabel>
#include <QPushButton>
#include <string>

#include "checked.h"
#include "module1.h"

using Module1::abs_diff;
using Module1::split_color;

namespace {

// At 1440 twips to the inch, this is 230 pixels on a 96 dpi screen.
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
    // The layout's own caption, and the design's words while a run goes and waits.
    run_.use(Command1, {Command1->text(), QStringLiteral("Pause"), QStringLiteral("Resume")});
    on_click(controls.Command1, &OperationWindow::Command1_Click);
    on_click(controls.Command2, &OperationWindow::Command2_Click);
}

void OperationWindow::Form_Load() {
    Pic1->setWidth(PaneTwips);
    if (pic2) pic2->setWidth(PaneTwips);
    Pic1->setHeight(PaneTwips);
    if (pic2) pic2->setHeight(PaneTwips);
    // Pass limits come from Pic1's ScaleWidth and ScaleHeight, so pixel units are what makes the
    // loop counters pixel positions.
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

// Events are handled after each row, so this method can be entered again while the first call is
// still inside passes().
void OperationWindow::Command1_Click() {
    // A second press during a run pauses it (or lets it go on), never starts another.
    if (run_.running()) return toggle_pause();
    run_.begin();
    clear_results();
    emit run_started();

    passes();

    run_.end();
    emit run_ended();
    // Leaving or swapping the picture waits until here, since both would disturb the panes while
    // passes() is still using them.
    run_.then([this] { leave(); }, [this](const QImage& picture) { take_new_source(picture); });
}

void OperationWindow::Command2_Click() {
    // During a run, paused or not, Back takes effect when the run has stopped at the end of its
    // row.
    if (run_.back()) leave();
}

void OperationWindow::toggle_pause() {
    if (run_.toggle_pause()) emit pause_toggled();
}

void OperationWindow::set_source(const QImage& picture) {
    if (run_.offer_source(picture)) take_new_source(picture);
}

void OperationWindow::take_new_source(const QImage& picture) {
    Pic1->setPicture(picture);
    clear_results();
    emit redrawn();
}

void OperationWindow::clear_results() {
    for (PictureBox* pane : {pic2, pic3, pic4})
        if (pane) pane->Cls();
    run_.progress() = {};
}

// Turns the symbolic upper bound into a row number: ScaleHeight - 1 is 229 for a source pane 230
// pixels high.
void OperationWindow::begin_pass(const PictureBox& target, Span rows) {
    run_.begin_pass(target, rows.from, limit(rows.to));
}

void OperationWindow::end_row(float y) {
    run_.row_done(y);
    emit row_done();
}

bool OperationWindow::computed(int pass, float y) const {
    return run_.computed(pass, y);
}

// Replays passes() with `explaining_` set, so that only the pass drawing into this pane evaluates
// its pixel function. A G pixel is therefore worked out from what the Gx and Gy panes hold at that
// moment. The result is true even for a pixel outside the pass; recorder.drawn tells that apart.
bool OperationWindow::explain(Role role, int x, int y, Recorder& recorder) {
    const PictureBox* target = role == Role::Source ? nullptr : pane(role);
    if (!target) return false;
    Explaining explaining{target, float(x), float(y), &recorder};
    explaining_ = &explaining;
    passes();
    // The pointer refers to a local, so it must be cleared before returning; otherwise the next
    // run would also go to explain_in().
    explaining_ = nullptr;
    return true;
}

void OperationWindow::leave() {
    Unload();
    emit left();
}

// Must follow the passes for pic2 and pic3, whose pixels it reads back. The recorder gets the
// uncut sums: 200 and 100 are noted as 300.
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

// The absolute value drops the sign, so the weights matter only to the recorder: 40 and 100 give
// 60 in either order.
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
    // One split is noted for the whole colour, though the text is parsed once per channel.
    if (recording) recording->split({red, green, blue});
}

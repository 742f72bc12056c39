#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "setup_fields.h"

class KernelEditor;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QObject;
class QSlider;
class QSpinBox;
class QWidget;

// A window's controls as views of a setup's fields: each field's widgets are named once, beside
// the field they show, and the field's value is read from them and written to them by its kind,
// so that neither direction names a field by hand.
//
//   const setup_controls::Controls<Setup> controls{
//       {lab_field("divisor"), {.number = divisor_}},
//       {lab_field("start"), {}},  // no widget: kept as the setup shown holds it
//       {lab_field("zero-crossings"), {.on = zero_on_, .number = zero_}, takes_no_crossings}};
//   show(controls, setup);               // under a quiet flag: no edit is taken
//   Setup now = read(controls, setup_);  // on an edit: the setup the controls show
namespace setup_controls {

// The widgets that show one field; which are set depends on the field's kind.
struct Widgets {
    // An optional field's: unchecked, the field holds none, and the others keep their values.
    QCheckBox* on = nullptr;
    QSpinBox* number = nullptr;        // a Whole's, or a Level's number
    QDoubleSpinBox* tenths = nullptr;  // a Tenths', as a decimal
    QSlider* slider = nullptr;         // beside a Tenths' box, in tenths
    // A Choice's items are its choices in the field's order, after one for none where the field
    // is optional.
    QComboBox* choice = nullptr;
    QCheckBox* check = nullptr;      // a Truth's; a Level's word ("Otsu")
    KernelEditor* kernel = nullptr;  // a Kernel's

    // No widget: the field is kept as the setup shown holds it.
    bool none() const { return !on && !number && !tenths && !choice && !check && !kernel; }
};

// The value the widgets show for the field: one that fits() it.
setup_fields::Value read(const setup_fields::Description& field, const Widgets& widgets);
// Shows a value that fits the field. Signals are not blocked: the caller's edits are quiet.
void show(const setup_fields::Description& field, const Widgets& widgets,
          const setup_fields::Value& value);

// The item of a Choice's box that shows the value.
int item(const setup_fields::Description& field, const setup_fields::Value& value);

// A spin box over the field's range.
QSpinBox* number_box(const setup_fields::Description& field, QWidget* parent);

// Calls `edited` on every edit of the widgets, the learner's or a program's, while `receiver`
// lives. A slider beside a Tenths' box is left to the box.
void on_edit(const Widgets& widgets, QObject* receiver, const std::function<void()>& edited);

// One field of a setup and the widgets that show it.
template <class Setup>
struct Control {
    const setup_fields::Field<Setup>* field;
    Widgets widgets;
    // Where the setup's other fields leave this one out (a rank filter takes no Gy): the field
    // then reads as its default, whatever its widgets show.
    bool (*left_out)(const Setup& setup) = nullptr;
};

template <class Setup>
using Controls = std::vector<Control<Setup>>;

// The setup the controls show: each field as its widgets hold it, or as `shown` holds it where
// its control has none. A field without a control reads as its default.
template <class Setup>
Setup read(const Controls<Setup>& controls, const Setup& shown) {
    Setup setup;
    for (const Control<Setup>& control : controls)
        control.field->set(setup, control.widgets.none() ? control.field->get(shown)
                                                         : read(*control.field, control.widgets));
    // In the controls' order, so that a field left out leaves out those that depend on it.
    for (const Control<Setup>& control : controls)
        if (control.left_out && control.left_out(setup))
            control.field->set(setup, control.field->fallback);
    return setup;
}

template <class Setup>
void show(const Controls<Setup>& controls, const Setup& setup) {
    for (const Control<Setup>& control : controls)
        if (!control.widgets.none())
            show(*control.field, control.widgets, control.field->get(setup));
}

template <class Setup>
void on_edit(const Controls<Setup>& controls, QObject* receiver,
             const std::function<void()>& edited) {
    for (const Control<Setup>& control : controls) on_edit(control.widgets, receiver, edited);
}

// The control of the field at `path`; nullptr where no control shows it.
template <class Setup>
const Control<Setup>* control(const Controls<Setup>& controls, std::string_view path) {
    for (const Control<Setup>& control : controls)
        if (setup_fields::path(*control.field) == path) return &control;
    return nullptr;
}

}  // namespace setup_controls

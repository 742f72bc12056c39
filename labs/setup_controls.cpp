/*
 * Moves setup values between fields and the Qt widgets that show them, choosing the widget by the
 * field's kind. read() and show() are the two directions of one mapping, so a change to a kind's
 * case in either needs its match in the other. For a Choice both count items through none_items(),
 * which keeps the box and the field's choices in step. on_edit() ties the widgets to one callback.
 */
#include "setup_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

#include "kernel_editor.h"

using setup_fields::Description;
using setup_fields::Kind;
using setup_fields::Value;

namespace setup_controls {

namespace {

// The item of a Choice's box that stands for none, where the field may hold none.
int none_items(const Description& field) {
    return field.optional ? 1 : 0;
}

// With an optional field of three choices, items 1 to 3 give choices 0 to 2; item 0 becomes -1
// after the shift and so gives no value, as does a box with nothing selected.
Value chosen(const Description& field, const QComboBox& box) {
    const int index = box.currentIndex() - none_items(field);
    if (index < 0 || index >= int(field.choices.size())) return {};
    return std::string(field.choices[std::size_t(index)]);
}

}  // namespace

// A word that is not among the choices is treated like none: item 0 where the field is optional,
// otherwise -1, which clears the box's selection.
int item(const Description& field, const Value& value) {
    if (const std::string* word = std::get_if<std::string>(&value))
        for (std::size_t i = 0; i < field.choices.size(); ++i)
            if (*word == field.choices[i]) return int(i) + none_items(field);
    return field.optional ? 0 : -1;
}

Value read(const Description& field, const Widgets& widgets) {
    if (widgets.on && !widgets.on->isChecked()) return {};
    switch (field.kind) {
        case Kind::Whole:
            return widgets.number->value();
        case Kind::Tenths:
            // Rounded, because a product just under 14 would be cut to 13 by a plain conversion.
            return int(std::lround(widgets.tenths->value() * 10));
        case Kind::Choice:
            return chosen(field, *widgets.choice);
        case Kind::Truth:
            return widgets.check->isChecked();
        case Kind::Kernel:
            return widgets.kernel->kernel();
        case Kind::Level:
            // The checked word wins over the number, which stays in its box unread.
            if (widgets.check && widgets.check->isChecked()) return std::string(field.word);
            return widgets.number->value();
    }
    return {};
}

void show(const Description& field, const Widgets& widgets, const Value& value) {
    if (widgets.on) widgets.on->setChecked(!std::holds_alternative<std::monostate>(value));
    const int* number = std::get_if<int>(&value);
    switch (field.kind) {
        case Kind::Whole:
            if (number) widgets.number->setValue(*number);
            break;
        case Kind::Tenths:
            if (!number) break;
            widgets.tenths->setValue(*number / 10.0);
            if (widgets.slider) widgets.slider->setValue(*number);
            break;
        case Kind::Choice:
            widgets.choice->setCurrentIndex(item(field, value));
            break;
        case Kind::Truth:
            widgets.check->setChecked(std::get<bool>(value));
            break;
        case Kind::Kernel:
            if (const auto* kernel = std::get_if<kernels::Kernel>(&value))
                widgets.kernel->set_kernel(*kernel);
            break;
        case Kind::Level:
            // The number stays as it was beside the word: the window shows the level chosen.
            if (number) widgets.number->setValue(*number);
            if (widgets.check)
                widgets.check->setChecked(std::holds_alternative<std::string>(value));
            break;
    }
}

void on_edit(const Widgets& widgets, QObject* receiver, const std::function<void()>& edited) {
    // Holds its own copy of the callback, since the connections can outlast the caller's
    // reference.
    const auto call = [edited] { edited(); };
    for (QCheckBox* box : {widgets.on, widgets.check})
        if (box) QObject::connect(box, &QCheckBox::toggled, receiver, call);
    if (widgets.number) QObject::connect(widgets.number, &QSpinBox::valueChanged, receiver, call);
    if (widgets.tenths)
        QObject::connect(widgets.tenths, &QDoubleSpinBox::valueChanged, receiver, call);
    if (widgets.choice)
        QObject::connect(widgets.choice, &QComboBox::currentIndexChanged, receiver, call);
    if (widgets.kernel) QObject::connect(widgets.kernel, &KernelEditor::changed, receiver, call);
}

QSpinBox* number_box(const Description& field, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // A new spin box holds 0; setting the range moves that to the nearest bound, so a range of 1
    // to 255 starts at 1.
    box->setRange(field.low, field.high);
    return box;
}

}  // namespace setup_controls

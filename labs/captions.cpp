/*
 * Turns a caption's table entry into display text: the wording is translated, then its numbers are
 * filled in. of_lab() and of_canny() fetch the entry and pass it to text().
 */
#include "captions.h"

#include <QCoreApplication>
#include <QLocale>

#include "bidi.h"
#include "canny_operation.h"
#include "lab_operation.h"

namespace captions {

QString text(const kernels::Caption& caption) {
    // An entry without a context is taken untranslated, as UTF-8.
    QString made = caption.context ? QCoreApplication::translate(caption.context, caption.text)
                                   : QString::fromUtf8(caption.text);
    // Numbers in the language's own digits, as the rest of what edgelab adds; "255 = 453" reads
    // left to right in Persian too.
    const QLocale locale;
    using Form = kernels::Caption::Number::Form;
    // Each arg() fills the lowest-numbered marker left, so the numbers must stand in the order of
    // %1, %2 and so on.
    for (const kernels::Caption::Number& number : caption.numbers) {
        switch (number.form) {
            case Form::Whole:
                made = made.arg(locale.toString(number.value));
                break;
            // The value counts tenths: 14 becomes 1.4.
            case Form::Tenths:
                made = made.arg(locale.toString(number.value / 10.0, 'f', 1));
                break;
            case Form::Scale:
                made = made.arg(left_to_right(locale.toString(255) + QStringLiteral(" = ") +
                                              locale.toString(number.value)));
                break;
        }
    }
    return made;
}

QString of_lab(Role role) {
    return text(kernels::lab_caption(role));
}

QString of_canny(Role role, const kernels::CannySetup& setup, double largest) {
    return text(kernels::canny_caption(role, setup, largest));
}

}  // namespace captions

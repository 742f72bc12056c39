/*
 * Holds the table of the four operations and looks them up by key or by the class of a window.
 */
#include "operations.h"

#include <QCoreApplication>
#include <QStringList>
#include <iterator>

#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

namespace operations {

namespace {

// The order matters: of() picks entries by index. Titles are only marked for translation here and
// must be looked up in the "operations" context.
constexpr Operation all[] = {
    {1, "ordinary", QT_TRANSLATE_NOOP("operations", "Ordinary derivative"), true},
    {2, "roberts", QT_TRANSLATE_NOOP("operations", "Roberts cross"), true},
    {3, "sobel", QT_TRANSLATE_NOOP("operations", "Sobel (3 × 3 column and row difference)"), true},
    {4, "mean", QT_TRANSLATE_NOOP("operations", "Averaging (3 × 3 mean)"), false},
};

}  // namespace

// The match is exact, case included; an unknown key gives nullptr.
const Operation* find(const QString& key) {
    for (const Operation& operation : all)
        if (key == QLatin1String(operation.key)) return &operation;
    return nullptr;
}

const Operation& of(const OperationWindow& window) {
    if (qobject_cast<const Form3*>(&window)) return all[1];
    if (qobject_cast<const Form4*>(&window)) return all[2];
    if (qobject_cast<const Form5*>(&window)) return all[3];
    // Any window that is none of the three forms above counts as the ordinary derivative.
    return all[0];
}

QString keys() {
    QStringList names;
    for (const Operation& operation : all) names << QLatin1String(operation.key);
    return names.join(QStringLiteral(", "));
}

}  // namespace operations

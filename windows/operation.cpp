/*
 * Keeps one constant table of the four operations and answers lookups by enum value, by key and by
 * menu number. The enum starts at 1, so both numeric lookups subtract 1 to reach the entry.
 */
#include "operation.h"

#include <QCoreApplication>
#include <QStringList>

#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"

namespace {

template <class Window>
OperationWindow* make() {
    return new Window;
}

// The entries must stay in enum order, since info() indexes by position: Sobel is 3 and is read
// from all[2]. Titles are only marked for translation here and remain the English text.
constexpr std::array<OperationInfo, 4> all{{
    {Operation::Ordinary, "ordinary", QT_TRANSLATE_NOOP("operations", "Ordinary derivative"),
     make<Form2>},
    {Operation::Roberts, "roberts", QT_TRANSLATE_NOOP("operations", "Roberts cross"), make<Form3>},
    {Operation::Sobel, "sobel",
     QT_TRANSLATE_NOOP("operations", "Sobel (3 × 3 column and row difference)"), make<Form4>},
    {Operation::Mean, "mean", QT_TRANSLATE_NOOP("operations", "Averaging (3 × 3 mean)"),
     make<Form5>},
}};

}  // namespace

const std::array<OperationInfo, 4>& operations() {
    return all;
}

const OperationInfo& info(Operation operation) {
    return all[static_cast<std::size_t>(operation) - 1];
}

const OperationInfo* operation_named(const QString& key) {
    for (const OperationInfo& operation : all)
        if (key == QLatin1String(operation.key)) return &operation;
    return nullptr;
}

const OperationInfo* menu_choice(int choice) {
    return choice >= 1 && choice <= int(all.size()) ? &all[std::size_t(choice) - 1] : nullptr;
}

QString operation_keys() {
    QStringList names;
    for (const OperationInfo& operation : all) names << QLatin1String(operation.key);
    return names.join(QStringLiteral(", "));
}

/*
 * Gives the menu's options their English tool tips and answers the flow's nothing_chosen signal
 * with a tip shown for four seconds, whose text stays in said_last for said() to return.
 */
#include "menu_aid.h"

#include <QCoreApplication>
#include <QToolTip>
#include <QWidget>

#include "form.h"
#include "operation.h"
#include "program_flow.h"

namespace menu_aid {

namespace {
QString said_last;
}

void attach(ProgramFlow& flow, QWidget& menu) {
    // In English whatever the language: the options themselves are the design's Persian.
    static const char* meanings[] = {
        "The ordinary derivative: each pixel against its right-hand neighbour and the one below",
        "The Roberts cross: the two diagonals of each 2 × 2 cell",
        "A 3 × 3 column and row difference (called Sobel here)",
        "Integration of the picture (averaging): the mean of each 3 × 3 block"};
    // The table is indexed by the operation's value less one, so these values must run from 1 to 4
    // in the table's order.
    for (const Operation operation :
         {Operation::Ordinary, Operation::Roberts, Operation::Sobel, Operation::Mean})
        if (QWidget* option = flow.menu_option(operation))
            option->setToolTip(QString::fromUtf8(meanings[int(operation) - 1]));
    // With the menu as context, the connection ends when the menu is destroyed, before its
    // captured reference could dangle.
    QObject::connect(&flow, &ProgramFlow::nothing_chosen, &menu, [&menu](QWidget* shown_menu) {
        if (shown_menu != &menu) return;
        said_last = QCoreApplication::translate("help", "Choose an operation first.");
        QToolTip::showText(menu.mapToGlobal(QPoint(menu.width() / 2, menu.height() - 120)),
                           said_last, &menu, {}, 4000);
    });
}

QString said() {
    return said_last;
}

}  // namespace menu_aid

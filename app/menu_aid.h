#pragma once

#include <QString>

class ProgramFlow;
class QWidget;

// On the designed menu, from outside it: each Persian option tells its English meaning as a tool
// tip, and OK with nothing chosen says to choose an operation first, beside the button, never in
// the designed captions.
namespace menu_aid {

void attach(ProgramFlow& flow, QWidget& menu);
// What the menu said last, for tests.
QString said();

}  // namespace menu_aid

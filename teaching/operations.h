#pragma once

#include <QString>

class OperationWindow;

// The four operations as the command line and the aids name them.
namespace operations {

struct Operation {
    int number;         // the menu's number: 1 ordinary derivative … 4 averaging
    const char* key;    // as the command line takes it
    const char* title;  // in English, translated where it is shown
    bool has_gx_gy;
};

const Operation* find(const QString& key);
const Operation& of(const OperationWindow& window);
QString keys();  // "ordinary, roberts, sobel, mean"

}  // namespace operations

#pragma once

#include <QString>
#include <array>

class OperationWindow;

// The four designed operations, numbered as the menu numbers its options.
enum class Operation { Ordinary = 1, Roberts, Sobel, Mean };

// Everything that tells the operations apart outside their windows, in this one table.
struct OperationInfo {
    Operation operation;
    const char* key;             // as the command line and file names take it: "sobel"
    const char* title;           // in English, translated in the context "operations" where shown
    OperationWindow* (*make)();  // a new window for it, not yet shown
};

const std::array<OperationInfo, 4>& operations();
const OperationInfo& info(Operation operation);
// The operation of that key, or nullptr.
const OperationInfo* operation_named(const QString& key);
// The operation of a menu choice (1 … 4), or nullptr.
const OperationInfo* menu_choice(int choice);
QString operation_keys();  // "ordinary, roberts, sobel, mean"

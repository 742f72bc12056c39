#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "operation.h"
#include "operation_window.h"

class Form1;

// The way between the windows, kept in one place so that no window needs to know another: the
// program opens with the ordinary derivative, Back leads to the menu, OK in the menu to the
// chosen operation in a new window. One window is visible at a time.
class ProgramFlow : public QObject {
    Q_OBJECT

public:
    ProgramFlow();
    ~ProgramFlow() override;

    void start();
    // The menu, made the first time it is needed; for a window beyond the design that was
    // opened with nothing behind it.
    void show_menu();

    // A new window for an operation, not yet shown.
    static OperationWindow* create(Operation operation);

    // What is open now, for tests: the menu (once it exists) and the operation window, if any.
    Form1* menu() const { return menu_.get(); }
    OperationWindow* operation() const { return operation_; }

signals:
    // An operation window was made and is about to be shown, so that aids can attach to it.
    void opened(OperationWindow* window);
    // The menu was made, before it is first shown.
    void menu_made(Form* menu);
    // OK was pressed in the menu with no operation chosen.
    void nothing_chosen(Form* menu);

public:
    // The menu's option button for an operation, once the menu exists.
    QWidget* menu_option(Operation operation) const;

private:
    void open(Operation operation);
    void choose(int choice);

    std::unique_ptr<Form1> menu_;  // created the first time Back is pressed
    QPointer<OperationWindow> operation_;
};

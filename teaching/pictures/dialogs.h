#pragma once

#include <QString>

class QWidget;

// The questions the aids ask the learner, in one place so that a test can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A file to open or to save to; empty when the learner cancels.
    virtual QString open_file(QWidget* parent, const QString& filter);
    virtual QString save_file(QWidget* parent, const QString& suggested, const QString& filter);
    // Something went wrong: one message box with the reason.
    virtual void error(QWidget* parent, const QString& text);
};

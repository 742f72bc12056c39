#pragma once

#include <QString>

class QWidget;

// The questions the aids ask the learner, in one place so that a test can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A file to open or to save to, the dialog titled with what it is for; empty when the
    // learner cancels.
    virtual QString open_file(QWidget* parent, const QString& title, const QString& filter);
    virtual QString save_file(QWidget* parent, const QString& title, const QString& suggested,
                              const QString& filter);
    // Something went wrong: one message box with the reason.
    virtual void error(QWidget* parent, const QString& text);
    // Something done or not done, said without a box to close: a file saved, or why an action
    // waits. Shown for a few seconds at the foot of `parent`.
    virtual void tell(QWidget* parent, const QString& text);
};

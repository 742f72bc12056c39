#pragma once

#include <QObject>
#include <QPointer>

#include "current_picture.h"
#include "operation_window.h"

class Dialogs;
class PictureBox;
class ProgramFlow;
namespace patterns {
struct Pattern;
}

// What edgelab adds for learners, attached from outside to every operation window the flow opens:
// the current picture (patterns, the learner's own file, dropped or opened), saving and copying.
class Teacher : public QObject {
    Q_OBJECT

public:
    Teacher(ProgramFlow& flow, Dialogs& dialogs);
    ~Teacher() override;

    CurrentPicture& current() { return current_; }
    Dialogs& dialogs() { return dialogs_; }
    OperationWindow* window() const { return window_; }  // the one open, if any

    // Opens a picture file as the current picture; on failure one message box says why and the
    // current picture stays.
    bool open(const QString& path);
    void open_dialog();  // asks which file, then opens it
    // The picture to start with, by a pattern's name or a file's; the reason when it fails.
    QString start_with(const QString& name);
    void use(const patterns::Pattern& pattern);

    // Asks where, and saves one pane's pixels, or the sheet of all the window's panes.
    void save_pane(const PictureBox& pane);
    void save_sheet();
    void copy_pane(const PictureBox& pane);

signals:
    // Every operation window the flow opens, once the aids are on it.
    void attached(OperationWindow* window);

private:
    void attach(OperationWindow* window);
    QString take_file(const QString& path);  // the reason when it fails

    Dialogs& dialogs_;
    CurrentPicture current_;
    QPointer<OperationWindow> window_;
};

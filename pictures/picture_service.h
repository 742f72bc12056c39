#pragma once

#include <QObject>
#include <QPointer>

#include "current_picture.h"

class Dialogs;
class PaneWindow;
class PictureBox;
namespace patterns {
struct Pattern;
}

// The current picture as a service to the window in hand: a pattern or the learner's own file
// (opened or dropped) becomes the current picture, which goes into the window; a pane's pixels or
// the whole window go out to a file or the clipboard.
class PictureService : public QObject {
    Q_OBJECT

public:
    explicit PictureService(Dialogs& dialogs);
    ~PictureService() override;

    CurrentPicture& current() { return current_; }
    Dialogs& dialogs() { return dialogs_; }
    PaneWindow* window() const;  // the one in hand, if any

    // Takes a newly opened window in hand: the current picture goes into its source pane, and
    // what comes after goes there too.
    void attach(PaneWindow& window);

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

private:
    QString take_file(const QString& path);  // the reason when it fails

    Dialogs& dialogs_;
    CurrentPicture current_;
    QPointer<PaneWindow> window_;
};

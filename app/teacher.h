#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

#include "lab_desk.h"
#include "picture_service.h"

class Dialogs;
class PaneWindow;
class ProgramFlow;
class QWidget;

// What edgelab adds for learners, attached from outside to every window the flow opens and to
// the windows beyond the design: the current picture with its menus, the explanation, playback,
// help, the plots, the quiz and worksheets, and the way to the kernel lab.
class Teacher : public QObject {
    Q_OBJECT

public:
    Teacher(ProgramFlow& flow, Dialogs& dialogs);
    ~Teacher() override;

    PictureService& pictures() { return pictures_; }
    LabDesk& labs() { return labs_; }

    // Puts every aid on a window with panes; the flow's windows get them as they open.
    void attach(PaneWindow& window);

    // Zoom in or out by one step from `window`: remembered, and the program started again at the
    // new zoom on the same window kind, picture, language and (in the lab) setup. `restart`
    // starts it; by default a new process, this one ending.
    void change_zoom(QWidget& window, int step);
    // The largest zoom at which the windows fit the screen, as a projector wants it.
    void fit_zoom(QWidget& window);
    void set_restart(std::function<void(const QStringList& arguments)> restart);

signals:
    // Every window the aids were put on.
    void attached(PaneWindow* window);

private:
    void offer_zoom(QWidget& window);
    void restart_at(QWidget& window, int zoom);

    std::function<void(const QStringList&)> restart_;
    Dialogs& dialogs_;
    PictureService pictures_;
    LabDesk labs_;
};

#pragma once

#include <QObject>

#include "lab_desk.h"
#include "picture_service.h"

class Dialogs;
class PaneWindow;
class ProgramFlow;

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

signals:
    // Every window the aids were put on.
    void attached(PaneWindow* window);

private:
    Dialogs& dialogs_;
    PictureService pictures_;
    LabDesk labs_;
};

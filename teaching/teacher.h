#pragma once

#include <QObject>

#include "picture_service.h"

class Dialogs;
class PaneWindow;
class ProgramFlow;

// What edgelab adds for learners, attached from outside to every window the flow opens: the
// current picture with its menus, the explanation, playback and help.
class Teacher : public QObject {
    Q_OBJECT

public:
    Teacher(ProgramFlow& flow, Dialogs& dialogs);
    ~Teacher() override;

    PictureService& pictures() { return pictures_; }

    // Puts every aid on a window with panes; the flow's windows get them as they open.
    void attach(PaneWindow& window);

signals:
    // Every window the aids were put on.
    void attached(PaneWindow* window);

private:
    PictureService pictures_;
};

#include "teacher.h"

#include "explain_aids.h"
#include "help.h"
#include "pane_window.h"
#include "picture_aids.h"
#include "playback_aids.h"
#include "program_flow.h"

Teacher::Teacher(ProgramFlow& flow, Dialogs& dialogs) : pictures_(dialogs) {
    connect(&flow, &ProgramFlow::opened, this,
            [this](OperationWindow* window) { attach(*window); });
}

Teacher::~Teacher() = default;

void Teacher::attach(PaneWindow& window) {
    pictures_.attach(window);
    new PictureAids(pictures_, window);
    new ExplainAids(window);
    help::attach(window);
    new PlaybackAids(window);
    emit attached(&window);
}

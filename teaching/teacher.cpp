/*
 * Puts the learning aids on windows by one path, attach(), whether the flow opened the window or
 * the lab desk calls back with it.
 */
#include "teacher.h"

#include "explain_aids.h"
#include "form.h"
#include "help.h"
#include "pane_window.h"
#include "picture_aids.h"
#include "playback_aids.h"
#include "plots.h"
#include "practice.h"
#include "program_flow.h"

// labs_ is given pictures_, so pictures_ must stay declared before it to be built first.
Teacher::Teacher(ProgramFlow& flow, Dialogs& dialogs)
    : dialogs_(dialogs),
      pictures_(dialogs),
      labs_(
          pictures_, [this](PaneWindow& window) { attach(window); },
          [&flow] { flow.show_menu(); }) {
    connect(&flow, &ProgramFlow::opened, this, [this](OperationWindow* window) {
        attach(*window);
        labs_.offer_on(*window);
    });
    connect(&flow, &ProgramFlow::menu_made, this, [this, &flow](Form* menu) {
        labs_.offer_on_menu(*menu);
        help::attach_menu(flow, *menu);
    });
}

Teacher::~Teacher() = default;

void Teacher::attach(PaneWindow& window) {
    pictures_.attach(window);
    new PictureAids(pictures_, window);
    // Kept in a variable because the plots work with it, so it has to be made before them.
    auto* explained = new ExplainAids(window);
    help::attach(window);
    new PlaybackAids(window);
    plots::attach(window, *explained, dialogs_);
    practice::attach(window, dialogs_);
    // Comes last, so a listener finds every aid in place.
    emit attached(&window);
}

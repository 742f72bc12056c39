#pragma once

class Dialogs;
class PaneWindow;

namespace practice {

// Puts "Quiz me" (Ctrl+K, once a run has finished) and "Save a worksheet…" on a window.
void attach(PaneWindow& window, Dialogs& dialogs);

}  // namespace practice

#pragma once

class PaneWindow;
struct AidContext;

namespace practice {

// Puts "Quiz me" (Ctrl+K, once a run has finished) and "Save a worksheet…" on a window.
void attach(PaneWindow& window, const AidContext& aids);

}  // namespace practice

#pragma once

#include <QString>
#include <functional>

class Dialogs;
class ExplainAids;
class KeyOrder;
class PictureService;

// What an aid reaches for beyond the window it is put on. Every aid attaches the same way, with
// its window and this. The root makes one for each window, with the window's key order and
// explanation made first, as other aids follow the pixel it shows and give way to its keys. An
// aid keeps what it needs of it, never the object itself.
struct AidContext {
    Dialogs& dialogs;          // every file asked for and every message to the learner
    PictureService& pictures;  // the current picture, and the panes saved and copied
    ExplainAids& explanation;  // the pixel shown, hovered or pinned, with its panel
    KeyOrder& keys;            // which aid takes a key first where two want it
    // The window's help as rich text, asked for when shown; empty where it has none.
    std::function<QString()> help;
};

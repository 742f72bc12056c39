#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "operation.h"
#include "pane_role.h"

class PaneWindow;
class QImage;
class Results;

namespace command_line {
struct Request;
}

// Every kind of window, the four designed operations and those beyond the design, in one table:
// what the command line, the help and the aids' root read instead of naming a kind by string or
// casting to a window class. A new kind of window is one entry here.
struct WindowKind {
    const char* key;    // as the command line and the files name it: "sobel", "lab"
    const char* title;  // in English; translated in the context "operations"
    std::optional<Operation> operation;  // the designed ones
    // The panes --explain takes, and what a wrong --explain is told (context "command_line").
    std::vector<Role> explained;
    const char* explain_form;
    // Which options of the command line's beyond the common ones it takes.
    enum class Options { None, Lab, Pipeline } options = Options::None;

    // A new window of this kind, set up as the request asks, not shown yet; none, with the exit
    // status in `status`, where the request cannot be used.
    std::unique_ptr<PaneWindow> (*make)(const command_line::Request& request, int* status);
    // Its panes computed with no window, for what the command line writes; none for the
    // designed windows, whose passes are the designed code.
    std::unique_ptr<Results> (*compute)(const command_line::Request& request, const QImage& picture,
                                        int* status);
    // F1's text, in the language in use.
    QString (*help)();
    // Writes the setup the request makes to its --save-setup file, with `picture` recorded in
    // it; false, with the exit status in `status`, where it cannot. None for a kind with no
    // setup file.
    bool (*save_setup)(const command_line::Request& request, const QString& picture, int* status);
};

const std::vector<WindowKind>& window_kinds();
// By its key; nullptr for a key that is none.
const WindowKind* window_kind(const QString& key);

// The keys as a list for the help: "ordinary, roberts, sobel, mean, lab or canny".
QString window_keys(const QString& last_joiner);

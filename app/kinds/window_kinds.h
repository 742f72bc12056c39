#pragma once

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "canny.h"
#include "kernel.h"
#include "operation.h"
#include "pane_role.h"
#include "setup_fields.h"
#include "setup_file.h"

class PaneWindow;
class QImage;
class Results;
namespace kernels {
class OperationValue;
}

// What a kind reads of the command line's request: the parts that make its window and its setup.
// The request belongs to the command line, a room above this one that reads this table itself;
// so a kind is handed this view of the request, made from it wherever a kind is called.
struct KindRequest {
    const QString& preset;
    const QString& setup;
    const setup_file::Opened& opened_setup;
    // The options given for the asked kind's setup, as changes of its schema's values.
    const std::function<void(setup_fields::Values&)>& setup_changes;
    // The asked kind's setup as the command line made it: its file's values or the fresh ones,
    // the options laid over them; for a kind whose row makes its own setup, none.
    const setup_fields::Values& setup_values;
    const QString& save_setup;
    // The key of the kind the windows are asked to open on; empty for the designed flow.
    const QString& window;
    // The kind --export or --worksheet asks for; empty for none.
    const QString& operation;

    // Not explicit: a request is handed to a kind as it is, wherever a kind is called.
    template <class Request>
    KindRequest(const Request& request)
        : preset(request.preset),
          setup(request.setup),
          opened_setup(request.opened_setup),
          setup_changes(request.setup_changes),
          setup_values(request.setup_values),
          save_setup(request.save_setup),
          window(request.window),
          operation(request.operation) {}
};

// Every kind of window, the four designed operations and those beyond the design, in one table:
// what the command line, the help, the desk, the start and the aids' root read instead of naming
// a kind by string or casting to a window class. A new kind of window is one entry here.
struct WindowKind {
    // Every field has its default, so that a row names only what it has.
    const char* key = nullptr;    // as the command line and the files name it: "sobel", "lab"
    const char* title = nullptr;  // in English; translated in the context "operations"
    std::optional<Operation> operation = std::nullopt;  // the designed ones
    // The panes --explain takes, and what a wrong --explain is told (context "command_line").
    std::vector<Role> explained = {};
    const char* explain_form = nullptr;
    // Its --explain names its panes stages (STAGE:X,Y, the pipeline's), and a pixel outside
    // them is told without the usage.
    bool stages = false;

    // Its setup's fields, each described once: the command line's options for them, their
    // "goes with" refusals, --setup, --save-setup, --fit, its setup files and the help are
    // made from these. None for a kind with no setup of its own.
    const setup_fields::Schema* setup_schema = nullptr;
    // What its setup's options are told given where they do not go (context "command_line").
    const char* setup_refusal = nullptr;
    // Whether the row makes its setup itself from more than its fields' values (the lab's, from
    // a preset or its file, with `setup_changes` laid over it) and checks it there. Otherwise
    // the command line makes `setup_values` and checks them as it reads the options.
    bool setup_made_by_row = false;
    // How its setup file is read, where not by its schema alone (a file of the lab's told from
    // a pipeline's); a file a window starts on is read by the row with a `start`.
    setup_file::Opened (*open_setup)(const QString& path) = nullptr;
    // Its operation for a setup on a picture. With it, the table gives the row its `compute`,
    // and for a setup of its fields alone, its `save_setup`.
    std::shared_ptr<const kernels::OperationValue> (*value)(const setup_fields::Values& setup,
                                                            const QImage& picture) = nullptr;

    // A new window of this kind, set up as the request asks, not shown yet; none, with the exit
    // status in `status`, where the request cannot be used.
    std::unique_ptr<PaneWindow> (*make)(const KindRequest& request, int* status) = nullptr;
    // Its panes computed with no window, for what the command line writes; none for the
    // designed windows, whose passes are the designed code.
    std::unique_ptr<Results> (*compute)(const KindRequest& request, const QImage& picture,
                                        int* status) = nullptr;
    // F1's text, in the language in use.
    QString (*help)() = nullptr;
    // Writes the setup the request makes to its --save-setup file, with `picture` recorded in
    // it; false, with the exit status in `status`, where it cannot. None for a kind with no
    // setup file.
    bool (*save_setup)(const KindRequest& request, const QString& picture, int* status) = nullptr;

    // The rest is the way to the windows beyond the design; the designed ones have none of it,
    // the flow's menu leading to them.

    // The menu's button to it (context "operations"); its title names it on the other windows,
    // where `shortcut` opens it too. On the designed windows, and on those beyond the design
    // where `on_windows_beyond` says so.
    const char* menu_label = nullptr;
    QKeyCombination shortcut = Qt::Key_unknown;  // none
    bool on_windows_beyond = false;
    // A new window of this kind as the desk opens it, not shown yet, from the window of key
    // `from` (empty: from the menu, or from nothing).
    PaneWindow* (*window)(const QString& from) = nullptr;

    // The option that opens the windows on it (without its dashes), and its help (context
    // "command_line"); the command line offers one such option for each row that has one.
    const char* option = nullptr;
    const char* option_help = nullptr;
    // Options that must not be given with it, and what it is told with one (context
    // "command_line").
    std::vector<const char*> option_excludes = {};
    const char* option_excludes_told = nullptr;
    // What the window opened from the command line needs before it opens and once it has;
    // none where it needs nothing beyond the window.
    struct Start {
        QString error;    // the request cannot be used: said, and the program ends with 1
        QString picture;  // the picture it was kept with, unless the request names one
        std::function<void(PaneWindow& window)> set_up;
    };
    Start (*start)(const KindRequest& request) = nullptr;
    // What a new start of the program on this window (after a zoom change) is told beyond
    // `option`, where it is told more; none, with what the learner is told in `refusal`, where
    // that cannot be kept (the zoom then stays as it is).
    std::optional<QStringList> (*pass_on)(const PaneWindow& window, QString* refusal) = nullptr;
};

const std::vector<WindowKind>& window_kinds();
// By its key; nullptr for a key that is none.
const WindowKind* window_kind(const QString& key);

// The keys as a list for the help: "ordinary, roberts, sobel, mean, lab or canny".
QString window_keys(const QString& last_joiner);

// The kind the windows are asked to open on; nullptr for the designed flow.
const WindowKind* window_asked(const KindRequest& request);

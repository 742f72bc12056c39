/*
 * Builds the table of window kinds once and looks rows up in it. What a row does for the command
 * line starts from a KindRequest: lab_setup() or fields_setup() turns it into a setup, or says why
 * not on standard error, sets the exit status and returns nothing, and the row's make, compute and
 * save_setup then stop without a second message. The start functions hand their error back instead
 * of printing it. pass_on and start are two halves of one path: the first writes the window's
 * setup to a private file and returns the --setup option for it, the second puts what was read on
 * the new window. The order of the rows is also the order of the desk's slots, the menu's buttons
 * and the help's list.
 */
#include "window_kinds.h"

#include <QCoreApplication>
#include <QStringList>

#include "corners_operation.h"
#include "corners_window.h"
#include "edge_pipeline.h"
#include "help.h"
#include "kernel_lab.h"
#include "pane_images.h"
#include "presets.h"
#include "program_flow.h"
#include "results.h"
#include "safe_file.h"

namespace {

// In the locale's encoding, for a terminal. The converted bytes are a temporary that lives until
// fputs returns.
void say(const QString& text) {
    std::fputs((text + '\n').toLocal8Bit().constData(), stderr);
}

// The lab's setup the request asks for: the preset or setup file, with every option laid over
// it; none, with the exit status in `status`, where it cannot be used.
std::optional<kernels::Setup> lab_setup(const KindRequest& request, int* status) {
    // Dereferenced unchecked, so the preset must be a known name by now, even where a setup file
    // then replaces it.
    kernels::Setup setup = kernels::preset_named(request.preset.toStdString())->setup;
    if (!request.setup.isEmpty()) {
        if (!request.opened_setup.setup) {
            say(request.opened_setup.error);
            *status = 1;
            return std::nullopt;
        }
        // The file's setup replaces the preset's whole; the two are not mixed.
        setup = *request.opened_setup.setup;
    }
    // The options change field values taken from the chosen setup, so a field no option names
    // keeps its value from the preset or file. The check comes after, on the combined result,
    // because an option may only be wrong together with the rest.
    const auto& schema = setup_fields::lab_schema();
    setup_fields::Values values = schema.values(setup);
    request.setup_changes(values);
    schema.apply(values, setup);
    // Status 2 is for a setup that does not hold together, against 1 for a file that could not be
    // used.
    if (const std::string fault = kernels::setup_fault(setup); !fault.empty()) {
        say(QStringLiteral("edgelab: %1").arg(QString::fromStdString(fault)));
        *status = 2;
        return std::nullopt;
    }
    return setup;
}

// The setup the request asks for of a kind whose setup is its fields, its file's values under
// its options; none, with the exit status in `status`, where its file cannot be used.
std::optional<setup_fields::Values> fields_setup(const KindRequest& request, int* status) {
    // A file was named but gave no values.
    if (!request.setup.isEmpty() && !request.opened_setup.values) {
        say(request.opened_setup.error);
        *status = 1;
        return std::nullopt;
    }
    // Already the file's values with the options over them, so nothing is merged here.
    return request.setup_values;
}

std::optional<kernels::CannySetup> canny_setup(const KindRequest& request, int* status) {
    const auto values = fields_setup(request, status);
    if (!values) return std::nullopt;
    // The schema turns the plain field values into the typed setup that the window and the
    // computation take.
    return setup_fields::pipeline_schema().setup(*values);
}

// A kind's panes computed with no window, by its row's operation.
std::unique_ptr<Results> computed_by_value(const KindRequest& request, const QImage& picture,
                                           int* status) {
    // Used as the `compute` of rows that have a `value`. It finds its row again through
    // request.operation, since a plain function pointer carries no row with it; the request must
    // therefore name the kind being computed.
    const auto values = fields_setup(request, status);
    if (!values) return nullptr;
    return std::make_unique<Results>(window_kind(request.operation)->value(*values, picture));
}

// A kind's setup of its fields alone written to its --save-setup file.
bool saved_values(const KindRequest& request, const QString& picture, int* status) {
    // As with computed_by_value(), the row comes from request.operation, and it must have a
    // setup_schema, which the loop at the table's end makes sure of before handing this function
    // out.
    const auto values = fields_setup(request, status);
    if (!values) return false;
    QString error;
    if (setup_file::save(*window_kind(request.operation)->setup_schema, *values, request.save_setup,
                         &error, picture))
        return true;
    say(error);
    *status = 1;
    return false;
}

// The setup written where the request says, or the reason it cannot be on standard error.
template <class Setup>
bool saved(const std::optional<Setup>& setup, const KindRequest& request, const QString& picture,
           int* status) {
    // The reason is already on standard error and the status set by whoever made the setup, so
    // nothing is added here.
    if (!setup) return false;
    QString error;
    if (setup_file::save(*setup, request.save_setup, &error, picture)) return true;
    say(error);
    *status = 1;
    return false;
}

// A window whose setup is its schema's fields alone, started on a setup file: the one given, or
// the one the start before kept for it, as the command line read it (and let go of).
template <class Window, auto schema>
WindowKind::Start started_on_setup(const KindRequest& request) {
    // `schema` is the address of a function, called only when a setup is wanted, so one template
    // serves each kind whose window has setup() and set_setup().
    const setup_file::Opened& opened = request.opened_setup;
    if (!request.setup.isEmpty() && !opened.values) return {opened.error, {}, {}};
    // The values are copied into the function because it runs later, once the window exists, when
    // the request, which only holds references, may be gone. With no values it leaves the window
    // as it opened. The window handed to it must be a `Window`, as the cast is not checked.
    return {{}, opened.picture, [values = opened.values](PaneWindow& window) {
                if (values) static_cast<Window&>(window).set_setup(schema().setup(*values));
            }};
}

// Such a window's setup, kept for a new start in a private file; nothing where it is the setup
// the window opens on anyway, so that an untouched window starts as it always did.
template <class Window, auto schema>
std::optional<QStringList> kept_setup(const PaneWindow& window, QString* refusal) {
    // Three results: an empty list when there is nothing to pass on, "--setup" with a path when
    // the setup was kept, and nullopt with `refusal` filled when it could not be. A caller must
    // tell the empty list from nullopt, since only the second stops the zoom.
    const setup_fields::Values values = schema().values(static_cast<const Window&>(window).setup());
    if (values == schema().fresh()) return QStringList();
    QString reason;
    // An empty path is the sign of failure, with the cause in `reason`.
    const QString path = safe_file::write_private(setup_file::to_json(schema(), values), &reason);
    if (!path.isEmpty()) return QStringList{QStringLiteral("--setup"), path};
    *refusal = QCoreApplication::translate("Teacher",
                                           "The zoom is unchanged: edgelab could not keep the "
                                           "window's setup for the new start (%1).")
                   .arg(reason);
    return std::nullopt;
}

// One instance for each operation, because the table's `make` is a plain function pointer and
// cannot capture which operation it stands for. It reads nothing of the request and leaves the
// status alone.
template <Operation operation>
std::unique_ptr<PaneWindow> designed(const KindRequest&, int*) {
    return std::unique_ptr<PaneWindow>(ProgramFlow::create(operation));
}

template <Operation operation>
QString designed_help() {
    return help::text(operation);
}

// The panes accepted and the text that names them go together: a pane added to one has to be added
// to the other. The text is only marked for translation here and translated where it is shown.
const std::vector<Role> DesignedPanes = {Role::Gx, Role::Gy, Role::G};
const char* const DesignedForm = QT_TRANSLATE_NOOP(
    "command_line", "--explain takes PANE:X,Y with PANE gx, gy or g, as in g:113,40");

}  // namespace

// Built on the first call and constant afterwards, so that pointers and references to rows stay
// good for the whole run; the desk keeps such references and counts a row's place from its
// address. Nothing run while the table is being built may call this function, or it would enter
// its own initialisation again; the rows' functions that call window_kind() do so only when they
// are used later.
const std::vector<WindowKind>& window_kinds() {
    static const std::vector<WindowKind> kinds = [] {
        std::vector<WindowKind> all;
        // The design's four first, as the menu lists them.
        for (const auto& [operation, make, help] :
             {std::tuple{Operation::Ordinary, &designed<Operation::Ordinary>,
                         &designed_help<Operation::Ordinary>},
              std::tuple{Operation::Roberts, &designed<Operation::Roberts>,
                         &designed_help<Operation::Roberts>},
              std::tuple{Operation::Sobel, &designed<Operation::Sobel>,
                         &designed_help<Operation::Sobel>},
              std::tuple{Operation::Mean, &designed<Operation::Mean>,
                         &designed_help<Operation::Mean>}})
            all.push_back({.key = info(operation).key,
                           .title = info(operation).title,
                           .operation = operation,
                           .explained = DesignedPanes,
                           .explain_form = DesignedForm,
                           .make = make,
                           .help = help});
        // The fields of a row must be named in the order WindowKind declares them, and those left
        // out keep their defaults. This row sets setup_made_by_row, since its setup starts from a
        // preset or a file and not from field values alone.
        all.push_back(
            {.key = "lab",
             .title = QT_TRANSLATE_NOOP("operations", "Kernel lab"),
             .explained = {Role::Result, Role::Gx, Role::Gy, Role::G, Role::Threshold,
                           Role::ZeroCrossings, Role::Response, Role::ResponseGx, Role::ResponseGy},
             .explain_form = QT_TRANSLATE_NOOP(
                 "command_line",
                 "--explain takes PANE:X,Y with PANE result, gx, gy, g, threshold, "
                 "zero-crossings, response, response-gx or response-gy, as in g:113,40"),
             .setup_schema = &setup_fields::lab_schema(),
             .setup_refusal =
                 QT_TRANSLATE_NOOP("command_line", "the lab's options go with --export lab"),
             .setup_made_by_row = true,
             .open_setup = &setup_file::open,
             .make = [](const KindRequest& request, int* status) -> std::unique_ptr<PaneWindow> {
                 // The same lab_setup() serves the window, the computed panes and the saved file,
                 // so one request gives the same setup in all three.
                 const auto setup = lab_setup(request, status);
                 if (!setup) return nullptr;
                 auto lab = std::make_unique<KernelLab>();
                 lab->set_setup(*setup);
                 return lab;
             },
             .compute = [](const KindRequest& request, const QImage& picture,
                           int* status) -> std::unique_ptr<Results> {
                 const auto setup = lab_setup(request, status);
                 return setup ? Results::of_lab(*setup, picture) : nullptr;
             },
             .help = &help::lab,
             .save_setup =
                 [](const KindRequest& request, const QString& picture, int* status) {
                     return saved(lab_setup(request, status), request, picture, status);
                 },
             .menu_label = QT_TRANSLATE_NOOP("operations", "Kernel lab…"),
             .shortcut = Qt::CTRL | Qt::Key_L,
             .window = [](const QString& from) -> PaneWindow* {
                 // On the kernel of the designed window it came from, else on textbook Sobel.
                 const QString designed = QStringLiteral("design-") + from;
                 // Handed over as a bare pointer: the desk that asked for it keeps it and deletes
                 // it if it is still open at the end.
                 auto* lab = new KernelLab;
                 // From the window of key "roberts" the name tried is "design-roberts". From the
                 // menu the key is empty, and a name that is no preset falls back to "sobel".
                 lab->use_preset(kernels::preset_named(designed.toStdString())
                                     ? designed
                                     : QStringLiteral("sobel"));
                 return lab;
             },
             .option = "lab",
             .option_help = QT_TRANSLATE_NOOP(
                 "command_line", "Open the windows on the kernel lab (with --setup, on a setup)."),
             .start = [](const KindRequest& request) -> WindowKind::Start {
                 // Read by the command line, which let go of a file the start before kept for it.
                 const setup_file::Opened& opened = request.opened_setup;
                 // The same steps as started_on_setup(), but on opened.setup: a lab file is read
                 // into a whole setup, not into field values.
                 if (!request.setup.isEmpty() && !opened.setup) return {opened.error, {}, {}};
                 // A copy, since the function runs after the window is made.
                 return {{}, opened.picture, [setup = opened.setup](PaneWindow& window) {
                             if (setup) static_cast<KernelLab&>(window).set_setup(*setup);
                         }};
             },
             // Its setup, kept for the new start in a private file, removed once read.
             .pass_on = [](const PaneWindow& window,
                           QString* refusal) -> std::optional<QStringList> {
                 // Written even for an untouched lab, unlike kept_setup(): the lab's first setup
                 // depends on the window it was opened from, so there is no single fresh one to
                 // compare with.
                 QString reason;
                 const QString path = safe_file::write_private(
                     setup_file::to_json(static_cast<const KernelLab&>(window).setup()), &reason);
                 if (!path.isEmpty()) return QStringList{QStringLiteral("--setup"), path};
                 *refusal = QCoreApplication::translate(
                                "Teacher",
                                "The zoom is unchanged: edgelab could not keep the lab's setup for "
                                "the new start (%1).")
                                .arg(reason);
                 return std::nullopt;
             }});
        // This row has no `value`, so it brings its own compute and save_setup, both by way of
        // canny_setup(). Options that exclude each other are named once for each pair, in the
        // later row: here the lab, and in the corners' row the lab and this one.
        all.push_back(
            {.key = "canny",
             .title = QT_TRANSLATE_NOOP("operations", "Edge pipeline"),
             .explained = {Role::Smoothed, Role::Magnitude, Role::Direction, Role::Thinned,
                           Role::Thresholds, Role::Edges, Role::Accumulator, Role::Lines},
             .explain_form = QT_TRANSLATE_NOOP(
                 "command_line",
                 "--explain takes STAGE:X,Y with STAGE smoothed, magnitude, direction, thinned, "
                 "thresholds or edges, with --hough also accumulator or lines, as in "
                 "edges:40,60"),
             .stages = true,
             .setup_schema = &setup_fields::pipeline_schema(),
             .setup_refusal = QT_TRANSLATE_NOOP("command_line",
                                                "--sigma, --low and --high go with --export canny"),
             .open_setup = &setup_file::open_canny,
             .make = [](const KindRequest& request, int* status) -> std::unique_ptr<PaneWindow> {
                 // Nothing here means that the file could not be used; the message and the status
                 // are already given.
                 const auto setup = canny_setup(request, status);
                 if (!setup) return nullptr;
                 auto pipeline = std::make_unique<EdgePipeline>();
                 pipeline->set_setup(*setup);
                 return pipeline;
             },
             .compute = [](const KindRequest& request, const QImage& picture,
                           int* status) -> std::unique_ptr<Results> {
                 const auto setup = canny_setup(request, status);
                 return setup ? Results::of_canny(*setup, picture) : nullptr;
             },
             .help = &help::pipeline,
             .save_setup =
                 [](const KindRequest& request, const QString& picture, int* status) {
                     return saved(canny_setup(request, status), request, picture, status);
                 },
             .menu_label = QT_TRANSLATE_NOOP("operations", "Edge pipeline…"),
             .shortcut = Qt::CTRL | Qt::Key_E,
             .on_windows_beyond = true,
             .window = [](const QString&) -> PaneWindow* { return new EdgePipeline; },
             .option = "canny",
             .option_help =
                 QT_TRANSLATE_NOOP("command_line", "Open the windows on the edge pipeline."),
             .option_excludes = {"lab"},
             .option_excludes_told = QT_TRANSLATE_NOOP(
                 "command_line",
                 "--canny opens the edge pipeline and --lab the kernel lab: give one"),
             .start = &started_on_setup<EdgePipeline, &setup_fields::pipeline_schema>,
             .pass_on = &kept_setup<EdgePipeline, &setup_fields::pipeline_schema>});
        // Leaves out compute and save_setup, which the loop below fills in from `value` and the
        // schema. Two options are excluded here, so the refusal has a %1 for the one that was
        // given.
        all.push_back(
            {.key = "corners",
             .title = QT_TRANSLATE_NOOP("operations", "Corners"),
             .explained = {Role::Ixx, Role::Iyy, Role::Ixy, Role::CornerResponse, Role::Corners},
             .explain_form = QT_TRANSLATE_NOOP(
                 "command_line",
                 "--explain takes PANE:X,Y with PANE ixx, iyy, ixy, r or corners, as in "
                 "corners:40,60"),
             .setup_schema = &setup_fields::corners_schema(),
             .setup_refusal = QT_TRANSLATE_NOOP(
                 "command_line", "--window, --k and --corner-threshold go with --export corners"),
             .value = [](const setup_fields::Values& setup,
                         const QImage& picture) -> std::shared_ptr<const kernels::OperationValue> {
                 // Takes the setup as field values, the form every kind with a `value` shares, and
                 // makes the typed setup itself. The picture is converted to the kernels' own form
                 // on the way.
                 return std::make_shared<const kernels::CornersOperation>(
                     setup_fields::corners_schema().setup(setup),
                     pane_images::to_shared_picture(picture));
             },
             .make = [](const KindRequest& request, int* status) -> std::unique_ptr<PaneWindow> {
                 const auto values = fields_setup(request, status);
                 if (!values) return nullptr;
                 auto window = std::make_unique<CornersWindow>();
                 window->set_setup(setup_fields::corners_schema().setup(*values));
                 return window;
             },
             .help = &help::corners,
             .menu_label = QT_TRANSLATE_NOOP("operations", "Corners…"),
             .shortcut = Qt::CTRL | Qt::Key_H,
             .on_windows_beyond = true,
             .window = [](const QString&) -> PaneWindow* { return new CornersWindow; },
             .option = "corners",
             .option_help = QT_TRANSLATE_NOOP("command_line", "Open the windows on the corners."),
             .option_excludes = {"lab", "canny"},
             .option_excludes_told = QT_TRANSLATE_NOOP(
                 "command_line",
                 "--corners opens the corners and --%1 a window of its own: give one"),
             .start = &started_on_setup<CornersWindow, &setup_fields::corners_schema>,
             .pass_on = &kept_setup<CornersWindow, &setup_fields::corners_schema>});
        // What a row's operation and schema give it.
        for (WindowKind& kind : all) {
            // A row's own function wins; only a gap is filled. Of the rows above, the corners' is
            // the one with a `value`, so it gets both functions.
            if (kind.value && !kind.compute) kind.compute = &computed_by_value;
            // A row that makes its own setup is left out, because saved_values() writes
            // request.setup_values, which are not made for such a row.
            if (kind.value && kind.setup_schema && !kind.setup_made_by_row && !kind.save_setup)
                kind.save_setup = &saved_values;
        }
        return all;
    }();
    return kinds;
}

// Keys are compared exactly, case included. The pointer is to the row in the table itself, as
// LabDesk needs it, and stays good for the whole run.
const WindowKind* window_kind(const QString& key) {
    for (const WindowKind& kind : window_kinds())
        if (key == QLatin1String(kind.key)) return &kind;
    return nullptr;
}

QString window_keys(const QString& last_joiner) {
    QStringList keys;
    for (const WindowKind& kind : window_kinds()) keys << QLatin1String(kind.key);
    // The last key is taken off so that it can have its own joiner: with " or " the list ends
    // "lab, canny or corners". takeLast() needs a list that is not empty, which the fixed rows
    // give.
    const QString last = keys.takeLast();
    return keys.join(QStringLiteral(", ")) + last_joiner + last;
}

// A key that no row has gives nullptr too, so an unknown name cannot be told from the designed
// flow by this result.
const WindowKind* window_asked(const KindRequest& request) {
    return request.window.isEmpty() ? nullptr : window_kind(request.window);
}

#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <thread>
#include <tuple>

#include "edge_pipeline.h"
#include "explanation.h"
#include "kernel_lab.h"
#include "language.h"
#include "messages.h"
#include "operation_window.h"
#include "panes.h"
#include "patterns.h"
#include "picture_file.h"
#include "presets.h"
#include "program_flow.h"
#include "results.h"
#include "runtime.h"
#include "runtime_error.h"
#include "safe_file.h"
#include "saving.h"
#include "setup_fields.h"
#include "setup_file.h"
#include "window_kinds.h"
#include "worksheet.h"

namespace command_line {

namespace {

EDGELAB_DECLARE_TR("command_line")

// Where an option goes: with the windows (neither --export nor --worksheet), or with --export
// or --worksheet of a kind, a bit each, in the order of the window table.
constexpr unsigned Windows = 1u << 0;
constexpr unsigned Anywhere = ~0u;
unsigned export_of(const WindowKind& kind) {
    const auto index = unsigned(&kind - window_kinds().data());
    Q_ASSERT(2 * index + 2 < 32);
    return 1u << (2 * index + 1);
}
unsigned sheet_of(const WindowKind& kind) {
    return export_of(kind) << 1;
}
unsigned of_kind(const WindowKind& kind) {
    return export_of(kind) | sheet_of(kind);
}
// The exports, the sheets or both of every kind `which` holds for.
unsigned uses(bool (*which)(const WindowKind&), bool exports = true, bool sheets = true) {
    unsigned made = 0;
    for (const WindowKind& kind : window_kinds())
        if (which(kind)) made |= (exports ? export_of(kind) : 0) | (sheets ? sheet_of(kind) : 0);
    return made;
}
bool any_kind(const WindowKind&) {
    return true;
}
bool designed_kind(const WindowKind& kind) {
    return kind.operation.has_value();
}
bool with_setup(const WindowKind& kind) {
    return kind.setup_schema != nullptr;
}
unsigned exports() {
    return uses(&any_kind, true, false);
}
unsigned sheets() {
    return uses(&any_kind, false, true);
}

// The arguments as read so far: the request they build, and the changes of the asked kind's
// setup, laid over its file or its fresh values (the lab's: its preset or file) once those are
// read.
struct Reading {
    const QCommandLineParser& parser;
    unsigned use;
    Request& request;
    std::vector<std::function<void(setup_fields::Values&)>> changes;

    bool given(const char* name) const { return parser.isSet(QLatin1String(name)); }
    QString value(const char* name) const { return parser.value(QLatin1String(name)); }
};

// One option of the command line: everything the help, the manual, the completion and the
// parser know of it.
struct Option {
    const char* name = nullptr;  // without its dashes
    QString value = {};          // its value's name in the help; empty for an option with none
    QString help = {};           // in the language in use
    unsigned goes = Anywhere;
    // What it is told given where it does not go; with neither --export nor --worksheet, the
    // second where there is one.
    QString refusal = {}, refusal_alone = {};
    // Options one of which must be given with it, and what it is told without them.
    std::vector<const char*> needs = {};
    QString needs_told = {};
    // Options that must not be given with it; %1 in what it is told is the one given.
    std::vector<const char*> excludes = {};
    QString excludes_told = {};
    QStringList choices = {};  // the values it takes, where they are few, for the completion
    QString empty_told = {};   // what an empty value is told, where one is refused
    std::optional<int> bare = std::nullopt;  // the value it stands for given with none
    // Reads its value into the request; the reason it cannot, or empty.
    std::function<QString(const QString& value, Reading& reading)> sets = nullptr;
};

// "a, b or c" of the kinds that have a setup of their own, as `form` names each.
QString setup_kinds(const QString& form = QStringLiteral("%1")) {
    QStringList keys;
    for (const WindowKind& kind : window_kinds())
        if (kind.setup_schema) keys << form.arg(QLatin1String(kind.key));
    return listed(keys);
}

// --zoom's value: 1 … 3, ZoomToFit for "fit", 0 for any other.
int zoom_of(const QString& value) {
    if (value == QLatin1String("fit")) return ZoomToFit;
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n >= 1 && n <= 3 ? n : 0;
}

int number_in(const QString& text, int low, int high, bool* ok) {
    const int value = text.toInt(ok);
    *ok = *ok && value >= low && value <= high;
    return value;
}

// What a wrong value of a field's option is told, made from its row.
QString wrong_value(const setup_fields::Description& field, const QString& option) {
    using setup_fields::Kind;
    const auto shown = [&field](int n) {
        return field.kind == Kind::Tenths ? language::decimal(n / 10.0, 1) : language::number(n);
    };
    switch (field.kind) {
        case Kind::Choice: {
            QStringList choices;
            for (const char* choice : field.choices) choices << QLatin1String(choice);
            return QCoreApplication::translate("command_line", "--%1 takes %2")
                .arg(option, listed(choices));
        }
        case Kind::Tenths:
            return QCoreApplication::translate("command_line",
                                               "--%1 takes a number from %2 to %3, as in %4")
                .arg(option, shown(field.low), shown(field.high),
                     QString::fromStdString(setup_fields::text(field, field.fallback)));
        case Kind::Level:
            return QCoreApplication::translate("command_line",
                                               "--%1 takes a whole number from %2 to %3, or %4")
                .arg(option, shown(field.low), shown(field.high), QLatin1String(field.word));
        default:
            return QCoreApplication::translate("command_line",
                                               "--%1 takes a whole number from %2 to %3")
                .arg(option, shown(field.low), shown(field.high));
    }
}

QString not_a_kernel(const QString& option, const std::string& why) {
    return tr("--%1: %2").arg(option, QString::fromStdString(why));
}

// What a wrong value of an option shared by fields is told: its forms, and the last part's
// range.
QString wrong_parts(const QString& option, const QString& forms,
                    const setup_fields::Description& last) {
    return tr("--%1 takes %2, from %3 to %4")
        .arg(option, listed(forms.split('|')), language::number(last.low),
             language::number(last.high));
}

std::optional<std::pair<int, int>> anchor_of(const QString& text) {
    const QStringList xy = text.split(',');
    bool x_ok = false, y_ok = false;
    if (xy.size() == 2) {
        const std::pair<int, int> anchor(xy[0].toInt(&x_ok), xy[1].toInt(&y_ok));
        if (x_ok && y_ok) return anchor;
    }
    return std::nullopt;
}

// The options a schema's fields make: one for each option the rows name, reading its value
// (its parts, for fields sharing one) into the fields.
std::vector<Option> field_options(const setup_fields::Schema& schema, unsigned goes,
                                  const QString& refusal) {
    std::vector<Option> made;
    const std::vector<const setup_fields::Description*>& fields = schema.fields();
    for (const setup_fields::Description* field_row : fields) {
        const setup_fields::Description& row = *field_row;
        if (!row.option || !row.help) continue;
        std::vector<const setup_fields::Description*> parts;
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i]->option && std::string_view(fields[i]->option) == row.option) {
                parts.push_back(fields[i]);
                places.push_back(i);
            }
        Option option{row.option,
                      row.kind == setup_fields::Kind::Truth
                          ? QString()
                          : QString::fromStdString(setup_fields::value_name(row)),
                      tr(row.help), goes, refusal};
        option.bare = row.bare;
        // The choices, or the first parts of a shared option's forms ("gaussian:"), or the
        // word a level takes.
        if (row.kind == setup_fields::Kind::Choice || parts.size() > 1) {
            for (const QString& form :
                 QString::fromStdString(setup_fields::value_name(row)).split('|'))
                option.choices << (parts.size() > 1 ? form.section(':', 0, 0) + ':' : form);
        } else if (row.kind == setup_fields::Kind::Level && row.word) {
            option.choices << QLatin1String(row.word);
        }
        option.sets = [parts, places](const QString& text, Reading& reading) -> QString {
            const QString name = QLatin1String(parts.front()->option);
            const QStringList pieces = parts.size() > 1 ? text.split(':') : QStringList{text};
            std::vector<setup_fields::Value> values;
            // A shared option's value is one of the forms its name offers ("gaussian:SIGMA"):
            // its first part is a choice the form names.
            const QString form = QString::fromStdString(setup_fields::value_name(*parts.front()));
            bool offered = parts.size() == 1;
            for (const QString& alternative : form.split('|'))
                offered |= alternative.section(':', 0, 0) == pieces.value(0);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                std::string why;
                const bool truth = parts[i]->kind == setup_fields::Kind::Truth;
                const auto value = truth ? std::optional<setup_fields::Value>(true)
                                         : setup_fields::from_text(
                                               *parts[i], pieces.value(int(i)).toStdString(), &why);
                if (value && offered && pieces.size() == int(parts.size())) {
                    values.push_back(*value);
                    continue;
                }
                if (!why.empty()) return not_a_kernel(name, why);
                return parts.size() > 1 ? wrong_parts(name, form, *parts.back())
                                        : wrong_value(*parts[i], name);
            }
            reading.changes.push_back([places, values](setup_fields::Values& setup) {
                for (std::size_t i = 0; i < places.size(); ++i) setup[places[i]] = values[i];
            });
            return {};
        };
        made.push_back(option);
    }
    return made;
}

// The lab's options beyond its fields: its preset, the kernel's anchor, a rank filter's grid.
void lab_extras(std::vector<Option>& options, unsigned of_lab, const QString& refusal) {
    const auto& schema = setup_fields::lab_schema();
    const auto x = std::size_t(schema.index("kernel")),
               y_at = std::size_t(schema.index("kernel-y"));
    for (Option& option : options) {
        const std::string_view name = option.name;
        if (name == "kernel" || name == "kernel-y") {
            // Read with the anchor given, if one is.
            option.sets = [y = name == "kernel-y", x, y_at](const QString& text, Reading& reading) {
                const char* which = y ? "kernel-y" : "kernel";
                std::string why;
                const auto kernel = kernels::parse_kernel(text.toStdString(), &why,
                                                          anchor_of(reading.value("anchor")));
                if (!kernel) return not_a_kernel(QLatin1String(which), why);
                // A kernel given alone is a single kernel, whatever the preset was.
                const bool single = !y && !reading.given("kernel-y");
                reading.changes.push_back(
                    [kernel = *kernel, y, single, x, y_at](setup_fields::Values& s) {
                        s[y ? y_at : x] = kernel;
                        if (single) s[y_at] = std::monostate();
                    });
                return QString();
            };
        }
        if (name == "seed") {
            // With --worksheet it picks the pixels asked, and in the lab the noise too.
            option.goes = (of_lab & exports()) | sheets();
            option.sets = [lab = option.sets, of_lab](const QString& text, Reading& reading) {
                bool ok = false;
                const int seed = number_in(text, 0, kernels::MaxSeed, &ok);
                if (!ok)
                    return tr("--seed takes a whole number from 0 to %1").arg(kernels::MaxSeed);
                if (reading.use & sheets()) reading.request.seed = std::uint32_t(seed);
                return reading.use & of_lab ? lab(text, reading) : QString();
            };
        }
        if (name == "rank") {
            option.excludes = {"divisor", "rounding", "map"};
            option.excludes_told =
                tr("--%1 goes with a weighted sum; a rank filter's value is a byte already");
            option.sets = [field = option.sets, x, y_at](const QString& text, Reading& reading) {
                if (QString wrong = field(text, reading); !wrong.isEmpty()) return wrong;
                // A full grid of cells, all counted, unless a kernel, preset or file gives them.
                if (!reading.given("size") &&
                    (reading.given("kernel") || reading.given("preset") || reading.given("setup")))
                    return QString();
                const QStringList wh = reading.value("size").split('x');
                bool w_ok = !reading.given("size"), h_ok = w_ok;
                const int w =
                    !w_ok && wh.size() == 2 ? number_in(wh[0], 1, kernels::MaxSide, &w_ok) : 3;
                const int h =
                    !h_ok && wh.size() == 2 ? number_in(wh[1], 1, kernels::MaxSide, &h_ok) : 3;
                if (!w_ok || !h_ok) return tr("--size takes WxH, each from 1 to 7, as in 5x5");
                kernels::Kernel grid{w, h, (w - 1) / 2, (h - 1) / 2,
                                     std::vector<int>(std::size_t(w * h), 1)};
                reading.changes.push_back([grid, x, y_at](setup_fields::Values& s) {
                    s[x] = grid;
                    s[y_at] = std::monostate();
                });
                return QString();
            };
        }
    }
    const auto at = [&options](const char* name) {
        return std::find_if(options.begin(), options.end(),
                            [name](const Option& o) { return std::string_view(o.name) == name; });
    };
    Option anchor{"anchor", QStringLiteral("X,Y"),
                  tr("The kernel's cell over the pixel (default: the middle, rounded down)."),
                  of_lab, refusal};
    anchor.needs = {"kernel", "kernel-y"};
    anchor.needs_told = tr("--anchor goes with --kernel or --kernel-y");
    anchor.sets = [](const QString& text, Reading&) {
        return anchor_of(text) ? QString() : tr("--anchor takes X,Y, as in 0,0");
    };
    options.insert(at("kernel-y") + 1, anchor);
    Option size{"size", QStringLiteral("WxH"),
                tr("With --rank: a full W × H neighbourhood, 1 to 7 each (default 3x3)."), of_lab,
                refusal};
    size.needs = {"rank"};
    size.needs_told = tr("--size goes with --rank");
    size.excludes = {"kernel", "kernel-y"};
    size.excludes_told = tr("--size and --kernel both give the neighbourhood: give one");
    options.insert(at("rank") + 1, size);
    Option preset{"preset", QStringLiteral("NAME"),
                  tr("With --export lab: a preset (see --list-kernels)."), of_lab, refusal};
    preset.sets = [](const QString& text, Reading& reading) {
        if (!kernels::preset_named(text.toStdString()))
            return tr("unknown preset “%1”; --list-kernels lists them").arg(text);
        reading.request.preset = text;
        return QString();
    };
    options.insert(options.begin(), preset);
}

// The pipeline's options for its lines: told where they go in their own words, apart from σ,
// low and high's. The least votes and the most lines choose among the lines, so they are
// refused where there are none: without --hough, unless the setup file asks for them.
void pipeline_extras(std::vector<Option>& options) {
    const auto hough = std::size_t(setup_fields::pipeline_schema().index("canny.hough"));
    for (Option& option : options) {
        const std::string_view name = option.name;
        for (const char* lines : {"hough", "votes", "lines"})
            if (name == lines)
                option.refusal = tr("--hough, --votes and --lines go with --export canny");
        if (name != "votes" && name != "lines") continue;
        option.sets = [field = option.sets, hough](const QString& text, Reading& reading) {
            const Request& request = reading.request;
            const auto& file = request.opened_setup.values;
            // A file that cannot be read is told as such, once the options are.
            const bool unread = !request.setup.isEmpty() && !file;
            if (!reading.given("hough") && !unread && !(file && std::get<bool>((*file)[hough])))
                return tr(
                    "--votes and --lines choose among the straight lines: they go with "
                    "--hough");
            return field(text, reading);
        };
    }
}

// A list's option: it stands alone.
Option list_option(const char* name, const QString& help, Request::Kind kind) {
    return {.name = name,
            .help = help,
            .goes = Windows,
            .refusal = tr("--%1 stands alone").arg(QLatin1String(name)),
            .sets = [kind](const QString&, Reading& reading) {
                reading.request.kind = kind;
                return QString();
            }};
}

// An option that opens the windows on a kind.
// The option that opens the windows on a kind, as its row in the window table names it.
Option window_option(const WindowKind& kind) {
    return {.name = kind.option,
            .help = tr(kind.option_help),
            .goes = Windows,
            .refusal = tr("--%1 opens its window: it goes with neither --export nor --worksheet")
                           .arg(QLatin1String(kind.option)),
            .excludes = kind.option_excludes,
            .excludes_told = kind.option_excludes_told ? tr(kind.option_excludes_told) : QString(),
            .sets = [key = kind.key](const QString&, Reading& reading) {
                reading.request.window = QLatin1String(key);
                return QString();
            }};
}

// An option whose value is kept in the request as it is given.
std::function<QString(const QString&, Reading&)> kept_in(QString Request::*field) {
    return [field](const QString& text, Reading& reading) {
        reading.request.*field = text;
        return QString();
    };
}

// Every option edgelab takes, in the order the help lists them, in the language in use.
std::vector<Option> options() {
    const QString out_alone = tr("--out and --explain need --export");
    QStringList keys;
    for (const WindowKind& kind : window_kinds()) keys << QLatin1String(kind.key);
    std::vector<Option> all{
        {.name = "export",
         .value = tr("OPERATION"),
         .help = tr("Compute OPERATION (%1) without a window and write source.png, gx.png, "
                    "gy.png and g.png (the mean has no gx.png and gy.png; the lab writes "
                    "result.png for a single kernel, and threshold.png and direction.png when "
                    "asked; canny writes each stage).")
                     .arg(listed(keys)),
         .excludes = {"worksheet"},
         .excludes_told = tr("--export and --worksheet go one at a time")},
        {.name = "picture",
         .value = tr("FILE-OR-PATTERN"),
         .help = tr("The picture to work on: a pattern's name (see --list-pictures) or a picture "
                    "file."),
         .empty_told = tr("--picture needs a picture file or a pattern's name"),
         .sets = kept_in(&Request::picture)},
        {.name = "out",
         .value = tr("DIR"),
         .help = tr("The folder --export writes to (made if missing; default: the current "
                    "folder)."),
         .goes = exports() | sheets(),
         .refusal = out_alone,
         .refusal_alone = out_alone,
         .sets = kept_in(&Request::out)},
        {.name = "explain",
         .value = tr("PANE:X,Y"),
         .help = tr("With --export: print how the pixel at X,Y of PANE (gx, gy or g) is "
                    "computed, as one line of JSON. May be given more than once."),
         .goes = exports(),
         .refusal = tr("--explain goes with --export"),
         .refusal_alone = out_alone},
        list_option("list-pictures", tr("List the built-in pictures, one a line."),
                    Request::ListPictures),
        list_option("list-operations",
                    tr("List the operations --export and --worksheet take, one a line."),
                    Request::ListOperations),
        list_option("list-kernels", tr("List the kernel lab's presets, one a line."),
                    Request::ListKernels),
        {.name = "lang",
         .value = tr("LANGUAGE"),
         .help = tr("The language of what edgelab adds: fa or en."),
         .choices = {QStringLiteral("fa"), QStringLiteral("en")},
         .sets =
             [](const QString& text, Reading& reading) {
                 reading.request.language = text;
                 return text == QLatin1String("fa") || text == QLatin1String("en")
                            ? QString()
                            : tr("--lang takes fa or en");
             }},
        {.name = "worksheet",
         .value = tr("OPERATION"),
         .help = tr("Write a PDF worksheet on OPERATION (as --export takes it) to the file --out "
                    "names: exercises on result pixels, then their answers with every step."),
         .needs = {"out"},
         .needs_told = tr("--worksheet needs --out FILE.pdf")},
        {.name = "pixels",
         .value = QStringLiteral("N"),
         .help = tr("With --worksheet: how many exercises, 1 to 24 (default 6)."),
         .goes = sheets(),
         .refusal = tr("--pixels goes with --worksheet"),
         .sets =
             [](const QString& text, Reading& reading) {
                 bool ok = false;
                 reading.request.pixels =
                     number_in(text, practice::FewestExercises, practice::MostExercises, &ok);
                 return ok ? QString() : tr("--pixels takes a whole number from 1 to 24");
             }},
        {.name = "zoom",
         .value = QStringLiteral("N"),
         .help = tr("For a projector: every window N times its size, 1 to 3, cut to the largest "
                    "that fits the screen; fit: as large as fits (default: the zoom last chosen "
                    "in the windows, else 1)."),
         .goes = Windows,
         .refusal = tr("--zoom goes with the windows, not with --export or --worksheet"),
         .choices = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("fit")},
         .sets =
             [](const QString& text, Reading&) {
                 return zoom_of(text) ? QString() : tr("--zoom takes 1, 2, 3 or fit");
             }},
        {.name = "fit",
         .help = tr("With lab or canny: work on the picture's centred square shrunk to 226 × "
                    "226, as the designed windows do, rather than on the whole picture at its "
                    "own size."),
         .goes = uses(&with_setup),
         .refusal = tr("--fit goes with --export or --worksheet of %1").arg(setup_kinds()),
         .sets =
             [](const QString&, Reading& reading) {
                 reading.request.fit = true;
                 return QString();
             }},
        {.name = "setup",
         .value = QStringLiteral("FILE"),
         .help = tr("A setup file: the lab's, for the lab or --export lab; the pipeline's, for "
                    "--canny or --export canny; the corners', for --corners or --export corners."),
         .goes = Windows | uses(&with_setup),
         .refusal = tr("--setup goes with --lab, --canny or --corners, or --export or "
                       "--worksheet of %1")
                        .arg(setup_kinds()),
         .sets = kept_in(&Request::setup)},
        {.name = "save-setup",
         .value = QStringLiteral("FILE"),
         .help = tr("With --export lab or canny: also write the setup the options make to FILE, "
                    "for --setup to read back."),
         .goes = uses(&with_setup, true, false),
         .refusal = tr("--save-setup goes with %1").arg(setup_kinds(QStringLiteral("--export %1"))),
         .empty_told = tr("--save-setup needs a file name"),
         .sets = kept_in(&Request::save_setup)},
    };
    // An option for each kind its row lets open the windows (--lab, --canny), before --worksheet.
    auto at = std::find_if(all.begin(), all.end(),
                           [](const Option& o) { return std::string_view(o.name) == "worksheet"; });
    for (const WindowKind& kind : window_kinds())
        if (kind.option) at = std::next(all.insert(at, window_option(kind)));
    // Each kind's setup options, in the table's order: its fields', and the lab's beyond them.
    for (const WindowKind& kind : window_kinds()) {
        if (!kind.setup_schema) continue;
        const QString refusal = tr(kind.setup_refusal);
        std::vector<Option> fields = field_options(*kind.setup_schema, of_kind(kind), refusal);
        if (kind.setup_schema == &setup_fields::lab_schema())
            lab_extras(fields, of_kind(kind), refusal);
        if (kind.setup_schema == &setup_fields::pipeline_schema()) pipeline_extras(fields);
        all.insert(all.end(), fields.begin(), fields.end());
    }
    return all;
}

// The arguments with every option given its value whole: "--zero-crossings" alone (its value
// left out) becomes "--zero-crossings=0". Options are those of the table; anything else is
// left for the parser to tell.
struct Scanned {
    QStringList arguments;
    std::vector<std::pair<QString, QString>> given;  // each option as given, with its value
};
Scanned scan(const QStringList& arguments, const std::vector<Option>& table) {
    Scanned scanned;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            scanned.arguments += arguments.mid(i);
            break;
        }
        const QString name = argument.startsWith(QLatin1String("--"))
                                 ? argument.mid(2).section('=', 0, 0)
                                 : QString();
        const auto option = std::find_if(table.begin(), table.end(), [&name](const Option& o) {
            return name == QLatin1String(o.name);
        });
        if (name.isEmpty() || option == table.end()) {
            scanned.arguments << argument;
            continue;
        }
        QString value;
        if (argument.contains('=')) {
            value = argument.section('=', 1);
        } else if (!option->value.isEmpty()) {
            bool number = false;
            if (i + 1 < arguments.size()) arguments[i + 1].toInt(&number);
            if (option->bare && !number) {
                value = QString::number(*option->bare);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                scanned.arguments << argument;  // the parser tells the value missing
                continue;
            }
        }
        scanned.given.emplace_back(name, value);
        scanned.arguments << (option->value.isEmpty() && !argument.contains('=')
                                  ? argument
                                  : QStringLiteral("--%1=%2").arg(name, value));
    }
    return scanned;
}

// The value first given to `name`, if any.
std::optional<QString> given_value(const QStringList& arguments, const char* name) {
    for (const auto& [given, value] : scan(arguments, options()).given)
        if (given == QLatin1String(name)) return value;
    return std::nullopt;
}

}  // namespace

std::optional<QString> not_utf8(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(bytes);  // decoding happens here
        if (!utf8.hasError()) continue;
        QString shown;
        for (const char c : bytes) {
            const auto byte = std::uint8_t(c);
            shown += byte >= 0x80 || byte < 0x20
                         ? QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'))
                         : QString(QLatin1Char(c));
        }
        return shown;
    }
    return std::nullopt;
}

std::optional<QString> qt_option(const QStringList& arguments, int* index) {
    // Qt's own options, with one dash or two, and whether each takes a value.
    static const std::pair<const char*, bool> options[] = {
        {"platform", true},        {"platformpluginpath", true},
        {"platformtheme", true},   {"plugin", true},
        {"qwindowgeometry", true}, {"qwindowicon", true},
        {"qwindowtitle", true},    {"style", true},
        {"stylesheet", true},      {"session", true},
        {"display", true},         {"geometry", true},
        {"title", true},           {"name", true},
        {"reverse", false},        {"widgetcount", false},
        {"nograb", false},         {"dograb", false},
        {"sync", false},           {"testability", false},
        {"qmljsdebugger", false}};
    const QString& argument = arguments[*index];
    if (!argument.startsWith('-') || argument == QLatin1String("-")) return std::nullopt;
    const QString bare = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const auto& [name, takes_value] : options) {
        const QString key = bare.section('=', 0, 0);
        if (key != QLatin1String(name)) continue;
        if (takes_value && !bare.contains('=') && *index + 1 < arguments.size()) ++*index;
        return argument.section('=', 0, 0);
    }
    return std::nullopt;
}

bool wants_windows(const QStringList& arguments) {
    // Read as the command line reads them, Qt's own options aside (they are the windows'): a bad
    // value or options that do not go together are a mistake, told before any display is looked
    // for.
    QStringList own{QStringLiteral("edgelab")};
    for (int i = 0; i < arguments.size(); ++i)
        if (!qt_option(arguments, &i)) own << arguments[i];
    return parse(own).kind == Request::Windows;
}

namespace {

// Whether what an option is told of its value, or of the options it needs or excludes, stands
// on a line of its own: it does for the options of a setup's or a sheet's, which are many.
bool told_alone(const Option& option) {
    return !(option.goes & (Windows | uses(&designed_kind, true, false)));
}

// The first option given where it does not go, without an option it needs, with one it
// excludes, or with an empty value it refuses: what it is told. Empty where all is well.
QString refused(const std::vector<Option>& table, const QCommandLineParser& parser, unsigned use,
                Request& request) {
    const auto given = [&parser](const char* name) { return parser.isSet(QLatin1String(name)); };
    for (const Option& option : table) {
        if (!given(option.name)) continue;
        if (!(option.goes & use))
            return use == Windows && !option.refusal_alone.isEmpty() ? option.refusal_alone
                                                                     : option.refusal;
        if (!option.empty_told.isEmpty() && parser.value(QLatin1String(option.name)).isEmpty())
            return option.empty_told;
        request.usage_line = !told_alone(option);
        if (!option.needs.empty() && std::none_of(option.needs.begin(), option.needs.end(), given))
            return option.needs_told;
        for (const char* other : option.excludes)
            if (given(other))
                return option.excludes_told.contains(QLatin1String("%1"))
                           ? option.excludes_told.arg(QLatin1String(other))
                           : option.excludes_told;
        request.usage_line = true;
    }
    return {};
}

// Where the options stand: with the windows, or exporting or making a sheet of `kind`.
unsigned use_of(const WindowKind* kind, bool exporting, bool sheet) {
    if (!exporting) return Windows;
    return sheet ? sheet_of(*kind) : export_of(*kind);
}

// The pixels --explain asks for, PANE:X,Y with a pane the kind's --explain takes; false where
// one is not.
bool read_explain(const QStringList& asked, const WindowKind& kind, Request& request) {
    QStringList panes;
    for (const Role role : kind.explained) panes << role_key(role);
    // The whole value, to its last character: a newline after it is no part of a pixel.
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1):(\\d+),(\\d+)").arg(panes.join(QLatin1Char('|')))));
    for (const QString& wanted : asked) {
        const QRegularExpressionMatch match = form.match(wanted);
        if (!match.hasMatch()) return false;
        // A number too large to read is no pixel of any pane: -1 says so.
        bool x_read = false, y_read = false;
        const int x = match.captured(2).toInt(&x_read), y = match.captured(3).toInt(&y_read);
        request.explain.push_back({wanted, *role_named(match.captured(1).toStdString()),
                                   x_read ? x : -1, y_read ? y : -1});
    }
    return true;
}

}  // namespace

QString language(const QStringList& arguments) {
    return given_value(arguments, "lang").value_or(QString());
}

int zoom(const QStringList& arguments) {
    const std::optional<QString> value = given_value(arguments, "zoom");
    return value ? zoom_of(*value) : 0;
}

std::vector<OptionHelp> option_help() {
    std::vector<OptionHelp> all;
    for (const Option& option : options())
        all.push_back(
            {option.name, option.value, option.help, option.choices, option.bare.has_value()});
    return all;
}

namespace {

// The parser of every option in the table, with Qt's help and version.
void add_options(QCommandLineParser& parser, const std::vector<Option>& table) {
    parser.setApplicationDescription(
        tr("Watch classic edge filters and a mean filter work on a picture.\n"
           "With no option, the windows open on the built-in photograph."));
    parser.addHelpOption();
    parser.addVersionOption();
    // What the completion reads: every option with its value and its choices, a line each.
    QCommandLineOption listing(QStringLiteral("list-options"));
    listing.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(listing);
    for (const Option& option : table)
        parser.addOption(
            option.value.isEmpty()
                ? QCommandLineOption(QLatin1String(option.name), option.help)
                : QCommandLineOption(QLatin1String(option.name), option.help, option.value));
}

// The kind a setup file given alone opens the windows on: the first in the table that starts on
// one, the lab.
const WindowKind* opened_by_setup() {
    for (const WindowKind& opening : window_kinds())
        if (opening.option && opening.start && opening.setup_schema) return &opening;
    Q_UNREACHABLE();
    return nullptr;
}

// Every value given read into the request, over the setup file's values, which are read
// first; what the first wrong one is told.
QString read_values(const std::vector<Option>& table, const QCommandLineParser& parser,
                    const WindowKind* kind, unsigned use, Request& request) {
    // The file is the asked kind's; with the windows, the one the window asked for reads, and
    // with none asked, the kind a setup file alone opens.
    const WindowKind* owner = kind;
    if (use == Windows) {
        owner = opened_by_setup();
        for (const WindowKind& opening : window_kinds())
            if (opening.option && opening.setup_schema &&
                parser.isSet(QLatin1String(opening.option)))
                owner = &opening;
    }
    request.setup = parser.value(QStringLiteral("setup"));
    if (!request.setup.isEmpty() && owner && owner->setup_schema)
        request.opened_setup = owner->open_setup
                                   ? owner->open_setup(request.setup)
                                   : setup_file::open(request.setup, *owner->setup_schema);
    const bool fields_alone = kind && kind->setup_schema && !kind->setup_made_by_row;
    if (fields_alone)
        request.setup_values = request.opened_setup.values.value_or(kind->setup_schema->fresh());
    request.preset = QStringLiteral("sobel");
    Reading reading{parser, use, request, {}};
    for (const Option& option : table) {
        if (!option.sets || !parser.isSet(QLatin1String(option.name))) continue;
        if (QString wrong = option.sets(parser.value(QLatin1String(option.name)), reading);
            !wrong.isEmpty()) {
            request.usage_line = !told_alone(option);
            return wrong;
        }
    }
    request.setup_changes = [changes = reading.changes](setup_fields::Values& s) {
        for (const auto& change : changes) change(s);
    };
    if (!fields_alone) return {};
    request.setup_changes(request.setup_values);
    // A setup file that cannot be used is told as the export begins, with its own status.
    const std::string fault = kind->setup_schema->fault(request.setup_values);
    if (use != Windows && !fault.empty() &&
        (request.setup.isEmpty() || request.opened_setup.values)) {
        request.usage_line = false;
        return QString::fromStdString(fault);
    }
    return {};
}

}  // namespace

Request parse(const QStringList& arguments) {
    // A setup the start before this one kept for it (a zoom's restart) is read here, into the
    // request, and goes however this start ends: refused, or its picture gone.
    const auto forget_kept = qScopeGuard([&arguments] {
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            if (arguments[i] == QLatin1String("--setup") && i + 1 < arguments.size())
                safe_file::remove_private(arguments[i + 1]);
            else if (arguments[i].startsWith(QLatin1String("--setup=")))
                safe_file::remove_private(arguments[i].mid(8));
        }
    });
    const std::vector<Option> table = options();
    QCommandLineParser parser;
    add_options(parser, table);
    Request request;
    const auto bad = [&request](const QString& why) {
        request.kind = Request::Usage;
        request.error = why;
        return request;
    };
    if (!parser.parse(arguments.mid(0, 1) + scan(arguments.mid(1), table).arguments))
        return bad(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return bad(tr("unexpected argument “%1”").arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        request.kind = Request::Help;
        request.help = parser.helpText();
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.kind = Request::Version;
        return request;
    }
    if (parser.isSet(QStringLiteral("list-options"))) {
        request.kind = Request::ListOptions;
        return request;
    }
    const bool sheet = parser.isSet(QStringLiteral("worksheet"));
    const bool exporting = sheet || parser.isSet(QStringLiteral("export"));
    request.operation =
        parser.value(sheet ? QStringLiteral("worksheet") : QStringLiteral("export"));
    const WindowKind* kind = window_kind(request.operation);
    if (exporting && !kind)
        return bad(tr("unknown operation “%1”; use one of %2")
                       .arg(request.operation, window_keys(QStringLiteral(", "))));
    const unsigned use = use_of(kind, exporting, sheet);
    if (const QString refusal = refused(table, parser, use, request); !refusal.isEmpty())
        return bad(refusal);
    if (const QString wrong = read_values(table, parser, kind, use, request); !wrong.isEmpty())
        return bad(wrong);
    if (request.kind != Request::Windows) return request;  // a list
    if (!exporting) {
        if (request.window.isEmpty() && !request.setup.isEmpty())
            request.window = QLatin1String(opened_by_setup()->key);
        return request;
    }
    if (!read_explain(parser.values(QStringLiteral("explain")), *kind, request))
        return bad(explain_form(*kind));
    request.kind = sheet ? Request::Worksheet : Request::Export;
    return request;
}

}  // namespace command_line

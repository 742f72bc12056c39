#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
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
#include "saving.h"
#include "setup_file.h"
#include "window_kinds.h"
#include "worksheet.h"

namespace command_line {

namespace {

EDGELAB_DECLARE_TR("command_line")

// The lab's options, each with the value it takes; they only go with --export lab.
struct LabOption {
    const char* name;
    const char* value;
    const char* help;
};
const LabOption lab_options[] = {
    {"preset", "NAME",
     QT_TRANSLATE_NOOP("command_line", "With --export lab: a preset (see --list-kernels).")},
    {"kernel", "ROWS",
     QT_TRANSLATE_NOOP(
         "command_line",
         "With --export lab: the kernel, rows split by ;, as in \"1 0 -1; 2 0 -2; 1 0 -1\".")},
    {"kernel-y", "ROWS",
     QT_TRANSLATE_NOOP("command_line", "With --export lab: the Gy kernel of a pair.")},
    {"anchor", "X,Y",
     QT_TRANSLATE_NOOP("command_line",
                       "The kernel's cell over the pixel (default: the middle, rounded down).")},
    {"divisor", "N",
     QT_TRANSLATE_NOOP("command_line", "What the kernel's sum is divided by: 1 to 9999.")},
    {"rounding", "zero|nearest", QT_TRANSLATE_NOOP("command_line", "How the quotient is rounded.")},
    {"map", "abs|clamp|offset|stretch",
     QT_TRANSLATE_NOOP("command_line", "How a sum becomes a byte.")},
    {"magnitude", "sum|euclid|max", QT_TRANSLATE_NOOP("command_line", "How a pair's G is made.")},
    {"g-from", "panes|sums",
     QT_TRANSLATE_NOOP("command_line", "G from the Gx and Gy bytes or from the sums.")},
    {"border", "white|black|replicate|reflect|wrap|undrawn",
     QT_TRANSLATE_NOOP("command_line", "What a kernel reads outside the picture.")},
    {"noise", "gaussian:SIGMA|salt:PERCENT",
     QT_TRANSLATE_NOOP("command_line", "Noise on the source, 0 to 50.")},
    {"seed", "N",
     QT_TRANSLATE_NOOP("command_line",
                       "The noise's seed; with --worksheet, also which pixels are asked.")},
    {"threshold", "T",
     QT_TRANSLATE_NOOP("command_line",
                       "A binary edge pane at T, 0 to 255, or otsu to choose T from the result.")},
    {"rank", "median|min|max|range",
     QT_TRANSLATE_NOOP("command_line",
                       "Rank the kernel's cells whose weight is not 0 instead of weighing them: "
                       "their median, smallest, largest, or largest less smallest.")},
    {"size", "WxH",
     QT_TRANSLATE_NOOP("command_line",
                       "With --rank: a full W × H neighbourhood, 1 to 7 each (default 3x3).")},
    {"zero-crossings", "T",
     QT_TRANSLATE_NOOP("command_line",
                       "With a single kernel: a pane white where the sum is above 0 and a "
                       "neighbour's is below 0, at least T lower (T may be left out: 0).")},
    {"setup", "FILE",
     QT_TRANSLATE_NOOP("command_line",
                       "A setup file: the lab's, for the lab or --export lab; the pipeline's, for "
                       "--export canny.")},
    {"save-setup", "FILE",
     QT_TRANSLATE_NOOP("command_line",
                       "With --export lab or canny: also write the setup the options make to FILE, "
                       "for --setup to read back.")},
};

int number_in(const QString& text, int low, int high, bool* ok) {
    const int value = text.toInt(ok);
    *ok = *ok && value >= low && value <= high;
    return value;
}

// The lab's options read from the parser into one change of a setup; the reason when one is
// wrong.
QString read_lab_options(const QCommandLineParser& parser, bool direction, bool response,
                         Request& request) {
    using namespace kernels;
    std::vector<std::function<void(Setup&)>> changes;
    const auto given = [&parser](const char* name) { return parser.isSet(QLatin1String(name)); };
    const auto value = [&parser](const char* name) { return parser.value(QLatin1String(name)); };
    std::optional<std::pair<int, int>> anchor;
    if (given("anchor") && !given("kernel") && !given("kernel-y"))
        return tr("--anchor goes with --kernel or --kernel-y");
    if (given("anchor")) {
        const QStringList xy = value("anchor").split(',');
        bool x_ok = false, y_ok = false;
        if (xy.size() == 2) anchor = std::pair(xy[0].toInt(&x_ok), xy[1].toInt(&y_ok));
        if (!x_ok || !y_ok) return tr("--anchor takes X,Y, as in 0,0");
    }
    for (const char* which : {"kernel", "kernel-y"}) {
        if (!given(which)) continue;
        std::string why;
        const auto kernel = parse_kernel(value(which).toStdString(), &why, anchor);
        if (!kernel) return tr("--%1: %2").arg(QLatin1String(which), QString::fromStdString(why));
        const bool y = std::string_view(which) == "kernel-y";
        changes.push_back([kernel = *kernel, y](Setup& s) { (y ? s.y.emplace() : s.x) = kernel; });
    }
    // A kernel given alone is a single kernel, whatever the preset was.
    if (given("kernel") && !given("kernel-y")) changes.push_back([](Setup& s) { s.y.reset(); });
    if (given("divisor")) {
        bool ok = false;
        const int divisor = number_in(value("divisor"), 1, MaxDivisor, &ok);
        if (!ok) return tr("--divisor takes a whole number from 1 to 9999");
        changes.push_back([divisor](Setup& s) { s.divisor = divisor; });
    }
    const auto choice = [&](const char* option, auto field, const QString& wrong) -> QString {
        using Choice = std::remove_reference_t<decltype(std::declval<Setup&>().*field)>;
        if (!given(option)) return {};
        const auto c = named<Choice>(value(option).toStdString());
        if (!c) return wrong;
        changes.push_back([field, c = *c](Setup& s) { s.*field = c; });
        return {};
    };
    for (const QString& wrong :
         {choice("rounding", &Setup::rounding, tr("--rounding takes zero or nearest")),
          choice("map", &Setup::mapping, tr("--map takes abs, clamp, offset or stretch")),
          choice("magnitude", &Setup::magnitude, tr("--magnitude takes sum, euclid or max")),
          choice("g-from", &Setup::g_from, tr("--g-from takes panes or sums")),
          choice("border", &Setup::border,
                 tr("--border takes white, black, replicate, reflect, wrap or undrawn"))})
        if (!wrong.isEmpty()) return wrong;
    if (given("noise")) {
        const QString kind = value("noise").section(':', 0, 0);
        bool ok = false;
        const int amount = number_in(value("noise").section(':', 1), 0, 50, &ok);
        const auto noise = named<NoiseKind>(kind.toStdString());
        if (!ok || !noise || *noise == NoiseKind::None)
            return tr("--noise takes gaussian:SIGMA or salt:PERCENT, from 0 to 50");
        changes.push_back([noise = *noise, amount](Setup& s) {
            s.noise.kind = noise;
            s.noise.amount = amount;
        });
    }
    if (given("seed")) {
        bool ok = false;
        const int seed = number_in(value("seed"), 0, MaxSeed, &ok);
        if (!ok) return tr("--seed takes a whole number from 0 to %1").arg(MaxSeed);
        changes.push_back([seed](Setup& s) { s.noise.seed = unsigned(seed); });
    }
    if (given("threshold") && value("threshold") == QLatin1String("otsu")) {
        // Chosen from the result's values when it is computed; 128 stands until then.
        changes.push_back([](Setup& s) {
            s.threshold = 128;
            s.otsu = true;
        });
    } else if (given("threshold")) {
        bool ok = false;
        const int threshold = number_in(value("threshold"), 0, 255, &ok);
        if (!ok) return tr("--threshold takes a whole number from 0 to 255, or otsu");
        changes.push_back([threshold](Setup& s) {
            s.threshold = threshold;
            s.otsu = false;
        });
    }
    if (direction) changes.push_back([](Setup& s) { s.direction = true; });
    if (given("size") && !given("rank")) return tr("--size goes with --rank");
    if (given("size") && (given("kernel") || given("kernel-y")))
        return tr("--size and --kernel both give the neighbourhood: give one");
    if (given("rank")) {
        const auto rank = named<Rank>(value("rank").toStdString());
        if (!rank) return tr("--rank takes median, min, max or range");
        for (const char* option : {"divisor", "rounding", "map"})
            if (given(option))
                return tr("--%1 goes with a weighted sum; a rank filter's value is a byte already")
                    .arg(QLatin1String(option));
        std::optional<Kernel> grid;
        if (given("size") || (!given("kernel") && !given("preset") && !given("setup"))) {
            // A full grid of cells, all counted.
            const QStringList wh = value("size").split('x');
            bool w_ok = !given("size"), h_ok = !given("size");
            const int w = given("size") && wh.size() == 2 ? number_in(wh[0], 1, MaxSide, &w_ok) : 3;
            const int h = given("size") && wh.size() == 2 ? number_in(wh[1], 1, MaxSide, &h_ok) : 3;
            if (!w_ok || !h_ok) return tr("--size takes WxH, each from 1 to 7, as in 5x5");
            Kernel k;
            k.width = w;
            k.height = h;
            k.anchor_x = (w - 1) / 2;
            k.anchor_y = (h - 1) / 2;
            k.weights.assign(std::size_t(w * h), 1);
            grid = k;
        }
        changes.push_back([rank = *rank, grid](Setup& s) {
            s.rank = rank;
            if (!grid) return;
            s.x = *grid;
            s.y.reset();
        });
    }
    if (given("zero-crossings")) {
        bool ok = false;
        const int step = number_in(value("zero-crossings"), 0, MaxZeroCrossingStep, &ok);
        if (!ok)
            return tr("--zero-crossings takes a whole number from 0 to %1")
                .arg(MaxZeroCrossingStep);
        changes.push_back([step](Setup& s) { s.zero_crossings = step; });
    }
    if (response) changes.push_back([](Setup& s) { s.response = true; });
    if (given("preset") && !preset_named(value("preset").toStdString()))
        return tr("unknown preset “%1”; --list-kernels lists them").arg(value("preset"));
    request.preset = given("preset") ? value("preset") : QStringLiteral("sobel");
    request.lab_options = [changes](Setup& s) {
        for (const auto& change : changes) change(s);
    };
    return {};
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

QString language(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--lang="))) return arguments[i].section('=', 1);
    }
    return {};
}

int zoom(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == QLatin1String("--zoom") && i + 1 < arguments.size())
            value = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--zoom=")))
            value = arguments[i].section('=', 1);
        else
            continue;
        if (value == QLatin1String("fit")) return ZoomToFit;
        bool ok = false;
        const int n = value.toInt(&ok);
        return ok && n >= 1 && n <= 3 ? n : 0;
    }
    return 0;
}

Request parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Watch classic edge filters and a mean filter work on a picture.\n"
           "With no option, the windows open on the built-in photograph."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption export_option(
        QStringLiteral("export"),
        tr("Compute OPERATION (%1, lab or canny) without a window and write source.png, gx.png, "
           "gy.png and g.png (the mean has no gx.png and gy.png; the lab writes result.png for a "
           "single kernel, and threshold.png and direction.png when asked; canny writes each "
           "stage).")
            .arg(operation_keys()),
        tr("OPERATION"));
    const QCommandLineOption picture(
        QStringLiteral("picture"),
        tr("The picture to work on: a pattern's name (see --list-pictures) or a picture file."),
        tr("FILE-OR-PATTERN"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 tr("The folder --export writes to (made if missing; default: "
                                    "the current folder)."),
                                 tr("DIR"));
    const QCommandLineOption explain(
        QStringLiteral("explain"),
        tr("With --export: print how the pixel at X,Y of PANE (gx, gy or g) is computed, as one "
           "line of JSON. May be given more than once."),
        tr("PANE:X,Y"));
    const QCommandLineOption list(QStringLiteral("list-pictures"),
                                  tr("List the built-in pictures, one a line."));
    const QCommandLineOption language(
        QStringLiteral("lang"), tr("The language of what edgelab adds: fa or en."), tr("LANGUAGE"));
    const QCommandLineOption lab(
        QStringLiteral("lab"),
        tr("Open the windows on the kernel lab (with --setup, on a setup)."));
    const QCommandLineOption list_operations(
        QStringLiteral("list-operations"),
        tr("List the operations --export and --worksheet take, one a line."));
    const QCommandLineOption list_kernels(QStringLiteral("list-kernels"),
                                          tr("List the kernel lab's presets, one a line."));
    const QCommandLineOption direction(QStringLiteral("direction"),
                                       tr("With --export lab and a pair: a direction pane too."));
    const QCommandLineOption response(
        QStringLiteral("response"),
        tr("With --export lab: the kernel's frequency response, |H| of its weights ÷ divisor on "
           "a 64 × 64 grid, as response.png (for a pair response-gx.png and response-gy.png)."));
    const QCommandLineOption canny(QStringLiteral("canny"),
                                   tr("Open the windows on the edge pipeline."));
    const QCommandLineOption sigma(QStringLiteral("sigma"),
                                   tr("With --export canny: the smoothing's σ, 0.5 to 3.0 "
                                      "(default 1.4)."),
                                   QStringLiteral("S"));
    const QCommandLineOption low(QStringLiteral("low"),
                                 tr("With --export canny: the low threshold (default 20)."),
                                 QStringLiteral("L"));
    const QCommandLineOption high(QStringLiteral("high"),
                                  tr("With --export canny: the high threshold (default 50)."),
                                  QStringLiteral("H"));
    const QCommandLineOption worksheet(
        QStringLiteral("worksheet"),
        tr("Write a PDF worksheet on OPERATION (as --export takes it) to the file --out names: "
           "exercises on result pixels, then their answers with every step."),
        tr("OPERATION"));
    const QCommandLineOption pixels(
        QStringLiteral("pixels"), tr("With --worksheet: how many exercises, 1 to 24 (default 6)."),
        QStringLiteral("N"));
    const QCommandLineOption zoom_option(
        QStringLiteral("zoom"),
        tr("For a projector: every window N times its size, 1 to 3, cut to the largest that fits "
           "the screen; fit: as large as fits (default: the zoom last chosen in the windows, "
           "else 1)."),
        QStringLiteral("N"));
    const QCommandLineOption fit(
        QStringLiteral("fit"),
        tr("With lab or canny: work on the picture's centred square shrunk to 226 × 226, as the "
           "designed windows do, rather than on the whole picture at its own size."));
    parser.addOptions({export_option, picture, out, explain, list, list_operations, language, lab,
                       list_kernels, direction, response, canny, sigma, low, high, worksheet,
                       pixels, zoom_option, fit});
    for (const LabOption& option : lab_options)
        parser.addOption(QCommandLineOption(QLatin1String(option.name), tr(option.help),
                                            QLatin1String(option.value)));

    Request request;
    const auto bad = [&request](const QString& why) {
        request.kind = Request::Usage;
        request.error = why;
        return request;
    };
    // --zero-crossings may stand without its step, which is then 0.
    QStringList given = arguments;
    for (int i = 1; i < given.size(); ++i) {
        if (given[i] != QLatin1String("--zero-crossings")) continue;
        bool number = false;
        if (i + 1 < given.size()) given[i + 1].toInt(&number);
        if (!number) given[i] = QStringLiteral("--zero-crossings=0");
    }
    if (!parser.parse(given)) return bad(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return bad(tr("unexpected argument “%1”").arg(parser.positionalArguments().constFirst()));
    request.language = parser.value(language);
    if (parser.isSet(language) && request.language != QLatin1String("fa") &&
        request.language != QLatin1String("en"))
        return bad(tr("--lang takes fa or en"));
    request.picture = parser.value(picture);
    request.out = parser.value(out);
    request.fit = parser.isSet(fit);
    if (parser.isSet(zoom_option) && command_line::zoom(arguments) == 0)
        return bad(tr("--zoom takes 1, 2, 3 or fit"));

    if (parser.isSet(picture) && request.picture.isEmpty())
        return bad(tr("--picture needs a picture file or a pattern's name"));
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        request.kind = Request::Help;
        request.help = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.kind = Request::Version;
        return request;
    }
    // The lists each stand alone.
    for (const auto& [option, kind, alone] :
         {std::tuple{&list, Request::ListPictures,
                     QT_TRANSLATE_NOOP("command_line", "--list-pictures stands alone")},
          std::tuple{&list_operations, Request::ListOperations,
                     QT_TRANSLATE_NOOP("command_line", "--list-operations stands alone")},
          std::tuple{&list_kernels, Request::ListKernels,
                     QT_TRANSLATE_NOOP("command_line", "--list-kernels stands alone")}}) {
        if (!parser.isSet(*option)) continue;
        if (parser.isSet(export_option) || parser.isSet(worksheet)) return bad(tr(alone));
        request.kind = kind;
        return request;
    }
    if (parser.isSet(zoom_option) && (parser.isSet(worksheet) || parser.isSet(export_option)))
        return bad(tr("--zoom goes with the windows, not with --export or --worksheet"));
    if (parser.isSet(worksheet) && parser.isSet(export_option))
        return bad(tr("--export and --worksheet go one at a time"));
    const bool sheet = parser.isSet(worksheet);
    const QCommandLineOption& asked = sheet ? worksheet : export_option;
    const WindowKind* kind = window_kind(parser.value(asked));
    const bool exporting_lab = kind && kind->options == WindowKind::Options::Lab;
    const bool exporting_canny = kind && kind->options == WindowKind::Options::Pipeline;
    if (parser.isSet(pixels) && !sheet) return bad(tr("--pixels goes with --worksheet"));
    if (parser.isSet(QStringLiteral("setup")) && parser.isSet(asked) && !exporting_lab &&
        !exporting_canny)
        return bad(
            tr("--setup goes with the lab or the pipeline: --lab, or --export or "
               "--worksheet of lab or canny"));
    if (request.fit && !exporting_lab && !exporting_canny)
        return bad(tr("--fit goes with --export or --worksheet of lab or canny"));
    request.setup = parser.value(QStringLiteral("setup"));
    if (!request.setup.isEmpty())
        request.opened_setup = exporting_canny ? setup_file::open_canny(request.setup)
                                               : setup_file::open(request.setup);
    request.save_setup = parser.value(QStringLiteral("save-setup"));
    if (parser.isSet(QStringLiteral("save-setup"))) {
        if (sheet || !(exporting_lab || exporting_canny))
            return bad(tr("--save-setup goes with --export lab or --export canny"));
        if (request.save_setup.isEmpty()) return bad(tr("--save-setup needs a file name"));
    }
    if (sheet) {
        // Each wrong value in one line of its own.
        request.usage_line = false;
        // A seed picks the sheet's pixels, and in the lab its noise too.
        if (parser.isSet(QStringLiteral("seed"))) {
            bool ok = false;
            request.seed = std::uint32_t(
                number_in(parser.value(QStringLiteral("seed")), 0, kernels::MaxSeed, &ok));
            if (!ok)
                return bad(tr("--seed takes a whole number from 0 to %1").arg(kernels::MaxSeed));
        }
        if (parser.isSet(pixels)) {
            bool ok = false;
            request.pixels = number_in(parser.value(pixels), practice::FewestExercises,
                                       practice::MostExercises, &ok);
            if (!ok) return bad(tr("--pixels takes a whole number from 1 to 24"));
        }
        if (parser.isSet(explain)) return bad(tr("--explain goes with --export"));
        if (request.out.isEmpty()) return bad(tr("--worksheet needs --out FILE.pdf"));
        request.usage_line = true;
    }
    if ((parser.isSet(sigma) || parser.isSet(low) || parser.isSet(high)) && !exporting_canny)
        return bad(tr("--sigma, --low and --high go with --export canny"));
    if (exporting_canny) {
        // Each value in one line of its own when it is wrong.
        request.usage_line = false;
        const auto whole = [&parser](const QCommandLineOption& option, int fallback, bool* ok) {
            if (!parser.isSet(option)) return fallback;
            return parser.value(option).toInt(ok);
        };
        bool ok = true;
        // The options over the setup file's values, as the lab's are over its file.
        if (request.opened_setup.canny) request.canny_setup = *request.opened_setup.canny;
        if (parser.isSet(sigma)) {
            const double s = parser.value(sigma).toDouble(&ok);
            if (!ok || !std::isfinite(s) || s < 0.5 - 1e-9 || s > 3.0 + 1e-9)
                return bad(tr("--sigma takes a number from 0.5 to 3.0, as in 1.4"));
            request.canny_setup.sigma_tenths = int(std::lround(s * 10));
        }
        request.canny_setup.low = whole(low, request.canny_setup.low, &ok);
        if (!ok) return bad(tr("--low takes a whole number from 1 to 1500"));
        request.canny_setup.high = whole(high, request.canny_setup.high, &ok);
        if (!ok) return bad(tr("--high takes a whole number from 1 to 1500"));
        // A setup file that cannot be used is told as the export begins, with its own status.
        const bool unusable = !request.setup.isEmpty() && !request.opened_setup.canny;
        if (const std::string fault = kernels::canny_fault(request.canny_setup);
            !fault.empty() && !unusable)
            return bad(QString::fromStdString(fault));
        request.usage_line = true;
    }
    bool lab_option_given = parser.isSet(direction) || parser.isSet(response);
    for (const LabOption& option : lab_options)
        lab_option_given |= std::string_view(option.name) != "setup" &&
                            std::string_view(option.name) != "save-setup" &&
                            !(sheet && std::string_view(option.name) == "seed") &&
                            parser.isSet(QLatin1String(option.name));
    if (lab_option_given && !exporting_lab)
        return bad(tr("the lab's options go with --export lab"));
    if (parser.isSet(asked)) {
        request.operation = parser.value(asked);
        if (!kind)
            return bad(tr("unknown operation “%1”; use one of %2")
                           .arg(request.operation, window_keys(QStringLiteral(", "))));
        // A wrong kernel or value is told in one line of its own.
        if (exporting_lab)
            if (const QString wrong = read_lab_options(parser, parser.isSet(direction),
                                                       parser.isSet(response), request);
                !wrong.isEmpty()) {
                request.usage_line = false;
                return bad(wrong);
            }
        // PANE:X,Y with a pane the kind's --explain takes.
        QStringList panes;
        for (const Role role : kind->explained) panes << role_key(role);
        // The whole value, to its last character: a newline after it is no part of a pixel.
        const QRegularExpression form(QRegularExpression::anchoredPattern(
            QStringLiteral("(%1):(\\d+),(\\d+)").arg(panes.join(QLatin1Char('|')))));
        for (const QString& wanted : parser.values(explain)) {
            const QRegularExpressionMatch match = form.match(wanted);
            if (!match.hasMatch()) return bad(explain_form(*kind));
            // A number too large to read is no pixel of any pane: -1 says so.
            bool x_read = false, y_read = false;
            const int x = match.captured(2).toInt(&x_read), y = match.captured(3).toInt(&y_read);
            request.explain.push_back({wanted, *role_named(match.captured(1).toStdString()),
                                       x_read ? x : -1, y_read ? y : -1});
        }
        request.kind = sheet ? Request::Worksheet : Request::Export;
        return request;
    }
    if (parser.isSet(out) || parser.isSet(explain))
        return bad(tr("--out and --explain need --export"));
    if (parser.isSet(canny) && (parser.isSet(lab) || !request.setup.isEmpty()))
        return bad(tr("--canny opens the edge pipeline; --lab and --setup go with the kernel lab"));
    request.lab = parser.isSet(lab) || !request.setup.isEmpty();
    request.canny = parser.isSet(canny);
    return request;
}

}  // namespace command_line

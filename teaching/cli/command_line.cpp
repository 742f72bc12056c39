/*
 * Turns the program's arguments into one request and answers it with text, picture files and an
 * exit status. The parser fills the request and settles its kind; the runner switches on that kind
 * and hands an export to a real operation window, which computes at no pace. Two smaller scans
 * read the raw argument list without the parser, to tell whether windows are wanted and in which
 * language. The status is 0 for success, 1 where a picture, a folder or the run fails, and 2 for a
 * usage error or a pixel that does not exist.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

#include "explanation.h"
#include "language.h"
#include "operation_window.h"
#include "patterns.h"
#include "picture_file.h"
#include "program_flow.h"
#include "runtime.h"
#include "runtime_error.h"
#include "saving.h"

namespace command_line {

namespace {

EDGELAB_DECLARE_TR("command_line")

QString usage() {
    return tr(
        "Usage: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] "
        "[--explain PANE:X,Y]...] | --list-pictures | --help | --version");
}

// Converts to the locale's encoding, which is what a terminal expects, and ends the line itself,
// so callers pass text without a newline.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int export_run(const Request& request) {
    // Dereferenced below without a check: the request must come from parse, which refuses an
    // operation that this lookup does not know.
    const OperationInfo* operation = operation_named(request.operation);
    const picture_file::Opened picture = request.picture.isEmpty()
                                             ? picture_file::Opened{patterns::photograph(), {}}
                                             : picture_file::open_named(request.picture);
    // Checked before the folder is made, so a picture that cannot be opened leaves no new folder
    // behind.
    if (picture.picture.isNull()) {
        print(stderr, picture.error);
        return 1;
    }
    const QString out = request.out.isEmpty() ? QStringLiteral(".") : request.out;
    if (!QDir().mkpath(out)) {
        print(stderr, tr("edgelab cannot write to the folder “%1”.").arg(out));
        return 1;
    }

    // The window itself does the work, at no pace, exactly as its Run button would.
    SetRowPace(std::chrono::microseconds::zero());
    int failed = 0;
    // Replaces the message box, which would wait for a click that nobody is there to give.
    // Dispatch calls this recorder with an error it catches, and the flag carries the failure back
    // here.
    SetErrorBox([&failed](const RuntimeError& error) {
        print(stderr, QStringLiteral("edgelab: run-time error %1: %2")
                          .arg(error.number())
                          .arg(QString::fromStdString(error.what())));
        failed = 1;
    });
    std::unique_ptr<OperationWindow> window(ProgramFlow::create(operation->operation));
    window->set_source(picture.picture);
    window->Show();
    window->run();
    // Leaves before anything is explained or saved, so a failed run writes no half-computed panes.
    if (failed) return failed;

    // Explanations come before the saving, so a pixel outside the window ends with status 2 and no
    // picture written. Those explained before it have already been printed.
    for (const Pixel& wanted : request.explain) {
        const auto explanation = explain(*window, wanted.pane, wanted.x, wanted.y);
        if (!explanation) {
            print(stderr, tr("edgelab: there is no pixel %1 in this window").arg(wanted.asked));
            print(stderr, usage());
            return 2;
        }
        print(stdout, to_json(*explanation));
    }
    // Every pane the window has, named by its role: source.png, gx.png, gy.png, g.png.
    for (const Role role : {Role::Source, Role::Gx, Role::Gy, Role::G}) {
        const PictureBox* pane = window->pane(role);
        // A window without this pane, such as the mean's without gx and gy, just writes fewer
        // files.
        if (!pane) continue;
        QString error;
        // An empty result means failure, with the reason in the error text. Panes saved in earlier
        // turns of the loop stay on disk.
        if (saving::write(pane->image(), QDir(out).filePath(role_key(role) + ".png"), &error)
                .isEmpty()) {
            print(stderr, error);
            return 1;
        }
    }
    window->Unload();
    return 0;
}

}  // namespace

// True where the arguments hold nothing but well-formed --picture and --lang options, an empty
// list included. The scan starts at index 0, so the list must come without the program's name,
// unlike the one parse takes.
bool wants_windows(const QStringList& arguments) {
    // A bad value is a usage error, which is answered without a display.
    const auto good = [](const QString& option, const QString& value) {
        return option == QLatin1String("--picture")
                   ? !value.isEmpty()
                   : value == QLatin1String("fa") || value == QLatin1String("en");
    };
    for (int i = 0; i < arguments.size(); ++i) {
        // Both spellings reduce to the bare name: "--lang=fa" and "--lang" each give "--lang".
        const QString option = arguments[i].section('=', 0, 0);
        if (option != QLatin1String("--picture") && option != QLatin1String("--lang")) return false;
        const bool inline_value = arguments[i].contains('=');
        if (!inline_value && i + 1 >= arguments.size()) return false;
        // Section 1 onwards keeps later equals signs, so "--picture=a=b.png" gives "a=b.png". In
        // the spaced form the increment steps over the value, so that it is not read as an option
        // in the next turn.
        if (!good(option, inline_value ? arguments[i].section('=', 1) : arguments[++i]))
            return false;
    }
    return true;
}

// The first --lang that has a value wins, returned as typed with no check that it is fa or en;
// empty where there is none.
QString language(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(QLatin1String("--lang="))) return arguments[i].section('=', 1);
    }
    return {};
}

// The list must begin with the program's name, which QCommandLineParser skips. The first problem
// found decides the error text, and the order of the checks below decides which option wins when
// several are given.
Request parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Watch classic edge filters and a mean filter work on a picture.\n"
           "With no option, the windows open on the built-in photograph."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption export_option(
        QStringLiteral("export"),
        tr("Compute OPERATION (%1) without a window and write source.png, gx.png, gy.png and "
           "g.png (the mean has no gx.png and gy.png).")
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
    parser.addOptions({export_option, picture, out, explain, list, language});

    Request request;
    // Marks the shared request as a usage error and returns a copy of it, so each check can leave
    // in one statement.
    const auto bad = [&request](const QString& why) {
        request.kind = Request::Usage;
        request.error = why;
        return request;
    };
    // parse reports errors and returns, where process would print and exit by itself; that leaves
    // the output and the status to run.
    if (!parser.parse(arguments)) return bad(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return bad(tr("unexpected argument “%1”").arg(parser.positionalArguments().constFirst()));
    request.language = parser.value(language);
    // Checked ahead of the kinds below, so a bad language is refused even beside --help.
    if (parser.isSet(language) && request.language != QLatin1String("fa") &&
        request.language != QLatin1String("en"))
        return bad(tr("--lang takes fa or en"));
    request.picture = parser.value(picture);
    request.out = parser.value(out);

    // Help comes before the other kinds: with both --help and --export, the help is shown and the
    // operation's name is not even looked at.
    if (parser.isSet(help)) {
        request.kind = Request::Help;
        request.help = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.kind = Request::Version;
        return request;
    }
    if (parser.isSet(list)) {
        if (parser.isSet(export_option)) return bad(tr("--list-pictures stands alone"));
        request.kind = Request::ListPictures;
        return request;
    }
    if (parser.isSet(export_option)) {
        request.operation = parser.value(export_option);
        if (!operation_named(request.operation))
            return bad(tr("unknown operation “%1”; use one of %2")
                           .arg(request.operation, operation_keys()));
        // Anchored at both ends and digits only, so "g:-1,5" and "source:1,2" are refused here.
        // Built once and reused by later calls.
        static const QRegularExpression form(QStringLiteral("^(gx|gy|g):(\\d+),(\\d+)$"));
        for (const QString& wanted : parser.values(explain)) {
            const QRegularExpressionMatch match = form.match(wanted);
            if (!match.hasMatch())
                return bad(tr("--explain takes PANE:X,Y with PANE gx, gy or g, as in g:113,40"));
            // A number too large to read is no pixel of any pane: -1 says so.
            bool x_read = false, y_read = false;
            const int x = match.captured(2).toInt(&x_read), y = match.captured(3).toInt(&y_read);
            // The role is dereferenced unchecked, which holds only while every pane name the
            // pattern admits is known to role_named. The text as typed goes along for the error
            // message.
            request.explain.push_back({wanted, *role_named(match.captured(1).toStdString()),
                                       x_read ? x : -1, y_read ? y : -1});
        }
        request.kind = Request::Export;
        return request;
    }
    // --picture is not refused here, as it also makes sense when the windows open.
    if (parser.isSet(out) || parser.isSet(explain))
        return bad(tr("--out and --explain need --export"));
    return request;
}

void quiet_qt() {
    // Drops Qt's own warnings and debug lines, so stderr carries the program's messages. A fatal
    // one is still written, because Qt aborts after it and the text tells why.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) std::fputs((message + '\n').toLocal8Bit().constData(), stderr);
    });
}

int run(const Request& request) {
    switch (request.kind) {
        // Nothing to answer: opening the windows is left to the caller.
        case Request::Windows:
            return 0;
        case Request::Help:
            std::fputs(request.help.toLocal8Bit().constData(), stdout);
            return 0;
        case Request::Version:
            print(stdout, QStringLiteral("edgelab %1").arg(QCoreApplication::applicationVersion()));
            return 0;
        case Request::ListPictures:
            // One line each, name and description parted by a tab. The name is not translated,
            // since it is what --picture takes back.
            for (const patterns::Pattern& pattern : patterns::all())
                print(stdout, QStringLiteral("%1\t%2").arg(
                                  QLatin1String(pattern.name),
                                  QCoreApplication::translate("patterns", pattern.description)));
            return 0;
        case Request::Usage:
            print(stderr, QStringLiteral("edgelab: %1").arg(request.error));
            print(stderr, usage());
            return 2;
        case Request::Export:
            return export_run(request);
    }
    // Reached only by a kind outside the cases above. The switch has no default, so a compiler can
    // warn when a new kind is left out.
    return 2;
}

}  // namespace command_line

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "request.h"

// The command line: a teacher's way to make a lesson's figures without opening a window, and the
// picture (and language) the windows start with.
namespace command_line {

// Whether these arguments (argv without the program's name) ask only for the windows, perhaps
// with a starting picture or language. Anything else is work done without a display.
bool wants_windows(const QStringList& arguments);

// Where arguments[*index] is one of Qt's own options for the windows (-platform, -style,
// -reverse …), its name, with *index moved past its value; none for any other argument.
std::optional<QString> qt_option(const QStringList& arguments, int* index);
// The first argument, as the system gives it, that is not UTF-8, with its other bytes shown as
// \xNN; edgelab's file names are text.
std::optional<QString> not_utf8(int argc, char** argv);

// The value of --lang, if given: the language must be known before any text is made.
QString language(const QStringList& arguments);
// The value of --zoom (1 … 3, or ZoomToFit for "fit"), 0 when not given or not one of those: the
// platform's scale must be set before the application object exists.
inline constexpr int ZoomToFit = -1;
int zoom(const QStringList& arguments);

// Every option as the help lists it, in its order: its name without dashes, its value's name
// (empty for none) and its help, in the language in use, and the values it takes where they are
// few ("zero", "nearest"; "gaussian:" for the first part of a value). What the manual is held
// equal to, and what the completion reads (the hidden --list-options prints it).
struct OptionHelp {
    QString name, value, help;
    QStringList choices;
    bool bare = false;  // its value may be left out
};
std::vector<OptionHelp> option_help();

// Reads the arguments as the application has them: the program first, Qt's own options taken
// out.
Request parse(const QStringList& arguments);

// Keeps Qt's own diagnostics off standard error, which carries edgelab's messages only. For the
// work done without a window, where a teacher's script reads what the program says.
void quiet_qt();

// Carries out a request that needs no window; returns the exit status (0 done, 1 a picture that
// cannot be opened or a file that cannot be written, 2 bad arguments, or a sheet asked of a picture
// that has nothing to ask about).
int run(const Request& request);

}  // namespace command_line

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "canny.h"
#include "kernel.h"
#include "pane_role.h"

// The command line: a teacher's way to make a lesson's figures without opening a window, and the
// picture (and language) the windows start with.
namespace command_line {

// Whether these arguments (argv without the program's name) ask only for the windows, perhaps
// with a starting picture or language. Anything else is work done without a display.
bool wants_windows(const QStringList& arguments);

// A pixel --explain asks for: PANE:X,Y as given, and read.
struct Pixel {
    QString asked;
    Role pane;
    int x, y;
};

struct Request {
    enum Kind {
        Windows,
        Export,
        Worksheet,
        ListPictures,
        ListKernels,
        Help,
        Version,
        Usage
    } kind = Windows;
    QString operation;  // for Export and Worksheet
    QString picture;    // a pattern's name or a file; empty: the photograph
    QString out;        // the folder to write to; for Worksheet, the PDF file
    std::vector<Pixel> explain;
    QString language;
    bool lab = false;                 // the windows open on the kernel lab
    bool canny = false;               // the windows open on the edge pipeline
    kernels::CannySetup canny_setup;  // for --export canny
    QString setup;                    // a lab setup file, for the lab or --export lab
    // For --export lab: the setup from the preset (textbook Sobel when none is named), with
    // every option given on the command line laid over it once the setup file is read.
    QString preset;
    std::function<void(kernels::Setup&)> lab_options;
    QString error;           // for Usage: what was wrong
    bool usage_line = true;  // for Usage: the usage follows the reason
    QString help;            // for Help
    int pixels = 6;          // for Worksheet: how many exercises
    std::uint32_t seed = 1;  // for Worksheet: which
};

// The value of --lang, if given: the language must be known before any text is made.
QString language(const QStringList& arguments);
// The value of --zoom (1 … 3), 0 when not given or not one of those: the platform's scale must be
// set before the application object exists.
int zoom(const QStringList& arguments);

// Reads the arguments as the application has them: the program first, Qt's own options taken
// out.
Request parse(const QStringList& arguments);

// Keeps Qt's own diagnostics off standard error, which carries edgelab's messages only. For the
// work done without a window, where a teacher's script reads what the program says.
void quiet_qt();

// Carries out a request that needs no window; returns the exit status (0 done, 1 a picture that
// cannot be opened or a file that cannot be written, 2 bad arguments).
int run(const Request& request);

}  // namespace command_line

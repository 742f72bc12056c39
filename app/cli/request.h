#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "canny.h"
#include "kernel.h"
#include "pane_role.h"
#include "setup_fields.h"
#include "setup_file.h"

// What the command line asks for, read once from its arguments.
namespace command_line {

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
        ListOperations,
        ListOptions,
        Help,
        Version,
        Usage
    } kind = Windows;
    QString operation;  // for Export and Worksheet
    QString picture;    // a pattern's name or a file; empty: the photograph
    QString out;        // the folder to write to; for Worksheet, the PDF file
    std::vector<Pixel> explain;
    QString language;
    QString window;    // the key of the kind the windows open on (--lab); empty: the designed flow
    bool fit = false;  // the lab and the pipeline on the 226 × 226 square, as the designed ones
    QString setup;     // a setup file: the lab's, or for --export canny the pipeline's
    // That file, read once as the arguments are: its setup, or the reason it cannot be used.
    setup_file::Opened opened_setup;
    QString save_setup;  // for --export lab and canny: where the setup they are made with goes
    // For --export lab: the setup from the preset (textbook Sobel when none is named), with
    // every option given on the command line laid over it once the setup file is read.
    QString preset;
    // The options given for the asked kind's setup, as changes of its schema's values.
    std::function<void(setup_fields::Values&)> setup_changes;
    // For --export or --worksheet of a kind whose setup is its fields: its setup file's values
    // (or the fresh ones) with every option laid over them.
    setup_fields::Values setup_values;
    QString error;           // for Usage: what was wrong
    bool usage_line = true;  // for Usage: the usage follows the reason
    QString help;            // for Help
    int pixels = 6;          // for Worksheet: how many exercises
    std::uint32_t seed = 1;  // for Worksheet: which
};

}  // namespace command_line

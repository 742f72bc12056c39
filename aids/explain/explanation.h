#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "pane_role.h"
#include "recorder.h"

class ExplainDoor;

// The road of one result pixel in words and numbers, taken from what the window's own pixel step
// noted while it computed it once more.
struct Explanation {
    using Channels = std::array<int, 3>;  // red, green, blue

    enum class State { Computed, NotYet, NeverDrawn };
    struct Input {
        Role pane;  // the source, or Gx and Gy for what G adds
        int x, y;
        Channels value;  // as the step read it: white for a cell outside
        bool outside;
        int weight;
        int from_x, from_y;               // where a border rule took the value from
        std::optional<double> real = {};  // the exact value, where the step compares reals
    };

    Role pane = Role::G;
    QString caption;    // the pane's, as the window shows it: "Gx"
    QString operation;  // the window's key: "sobel"
    int x = 0, y = 0;
    State state = State::Computed;
    std::optional<Channels> result;  // none when no pass draws the pixel
    std::vector<Input> inputs;
    bool grey = true;  // every input has equal channels, so one number a step says it all
    // One line a step; for a colour picture each line holds R, G and B.
    std::vector<Channels> numbers;              // the step's result per channel
    std::vector<std::array<QString, 3>> steps;  // the step's text per channel
    QStringList notes;                          // special cases, in plain words
    // Each step's kind and numbers, of the first channel: what a sheet states the rules from.
    std::vector<Recorder::Computation> computations;
    std::vector<Explanation> parts;  // for G: how its Gx and Gy came about
    int divisor = 1;                 // what the kernel's sum is divided by: 9 for the mean
    int border = -1;  // the kernel lab's border rule (kernels::Border); -1 for the design's
    int rule = -1;    // the border rule in force, the lab's or the pipeline's; -1 for the design's

    // This explanation, then each of its parts and theirs, depth first.
    void visit(const std::function<void(const Explanation&)>& each) const;
    // The pane its reads are best shown on: the source where any part reads it, else the pane
    // its first read is from (the magnitude a thinned pixel compares, an edge's own chain).
    Role read_pane() const;

    // The texts the panel shows, in order: notes, then the steps (channels side by side joined
    // by " · " with their letter when they differ).
    QStringList lines() const;
    // Those lines, then for G how its Gx and Gy came about, each under a heading.
    QStringList lines_with_parts() const;
};

// Explains the pixel (x, y) of a result pane of `window`; nullopt for the source pane, a role the
// window lacks, or a point outside the pane.
std::optional<Explanation> explain(ExplainDoor& window, Role role, int x, int y);

// One line of JSON: pane, x, y, result, inputs, steps, and the parts for G.
QString to_json(const Explanation& explanation);

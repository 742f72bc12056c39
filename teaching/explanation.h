#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class OperationWindow;
class PictureBox;

// The road of one result pixel in words and numbers, taken from what the window's own pixel step
// noted while it computed it once more.
struct Explanation {
    using Channels = std::array<int, 3>;  // red, green, blue

    enum class State { Computed, NotYet, NeverDrawn };
    struct Input {
        QString pane;  // "source", or "gx" / "gy" for what G adds
        int x, y;
        Channels value;  // as the step read it: white for a cell outside
        bool outside;
        int weight;
    };

    QString pane;       // "gx", "gy" or "g"
    QString operation;  // the operation's key
    int x = 0, y = 0;
    State state = State::Computed;
    std::optional<Channels> result;  // none when no pass draws the pixel
    std::vector<Input> inputs;
    bool grey = true;  // every input has equal channels, so one number a step says it all
    // One line a step; for a colour picture each line holds R, G and B.
    std::vector<Channels> numbers;              // the step's result per channel
    std::vector<std::array<QString, 3>> steps;  // the step's text per channel
    QStringList notes;                          // special cases, in plain words
    std::vector<Explanation> parts;             // for G: how its Gx and Gy came about

    // The texts the panel shows, in order: notes, then the steps (channels side by side joined
    // by " · " with their letter when they differ).
    QStringList lines() const;
};

// Explains the pixel (x, y) of a result pane of `window`; nullopt for the source pane or a point
// outside the pane.
std::optional<Explanation> explain(OperationWindow& window, const PictureBox& pane, int x, int y);

// One line of JSON: pane, x, y, result, inputs, steps, and the parts for G.
QString to_json(const Explanation& explanation);

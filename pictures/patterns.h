#pragma once

#include <QImage>
#include <QString>
#include <vector>

// The pictures edgelab has without a file: the photograph, and patterns made in code whose
// answers a learner can work out by hand. Every one is the size of the panes.
namespace patterns {

inline constexpr int Size = 226;

struct Pattern {
    const char* name;         // as the command line takes it
    const char* description;  // a short line, in English (translated where it is shown)
    QImage (*make)();
};

// The photograph first, then the patterns, in the order the menus list them.
const std::vector<Pattern>& all();

// The pattern of that name, or nullptr.
const Pattern* find(const QString& name);

// The photograph the program starts with, as the source panes show it.
QImage photograph();

}  // namespace patterns

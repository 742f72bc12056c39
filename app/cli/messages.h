#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

struct WindowKind;

// What the command line says, shared by the parser and the work it runs.
namespace command_line {

// The usage line, shown after a mistake in the arguments.
QString usage();
// "a, b or c" in the language in use.
QString listed(QStringList items);
// What a wrong --explain is told, made from the panes the kind explains.
QString explain_form(const WindowKind& kind);
// A message on one line to standard output or standard error.
void print(std::FILE* stream, const QString& text);

}  // namespace command_line

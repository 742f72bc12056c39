#pragma once

#include <QString>

class Results;

namespace command_line {
struct Request;

// What an export writes of panes computed with no window, whatever their kind: the lines of
// what the computation chose and each pixel --explain asks for, as JSON, on standard output,
// then every pane in `out` as one unit, named by its role (source.png, result.png …). Returns
// the exit status.
int write_export(const Request& request, Results& results, const QString& out);

}  // namespace command_line

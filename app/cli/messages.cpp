#include "messages.h"

#include <QStringList>

#include "language.h"
#include "pane_window.h"
#include "window_kinds.h"

namespace command_line {

namespace {

EDGELAB_DECLARE_TR("command_line")

}  // namespace

QString listed(QStringList items) {
    if (items.isEmpty()) return {};
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : tr("%1 or %2")
                                 .arg(items.join(language::persian() ? QStringLiteral("، ")
                                                                     : QStringLiteral(", ")),
                                      last);
}

QString usage() {
    // The kinds with a setup of their own, and the options that open their windows, which
    // are named by their keys.
    QStringList kinds, opening;
    for (const WindowKind& kind : window_kinds())
        if (kind.setup_schema) {
            kinds << QLatin1String(kind.key);
            if (kind.option) opening << QStringLiteral("--") + QLatin1String(kind.option);
        }
    return tr("Usage: edgelab [--export OPERATION [--picture FILE-OR-PATTERN] [--out DIR] "
              "[--explain PANE:X,Y]... [%1 options]] | --worksheet OPERATION [--picture "
              "FILE-OR-PATTERN] [--pixels N] [--seed S] [--lang fa|en] --out FILE.pdf | %2 | "
              "--list-pictures | --list-kernels | --help | --version")
        .arg(listed(kinds), opening.join(QStringLiteral(" | ")));
}

// What a wrong --explain is told, made from the panes the kind's row lists: the pipeline's
// stages, the others' panes.
QString explain_form(const WindowKind& kind) {
    QStringList panes;
    bool has_g = false;
    for (const Role role : kind.explained) {
        panes << role_key(role);
        has_g |= role == Role::G;
    }
    const QString example = has_g ? role_key(Role::G) : panes.last();
    return (kind.stages ? tr("--explain takes STAGE:X,Y with STAGE %1, as in %2:40,60")
                        : tr("--explain takes PANE:X,Y with PANE %1, as in %2:113,40"))
        .arg(listed(panes), example);
}

void print(std::FILE* stream, const QString& text) {
    // A message is one line: a value quoted in it with a line break of its own is shown escaped.
    QString line = text;
    if (stream == stderr)
        line.replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

}  // namespace command_line

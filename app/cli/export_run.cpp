#include "export_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <deque>
#include <memory>
#include <thread>

#include "command_line.h"
#include "explanation.h"
#include "language.h"
#include "messages.h"
#include "operation_window.h"
#include "panes.h"
#include "patterns.h"
#include "picture_file.h"
#include "presets.h"
#include "results.h"
#include "runtime.h"
#include "runtime_error.h"
#include "safe_file.h"
#include "saving.h"
#include "window_kinds.h"
#include "worksheet.h"

namespace command_line {

namespace {

EDGELAB_DECLARE_TR("command_line")

// The window that does the work, run to its end at no pace, exactly as its Run button would;
// none, with the exit status in `status`, where the request cannot be used.
std::unique_ptr<PaneWindow> finished_window(const Request& request, const QImage& picture,
                                            int* status) {
    std::unique_ptr<PaneWindow> window = window_kind(request.operation)->make(request, status);
    if (!window) return nullptr;
    window->set_source(picture);
    window->Show();
    window->run();
    return window;
}

// The pixels --explain asks for, as JSON lines, then every pane, named by its role: source.png,
// gx.png, gy.png, g.png …
int write_results(const Request& request, ExplainDoor& panes, const QString& out,
                  const std::vector<Role>& roles, const std::function<QImage(Role)>& image) {
    for (const Pixel& wanted : request.explain) {
        const auto explanation = explain(panes, wanted.pane, wanted.x, wanted.y);
        if (!explanation) {
            print(stderr, tr("edgelab: there is no pixel %1 in this window").arg(wanted.asked));
            if (const WindowKind* kind = window_kind(request.operation); !kind || !kind->stages)
                print(stderr, usage());
            return 2;
        }
        print(stdout, to_json(*explanation));
    }
    // Each file written on a thread of its own while the next pane is made: compressing a large
    // pane is most of an export's time. So that a very large colour picture's panes do not all
    // stand in memory at once, a pane waits for the oldest writers while those in hand hold more
    // than a budget. Every file is written aside first and the old run's are replaced only when
    // all the new ones are whole: an export is one unit.
    constexpr qsizetype InHand = qsizetype(512) << 20;
    std::vector<QString> errors(roles.size());
    std::vector<safe_file::Staged> staged(roles.size());
    std::deque<std::pair<std::thread, qsizetype>> writers;
    qsizetype in_hand = 0, last = 0;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        while (!writers.empty() && in_hand + last > InHand) {
            writers.front().first.join();
            in_hand -= writers.front().second;
            writers.pop_front();
        }
        QImage pane = image(roles[i]);
        last = pane.sizeInBytes();
        in_hand += last;
        writers.emplace_back(
            std::thread(
                [&out, &errors, &staged, i, role = roles[i]](QImage pane) {
                    saving::stage(std::move(pane),
                                  QDir(out).filePath(role_key(role) + QStringLiteral(".png")),
                                  &staged[i], &errors[i]);
                },
                std::move(pane)),
            last);
    }
    for (auto& [writer, bytes] : writers) writer.join();
    for (const QString& error : errors)
        if (!error.isEmpty()) {
            print(stderr, error + QLatin1Char(' ') +
                              tr("No file of an earlier export in “%1” was replaced.").arg(out));
            return 1;  // the staged files are removed as they go
        }
    QString reason;
    std::size_t failed = 0;
    if (!safe_file::commit_all(staged, &reason, &failed)) {
        QStringList replaced;
        for (std::size_t i = 0; i < failed; ++i) replaced << QFileInfo(staged[i].path()).fileName();
        print(stderr,
              tr("edgelab cannot save “%1”: %2; of this export only %3 replaced the "
                 "earlier files.")
                  .arg(QFileInfo(staged[failed].path()).fileName(), reason,
                       replaced.isEmpty() ? tr("none") : replaced.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}

// The bulk results as a sheet asks about them: a few pixels and the cells around them.
practice::Panes panes_of(Results& results) {
    return {results, results.title(), results.roles(),
            [&results](Role role, const QRect& part) { return results.image(role, part); },
            [&results](Role) { return results.background(); }};
}

}  // namespace

int write_export(const Request& request, Results& results, const QString& out) {
    for (const QString& line : results.chosen()) print(stdout, line);
    return write_results(request, results, out, results.roles(),
                         [&results](Role role) { return results.image(role); });
}

namespace {

int export_run(const Request& request) {
    // The picture asked for; else the one a setup was saved with; else the photograph.
    QString named = request.picture;
    if (named.isEmpty()) named = request.opened_setup.picture;
    const WindowKind* kind = window_kind(request.operation);
    // The designed windows work on their 226 × 226 square; the others on the whole picture,
    // which is then decoded once, with no square made beside it.
    const bool square = kind->operation || request.fit;
    picture_file::Opened picture =
        named.isEmpty() ? picture_file::Opened{patterns::photograph(), {}, patterns::photograph()}
                        : picture_file::open_named(named, square ? picture_file::Square::Made
                                                                 : picture_file::Square::Unneeded);
    if (picture.picture.isNull()) {
        print(stderr, picture.error);
        return 1;
    }
    const bool worksheet = request.kind == Request::Worksheet;
    const QString out = request.out.isEmpty() ? QStringLiteral(".") : request.out;
    if (!worksheet) {
        // A shared folder is refused before any work, and before a folder is made inside it.
        if (const QString why = safe_file::unsafe_folder(out); !why.isEmpty()) {
            print(stderr, QStringLiteral("edgelab: %1").arg(why));
            return 1;
        }
        if (!QDir().mkpath(out)) {
            print(stderr, tr("edgelab cannot write to the folder “%1”.").arg(out));
            return 1;
        }
    }

    SetRowPace(std::chrono::microseconds::zero());
    int failed = 0;
    // The setup first: a file that cannot be written is told before any work. A picture file is
    // recorded by its whole path, so that the setup opens on it from anywhere.
    if (!request.save_setup.isEmpty() &&
        !kind->save_setup(
            request,
            named.isEmpty() || patterns::find(named) ? named : QFileInfo(named).absoluteFilePath(),
            &failed))
        return failed;
    SetErrorBox([&failed](const RuntimeError& error) {
        print(stderr, QStringLiteral("edgelab: run-time error %1: %2")
                          .arg(error.number())
                          .arg(QString::fromStdString(error.what())));
        failed = 1;
    });
    // The windows beyond the design are computed straight from the arithmetic, once, with no
    // window: the same steps, the same pictures.
    const QImage& used = square ? picture.picture : picture.whole;
    if (!worksheet && kind->compute) {
        const std::unique_ptr<Results> results = kind->compute(request, used, &failed);
        if (!results) return failed;
        picture = {};  // the results hold what they show: a large picture's memory back now
        return write_export(request, *results, out);
    }

    if (worksheet) {
        // The windows beyond the design are asked about from what their export computes, with
        // no window drawn: a sheet reads a few pixels, not every pane a window would paint.
        std::unique_ptr<Results> results;
        std::unique_ptr<PaneWindow> window;
        if (kind->compute) {
            results = kind->compute(request, used, &failed);
            if (!results) return failed;
            picture = {};
        } else {
            window = finished_window(request, used, &failed);
            if (failed) return failed;
        }
        QString error, remark;
        const practice::Outcome outcome =
            practice::write_worksheet(results ? panes_of(*results) : practice::panes_of(*window),
                                      request.pixels, request.seed, request.out, &error, &remark);
        if (window) window->Unload();
        if (outcome != practice::Outcome::Written) {
            print(stderr, QStringLiteral("edgelab: %1").arg(language::without_embeddings(error)));
            // Nothing to ask is the request's to change, as a wrong option is; a file that
            // cannot be written is not.
            if (outcome == practice::Outcome::NotWritten) return 1;
            print(stderr, usage());
            return 2;
        }
        // Written all the same: the teacher learns why its answers look alike, or are few.
        if (!remark.isEmpty())
            print(stdout,
                  QStringLiteral("%1: %2").arg(request.out, language::without_embeddings(remark)));
        return 0;
    }

    const std::unique_ptr<PaneWindow> window = finished_window(request, used, &failed);
    if (failed) return failed;
    const int status = write_results(request, *window, out, window->roles(),
                                     [&window](Role role) { return window->pane(role)->image(); });
    window->Unload();
    return status;
}

}  // namespace

void quiet_qt() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) std::fputs((message + '\n').toLocal8Bit().constData(), stderr);
    });
}

int run(const Request& request) {
    switch (request.kind) {
        case Request::Windows:
            return 0;
        case Request::Help:
            std::fputs(request.help.toLocal8Bit().constData(), stdout);
            return 0;
        case Request::Version:
            print(stdout, QStringLiteral("edgelab %1").arg(QCoreApplication::applicationVersion()));
            return 0;
        case Request::ListPictures:
            for (const patterns::Pattern& pattern : patterns::all())
                print(stdout, QStringLiteral("%1\t%2").arg(
                                  QLatin1String(pattern.name),
                                  QCoreApplication::translate("patterns", pattern.description)));
            return 0;
        case Request::ListOperations:
            // From the one table of window kinds, as the completion asks for them.
            for (const WindowKind& kind : window_kinds())
                print(stdout, QStringLiteral("%1\t%2").arg(
                                  QLatin1String(kind.key),
                                  QCoreApplication::translate("operations", kind.title)));
            return 0;
        case Request::ListOptions:
            // A value left out where the option may stand alone (--zero-crossings): none.
            for (const OptionHelp& option : option_help())
                print(stdout, QStringLiteral("--%1\t%2\t%3")
                                  .arg(option.name, option.bare ? QString() : option.value,
                                       option.choices.join(QLatin1Char(' '))));
            return 0;
        case Request::ListKernels:
            for (const kernels::Preset& preset : kernels::presets())
                print(stdout, QStringLiteral("%1\t%2").arg(
                                  QLatin1String(preset.name),
                                  QCoreApplication::translate("kernels", preset.description)));
            return 0;
        case Request::Usage:
            print(stderr, QStringLiteral("edgelab: %1").arg(request.error));
            if (request.usage_line) print(stderr, usage());
            return 2;
        case Request::Export:
        case Request::Worksheet:
            return export_run(request);
    }
    return 2;
}

}  // namespace command_line

#include "teacher.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "dialogs.h"
#include "explain_aids.h"
#include "help.h"
#include "operation_window.h"
#include "operations.h"
#include "patterns.h"
#include "picture_aids.h"
#include "picture_file.h"
#include "playback_aids.h"
#include "program_flow.h"
#include "saving.h"

Teacher::Teacher(ProgramFlow& flow, Dialogs& dialogs) : dialogs_(dialogs) {
    connect(&flow, &ProgramFlow::opened, this, &Teacher::attach);
    connect(&current_, &CurrentPicture::changed, this, [this] {
        if (window_) window_->set_source(current_.picture());
    });
}

Teacher::~Teacher() = default;

void Teacher::attach(OperationWindow* window) {
    window_ = window;
    // A window opened on the photograph keeps the picture its layout gave it.
    if (!current_.is_builtin()) window->set_source(current_.picture());
    new PictureAids(*this, *window);
    new ExplainAids(*window);
    help::attach(*window);
    new PlaybackAids(*window);
    emit attached(window);
}

QString Teacher::take_file(const QString& path) {
    const picture_file::Opened opened = picture_file::open(path);
    if (opened.picture.isNull()) return opened.error;
    current_.set(opened.picture, QFileInfo(path).fileName());
    return {};
}

bool Teacher::open(const QString& path) {
    const QString error = take_file(path);
    if (!error.isEmpty()) dialogs_.error(window_, error);
    return error.isEmpty();
}

void Teacher::open_dialog() {
    const QString path = dialogs_.open_file(window_, picture_file::dialog_filter());
    if (!path.isEmpty()) open(path);
}

QString Teacher::start_with(const QString& name) {
    if (const patterns::Pattern* pattern = patterns::find(name)) {
        use(*pattern);
        return {};
    }
    return take_file(name);
}

void Teacher::use(const patterns::Pattern& pattern) {
    if (pattern.make == patterns::photograph)
        current_.reset();
    else
        current_.set(pattern.make(), QLatin1String(pattern.name));
}

void Teacher::save_pane(const PictureBox& pane) {
    if (!window_) return;
    const QString suggested =
        QStringLiteral("%1-%2.png")
            .arg(QLatin1String(operations::of(*window_).key), PictureAids::role(*window_, pane));
    const QString path = dialogs_.save_file(window_, suggested, saving::dialog_filter());
    if (path.isEmpty()) return;
    QString error;
    if (saving::write(pane.image(), path, &error).isEmpty()) dialogs_.error(window_, error);
}

void Teacher::save_sheet() {
    if (!window_) return;
    const auto& operation = operations::of(*window_);
    const QString suggested = QStringLiteral("%1-all.png").arg(QLatin1String(operation.key));
    const QString path = dialogs_.save_file(window_, suggested, saving::dialog_filter());
    if (path.isEmpty()) return;
    const QString title = QStringLiteral("%1 · %2").arg(
        QCoreApplication::translate("operations", operation.title), current_.name());
    QString error;
    if (saving::write(saving::sheet(*window_, title), path, &error).isEmpty())
        dialogs_.error(window_, error);
}

void Teacher::copy_pane(const PictureBox& pane) {
    QGuiApplication::clipboard()->setImage(pane.image());
}

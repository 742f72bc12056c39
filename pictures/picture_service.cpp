/*
 * Keeps the current picture and hands it to the attached window. Files and patterns both end up in
 * current_, whose changed signal passes the square and the whole picture on to the window's panes.
 * Saving and copying go the other way and take the image from a pane or the window. Questions and
 * messages to the user go through Dialogs, with window_ as the window they belong to.
 */
#include "picture_service.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "dialogs.h"
#include "pane_window.h"
#include "patterns.h"
#include "picture_box.h"
#include "picture_file.h"
#include "saving.h"

PictureService::PictureService(Dialogs& dialogs) : dialogs_(dialogs) {
    // Without a window the change simply stays in current_, and attach() delivers it later.
    connect(&current_, &CurrentPicture::changed, this, [this] {
        if (window_) window_->set_sources(current_.picture(), current_.whole());
    });
}

PictureService::~PictureService() = default;

PaneWindow* PictureService::window() const {
    return window_;
}

// Only the window attached last receives later pictures, since a single pointer is kept.
void PictureService::attach(PaneWindow& window) {
    window_ = &window;
    // A window opened on the photograph keeps the picture its layout gave it.
    if (!current_.is_builtin()) window.set_sources(current_.picture(), current_.whole());
}

// Returns an empty string on success, else the reason. On failure current_ is left untouched, so
// the panes keep the picture they had.
QString PictureService::take_file(const QString& path) {
    const picture_file::Opened opened = picture_file::open(path);
    if (opened.picture.isNull()) return opened.error;
    current_.set(opened.picture, QFileInfo(path).fileName(), QFileInfo(path).absoluteFilePath(),
                 opened.whole);
    return {};
}

bool PictureService::open(const QString& path) {
    const QString error = take_file(path);
    if (!error.isEmpty()) dialogs_.error(window_, error);
    return error.isEmpty();
}

void PictureService::open_dialog() {
    const QString path =
        dialogs_.open_file(window_, QCoreApplication::translate("Dialogs", "Open a picture"),
                           picture_file::dialog_filter());
    // An empty path means the dialog was cancelled. The result of open() can be dropped because it
    // has already shown any error.
    if (!path.isEmpty()) open(path);
}

// A pattern's name wins over a file of the same name. The error is returned, not shown, which
// leaves the caller to report it.
QString PictureService::start_with(const QString& name) {
    if (const patterns::Pattern* pattern = patterns::find(name)) {
        use(*pattern);
        return {};
    }
    return take_file(name);
}

void PictureService::use(const patterns::Pattern& pattern) {
    // The photograph is recognised by its make function, not by its name, so an entry with another
    // function would not take the reset() path.
    if (pattern.make == patterns::photograph)
        current_.reset();
    else
        current_.set(pattern.make(), QLatin1String(pattern.name));
}

void PictureService::save_pane(const PictureBox& pane) {
    if (!window_) return;
    const auto role = window_->role_of(pane);
    if (!role) return;
    // A window key "a" and a role key "b" suggest "a-b.png".
    const QString suggested =
        QStringLiteral("%1-%2.png").arg(QLatin1String(window_->key()), role_key(*role));
    const QString path =
        dialogs_.save_file(window_,
                           QCoreApplication::translate("Dialogs", "Save the picture of %1")
                               .arg(window_->caption(*role)),
                           suggested, saving::dialog_filter());
    if (path.isEmpty()) return;
    QString error;
    // write() returns the name it saved under, or an empty string with the reason in `error`. The
    // message shows that returned name, not the path chosen in the dialog.
    const QString written = saving::write(pane.image(), path, &error);
    if (written.isEmpty())
        dialogs_.error(window_, error);
    else
        dialogs_.tell(window_, QCoreApplication::translate("Dialogs", "Saved %1").arg(written));
}

void PictureService::save_sheet() {
    if (!window_) return;
    const QString suggested = QStringLiteral("%1-all.png").arg(QLatin1String(window_->key()));
    const QString path = dialogs_.save_file(
        window_, QCoreApplication::translate("Dialogs", "Save all panes as one sheet"), suggested,
        saving::dialog_filter());
    if (path.isEmpty()) return;
    const QString title = QStringLiteral("%1 · %2").arg(
        QCoreApplication::translate("operations", window_->title()), current_.name());
    QString error;
    // The sheet is drawn only once a path is chosen, so cancelling costs no drawing.
    const QString written = saving::write(saving::sheet(*window_, title), path, &error);
    if (written.isEmpty())
        dialogs_.error(window_, error);
    else
        dialogs_.tell(window_, QCoreApplication::translate("Dialogs", "Saved %1").arg(written));
}

// Needs no attached window and no role, unlike save_pane(), because no file name has to be
// suggested.
void PictureService::copy_pane(const PictureBox& pane) {
    QGuiApplication::clipboard()->setImage(pane.image());
}

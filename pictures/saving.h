#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "safe_file.h"

class PaneWindow;

// Results out: one pane's pixels as a file, or the whole window as one sheet.
namespace saving {

// Writes `image` to `path` as PNG, BMP or JPEG, chosen by the file's suffix (no suffix: PNG,
// added to the name). The file is written aside and moved into place only when whole, so a failed
// write leaves an existing file as it was. Returns the path written, or sets `error`. The picture
// is taken by value: one moved in is let go of as soon as it is encoded.
QString write(QImage image, QString path, QString* error);
// The same in two steps, for a set of files that replace their old ones together: the picture
// encoded and written aside, to be moved into place by the caller's safe_file::commit_all.
bool stage(QImage image, QString path, safe_file::Staged* staged, QString* error);
// The file's bytes by the rule above; `path` gains ".png" where it has no suffix.
std::optional<QByteArray> encode(QImage image, QString* path, QString* error);
// Why a file written to `path` must not replace what is there (a folder, a device, a pipe), in
// words; empty where nothing is there, or an ordinary file or a link (replaced itself) is.
QString not_replaceable(const QString& path);

// The window's panes with their captions, two a row in their on-screen order, under a title
// line.
QImage sheet(const PaneWindow& window, const QString& title);

// The filters a save dialog offers, PNG first.
QString dialog_filter();

}  // namespace saving

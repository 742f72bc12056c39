#pragma once

#include <QImage>
#include <QString>

class PaneWindow;

// Results out: one pane's pixels as a file, or the whole window as one sheet.
namespace saving {

// Writes `image` to `path` as PNG, BMP or JPEG, chosen by the file's suffix (no suffix: PNG,
// added to the name). The file is written aside and moved into place only when whole, so a failed
// write leaves an existing file as it was. Returns the path written, or sets `error`.
QString write(const QImage& image, QString path, QString* error);
// Why a file written to `path` must not replace what is there (a folder, a device, a pipe, a
// link that leads nowhere), in words; empty where nothing is there or an ordinary file is.
QString not_replaceable(const QString& path);

// The window's panes with their captions, two a row in their on-screen order, under a title
// line.
QImage sheet(const PaneWindow& window, const QString& title);

// The filters a save dialog offers, PNG first.
QString dialog_filter();

}  // namespace saving

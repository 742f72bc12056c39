#include "saving.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "language.h"
#include "pane_window.h"
#include "picture_box.h"
#include "png_deflate.h"

namespace saving {

namespace {

EDGELAB_DECLARE_TR("saving")

// Why a file could not be saved, naming it.
QString cannot_save(const QString& path, const QString& reason) {
    return tr("edgelab cannot save “%1”: %2.").arg(QFileInfo(path).fileName(), reason);
}

// What is said where zlib could not compress a picture: its memory gone.
QString not_compressed() {
    return tr("there was not enough memory to compress it");
}

QByteArray format_for(const QString& suffix) {
    const QString s = suffix.toLower();
    if (s == QLatin1String("png")) return "png";
    if (s == QLatin1String("bmp")) return "bmp";
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg")) return "jpeg";
    return {};
}

struct Placed {
    const PictureBox* pane;
    QString caption;
};

}  // namespace

QString not_replaceable(const QString& path) {
    // A link is replaced itself by the rename, never followed: only what lies at the name counts.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists() || info.isFile()) return {};
    if (info.isDir()) return tr("it is a folder");
    return tr("it is not an ordinary file");
}

namespace {

// The format `path` is written in ("png" where it has no suffix, which it then gains), the picture
// made one channel where it is grey; empty, with the error, for a suffix edgelab does not write.
QByteArray prepare(QImage* image, QString* path, QString* error) {
    if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".png");
    const QByteArray format = format_for(QFileInfo(*path).suffix());
    if (format.isEmpty()) {
        *error = tr("edgelab cannot save “%1”: it saves PNG, BMP and JPEG pictures (name the file "
                    ".png, .bmp or .jpg).")
                     .arg(QFileInfo(*path).fileName());
        return {};
    }
    // A grey pane as one channel: a third of the bytes to compress and to store.
    if (format != "bmp" && image->format() != QImage::Format_Grayscale8 &&
        !image->hasAlphaChannel() && image->allGray())
        *image = image->convertToFormat(QImage::Format_Grayscale8);
    return format;
}

// A PNG on every core, one fixed filter for every row; only pictures deeper than 8 bits a channel
// go through Qt's writer.
bool own_png(const QByteArray& format, const QImage& image) {
    return format == "png" && png_deflate::takes(image);
}

// Encoded in memory by Qt's writer, where a write cannot fail half-way: the file is written whole
// after.
std::optional<QByteArray> qt_encoded(const QImage& image, const QByteArray& format,
                                     const QString& path, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpeg") writer.setQuality(95);
    // zlib's fastest level: a 12-megapixel pane in a fraction of the time, a little larger.
    if (format == "png") writer.setQuality(85);
    if (!writer.write(image)) {
        *error = cannot_save(path, writer.errorString());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<QByteArray> encode(QImage image, QString* path, QString* error) {
    const QByteArray format = prepare(&image, path, error);
    if (format.isEmpty()) return std::nullopt;
    // The picture is handed over, so that a pane the caller has let go of is freed as soon as its
    // rows are read.
    if (own_png(format, image)) {
        std::optional<QByteArray> png = png_deflate::encode(std::move(image));
        if (!png) *error = cannot_save(*path, not_compressed());
        return png;
    }
    return qt_encoded(image, format, *path, error);
}

bool stage(QImage image, QString path, safe_file::Staged* staged, QString* error) {
    const QByteArray format = prepare(&image, &path, error);
    if (format.isEmpty()) return false;
    QString reason;
    if (own_png(format, image)) {
        // Written aside as its bands are deflated, in order: no more of the file is held than the
        // bands finished ahead of the next, and the pane goes once its rows are read.
        const auto append = [staged, &reason](const char* data, qsizetype size) {
            return staged->append(data, size, &reason);
        };
        if (staged->begin(path, &reason) && png_deflate::write(std::move(image), append) &&
            staged->finish(&reason))
            return true;
        staged->discard();
        // The file took every byte; the picture could not be compressed (zlib, or its memory).
        if (reason.isEmpty()) reason = not_compressed();
    } else {
        const std::optional<QByteArray> bytes = qt_encoded(image, format, path, error);
        if (!bytes) return false;
        if (staged->write(path, *bytes, &reason)) return true;
    }
    *error = cannot_save(path, reason);
    return false;
}

QString write(QImage image, QString path, QString* error) {
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    safe_file::Staged staged;
    if (!stage(std::move(image), path, &staged, error)) return {};
    if (QString reason; !staged.commit(&reason)) {
        *error = tr("edgelab cannot save “%1”: %2. Any earlier file of that name is unchanged.")
                     .arg(QFileInfo(path).fileName(), reason);
        return {};
    }
    return path;
}

QImage sheet(const PaneWindow& window, const QString& title) {
    // Each pane with the caption the window puts above it, row by row as the window shows them.
    std::vector<Placed> placed;
    for (const Role role : window.roles())
        placed.push_back({window.pane(role), window.caption(role)});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        const QPoint p = a.pane->pos(), q = b.pane->pos();
        return std::pair(p.y(), p.x()) < std::pair(q.y(), q.x());
    });

    const QFont font = QFont(QStringLiteral("DejaVu Sans"), 11);
    const QFontMetrics metrics(font);
    constexpr int Margin = 16, Cell = 226, Gap = 16;
    const int line = metrics.height() + 6;
    const int width = 2 * Margin + 2 * Cell + Gap;
    const int rows = int(placed.size() + 1) / 2;
    const int height = Margin + line + rows * (line + Cell + Gap) - Gap + Margin;

    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(Margin, Margin, width - 2 * Margin, line), Qt::AlignLeft, title);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const int left = Margin + int(i % 2) * (Cell + Gap);
        const int top = Margin + line + int(i / 2) * (line + Cell + Gap);
        painter.drawText(QRect(left, top, Cell, line), Qt::AlignHCenter | Qt::AlignTop,
                         placed[i].caption);
        painter.drawImage(left, top + line, placed[i].pane->image());
    }
    return result;
}

QString dialog_filter() {
    return tr("PNG picture (*.png)") + QStringLiteral(";;") + tr("BMP picture (*.bmp)") +
           QStringLiteral(";;") + tr("JPEG picture (*.jpg *.jpeg)");
}

}  // namespace saving

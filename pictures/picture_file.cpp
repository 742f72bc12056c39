#include "picture_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "language.h"
#include "patterns.h"

namespace picture_file {

namespace {

constexpr int Side = patterns::Size;
// Room for the largest picture taken, decoded at 16 bits a channel (8 bytes a pixel).
constexpr int AllocationLimitMb = int(MaxPixels * 8 / (1024 * 1024)) + 16;

EDGELAB_DECLARE_TR("picture_file")

Opened refused(const QString& path, const QString& reason) {
    return {
        {},
        tr("edgelab cannot open “%1”: %2.")
            .arg(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName(), reason)};
}

// A JPEG decoder fills a cut-off file with grey and calls it a warning; the missing end marker
// near the end of the file tells such a file from a whole one.
bool ends_early(const QString& path, const QByteArray& format) {
    if (format != "jpeg" && format != "jpg") return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 2) return true;
    file.seek(std::max<qint64>(0, file.size() - 4096));
    return !file.readAll().contains("\xFF\xD9");
}

}  // namespace

QString readable_formats() {
    // Each format once, by the name people know it by: jpg and jpeg are one format.
    QStringList names;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString name = format == "jpg"   ? QStringLiteral("JPEG")
                             : format == "tif" ? QStringLiteral("TIFF")
                                               : QString::fromLatin1(format).toUpper();
        if (!names.contains(name)) names << name;
    }
    names.sort();
    return names.join(QStringLiteral(", "));
}

QImage fit(const QImage& image) {
    if (image.isNull()) return {};
    const int side = std::min(image.width(), image.height());
    QImage square = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    if (side != Side)
        square = square.scaled(Side, Side, Qt::IgnoreAspectRatio,
                               side > Side ? Qt::SmoothTransformation : Qt::FastTransformation);
    QImage result(Side, Side, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, square.convertToFormat(QImage::Format_ARGB32));
    return result;
}

QImage whole(const QImage& image) {
    if (image.isNull()) return {};
    QImage flat = image;
    if (image.hasAlphaChannel()) {
        flat = QImage(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // A grey picture in a quarter of the memory.
    if (flat.format() == QImage::Format_Grayscale8) return flat;
    return flat.allGray() ? flat.convertToFormat(QImage::Format_Grayscale8)
                          : flat.convertToFormat(QImage::Format_RGB32);
}

Opened open(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return refused(path, tr("there is no such file"));
    if (info.isDir()) return refused(path, tr("it is a folder, not a picture"));
    if (!info.isFile()) return refused(path, tr("it is not an ordinary file"));
    if (!info.isReadable()) return refused(path, tr("you are not allowed to read it"));
    if (info.size() == 0) return refused(path, tr("the file is empty"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(path, tr("you are not allowed to read it"));
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);  // EXIF orientation
    reader.setAllocationLimit(AllocationLimitMb);
    if (!reader.canRead())
        return refused(
            path,
            tr("it is not a picture in any format edgelab reads (%1)").arg(readable_formats()));
    const QByteArray format = reader.format();

    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return refused(path,
                       tr("the picture is %1 × %2 pixels, and edgelab opens pictures of up "
                          "to %3 megapixels")
                           .arg(language::number(size.width()), language::number(size.height()),
                                language::number(int(MaxPixels / 1'000'000))));
    const QImage image = reader.read();
    if (image.isNull())
        return refused(path,
                       tr("the picture is damaged or incomplete (%1)").arg(reader.errorString()));
    if (ends_early(path, format))
        return refused(path, tr("the picture is incomplete: the file ends early"));

    // The designed windows' square as they have always had it: where the format can, decoded
    // straight at about the size the pane needs, then fitted.
    QImage small;
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        std::min(size.width(), size.height()) > 2 * Side) {
        QFile again(path);
        if (again.open(QIODevice::ReadOnly)) {
            QImageReader scaled(&again, format);
            scaled.setAutoTransform(true);
            scaled.setAllocationLimit(AllocationLimitMb);
            const double scale = 2.0 * Side / std::min(size.width(), size.height());
            scaled.setScaledSize(QSize(std::max(1, int(size.width() * scale + 0.5)),
                                       std::max(1, int(size.height() * scale + 0.5))));
            small = scaled.read();
        }
    }
    return {fit(small.isNull() ? image : small), {}, whole(image)};
}

Opened open_named(const QString& name) {
    if (const patterns::Pattern* pattern = patterns::find(name)) {
        const QImage made = pattern->make();
        return {made, {}, made};
    }
    return open(name);
}

QString dialog_filter() {
    QStringList patterns_;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns_ << QStringLiteral("*.") + QString::fromLatin1(format);
    return tr("Pictures (%1)").arg(patterns_.join(' ')) + QStringLiteral(";;") +
           tr("All files (*)");
}

}  // namespace picture_file

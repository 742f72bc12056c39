#include "picture_file.h"

#include <sys/stat.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "deep_png.h"
#include "hushed.h"
#include "language.h"
#include "patterns.h"
#include "picture_ends.h"
#include "svg_content.h"

namespace picture_file {

namespace {

constexpr int Side = patterns::Size;
// From this many pixels a PNG of 16 bits a channel is read at 8 (smaller ones as they always were).
constexpr qint64 DeepFrom = 16'000'000;
// Room for the largest picture taken, decoded at 16 bits a channel (8 bytes a pixel).
constexpr int AllocationLimitMb = int(MaxPixels * 8 / (1024 * 1024)) + 16;

EDGELAB_DECLARE_TR("picture_file")

Opened refused(const QString& path, const QString& reason) {
    return {
        {},
        tr("edgelab cannot open “%1”: %2.")
            .arg(QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName(), reason),
        {}};
}

std::uint32_t little_endian(const QByteArray& bytes, int at) {
    if (at < 0 || at + 4 > bytes.size()) return 0;
    const auto byte = [&](int i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// A gzip file (an .svgz) says at its end how large it expands: one that would expand past any
// picture edgelab reads is refused before it is expanded.
bool expands_too_far(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.peek(2).startsWith("\x1F\x8B")) return false;
    file.seek(std::max<qint64>(0, file.size() - 4));
    return little_endian(file.read(4), 0) > ExpandedLimit;
}

QString expands_past_the_limit() {
    return tr("it would expand to more than %1 MB, more than any picture edgelab reads")
        .arg(language::number(int(ExpandedLimit / 1'000'000)));
}

// A path that cannot be followed to its end because a folder on it may not be entered is not
// a missing file: stat says which it is.
QString why_missing(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == EACCES)
        return tr("permission denied: a folder on the way to it cannot be entered");
    return tr("there is no such file");
}

QString why_refused(const svg_content::Cleaned& svg) {
    switch (svg.refusal) {
        case svg_content::Refusal::None:
            break;
        case svg_content::Refusal::Damaged:
            return tr("the picture is damaged or incomplete (%1)").arg(svg.detail);
        case svg_content::Refusal::TooLong:
            return expands_past_the_limit();
        case svg_content::Refusal::ImageTooLarge:
            return tr("the pictures inside it come to more than %1 megapixels, and edgelab opens "
                      "pictures of up to %1 megapixels")
                .arg(language::number(int(MaxPixels / 1'000'000)));
        case svg_content::Refusal::ImageDamaged:
            return tr("a picture inside it is damaged or incomplete");
        case svg_content::Refusal::TooDeep:
            return tr("it holds SVG pictures inside SVG pictures more than %1 levels deep")
                .arg(language::number(svg_content::Levels));
    }
    return {};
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
    // The centred square seen in place, not copied: a large picture is not made twice.
    const int left = (image.width() - side) / 2, top = (image.height() - side) / 2;
    QImage square(image.constBits() + qsizetype(top) * image.bytesPerLine() +
                      qsizetype(left) * image.depth() / 8,
                  side, side, image.bytesPerLine(), image.format());
    if (image.format() == QImage::Format_Indexed8) square.setColorTable(image.colorTable());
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

QImage whole(QImage image) {
    if (image.isNull()) return {};
    // Transparency laid on white by the painter, as the designed square has it, a row at a time
    // where the picture stands (converted in place wherever Qt can): a large picture is not made
    // twice.
    if (image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_ARGB32_Premultiplied);  // the form the painter blends
        QImage white(image.width(), 1, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            white.fill(Qt::white);
            {
                QPainter painter(&white);
                painter.drawImage(
                    0, 0, QImage(row, image.width(), 1, image.bytesPerLine(), image.format()));
            }
            std::memcpy(row, white.constBits(), std::size_t(image.width()) * 4);
        }
        image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    // A grey picture in a quarter of the memory.
    if (image.format() != QImage::Format_Grayscale8)
        image.convertTo(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    return image;
}

Opened open(const QString& path, Square wanted) {
    const QFileInfo info(path);
    if (!info.exists()) return refused(path, why_missing(path));
    if (info.isDir()) return refused(path, tr("it is a folder, not a picture"));
    if (!info.isFile()) return refused(path, tr("it is not an ordinary file"));
    if (!info.isReadable()) return refused(path, tr("you are not allowed to read it"));
    if (info.size() == 0) return refused(path, tr("the file is empty"));

    if (expands_too_far(path)) return refused(path, expands_past_the_limit());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(path, tr("you are not allowed to read it"));
    const Hushed hushed(info.fileName());
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);  // EXIF orientation
    reader.setAllocationLimit(AllocationLimitMb);
    if (!reader.canRead())
        return refused(
            path,
            tr("it is not a picture in any format edgelab reads (%1)").arg(readable_formats()));
    const QByteArray format = reader.format();
    // The file as it stands on disk, not a copy of it, for the checks of its ends.
    const uchar* mapped = file.map(0, file.size());
    if (!mapped) return refused(path, tr("you are not allowed to read it"));
    const QByteArrayView bytes(mapped, file.size());

    // An SVG picture is read from its own content only, cleaned, never from the file.
    const bool svg = format == "svg" || format == "svgz";
    QByteArray own;
    QBuffer own_buffer;
    if (svg) {
        if (bytes.size() > qsizetype(ExpandedLimit)) return refused(path, expands_past_the_limit());
        const svg_content::Cleaned cleaned =
            svg_content::cleaned(QByteArray::fromRawData(bytes.data(), bytes.size()), MaxPixels);
        if (cleaned.refusal != svg_content::Refusal::None)
            return refused(path, why_refused(cleaned));
        own = cleaned.svg;
        own_buffer.setData(own);
        own_buffer.open(QIODevice::ReadOnly);
        reader.setDecideFormatFromContent(false);
        reader.setDevice(&own_buffer);
        reader.setFormat("svg");
    }
    // Some decoders must never see a file that ends early; the others are checked after
    // decoding, so that their own reasons come first.
    const bool ends_early = !svg && picture_ends::ends_early(bytes, format);
    if (ends_early && picture_ends::checked_before_decoding(format))
        return refused(path, tr("the picture is incomplete: the file ends early"));

    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels)
        return refused(path,
                       tr("the picture is %1 × %2 pixels, and edgelab opens pictures of up "
                          "to %3 megapixels")
                           .arg(language::number(size.width()), language::number(size.height()),
                                language::number(int(MaxPixels / 1'000'000))));
    // A large picture of 16 bits a channel is read at 8: at 16 it would stand in memory twice.
    const bool deep = qint64(size.width()) * size.height() > DeepFrom && format == "png" &&
                      deep_png::is_deep(path);
    QImage image = deep ? deep_png::read(path) : reader.read();
    if (image.isNull())
        return refused(path,
                       tr("the picture is damaged or incomplete (%1)").arg(reader.errorString()));
    if (ends_early) return refused(path, tr("the picture is incomplete: the file ends early"));

    if (wanted == Square::Unneeded) {
        QImage all = whole(std::move(image));
        return {all, {}, all};
    }
    // The designed windows' square as they have always had it: where the format can, decoded
    // straight at about the size the pane needs, then fitted.
    QImage small;
    if (!deep && size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        std::min(size.width(), size.height()) > 2 * Side) {
        std::unique_ptr<QIODevice> again;
        if (svg)
            again = std::make_unique<QBuffer>(&own);
        else
            again = std::make_unique<QFile>(path);
        if (again->open(QIODevice::ReadOnly)) {
            QImageReader scaled(again.get(), svg ? QByteArray("svg") : format);
            scaled.setAutoTransform(true);
            scaled.setAllocationLimit(AllocationLimitMb);
            const double scale = 2.0 * Side / std::min(size.width(), size.height());
            scaled.setScaledSize(QSize(std::max(1, int(size.width() * scale + 0.5)),
                                       std::max(1, int(size.height() * scale + 0.5))));
            small = scaled.read();
        }
    }
    QImage square = fit(small.isNull() ? image : small);
    return {std::move(square), {}, whole(std::move(image))};
}

Opened open_named(const QString& name, Square square) {
    if (const patterns::Pattern* pattern = patterns::find(name)) {
        const QImage made = pattern->make();
        return {made, {}, made};
    }
    return open(name, square);
}

QString dialog_filter() {
    QStringList patterns_;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns_ << QStringLiteral("*.") + QString::fromLatin1(format);
    return tr("Pictures (%1)").arg(patterns_.join(' ')) + QStringLiteral(";;") +
           tr("All files (*)");
}

}  // namespace picture_file

#include "svg_content.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

#include "picture_ends.h"
#include "picture_file.h"

namespace svg_content {

namespace {

bool gzip(const QByteArray& bytes) {
    return bytes.startsWith("\x1F\x8B");
}

// The document expanded, member after member, never past the limit: the size a gzip file states
// at its end is only what it states.
std::optional<QByteArray> inflated(const QByteArray& bytes, Refusal& refusal) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        refusal = Refusal::Damaged;
        return std::nullopt;
    }
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    int status = Z_OK;
    while (status != Z_STREAM_END || stream.avail_in > 0) {
        if (status == Z_STREAM_END) {
            if (!(stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B))
                break;  // what follows the last member is not another one
            inflateReset(&stream);
        }
        constexpr qsizetype Step = 1 << 16;
        const qsizetype had = out.size();
        out.resize(had + Step);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        stream.avail_out = uInt(Step);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - qsizetype(stream.avail_out));
        if (status != Z_OK && status != Z_STREAM_END) {
            refusal = Refusal::Damaged;
            break;
        }
        if (out.size() > qsizetype(picture_file::ExpandedLimit)) {
            refusal = Refusal::TooLong;
            break;
        }
    }
    inflateEnd(&stream);
    if (refusal != Refusal::None) return std::nullopt;
    return out;
}

QStringView local_name(QStringView qualified) {
    const qsizetype colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

class Cleaner {
public:
    explicit Cleaner(qint64 pixels) : pixels_left_(pixels) {}

    Cleaned clean(const QByteArray& document, int level) {
        QByteArray plain = document;
        if (gzip(document)) {
            const std::optional<QByteArray> expanded = inflated(document, refusal_);
            if (!expanded) return {{}, refusal_, {}};
            plain = *expanded;
        }
        if (plain.size() > qsizetype(picture_file::ExpandedLimit))
            return {{}, Refusal::TooLong, {}};

        QXmlStreamReader xml(plain);
        // Names are copied as they are written, prefixes and all.
        xml.setNamespaceProcessing(false);
        QByteArray out;
        QXmlStreamWriter writer(&out);
        int dropped = 0;  // how deep inside an element left out
        while (!xml.atEnd() && refusal_ == Refusal::None) {
            switch (xml.readNext()) {
                case QXmlStreamReader::StartDocument:
                    writer.writeStartDocument();
                    break;
                case QXmlStreamReader::EndDocument:
                    writer.writeEndDocument();
                    break;
                case QXmlStreamReader::StartElement: {
                    if (dropped > 0) {
                        ++dropped;
                        break;
                    }
                    QXmlStreamAttributes attributes = xml.attributes();
                    if (local_name(xml.qualifiedName()) == QLatin1String("image")
                            ? !own_image(attributes, level)
                            : !own_links(attributes)) {
                        dropped = 1;
                        break;
                    }
                    writer.writeStartElement(xml.qualifiedName().toString());
                    writer.writeAttributes(attributes);
                    break;
                }
                case QXmlStreamReader::EndElement:
                    if (dropped > 0)
                        --dropped;
                    else
                        writer.writeEndElement();
                    break;
                case QXmlStreamReader::Characters:
                    if (dropped > 0) break;
                    if (xml.isCDATA())
                        writer.writeCDATA(xml.text().toString());
                    else
                        writer.writeCharacters(xml.text().toString());
                    break;
                // The document type (its entities are already expanded where they are used),
                // processing instructions (a style sheet in a file), comments and references to
                // entities defined elsewhere are left out.
                default:
                    break;
            }
        }
        if (refusal_ != Refusal::None) return {{}, refusal_, {}};
        if (xml.hasError()) return {{}, Refusal::Damaged, xml.errorString()};
        return {out, Refusal::None, {}};
    }

private:
    static bool href(const QXmlStreamAttribute& attribute) {
        return local_name(attribute.qualifiedName())
                   .compare(QLatin1String("href"), Qt::CaseInsensitive) == 0;
    }

    // Any other element keeps the links that stay inside the document ("#id"); a link elsewhere
    // is taken off, the element kept.
    static bool own_links(QXmlStreamAttributes& attributes) {
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute& attribute : attributes)
            if (!href(attribute) || attribute.value().trimmed().startsWith(QLatin1Char('#')))
                kept.append(attribute);
        attributes = kept;
        return true;
    }

    // Keeps an <image> only where every address it has is a picture carried inside the document,
    // and rewrites each as the very bytes that were checked.
    bool own_image(QXmlStreamAttributes& attributes, int level) {
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (!href(attribute)) {
                kept.append(attribute);
                continue;
            }
            // Read as Qt's renderer reads it: what follows the last "base64,".
            const QStringView address = attribute.value().trimmed();
            const qsizetype base64 = address.lastIndexOf(QLatin1String("base64,"));
            if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || base64 < 0)
                return false;
            QByteArray format;
            const std::optional<QByteArray> inside = embedded(
                QByteArray::fromBase64(address.sliced(base64 + 7).toLatin1()), level, format);
            if (!inside) return false;
            kept.append(attribute.qualifiedName().toString(),
                        QStringLiteral("data:image/%1;base64,").arg(QString::fromLatin1(format)) +
                            QString::fromLatin1(inside->toBase64()));
        }
        attributes = kept;
        return true;
    }

    // The bytes Qt's renderer may decode for a picture inside the document, or none.
    std::optional<QByteArray> embedded(QByteArray bytes, int level, QByteArray& format) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The format found as QImage::fromData finds it, from the content alone.
        QImageReader reader(&buffer);
        format = reader.format();
        if (format.isEmpty()) return std::nullopt;  // not a picture: nothing would be drawn
        if (format == "svg" || format == "svgz") {
            if (level + 1 >= Levels) {
                refusal_ = Refusal::TooDeep;
                return std::nullopt;
            }
            const Cleaned inner = clean(bytes, level + 1);
            if (inner.refusal != Refusal::None) {
                refusal_ = inner.refusal;
                return std::nullopt;
            }
            QByteArray svg = inner.svg;
            QBuffer cleaned(&svg);
            cleaned.open(QIODevice::ReadOnly);
            if (!take(QImageReader(&cleaned, "svg").size())) return std::nullopt;
            format = "svg+xml";
            return inner.svg;
        }
        if (!take(reader.size())) return std::nullopt;
        if (picture_ends::ends_early(bytes, format)) {
            refusal_ = Refusal::ImageDamaged;
            return std::nullopt;
        }
        return bytes;
    }

    // Room for a picture inside the document, taken from what is left.
    bool take(QSize size) {
        if (!size.isValid() || size.isEmpty()) {
            refusal_ = Refusal::ImageDamaged;
            return false;
        }
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > pixels_left_) {
            refusal_ = Refusal::ImageTooLarge;
            return false;
        }
        pixels_left_ -= pixels;
        return true;
    }

    qint64 pixels_left_;
    Refusal refusal_ = Refusal::None;
};

}  // namespace

Cleaned cleaned(const QByteArray& document, qint64 pixels) {
    return Cleaner(pixels).clean(document, 0);
}

}  // namespace svg_content

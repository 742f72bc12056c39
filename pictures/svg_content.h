#pragma once

#include <QByteArray>
#include <QString>

// An SVG picture drawn from its own content only. Qt's renderer follows an <image> to any file
// it names (a pipe that never ends, the picture itself, a photograph of any size) and reads the
// style sheets a processing instruction names; here the document is copied without them, and
// the pictures it carries inside itself (data: addresses) are checked as picture files are.
namespace svg_content {

enum class Refusal {
    None,
    Damaged,        // not a whole XML document, or gzip that does not expand
    TooLong,        // the document, expanded, is longer than any picture edgelab reads
    ImageTooLarge,  // the pictures inside it come to more pixels than edgelab opens
    ImageDamaged,   // a picture inside it ends before its own headers say it does
    TooDeep,        // SVG pictures inside SVG pictures, too many levels deep
};

struct Cleaned {
    QByteArray svg;  // plain text (never gzip), for Qt's renderer to read as format "svg"
    Refusal refusal = Refusal::None;
    QString detail;  // the XML reader's own words, for a damaged document
};

// SVG pictures inside SVG pictures are followed this many levels down, the file itself the first.
inline constexpr int Levels = 4;

// `document` is the file's bytes, gzip or plain; `pixels` is the room the pictures inside it may
// take together.
Cleaned cleaned(const QByteArray& document, qint64 pixels);

}  // namespace svg_content

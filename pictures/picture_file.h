#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "picture_ends.h"

// The learner's own picture, read from a file and made into a source picture: the centred
// square, 226 × 226, 8 bits a channel, transparency laid on white, for the designed windows; and
// the whole picture at its own size, for what goes beyond them.
namespace picture_file {

// Larger pictures are refused before they are decoded, so that no file can exhaust memory.
inline constexpr qint64 MaxPixels = 64'000'000;
// A compressed picture that would expand past this many bytes is refused before it is expanded.
inline constexpr std::uint32_t ExpandedLimit = picture_ends::ExpandedLimit;

struct Opened {
    QImage picture;  // null when the file could not be opened
    QString error;   // why not, in plain words, naming the file
    // The whole picture, transparency laid on white: 8 bits a pixel where it is grey, else 32.
    QImage whole;
};

// Whether the designed windows' square is made beside the whole picture. Without it a picture is
// decoded once: the square of a large JPEG is decoded a second time, at the scale it needs, which
// work beyond the designed windows (an export of the lab on the whole picture) never shows.
enum class Square { Made, Unneeded };

// Opens a picture file of any format the installed image plugins read. Never throws; a file that
// is not a whole, readable picture gives an error and no picture. With Square::Unneeded,
// `picture` is the whole picture, not the square.
Opened open(const QString& path, Square square = Square::Made);

// A pattern's name (see patterns::all()), else a picture file, as the command line takes it.
Opened open_named(const QString& name, Square square = Square::Made);

// Any image made into a source picture by the rule above.
QImage fit(const QImage& image);
// Any image made into a whole source picture.
QImage whole(QImage image);

// The formats the installed image plugins read, as one line: "BMP, GIF, JPEG, PNG, …".
QString readable_formats();

// The name filters for a file dialog: every readable format, then "All files".
QString dialog_filter();

}  // namespace picture_file

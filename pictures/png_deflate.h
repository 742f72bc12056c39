#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>
#include <optional>

// A PNG encoder that uses every core for one file: the rows are filtered and deflated in
// independent chunks at once, each chunk ended on a byte boundary by a flush, so that the chunks
// laid end to end are one zlib stream (as pigz makes one gzip stream), with Adler-32 sums
// combined in order.
namespace png_deflate {

// The one row filter every row is given (PNG's filter types 0 … 4).
enum class Filter { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

struct Options {
    Filter filter = Filter::Up;
    int level = 1;              // zlib's compression level
    int rows_a_chunk = 0;       // 0: about a megabyte of pixels a chunk
    bool on_every_core = true;  // false: every chunk on the calling thread, for comparison
};

// Whether `encode` takes the picture: any QImage of 8 bits a channel or fewer.
bool takes(const QImage& image);
// The PNG of an 8-bit grey, RGB or RGBA picture (a picture with alpha keeps it); nothing for
// deeper pictures, which the caller encodes another way. The picture is held only until its rows
// are read: one moved in is let go of before the last bands are deflated.
std::optional<QByteArray> encode(QImage image, const Options& options = {});

// Where `write` puts the PNG's bytes, in order, as they are made; false where they cannot be
// taken (a full disk), which stops the encoding.
using Sink = std::function<bool(const char* data, qsizetype size)>;
// The same PNG given to `sink` a band at a time as the bands are finished in order, so that no
// more of the file is held than the bands finished ahead of the next; false where the picture is
// not taken or the sink fails.
bool write(QImage image, const Sink& sink, const Options& options = {});

}  // namespace png_deflate

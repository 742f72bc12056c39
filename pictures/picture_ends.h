#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Decoders fill a cut-off picture with grey or black and at most warn, and some read past the
// end of what they were given: a picture whose data ends before its own headers say it does is
// found here, format by format (the format as QImageReader names it).
namespace picture_ends {

bool ends_early(QByteArrayView bytes, const QByteArray& format);

// The formats whose decoders must not see a short file at all: they are checked before decoding.
bool checked_before_decoding(const QByteArray& format);

}  // namespace picture_ends

#pragma once

#include <QImage>
#include <QString>

// A PNG of 16 bits a channel, read straight at 8 (rounded as a conversion would round), so that
// a large one never stands in memory at twice the size the program keeps it.
namespace deep_png {

// Whether the file is a PNG of 16 bits a channel.
bool is_deep(const QString& path);
// The picture at 8 bits a channel (grey stays grey; transparency kept), or a null image where
// the file is not a whole PNG.
QImage read(const QString& path);

}  // namespace deep_png

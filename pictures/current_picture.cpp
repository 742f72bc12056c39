/*
 * Swaps in a new source picture with its full-size version and labels, filling every field before
 * changed() is emitted, so that a slot never reads a mix of old and new.
 */
#include "current_picture.h"

#include "patterns.h"

CurrentPicture::CurrentPicture()
    : picture_(patterns::photograph()),
      whole_(picture_),
      name_("photograph"),
      source_("photograph") {}

void CurrentPicture::set(const QImage& picture, const QString& name, const QString& source,
                         const QImage& whole) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    // Only picture_ is converted to RGB32; a given `whole` keeps its own format.
    whole_ = whole.isNull() ? picture_ : whole;
    name_ = name;
    source_ = source.isEmpty() ? name : source;
    builtin_ = false;
    emit changed();
}

void CurrentPicture::reset() {
    picture_ = whole_ = patterns::photograph();
    name_ = source_ = QStringLiteral("photograph");
    builtin_ = true;
    emit changed();
}

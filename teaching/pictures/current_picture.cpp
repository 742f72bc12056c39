/*
 * Holds the picture in use with its name, and tells listeners through changed() whenever it is
 * replaced or put back to the built-in photograph.
 */
#include "current_picture.h"

#include "patterns.h"

CurrentPicture::CurrentPicture() : picture_(patterns::photograph()), name_("photograph") {}

void CurrentPicture::set(const QImage& picture, const QString& name) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    name_ = name;
    builtin_ = false;
    emit changed();
}

void CurrentPicture::reset() {
    picture_ = patterns::photograph();
    name_ = QStringLiteral("photograph");
    builtin_ = true;
    emit changed();
}

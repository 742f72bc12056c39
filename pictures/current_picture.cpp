#include "current_picture.h"

#include "patterns.h"

CurrentPicture::CurrentPicture()
    : picture_(patterns::photograph()), name_("photograph"), source_("photograph") {}

void CurrentPicture::set(const QImage& picture, const QString& name, const QString& source) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    name_ = name;
    source_ = source.isEmpty() ? name : source;
    builtin_ = false;
    emit changed();
}

void CurrentPicture::reset() {
    picture_ = patterns::photograph();
    name_ = source_ = QStringLiteral("photograph");
    builtin_ = true;
    emit changed();
}

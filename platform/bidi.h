#pragma once

#include <QChar>
#include <QString>

// Keeps a number or formula left to right and whole inside a right-to-left sentence, its signs
// and brackets as in English: a left-to-right isolate. The mark after the isolate's start keeps
// its first character in place: Qt 6.4 lays that character out by the text around the isolate,
// which would move an opening bracket or a minus sign to the far end.
inline QString left_to_right(const QString& text) {
    return QChar(0x2066) + (QChar(0x200E) + text) + QChar(0x2069);
}

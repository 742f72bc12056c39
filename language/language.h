#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTextOption>
#include <Qt>

class QFont;
class QWidget;

// The language of everything edgelab adds (never of the designed windows' own captions): Persian
// for a Persian system or `--lang fa`, English otherwise.
namespace language {

// "fa", "en", or empty to follow the system's locale. Loads the translation and sets the locale
// whose digits the added texts use. Call once, after the application object exists.
void install(const QString& choice);
void uninstall();  // back to English, for tests

bool persian();
Qt::LayoutDirection direction();

// A number in the language's digits, never grouped: "1051" or "۱۰۵۱".
QString number(int value);
QString point(int x, int y);  // "(x, y)" in those digits, kept left to right
// A channel's name in the language: 0 "red", 1 "green", 2 "blue".
QString channel_name(int channel);
// A real number with `decimals` places, in the language's digits: "0.054" or "۰٫۰۵۴".
QString decimal(double value, int decimals);

// Keeps a number or formula left to right and whole inside a right-to-left sentence, its signs
// and brackets as in English: a left-to-right isolate.
QString ltr(const QString& text);
// Keeps a word in its own direction inside a formula: "|right − this pixel|" reads in the
// formula's order when the words are Persian.
QString isolate(const QString& text);
// Persian text (or rich text) with each formula in it kept left to right: a run of Latin
// letters, digits and mathematical signs such as "((R + G + B) / 3)" or "√(Gx² + Gy²)". English
// text is returned as it is.
QString formulas_ltr(const QString& text);
// The text with those isolates (and the marks they carry) taken out, for plain-text output.
QString without_embeddings(QString text);

// The font of the added panels: whole Persian letters, at a size read with ease.
QFont panel_font(double point_size = 10);

// How a paragraph of added text is laid out: in the language's own direction, so that a Persian
// line that happens to begin with a formula still reads right to left, aligned to its side, and
// wrapped at words.
QTextOption paragraph();

// Lays out an added widget (a menu, a panel, a message box) in the language's direction.
void orient(QWidget& widget);

}  // namespace language

// Gives the namespace it stands in a tr() for its texts, in the namespace's own translation
// context, as lupdate reads them: EDGELAB_DECLARE_TR("help") inside namespace help.
#define EDGELAB_DECLARE_TR(context)                        \
    inline QString tr(const char* text) {                  \
        return QCoreApplication::translate(context, text); \
    }

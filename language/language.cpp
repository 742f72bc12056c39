/*
 * Keeps one process-wide choice, Persian or English, and answers questions of digits, direction,
 * font and layout from it. install sets the flag, the translators and Qt's default locale
 * together; the number functions test the flag but format through that locale, so the two must
 * change as a pair. The text functions wrap formulas in invisible directional characters for
 * display, and without_embeddings strips them again for plain output. Until install runs, the
 * answers are the English ones.
 */
#include "language.h"

#include "bidi.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace language {

namespace {

// A word in a formula keeps its own direction in a first-strong isolate.
constexpr QChar FirstStrongIsolate(0x2068), PopDirectionalIsolate(0x2069);

// Qt does not take ownership of an installed translator, so both are held here for as long as they
// are installed.
std::unique_ptr<QTranslator> ours, qts;
bool is_persian = false;

}  // namespace

void install(const QString& choice) {
    // Starting from the English state lets install be called again without stacking translators,
    // and leaves the C locale in place for the early return below.
    uninstall();
    is_persian = choice.isEmpty() ? QLocale::system().language() == QLocale::Persian
                                  : choice == QLatin1String("fa");
    if (!is_persian) return;
    ours = std::make_unique<QTranslator>();
    if (ours->load(QStringLiteral(":/i18n/edgelab_fa.qm")))
        QCoreApplication::installTranslator(ours.get());
    // Qt's own dialogs (file dialog buttons and the like), where Qt's translations are installed.
    qts = std::make_unique<QTranslator>();
    if (qts->load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qts.get());
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
}

void uninstall() {
    for (auto* translator : {&ours, &qts})
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    is_persian = false;
    QLocale::setDefault(QLocale::c());
}

bool persian() {
    return is_persian;
}

Qt::LayoutDirection direction() {
    return is_persian ? Qt::RightToLeft : Qt::LeftToRight;
}

QString number(int value) {
    if (!is_persian) return QString::number(value);
    // A default-constructed QLocale is the one install set, hence the Persian digits; the option
    // keeps 1051 from gaining a thousands separator.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

QString decimal(double value, int decimals) {
    if (!is_persian) return QString::number(value, 'f', decimals);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString point(int x, int y) {
    return ltr(QStringLiteral("(%1, %2)").arg(number(x), number(y)));
}

QString ltr(const QString& text) {
    return left_to_right(text);
}

QString isolate(const QString& text) {
    return FirstStrongIsolate + text + PopDirectionalIsolate;
}

QString formulas_ltr(const QString& text) {
    if (!is_persian) return text;
    static const QString operators = QStringLiteral("()[]|+−×/=²√Σ≤≥<>");
    static const QString inside = QStringLiteral(" ,.…'°_") + operators;
    const auto formula_char = [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) ||
               (c >= QChar(0x06F0) && c <= QChar(0x06F9)) || c == QChar(0x03C3) ||
               inside.contains(c);
    };
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        // Markup is copied as it stands: a tag, or an entity such as &lt;.
        if (c == u'<' && i + 1 < text.size() && (text[i + 1].isLetter() || text[i + 1] == u'/')) {
            const qsizetype end = text.indexOf(u'>', i);
            if (end < 0) return out + text.mid(i);
            out += text.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = text.indexOf(u';', i);
            // An ampersand with no semicolon after it is copied alone.
            const qsizetype stop = end < 0 ? i + 1 : end + 1;
            out += text.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (!formula_char(c) || c == u' ') {
            out += c;
            ++i;
            continue;
        }
        // In a Persian sentence holding "(R + G) / 3." the run starts at the bracket and takes in
        // the stop; the stop is then trimmed off, and "(R + G) / 3" goes through ltr.
        qsizetype end = i;
        // The first character has already passed the test, so the run is never empty and the outer
        // loop always advances. A < that opens a tag ends the run, whereas one followed by a
        // space, as in "a < b", counts as an operator.
        while (end < text.size() && formula_char(text[end]) &&
               !(text[end] == u'<' && end + 1 < text.size() &&
                 (text[end + 1].isLetter() || text[end + 1] == u'/')))
            ++end;
        // The sentence's own spaces and stops stay outside.
        qsizetype last = end;
        while (last > i && QStringLiteral(" ,.:").contains(text[last - 1])) --last;
        const QString run = text.mid(i, last - i);
        const bool has_operator =
            std::any_of(run.begin(), run.end(), [](QChar r) { return operators.contains(r); });
        // Both are required: a lone Latin word or number is left as it is, and so is a bracket
        // around Persian words.
        const bool has_operand =
            std::any_of(run.begin(), run.end(), [](QChar r) { return r.isLetterOrNumber(); });
        out += has_operator && has_operand ? ltr(run) : run;
        out += text.mid(last, end - last);
        i = end;
    }
    return out;
}

QString without_embeddings(QString text) {
    // Every directional control, the older embeddings and overrides too.
    text.removeIf([](QChar c) {
        return (c.unicode() >= 0x202A && c.unicode() <= 0x202E) ||
               (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) || c.unicode() == 0x200E ||
               c.unicode() == 0x200F;
    });
    return text;
}

QFont panel_font(double point_size) {
    QFont font(is_persian ? QStringLiteral("Noto Sans Arabic UI") : QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(is_persian ? point_size + 1 : point_size);
    return font;
}

QTextOption paragraph() {
    // Without AlignAbsolute, Qt would swap left and right for right-to-left text, and Persian
    // paragraphs would end up at the left edge.
    QTextOption option(Qt::AlignAbsolute | (persian() ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(direction());
    option.setWrapMode(QTextOption::WordWrap);
    return option;
}

QString channel_name(int channel) {
    return channel == 0   ? QCoreApplication::translate("language", "red")
           : channel == 1 ? QCoreApplication::translate("language", "green")
                          : QCoreApplication::translate("language", "blue");
}

void orient(QWidget& widget) {
    widget.setLayoutDirection(direction());
}

}  // namespace language

/*
 * Puts questions and messages to the user through Qt's stock widgets: the file choices and the
 * error box wait until they are closed, while tell shows a passing tooltip and returns at once.
 */
#include "dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QToolTip>
#include <QWidget>

#include "language.h"

QString Dialogs::open_file(QWidget* parent, const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, {}, filter);
}

QString Dialogs::save_file(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

void Dialogs::tell(QWidget* parent, const QString& text) {
    if (!parent) return;
    // Centred, 40 pixels above the bottom edge, in the global coordinates that showText expects.
    const QPoint foot = parent->mapToGlobal(QPoint(parent->width() / 2, parent->height() - 40));
    QToolTip::showText(foot, text, parent, {}, 5000);
}

void Dialogs::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    language::orient(box);
    box.exec();
}

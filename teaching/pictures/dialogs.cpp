/*
 * Asks for file names and reports errors through Qt's dialogs, each of which holds up the caller
 * until the learner answers; a cancelled file dialog gives an empty string.
 */
#include "dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "language.h"

QString Dialogs::open_file(QWidget* parent, const QString& filter) {
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("Dialogs", "Open a picture"), {}, filter);
}

QString Dialogs::save_file(QWidget* parent, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("Dialogs", "Save the picture"), suggested, filter);
}

void Dialogs::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    // Has to come before exec(), which returns only once the box is closed.
    language::orient(box);
    box.exec();
}

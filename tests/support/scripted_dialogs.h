#pragma once

#include <QStringList>

#include "dialogs.h"

// Dialogs that answer from a list instead of asking, and keep every message they were to show.
class ScriptedDialogs : public Dialogs {
public:
    QStringList answers;  // taken from the front, one per question; none left: cancelled
    QStringList errors;
    QStringList titles;  // of the file dialogs asked
    QStringList told;

    QString open_file(QWidget*, const QString& title, const QString&) override {
        titles << title;
        return next();
    }
    QString save_file(QWidget*, const QString& title, const QString&, const QString&) override {
        titles << title;
        return next();
    }
    void error(QWidget*, const QString& text) override { errors << text; }
    void tell(QWidget*, const QString& text) override { told << text; }

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

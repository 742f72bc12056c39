#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a run of the program itself said: its exit status (-1 where it crashed) and its output.
struct Ran {
    int status;
    QString out, err;
};

// The program with no display of any kind in its environment, and no runtime folder either, as
// in a service or a container. EDGELAB_PROGRAM is the test's own path to it.
inline Ran edgelab(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(EDGELAB_PROGRAM), arguments);
    if (!process.waitForFinished(60000)) qFatal("edgelab did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

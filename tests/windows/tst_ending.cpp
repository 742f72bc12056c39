// How the program ends, seen from outside the process: closed through its frame in the middle of
// a run, it ends at once and cleanly; an untrapped runtime error ends it with a failure status.
#include <QProcess>
#include <QTest>
#include <random>

class TestEnding : public QObject {
    Q_OBJECT

    struct Ended {
        int status = -1;
        QString out, err;
    };

    Ended run_child(const QStringList& arguments) {
        QProcess child;
        child.start(QStringLiteral(CHILD_PROGRAM), arguments);
        if (!child.waitForFinished(30'000)) {
            child.kill();
            child.waitForFinished();
            qWarning("child did not end: %s", qPrintable(arguments.join(' ')));
            return {};
        }
        if (child.exitStatus() != QProcess::NormalExit) return {};
        return {child.exitCode(), QString::fromLocal8Bit(child.readAllStandardOutput()),
                QString::fromLocal8Bit(child.readAllStandardError())};
    }

    static bool sanitizer_spoke(const QString& err) {
        return err.contains("Sanitizer") || err.contains("runtime error:");
    }

private slots:
    // Every operation, closed at rows spread over its passes, by seeded chance.
    void closing_during_a_run_ends_promptly_and_cleanly() {
        std::mt19937 random(1221);
        const unsigned rows_of_a_run[] = {227 + 226 + 226, 227 + 226 + 226, 3 * 225, 225};
        for (int operation = 1; operation <= 4; ++operation)
            for (int i = 0; i < 9; ++i) {
                const int row = 1 + int(random() % rows_of_a_run[operation - 1]);
                const QStringList arguments{"close", QString::number(operation),
                                            QString::number(row)};
                const Ended ended = run_child(arguments);
                // The run went no further than the row where the window was closed.
                QCOMPARE(ended.out, QString("rows %1\n").arg(row));
                QVERIFY2(ended.status == 0 && !sanitizer_spoke(ended.err),
                         qPrintable(arguments.join(' ') +
                                    QString(": status %1\n").arg(ended.status) + ended.err));
            }
    }

    void an_untrapped_overflow_shows_the_error_box_and_fails() {
        const Ended ended = run_child({"overflow"});
        QCOMPARE(ended.out, QString("error 6 Overflow\n"));
        QVERIFY(ended.status != 0 && ended.status != -1);
        QVERIFY2(!sanitizer_spoke(ended.err), qPrintable(ended.err));
    }
};

QTEST_APPLESS_MAIN(TestEnding)
#include "tst_ending.moc"

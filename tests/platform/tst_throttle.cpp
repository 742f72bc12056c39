// The refresh throttle the aids follow a run with: however often it is asked, the action runs
// once an interval, and never before the interval is over.
#include <QElapsedTimer>
#include <QTest>

#include "fixtures.h"
#include "throttle.h"

class TestThrottle : public QObject {
    Q_OBJECT

private slots:
    void many_asks_make_one_run() {
        int runs = 0;
        QElapsedTimer since;
        qint64 ran_after = -1;
        Throttle throttle(nullptr, [&] {
            ++runs;
            ran_after = since.elapsed();
        });
        since.start();
        for (int i = 0; i < 226; ++i) throttle.ask();
        QCOMPARE(runs, 0);  // not at once
        QTRY_COMPARE(runs, 1);
        QVERIFY(ran_after >= Throttle::IntervalMs * 9 / 10);  // a coarse timer may be 5 % early
        QTest::qWait(3 * Throttle::IntervalMs);
        QCOMPARE(runs, 1);  // nothing left over

        throttle.ask();  // once it has run, the next ask counts again
        QTRY_COMPARE(runs, 2);
    }

    void gone_with_its_owner() {
        int runs = 0;
        {
            QObject owner;
            auto* throttle = new Throttle(&owner, [&] { ++runs; });
            throttle->ask();
        }
        QTest::qWait(2 * Throttle::IntervalMs);
        QCOMPARE(runs, 0);
    }
};

EDGELAB_TEST_MAIN(TestThrottle)
#include "tst_throttle.moc"

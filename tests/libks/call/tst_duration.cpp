/*
 * Compares CallDurationTimer::FormatDuration with fixed texts: minutes and seconds have two digits
 * each, and an unpadded hour part appears only from 3600 seconds on.
 */
#include <QtTest/QTest>

#include "libks/call/calldurationtimer.h"

using ks::gui::callcard::CallDurationTimer;

namespace {

class TestDuration : public QObject
{
    Q_OBJECT

private slots:
    void formatDuration_data()
    {
        QTest::addColumn<quint32>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0u << "00:00";
        QTest::newRow("under a minute") << 59u << "00:59";
        QTest::newRow("a minute and one") << 61u << "01:01";
        QTest::newRow("last second before an hour") << 3599u << "59:59";
        QTest::newRow("an hour") << 3600u << "1:00:00";
        QTest::newRow("hour minute second") << 3661u << "1:01:01";
        QTest::newRow("ten hours") << 36000u << "10:00:00";
        // The top of the quint32 range: 1193046 hours are 4294965600 s, and the remaining 1695 s
        // are 28 min 15 s, so the hours are neither wrapped nor cut.
        QTest::newRow("largest") << 4294967295u << "1193046:28:15";
    }
    void formatDuration()
    {
        QFETCH(quint32, seconds);
        QFETCH(QString, text);
        QCOMPARE(CallDurationTimer::FormatDuration(seconds), text);
    }
};

} // namespace

QTEST_MAIN(TestDuration)

#include "tst_duration.moc"

/*
 * Checks when a date watcher notices a new local day or a new zone offset, and which signal it
 * then sends. A test sets the process's TZ, builds a watcher that reads a QDateTime owned by the
 * test, moves that clock, and triggers a check through tick(), the wake signal or the watcher's
 * own timer. TZ belongs to the whole process, so the tests that change it hold a LocalZone until
 * they end. The last test uses the real clock and the shared watcher instead.
 */
#include <QtTest/QtTest>

#include <QtCore/QTimer>

#include "common/tools/datewatcher.h"
#include "common/tools/sleepwatcher.h"

using tools::DateWatcher;

namespace {

// Points the process's local zone at a POSIX TZ rule for its lifetime.
class LocalZone
{
public:
    // qgetenv() gives an empty array both for an unset TZ and for an empty one; the flag lets the
    // destructor tell them apart.
    LocalZone()
        : m_saved(qgetenv("TZ"))
        , m_hadValue(qEnvironmentVariableIsSet("TZ"))
    {
    }
    ~LocalZone()
    {
        if (m_hadValue)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
    }
    // Saves nothing itself, so a LocalZone must exist before the first call or the old TZ is lost.
    // POSIX counts the offset westwards: <+03>-3 is three hours east of UTC.
    static void set(const QByteArray &rule) { qputenv("TZ", rule); }

private:
    QByteArray m_saved;
    bool m_hadValue;
};

class ClockedDateWatcher : public DateWatcher
{
public:
    // The pointer is read at each clock query, so changing the test's QDateTime moves the
    // watcher's time. That QDateTime must outlive the watcher.
    explicit ClockedDateWatcher(const QDateTime *now)
        : DateWatcher([now] { return *now; }, nullptr)
    {
    }
    // The slot is looked up by name at run time: after a rename this still compiles, but
    // invokeMethod() returns false and the check fails.
    void tick() { QVERIFY(QMetaObject::invokeMethod(this, "OnTimerTimeout")); }
};

QDateTime utc(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    // Text without a zone suffix parses as local time; this relabels the same digits as UTC
    // without converting them.
    time.setTimeSpec(Qt::UTC);
    return time;
}

} // namespace

class TestDateWatcher : public QObject
{
    Q_OBJECT

private slots:
    void changesOfDateAndZone_data()
    {
        QTest::addColumn<QByteArray>("zoneBefore");
        QTest::addColumn<QByteArray>("zoneAfter");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QDate>("date");

        const QByteArray plus3 = "<+03>-3";
        QTest::newRow("nothing changes")
            << plus3 << plus3 << "2024-03-10T12:00:00"
            << "2024-03-10T12:00:03" << QStringList {} << 10800 << QDate(2024, 3, 10);
        // At +3 h, 20:59:58 UTC is 23:59:58 on the 10th and 21:00:01 is 00:00:01 on the 11th.
        QTest::newRow("midnight east of UTC")
            << plus3 << plus3 << "2024-03-10T20:59:58"
            << "2024-03-10T21:00:01" << QStringList { "date" } << 10800 << QDate(2024, 3, 11);
        QTest::newRow("midnight west of UTC")
            << QByteArray("<-05>5") << QByteArray("<-05>5") << "2024-03-11T04:59:59"
            << "2024-03-11T05:00:02" << QStringList { "date" } << -18000 << QDate(2024, 3, 11);
        // 23:30:00 on the 10th at +3 h becomes 01:30:03 on the 11th at +5 h. The day differs too,
        // yet only the zone signal is expected.
        QTest::newRow("zone change that also moves the date")
            << plus3 << QByteArray("<+05>-5") << "2024-03-10T20:30:00"
            << "2024-03-10T20:30:03" << QStringList { "zone" } << 18000 << QDate(2024, 3, 11);
        // The TZ rule stays the same, but 07:00 UTC is 02:00 EST, when clocks jump to 03:00. The
        // offset goes from -18000 to -14400 s, and that counts as a zone change.
        QTest::newRow("daylight-saving switch")
            << QByteArray("EST5EDT,M3.2.0,M11.1.0") << QByteArray("EST5EDT,M3.2.0,M11.1.0")
            << "2024-03-10T06:59:59"
            << "2024-03-10T07:00:02" << QStringList { "zone" } << -14400 << QDate(2024, 3, 10);
        QTest::newRow("back to standard time")
            << QByteArray("EST5EDT,M3.2.0,M11.1.0") << QByteArray("EST5EDT,M3.2.0,M11.1.0")
            << "2024-11-03T05:59:59"
            << "2024-11-03T06:00:02" << QStringList { "zone" } << -18000 << QDate(2024, 11, 3);
    }

    void changesOfDateAndZone()
    {
        QFETCH(QByteArray, zoneBefore);
        QFETCH(QByteArray, zoneAfter);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        QFETCH(int, offset);
        QFETCH(QDate, date);

        LocalZone zone;
        LocalZone::set(zoneBefore);
        QDateTime now = utc(before);
        ClockedDateWatcher watcher(&now);
        QCOMPARE(watcher.GetCurrentDate(), now.toLocalTime().date());
        QCOMPARE(watcher.GetTimeZone().offsetFromUtc(now), now.toLocalTime().offsetFromUtc());

        QStringList seen;
        connect(&watcher, &DateWatcher::currentDateChanged, this, [&] { seen << "date"; });
        connect(&watcher, &DateWatcher::currentTimeZoneChanged, this, [&] { seen << "zone"; });

        LocalZone::set(zoneAfter);
        now = utc(after);
        watcher.tick();
        // A second check at the same moment finds nothing new.
        watcher.tick();

        QCOMPARE(seen, expected);
        QCOMPARE(watcher.GetTimeZone().offsetFromUtc(now), offset);
        // QTimeZone(offset) is a fixed-offset zone, so the watcher has to report the offset in
        // force now, not the rule held in TZ.
        QCOMPARE(watcher.GetTimeZone(), QTimeZone(offset));
        QCOMPARE(watcher.GetCurrentDate(), date);
    }

    // A check every 3 s, whatever the time of day: a clock that jumped (a resume, a changed
    // system clock) is seen within that.
    void checksEveryFewSeconds()
    {
        LocalZone local;
        LocalZone::set("UTC0");
        QDateTime clock = utc("2024-03-10T12:00:00");
        ClockedDateWatcher watcher(&clock);
        // findChild() sees only QObject descendants, so the timer must stay a child of the
        // watcher.
        QTimer *timer = watcher.findChild<QTimer *>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);
        watcher.tick();
        QVERIFY(timer->isActive());
    }

    // The workstation wakes in the morning: the new day is seen at the wake-up itself.
    void wakingChecksAtOnce()
    {
        LocalZone local;
        LocalZone::set("UTC0");
        QDateTime clock = utc("2024-03-10T18:00:00");
        ClockedDateWatcher watcher(&clock);
        QSignalSpy changed(&watcher, &DateWatcher::currentDateChanged);
        clock = utc("2024-03-11T08:00:00");
        // No event loop runs before the comparison, so the check must happen inside this emit.
        emit tools::SleepWatcher::instance()->wake();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(watcher.GetCurrentDate(), QDate(2024, 3, 11));
    }

    void checksOnItsTimer()
    {
        LocalZone zone;
        LocalZone::set("UTC0");
        QDateTime now = utc("2024-03-10T23:59:59");
        ClockedDateWatcher watcher(&now);
        QTimer *timer = watcher.findChild<QTimer *>();
        QVERIFY(timer);

        QSignalSpy changed(&watcher, &DateWatcher::currentDateChanged);
        now = utc("2024-03-11T00:00:01");
        // A new interval restarts a running timer, here with 1 ms in place of 3 s; QTRY_COMPARE
        // runs the event loop that lets it fire.
        timer->setInterval(1);
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(watcher.GetCurrentDate(), QDate(2024, 3, 11));
    }

    void processWatcherIsShared()
    {
        // Read before the watcher is asked, since midnight may pass during the test; either day is
        // then accepted.
        const QDate before = QDate::currentDate();
        const QSharedPointer<DateWatcher> watcher = DateWatcher::GetDateWatcher();
        QVERIFY(watcher);
        QCOMPARE(DateWatcher::GetDateWatcher(), watcher);
        // The shared pointer owns the watcher, and a parent would be a second owner that deletes
        // it too.
        QVERIFY(!watcher->parent());
        QCOMPARE(watcher->thread(), QThread::currentThread());

        const QDate today = DateWatcher::CurrentDate();
        QVERIFY(today == before || today == QDate::currentDate());
        const QDateTime now = QDateTime::currentDateTime();
        QCOMPARE(DateWatcher::CurrentTimeZone().offsetFromUtc(now), now.offsetFromUtc());
    }
};

QTEST_GUILESS_MAIN(TestDateWatcher)
#include "tst_datewatcher.moc"

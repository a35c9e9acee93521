// The window's usage time: counted between activation and deactivation, reported when the
// timer fires or the application exits.

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include "qmlapp/services/apptimecounter.h"
#include "windowfakes.h"

class TestAppTimeCounter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void usage_data();
    void usage();
    void timerReports();

private:
    std::unique_ptr<AppTimeCounter> make();

    std::unique_ptr<windowfakes::Tracker> m_tracker;
    qint64 m_now = 0;
    bool m_active = false;
};

void TestAppTimeCounter::init()
{
    m_tracker = std::make_unique<windowfakes::Tracker>();
    m_now = 1000000;
    m_active = false;
}

void TestAppTimeCounter::cleanup()
{
    // The counter holds a raw pointer to the tracker. Each test keeps its counter in a local
    // variable, so it is already gone when the tracker is freed here.
    m_tracker.reset();
}

std::unique_ptr<AppTimeCounter> TestAppTimeCounter::make()
{
    AppTimeCounter::Environment environment;
    environment.tracker = m_tracker.get();
    // Both lambdas read the members at the time of the call, so a test moves the clock or changes
    // the active state of an existing counter by plain assignment.
    environment.now = [this] { return m_now; };
    environment.applicationActive = [this] { return m_active; };
    return std::make_unique<AppTimeCounter>(std::move(environment));
}

void TestAppTimeCounter::usage_data()
{
    // Steps: "+N" active after N ms, "-N" inactive after N ms, "r" report, "x" exit.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<qint64>>("reported");
    QTest::newRow("two minutes active")
        << QStringList { "+0", "-120000", "r" } << QList<qint64> { 120000 };
    QTest::newRow("active all the time") << QStringList { "+0", "r", "x" } << QList<qint64> {};
    // The second deactivation finds no open period, so its 5000 ms are not counted.
    QTest::newRow("deactivated twice")
        << QStringList { "+0", "-1000", "-5000", "r" } << QList<qint64> { 1000 };
    // The second activation moves the start of the period: the first 5000 ms are dropped and only
    // the last 1000 count.
    QTest::newRow("activated twice restarts")
        << QStringList { "+0", "+5000", "-1000", "r" } << QList<qint64> { 1000 };
    // Exit sends the closed 3000 ms; the period opened by "+100" has had no time to grow.
    QTest::newRow("exit after an inactive period")
        << QStringList { "+0", "-3000", "+100", "x" } << QList<qint64> { 3000 };
    // The first report sends 2000 + 500 = 2500 and empties the sum, so the second adds no entry;
    // the 7 ms that follow go out at exit.
    QTest::newRow("periods add up and reports empty") << QStringList { "+0", "-2000", "+1000",
        "-500", "r", "r", "+0", "-7", "x" } << QList<qint64> { 2500, 7 };
}

void TestAppTimeCounter::usage()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<qint64>, reported);
    const auto counter = make();
    for (const QString &step : steps) {
        if (step == QLatin1String("r")) {
            counter->report();
        } else if (step == QLatin1String("x")) {
            counter->onApplicationAboutToExit();
        } else {
            // The clock has to move before refresh, which takes the current time as the moment of
            // the change.
            m_now += step.mid(1).toLongLong();
            counter->refresh(step.startsWith(QLatin1Char('+')));
        }
    }
    QList<qint64> values;
    for (const QJsonObject &data : m_tracker->statData)
        values.append(data.value(QStringLiteral("value")).toInteger());
    QCOMPARE(values, reported);
    for (const QString &name : m_tracker->stats)
        QCOMPARE(name, QStringLiteral("appUsage"));
}

void TestAppTimeCounter::timerReports()
{
    const auto counter = make();
    QTimer *timer = counter->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), AppTimeCounter::ReportIntervalMs);
    counter->refresh(true);
    m_now += 60000;
    counter->refresh(false);
    // A report while the application is active starts a new period from now.
    m_active = true;
    // Starting with 1 replaces the interval, so the timeout comes at once instead of after a full
    // period; the interval therefore had to be compared earlier.
    timer->start(1);
    QTRY_COMPARE(m_tracker->stats, QStringList { "appUsage" });
    timer->stop();
    // The 60000 ms have been sent, and the new period has not been closed yet.
    QCOMPARE(counter->accumulated(), 0);
    m_now += 500;
    counter->refresh(false);
    // No refresh(true) came after the report, so these 500 ms can only belong to the period the
    // report itself opened.
    QCOMPARE(counter->accumulated(), 500);
}

QTEST_GUILESS_MAIN(TestAppTimeCounter)
#include "tst_apptimecounter.moc"

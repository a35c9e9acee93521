#include <QtTest/QtTest>

#include "libks/tracker/implementer.h"
#include "services/tracker.h"
#include "support/capturinglogger.h"

using ks::tracker::Implementer;

// Named: the test class holds these types.
namespace pagetracker_test {

/// Records the statistics records and front events that reach it.
class PageTrackerService : public ks::tracker::ITrackerService
{
public:
    QStringList received;
    QList<QJsonObject> stats;

    void SendEvent(const QString &category, const QString &action, const QString &) override
    {
        received.append(category + QLatin1Char('|') + action);
    }
    void PushStat(const QString &type, const QJsonObject &data, bool) override
    {
        received.append(QStringLiteral("stat:") + type);
        stats.append(data);
    }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};

} // namespace pagetracker_test

using namespace pagetracker_test;

// The pages' Tracker over the process-wide front.
class TestPageTracker : public QObject
{
    Q_OBJECT

private slots:
    void init() { Implementer::Instance().Bind(&m_service); }
    void cleanup()
    {
        Implementer::Instance().Bind(nullptr);
        m_service.received.clear();
        m_service.stats.clear();
    }
    void eventsAndStats();
    void callQuality_data();
    void callQuality();

private:
    PageTrackerService m_service;
};

void TestPageTracker::eventsAndStats()
{
    QmlApp::Tracker tracker;
    tracker.sendEvent(QStringLiteral("exit_app"));
    tracker.sendEvent(QStringLiteral("Voice"), QStringLiteral("play"));
    tracker.sendStats(QStringLiteral("videoCallsUsage"), QStringLiteral("vcs_event_type"),
        QStringLiteral("link"));
    QCOMPARE(
        m_service.received, (QStringList { "|exit_app", "Voice|play", "stat:videoCallsUsage" }));
    QCOMPARE(m_service.stats.first(), (QJsonObject { { "vcs_event_type", "link" } }));
}

void TestPageTracker::callQuality_data()
{
    QTest::addColumn<QString>("contextId");
    QTest::addColumn<QJsonValue>("sent");
    QTest::newRow("number") << "12345" << QJsonValue(12345);
    QTest::newRow("not a number") << "abc" << QJsonValue(0);
    QTest::newRow("empty") << "" << QJsonValue(QJsonValue::Undefined);
}

void TestPageTracker::callQuality()
{
    QFETCH(QString, contextId);
    QFETCH(QJsonValue, sent);
    QmlApp::Tracker tracker;
    kstest::CapturingLogger logger;
    tracker.sendCallQuality(QStringLiteral("good"), contextId);
    if (sent.isUndefined()) {
        QVERIFY(logger.contains(QStringLiteral("Tracker: contextId is empty, ignorring")));
        QVERIFY(m_service.stats.isEmpty());
        return;
    }
    QCOMPARE(m_service.stats.size(), 1);
    QCOMPARE(m_service.stats.first().value("context_id"), sent);
    QCOMPARE(m_service.stats.first().value("value").toString(), QStringLiteral("good"));
}

QTEST_MAIN(TestPageTracker)

#include "tst_pagetracker.moc"

#include <QtTest/QtTest>

#include "libks/tracker/implementer.h"
#include "qmlapp/loginform.h"
#include "qmlapp/services/tracker.h"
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

    // Category and action are joined with a bar, so an empty category shows as a leading bar. The
    // third argument is not recorded.
    void SendEvent(const QString &category, const QString &action, const QString &) override
    {
        received.append(category + QLatin1Char('|') + action);
    }
    void PushStat(const QString &type, const QJsonObject &data, bool) override
    {
        // The type goes into the same list as the events, which keeps their common order visible;
        // the data is kept separately for the checks on its fields.
        received.append(QStringLiteral("stat:") + type);
        stats.append(data);
    }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};

/// The sign-in the login page drives: it counts the sign-ins it is asked for.
class CountingLogin : public QObject
{
    Q_OBJECT

public:
    QStringList asked;
    // Keeps the login only; the password is not recorded.
    void loginWithPassword(const QString &login, const QString &) { asked.append(login); }

signals:
    void authFailed(int error, const QString &status);
    void registerFailed(int error, const QString &status);
};

} // namespace pagetracker_test

using namespace pagetracker_test;

// The pages' Tracker over the process-wide front.
class TestPageTracker : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test function and each data row, so the rows of
    // callQuality also start with empty lists.
    void init() { Implementer::Instance().Bind(&m_service); }
    void cleanup()
    {
        // The front outlives this object, so it must not keep a pointer to the member service. The
        // lists are cleared because one test object serves all the tests.
        Implementer::Instance().Bind(nullptr);
        m_service.received.clear();
        m_service.stats.clear();
    }
    void eventsAndStats();
    void callQuality_data();
    void callQuality();
    void personalAccountNumberIsNoLogin();

private:
    PageTrackerService m_service;
};

void TestPageTracker::eventsAndStats()
{
    QmlApp::Tracker tracker;
    // A lone argument is taken as the action and the category stays empty, hence "|exit_app"
    // below.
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
    // Text that is no number still sends a record, with 0 as its context.
    QTest::newRow("not a number") << "abc" << QJsonValue(0);
    // Undefined marks the row that expects no record at all; it is not compared with sent data.
    QTest::newRow("empty") << "" << QJsonValue(QJsonValue::Undefined);
}

void TestPageTracker::callQuality()
{
    QFETCH(QString, contextId);
    QFETCH(QJsonValue, sent);
    QmlApp::Tracker tracker;
    // Has to exist before the call, or the warning would be missed.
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

// The personal account's number typed as the login: refused with the reason and counted, and
// the service is not asked; a login is passed on.
void TestPageTracker::personalAccountNumberIsNoLogin()
{
    CountingLogin login;
    QmlApp::LoginForm form(nullptr);
    form.follow(&login);
    QSignalSpy failed(&form, &QmlApp::LoginForm::authFailed);
    form.loginWithPassword(QStringLiteral("16512345"), QStringLiteral("secret"));
    // wait() counts only signals that arrive after it starts, so the refusal has to come from the
    // event loop and not from inside loginWithPassword.
    QVERIFY(failed.wait());
    QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("лицевого счёта")));
    QVERIFY(login.asked.isEmpty());
    QCOMPARE(m_service.received, QStringList { "login|LoginTryLK" });

    form.loginWithPassword(QStringLiteral("alice@standin.invalid"), QStringLiteral("secret"));
    QCOMPARE(login.asked, QStringList { "alice@standin.invalid" });
    // Still the one record from the refusal: a login that is passed on adds none here.
    QCOMPARE(m_service.received.size(), 1);
}

QTEST_MAIN(TestPageTracker)

#include "tst_pagetracker.moc"

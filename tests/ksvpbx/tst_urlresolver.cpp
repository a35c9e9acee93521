/*
 * Checks how a personal-account address is resolved: the resolver asks the signed-in session for a
 * ticket and appends it to the address, or offers the fallback address when no ticket comes.
 * init() signs in a new session before each test and cleanup() destroys it, so a scripted ticket
 * reply lasts for one test. The result arrives in urlResolved, whose second argument is true when
 * the fallback was used.
 */
#include <QtTest/QtTest>

#include "vpbx/ipersonalaccounturlresolver.h"
#include "vpbxtesting.h"

using namespace vpbxtesting;
using ks::vpbx::IPersonalAccountUrlResolver;

class TestUrlResolver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Session> m_session;

    // Creates a resolver on the session made by init(), so it can only be called from within a
    // test.
    QSharedPointer<IPersonalAccountUrlResolver> resolver(const QUrl &url, const QUrl &fallback)
    {
        auto resolver = IPersonalAccountUrlResolver::CreateInstance(m_session->session);
        resolver->SetUrls(url, fallback);
        return resolver;
    }

private slots:
    void initTestCase() { TrustTestServers(); }
    void init()
    {
        m_session = std::make_unique<Session>();
        // When this check fails, Qt Test skips the test function, so the tests may rely on a
        // signed-in session.
        QVERIFY(m_session->signIn());
    }
    void cleanup() { m_session.reset(); }

    void appendsTheTicket()
    {
        auto r = resolver(QUrl("https://my.example/page?tab=2"), QUrl("https://my.example/login"));
        QSignalSpy resolved(r.data(), &IPersonalAccountUrlResolver::urlResolved);
        r->ResolveUrl();
        QTRY_COMPARE(resolved.size(), 1);
        // The address already has a query, so the ticket is joined with "&" and "tab=2" is kept.
        QCOMPARE(resolved.first().at(0).toUrl(),
            QUrl("https://my.example/page?tab=2&auth_ticket=" + m_session->vpbx.account().ticket));
        QCOMPARE(resolved.first().at(1).toBool(), false);

        // Idle again: it can resolve once more; an empty URL gets the ticket alone.
        r->SetUrls(QUrl(), QUrl("https://my.example/login"));
        r->ResolveUrl();
        QTRY_COMPARE(resolved.size(), 2);
        QCOMPARE(resolved.last().at(0).toUrl(),
            QUrl("?auth_ticket=" + m_session->vpbx.account().ticket));
    }

    void fallsBack()
    {
        // Only the ticket request fails; the session was signed in before this was scripted.
        m_session->vpbx.fail(VpbxService::authPath("auth/ticket/step1"), 1107);
        auto r = resolver(QUrl("https://my.example/page"), QUrl("https://my.example/login"));
        QSignalSpy resolved(r.data(), &IPersonalAccountUrlResolver::urlResolved);
        r->ResolveUrl();
        QTRY_COMPARE(resolved.size(), 1);
        QCOMPARE(resolved.first().at(0).toUrl(), QUrl("https://my.example/login"));
        QCOMPARE(resolved.first().at(1).toBool(), true);

        // Without a valid fallback nothing is offered.
        r->SetUrls(QUrl("https://my.example/page"), QUrl());
        r->ResolveUrl();
        // No signal is expected, so the test waits a fixed time; the count stays at the one from
        // the first call.
        QTest::qWait(200);
        QCOMPARE(resolved.size(), 1);
    }

    void timesOut()
    {
        kstest::CapturingLogger logger;
        // The request gets no answer, so the resolver's own limit of 100 ms ends the wait, well
        // before the 3 seconds of requestTimeoutSec.
        m_session->vpbx.answer(
            VpbxService::authPath("auth/ticket/step1"), HttpServer::Response::stall());
        auto r = resolver(QUrl("https://my.example/page"), QUrl("https://my.example/login"));
        r->SetResolveTimeout(100);
        QSignalSpy resolved(r.data(), &IPersonalAccountUrlResolver::urlResolved);
        r->ResolveUrl();
        r->ResolveUrl(); // refused while busy
        QVERIFY(logger.contains(QStringLiteral("already processing resolve url")));
        // Two calls give one result, since the second was turned away.
        QTRY_COMPARE(resolved.size(), 1);
        QCOMPARE(resolved.first().at(1).toBool(), true);
        QVERIFY(logger.contains(QStringLiteral("url resolve timeout")));
    }

    void needsAnAddress()
    {
        kstest::CapturingLogger logger;
        auto r = resolver(QUrl(), QUrl());
        QSignalSpy resolved(r.data(), &IPersonalAccountUrlResolver::urlResolved);
        r->SetResolveTimeout(-5); // taken as no limit
        r->ResolveUrl();
        QVERIFY(logger.contains(QStringLiteral("URLs are empty!")));
        QTest::qWait(50);
        QCOMPARE(resolved.size(), 0);
        // With both addresses empty the resolver stops before it asks for a ticket.
        QCOMPARE(m_session->server.requests(VpbxService::authPath("auth/ticket/step1")).size(), 0);
    }
};

QTEST_MAIN(TestUrlResolver)
#include "tst_urlresolver.moc"

// Two people chat through the stand-in program over the network (TLS verified against the
// stand-in's own authority): the client library's transport, the stand-in's host and the
// simulated service together, with a restart of the stand-in and a broken network between.

#include "kschat/conversationtesting.h"
#include "standinprocess.h"

#include "kschat/irecentcalls.h"
#include "kschat/websocketservice.h"
#include "support/tcprelay.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

using namespace kschattest;

namespace {

/// One person's client: the transport to the stand-in and a session over it.
struct Peer
{
    std::unique_ptr<WebSocketService> transport;
    ISessionPtr session;
    IConversationPtr team;
};

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chatsThroughTheStandIn();
    void keepsEverythingAcrossARestart();
    void aBrokenConnectionLosesNothing();

private:
    /// Signs the demo account in over a transport to url and opens the team chat.
    std::unique_ptr<Peer> Join(int account, const QUrl &url, const QString &folder);

    kstest::TempHome m_home;
    std::unique_ptr<StandInProcess> m_standIn;
};

void TestEndToEnd::init()
{
    m_standIn = std::make_unique<StandInProcess>(
        m_home.path() + QStringLiteral("/standin-") + QLatin1String(QTest::currentTestFunction()));
    QVERIFY(m_standIn->Start());
}

void TestEndToEnd::cleanup()
{
    m_standIn.reset();
}

std::unique_ptr<Peer> TestEndToEnd::Join(int account, const QUrl &url, const QString &folder)
{
    auto peer = std::make_unique<Peer>();
    peer->transport = std::make_unique<WebSocketService>(url);
    WebSocketService::Options options;
    options.minBackoffMs = 50;
    options.maxBackoffMs = 500;
    options.pingIntervalMs = 2000;
    peer->transport->SetOptions(options);
    peer->transport->SetExtraCaCertificates(m_standIn->Authorities());
    peer->session = CreateSession(peer->transport.get(), nullptr);
    peer->session->SetProfileCacheFolder(m_home.path() + QLatin1Char('/') + folder);
    peer->session->SetAccount(folder);
    QSignalSpy online(peer->session.data(), &ISession::online);
    peer->session->Login(m_standIn->SipId(account), m_standIn->Password(account));
    if (!online.wait(20000))
        return nullptr;
    peer->team = WaitFor(peer->session, QStringLiteral("c-team"));
    if (!peer->team || !LoadLatest(peer->team))
        return nullptr;
    return peer;
}

void TestEndToEnd::chatsThroughTheStandIn()
{
    auto alice = Join(0, m_standIn->ChatUrl(), QStringLiteral("alice"));
    auto bob = Join(1, m_standIn->ChatUrl(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    QCOMPARE(Texts(alice->team), QStringList { "Welcome to the stand-in." });

    // Send and receive
    const IMessagePtr hello = alice->team->SendMessage(QStringLiteral("hello bob"), {}, {}, {});
    QVERIFY(hello);
    QTRY_VERIFY(!hello->GetSid().isEmpty());
    QTRY_VERIFY(bob->team->FindMessage(hello->GetSid()));
    const IMessagePtr received = bob->team->FindMessage(hello->GetSid());
    QCOMPARE(received->GetText(), QStringLiteral("hello bob"));
    QVERIFY(bob->team->SendMessage(QStringLiteral("hi alice"), {}, {}, {}));
    QTRY_VERIFY(Texts(alice->team).contains(QStringLiteral("hi alice")));

    // Edit and delete
    QVERIFY(alice->team->EditMessage(hello, QStringLiteral("hello, bob"), {}, {}));
    QTRY_COMPARE(received->GetText(), QStringLiteral("hello, bob"));
    QTRY_VERIFY(received->IsEdited());
    QVERIFY(alice->team->DeleteMessages({ hello }, true));
    QTRY_VERIFY(!Texts(bob->team).contains(QStringLiteral("hello, bob")));

    // Files: chunked up by one side, down by the other
    const QByteArray data = Bytes(600 * 1024);
    const QString path = m_home.path() + QStringLiteral("/report.bin");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
    }
    FileMessageMetadata metadata;
    metadata.comment = QStringLiteral("the report");
    QVERIFY(alice->team->SendFiles({ QUrl::fromLocalFile(path) }, metadata));
    const IMessagePtr sent = alice->team->GetLoadedMessage(alice->team->GetLoadedCount() - 1);
    QTRY_VERIFY_WITH_TIMEOUT(!sent->GetSid().isEmpty(), 20000);
    QTRY_VERIFY(bob->team->FindMessage(sent->GetSid()));
    const IMessagePtr file = bob->team->FindMessage(sent->GetSid());
    QSignalSpy complete(file.data(), &IMessage::downloadComplete);
    QVERIFY(file->Download(m_home.path() + QStringLiteral("/bob-downloads")));
    QVERIFY(complete.wait(20000));
    QFile downloaded(file->GetFilePath());
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), data);

    // Call history (the stand-in gives Alice an answered call, a missed one, a recorded one and
    // a recorded meeting)
    const IRecentCallsPtr calls = alice->session->GetRecentCalls();
    QVERIFY(calls);
    QTRY_COMPARE(calls->GetCount(), 4);
    QTRY_COMPARE(calls->GetMissedCount(), quint32(1));
}

void TestEndToEnd::keepsEverythingAcrossARestart()
{
    auto alice = Join(0, m_standIn->ChatUrl(), QStringLiteral("alice"));
    auto bob = Join(1, m_standIn->ChatUrl(), QStringLiteral("bob"));
    QVERIFY(alice && bob);
    const IMessagePtr before = alice->team->SendMessage(QStringLiteral("before"), {}, {}, {});
    QTRY_VERIFY(bob->team->FindMessage(before->GetSid()));

    QSignalSpy lost(alice->transport.get(), &WebSocketService::connectedChanged);
    QVERIFY(m_standIn->Restart());
    // Both reconnect with their sign-ins, which the stand-in kept.
    QTRY_VERIFY_WITH_TIMEOUT(
        alice->transport->IsConnected() && bob->transport->IsConnected(), 20000);
    QVERIFY(!lost.isEmpty());
    const IMessagePtr after = alice->team->SendMessage(QStringLiteral("after"), {}, {}, {});
    QTRY_VERIFY_WITH_TIMEOUT(bob->team->FindMessage(after->GetSid()), 20000);
    QVERIFY(bob->team->SendMessage(QStringLiteral("welcome back"), {}, {}, {}));
    QTRY_VERIFY(Texts(alice->team).contains(QStringLiteral("welcome back")));

    // Somebody who signs in now reads the whole history from the restarted stand-in.
    auto carol = Join(2, m_standIn->ChatUrl(), QStringLiteral("carol"));
    QVERIFY(carol);
    QCOMPARE(Texts(carol->team),
        (QStringList { "Welcome to the stand-in.", "before", "after", "welcome back" }));
}

void TestEndToEnd::aBrokenConnectionLosesNothing()
{
    kstest::TcpRelay relay(QHostAddress::LocalHost, quint16(m_standIn->ChatUrl().port()));
    QUrl throughRelay = m_standIn->ChatUrl();
    throughRelay.setHost(QStringLiteral("localhost")); // the certificate names it too
    throughRelay.setPort(relay.port());
    auto alice = Join(0, throughRelay, QStringLiteral("alice"));
    auto bob = Join(1, m_standIn->ChatUrl(), QStringLiteral("bob"));
    QVERIFY(alice && bob);

    relay.setOpen(false);
    QTRY_VERIFY(!alice->transport->IsConnected());
    // Alice writes while her network is down; Bob writes to her meanwhile.
    QList<IMessagePtr> written;
    for (const char *text : { "one", "two", "three" })
        written.append(alice->team->SendMessage(QLatin1String(text), {}, {}, {}));
    QVERIFY(bob->team->SendMessage(QStringLiteral("while you were away"), {}, {}, {}));
    QTest::qWait(300); // a few reconnection attempts fail meanwhile
    relay.setOpen(true);

    QTRY_VERIFY_WITH_TIMEOUT(alice->transport->IsConnected(), 20000);
    for (const IMessagePtr &message : std::as_const(written))
        QTRY_VERIFY_WITH_TIMEOUT(!message->GetSid().isEmpty(), 20000);
    QTRY_VERIFY(Texts(alice->team).contains(QStringLiteral("while you were away")));
    // Everything arrived once.
    QTRY_COMPARE(Texts(bob->team).count(QStringLiteral("three")), 1);
    QCOMPARE(Texts(bob->team).count(QStringLiteral("one")), 1);
    QCOMPARE(Texts(bob->team).count(QStringLiteral("two")), 1);
    QCOMPARE(Texts(alice->team).count(QStringLiteral("while you were away")), 1);

    // A connection cut with requests on their way: they are sent again and answered once.
    for (const char *text : { "four", "five" })
        written.append(alice->team->SendMessage(QLatin1String(text), {}, {}, {}));
    relay.setOpen(false);
    relay.setOpen(true);
    QTRY_VERIFY_WITH_TIMEOUT(!written.last()->GetSid().isEmpty(), 20000);
    QTRY_COMPARE(Texts(bob->team).count(QStringLiteral("five")), 1);
    QCOMPARE(Texts(bob->team).count(QStringLiteral("four")), 1);
    QVERIFY(relay.connectionCount() >= 3);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"

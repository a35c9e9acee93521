// The WebSocket transport against the simulated service's host, in process: TLS
// verification, time-outs, resends answered once and ended sign-ins.

#include "kschattesting.h"

#include "kschat/websocketservice.h"
#include "kschat_sim/websockethost.h"
#include "support/httpcertificates.h"
#include "transport/framelink.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <atomic>

using namespace kschattest;

namespace {

// Filled by the callback that Ask() passes on, which holds it by reference, so it must live until
// the last call. The count, not the reply, is what betrays a request answered twice.
struct Answer
{
    int calls = 0;
    ServiceReply reply;
};

// A push of the given number; the big one carries a text of megabytes.
QString PushFrame(int seq, bool big)
{
    // With an empty text and a one-digit number the whole frame is 67 bytes. PingPeer relies on it
    // staying short, as it writes the length in a single byte.
    const QJsonObject update { { QStringLiteral("kind"), QStringLiteral("message") },
        { QStringLiteral("text"), big ? QString(4 * 1024 * 1024, QLatin1Char('x')) : QString() } };
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { QStringLiteral("account"), QStringLiteral("u-alice") },
                          { QStringLiteral("seq"), seq }, { QStringLiteral("update"), update } })
            .toJson(QJsonDocument::Compact));
}

// A service that sends every connection the pushes 1..count, the big one among them.
class PushingServer : public QWebSocketServer
{
public:
    PushingServer(int count, int big)
        : QWebSocketServer(QStringLiteral("pushing"), QWebSocketServer::NonSecureMode)
    {
        connect(this, &QWebSocketServer::newConnection, this, [this, count, big] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it gives null.
            while (QWebSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                for (int seq = 1; seq <= count; ++seq)
                    socket->sendTextMessage(PushFrame(seq, seq == big));
            }
        });
    }
};

// A service that sends every connection `count` pushes and then, as `end` says, an answer
// or its close.
class BurstServer : public QWebSocketServer
{
public:
    BurstServer(int count, const QString &end)
        : QWebSocketServer(QStringLiteral("burst"), QWebSocketServer::NonSecureMode)
    {
        connect(this, &QWebSocketServer::newConnection, this, [this, count, end] {
            while (QWebSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                for (int seq = 1; seq <= count; ++seq)
                    socket->sendTextMessage(PushFrame(seq, false));
                // Nobody has asked "r-1": the test reads the link itself, below the matching of
                // answers to requests. An end other than "answer" takes the close, which follows
                // the pushes already written.
                if (end == QLatin1String("answer"))
                    socket->sendTextMessage(QStringLiteral("{\"id\":\"r-1\",\"data\":{}}"));
                else
                    socket->close();
            }
        });
    }
};

// A WebSocket peer written out by hand, so that it can see the pings and leave them unanswered.
// Each connection's pings are counted; the first `answers` pings (of all connections) are
// answered, by a pong or else by a push, and the rest not at all.
class PingPeer : public QTcpServer
{
public:
    PingPeer(int answers, bool byPush)
        : m_answers(answers)
        , m_byPush(byPush)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                socket->setParent(this);
                // Taken before the append, so the first connection counts in pings[0]. The list
                // only grows, which keeps the index right for as long as the socket lives.
                const qsizetype connection = pings.size();
                pings.append(0);
                // Buffer and flag belong to one connection. The lambda shares their ownership, so
                // they last as long as the signal stays connected.
                auto buffer = std::make_shared<QByteArray>();
                auto open = std::make_shared<bool>(false);
                connect(
                    socket, &QTcpSocket::readyRead, this, [this, socket, connection, buffer, open] {
                        // TCP hands over bytes in pieces of its own choosing, so they are gathered
                        // here until a whole request or frame is there.
                        buffer->append(socket->readAll());
                        if (!*open)
                            *open = Handshake(*socket, *buffer);
                        // Not an else: frames may arrive in the same read as the end of the
                        // handshake, and no further readyRead would come for them.
                        if (*open)
                            ReadFrames(*socket, *buffer, connection);
                    });
            }
        });
    }

    // The port is known once the server listens, so listen() has to come first.
    QUrl Url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(serverPort())); }

    QList<int> pings; // per connection, in the order they came

private:
    // Waits for the blank line that ends the HTTP request, leaving the buffer alone and returning
    // false until then. After that it takes the request out of the buffer, answers it and returns
    // true, and what is left are frames.
    static bool Handshake(QTcpSocket &socket, QByteArray &buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        QByteArray key;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off the key. The line is lowered for the comparison alone, since header names ignore
        // case but the Base64 key does not.
        for (const QByteArray &line : buffer.left(end).split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        }
        buffer.remove(0, end + 4);
        // The WebSocket standard's proof of a handshake: the key with this fixed text behind it,
        // hashed by SHA-1 and written in Base64. A client refuses the connection if it does not
        // match.
        const QByteArray accept = QCryptographicHash::hash(
            key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                                      .toBase64();
        socket.write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                     "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
            accept + "\r\n\r\n");
        return true;
    }

    // The client's frames are masked, and its pings short.
    void ReadFrames(QTcpSocket &socket, QByteArray &buffer, qsizetype connection)
    {
        // Takes out every complete frame and leaves an unfinished one in the buffer for the next
        // read. Nothing is removed before the whole frame is there, so each early return can
        // simply start over later.
        while (buffer.size() >= 2) {
            const int opcode = buffer.at(0) & 0x0f;
            // The low seven bits hold the length itself up to 125. 126 says that two bytes of
            // length follow and 127 that eight do, the highest byte first. The top bit marks a
            // masked frame.
            qint64 length = buffer.at(1) & 0x7f;
            qsizetype header = 2;
            if (length == 126) {
                if (buffer.size() < 4)
                    return;
                // The bytes go through uchar, as a plain char from 0x80 up could turn negative and
                // spoil the sum. 0x01 and 0x2c give 256 + 44 = 300.
                length = (uchar(buffer.at(2)) << 8) | uchar(buffer.at(3));
                header = 4;
            } else if (length == 127) {
                if (buffer.size() < 10)
                    return;
                length = 0;
                for (int i = 2; i < 10; ++i)
                    length = (length << 8) | uchar(buffer.at(i));
                header = 10;
            }
            // The four bytes between header and payload are the mask. A ping without payload is
            // thus complete at 2 + 4 + 0 = 6 bytes.
            if (buffer.size() < header + 4 + length)
                return;
            QByteArray payload = buffer.mid(header + 4, length);
            // Byte i is unmasked with mask byte i % 4. The mask is read from the buffer, so the
            // frame may be removed only after this loop.
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = char(payload.at(i) ^ buffer.at(header + i % 4));
            buffer.remove(0, header + 4 + length);
            // 0x9 is a ping. Other frames, such as a text or a close, are taken out of the buffer
            // and otherwise ignored.
            if (opcode != 0x9)
                continue;
            // Counted before the look at the answers left, so that pings which get no answer are
            // counted too.
            ++pings[connection];
            if (m_answers <= 0)
                continue;
            --m_answers;
            if (!m_byPush) {
                // 0x8a is a final frame with the pong opcode 0xA. The payload goes back as it
                // came, as the standard asks, and unmasked, as a server sends. The single length
                // byte is enough because a control frame holds at most 125 bytes.
                socket.write(QByteArray(1, char(0x8a)) + char(payload.size()) + payload);
                continue;
            }
            const QByteArray push = PushFrame(++m_seq, false).toUtf8();
            // 0x81 is a final text frame. Its length is also written as one byte, so the push must
            // stay below 126 bytes.
            socket.write(QByteArray(1, char(0x81)) + char(push.size()) + push);
        }
    }

    // Answers still to be given, counted down over all connections together and not anew for each.
    int m_answers;
    const bool m_byPush;
    int m_seq = 0;
};

// Counts the queued signals an object is sent.
class QueuedCalls : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A signal queued from another thread reaches its receiver as a MetaCall event. The event
        // is counted and passed on, so the watched object works as before.
        if (event->type() == QEvent::MetaCall)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// A test puts m_service, or a small server of its own, on a free loopback port, makes a client
// with Transport() and talks to it through LogIn() and Ask(), or listens to its signals. Two tests
// go one layer down and drive a FrameLink on its own thread.
class TestTransport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void verifiesTheServer_data();
    void verifiesTheServer();
    void aRequestTimesOut();
    void anAnsweredRequestLeavesNoTimerBehind();
    void aResendIsAnsweredOnce();
    void anEndedSignInIsReported();
    void aServerThatDropsAtOnceIsNotHammered();
    void signInsEndOnlyWhenTheOutageLasts();
    void aRequestOfALostSignInEndsWithIt();
    void aPersonShowsOfflineWhileNoConnectionIsLeft();
    void aBigFrameIsParsedOffTheCallersThread();
    void pushesKeepTheirOrderAroundABigOne();
    void aBurstOfPushesComesInTwoBatches_data();
    void aBurstOfPushesComesInTwoBatches();
    void aTransportEndsWhileABigFrameComesIn();
    void anAnsweredPingWakesNobody_data();
    void anAnsweredPingWakesNobody();
    void aSilentConnectionIsDropped_data();
    void aSilentConnectionIsDropped();

private:
    std::unique_ptr<WebSocketService> Transport(const QUrl &url, int timeoutMs = 10000);
    void Ask(WebSocketService &transport, const QString &token, const QString &method,
        const QJsonObject &params, Answer &answer);
    QString LogIn(WebSocketService &transport);

    // The simulated service behind the hosts. A host only puts it on a port, so a test can destroy
    // the host and build another while the service and its counters carry on.
    test::Controller m_service;
    // Context object for the callbacks of all requests. As a member it outlives the transports,
    // which are local to the tests.
    QObject m_context;
};

// Qt Test calls this before every test and every row of data, so request counts, latencies and
// folders left by one do not reach the next.
void TestTransport::init()
{
    m_service.Reset();
    m_service.AddAccount(Alice());
}

// The short back-off, 20 to 200 ms, keeps reconnects quick. A test that later sets options starts
// from a fresh Options, so the values given here, the time-out among them, have to be repeated
// there if they matter.
std::unique_ptr<WebSocketService> TestTransport::Transport(const QUrl &url, int timeoutMs)
{
    auto transport = std::make_unique<WebSocketService>(url);
    WebSocketService::Options options;
    options.requestTimeoutMs = timeoutMs;
    options.minBackoffMs = 20;
    options.maxBackoffMs = 200;
    transport->SetOptions(options);
    return transport;
}

// Returns at once; the reply arrives later through the event loop, so callers wait on
// answer.calls. The tests that sign in never call Open(): a request has to bring the connection up
// by itself.
void TestTransport::Ask(WebSocketService &transport, const QString &token, const QString &method,
    const QJsonObject &params, Answer &answer)
{
    transport.Request(token, method, params, &m_context, [&answer](const ServiceReply &reply) {
        ++answer.calls;
        answer.reply = reply;
    });
}

// Signs Alice in with an empty token, as there is none yet, and runs the event loop until the
// reply is there. A refused sign-in carries no token either and also gives an empty string, so
// callers check for that.
QString TestTransport::LogIn(WebSocketService &transport)
{
    Answer answer;
    Ask(transport, QString(), QStringLiteral("login"),
        QJsonObject { { QStringLiteral("sipId"), Alice().sipId },
            { QStringLiteral("password"), Alice().password } },
        answer);
    // On a timeout the token is empty.
    static_cast<void>(QTest::qWaitFor([&] { return answer.calls > 0; }, 10000));
    return answer.reply.data.toObject().value(QStringLiteral("token")).toString();
}

void TestTransport::verifiesTheServer_data()
{
    QTest::addColumn<QString>("server"); // "plain", "signed" or "self-signed"
    QTest::addColumn<bool>("trustAuthority");
    QTest::addColumn<bool>("works");
    QTest::newRow("plain on loopback") << "plain" << false << true;
    QTest::newRow("trusted authority") << "signed" << true << true;
    QTest::newRow("unknown authority") << "signed" << false << false;
    // Trusting the authority must not help a certificate which that authority did not sign.
    QTest::newRow("self-signed") << "self-signed" << true << false;
}

void TestTransport::verifiesTheServer()
{
    QFETCH(QString, server);
    QFETCH(bool, trustAuthority);
    QFETCH(bool, works);
    const kstest::HttpCertificates &certificates = kstest::HttpCertificates::instance();
    WebSocketHost host(m_service.GetService());
    if (server == QLatin1String("signed"))
        host.SetTls(certificates.signedServer().certificate, certificates.signedServer().key);
    else if (server == QLatin1String("self-signed"))
        host.SetTls(
            certificates.selfSignedServer().certificate, certificates.selfSignedServer().key);
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    // In the rows that must fail no connection ever carries the request, so it ends by this
    // time-out, well inside the ten seconds waited for it.
    auto transport = Transport(host.Url(), 1500);
    // Has to be set before the first request, which starts the TLS handshake.
    if (trustAuthority)
        transport->SetExtraCaCertificates({ certificates.authority() });
    QSignalSpy errors(transport.get(), &WebSocketService::connectionError);
    Answer answer;
    Ask(*transport, QString(), QStringLiteral("login"),
        QJsonObject { { QStringLiteral("sipId"), Alice().sipId },
            { QStringLiteral("password"), Alice().password } },
        answer);
    QTRY_COMPARE_WITH_TIMEOUT(answer.calls, 1, 10000);
    if (works) {
        QVERIFY(answer.reply.ok());
        QVERIFY(transport->IsConnected());
        return;
    }
    QCOMPARE(answer.reply.error, int(ErrorTimeout));
    QVERIFY(!transport->IsConnected());
    QVERIFY(!errors.isEmpty());
    // The time-out alone could come from a port where nobody listens. The text of the first error
    // shows that it was TLS that failed.
    QVERIFY(errors.first().first().toString().startsWith(QStringLiteral("TLS")));
    // The password must not have reached the service: the connection is refused before a request
    // goes out on it.
    QCOMPARE(m_service.RequestCount(QStringLiteral("login")), 0);
}

void TestTransport::aRequestTimesOut()
{
    WebSocketHost host(m_service.GetService());
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(host.Url(), 300);
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    // Set after the sign-in, which has to be quick. The answer comes after 1500 ms, some 1200 ms
    // after the request was given up at 300.
    m_service.SetLatency(QStringLiteral("profile.get"), 1500);
    Answer answer;
    Ask(*transport, token, QStringLiteral("profile.get"), {}, answer);
    QTRY_COMPARE(answer.calls, 1);
    QCOMPARE(answer.reply.error, int(ErrorTimeout));
    // The late answer finds nobody waiting.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(QStringLiteral("profile.get")), 1, 5000);
    // The counter rises at the service. This wait gives the late frame the time to reach the
    // transport, where it must not call the callback again.
    QTest::qWait(50);
    QCOMPARE(answer.calls, 1);
}

void TestTransport::anAnsweredRequestLeavesNoTimerBehind()
{
    WebSocketHost host(m_service.GetService());
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(host.Url());
    // Found by its object name, so renaming the timer in the transport breaks this test.
    auto *deadline = transport->findChild<QTimer *>(QStringLiteral("requestDeadline"));
    QVERIFY(deadline);
    QVERIFY(!deadline->isActive());
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    QVERIFY(!deadline->isActive());

    // Keeps both requests open long enough to see the timer running. Without a delay the answers
    // could be there before the check.
    m_service.SetLatency(QStringLiteral("profile.get"), 300);
    Answer first;
    Answer second;
    Ask(*transport, token, QStringLiteral("profile.get"), {}, first);
    Ask(*transport, token, QStringLiteral("profile.get"), {}, second);
    QVERIFY(deadline->isActive());
    QTRY_COMPARE(first.calls, 1);
    QTRY_COMPARE(second.calls, 1);
    QVERIFY(first.reply.ok());
    QVERIFY(second.reply.ok());
    // One timer serves both requests, so it has to stop when the last of them is answered, not run
    // on to the time-out.
    QVERIFY(!deadline->isActive());
}

void TestTransport::aResendIsAnsweredOnce()
{
    WebSocketHost host(m_service.GetService());
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(host.Url());
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    // The delay opens a gap between the request's arrival and its answer, and the connection is
    // dropped in that gap.
    m_service.SetLatency(QStringLiteral("folders.create"), 300);
    Answer answer;
    Ask(*transport, token, QStringLiteral("folders.create"),
        QJsonObject { { QStringLiteral("name"), QStringLiteral("Once") } }, answer);
    // Waits until the service has the request. Dropped any earlier, it would be sent for the first
    // time on the next connection and no resend would be tested.
    QTRY_COMPARE(m_service.RequestCount(QStringLiteral("folders.create")), 1);
    host.DropConnections(); // before the answer: it is sent again on the next connection
    QTRY_COMPARE_WITH_TIMEOUT(answer.calls, 1, 10000);
    QVERIFY(answer.reply.ok());
    // The resend is not counted as a second request. The six folders below are the account's own
    // and the one new; a request carried out twice would make seven.
    QCOMPARE(m_service.RequestCount(QStringLiteral("folders.create")), 1);
    // Dropped again after the answer: a resend gets the first answer, nothing is made twice.
    QCOMPARE(m_service.Folders(QStringLiteral("u-alice")).size(), 6);
    QTest::qWait(100);
    QCOMPARE(answer.calls, 1);
}

void TestTransport::anEndedSignInIsReported()
{
    WebSocketHost host(m_service.GetService());
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(host.Url());
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    // The signal carries the token first and the code second. The token tells which sign-in has
    // ended, as one transport can hold several.
    QSignalSpy lost(transport.get(), &Service::connectionLost);
    m_service.DropConnection(QStringLiteral("u-alice"), 401, QStringLiteral("signed out"));
    QVERIFY(lost.wait());
    QCOMPARE(lost.first().at(0).toString(), token);
    QCOMPARE(lost.first().at(1).toInt(), 401);
    // A reconnect does not bring the ended sign-in back.
    host.DropConnections();
    QTRY_VERIFY(transport->IsConnected());
    // There is no event to wait for when nothing should happen, so a second report is given a
    // fixed time to show itself.
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
}

void TestTransport::aServerThatDropsAtOnceIsNotHammered()
{
    // Completes every handshake and hangs up at once: the handshake alone must not count as
    // a connection that worked.
    QWebSocketServer server(QStringLiteral("hang-up"), QWebSocketServer::NonSecureMode);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    int attempts = 0;
    connect(&server, &QWebSocketServer::newConnection, &server, [&server, &attempts] {
        while (QWebSocket *socket = server.nextPendingConnection()) {
            ++attempts;
            socket->close(); // the client sees the handshake through, then the close
            socket->deleteLater();
        }
    });
    auto transport = Transport(server.serverUrl());
    WebSocketService::Options options;
    // The shortest wait is small and the cap far away, so that the doubling is not flattened
    // within the time measured.
    options.minBackoffMs = 20;
    options.maxBackoffMs = 60000;
    transport->SetOptions(options);
    QSignalSpy connected(transport.get(), &WebSocketService::connectedChanged);
    transport->Open();
    // A second attempt shows that the client does come back; the test is not passed by giving up.
    QTRY_VERIFY(attempts >= 2);
    // The client did see the handshake through, so the case meant here has really come up.
    QVERIFY(!connected.isEmpty());
    // Waits of 10-20, 20-40, 40-80 ... ms: at most eight attempts fit in the window, however
    // fast the machine; a back-off started over at each handshake makes dozens.
    QTest::qWait(1500);
    transport->Close();
    // With the shortest waits, attempts three to eight come 20, 60, 140, 300, 620 and 1260 ms
    // after the second. The ninth would come at 2540 ms, beyond the 1500 waited. Close() comes
    // first, so the count stands still.
    QVERIFY2(attempts <= 8, qPrintable(QString::number(attempts)));
}

void TestTransport::signInsEndOnlyWhenTheOutageLasts()
{
    auto host = std::make_unique<WebSocketHost>(m_service.GetService());
    QVERIFY(host->Listen(QHostAddress::LocalHost, 0));
    // Listening on port 0 picks any free port. It is kept because the transport goes on trying the
    // same address, so the later host must come up there.
    const quint16 port = host->Url().port();
    auto transport = Transport(host->Url());
    WebSocketService::Options options;
    options.minBackoffMs = 20;
    options.maxBackoffMs = 100;
    options.outageMs = 600;
    transport->SetOptions(options);
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    QSignalSpy lost(transport.get(), &Service::connectionLost);

    // A blip: back and attached again well within the outage time.
    host->DropConnections();
    QTRY_VERIFY(transport->IsConnected());
    // 800 ms, longer than the outage time of 600: an outage clock started by the drop and not
    // stopped by the reconnect would have run out by now.
    QTest::qWait(options.outageMs + 200);
    QCOMPARE(lost.count(), 0);

    // The service gone for longer: the sign-in is reported lost, once.
    host.reset();
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
    QCOMPARE(lost.first().at(0).toString(), token);
    QCOMPARE(lost.first().at(1).toInt(), int(ErrorUnavailable));
    host = std::make_unique<WebSocketHost>(m_service.GetService());
    QVERIFY(host->Listen(QHostAddress::LocalHost, port));
    // The new host serves the same service on the old port. The transport finds it by its own
    // retries, with no call from the test.
    QTRY_VERIFY(transport->IsConnected());
    // Once more past the outage time, so that a clock left running from the long outage would show
    // as a second report.
    QTest::qWait(options.outageMs + 200);
    QCOMPARE(lost.count(), 1);
}

void TestTransport::aRequestOfALostSignInEndsWithIt()
{
    auto host = std::make_unique<WebSocketHost>(m_service.GetService());
    QVERIFY(host->Listen(QHostAddress::LocalHost, 0));
    const quint16 port = host->Url().port();
    auto transport = Transport(host->Url(), 60000);
    WebSocketService::Options options;
    // Repeated because these options replace the ones set in Transport(). At 60 seconds a time-out
    // cannot be what answers the request within the five seconds allowed.
    options.requestTimeoutMs = 60000;
    options.minBackoffMs = 20;
    options.maxBackoffMs = 100;
    options.outageMs = 300;
    transport->SetOptions(options);
    const QString token = LogIn(*transport);
    QVERIFY(!token.isEmpty());
    QSignalSpy lost(transport.get(), &Service::connectionLost);

    host.reset();
    // The request must be made while no connection is left, so that it waits in the transport.
    // Before the loss is noticed it could still be written to the dying socket.
    QTRY_VERIFY(!transport->IsConnected());
    Answer answer;
    Ask(*transport, token, QStringLiteral("chats.list"), QJsonObject(), answer);
    QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
    // Answered with the loss, long before its own time-out: the caller sends it again with
    // its next sign-in, and nothing of the old one overtakes it.
    QTRY_COMPARE_WITH_TIMEOUT(answer.calls, 1, 5000);
    QCOMPARE(answer.reply.error, int(ErrorUnavailable));
    // Taken after the request has ended and before a host is back; the count must be the same once
    // the new sign-in is through.
    const int asked = m_service.RequestCount(QStringLiteral("chats.list"));
    host = std::make_unique<WebSocketHost>(m_service.GetService());
    QVERIFY(host->Listen(QHostAddress::LocalHost, port));
    QTRY_VERIFY(transport->IsConnected());
    // A full round trip on the new connection, which gives a request wrongly kept from the old
    // sign-in time to reach the service and be counted.
    const QString again = LogIn(*transport);
    QVERIFY(!again.isEmpty());
    QCOMPARE(m_service.RequestCount(QStringLiteral("chats.list")), asked);
    QCOMPARE(answer.calls, 1);
}

void TestTransport::aPersonShowsOfflineWhileNoConnectionIsLeft()
{
    WebSocketHost host(m_service.GetService());
    QVERIFY(host.Listen(QHostAddress::LocalHost, 0));
    // Set at the service before anybody signs in. Away, not online, so that a sign-in which merely
    // turned the person online would be noticed.
    m_service.SetPresence(Alice().user.account, StatusAway);
    auto first = Transport(host.Url());
    auto second = Transport(host.Url());
    QVERIFY(!LogIn(*first).isEmpty());
    QVERIFY(!LogIn(*second).isEmpty());
    // One of two connections ends: still present.
    first.reset();
    // A fixed wait, as the status should not change: time for the service to notice the closed
    // connection and wrongly report the person offline.
    QTest::qWait(200);
    QCOMPARE(m_service.PresenceStatus(Alice().user.account), int(StatusAway));
    second.reset();
    QTRY_COMPARE(m_service.PresenceStatus(Alice().user.account), int(StatusOffline));
    // Signing in again brings back what the person had set.
    auto third = Transport(host.Url());
    QVERIFY(!LogIn(*third).isEmpty());
    QCOMPARE(m_service.PresenceStatus(Alice().user.account), int(StatusAway));
}

void TestTransport::aBigFrameIsParsedOffTheCallersThread()
{
    PushingServer server(5, 3);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QThread thread;
    thread.start();
    // Made without a parent, since an object with a parent cannot be moved to another thread. It
    // is therefore deleted by hand at the end.
    auto *link = new FrameLink(16 * 1024 * 1024);
    link->moveToThread(&thread);
    std::atomic<QThread *> bigParsedOn { nullptr };
    // The direct connection runs this lambda on the thread that emits the signal, and that thread
    // is what it records for push 3. The test's thread reads the value, hence the atomic.
    connect(
        link, &FrameLink::framesRead, link,
        [&bigParsedOn](const QList<QJsonObject> &batch) {
            for (const QJsonObject &frame : batch) {
                if (frame.value(QStringLiteral("seq")).toInt() == 3)
                    bigParsedOn = QThread::currentThread();
            }
        },
        Qt::DirectConnection);
    QList<QJsonObject> frames;
    // With this test as its context the call is queued to the test's thread, so the list is
    // touched by one thread only and needs no lock.
    connect(link, &FrameLink::framesRead, this,
        [&frames](const QList<QJsonObject> &batch) { frames.append(batch); });
    // The link lives on the other thread, so Open() is queued to run there. A direct call would
    // create its socket on the wrong thread.
    QMetaObject::invokeMethod(
        link, [link, url = server.serverUrl()] { link->Open(url, QSslConfiguration()); },
        Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 5, 30000);
    for (int i = 0; i < frames.size(); ++i)
        QCOMPARE(frames.at(i).value(QStringLiteral("seq")).toInt(), i + 1);
    QCOMPARE(frames.at(2)
                 .value(QStringLiteral("update"))
                 .toObject()
                 .value(QStringLiteral("text"))
                 .toString()
                 .size(),
        4 * 1024 * 1024);
    QCOMPARE(bigParsedOn.load(), &thread);
    // The link has to be deleted on its own thread, so the deletion is posted there before quit().
    // The wait matters too: destroying a QThread that still runs ends the program.
    link->deleteLater();
    thread.quit();
    QVERIFY(thread.wait(10000));
}

void TestTransport::pushesKeepTheirOrderAroundABigOne()
{
    PushingServer server(20, 7);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(server.serverUrl());
    QSignalSpy pushed(transport.get(), &Service::pushed);
    transport->Open();
    QTRY_COMPARE_WITH_TIMEOUT(pushed.size(), 20, 30000);
    for (int i = 0; i < pushed.size(); ++i) {
        // The second argument is the update, which has no number in it. The order is read from the
        // place of the big text instead: index 6, the seventh push, has 4194304 characters and the
        // others none.
        const QJsonObject update = pushed.at(i).at(1).toJsonObject();
        QCOMPARE(update.value(QStringLiteral("text")).toString().size(),
            i + 1 == 7 ? 4 * 1024 * 1024 : 0);
    }
}

void TestTransport::aBurstOfPushesComesInTwoBatches_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("an answer sends the waiting pushes before it") << QStringLiteral("answer");
    QTest::newRow("the close sends the waiting pushes before it") << QStringLiteral("close");
}

void TestTransport::aBurstOfPushesComesInTwoBatches()
{
    QFETCH(QString, end);
    BurstServer server(30, end);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QThread thread;
    thread.start();
    // The gathering never runs out here: only the answer or the close ends it.
    auto *link = new FrameLink(1024 * 1024, 0, 3600 * 1000);
    link->moveToThread(&thread);
    // Kept as a list of batches, not joined on arrival, because how the frames were grouped is
    // what is tested.
    QList<QList<QJsonObject>> batches;
    bool ended = false;
    int batchesAtEnd = -1;
    connect(link, &FrameLink::framesRead, this,
        [&batches](const QList<QJsonObject> &frames) { batches.append(frames); });
    connect(link, &FrameLink::disconnected, this, [&] {
        ended = true;
        // Notes how many batches were there when the close was told. Two means that the waiting
        // pushes went out ahead of it; -1 would mean that no close was seen.
        batchesAtEnd = int(batches.size());
    });
    QMetaObject::invokeMethod(
        link, [link, url = server.serverUrl()] { link->Open(url, QSslConfiguration()); },
        Qt::QueuedConnection);
    const bool answered = end == QLatin1String("answer");
    if (answered)
        QTRY_COMPARE_WITH_TIMEOUT(batches.size(), 2, 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    // The first push comes at once, the rest wait and come together, all in order.
    QCOMPARE(batches.size(), 2);
    QCOMPARE(batches.at(0).size(), 1);
    // 30 pushes less the first leave 29. In the other row the answer travels in the same batch
    // behind them, which makes 30.
    QCOMPARE(batches.at(1).size(), answered ? 30 : 29);
    // Joined, the frames must run from 1 to 30, and the answer, if there is one, comes last as the
    // 31st.
    QList<QJsonObject> frames = batches.at(0) + batches.at(1);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(frames.at(i).value(QStringLiteral("seq")).toInt(), i + 1);
    if (answered)
        QCOMPARE(frames.last().value(QStringLiteral("id")).toString(), QStringLiteral("r-1"));
    else
        QCOMPARE(batchesAtEnd, 2);
    link->deleteLater();
    thread.quit();
    QVERIFY(thread.wait(10000));
}

void TestTransport::aTransportEndsWhileABigFrameComesIn()
{
    // The big push is the second of three, so the first one can be told while the megabytes behind
    // it are still on their way.
    PushingServer server(3, 2);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(server.serverUrl());
    QSignalSpy pushed(transport.get(), &Service::pushed);
    transport->Open();
    QTRY_VERIFY_WITH_TIMEOUT(!pushed.isEmpty(), 30000);
    // Gone while the rest is still being read: its thread ends with it, nothing is told after.
    const qsizetype told = pushed.size();
    transport.reset();
    // Lets the event loop run, so that a signal still queued from the ended thread would be
    // delivered and counted. The number told is read above and not taken as 1, since more may have
    // come by then.
    QTest::qWait(100);
    QCOMPARE(pushed.size(), told);
}

void TestTransport::anAnsweredPingWakesNobody_data()
{
    QTest::addColumn<bool>("byPush");
    QTest::newRow("pongs") << false;
    QTest::newRow("pushes instead of pongs") << true;
}

void TestTransport::anAnsweredPingWakesNobody()
{
    QFETCH(bool, byPush);
    // With the largest int the answers do not run out, so the peer never falls silent.
    PingPeer peer(std::numeric_limits<int>::max(), byPush);
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(peer.Url());
    WebSocketService::Options options;
    // A pong must come back within one interval: long enough that a busy machine's
    // scheduling does not count as silence.
    options.pingIntervalMs = 250;
    transport->SetOptions(options);
    QSignalSpy connected(transport.get(), &WebSocketService::connectedChanged);
    QSignalSpy pushed(transport.get(), &Service::pushed);
    transport->Open();
    // The filter goes on after this, so that the queued calls which report the connection itself
    // are not counted.
    QVERIFY(connected.wait());
    QueuedCalls calls;
    transport->installEventFilter(&calls);
    // Anything heard keeps the connection: a drop would start another one.
    QTRY_VERIFY_WITH_TIMEOUT(peer.pings.first() >= 4, 20000);
    // One entry in the peer's list means one connection, and the single change signal says the
    // same from the client's side.
    QCOMPARE(peer.pings.size(), 1);
    QCOMPARE(connected.size(), 1);
    // A push has to reach the transport on the caller's thread, so queued calls are expected in
    // that row. The row with pongs allows none.
    if (byPush)
        QVERIFY(!pushed.isEmpty());
    else
        QCOMPARE(calls.count, 0); // the pings and pongs stay on the connection's thread
    transport->removeEventFilter(&calls);
}

void TestTransport::aSilentConnectionIsDropped_data()
{
    QTest::addColumn<int>("answers");
    QTest::newRow("silent from the start") << 0;
    // Pings one to three are answered and the fourth is not. When the fifth falls due the
    // connection is given up instead, so the peer has counted 3 + 1 = 4.
    QTest::newRow("silent after three pongs") << 3;
}

void TestTransport::aSilentConnectionIsDropped()
{
    QFETCH(int, answers);
    PingPeer peer(answers, false);
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    auto transport = Transport(peer.Url());
    WebSocketService::Options options;
    options.pingIntervalMs = 250; // the pongs given must not come late on a busy machine
    options.minBackoffMs = 60000; // no second connection to count
    options.maxBackoffMs = 60000;
    transport->SetOptions(options);
    QSignalSpy connected(transport.get(), &WebSocketService::connectedChanged);
    transport->Open();
    // Two changes are awaited: connected, then dropped. The peer never closes the socket, so the
    // second must come from the client's own judgement.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 20000);
    QVERIFY(connected.at(0).at(0).toBool());
    QVERIFY(!connected.at(1).at(0).toBool());
    // Given up at the first ping after the one left unanswered.
    QTRY_COMPARE(peer.pings, QList<int> { answers + 1 });
    QVERIFY(!transport->IsConnected());
}

// Runs on a QCoreApplication: the event loop that sockets, timers and queued signals need, without
// a display.
QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"

/*
 * Tests the channel on which client processes announce themselves to the watchdog: a client
 * connects to a local socket and sends its pid as 8 bytes, and the end of the connection is
 * reported as its exit. Recorder notes what the server side reports, Callback what the client side
 * goes through. The tests drive the server with raw sockets, with handlers in this process and
 * with a real child process, for which this program starts itself again in a client role. Most
 * results arrive through the event loop, so they are awaited. Each test has its own home and
 * runtime folder.
 */
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "ksdiagnost/adapters/channelpath.h"
#include "ksdiagnost/adapters/crashgenerationserver.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/icrashgenerationserver.h"
#include "ksdiagnost/iexceptionhandler.h"
#include "singleapplication/localpeer.h"
#include "singleapplication/peercredentials.h"
#include "support/capturinglogger.h"
#include "support/environmentoverride.h"
#include "support/temphome.h"
#include "support/uniquename.h"

using namespace ks::diagnost;

namespace {

// Holds the server's name for the child process. Its mere presence makes main take the client
// role.
const char *const kClientVariable = "KS_CHANNEL_CLIENT";
// Unique per run: two build trees may run this test at once on one machine.
const QString kServerName = kstest::UniqueName(QStringLiteral("Kavro-Watchdog-test"));

/// Records what the server adapter reports.
class Recorder : public adapters::ICrashGenerationServerCallback
{
public:
    void ClientConnected(const IClientInfoPtr &client) override { connected.append(client); }
    // The client is null when the connection ended before a whole pid had arrived.
    void ClientExited(const IClientInfoPtr &client) override { exited.append(client); }

    QList<IClientInfoPtr> connected;
    QList<IClientInfoPtr> exited;
};

/// A client's callback that allows a number of further attempts after failures.
class Callback : public IExceptionHandlerCallback
{
public:
    explicit Callback(int retries, int pauseMs = 0)
        : m_retries(retries)
        , m_pauseMs(pauseMs)
    {
    }

    bool ExceptionFilter(void *) override { return false; }
    bool MiniDumpFinished(void *, const QString &, const QString &, bool) override { return false; }
    // The first call is the initial attempt and always allowed; later calls are counted against
    // the retries. With 3 retries the calls 2 to 4 pass (1, 2 and 3 <= 3) and the fifth is refused
    // (4 > 3). The pause blocks the calling thread and so spaces the attempts out.
    bool ConnectingToServer(qint32 attempt) override
    {
        attempts.append(attempt);
        if (attempts.size() == 1)
            return true;
        if (m_pauseMs > 0)
            QThread::msleep(m_pauseMs);
        return attempts.size() - 1 <= m_retries;
    }
    void ConnectedToServer() override { ++connected; }
    void ConnectingToServerFailed() override { ++failed; }
    // The return value decides whether the client starts connecting again.
    bool ConnectionLost() override
    {
        ++lost;
        return reconnect;
    }

    QList<qint32> attempts;
    int connected = 0;
    int failed = 0;
    int lost = 0;
    bool reconnect = false;

private:
    int m_retries;
    int m_pauseMs;
};

/// The client program: connects to the server named in the environment, says so on its
/// output and stays until it is ended.
int runClient(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // 200 further attempts with pauses of 20 ms keep the client trying for at least 4 seconds,
    // time enough for the parent to start its server.
    Callback callback(200, 20);
    const auto handler = Diagnost::CreateExceptionHandler(qEnvironmentVariable(kClientVariable),
        QStringLiteral("logs"), { { QStringLiteral("company"), QStringLiteral("Kavro") } },
        &callback);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &application, [&callback]() {
        // The counter doubles as a marker: setting it to 2 keeps the line from being printed on
        // the next tick. Qt::endl flushes, so the waiting parent sees the line at once.
        if (callback.connected == 1) {
            QTextStream(stdout) << "connected " << QCoreApplication::applicationPid() << Qt::endl;
            callback.connected = 2;
        } else if (callback.failed > 0) {
            QCoreApplication::exit(3);
        }
    });
    poll.start(10);
    return application.exec();
}

// The wire form of a pid: QDataStream writes a qint64 as 8 bytes, highest first. 4242 is 0x1092,
// so six zero bytes are followed by 10 and 92 in hex.
QByteArray pidBytes(qint64 pid)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pid;
    return bytes;
}

} // namespace

class ChannelTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        QVERIFY(m_home->isValid());
    }

    void cleanup() { m_home.reset(); }

    void socketLivesApartFromTheSingleInstanceSocket()
    {
        const QString path = adapters::CrashChannelPath(kServerName);
        QVERIFY(path.startsWith(m_home->runtimeDir() + QLatin1Char('/')));
        // Both sockets may be named after the same application and share the runtime folder, so
        // neither the instance socket nor its lock file may coincide with the channel.
        const QString instance =
            singleapp::LocalPeer::SocketPathFor(kServerName, singleapp::LocalPeer::RuntimeFolder());
        QVERIFY(path != instance);
        QVERIFY(path != instance + QStringLiteral(".lock"));
        // Server and client work out the path separately, so the same name has to give the same
        // path on every call.
        QCOMPARE(adapters::CrashChannelPath(kServerName), path);
        QVERIFY(adapters::CrashChannelPath(kServerName + QLatin1Char('2')) != path);
    }

    void deepRuntimeFolderStillCarriesTheChannel_data()
    {
        // Characters in the runtime folder's path; a socket address holds 107 bytes.
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 30;
        QTest::newRow("deep") << 120;
        QTest::newRow("very deep") << 400;
    }

    void deepRuntimeFolderStillCarriesTheChannel()
    {
        QFETCH(int, length);
        QString folder = m_home->runtimeDir();
        // Grows the path by 41 characters at a time until it reaches the wanted length; a single
        // folder name stays far below the file system's limit.
        while (folder.size() < length)
            folder += QStringLiteral("/") + QString(40, QLatin1Char('d'));
        QVERIFY(QDir().mkpath(folder));
        // A runtime folder is meant to be accessible to its owner alone.
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        kstest::EnvironmentOverride environment;
        environment.set("XDG_RUNTIME_DIR", QFile::encodeName(folder));

        const QString path = adapters::CrashChannelPath(kServerName);
        // Measured in encoded bytes, not characters, since the socket address stores bytes.
        QVERIFY(QFile::encodeName(path).size() <= singleapp::LocalPeer::MaxSocketPathSize);
        QCOMPARE(adapters::CrashChannelPath(kServerName), path);
        Recorder recorder;
        adapters::CrashGenerationServer server(kServerName, &recorder);
        QVERIFY(server.Listen());
        QCOMPARE(server.SocketPath(), path);

        // A path that fits is not enough: a connection and a pid must also get through it.
        QLocalSocket socket;
        socket.connectToServer(path);
        QVERIFY(socket.waitForConnected());
        socket.write(pidBytes(4242));
        QTRY_COMPARE(recorder.connected.size(), 1);
        QCOMPARE(recorder.connected.first()->ProcessId(), 4242);
    }

    void clientProcessAnnouncesItsPidAndItsEnd()
    {
        QTemporaryDir data;
        const auto server = Diagnost::CreateCrashGenerationServer(nullptr, kServerName,
            data.filePath(QStringLiteral("logs")), data.filePath(QStringLiteral("cache")),
            data.filePath(QStringLiteral("sentry")));
        QSignalSpy connected(server.data(), &ICrashGenerationServer::clientConnected);
        QSignalSpy exited(server.data(), &ICrashGenerationServer::clientExited);

        // The client tries before the server listens and gets through once it does.
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kClientVariable), kServerName);
        client.setProcessEnvironment(environment);
        client.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(client.waitForStarted());
        QVERIFY(server->Start());

        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 30000);
        // The line may arrive in pieces.
        QByteArray output;
        // The macro evaluates its expression again on each try, so += collects the pieces until
        // the line has begun.
        QTRY_VERIFY((output += client.readAllStandardOutput()).startsWith("connected"));
        const auto record = connected.first().first().value<IClientInfoPtr>();
        QVERIFY(record);
        QCOMPARE(record->ProcessId(), qint32(client.processId()));
        QCOMPARE(record->ToString(), QStringLiteral("Client.pid=%1").arg(client.processId()));
        QCOMPARE(record->Properties().keys(), QStringList { QStringLiteral("pid") });

        client.kill();
        QVERIFY(client.waitForFinished());
        QTRY_COMPARE(exited.count(), 1);
        // The same record comes back on exit, so a listener can match it with the one it got on
        // connecting.
        QCOMPARE(exited.first().first().value<IClientInfoPtr>(), record);
        // Killed, it said no goodbye: the watchdog waits for what may still come of it.
        QCOMPARE(record->Properties().keys(), QStringList { QStringLiteral("pid") });
    }

    void rawWriters_data()
    {
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<bool>("announced");
        const QByteArray pid = pidBytes(4242);
        QTest::newRow("nothing") << QList<QByteArray>() << false;
        QTest::newRow("4 bytes") << QList<QByteArray> { pid.left(4) } << false;
        QTest::newRow("8 bytes") << QList<QByteArray> { pid } << true;
        // Split into 3, 2 and 3 bytes; the server has to put the pid together across reads.
        QTest::newRow("8 bytes in pieces")
            << QList<QByteArray> { pid.left(3), pid.mid(3, 2), pid.mid(5) } << true;
        // The first 8 bytes already form the pid; the second one, 777, must neither replace it nor
        // count as another client.
        QTest::newRow("16 bytes") << QList<QByteArray> { pid + pidBytes(777) } << true;
    }

    void rawWriters()
    {
        QFETCH(QList<QByteArray>, writes);
        QFETCH(bool, announced);
        Recorder recorder;
        adapters::CrashGenerationServer server(kServerName, &recorder);
        QVERIFY(server.Listen());

        QLocalSocket socket;
        socket.connectToServer(server.SocketPath());
        QVERIFY(socket.waitForConnected());
        for (const QByteArray &piece : writes) {
            socket.write(piece);
            QVERIFY(socket.waitForBytesWritten());
            // Let the server read each piece before the next is written.
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents();
        }
        if (announced) {
            QTRY_COMPARE(recorder.connected.size(), 1);
            QCOMPARE(recorder.connected.first()->ProcessId(), 4242);
        }
        socket.disconnectFromServer();
        // The exit is reported for silent connections too. Waiting for it first makes the check
        // that nobody was announced meaningful, as no more reports can follow.
        QTRY_COMPARE(recorder.exited.size(), 1);
        QCOMPARE(recorder.connected.size(), announced ? 1 : 0);
        QCOMPARE(bool(recorder.exited.first()), announced);
        if (announced)
            QCOMPARE(recorder.exited.first(), recorder.connected.first());
    }

    // Clients are told apart by connection and not by pid: both handlers run in this process and
    // report the same number.
    void twoConnectionsOfOneProcessAreTwoClients()
    {
        Recorder recorder;
        adapters::CrashGenerationServer server(kServerName, &recorder);
        QVERIFY(server.Listen());
        Callback first(0);
        Callback second(0);
        auto one = Diagnost::CreateExceptionHandler(kServerName, {}, {}, &first);
        auto two = Diagnost::CreateExceptionHandler(kServerName, {}, {}, &second);
        QTRY_COMPARE(recorder.connected.size(), 2);
        QVERIFY(recorder.connected.at(0) != recorder.connected.at(1));
        QCOMPARE(recorder.connected.at(0)->ProcessId(), qint32(QCoreApplication::applicationPid()));
        QCOMPARE(first.connected, 1);
        // With the server already listening, the first attempt, numbered 0, is enough.
        QCOMPARE(first.attempts, QList<qint32> { 0 });

        // Dropping the handle closes the connection; the server sees that client go, and
        // that it went on purpose.
        one.reset();
        QTRY_COMPARE(recorder.exited.size(), 1);
        QVERIFY(recorder.connected.contains(recorder.exited.first()));
        // A handler that is dropped marks its exit as clean, which a killed process cannot do. The
        // other client's record must stay untouched.
        QCOMPARE(recorder.exited.first()->Properties().value(QStringLiteral("exit")),
            QStringLiteral("clean"));
        QVERIFY(!recorder.connected.at(1)->Properties().contains(QStringLiteral("exit")));
    }

    void clientGivesUpWhenTheCallbackSaysSo()
    {
        Callback callback(3);
        auto handler = Diagnost::CreateExceptionHandler(kServerName, {}, {}, &callback);
        QTRY_COMPARE(callback.failed, 1);
        // Nobody is listening, so every attempt fails. The initial attempt and the first retry
        // both carry 0, then the numbers rise; the call with 3 is the one the callback refuses.
        QCOMPARE(callback.attempts, (QList<qint32> { 0, 0, 1, 2, 3 }));
        QCOMPARE(callback.connected, 0);
        // No further attempt follows, even with a server listening now.
        Recorder recorder;
        adapters::CrashGenerationServer server(kServerName, &recorder);
        QVERIFY(server.Listen());
        QTest::qWait(100);
        QCOMPARE(callback.attempts.size(), 5);
        QCOMPARE(recorder.connected.size(), 0);
    }

    void clientAfterTheServerWent_data()
    {
        QTest::addColumn<bool>("reconnect");
        QTest::newRow("stays quiet") << false;
        QTest::newRow("connects again when the callback asks") << true;
    }

    void clientAfterTheServerWent()
    {
        QFETCH(bool, reconnect);
        Callback callback(100);
        callback.reconnect = reconnect;
        // Held apart from the server and kept until the end of the test, because the server
        // reports to it through a plain pointer.
        auto recorder = std::make_unique<Recorder>();
        auto server =
            std::make_unique<adapters::CrashGenerationServer>(kServerName, recorder.get());
        QVERIFY(server->Listen());
        auto handler = Diagnost::CreateExceptionHandler(kServerName, {}, {}, &callback);
        QTRY_COMPARE(recorder->connected.size(), 1);
        // Destroying the server closes its connections, which the client notices as a loss.
        server.reset();
        QTRY_COMPARE(callback.lost, 1);
        // The next watchdog comes up a little later.
        QTest::qWait(120);
        Recorder next;
        adapters::CrashGenerationServer again(kServerName, &next);
        QVERIFY(again.Listen());
        if (reconnect) {
            QTRY_COMPARE(next.connected.size(), 1);
            QCOMPARE(
                next.connected.first()->ProcessId(), qint32(QCoreApplication::applicationPid()));
            // Counts both connections, the one to the old server and the one to the new.
            QCOMPARE(callback.connected, 2);
        } else {
            QTest::qWait(100);
            QCOMPARE(next.connected.size(), 0);
            // The list still holds just the initial attempt: after the loss the client did not
            // even ask.
            QCOMPARE(callback.attempts, QList<qint32> { 0 });
        }
        QCOMPARE(callback.failed, 0);
    }

    void connectionsOfAnotherUserAreRefused()
    {
        kstest::CapturingLogger log;
        Recorder recorder;
        adapters::CrashGenerationServer server(kServerName, &recorder);
        // An id that differs from this process's own turns the test's own socket into a stranger.
        server.SetTrustedUserId(singleapp::PeerCredentials::CurrentUserId() + 1);
        QVERIFY(server.Listen());
        QLocalSocket socket;
        socket.connectToServer(server.SocketPath());
        QVERIFY(socket.waitForConnected());
        socket.write(pidBytes(99));
        // Connecting itself succeeds; the server checks the user afterwards and hangs up.
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QVERIFY(log.contains(QStringLiteral("Connection of another user")));
        // A refused connection leaves no trace in the reports: neither the pid it sent nor its
        // end.
        QCOMPARE(recorder.connected.size(), 0);
        QCOMPARE(recorder.exited.size(), 0);
    }

    void startFailsWhenTheSocketCannotBeMade()
    {
        kstest::CapturingLogger log;
        // Puts a folder where the socket belongs. The entry inside keeps it from being removed
        // like a stale socket file or an empty folder.
        QVERIFY(QDir().mkpath(adapters::CrashChannelPath(kServerName) + QStringLiteral("/x")));
        QTemporaryDir data;
        const auto server = Diagnost::CreateCrashGenerationServer(
            nullptr, kServerName, data.path(), data.path(), data.path());
        QVERIFY(!server->Start());
        QVERIFY(log.contains(QStringLiteral("Failed to start server!")));
    }

private:
    std::unique_ptr<kstest::TempHome> m_home;
};

// Written out by hand because the role has to be chosen before any test runs; otherwise the child
// would run the whole test again and start children of its own.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kClientVariable))
        return runClient(argc, argv);
    QCoreApplication application(argc, argv);
    ChannelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_channel.moc"

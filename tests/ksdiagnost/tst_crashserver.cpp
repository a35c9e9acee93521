/*
 * Drives a CrashServer mostly by calling it directly, announcing clients and their exits by hand,
 * and checks its settings, pruning and idle signal. The recurring theme is the reference count:
 * connected clients and background pruning raise it, and the server may go idle once it is back at
 * zero and the idle timeout allows it. One test goes through the real local channel instead, with
 * a true client and a bare socket. Signals that arrive through the event loop are awaited with
 * QTRY_COMPARE.
 */
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "diagnosttesting.h"
#include "ksdiagnost/adapters/channelpath.h"
#include "ksdiagnost/adapters/clientinfo.h"
#include "ksdiagnost/diagnost.h"
#include "ksdiagnost/iexceptionhandler.h"
#include "ksdiagnost/ireporter.h"
#include "ksdiagnost/server/crashserver.h"
#include "ksdiagnost/server/sendqueue.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"
#include "support/uniquename.h"

using namespace diagnosttest;
using namespace ks::diagnost;

namespace {

/// A client's callback that connects once and never tries again.
class NoRetries : public IExceptionHandlerCallback
{
public:
    bool ExceptionFilter(void *) override { return false; }
    bool MiniDumpFinished(void *, const QString &, const QString &, bool) override { return false; }
    // Attempts count from 0, so this allows the first and declines the rest; a failed connection
    // then shows up at once instead of being hidden by retries.
    bool ConnectingToServer(qint32 attempt) override { return attempt == 0; }
    void ConnectedToServer() override { }
    void ConnectingToServerFailed() override { }
    bool ConnectionLost() override { return false; }
};

} // namespace

class CrashServerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_logs = m_home->path() + QStringLiteral("/data/logs");
        // The first argument is the network manager; it can be null here because no test in this
        // class sends a report. The server is not started either, so each test picks the moment
        // for Start().
        m_server = std::make_unique<CrashServer>(nullptr, QStringLiteral("crash-server-test"),
            m_logs, m_home->path() + QStringLiteral("/data/cache"),
            m_home->path() + QStringLiteral("/data/sentry/kavro-solvek"));
    }

    void cleanup()
    {
        // The server goes first, while the folders it was given still exist.
        m_server.reset();
        m_home.reset();
    }

    void startsWithItsDefaults()
    {
        QCOMPARE(m_server->IdleTimeout(), 60);
        QCOMPARE(m_server->DumpsMaxCount(), 100u);
        QCOMPARE(m_server->DumpsMaxSize(), 20u);
        QCOMPARE(m_server->ArchivesMaxCount(), 5u);
        QCOMPARE(m_server->ArchivesMaxSize(), 100u);
        QCOMPARE(m_server->ArchiveWildcards(), QStringLiteral("*.log*;*.dmp;*.rpt;*.txt"));
        QVERIFY(m_server->AutoReport());
        QVERIFY(m_server->AutoArchivate());
        QVERIFY(!m_server->AutoSend());
        QVERIFY(m_server->DeleteFilesAfterSend());
        QCOMPARE(m_server->SendingTimeout(), 60u);
        QCOMPARE(m_server->MaxSending(), 4u);
        QCOMPARE(m_server->LogsPath(), m_logs);
    }

    void settingsReachTheQueueAndItsReports()
    {
        m_server->SetAutoReport(false);
        m_server->SetAutoArchivate(false);
        m_server->SetAutoSend(true);
        m_server->SetDeleteFilesAfterSend(false);
        m_server->SetSendingTimeout(90);
        m_server->SetMaxSending(10);
        m_server->SetUrl(QUrl(QStringLiteral("https://files.example/")));
        m_server->RetryCount(3);
        m_server->SetHeaders({ { QStringLiteral("User-Agent"), QStringLiteral("test") } });
        // Surrounding blanks are trimmed, so "*.log" is what both the server and its reports give
        // back.
        m_server->SetArchiveWildcards(QStringLiteral("  *.log  "));
        QVERIFY(!m_server->AutoReport());
        QVERIFY(!m_server->AutoArchivate());
        QVERIFY(m_server->AutoSend());
        QVERIFY(!m_server->DeleteFilesAfterSend());
        QCOMPARE(m_server->SendingTimeout(), 90u);
        // Never more than the queue holds.
        QCOMPARE(m_server->MaxSending(), 4u);
        QCOMPARE(m_server->ArchiveWildcards(), QStringLiteral("*.log"));

        // A report copies the server's settings when it is created, which is why all setters run
        // before this call. Without a client and with an empty string as second argument, its path
        // is the server's logs folder.
        IReporter *report = m_server->NewReport(IClientInfoPtr(), QString(), this);
        QVERIFY(report);
        QVERIFY(!report->AutoReport());
        QVERIFY(!report->AutoArchivate());
        QVERIFY(report->AutoSend());
        QCOMPARE(report->RetryTimeout(), 90u);
        QCOMPARE(report->RetryCount(), 3u);
        QCOMPARE(report->Url(), QUrl(QStringLiteral("https://files.example/")));
        QCOMPARE(report->ArchiveWildcards(), QStringLiteral("*.log"));
        QCOMPARE(report->Headers().value(QStringLiteral("User-Agent")), QStringLiteral("test"));
        QCOMPARE(report->ReportPath(), m_logs);
        // The parent is the test object, which outlives this test, so the report is deleted by
        // hand before cleanup() takes the server away.
        delete report;
    }

    void blankWildcardsAndZeroLimitsTakeDefaults()
    {
        kstest::CapturingLogger log;
        // Blanks alone trim to nothing, which selects the default list; the log still quotes the
        // text as it was passed in.
        m_server->SetArchiveWildcards(QStringLiteral("   "));
        QCOMPARE(m_server->ArchiveWildcards(), QStringLiteral("*.log*;*.dmp;*.rpt;*.txt"));
        QVERIFY(log.contains(QStringLiteral("SetArchiveWildcards(): '   '.")));
        QVERIFY(log.contains(QStringLiteral("setting default wildcards: '")));
        // A zero limit becomes 1, not the starting value: the dump count ends at 1 rather than
        // 100, the archive count at 1 rather than 5.
        m_server->SetDumpsMaxCount(0);
        m_server->SetDumpsMaxSize(0);
        m_server->SetArchivesMaxCount(0);
        m_server->SetArchivesMaxSize(0);
        QCOMPARE(m_server->DumpsMaxCount(), 1u);
        QCOMPARE(m_server->DumpsMaxSize(), 1u);
        QCOMPARE(m_server->ArchivesMaxCount(), 1u);
        QCOMPARE(m_server->ArchivesMaxSize(), 1u);
    }

    void prunesOnlyOnceStarted()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(writeAged(m_logs + QStringLiteral("/%1.zip").arg(i), 10, i));
        // Before Start() neither the setter nor SyncCleanUp() touches the disk, so all three files
        // outlast a limit of 1.
        m_server->SetArchivesMaxCount(1);
        QVERIFY(!m_server->SyncCleanUp());
        QCOMPARE(names(m_logs).size(), 3);

        QVERIFY(m_server->Start());
        QVERIFY(!m_server->Start());
        // On a started server the setter prunes before it returns. 0.zip is the youngest and 2.zip
        // the oldest, so 2.zip goes. That 1.zip is still there shows that the earlier limit of 1
        // was not applied by Start().
        m_server->SetArchivesMaxCount(2);
        QCOMPARE(names(m_logs), (QStringList { "0.zip", "1.zip" }));
    }

    void becomesIdleWhenNothingKeepsItBusy()
    {
        QSignalSpy idle(m_server.get(), &ICrashGenerationServer::idle);
        // Zero means idle as soon as nothing holds a reference, while -1 switches the idle signal
        // off.
        m_server->SetIdleTimeout(0);
        QVERIFY(m_server->Start());
        QTRY_COMPARE(idle.count(), 1);

        // A client keeps it busy until it exits; a connection that never announced itself
        // leaves nothing behind to release.
        m_server->SetIdleTimeout(-1);
        const IClientInfoPtr client(new adapters::ClientInfo(4242));
        m_server->ClientConnected(client);
        QCOMPARE(m_server->References(), 1u);
        // A null client is ignored, and so is the second exit of the same client below; otherwise
        // the unsigned count would be wrong or wrap below zero.
        m_server->ClientExited(IClientInfoPtr());
        QCOMPARE(m_server->References(), 1u);
        m_server->ClientExited(client);
        m_server->ClientExited(client);
        QCOMPARE(m_server->References(), 0u);
        QVERIFY(!m_server->IsIdleTimerActive());

        // Changing the timeout is enough to make an unreferenced server idle again; no client has
        // to come or go.
        m_server->SetIdleTimeout(0);
        QTRY_COMPARE(idle.count(), 2);
    }

    // Every start of the client probes the watchdog's channel; a probe that closes without
    // announcing a process id must not count as the running client leaving.
    void connectionWithoutPidLeavesTheClientWatched()
    {
        const QString name = kstest::UniqueName(QStringLiteral("crash-server-probe"));
        CrashServer server(nullptr, name, m_logs, m_home->path() + QStringLiteral("/data/cache"),
            m_home->path() + QStringLiteral("/data/sentry/kavro-solvek"));
        QSignalSpy idle(&server, &ICrashGenerationServer::idle);
        QSignalSpy exited(&server, &ICrashGenerationServer::clientExited);
        // Idle stays off until the client is registered, or a signal sent before that could spoil
        // the final count of 0.
        server.SetIdleTimeout(-1);
        QVERIFY(server.Start());
        // Declared before the client, so it is destroyed after it and the client's pointer to it
        // stays valid.
        NoRetries callback;
        const auto client = Diagnost::CreateExceptionHandler(name, {}, {}, &callback);
        QTRY_COMPARE(server.References(), 1u);
        // From now on, losing the client would make the server idle at once.
        server.SetIdleTimeout(0);

        QLocalSocket probe;
        // Connects straight to the channel and sends no bytes, so the server learns no process id.
        probe.connectToServer(adapters::CrashChannelPath(name));
        QVERIFY(probe.waitForConnected());
        probe.disconnectFromServer();
        // clientExited is emitted for the probe as well, and marks the point where the server has
        // handled the disconnect; checking the references earlier would prove nothing.
        QTRY_COMPARE(exited.count(), 1);
        QCOMPARE(server.References(), 1u);
        QVERIFY(!server.IsIdleTimerActive());
        QCOMPARE(idle.count(), 0);
    }

    void aClientThatQuitCleanlyIsNotWaitedFor()
    {
        QSignalSpy idle(m_server.get(), &ICrashGenerationServer::idle);
        QVERIFY(m_server->Start());
        // The long timeout separates the two ways out: an unexplained exit arms the timer, a clean
        // one brings the idle signal without waiting for it.
        m_server->SetIdleTimeout(3600);
        const IClientInfoPtr crashed(new adapters::ClientInfo(41));
        m_server->ClientConnected(crashed);
        m_server->ClientExited(crashed);
        // Gone without a word (a crash): its report may still be asked for.
        QVERIFY(m_server->IsIdleTimerActive());
        QCOMPARE(idle.count(), 0);

        const IClientInfoPtr quit(new adapters::ClientInfo(42));
        m_server->ClientConnected(quit);
        // The mark has to be set before ClientExited(), which decides by it whether to wait.
        quit->Properties().insert(QStringLiteral("exit"), QStringLiteral("clean"));
        m_server->ClientExited(quit);
        QTRY_COMPARE(idle.count(), 1);
    }

    void idleTimeoutOffMeansNeverIdle()
    {
        QSignalSpy idle(m_server.get(), &ICrashGenerationServer::idle);
        QVERIFY(m_server->Start());
        m_server->SetIdleTimeout(-1);
        // Null clients run through both calls; with the timeout at -1 neither of them may arm the
        // timer.
        m_server->ClientConnected(IClientInfoPtr());
        m_server->ClientExited(IClientInfoPtr());
        QVERIFY(!m_server->IsIdleTimerActive());
        QCOMPARE(idle.count(), 0);
    }

    void cleanUpInTheBackgroundKeepsItBusy()
    {
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeAged(m_logs + QStringLiteral("/%1.dmp").arg(i), 10, i));
        m_server->SetDumpsMaxCount(1);
        m_server->SetIdleTimeout(-1);
        // Works on a server that was not started, unlike SyncCleanUp(). The reference is taken
        // before the call returns, so the server cannot go idle between the request and the work.
        QFuture<void> future = m_server->AsyncCleanUp();
        QCOMPARE(m_server->References(), 1u);
        future.waitForFinished();
        // The reference may be dropped slightly after the future finishes, through the event loop,
        // hence the retrying comparison.
        QTRY_COMPARE(m_server->References(), 0u);
        QCOMPARE(names(m_logs), QStringList { QStringLiteral("0.dmp") });
    }

private:
    std::unique_ptr<kstest::TempHome> m_home;
    QString m_logs;
    std::unique_ptr<CrashServer> m_server;
};

QTEST_GUILESS_MAIN(CrashServerTest)
#include "tst_crashserver.moc"

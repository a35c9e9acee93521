/*
 * Runs the watchdog as a separate process and judges it by what can be seen from outside: its log,
 * exit codes, uploads and the files it leaves or removes. Each test gets a fresh installation
 * folder with copies of the watchdog and of a stub client. Short-lived second runs pass requests
 * to the instance already running, while servers inside the test process receive the reports.
 * Since these servers need the event loop, most waits poll with it running. A socket on the crash
 * channel keeps the watchdog alive between steps, and cleanup() ends whatever is still running
 * before the folder is deleted.
 */
#include <QtCore/QDataStream>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include "app/constants.h"
#include "app/instancemarker.h"
#include "common/filetesting.h"
#include "common/tools/aes.h"
#include "desktop/processes.h"
#include "ksdiagnost/adapters/channelpath.h"
#include "ksdiagnost/crashenvelope.h"
#include "support/fakes/crashreportservice.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"
#include "support/uniquename.h"

using kstest::HttpServer;
using kstest::fakes::CrashReportService;
using kstest::fakes::ReportUpload;

namespace {

// An upper bound only: the waits return as soon as their condition holds, so the long limit costs
// time just when something fails.
constexpr int kClientTimeoutMs = 120000;

using filetest::readFile;
using filetest::writeFile;

// Creates the target folder first, as QFile::copy() does not. The copy also fails if the target
// exists already. The owner's execute permission is added so that the copy can be started.
bool copyProgram(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to) &&
        QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner);
}

} // namespace

/// The watchdog as a real program in an installation folder of its own, beside the stub
/// client that plays the client's part.
class ProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        QVERIFY(m_home->isValid());
        // The single-instance channel, the crash channel, the instance marker's keys and
        // the client's callback socket all live below these folders.
        m_savedTemp = qgetenv("TMPDIR");
        // The folder must exist before programs are pointed to it. Child processes inherit the
        // environment, so the variable has to be set before the first of them starts, and the test
        // and the watchdog then agree on where the channels lie.
        QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/tmp")));
        qputenv("TMPDIR", (m_home->path() + QStringLiteral("/tmp")).toUtf8());
        m_bin = m_home->path() + QStringLiteral("/install/bin");
        m_data = m_home->path() + QStringLiteral("/install/data");
        QVERIFY(copyProgram(QStringLiteral(KS_WATCHDOG_BINARY), Watchdog()));
        // The stub gets the client's file name and sits in the same folder as the watchdog.
        // clearingDataRestartsOnlyTheClient() depends on this place.
        QVERIFY(copyProgram(QStringLiteral(KS_STUB_CLIENT_BINARY), Client()));
        // Five is the lowest idle timeout that the configuration accepts, so a test that waits for
        // the idle end takes as little time as possible.
        QVERIFY(writeFile(
            m_data + QStringLiteral("/settings/watchdog.ini"), "[Server]\nIdleTimeout=5\n"));
        m_record = m_home->path() + QStringLiteral("/restart.json");
        // The stub inherits this path and leaves its record there, which lets a test learn about a
        // client that the watchdog started and the test has no handle on.
        qputenv("KS_STUB_RECORD", m_record.toUtf8());
    }

    void cleanup()
    {
        // The log lies in the temporary home, so it has to be printed before the folder is
        // removed. Only the last 20000 bytes are shown.
        if (QTest::currentTestFailed())
            qWarning().noquote() << "The watchdog's log:\n" << Log().right(20000);
        // Processes are looked up by the full path of this test's own copy, so a watchdog running
        // from another folder is not touched.
        for (const desktop::ProcessInfo &process : desktop::Processes::Find(Watchdog()))
            desktop::Processes::Terminate(process.pid);
        qunsetenv("KS_STUB_RECORD");
        // A null value means the variable was not set at all, and an empty one that it was set to
        // nothing. Only the first case removes it.
        if (m_savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTemp);
        m_home.reset();
    }

    // The client's crash leaves a dump; the watchdog sends it with the client's scope to the
    // crash-report service, which the client's settings trust, and keeps no copy.
    void clientCrashReachesTheCrashReportService()
    {
        using ks::diagnost::CrashEnvelope;
        HttpServer server(HttpServer::Tls::Trusted);
        CrashReportService service(server);
        const QString authority = m_home->path() + QStringLiteral("/authority.pem");
        QVERIFY(writeFile(authority, HttpServer::authority().toPem()));
        // The server's certificate comes from an authority made for the tests, so the crash report
        // can be delivered only if the watchdog takes this file from the client's settings.
        QVERIFY(writeFile(m_data + QStringLiteral("/settings/settings.ini"),
            "[Network]\nTrustedCaFile=" + authority.toUtf8() + "\n"));
        const QString database = m_data + QStringLiteral("/sentry/kavro-solvek");
        const QJsonObject scope { { "dsn", service.Dsn().toString() },
            { "user", QJsonObject { { "id", "7/42/guid-1" } } },
            { "tags", QJsonObject { { "abonentId", "42" } } } };
        // The scope is written before the client crashes. It holds the service's address as well
        // as the user and tags, which are looked for in the envelope later.
        QVERIFY(writeFile(CrashEnvelope::ScopeFile(database), QJsonDocument(scope).toJson()));
        const QString dumps = CrashEnvelope::DumpFolder(database);

        QProcess client;
        client.start(Client(),
            { QStringLiteral("--dumps"), dumps, QStringLiteral("--watchdog"), Watchdog(),
                QStringLiteral("--datapath"), m_data });
        QVERIFY(client.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT(
            (output += client.readAllStandardOutput()).startsWith("connected"), kClientTimeoutMs);
        // The stub's own "connected" is not enough. The crash is triggered only once the watchdog
        // has logged the connection from its side.
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("OnCrashServerClientConnected()"), 30000);
        // Taken while the client runs, because QProcess gives 0 once the process has ended. The
        // dump's header is compared with it later.
        const qint64 pid = client.processId();
        client.write("crash\n");
        QVERIFY(client.waitForFinished(kClientTimeoutMs));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit);

        // An exact count of one, so a wait that ends with no envelope at all fails here, before
        // first() is called on the list.
        QTRY_COMPARE_WITH_TIMEOUT(service.Envelopes().size(), 1, 60000);
        const CrashReportService::Envelope envelope = service.Envelopes().first();
        QCOMPARE(envelope.event.value("user").toObject().value("id").toString(),
            QStringLiteral("7/42/guid-1"));
        QCOMPARE(envelope.event.value("tags").toObject().value("abonentId").toString(),
            QStringLiteral("42"));
        QVERIFY(
            envelope.minidump.startsWith("KSDUMP 1\nsignal: 6\npid: " + QByteArray::number(pid)));
        // The dump is removed after the service has received it, so the folder may still hold the
        // file for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(
            QDir(dumps).entryList({ QStringLiteral("*.dmp") }).isEmpty(), kClientTimeoutMs);
    }

    void watchdogLivesBesideTheClientAndTakesItsCrash()
    {
        QProcess client;
        client.start(Client(),
            { QStringLiteral("--watchdog"), Watchdog(), QStringLiteral("--datapath"), m_data });
        QVERIFY(client.waitForStarted());
        // The line may arrive in pieces.
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT(
            (output += client.readAllStandardOutput()).startsWith("connected"), kClientTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("OnCrashServerClientConnected()"), 30000);
        // The log has to name this very client, which shows that the process id sent over the
        // channel arrived intact.
        QVERIFY(Log().contains(QStringLiteral("Client.pid=%1").arg(client.processId()).toUtf8()));
        // The client started the watchdog, so the test has no QProcess for it and finds it by its
        // path.
        QCOMPARE(desktop::Processes::Find(Watchdog()).size(), 1);
        // While the client is there nothing counts down towards idle.
        QVERIFY(!Log().mid(Log().lastIndexOf("Client Connected.")).contains("Starting Idle Timer"));

        // A second client keeps the watchdog for the rest, however long each step takes.
        const auto holder = HoldWatchdog();
        // A null holder means that connecting or announcing itself failed. Without it the watchdog
        // could go idle between the steps below.
        QVERIFY(holder);
        client.write("crash\n");
        QVERIFY(client.waitForFinished(kClientTimeoutMs));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit);
        // The exit of the crashed client has to be noticed before the next step, which plays the
        // part of the client started again.
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("OnCrashServerClientExited()"), 30000);

        // The client, started again after its crash, asks for the crash report.
        QLocalServer callback;
        QVERIFY(callback.listen(kstest::UniqueName(QStringLiteral("ks-watchdog-test-callback"))));
        // This second process hands its request to the watchdog already running and ends with 0.
        // The window that opens afterwards belongs to the first instance, hence the separate wait.
        const Run request = RunWatchdog({ QStringLiteral("--crashReport"),
            QStringLiteral("--userdatapath"), m_home->path() + QStringLiteral("/profile"),
            QStringLiteral("--callback"), callback.serverName() });
        QCOMPARE(request.exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Send-report window opened"), 30000);
        QVERIFY(Log().contains("sendMessage(MSG_CRASH_REPORT)"));
        QVERIFY(Log().contains("Manual report!"));
        QVERIFY(Log().contains("Starting AsyncCleanUp"));
        // The open window keeps the watchdog from going idle.
        QTRY_VERIFY_WITH_TIMEOUT(
            Log().contains("Setting Idle Timeout: seconds=-1"), kClientTimeoutMs);

        const Run kill = RunWatchdog({ QStringLiteral("--kill") });
        QCOMPARE(kill.exitCode, 0);
        // The kill request returns without a promise that the other process is gone already, so
        // the process list is polled until it is empty.
        QTRY_COMPARE_WITH_TIMEOUT(desktop::Processes::Find(Watchdog()).size(), 0, 60000);
        // The logged cause tells a requested end from an idle one, which the vanished process
        // alone would not show.
        QVERIFY(Log().contains("OnQuit(): cause terminated."));
        QVERIFY(!Log().contains("OnQuit(): cause IDLE."));
    }

    void serverRequestedReportIsSentWithoutAsking()
    {
        HttpServer server;
        ReportUpload endpoint(server, QStringLiteral("555"));
        // The client's settings name the upload address, so pointing them at the local endpoint is
        // enough to catch the report.
        QVERIFY(writeFile(m_data + QStringLiteral("/settings/settings.ini"),
            QStringLiteral("[Chat]\nfiles-api=%1\n").arg(endpoint.BaseUrl().toString()).toUtf8()));
        {
            QSettings ini(m_data + QStringLiteral("/settings/watchdog.ini"), QSettings::IniFormat);
            // The token is encrypted twice, once by itself and once together with its name. The
            // upload must carry the plain text, so both layers have to be taken off again. The
            // block makes sure the file is written before the watchdog starts.
            ini.setValue(QStringLiteral("Data/d4"),
                tools::cipher::AES::encryptPair(QStringLiteral("auth"),
                    tools::cipher::AES::encrypt(QStringLiteral("Bearer from-the-client"))));
        }
        QVERIFY(writeFile(m_data + QStringLiteral("/logs/kavro-solvek.log"), "the client's log\n"));

        QProcess first;
        first.start(Watchdog(), { QStringLiteral("--datapath"), m_data });
        QVERIFY(first.waitForStarted());
        // The holder can connect only when the crash channel is listening, and this line in the
        // log marks that point.
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Crash generation server started!"), 60000);
        auto holder = HoldWatchdog();
        QVERIFY(holder);

        // A second start with nothing to do is refused; "--kill" is fine without a target too.
        const Run second = RunWatchdog({});
        // A start without a request while another instance runs ends with 255, whereas one that
        // passes a request on ends with 0.
        QCOMPARE(second.exitCode, 255);
        QVERIFY(Log().contains("Already running!"));

        QLocalServer callback;
        QVERIFY(callback.listen(kstest::UniqueName(QStringLiteral("ks-watchdog-test-callback"))));
        // The request id is passed in quotes and the call problem as "1". In the upload they must
        // appear as 77 without quotes and as "true".
        const Run request =
            RunWatchdog({ QStringLiteral("--report"), QStringLiteral("--logrequestid"),
                QStringLiteral("\"77\""), QStringLiteral("--isCallProblem"), QStringLiteral("1"),
                QStringLiteral("--userdatapath"), m_home->path() + QStringLiteral("/profile"),
                QStringLiteral("--callback"), callback.serverName() });
        QCOMPARE(request.exitCode, 0);
        QVERIFY(Log().contains("sendMessage(MSG_REPORT)"));

        QTRY_COMPARE_WITH_TIMEOUT(endpoint.Uploads().size(), 1, kClientTimeoutMs);
        const ReportUpload::Upload upload = endpoint.Uploads().first();
        QCOMPARE(upload.query.queryItemValue(QStringLiteral("logRequestId")), QStringLiteral("77"));
        QCOMPARE(
            upload.query.queryItemValue(QStringLiteral("isCallProblem")), QStringLiteral("true"));
        // The device id depends on the machine, so only its length of 32 characters is checked.
        QCOMPARE(upload.query.queryItemValue(QStringLiteral("deviceId")).size(), 32);
        QCOMPARE(upload.authorization, QByteArray("Bearer from-the-client"));
        QVERIFY(upload.userAgent.startsWith("Z.EROROV/5.15.1/"));
        QCOMPARE(upload.partNames, QList<QByteArray> { "userfile" });
        QVERIFY(!upload.content.isEmpty());
        // The client's log restorer hears from the watchdog once the logs are packed.
        QTRY_VERIFY_WITH_TIMEOUT(callback.hasPendingConnections(), kClientTimeoutMs);
        // The token is sent to the service but must not turn up in the log in readable form.
        QVERIFY(!Log().contains("Bearer from-the-client"));

        // Nothing left to do: the watchdog goes idle and ends. The event loop runs meanwhile,
        // so that the fake server's answer goes out.
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Report successfuly completed!"), kClientTimeoutMs);
        // Closing the socket takes away the last client. Until then the idle countdown set to five
        // seconds in init() cannot end the watchdog.
        holder.reset();
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, kClientTimeoutMs);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(Log().contains("OnQuit(): cause IDLE."));
        // With nothing left running, the kill request still counts as a success.
        QCOMPARE(RunWatchdog({ QStringLiteral("--kill") }).exitCode, 0);
    }

    void instanceMarkerShowsTheRunningWatchdog()
    {
        QProcess watchdog;
        watchdog.start(Watchdog(), { QStringLiteral("--datapath"), m_data });
        QVERIFY(watchdog.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(Log().contains("Crash generation server started!"), 60000);
        const auto holder = HoldWatchdog();
        QVERIFY(holder);
        ks::watchdog::InstanceMarker marker(
            ks::watchdog::MarkerSemaphoreKey(), ks::watchdog::MarkerSharedMemoryKey());
        // Acquire() returns true when someone else holds the marker already, here the watchdog in
        // its own process. Both sides build the marker from the same two keys.
        QTRY_VERIFY(marker.Acquire());
        // Neither the holder's open connection nor the marker held by this test may keep the
        // watchdog from ending on request.
        QCOMPARE(RunWatchdog({ QStringLiteral("--kill") }).exitCode, 0);
        QVERIFY(watchdog.waitForFinished(kClientTimeoutMs));
        QCOMPARE(watchdog.exitCode(), 0);
    }

    void clearingDataRestartsOnlyTheClient_data()
    {
        QTest::addColumn<bool>("client");
        QTest::newRow("the client program") << true;
        QTest::newRow("another program") << false;
    }

    void clearingDataRestartsOnlyTheClient()
    {
        QFETCH(bool, client);
        // The lists mark out what is cleared. Files directly in the settings folder go but those
        // in its subfolder stay; in the cache it is the other way round, with the profile
        // subfolder's store removed and a file at the top kept.
        const QStringList kept = { "cache/keep.dat", "settings/sub/keep.ini" };
        const QStringList gone = { "settings/settings.ini", "settings/watchdog.ini",
            "cache/profile/store.db", "logs/kavro-solvek.log",
            "sentry/kavro-solvek/reports/a.dmp" };
        for (const QString &file : kept + gone)
            QVERIFY(writeFile(m_data + QLatin1Char('/') + file, "x"));
        // The same stub under the same file name, only in a different folder. A refusal therefore
        // has to rest on where the program lies, not on what it is called.
        const QString other = m_home->path() + QStringLiteral("/elsewhere/kavro-solvek");
        QVERIFY(copyProgram(QStringLiteral(KS_STUB_CLIENT_BINARY), other));
        const QString folder = m_home->path() + QStringLiteral("/workdir");
        QVERIFY(QDir().mkpath(folder));

        // The option for restart arguments is repeated once per argument, which keeps an empty one
        // and one with a semicolon apart from the others.
        const Run run = RunWatchdog({ QStringLiteral("--clearData"), QStringLiteral("--datapath"),
            QLatin1Char('"') + m_data + QLatin1Char('"'), QStringLiteral("--restartAppFilePath"),
            client ? Client() : other, QStringLiteral("--restartAppDirPath"), folder,
            QStringLiteral("--restartAppArgs"), QStringLiteral("--autostart"),
            QStringLiteral("--restartAppArgs=\"\""), QStringLiteral("--restartAppArgs=--x;y") });
        // The code is the same whether or not the program is started again, so the record file has
        // to settle that question.
        QCOMPARE(run.exitCode, 253);
        for (const QString &file : kept)
            QVERIFY2(QFileInfo::exists(m_data + QLatin1Char('/') + file), qPrintable(file));
        for (const QString &file : gone)
            QVERIFY2(!QFileInfo::exists(m_data + QLatin1Char('/') + file), qPrintable(file));
        if (!client) {
            // The refused program would have been started as the watchdog ended.
            QTest::qWait(1000);
            // The stub would have written its record on starting, so the missing file shows that
            // it was not run.
            QVERIFY(!QFileInfo::exists(m_record));
            return;
        }
        // The restarted client is no child of this test and cannot be waited for, so the
        // appearance of its record is the signal.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_record), 30000);
        const QJsonObject record = QJsonDocument::fromJson(readFile(m_record)).object();
        // Order and number must survive the way through the watchdog: the value of only quotes
        // arrives as an empty argument between the other two.
        QCOMPARE(record.value(QStringLiteral("arguments")).toArray().toVariantList(),
            (QVariantList { "--autostart", "", "--x;y" }));
        QCOMPARE(record.value(QStringLiteral("cwd")).toString(), folder);
    }

private:
    struct Run
    {
        // Stays at -1 when the program crashed or did not end in time, which matches none of the
        // codes the tests expect.
        int exitCode = -1;
        QByteArray output;
    };

    QString Watchdog() const { return m_bin + QStringLiteral("/kswatchdog"); }
    QString Client() const { return m_bin + QStringLiteral("/kavro-solvek"); }
    // Reads the whole file anew on each call, so a polling wait sees lines added since the last
    // try.
    QByteArray Log() const { return readFile(m_data + QStringLiteral("/logs/kavro-watchdog.log")); }

    /// A client of the crash channel that keeps the watchdog from going idle while it lives.
    std::unique_ptr<QLocalSocket> HoldWatchdog()
    {
        // Connects to the crash channel as a client would and hands the open socket to the caller.
        // The watchdog is held for as long as the caller keeps it; destroying it closes the
        // connection. The result is null if a step takes longer than ten seconds.
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(ks::diagnost::adapters::CrashChannelPath(
            QStringLiteral("Kavro-Watchdog-{D929FA9D-3248-42D8-BAD9-889F7050C8E3}")));
        if (!socket->waitForConnected(10000))
            return nullptr;
        // The channel expects the client's process id first, sent as a 64-bit number in
        // QDataStream's format. Waiting for the bytes to be written is needed because the socket
        // would otherwise send them only when the event loop runs.
        QDataStream(socket.get()) << qint64(QCoreApplication::applicationPid());
        if (!socket->waitForBytesWritten(10000))
            return nullptr;
        return socket;
    }

    Run RunWatchdog(const QStringList &arguments)
    {
        // Blocks until the program ends, without running the test's event loop. Servers in this
        // process do not answer meanwhile, so it suits only runs that do not depend on them.
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(Watchdog(), arguments);
        Run run;
        if (!process.waitForFinished(kClientTimeoutMs) ||
            process.exitStatus() != QProcess::NormalExit) {
            qWarning().noquote() << "kswatchdog" << arguments.join(QLatin1Char(' '))
                                 << "did not end:\n"
                                 << process.readAll().right(20000);
            // A program that hangs is ended here and waited for, so that it is gone before the
            // QProcess object is destroyed and does not disturb the next step.
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exitCode = process.exitCode();
        run.output = process.readAll();
        return run;
    }

    std::unique_ptr<kstest::TempHome> m_home;
    // Null when TMPDIR was not set before the test; cleanup() relies on that difference.
    QByteArray m_savedTemp;
    QString m_bin;
    QString m_data;
    QString m_record;
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "tst_process.moc"

/*
 * Runs a Reporter through packing, uploading, retrying and aborting against a local HTTP server
 * and a temporary home folder. init() builds this setting anew for each test, NewReport() points a
 * report at it, and cleanup() takes it down in the order the dependencies ask for. A test sets the
 * report's switches, attaches signal spies, calls Start() or Send(), and turns the event loop
 * until the awaited signal arrives. It then compares the signals, the files in the logs folder and
 * what the endpoint received. ReportComment::Text() is checked apart from this, as a plain
 * function of the user info.
 */
#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThreadPool>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "diagnosttesting.h"
#include "ksdiagnost/report/reportcomment.h"
#include "ksdiagnost/report/reporter.h"
#include "ksdiagnost/server/sendqueue.h"
#include "support/fakes/reportupload.h"
#include "support/httpserver.h"
#include "support/temphome.h"

using namespace diagnosttest;
using namespace ks::diagnost;
using kstest::HttpServer;
using kstest::fakes::ReportUpload;

using StringMap = QMap<QString, QString>;

namespace {

// Gives data that hardly compresses, so that packing it keeps the archiver busy for a while. The
// generator is seeded with the size, so the same size yields the same bytes in every run.
QByteArray noise(int size)
{
    // The generator fills whole 32-bit words, so the size is rounded down to a multiple of 4:
    // noise(10) has 8 bytes. The rounding also ensures that the fill covers the whole
    // uninitialized buffer.
    QByteArray bytes(size - size % 4, Qt::Uninitialized);
    QRandomGenerator(quint32(size))
        .fillRange(reinterpret_cast<quint32 *>(bytes.data()), qsizetype(bytes.size() / 4));
    return bytes;
}

/// The entry names of a zip archive, read with the archiver's own format knowledge absent:
/// a zip's central directory lists every name after the signature "PK\1\2".
QStringList zipNames(const QString &path)
{
    const QByteArray zip = readFile(path);
    QStringList names;
    for (int at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        // Zip stores numbers with the low byte first. The cast to uchar keeps a byte of 0x80 or
        // more from turning negative before the two are joined.
        const auto u16 = [&zip](int offset) {
            return int(uchar(zip.at(offset))) | int(uchar(zip.at(offset + 1))) << 8;
        };
        // In a central directory record the name's length is at offset 28 and the name itself at
        // offset 46, after the fixed fields. For "logs/comment.txt" the length bytes are 0x10
        // 0x00, which gives 16.
        const int nameLength = u16(at + 28);
        names.append(QString::fromUtf8(zip.mid(at + 46, nameLength)));
    }
    names.sort();
    return names;
}

} // namespace

class ReporterTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each data row, so no test sees files or
    // uploads of another. The files are a mix of what a report has to pack and what it has to
    // leave out, namely queue.dat and settings.ini.
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_logs = m_home->path() + QStringLiteral("/data/logs");
        m_cache = m_home->path() + QStringLiteral("/data/cache");
        m_reports = m_home->path() + QStringLiteral("/data/sentry/kavro-solvek/reports");
        QVERIFY(writeFile(m_logs + QStringLiteral("/kavro-solvek.log"), "client log\n"));
        QVERIFY(writeFile(m_logs + QStringLiteral("/queue.dat"), "queue"));
        QVERIFY(writeFile(m_cache + QStringLiteral("/profile/settings.ini"), "[Data]\nd4=x\n"));
        QVERIFY(writeFile(m_cache + QStringLiteral("/profile/chat.log"), "chat log\n"));
        QVERIFY(writeFile(m_reports + QStringLiteral("/crash.dmp"), "dump"));
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_server = std::make_unique<HttpServer>();
        // The endpoint is built on the server, so the server has to exist first. 31337 is the
        // ticket that an unscripted upload is answered with.
        m_endpoint = std::make_unique<ReportUpload>(*m_server, QStringLiteral("31337"));
        m_owner = std::make_unique<QObject>();
    }

    void cleanup()
    {
        // The reports go first, while the network manager and the server they work with still
        // exist. The wait then lets pool jobs come to an end before the folder whose files they
        // may be reading is given up.
        m_owner.reset();
        QThreadPool::globalInstance()->waitForDone();
        m_endpoint.reset();
        m_server.reset();
        m_manager.reset();
        m_home.reset();
    }

    void reportTravelsFromStartToTheServer()
    {
        // Planted so that the report's description can be searched for it further down; the
        // variable must not travel with the report.
        qputenv("KS_TEST_SECRET_TOKEN", "hunter2");
        Reporter *report = NewReport();
        // Without auto send, the upload can only come from the explicit Send() below.
        report->SetAutoSend(false);
        report->SetUserInfo({ { QStringLiteral("problem_desc"), QStringLiteral("No sound") },
            { QStringLiteral("fio"), QStringLiteral("Anna") },
            { QStringLiteral("email"), QStringLiteral("anna@example.org") } });
        report->SetHeaders({ { QStringLiteral("Authorization"), QStringLiteral("Bearer t") } });
        QSignalSpy started(report, &IReporter::started);
        QSignalSpy activated(report, &IReporter::sendActivated);
        QSignalSpy archived(report, &IReporter::archivationComplete);
        QSignalSpy sendStarted(report, &IReporter::sendStarted);
        QSignalSpy complete(report, &IReporter::sendComplete);
        QSignalSpy finished(report, &IReporter::finished);

        QVERIFY(report->Start());
        // Send() is called before the event loop has run, so the archive cannot have been
        // announced yet. The request is taken at once, as the count of sendActivated shows, and
        // the upload follows when the archive is ready.
        QVERIFY(report->Send());
        QCOMPARE(activated.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        qunsetenv("KS_TEST_SECRET_TOKEN");
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(started.count(), 1);
        // Still 1: the end of packing must not activate the sending a second time.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(archived.count(), 1);
        QCOMPARE(sendStarted.count(), 1);
        const QString archive = archived.first().first().toString();
        QCOMPARE(report->ArchivePath(), archive);
        QVERIFY(archive.startsWith(m_logs + QLatin1Char('/')));
        QVERIFY(archive.endsWith(QStringLiteral(".zip")));
        // sendComplete carries the server's answer first and the archive's path second. The answer
        // is JSON of the form {"data":{"ticketId":"31337"}}.
        QCOMPARE(complete.first().at(1).toString(), archive);
        QCOMPARE(QJsonDocument::fromJson(complete.first().at(0).toString().toUtf8())
                     .object()
                     .value(QStringLiteral("data"))
                     .toObject()
                     .value(QStringLiteral("ticketId"))
                     .toString(),
            QStringLiteral("31337"));

        const QStringList packed = zipNames(archive);
        QVERIFY2(
            packed.contains(QStringLiteral("logs/kavro-solvek.log")), qPrintable(packed.join(',')));
        QVERIFY(packed.contains(QStringLiteral("logs/comment.txt")));
        QVERIFY(packed.contains(QStringLiteral("cache/profile/chat.log")));
        QVERIFY(packed.contains(QStringLiteral("reports/crash.dmp")));
        QVERIFY(!packed.contains(QStringLiteral("logs/queue.dat")));
        QVERIFY(!packed.contains(QStringLiteral("cache/profile/settings.ini")));
        bool hasDescription = false;
        for (const QString &name : packed) {
            if (name.startsWith(QStringLiteral("logs/")) && name.endsWith(QStringLiteral(".rpt"))) {
                hasDescription = true;
                // mid(5) cuts off "logs/", which leaves the name the same file has in the logs
                // folder.
                const QByteArray text = readFile(m_logs + QLatin1Char('/') + name.mid(5));
                QVERIFY(text.startsWith("---------- System info ------------------\n"));
                QVERIFY(!text.contains("hunter2"));
            }
        }
        QVERIFY(hasDescription);
        QCOMPARE(
            readFile(m_logs + QStringLiteral("/comment.txt")), QByteArray("No sound\n\nAnna\n"));

        const QList<ReportUpload::Upload> uploads = m_endpoint->Uploads();
        QCOMPARE(uploads.size(), 1);
        // The upload has to match the archive byte for byte, so this also catches a truncated or
        // re-encoded body.
        QCOMPARE(uploads.first().content, readFile(archive));
        QCOMPARE(uploads.first().authorization, QByteArray("Bearer t"));
        // The address may be percent-encoded in the query, for example with %40 for the at sign,
        // so it is compared in its decoded form.
        QCOMPARE(uploads.first().query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded),
            QStringLiteral("anna@example.org"));
    }

    void withoutSendTheReportWaitsWhenPacked()
    {
        Reporter *report = NewReport();
        report->SetAutoSend(false);
        report->SetAutoReport(false);
        QSignalSpy archived(report, &IReporter::archivationComplete);
        QSignalSpy sendStarted(report, &IReporter::sendStarted);
        report->Start();
        QTRY_COMPARE_WITH_TIMEOUT(archived.count(), 1, 30000);
        // One more turn of the event loop gives a wrongly queued upload the chance to start before
        // its absence is checked.
        QCoreApplication::processEvents();
        QCOMPARE(sendStarted.count(), 0);
        // No description and no comment without AutoReport.
        QVERIFY(!QFileInfo::exists(m_logs + QStringLiteral("/comment.txt")));
        QVERIFY(QDir(m_logs).entryList({ QStringLiteral("*.rpt") }).isEmpty());

        QSignalSpy finished(report, &IReporter::finished);
        // Here the archive is already packed, so Send() has nothing to wait for and leads straight
        // to the upload.
        report->Send();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(m_endpoint->Uploads().size(), 1);
    }

    void existingArchiveIsSentAsItIs()
    {
        const QString archive = m_logs + QStringLiteral("/20240301120000.zip");
        // The content is deliberately no zip. If the report repacked or opened the archive, the
        // comparison with the upload would fail.
        QVERIFY(writeFile(archive, "an archive made earlier"));
        Reporter *report = NewReport(archive);
        report->SetAutoArchivate(false);
        report->SetDeleteFilesAfterSend(true);
        QSignalSpy archived(report, &IReporter::archivationComplete);
        QSignalSpy finished(report, &IReporter::finished);
        // Auto send is left at its default, so Start() alone leads to the upload.
        // archivationComplete still comes, with the path that was passed in, though nothing is
        // packed.
        report->Start();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(archived.first().first().toString(), archive);
        // The description takes its base name from the archive, and it is still there after the
        // sending, while the archive itself has been deleted.
        QVERIFY(QFileInfo::exists(m_logs + QStringLiteral("/20240301120000.rpt")));
        QCOMPARE(m_endpoint->Uploads().first().content, QByteArray("an archive made earlier"));
        QVERIFY(!QFileInfo::exists(archive));
    }

    void failedUploadsAreRetriedAfterAGrowingWait()
    {
        // The answers are used in order, one for each upload: two failures, then a ticket.
        m_endpoint->Script({ ReportUpload::ServerError(), ReportUpload::TooManyRequests(),
            ReportUpload::Ticket(QStringLiteral("42")) });
        Reporter *report = NewSendingReport();
        QSignalSpy temporary(report, &IReporter::sendTemporalyFailed);
        QSignalSpy finished(report, &IReporter::finished);
        // Each wait is cut short once the doubled time has been checked.
        QList<quint32> waits;
        connect(report, &IReporter::sendTemporalyFailed, this, [report, &waits]() {
            // The timeout is doubled before the signal is emitted, so the handler sees the coming
            // wait. The default of 60 reads 120 at the first failure; the handler sets 1, which
            // reads 2 at the second.
            waits.append(report->RetryTimeout());
            QVERIFY(report->IsWaitTimerRunning());
            report->SetRetryTimeout(1);
        });
        report->Send();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(waits, (QList<quint32> { 120, 2 }));
        QCOMPARE(temporary.count(), 2);
        // This is Qt's own enum value, 401, and not the HTTP status 500. For 429, which has no
        // enum value of its own in Qt, the code is the HTTP status itself.
        QCOMPARE(temporary.at(0).at(1).toInt(), int(QNetworkReply::InternalServerError));
        QCOMPARE(temporary.at(1).at(1).toInt(), 429);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(m_endpoint->Uploads().size(), 3);
    }

    void usedUpRetriesEndInFailure_data()
    {
        QTest::addColumn<quint32>("retryCount");
        QTest::addColumn<quint32>("retryTimeout");
        QTest::addColumn<int>("uploads");
        // The retry count limits the uploads as a whole: 2 means the first attempt and one more.
        // In the second row 64 attempts are allowed, but a timeout of 0 rules out waiting, so the
        // first failure is final.
        QTest::newRow("retries used up") << 2u << 60u << 2;
        QTest::newRow("no retry timeout") << 64u << 0u << 1;
    }

    void usedUpRetriesEndInFailure()
    {
        QFETCH(quint32, retryCount);
        QFETCH(quint32, retryTimeout);
        QFETCH(int, uploads);
        // A single scripted answer serves both uploads of the first row, so the last answer of a
        // script has to hold for the uploads after it.
        m_endpoint->Script({ ReportUpload::ServerError() });
        Reporter *report = NewSendingReport();
        report->SetRetryCount(retryCount);
        report->SetRetryTimeout(retryTimeout);
        connect(report, &IReporter::sendTemporalyFailed, this,
            [report]() { report->SetRetryTimeout(1); });
        QSignalSpy failed(report, &IReporter::sendFailed);
        QSignalSpy finished(report, &IReporter::finished);
        report->Send();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QNetworkReply::InternalServerError));
        QCOMPARE(m_endpoint->Uploads().size(), uploads);
    }

    void waitsCanBeParkedAndEnded()
    {
        m_endpoint->Script({ ReportUpload::ServerError() });
        Reporter *report = NewSendingReport();
        QSignalSpy temporary(report, &IReporter::sendTemporalyFailed);
        QSignalSpy failed(report, &IReporter::sendFailed);
        QSignalSpy finished(report, &IReporter::finished);
        report->Send();
        QTRY_COMPARE(temporary.count(), 1);
        // The parked value stops the timer without ending the report. Any later timeout takes
        // effect at once: 3600 starts the timer again, and 0 gives up the wait.
        report->SetRetryTimeout(SendQueue::kParkedTimeout);
        QVERIFY(!report->IsWaitTimerRunning());
        report->SetRetryTimeout(3600);
        QVERIFY(report->IsWaitTimerRunning());
        report->SetRetryTimeout(0);
        QTRY_COMPARE(finished.count(), 1);
        // The message names the wait as the reason, while the code passed to finished is still
        // that of the upload that failed before it.
        QCOMPARE(failed.first().at(2).toString(), QStringLiteral("Wait timeout"));
        QCOMPARE(finished.first().first().toInt(), int(QNetworkReply::InternalServerError));
    }

    void abortEndsAHangingUpload()
    {
        m_endpoint->Script({ ReportUpload::Hang() });
        Reporter *report = NewSendingReport();
        QSignalSpy sendStarted(report, &IReporter::sendStarted);
        QSignalSpy finished(report, &IReporter::finished);
        report->Send();
        QTRY_COMPARE(sendStarted.count(), 1);
        // Abort() has to hit an upload in flight, so the test waits until the server has seen the
        // request and not just for sendStarted.
        QTRY_COMPARE(m_server->requests().size(), 1);
        report->Abort();
        QTRY_COMPARE(finished.count(), 1);
        // An aborted report ends with 0, just like a sent one, so the code alone does not tell the
        // two apart.
        QCOMPARE(finished.first().first().toInt(), 0);
    }

    void abortWhilePackingLeavesNoArchive()
    {
        // 48 << 20 is 50331648 bytes, enough to have the archiver still at work when Abort() is
        // called.
        QVERIFY(writeFile(m_logs + QStringLiteral("/big.log"), noise(48 << 20)));
        Reporter *report = NewReport();
        report->SetAutoReport(false);
        QSignalSpy packing(report, &IReporter::archivationStarted);
        QSignalSpy finished(report, &IReporter::finished);
        report->Start();
        QTRY_COMPARE_WITH_TIMEOUT(packing.count(), 1, 30000);
        const QString archive = packing.first().first().toString();
        report->Abort();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        // The archiver goes on the next turn of the event loop and stops its job.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The wait must come after the deferred deletion. Before it, the job would not have been
        // told to stop, and the wait would let it pack to the end.
        QThreadPool::globalInstance()->waitForDone();
        // The trailing wildcard also finds a partly written file whose name only begins with the
        // archive's name.
        QVERIFY(
            QDir(m_logs).entryList({ QFileInfo(archive).fileName() + QLatin1Char('*') }).isEmpty());
    }

    void identifiersAndNamesAreUnique()
    {
        Reporter *first = NewReport();
        Reporter *second = NewReport();
        QVERIFY(second->Id() > first->Id());
        first->SetAutoSend(false);
        second->SetAutoSend(false);
        QSignalSpy firstPacked(first, &IReporter::archivationComplete);
        QSignalSpy secondPacked(second, &IReporter::archivationComplete);
        // Both are started back to back, so a name made only from the time in seconds could be
        // given twice.
        first->Start();
        second->Start();
        QTRY_COMPARE_WITH_TIMEOUT(firstPacked.count() + secondPacked.count(), 2, 30000);
        QVERIFY(firstPacked.first().first().toString() != secondPacked.first().first().toString());
    }

    void comment_data()
    {
        QTest::addColumn<StringMap>("userInfo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description and name") << StringMap { { "problem_desc", "No sound" },
            { "fio", "Anna" } } << "No sound\n\nAnna\n";
        // The presence of the key counts, not its text: an empty description still wins over the
        // log request ID, which is then not mentioned.
        QTest::newRow("empty description still counts")
            << StringMap { { "problem_desc", "" }, { "log_request_id", "7" } } << "\n";
        QTest::newRow("log request")
            << StringMap { { "is_call_problem", "0" }, { "log_request_id", "77" } }
            << "Log Request ID: 77";
        QTest::newRow("nothing") << StringMap {} << "No description";
        // Unreadable call info does not drop the block. The same fixed set of keys is written with
        // null values, so a reader always finds the same structure.
        QTest::newRow("call problem without valid call info")
            << StringMap { { "is_call_problem", "1" }, { "call_info", "{not json" } }
            << "No description\n\n\ncallInfo: "
               "{\"call\":{\"callIdLeft\":null,\"callIdRight\":null,\"codec\":null,"
               "\"contextId\":null,\"switchId\":null},\"errorText\":null,"
               "\"settings\":{\"netConnection\":null,\"sipProtocol\":null,"
               "\"sipServerPort\":null},\"user\":{\"abonentId\":null,\"appVersion\":null,"
               "\"deviceId\":null,\"osType\":null,\"osVersion\":null,\"productId\":null,"
               "\"sipId\":null}}";
        // Only known keys are copied: "extra" is dropped, and "settings", an array instead of an
        // object, yields nulls. The description replaces the given errorText "x", and sipId stays
        // a number.
        QTest::newRow("call problem with call info")
            << StringMap { { "is_call_problem", "1" }, { "problem_desc", "Echo" },
                   { "fio", "Anna" },
                   { "call_info",
                       "{\"errorText\":\"x\",\"call\":{\"codec\":\"opus\",\"extra\":1},"
                       "\"settings\":[1],\"user\":{\"sipId\":42}}" } }
            << "Echo\n\nAnna\n\ncallInfo: "
               "{\"call\":{\"callIdLeft\":null,\"callIdRight\":null,\"codec\":\"opus\","
               "\"contextId\":null,\"switchId\":null},\"errorText\":\"Echo\","
               "\"settings\":{\"netConnection\":null,\"sipProtocol\":null,"
               "\"sipServerPort\":null},\"user\":{\"abonentId\":null,\"appVersion\":null,"
               "\"deviceId\":null,\"osType\":null,\"osVersion\":null,\"productId\":null,"
               "\"sipId\":42}}";
    }

    void comment()
    {
        QFETCH(StringMap, userInfo);
        QFETCH(QString, expected);
        QCOMPARE(ReportComment::Text(userInfo), expected);
    }

private:
    // Makes a report that belongs to m_owner. Without an archive path the report picks a name in
    // the logs folder itself. Auto delete is off because the tests still read the report after it
    // has finished.
    Reporter *NewReport(const QString &archive = QString())
    {
        auto *report = new Reporter(
            m_manager.get(), IClientInfoPtr(), m_logs, archive, m_cache, m_reports, m_owner.get());
        report->SetUrl(m_endpoint->BaseUrl());
        report->SetUserInfo({ { QStringLiteral("email"), QStringLiteral("anna@example.org") } });
        report->SetAutoDelete(false);
        return report;
    }

    /// A report of an existing archive that only uploads.
    Reporter *NewSendingReport()
    {
        const QString archive = m_logs + QStringLiteral("/ready.zip");
        writeFile(archive, "archive");
        return NewReport(archive);
    }

    // The members are destroyed in the reverse of this order, so the reports go before the server
    // and the folder even without cleanup().
    std::unique_ptr<kstest::TempHome> m_home;
    QString m_logs;
    QString m_cache;
    QString m_reports;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<ReportUpload> m_endpoint;
    // The reports of one test go with it.
    std::unique_ptr<QObject> m_owner;
};

// Provides a QCoreApplication, whose event loop the network and the spies need, without asking for
// a display.
QTEST_GUILESS_MAIN(ReporterTest)
#include "tst_reporter.moc"

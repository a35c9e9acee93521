/*
 * Downloads from a local HttpServer into a temporary folder and checks three sides of it: the file
 * on disk, the signals, and the requests the server saw. A typical case scripts the server's
 * answers, gets a download from makeDownload(), puts an Outcome on it before Start(), and lets
 * QTRY_VERIFY turn the event loop until the download has settled. Each data row gets its own
 * network manager and folder. Download ids are counted across the whole process, which is why they
 * are checked in initTestCase(), before any other test has made a download.
 */
#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QtTest>

#include <memory>

#include "common/http/filedownload.h"
#include "common/http/tlstrust.h"
#include "support/capturinglogger.h"
#include "support/httpserver.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace common_httpdownload_test {

using namespace common::http;
using kstest::HttpServer;
using Response = kstest::HttpServer::Response;

namespace {

QByteArray content(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed makes content(200000) return the same bytes wherever it is called, so a data
    // function and its test can each build them. Random-looking bytes also reveal a piece joined
    // at the wrong offset, which a repeated pattern might hide.
    QRandomGenerator generator(7);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Returns lower-case hex; the "md5 in capitals" row turns it into upper case to show that case
// does not matter.
QString md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The marker keeps a missing file apart from an empty one; with an empty result, the "empty file"
// row would pass with no file there.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Records how a download ends. Make it after the download and before Start(), so that it misses no
// signal and is destroyed first.
struct Outcome
{
    explicit Outcome(IFileDownload *download)
        : complete(download, &IFileDownload::complete)
        , failed(download, &IFileDownload::failed)
    {
    }
    bool settled() const { return complete.size() + failed.size() > 0; }
    // Gives 0 when nothing has failed, because value() returns defaults where indexing an empty
    // list would assert.
    int error() const { return failed.value(0).value(0).toInt(); }

    QSignalSpy complete;
    QSignalSpy failed;
};

} // namespace

class TestHttpDownload : public QObject
{
    Q_OBJECT

private:
    // Returns a download that is set up but not started. With attempts left at 0 a single try is
    // made, as the "one try by default" row shows.
    std::unique_ptr<IFileDownload> makeDownload(
        const QUrl &url, const QString &path, quint32 attempts = 0)
    {
        std::unique_ptr<IFileDownload> download(CreateFileDownload(m_manager.get()));
        // The delay is set through the concrete class; 0 lets the tests with several tries run
        // without a pause.
        qobject_cast<FileDownload *>(download.get())->SetRetryDelay(0);
        download->SetAttemptCount(attempts);
        download->SetUrl(url);
        download->SetFilePath(path);
        return download;
    }

    // The pkg folder does not exist in a fresh temporary folder, so a download has to create it.
    QString target() const { return m_dir->filePath(QStringLiteral("pkg/file.bin")); }

    // Held by pointer so that init() can replace them. Downloads get the bare manager pointer, so
    // they must be gone before cleanup() resets it; those local to a test function are.
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<QTemporaryDir> m_dir;
    kstest::CapturingLogger m_log;

private slots:
    void initTestCase()
    {
        // Sequence numbers are process-wide and start here.
        QNetworkAccessManager manager;
        // Uses a manager of its own because m_manager is still null: init() runs only after this
        // function.
        std::unique_ptr<IFileDownload> first(CreateFileDownload(&manager));
        std::unique_ptr<IFileDownload> second(CreateFileDownload(&manager));
        QCOMPARE(first->Id(), quint64(100000));
        QCOMPARE(second->Id(), quint64(100001));
        QCOMPARE(first->Timeout(), 30);
        QVERIFY(!first->IgnoreSSLErrors());
    }

    void init()
    {
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_log.clear();
    }

    void cleanup()
    {
        // The extra authorities are static state that would outlive the test and make a later
        // server trusted.
        TlsTrust::SetExtraCaCertificates({});
        m_manager.reset();
        m_dir.reset();
    }

    // A size of -1 and an empty MD5 leave that check out. "wrong size" asks for 100001 bytes where
    // 100000 are served.
    void fileIsVerifiedBeforeItCounts_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("md5");
        QTest::addColumn<bool>("complete");
        const QByteArray data = content(100000);
        QTest::newRow("no checks") << data << qint64(-1) << QString() << true;
        QTest::newRow("size and md5") << data << qint64(data.size()) << md5(data) << true;
        QTest::newRow("md5 in capitals") << data << qint64(-1) << md5(data).toUpper() << true;
        QTest::newRow("empty file") << QByteArray() << qint64(0) << QString() << true;
        QTest::newRow("wrong size") << data << qint64(data.size() + 1) << QString() << false;
        QTest::newRow("wrong md5") << data << qint64(-1) << md5("other") << false;
    }

    void fileIsVerifiedBeforeItCounts()
    {
        QFETCH(QByteArray, served);
        QFETCH(qint64, size);
        // Hides the md5() helper inside this function, so it cannot be called here; the sums come
        // ready-made from the rows.
        QFETCH(QString, md5);
        QFETCH(bool, complete);
        HttpServer server;
        server.setResponse("/f", Response::resource(served));
        auto download = makeDownload(server.url("/f"), target());
        download->SetSize(size);
        download->SetMD5(md5);
        Outcome outcome(download.get());
        QSignalSpy progress(download.get(), &IFileDownload::progress);
        QVERIFY(download->Start());
        QVERIFY(download->isRunning());
        QTRY_VERIFY(outcome.settled());

        QCOMPARE(outcome.complete.size(), complete ? 1 : 0);
        // Asks for the bytes as they are: with a compressed transfer, sizes and offsets would no
        // longer be those of the file.
        QCOMPARE(server.requests().value(0).header("Accept-Encoding"), QByteArray("identity"));
        if (complete) {
            QCOMPARE(readFile(target()), served);
            // An empty body need not cause any progress signal, and last() on an empty list would
            // assert.
            if (!served.isEmpty())
                QCOMPARE(progress.last().value(0).toLongLong(), qint64(served.size()));
        } else {
            QCOMPARE(outcome.error(), 900103);
            QCOMPARE(outcome.failed.value(0).value(1).toString(),
                QStringLiteral("Download verification failed!"));
            QVERIFY(!QFile::exists(target()));
        }
        // Holds for both outcomes: the partial file is neither left beside a finished target nor
        // left behind by a failed check.
        QVERIFY(!QFile::exists(target() + ".part"));
    }

    void failedTriesAreRepeated_data()
    {
        QTest::addColumn<quint32>("attempts");
        QTest::addColumn<QList<Response>>("responses");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("error");
        const QByteArray data = "payload";
        QTest::newRow("third try succeeds")
            << 3u << QList<Response> { Response(500), Response(503), Response(200, data) } << 3
            << 0;
        // One answer is listed but two requests are expected, so the last answer has to serve for
        // the second try as well.
        QTest::newRow("tries used up") << 2u << QList<Response> { Response(404) } << 2
                                       << int(QNetworkReply::ContentNotFoundError);
        // The second answer would succeed; it is there to show that it is never asked for.
        QTest::newRow("one try by default")
            << 0u << QList<Response> { Response(500), Response(200, data) } << 1
            << int(QNetworkReply::InternalServerError);
        // One failed try per answer, not two.
        QTest::newRow("too many requests")
            << 2u << QList<Response> { Response(429), Response(200, data) } << 2 << 0;
    }

    void failedTriesAreRepeated()
    {
        QFETCH(quint32, attempts);
        QFETCH(QList<Response>, responses);
        QFETCH(int, requests);
        QFETCH(int, error);
        HttpServer server;
        server.setResponses("/f", responses);
        auto download = makeDownload(server.url("/f"), target(), attempts);
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(outcome.settled());

        QCOMPARE(server.requests().size(), requests);
        // An error of 0 marks the rows that end in success.
        if (error == 0) {
            QCOMPARE(outcome.complete.size(), 1);
            QCOMPARE(readFile(target()), QByteArray("payload"));
        } else {
            QCOMPARE(outcome.error(), error);
            QVERIFY(m_log.contains("Downloading failed. No more tries."));
        }
        const QString id = QString::number(download->Id());
        // Tries are numbered from 1 in the log, with one start line per request.
        for (int attempt = 1; attempt <= requests; ++attempt)
            QVERIFY(m_log.contains(
                QStringLiteral("[%1, %2]: Trying to start download...").arg(id).arg(attempt)));
    }

    void brokenTransferIsResumed_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<bool>("checkMd5");
        QTest::addColumn<Response>("second");
        QTest::addColumn<QByteArray>("range");
        // The first answer breaks off after 70000 of 200000 bytes. Offsets count from 0, so bytes
        // 0 to 69999 are there and the next request asks for "bytes=70000-".
        const QByteArray data = content(200000);
        QTest::newRow("range honoured") << QByteArray("\"v1\"") << true << Response::resource(data)
                                        << QByteArray("bytes=70000-");
        QTest::newRow("md5 alone is enough")
            << QByteArray() << true << Response::resource(data) << QByteArray("bytes=70000-");
        QTest::newRow("etag alone is enough")
            << QByteArray("\"v1\"") << false << Response::resource(data)
            << QByteArray("bytes=70000-");
        // Status 200 means the whole file despite the Range header, so the 70000 bytes already
        // there must be replaced; appending would give 270000.
        QTest::newRow("server sends it all again")
            << QByteArray("\"v1\"") << true << Response(200, data) << QByteArray("bytes=70000-");
        // Nothing could tell a changed file from the same one: start over.
        QTest::newRow("unverifiable")
            << QByteArray() << false << Response::resource(data) << QByteArray();
    }

    void brokenTransferIsResumed()
    {
        QFETCH(QByteArray, etag);
        QFETCH(bool, checkMd5);
        QFETCH(Response, second);
        QFETCH(QByteArray, range);
        const QByteArray data = content(200000);
        Response first = Response::resource(data).truncated(70000);
        if (!etag.isEmpty())
            first.header("ETag", etag);
        HttpServer server;
        server.setResponses("/f", { first, second });
        auto download = makeDownload(server.url("/f"), target(), 2);
        // The size is set in every row, "unverifiable" included: a matching size alone is not
        // enough to resume, since a changed file can be equally long.
        download->SetSize(data.size());
        if (checkMd5)
            download->SetMD5(md5(data));
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(outcome.settled());

        QCOMPARE(outcome.complete.size(), 1);
        QCOMPARE(readFile(target()), data);
        QVERIFY(!server.requests().value(0).hasHeader("Range"));
        QCOMPARE(server.requests().value(1).header("Range"), range);
        // If-Range carries the ETag, so that the server sends the rest only if the file is still
        // the same. It stays empty when there is no ETag or no range is asked for.
        QCOMPARE(
            server.requests().value(1).header("If-Range"), range.isEmpty() ? QByteArray() : etag);
    }

    // The first answer arrives complete but has the wrong MD5. That uses up one of the two tries,
    // and as none of those bytes can be relied on, the second request must ask for the whole file.
    void badFileIsFetchedAgainWhole()
    {
        const QByteArray data = content(5000);
        HttpServer server;
        server.setResponses("/f", { Response::resource("garbage"), Response::resource(data) });
        auto download = makeDownload(server.url("/f"), target(), 2);
        download->SetMD5(md5(data));
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.complete.size(), 1);
        QCOMPARE(readFile(target()), data);
        QVERIFY(!server.requests().value(1).hasHeader("Range"));
    }

    void failureLeavesTheTargetAlone()
    {
        QVERIFY(QDir().mkpath(QFileInfo(target()).path()));
        QFile old(target());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous version");
        old.close();

        HttpServer server;
        // The first answer announces 10 bytes and closes after 5. With only one try allowed the
        // first download fails there, which leaves the second answer for the second download.
        server.setResponses(
            "/f", { Response(200, "0123456789").truncated(5), Response(200, "new") });
        auto download = makeDownload(server.url("/f"), target());
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(outcome.settled());
        QCOMPARE(outcome.error(), int(QNetworkReply::RemoteHostClosedError));
        QCOMPARE(readFile(target()), QByteArray("previous version"));
        QVERIFY(!QFile::exists(target() + ".part"));

        // A later success replaces it.
        auto again = makeDownload(server.url("/f"), target());
        Outcome second(again.get());
        QVERIFY(again->Start());
        QTRY_VERIFY(second.settled());
        QCOMPARE(readFile(target()), QByteArray("new"));
    }

    void fileThatCannotBeMadeFailsAtOnce()
    {
        // A plain file where the target path needs a folder, so the directory cannot be created.
        QFile blocker(m_dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HttpServer server;
        server.setResponse("/f", Response(200, "x"));
        auto download = makeDownload(server.url("/f"), m_dir->filePath("blocker/sub/file.bin"), 3);
        Outcome outcome(download.get());
        // The failure is reported before Start() returns, and only once although three tries are
        // allowed: another try would not help with a local problem.
        QVERIFY(!download->Start());
        QCOMPARE(outcome.failed.size(), 1);
        QCOMPARE(outcome.error(), 900102);
        QCOMPARE(
            outcome.failed.value(0).value(1).toString(), QStringLiteral("Can't prepare file!"));
        QVERIFY(m_log.contains("Failed to create directory"));
        // Gives a request that was sent by mistake the chance to reach the server before the check
        // that none did.
        QCoreApplication::processEvents();
        QVERIFY(server.requests().isEmpty());
    }

    void startWhileRunningIsRefused()
    {
        HttpServer server;
        // An answer that never finishes keeps the first start running for the whole test.
        server.setResponse("/f", Response::stall());
        auto download = makeDownload(server.url("/f"), target());
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QVERIFY(!download->Start());
        QVERIFY(m_log.contains("Can't start download: request already started!"));
        // The refused second call must not end the first download or send a signal for it.
        QVERIFY(!outcome.settled());
    }

    void silenceEndsATry()
    {
        HttpServer server;
        server.setResponse("/f", Response::stall());
        auto download = makeDownload(server.url("/f"), target());
        download->SetTimeout(1);
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        // Waits longer than the macro's default of five seconds, to leave room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.settled(), 15000);
        // Must be the timeout error and not OperationCanceledError, which is what aborting a
        // QNetworkReply gives.
        QCOMPARE(outcome.error(), int(QNetworkReply::TimeoutError));
        QCOMPARE(outcome.failed.value(0).value(1).toString(), QStringLiteral("Request timed out"));
    }

    void abortStopsAPendingRetry()
    {
        HttpServer server;
        server.setResponses("/f", { Response(500), Response(200, "late") });
        auto download = makeDownload(server.url("/f"), target(), 2);
        // Replaces the 0 set by makeDownload(): without a pause, the second request could be out
        // before Abort() is called.
        qobject_cast<FileDownload *>(download.get())->SetRetryDelay(200);
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(m_log.contains("Retrying download..."));
        download->Abort();
        // Made after the first request has been answered, so it can only catch a second one.
        QSignalSpy received(&server, &HttpServer::requestReceived);
        QVERIFY(!received.wait(1000));
        // Abort() sends neither complete nor failed, so a caller that aborts must not wait for a
        // signal.
        QVERIFY(!outcome.settled());
    }

    void serverCertificateIsVerified()
    {
        HttpServer server(HttpServer::Tls::Trusted);
        server.setResponse("/f", Response::resource("signed"));
        // The server's certificate comes from the test authority, which is not yet trusted at this
        // point, so the handshake has to fail.
        auto untrusted = makeDownload(server.url("/f"), target());
        Outcome refused(untrusted.get());
        QVERIFY(untrusted->Start());
        QTRY_VERIFY(refused.settled());
        QCOMPARE(refused.error(), int(QNetworkReply::SslHandshakeFailedError));

        TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        // A connection keeps the trust it was made with; the manager caches it per host.
        m_manager->clearConnectionCache();
        auto trusted = makeDownload(server.url("/f"), target());
        Outcome accepted(trusted.get());
        QVERIFY(trusted->Start());
        QTRY_VERIFY(accepted.settled());
        QCOMPARE(accepted.complete.size(), 1);
        QCOMPARE(readFile(target()), QByteArray("signed"));
    }

    void permissionsAreAdded()
    {
        HttpServer server;
        server.setResponse("/f", Response::resource("#!/bin/sh\n"));
        auto download = makeDownload(server.url("/f"), target());
        // Read permission is not asked for, yet it is checked below: the given bits must join
        // those the file already has, not replace them.
        download->SetPermissions(QFile::ExeOwner | QFile::ExeUser);
        Outcome outcome(download.get());
        QVERIFY(download->Start());
        QTRY_VERIFY(outcome.settled());
        QVERIFY(QFile::permissions(target()) & QFile::ExeOwner);
        QVERIFY(QFile::permissions(target()) & QFile::ReadOwner);
    }

    void ownerMayDeleteTheDownloadFromItsSignals_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("complete") << Response::resource("done");
        QTest::newRow("failed") << Response(500);
    }

    // Deletes the object from inside its own signal, so the download must not touch its members
    // after emitting either one.
    void ownerMayDeleteTheDownloadFromItsSignals()
    {
        QFETCH(Response, response);
        HttpServer server;
        server.setResponse("/f", response);
        // A QPointer turns null when its object is destroyed, by whichever of the two handlers.
        // That replaces Outcome as the sign that the download has ended.
        QPointer<IFileDownload> download = CreateFileDownload(m_manager.get());
        download->SetUrl(server.url("/f"));
        download->SetFilePath(target());
        connect(download, &IFileDownload::complete, this, [&] { delete download; });
        connect(download, &IFileDownload::failed, this, [&] { delete download; });
        QVERIFY(download->Start());
        QTRY_VERIFY(!download);
    }
};

} // namespace common_httpdownload_test

QTEST_GUILESS_MAIN(common_httpdownload_test::TestHttpDownload)
#include "tst_httpdownload.moc"

/*
 * Runs Downloader and Uploader against a test HTTP server that plays the web API, then checks the
 * files, requests and signals that result. A test sets the replies for a path, starts a transfer,
 * waits for it with settle() or a QTRY_ macro, and looks at what the server received. Downloads
 * report through a promise and uploads through signals, so the two halves wait in different ways.
 * init() builds the home folder, server, network manager and both transfer objects anew for each
 * test, and cleanup() takes them down in the opposite order.
 */
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "support/temphome.h"
#include "webapi/apitransfer/downloader.h"
#include "webapi/apitransfer/uploader.h"
#include "webapitesting.h"

using namespace ChatApi;
using kstest::HttpServer;
using kstest::WebApiService;
using Response = kstest::HttpServer::Response;
using namespace webapitest;

class TestTransfers : public QObject
{
    Q_OBJECT

private:
    // Created first and dropped last in cleanup(), because the download folder lies inside it.
    std::unique_ptr<kstest::TempHome> m_home;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<WebApiService> m_service;
    // Shared by both transfer objects, which get it as a raw pointer; cleanup() therefore destroys
    // them before it.
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<Downloader> m_downloader;
    std::unique_ptr<Uploader> m_uploader;
    // Holds the files to upload, apart from the home folder. It outlives cleanup() and is replaced
    // by the next init().
    std::unique_ptr<QTemporaryDir> m_files;
    // The header value expected in requests, built from the same user and password that init()
    // gives to both transfer objects.
    QByteArray m_authorization;

    // Has a space and non-ASCII letters, so each download also exercises such paths. init() sets
    // this folder but doesn't create it.
    QString folder() const { return m_home->path() + QStringLiteral("/Загрузки/Kavro Solvek"); }

    // Returns an empty path if the file can't be written; an upload test would then fail at its
    // own checks.
    QString makeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_files->filePath(name);
        return writeFile(path, content) ? path : QString();
    }

    int requestsTo(const QString &path) const { return int(m_server->requests(path).size()); }

private slots:
    void init()
    {
        m_home = std::make_unique<kstest::TempHome>();
        m_server = std::make_unique<HttpServer>();
        m_service = std::make_unique<WebApiService>(*m_server);
        m_service->install();
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_downloader = std::make_unique<Downloader>(m_manager.get());
        // The address comes from the running server, so the server has to be built before this
        // line.
        m_downloader->setApiUrl(m_server->url().toString());
        m_downloader->setCredentials(ServiceFixture::User, ServiceFixture::Password);
        m_downloader->setDownloadFolder(folder());
        m_uploader = std::make_unique<Uploader>(m_manager.get());
        m_uploader->setApiUrl(m_server->url().toString());
        m_uploader->setCredentials(ServiceFixture::User, ServiceFixture::Password);
        m_files = std::make_unique<QTemporaryDir>();
        m_authorization =
            RequestDispatcher::basicAuthorization(ServiceFixture::User, ServiceFixture::Password);
    }

    void cleanup()
    {
        // The transfer objects go first, while the manager and the server they use still exist.
        m_uploader.reset();
        m_downloader.reset();
        m_manager.reset();
        m_service.reset();
        m_server.reset();
        m_home.reset();
    }

    // --- Downloads ----------------------------------------------------------------------------

    void defaultFolderIsInTheUsersDownloads()
    {
        // A separate object is needed, since init() has already given m_downloader a folder of its
        // own.
        Downloader downloader(m_manager.get());
        QCOMPARE(downloader.downloadFolder(),
            QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                QStringLiteral("/Kavro Solvek"));
        // Proves that the standard location points into the temporary home, so the default folder
        // isn't the real user's.
        QVERIFY(downloader.downloadFolder().startsWith(m_home->path()));
    }

    void downloadStoresTheFileOnce()
    {
        QSignalSpy progress(m_downloader.get(), &Downloader::downloadProgress);
        // The folder does not exist yet: it is made.
        const auto first = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(first.fulfilled);
        QCOMPARE(first.value, folder() + QStringLiteral("/9007.wav"));
        QCOMPARE(readFile(first.value), WebApiService::audioFile());

        const HttpServer::Request request = m_server->requests(WebApiService::filePath()).first();
        QCOMPARE(request.method, QByteArray("POST"));
        // Compared byte for byte: compact JSON, with the id sent as a string and not as a number.
        QCOMPARE(request.body, QByteArray("{\"fileId\":\"9007\"}"));
        QCOMPARE(request.header("Authorization"), m_authorization);
        QCOMPARE(request.header("X-Api-Version"), QByteArray("2"));
        QVERIFY(!progress.isEmpty());
        // The signal carries the file id and then the bytes received so far; the last one must
        // reach the full size.
        QCOMPARE(progress.last().at(0).toString(), QStringLiteral("9007"));
        QCOMPARE(progress.last().at(1).toLongLong(), WebApiService::audioFile().size());

        // The second call gives the same path, and the request count stays at 1, so it is answered
        // without the network.
        const auto second = settle(m_downloader->download(QStringLiteral("9007")));
        QCOMPARE(second.value, first.value);
        QCOMPARE(requestsTo(WebApiService::filePath()), 1);
    }

    void fileFromAnEarlierRunIsUsed()
    {
        QVERIFY(QDir().mkpath(folder()));
        // Puts the file in place before m_downloader has handled this id. The content differs from
        // what the server would send, so reading "RIFF earlier" back shows that it was neither
        // fetched nor overwritten.
        QVERIFY(writeFile(folder() + QStringLiteral("/9001.wav"), "RIFF earlier"));
        const auto outcome = settle(m_downloader->download(QStringLiteral("9001")));
        QCOMPARE(outcome.value, folder() + QStringLiteral("/9001.wav"));
        QCOMPARE(readFile(outcome.value), QByteArray("RIFF earlier"));
        QCOMPARE(requestsTo(WebApiService::filePath()), 0);
    }

    void nothingToStoreGivesNoPath()
    {
        // A successful reply with no body is not an error: the promise is fulfilled, but with an
        // empty path.
        m_server->setResponse(WebApiService::filePath(), Response(200));
        const auto empty = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(empty.fulfilled);
        QVERIFY(empty.value.isEmpty());

        // A file where the folder should be: nothing stored, nothing remembered.
        m_server->setResponse(WebApiService::filePath(), Response(200, WebApiService::audioFile()));
        // Makes the parent alone, so that a plain file can take the folder's own name and keep it
        // from being created.
        QVERIFY(QDir().mkpath(QFileInfo(folder()).path()));
        QVERIFY(writeFile(folder(), "in the way"));
        const auto blocked = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(blocked.fulfilled);
        QVERIFY(blocked.value.isEmpty());
        // With the obstacle gone the same id succeeds, so the blocked attempt wasn't remembered as
        // a result.
        QVERIFY(QFile::remove(folder()));
        QVERIFY(!settle(m_downloader->download(QStringLiteral("9007"))).value.isEmpty());
        // One request each for the empty reply, the blocked attempt and the final success.
        QCOMPARE(requestsTo(WebApiService::filePath()), 3);

        // An empty id gives an empty path without asking the server; the count stays at 3.
        QVERIFY(settle(m_downloader->download(QString())).value.isEmpty());
        QCOMPARE(requestsTo(WebApiService::filePath()), 3);
    }

    void failedDownloadCanBeResumed()
    {
        // Replies are used up in order, one for each attempt: an HTTP error, a body that breaks
        // off, then the whole file.
        m_server->setResponses(WebApiService::filePath(),
            { Response(500, "busy"), Response(200, WebApiService::audioFile()).truncated(100),
                Response(200, WebApiService::audioFile()) });
        const auto failed = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(failed.rejected);
        // A rejection passes on the body of the server's error reply.
        QCOMPARE(failed.body, QByteArray("busy"));
        const auto cut = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(cut.rejected);
        // Nothing half-written is left, nor remembered.
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/9007.wav")));

        const auto resumed = settle(m_downloader->download(QStringLiteral("9007")));
        QVERIFY(resumed.fulfilled);
        // Equal to the whole body, so no bytes from the broken attempt were kept in front of it.
        QCOMPARE(readFile(resumed.value), WebApiService::audioFile());
    }

    void downloadCanBeCancelled()
    {
        // The reply arrives slowly in small pieces, which leaves time to cancel while data is
        // still coming in.
        m_server->setResponse(
            WebApiService::filePath(), Response(200, WebApiService::audioFile()).trickled(64, 50));
        QSignalSpy progress(m_downloader.get(), &Downloader::downloadProgress);
        auto promise = m_downloader->download(QStringLiteral("9007"));
        // Waits for the first data, so that abort() hits a running transfer and not one that
        // hasn't started.
        QTRY_VERIFY(!progress.isEmpty());
        m_downloader->abort(QStringLiteral("9007"));
        const auto outcome = settle(promise);
        QVERIFY(outcome.rejected);
        // Tells a cancel apart from a destroyed downloader: both reject, but contextLost is set
        // just for the latter.
        QVERIFY(!outcome.contextLost);
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/9007.wav")));
        m_downloader->abort(QStringLiteral("9007")); // nothing left to cancel
    }

    void destroyedDownloaderRejects()
    {
        m_server->setResponse(WebApiService::filePath(), Response::stall());
        auto promise = m_downloader->download(QStringLiteral("9007"));
        // The request must have reached the server before the downloader goes, or the test
        // wouldn't cover a transfer under way.
        QTRY_COMPARE(requestsTo(WebApiService::filePath()), 1);
        m_downloader.reset();
        QVERIFY(settle(promise).contextLost);
    }

    void fileNamesStayInTheFolder_data()
    {
        // Ids that would leave the folder, hide the file or put awkward characters in its name if
        // used as they are.
        QTest::addColumn<QString>("fileId");
        QTest::newRow("parent folders") << "../../.bashrc";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("dots") << "..";
        QTest::newRow("backslash") << "..\\..\\x";
        QTest::newRow("letters") << "мелодия 1";
        QTest::newRow("line break") << "a\nb";
    }

    void fileNamesStayInTheFolder()
    {
        QFETCH(QString, fileId);
        const QString path = m_downloader->localPath(fileId);
        // With "../../.bashrc" taken literally the parent would be a folder two levels up, and
        // this comparison would fail.
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder()).absolutePath());
        const QString name = QFileInfo(path).fileName();
        // A leading dot would make a hidden file, or the name ".." itself.
        QVERIFY(!name.startsWith(QLatin1Char('.')));
        // isLetterOrNumber() accepts letters of any script, hence the extra limit of 128: "мелодия
        // 1" must come out in ASCII, with its space replaced too.
        for (const QChar c : name)
            QVERIFY2(
                (c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("-_.").contains(c),
                qPrintable(name));
        const auto outcome = settle(m_downloader->download(fileId));
        QCOMPARE(outcome.value, path);
        // Exactly one file is listed, under the name localPath() promised; no visible temporary
        // file stays beside it.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList { name });
        // The name is changed for the disk alone; the server still gets the id exactly as it was
        // passed in.
        QCOMPARE(jsonOf(m_server->requests(WebApiService::filePath()).first().body),
            (QJsonObject { { QStringLiteral("fileId"), fileId } }));
    }

    // A plain id keeps its name. Merely replacing "/" with "_" would give "a/b" and "a_b" the same
    // file, and since a file already on disk is used without a request, one id would then return
    // the other's audio.
    void unsafeNamesDoNotCollide()
    {
        QCOMPARE(m_downloader->localPath(QStringLiteral("9007")),
            folder() + QStringLiteral("/9007.wav"));
        QVERIFY(m_downloader->localPath(QStringLiteral("a/b")) !=
            m_downloader->localPath(QStringLiteral("a_b")));
        QVERIFY(m_downloader->localPath(QStringLiteral("a/b")) !=
            m_downloader->localPath(QStringLiteral("a\\b")));
    }

    // --- Uploads ------------------------------------------------------------------------------

    void uploadSendsTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("named") << "Приветствие" << QStringList { "name", "userfile" };
        // With an empty name the form has no "name" part at all, rather than an empty one.
        QTest::newRow("unnamed") << "" << QStringList { "userfile" };
    }

    void uploadSendsTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, parts);
        const QByteArray content = WebApiService::audioFile();
        const QString path = makeFile(QStringLiteral("greeting.wav"), content);
        QSignalSpy progress(m_uploader.get(), &Uploader::uploadProgress);
        QSignalSpy success(m_uploader.get(), &Uploader::uploadSuccess);
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);

        m_uploader->upload(path, name);
        // Checked before any event loop runs, so the file must be marked as busy by upload()
        // itself.
        QVERIFY(m_uploader->isUploading(path));
        QTRY_COMPARE(success.size(), 1);
        QCOMPARE(error.size(), 0);
        QVERIFY(!m_uploader->isUploading(path));
        QVERIFY(!progress.isEmpty());
        // Both arguments, bytes sent and total, are equal in the last signal.
        QCOMPARE(progress.last().at(0), progress.last().at(1));

        const HttpServer::Request request = m_server->requests(WebApiService::uploadPath()).first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Authorization"), m_authorization);
        QCOMPARE(request.header("X-Api-Version"), QByteArray("2"));
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("gzip"));
        // The order of the parts matters below: the name, if there is one, comes first and the
        // file comes last.
        const auto sent = request.formParts();
        QStringList names;
        for (const auto &part : sent)
            names.append(QString::fromUtf8(part.name));
        QCOMPARE(names, parts);
        if (!name.isEmpty())
            QCOMPARE(sent.first().body, name.toUtf8());
        // The file name goes without its folder, so the local path isn't sent.
        QCOMPARE(sent.last().fileName, QByteArray("greeting.wav"));
        QCOMPARE(sent.last().header("Content-Type"), QByteArray("application/octet-stream"));
        QCOMPARE(sent.last().body, content);
    }

    void uploadRefusesWhatItCannotSend()
    {
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        const QString missing = m_files->filePath(QStringLiteral("gone.wav"));
        m_uploader->upload(missing, QString());
        // No waiting here: the refusal is emitted before upload() returns.
        QCOMPARE(error.size(), 1);
        QCOMPARE(
            error.last().at(0).toString(), QStringLiteral("file %1 does not exist").arg(missing));

        // A folder passes the check that the path exists but can't be read as a file, so it fails
        // one step later with a different message.
        m_uploader->upload(m_files->path(), QString());
        QCOMPARE(error.size(), 2);
        QCOMPARE(
            error.last().at(0).toString(), QStringLiteral("creating multipart internal error"));
        // Neither refusal reached the server.
        QCOMPARE(requestsTo(WebApiService::uploadPath()), 0);
    }

    void oneUploadPerFileAtATime()
    {
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        // The delay keeps the first upload open; the second reply is for the upload started after
        // it has finished.
        m_server->setResponses(WebApiService::uploadPath(),
            { Response::json(WebApiService::envelope(QJsonObject())).delayed(300),
                Response::json(WebApiService::envelope(QJsonObject())) });
        QSignalSpy success(m_uploader.get(), &Uploader::uploadSuccess);
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        m_uploader->upload(path, QString());
        // Refused through the same error signal, at once, while the first upload carries on and
        // still succeeds.
        m_uploader->upload(path, QString());
        QCOMPARE(error.size(), 1);
        QCOMPARE(error.last().at(0).toString(),
            QStringLiteral("file %1 is already uploading").arg(path));
        QTRY_COMPARE(success.size(), 1);
        // Once success is reported the path is free, so the same file is accepted again.
        m_uploader->upload(path, QString());
        QTRY_COMPARE(success.size(), 2);
        QCOMPARE(error.size(), 1);
    }

    void failedUploads_data()
    {
        QTest::addColumn<Response>("response");
        QTest::newRow("HTTP error") << Response::json(
            WebApiService::envelope(QJsonObject(), 500, QStringLiteral("error")), 500);
        // A success on the wire whose body says otherwise is a failure.
        QTest::newRow("error in the envelope") << Response::json(
            WebApiService::envelope(QJsonObject(), 2008, QStringLiteral("error")));
        // Status 200, but the body is not the JSON envelope, so the status alone can't count as
        // success.
        QTest::newRow("not the service's reply") << Response(200, "<html>Proxy login</html>");
        QTest::newRow("cut short")
            << Response::json(WebApiService::envelope(QJsonObject())).truncated(10);
    }

    void failedUploads()
    {
        QFETCH(Response, response);
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        // The bad reply is followed by a good one, so the second attempt shows whether the failure
        // left anything behind.
        m_server->setResponses(WebApiService::uploadPath(),
            { response,
                Response::json(
                    WebApiService::envelope(QJsonObject { { QStringLiteral("melody_id"), 8 } })) });
        QSignalSpy success(m_uploader.get(), &Uploader::uploadSuccess);
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        m_uploader->upload(path, QStringLiteral("Лето"));
        QTRY_COMPARE(error.size(), 1);
        // The message is the same for each cause, so a listener learns which file failed but not
        // why.
        QCOMPARE(
            error.last().at(0).toString(), QStringLiteral("file %1 can not be uploaded").arg(path));
        QCOMPARE(success.size(), 0);

        // The same file goes again once the failure is reported.
        m_uploader->upload(path, QStringLiteral("Лето"));
        QTRY_COMPARE(success.size(), 1);
        QCOMPARE(error.size(), 1);
    }

    // The path must be released before uploadError is emitted. Otherwise the upload() made inside
    // the slot would be refused as already uploading, `errors` would reach 2 and no success would
    // follow.
    void retryFromTheErrorSignal()
    {
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        m_server->setResponses(WebApiService::uploadPath(),
            { Response(503), Response::json(WebApiService::envelope(QJsonObject())) });
        QSignalSpy success(m_uploader.get(), &Uploader::uploadSuccess);
        int errors = 0;
        connect(m_uploader.get(), &Uploader::uploadError, this, [&] {
            // Retries after the first error alone; without this limit a lasting failure would
            // loop.
            if (++errors == 1)
                m_uploader->upload(path, QString());
        });
        m_uploader->upload(path, QString());
        QTRY_COMPARE(success.size(), 1);
        QCOMPARE(errors, 1);
    }

    void uploadCanBeCancelled()
    {
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        m_server->setResponse(WebApiService::uploadPath(), Response::stall());
        QSignalSpy success(m_uploader.get(), &Uploader::uploadSuccess);
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        m_uploader->upload(path, QString());
        // Makes sure that the request is in flight, so abort() has something to cancel.
        QTRY_COMPARE(requestsTo(WebApiService::uploadPath()), 1);
        m_uploader->abort(path);
        QTRY_COMPARE(error.size(), 1);
        // A cancelled upload is reported like any other failure, with no message of its own.
        QCOMPARE(
            error.last().at(0).toString(), QStringLiteral("file %1 can not be uploaded").arg(path));
        QCOMPARE(success.size(), 0);
        QVERIFY(!m_uploader->isUploading(path));
        m_uploader->abort(path); // nothing in progress: ignored
        QCOMPARE(error.size(), 1);
    }

    void stalledUploadTimesOut()
    {
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        m_server->setResponse(WebApiService::uploadPath(), Response::stall());
        // Must be set before upload(). The limit is far shorter than the five seconds QTRY_COMPARE
        // waits by default, and since the server stalls, the error can come from nothing but this
        // limit.
        m_uploader->setTransferTimeout(200);
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        m_uploader->upload(path, QString());
        QTRY_COMPARE(error.size(), 1);
    }

    void destroyedUploaderCancelsQuietly()
    {
        const QString path = makeFile(QStringLiteral("greeting.wav"), "RIFF");
        m_server->setResponse(WebApiService::uploadPath(), Response::stall());
        QSignalSpy error(m_uploader.get(), &Uploader::uploadError);
        m_uploader->upload(path, QString());
        QTRY_COMPARE(requestsTo(WebApiService::uploadPath()), 1);
        // Unlike abort(), destruction emits no uploadError, so listeners aren't called by an
        // object that is going away.
        m_uploader.reset();
        // The spy keeps its own list, so it can still be read after the sender is gone.
        QCOMPARE(error.size(), 0);
    }
};

// Needs no display, as QCoreApplication is enough for network and file work.
QTEST_GUILESS_MAIN(TestTransfers)
#include "tst_transfers.moc"

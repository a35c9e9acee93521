// The parallel downloader against the release channel's files.
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "channeltesting.h"
#include "ksupdater/downloader.h"

using kstest::HttpServer;
using kstest::PackageIndexWriter;
using kstest::ReleaseChannel;
using updater::Downloader;
using updater::File;
using updater::FileList;
using namespace updatertest;

namespace {

const QString kVersion = kNext;

// Symlinks are left out because they have no content to fetch; the engine creates them in a later
// step of its own. The link target of each record is therefore empty.
FileList recordsOf(const QList<PackageIndexWriter::Entry> &entries)
{
    FileList files;
    for (const PackageIndexWriter::Entry &entry : entries) {
        if (entry.symlink.isEmpty())
            files.append(File(entry.name, entry.md5, entry.size, entry.permissions, QString()));
    }
    return files;
}

} // namespace

// The tests hand file records straight to the downloader, so no version or index is requested.
// That is why many of them can compare the server's total request count with the number of file
// transfers.
class TestDownloader : public QObject
{
    Q_OBJECT

private:
    // Calling this again in the same test gives a second downloader that writes to the same target
    // folder. A retry delay of 0 lets the repeated tries follow one another without a pause.
    std::unique_ptr<Downloader> makeDownloader(const FileList &files)
    {
        auto downloader = std::make_unique<Downloader>(&m_f->manager);
        downloader->SetRetryDelay(0);
        downloader->SetDownloadPath(m_target);
        // The address is the folder of the published files. The downloader adds a slash and the
        // record's name to it, so the names must be relative.
        downloader->SetURL(m_f->server.url(m_f->channel.filesPath(kPackage, kVersion)).toString());
        downloader->SetFiles(files);
        return downloader;
    }

    /// Publishes `count` files of the given size, some in subfolders.
    FileList publish(int count, int size = 1000)
    {
        for (int i = 0; i < count; ++i) {
            // Indexes divisible by three go into the subfolder. With ten files these are 0, 3, 6
            // and 9, so the downloader has to create folders in the target as well.
            const QString name = i % 3 ? QStringLiteral("file%1.bin").arg(i)
                                       : QStringLiteral("sub/dir/file%1.bin").arg(i);
            // The fill letter follows the index: file 0 is all 'a', file 1 all 'b'. Up to 26 files
            // thus differ in content, and a mix-up between two transfers shows as a wrong MD5.
            writeFile(m_published + QLatin1Char('/') + name, QByteArray(size, char('a' + i % 26)));
        }
        m_f->channel.publish(kPackage, kVersion, m_published);
        // The records are read from the same folder that was published, so names, sizes and MD5s
        // match what the server delivers.
        return recordsOf(PackageIndexWriter::entriesOf(m_published));
    }

    std::unique_ptr<ChannelFixture> m_f;
    QString m_target;
    QString m_published;

private slots:
    // The two folders are only named here. publish() fills the source, and the target is left to
    // the downloader.
    void init()
    {
        m_f = std::make_unique<ChannelFixture>();
        m_target = m_f->root.filePath(QStringLiteral("download"));
        m_published = m_f->root.filePath(QStringLiteral("package"));
    }

    void cleanup() { m_f.reset(); }

    void downloadsInParallel_data();
    void downloadsInParallel();
    void maximumIsBounded();
    void baseAddressWithSlash();
    void badFilesFailAfterThreeTries_data();
    void badFilesFailAfterThreeTries();
    void oversizedFileStopsAtOnce_data();
    void oversizedFileStopsAtOnce();
    void indexModesNeverOpenWritingToOthers();
    void slowDripCompletes();
    void emptyListDoesNothing();
    void abortStopsRunningDownloads();
    void unsafeNameIsNotDownloaded();
};

void TestDownloader::downloadsInParallel_data()
{
    QTest::addColumn<quint32>("maximum");
    // A data row checks the type of each value against its column, so the plain numbers below need
    // the cast to quint32.
    QTest::newRow("default") << Downloader::DefaultMaxDownloads;
    QTest::newRow("one at a time") << quint32(1);
    QTest::newRow("sixteen") << quint32(16);
}

void TestDownloader::downloadsInParallel()
{
    QFETCH(quint32, maximum);
    const FileList files = publish(10);
    auto downloader = makeDownloader(files);
    downloader->SetMaxDownloads(maximum);
    QSignalSpy progress(downloader.get(), &Downloader::progress);
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    QSignalSpy failed(downloader.get(), &Downloader::failed);

    // How many files had finished when each request arrived bounds the transfers in flight.
    QList<int> finishedAtArrival;
    // The server reports each arriving request, and the number of progress signals so far is the
    // number of files already finished. The connection has to exist before Start(), or early
    // requests would be lost.
    connect(&m_f->server, &HttpServer::requestReceived, this,
        [&] { finishedAtArrival.append(int(progress.size())); });

    QVERIFY(downloader->Start());
    QVERIFY(complete.wait(30000));
    QCOMPARE(complete.size(), 1);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(progress.size(), 10);
    // The first argument counts finished files and the second is the total. Files may finish in
    // any order, but the count must still rise by one each time.
    for (int i = 0; i < progress.size(); ++i) {
        QCOMPARE(progress.at(i).at(0).toInt(), i + 1);
        QCOMPARE(progress.at(i).at(1).toInt(), 10);
    }
    QCOMPARE(finishedAtArrival.size(), 10);
    // When request i arrives, at most maximum - 1 others may be unfinished, so at least i -
    // maximum + 1 files must be done. With a maximum of 4, request 9 needs 6 finished files; with
    // 1 it needs all 9 before it. With 16 the bound is below zero for ten files and cannot fail.
    for (int i = 0; i < finishedAtArrival.size(); ++i)
        QVERIFY2(finishedAtArrival.at(i) >= i - int(maximum) + 1, qPrintable(QString::number(i)));
    if (maximum == 1) {
        // One after another, in the order of the list.
        const QList<HttpServer::Request> requests = m_f->server.requests();
        for (int i = 0; i < files.size(); ++i)
            QVERIFY(requests.at(i).path().endsWith(QLatin1Char('/') + files.at(i).Name()));
    }
    // Listings pair each name with the MD5 of its content, so this compares the data as well as
    // the names. A leftover partial file would show up here too.
    QCOMPARE(listing(m_target), listing(m_published));
}

// The accepted range runs from 1 to 16. A value outside it is not moved to the nearest limit but
// gives the default of 4. The 0 is tried after 16 so that 4 cannot simply be the value set before.
void TestDownloader::maximumIsBounded()
{
    Downloader downloader(&m_f->manager);
    QCOMPARE(downloader.MaxDownloads(), quint32(4));
    downloader.SetMaxDownloads(16);
    QCOMPARE(downloader.MaxDownloads(), quint32(16));
    downloader.SetMaxDownloads(0);
    QCOMPARE(downloader.MaxDownloads(), quint32(4));
    downloader.SetMaxDownloads(17);
    QCOMPARE(downloader.MaxDownloads(), quint32(4));
}

void TestDownloader::baseAddressWithSlash()
{
    const FileList files = publish(2);
    auto downloader = makeDownloader(files);
    // The downloader joins address and name with a slash of its own, so an address that already
    // ends in one must not produce "//" in the request path.
    downloader->SetURL(downloader->URL() + QLatin1Char('/'));
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    downloader->Start();
    QVERIFY(complete.wait());
    for (const HttpServer::Request &request : m_f->server.requests())
        QVERIFY2(!request.path().contains(QStringLiteral("//")), qPrintable(request.path()));
    // A record's permissions are given to its file.
    const File program(files.first().Name(), files.first().MD5(), files.first().Size(),
        QStringLiteral("-rwxr-xr-x"), QString());
    // This record repeats the name, MD5 and size of a file that the first run already put in the
    // target. The new permissions must reach the file although one of that name exists.
    auto second = makeDownloader({ program });
    QSignalSpy secondComplete(second.get(), &Downloader::complete);
    second->Start();
    QVERIFY(secondComplete.wait());
    QVERIFY(QFileInfo(QDir(m_target).filePath(program.Name())).isExecutable());
}

void TestDownloader::badFilesFailAfterThreeTries_data()
{
    QTest::addColumn<ReleaseChannel::Fault>("fault");
    QTest::addColumn<int>("code");
    // A body that arrives completely but has the wrong MD5 gives the downloader's own code. The
    // other row passes the network error through unchanged.
    QTest::newRow("wrong md5") << ReleaseChannel::Fault::WrongMd5 << 900103;
    QTest::newRow("not found") << ReleaseChannel::Fault::NotFound
                               << int(QNetworkReply::ContentNotFoundError);
}

void TestDownloader::badFilesFailAfterThreeTries()
{
    QFETCH(ReleaseChannel::Fault, fault);
    QFETCH(int, code);
    const FileList files = publish(1);
    // The fault is tied to one file of a published version, so publish() has to come first.
    m_f->channel.setFault(kPackage, kVersion, files.first().Name(), fault);
    auto downloader = makeDownloader(files);
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    downloader->Start();
    QVERIFY(failed.wait(30000));
    QCOMPARE(failed.first().at(0).toInt(), code);
    // Both kinds of fault are tried three times in total. Only one file is in the list, so each
    // recorded request is one try.
    QCOMPARE(m_f->server.requests().size(), 3);
    QCOMPARE(complete.size(), 0);
    // Nothing half-checked is left where the file belongs.
    QVERIFY(!QFileInfo::exists(QDir(m_target).filePath(files.first().Name())));
}

void TestDownloader::oversizedFileStopsAtOnce_data()
{
    QTest::addColumn<int>("extraBytes");
    QTest::newRow("one byte more") << 1;
    // 16 << 20 is 16777216 extra bytes. In this row the declared size of 1000 is passed long
    // before the body ends, while the first row exceeds it only with the very last byte.
    QTest::newRow("far more") << (16 << 20);
}

// More bytes than the index declares is no passing fault: the transfer stops when the
// size is passed, and is not tried again.
void TestDownloader::oversizedFileStopsAtOnce()
{
    QFETCH(int, extraBytes);
    const FileList files = publish(1);
    const File &file = files.first();
    const QString path =
        m_f->channel.filesPath(kPackage, kVersion) + QLatin1Char('/') + file.Name();
    // The published file is 1000 times 'a', so the first 1000 bytes of this answer match it
    // exactly. Only the length is wrong, which keeps the test from passing on a mere content
    // mismatch.
    m_f->server.setResponse(
        path, HttpServer::Response(200, QByteArray(int(file.Size()) + extraBytes, 'a')));
    auto downloader = makeDownloader(files);
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    downloader->Start();
    QVERIFY(failed.wait(30000));
    QCOMPARE(failed.first().at(0).toInt(), 900103);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Download verification failed!"));
    // The code is the same as for a wrong MD5, so the request count is what tells the two apart:
    // one here, three there.
    QCOMPARE(m_f->server.requests().size(), 1);
    QCOMPARE(complete.size(), 0);
    // The check is repeated for a few seconds because the partial file may still be there when
    // failed is emitted. The listing has to be empty, so a temporary name would count as well.
    QTRY_COMPARE(listing(m_target), QStringList());
}

// The index may make a file executable, but never writable by anyone but its owner.
void TestDownloader::indexModesNeverOpenWritingToOthers()
{
    const FileList files = publish(1);
    const File open(files.first().Name(), files.first().MD5(), files.first().Size(),
        QStringLiteral("-rwxrwxrwx"), QString());
    auto downloader = makeDownloader({ open });
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    downloader->Start();
    QVERIFY(complete.wait());
    const QFileDevice::Permissions permissions =
        QFileInfo(QDir(m_target).filePath(open.Name())).permissions();
    // The record asks for rwx for everyone. The execute bit for others survives and the write bits
    // for group and others do not, which shows that the mode is masked rather than ignored.
    QVERIFY(permissions.testFlag(QFileDevice::ExeOther));
    QVERIFY(permissions.testFlag(QFileDevice::WriteOwner));
    QVERIFY(!permissions.testFlag(QFileDevice::WriteGroup));
    QVERIFY(!permissions.testFlag(QFileDevice::WriteOther));
}

void TestDownloader::slowDripCompletes()
{
    const FileList files = publish(2, 2048);
    // Only the first file trickles in, and the second is served normally. A transfer that is slow
    // but keeps moving must not be taken for a dead one, so no failure is allowed.
    m_f->channel.setFault(
        kPackage, kVersion, files.first().Name(), ReleaseChannel::Fault::SlowDrip);
    auto downloader = makeDownloader(files);
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    downloader->Start();
    QVERIFY(complete.wait(30000));
    QCOMPARE(failed.size(), 0);
    QCOMPARE(listing(m_target), listing(m_published));
}

// With nothing to do, Start() still returns true but no signal follows, not even complete. A
// caller waiting for complete on an empty list would wait forever, so it has to check the list
// itself.
void TestDownloader::emptyListDoesNothing()
{
    auto downloader = makeDownloader({});
    QSignalSpy progress(downloader.get(), &Downloader::progress);
    QSignalSpy complete(downloader.get(), &Downloader::complete);
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    QVERIFY(downloader->Start());
    downloader->Abort();
    // Gives queued signals a chance to arrive before they are counted as absent.
    QCoreApplication::processEvents();
    QCOMPARE(progress.size() + complete.size() + failed.size(), 0);
    QVERIFY(m_f->server.requests().isEmpty());
}

void TestDownloader::abortStopsRunningDownloads()
{
    // Six files are more than the default of four parallel transfers. With every answer stalled no
    // slot becomes free, so exactly four requests arrive and two files stay waiting.
    const FileList files = publish(6);
    for (const File &file : files) {
        const QString path =
            m_f->channel.filesPath(kPackage, kVersion) + QLatin1Char('/') + file.Name();
        m_f->server.setResponse(path, HttpServer::Response::stall());
    }
    auto downloader = makeDownloader(files);
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    downloader->Start();
    QTRY_COMPARE(m_f->server.requests().size(), 4);
    downloader->Abort();
    // There is no wait between Abort() and this check, so failed must be emitted inside the call.
    // It comes once for the whole job and not once per running transfer.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), Downloader::UserAbort);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("User abort download!"));
    // Destroying the downloader ends whatever is left of it and must not report the abort a second
    // time. The spy keeps its records after the object is gone.
    downloader.reset();
    QCOMPARE(failed.size(), 1);
}

// A record from an index never names a file outside the download folder.
void TestDownloader::unsafeNameIsNotDownloaded()
{
    // MD5 and size are valid for a one-byte file, so the name is the only reason to refuse the
    // record.
    auto downloader =
        makeDownloader({ File(QStringLiteral("../escaped"), md5("x"), 1, QString(), QString()) });
    QSignalSpy failed(downloader.get(), &Downloader::failed);
    downloader->Start();
    // The refusal is emitted during Start() itself, before any request goes out. A caller has to
    // connect to failed before starting.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), Downloader::DownloadNotCreated);
    QVERIFY(m_f->server.requests().isEmpty());
    QVERIFY(!QFileInfo::exists(QDir(m_target).filePath(QStringLiteral("../escaped"))));
}

QTEST_GUILESS_MAIN(TestDownloader)
#include "tst_downloader.moc"

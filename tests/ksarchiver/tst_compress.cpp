/*
 * Runs Archiver::Compress() on a small tree of files and reads the resulting zip back with
 * libarchive. Compress() only tells whether a job was accepted; its outcome comes later through
 * the finished signal, so each test connects its spies first and then waits with QTRY_COMPARE,
 * which keeps the event loop running. init() builds the same logs, cache and reports folders for
 * every test. cleanup() lets the global thread pool finish before it deletes them.
 */
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "archivetesting.h"
#include "ksarchiver/archiver.h"

using namespace archivetest;
using ks::archiver::Archiver;

namespace {

// Masks are separated by semicolons. The trailing star in "*.log*" is what lets in rotated files
// such as kavro.log.1.
const QString kLogMasks = QStringLiteral("*.log*;*.dmp;*.rpt;*.txt");
const QString kExcluded = QStringLiteral("*.ini;*.db");

// The size is rounded down to a multiple of four, because the generator fills whole 32-bit words:
// 1000 stays 1000, 1002 would also give 1000. The size is the seed too, so equal sizes give equal
// bytes on every run.
QByteArray noise(int size)
{
    // Random bytes do not compress, so a big file keeps the worker busy for a while.
    QByteArray bytes(size - size % 4, Qt::Uninitialized);
    QRandomGenerator(quint32(size))
        .fillRange(reinterpret_cast<quint32 *>(bytes.data()), qsizetype(bytes.size() / 4));
    return bytes;
}

/// The archive's neighbours: the archive itself and any temporary file beside it.
QStringList leftovers(const QString &archivePath)
{
    // Matches names that begin with the archive's name, so for report.zip a report.zip.tmp would
    // be found as well. A missing folder gives an empty list.
    const QFileInfo info(archivePath);
    return QDir(info.absolutePath())
        .entryList({ info.fileName() + QLatin1Char('*') }, QDir::Files | QDir::Hidden);
}

} // namespace

class CompressTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString root = m_dir.path();
        m_logs = root + QStringLiteral("/data/logs");
        m_cache = root + QStringLiteral("/data/cache");
        m_reports = root + QStringLiteral("/sentry/reports");
        QVERIFY(writeFile(m_logs + QStringLiteral("/kavro.log"), "main log\n"));
        QVERIFY(writeFile(m_logs + QStringLiteral("/kavro.log.1"), "older log\n"));
        QVERIFY(writeFile(m_logs + QStringLiteral("/comment.txt"), "Звук пропадает\n"));
        // This file and queue.dat match none of kLogMasks, so they must stay out of the archive
        // unless a test passes a wider mask.
        QVERIFY(writeFile(m_logs + QStringLiteral("/watchdog.ini"), "[Data]\nd4=secret\n"));
        QVERIFY(writeFile(m_logs + QStringLiteral("/queue.dat"), "encrypted"));
        QVERIFY(writeFile(m_cache + QStringLiteral("/profile/chat.log"), "chat log\n"));
        QVERIFY(writeFile(m_cache + QStringLiteral("/profile/store.db"), "database"));
        QVERIFY(writeFile(m_cache + QStringLiteral("/profile/settings.ini"), "[Sip]\n"));
        QVERIFY(writeFile(m_reports + QStringLiteral("/crash.dmp"), noise(70000)));
        QVERIFY(writeFile(m_reports + QStringLiteral("/old/earlier.dmp"), noise(1000)));
    }

    void cleanup()
    {
        // A worker may still be reading or writing in the folder, so it has to end before the
        // folder is removed.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(m_dir.remove());
        // A new folder for the next test, so nothing carries over; init() checks that it could be
        // created.
        m_dir = QTemporaryDir();
    }

    void packsMatchingFilesOfThreeFolders_data()
    {
        QTest::addColumn<bool>("recursive");
        // Listed in sorted order, because the names are compared with the keys of a QMap.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("recursive")
            << true
            << QStringList { "cache/profile/chat.log", "logs/comment.txt", "logs/kavro.log",
                   "logs/kavro.log.1", "reports/crash.dmp", "reports/old/earlier.dmp" };
        // Without recursion profile/chat.log and old/earlier.dmp drop out, which leaves nothing
        // from the cache folder.
        QTest::newRow("top level only") << false
                                        << QStringList { "logs/comment.txt", "logs/kavro.log",
                                               "logs/kavro.log.1", "reports/crash.dmp" };
    }

    void packsMatchingFilesOfThreeFolders()
    {
        QFETCH(bool, recursive);
        QFETCH(QStringList, expected);
        Archiver archiver(nullptr, recursive);
        QSignalSpy started(&archiver, &Archiver::started);
        QSignalSpy progress(&archiver, &Archiver::progress);
        QSignalSpy finished(&archiver, &Archiver::finished);
        // The archive is written into one of the folders being packed; its name matches none of
        // the masks.
        const QString archive = m_logs + QStringLiteral("/20240301120000.zip");

        QVERIFY(archiver.Compress(
            m_logs, m_cache, m_reports, kLogMasks, archive, kExcluded, ks::archiver::Zip));
        QVERIFY(archiver.IsRunning());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        QCOMPARE(started.count(), 1);
        QVERIFY(!archiver.IsRunning());

        const QMap<QString, QByteArray> entries = readArchive(archive);
        QCOMPARE(entries.keys(), expected);
        QCOMPARE(entries.value(QStringLiteral("logs/comment.txt")),
            readFile(m_logs + QStringLiteral("/comment.txt")));
        QCOMPARE(entries.value(QStringLiteral("reports/crash.dmp")),
            readFile(m_reports + QStringLiteral("/crash.dmp")));
        // Progress counts uncompressed bytes of the packed files only, so its last report must
        // show this sum both as done and as total.
        quint64 total = 0;
        for (const QString &name : expected)
            total += quint64(entries.value(name).size());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toULongLong(), total);
        QCOMPARE(progress.last().at(1).toULongLong(), total);
        // Only the archive itself may remain, with no temporary file beside it.
        QCOMPARE(leftovers(archive), QStringList { QStringLiteral("20240301120000.zip") });
    }

    void foldersAreNamedApartAndMissingOnesAreEmpty()
    {
        // Shares its last name with m_logs, so its entries go under "logs-2" to keep the two
        // apart.
        const QString second = m_dir.path() + QStringLiteral("/other/logs");
        QVERIFY(writeFile(second + QStringLiteral("/second.log"), "second"));
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        // The out folder doesn't exist yet, so the job has to create it to succeed.
        const QString archive = m_dir.path() + QStringLiteral("/out/report.zip");

        QVERIFY(archiver.Compress(m_logs, second, m_dir.path() + QStringLiteral("/missing"),
            QStringLiteral("*.log"), archive, QString(), ks::archiver::Zip));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        // '-' sorts before '/', which puts "logs-2/" ahead of "logs/". The mask "*.log" has no
        // trailing star, so kavro.log.1 is left out.
        QCOMPARE(
            readArchive(archive).keys(), (QStringList { "logs-2/second.log", "logs/kavro.log" }));
    }

    void neverPacksTheArchiveIntoItself()
    {
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        const QString archive = m_logs + QStringLiteral("/all.zip");
        // The file is there before the job starts and matches "*", so only a check for the
        // archive's own path can keep it out.
        QVERIFY(writeFile(archive, "an older archive of the same name"));

        QVERIFY(archiver.Compress(m_logs, QString(), QString(), QStringLiteral("*"), archive,
            QString(), ks::archiver::Zip));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        const QStringList names = readArchive(archive).keys();
        // Shows that "*" with no exclusions really took everything else, even the ini file.
        QVERIFY(names.contains(QStringLiteral("logs/watchdog.ini")));
        QVERIFY(!names.contains(QStringLiteral("logs/all.zip")));
    }

    void refusesJobsItCannotStart()
    {
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        const QString archive = m_dir.path() + QStringLiteral("/a.zip");
        // Three refusals, each with a single thing wrong: the format number, no source folder at
        // all, and no archive path.
        QVERIFY(!archiver.Compress(m_logs, m_cache, m_reports, kLogMasks, archive, QString(), 7));
        QVERIFY(!archiver.Compress(
            QString(), QString(), QString(), kLogMasks, archive, QString(), ks::archiver::Zip));
        QVERIFY(!archiver.Compress(
            m_logs, QString(), QString(), kLogMasks, QString(), QString(), ks::archiver::Zip));

        // The refusals leave the archiver usable. While this job runs a second one is turned down,
        // and the single finished signal belongs to the first.
        QVERIFY(archiver.Compress(
            m_logs, m_cache, m_reports, kLogMasks, archive, QString(), ks::archiver::Zip));
        QVERIFY(!archiver.Compress(m_logs, m_cache, m_reports, kLogMasks,
            m_dir.path() + QStringLiteral("/b.zip"), QString(), ks::archiver::Zip));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        QVERIFY(!QFile::exists(m_dir.path() + QStringLiteral("/b.zip")));
    }

    void archiveThatCannotBeWrittenFails()
    {
        // A file stands where the archive's folder should be.
        QVERIFY(writeFile(m_dir.path() + QStringLiteral("/blocked"), "a file"));
        const QString archive = m_dir.path() + QStringLiteral("/blocked/report.zip");
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);

        // The job is accepted all the same: the blocked path shows up only as the result in
        // finished.
        QVERIFY(archiver.Compress(
            m_logs, QString(), QString(), kLogMasks, archive, QString(), ks::archiver::Zip));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::ArchiveWriteError));
        QVERIFY(!QFileInfo::exists(archive));
    }

    void abortLeavesNoArchive()
    {
        // Four files of 8 MiB make 32 MiB that don't compress, so the job is unlikely to be over
        // before Abort is called.
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeFile(m_logs + QStringLiteral("/big%1.log").arg(i), noise(8 << 20)));
        const QString archive = m_dir.path() + QStringLiteral("/aborted.zip");
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);

        QVERIFY(archiver.Compress(
            m_logs, QString(), QString(), kLogMasks, archive, QString(), ks::archiver::Zip));
        archiver.Abort();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Aborted));
        // The worker may outlast the signal. Waiting for it and then delivering queued events
        // would bring out a second finished, which the next check rules out.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(leftovers(archive), QStringList());
    }

    void deletingTheArchiverMidJobLeavesNothing()
    {
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeFile(m_logs + QStringLiteral("/big%1.log").arg(i), noise(8 << 20)));
        const QString archive = m_dir.path() + QStringLiteral("/deleted.zip");
        auto *archiver = new Archiver;
        QSignalSpy started(archiver, &Archiver::started);
        QVERIFY(archiver->Compress(
            m_logs, QString(), QString(), kLogMasks, archive, QString(), ks::archiver::Zip));
        // Waits until the job has really begun, so that the deletion falls in the middle of it.
        QTRY_COMPARE(started.count(), 1);
        delete archiver;

        // The pool's worker isn't tied to this scope; the folder is looked at only after it has
        // ended and its queued events have been handled.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(leftovers(archive), QStringList());
    }

private:
    // Owns every file a test makes; the three paths below point into it and are set again by
    // init().
    QTemporaryDir m_dir;
    QString m_logs;
    QString m_cache;
    QString m_reports;
};

// Runs the tests under a QCoreApplication, which gives the signals an event loop without needing a
// display.
QTEST_GUILESS_MAIN(CompressTest)
#include "tst_compress.moc"

/*
 * Checks archive extraction end to end, on real files in a temporary folder. A typical test builds
 * an archive, starts an Archiver on it and waits in the event loop for the finished signal, whose
 * first argument is the result code. Signal spies are made before the job starts, because a spy
 * records just what is emitted after its creation. Tests of failures also look at the folder tree
 * afterwards, to show that a failed job takes back what it had written. The temporary folder and
 * the destination path are shared by the tests and renewed around each run.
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

// Values of a data row travel from the _data slot to QFETCH inside a QVariant, so Qt's meta-type
// system has to know the list type.
Q_DECLARE_METATYPE(QList<archivetest::Entry>)

namespace {

// The size is also the seed, so equal sizes give equal bytes: a test can compare an unpacked file
// with a second noise(200000) instead of keeping the first. Such bytes hardly compress.
QByteArray noise(int size)
{
    // The generator fills whole 32-bit words, so the size is rounded down to a multiple of four:
    // noise(10) would give 8 bytes. The buffer starts uninitialised and fillRange covers it
    // completely.
    QByteArray bytes(size - size % 4, Qt::Uninitialized);
    QRandomGenerator(quint32(size))
        .fillRange(reinterpret_cast<quint32 *>(bytes.data()), qsizetype(bytes.size() / 4));
    return bytes;
}

} // namespace

// Qt Test calls init and cleanup around each test, and around each row of a test with a _data
// partner. The _data slots run before init, so they must not rely on the destination path.
class ExtractTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The destination lies two levels below the temporary folder, so an entry that climbs by
        // "../" or "../../" still lands under m_dir, where a listing of the whole folder reveals
        // it.
        m_destination = m_dir.path() + QStringLiteral("/install/app");
        QVERIFY(writeFile(m_destination + QStringLiteral("/keep.txt"), "already there"));
    }

    void cleanup()
    {
        // A worker that still writes would race with the removal, so the thread pool has to be
        // idle first.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(m_dir.remove());
        // The next run gets a new folder; init checks that it could be made.
        m_dir = QTemporaryDir();
    }

    void unpacksFilesFoldersAndLinks()
    {
        const QString archive = m_dir.path() + QStringLiteral("/package.zip");
        // Entry fields are, in order, the path, the content, the symbolic link target and the hard
        // link target. The last entry, "./keep.txt", must resolve to the keep.txt that init wrote
        // and replace it.
        QVERIFY(writeArchive(archive,
            { { "bin/", {}, {}, {} }, { "bin/run.sh", "#!/bin/sh\necho run\n", {}, {} },
                { "lib/libks.so.1", noise(200000), {}, {} },
                { "lib/libks.so", {}, "libks.so.1", {} }, { "share/текст.txt", "Привет", {}, {} },
                { "./keep.txt", "replaced", {}, {} } }));
        Archiver archiver;
        QSignalSpy started(&archiver, &Archiver::started);
        QSignalSpy progress(&archiver, &Archiver::progress);
        QSignalSpy finished(&archiver, &Archiver::finished);

        // True means that the job has started; how it ended arrives later through finished.
        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        QCOMPARE(started.count(), 1);
        // The listing names files and links but not the bin folder itself, so an empty folder
        // would not show up in it.
        QCOMPARE(listTree(m_destination),
            (QStringList {
                "bin/run.sh", "keep.txt", "lib/libks.so", "lib/libks.so.1", "share/текст.txt" }));
        QCOMPARE(
            readFile(m_destination + QStringLiteral("/share/текст.txt")), QByteArray("Привет"));
        QCOMPARE(readFile(m_destination + QStringLiteral("/keep.txt")), QByteArray("replaced"));
        // Reading through the link gives the library's bytes only if its relative target resolves
        // within lib.
        QCOMPARE(readFile(m_destination + QStringLiteral("/lib/libks.so")), noise(200000));
        QVERIFY(QFileInfo(m_destination + QStringLiteral("/lib/libks.so")).isSymLink());
        QVERIFY(QFileInfo(m_destination + QStringLiteral("/bin/run.sh")).isExecutable());
        // The library has 200000 bytes, the script 19, the Cyrillic text 12 (six letters of two
        // UTF-8 bytes) and "replaced" 8, 200039 in all. The folder and the link add nothing.
        const quint64 total = 200000 + 19 + 12 + 8;
        QCOMPARE(progress.last().at(0).toULongLong(), total);
        QCOMPARE(progress.last().at(1).toULongLong(), total);
    }

    void roundTripsWhatItPacked()
    {
        const QString source = m_dir.path() + QStringLiteral("/data/logs");
        QVERIFY(writeFile(source + QStringLiteral("/a.log"), "first"));
        QVERIFY(writeFile(source + QStringLiteral("/nested/b.log"), noise(100000)));
        const QString archive = m_dir.path() + QStringLiteral("/logs.zip");
        Archiver packer;
        QSignalSpy packed(&packer, &Archiver::finished);
        QVERIFY(packer.Compress(source, QString(), QString(), QStringLiteral("*.log"), archive,
            QString(), ks::archiver::Zip));
        // The archive is complete once the packer has finished; unpacking before that could read
        // half a file.
        QTRY_COMPARE(packed.count(), 1);

        Archiver unpacker;
        QSignalSpy unpacked(&unpacker, &Archiver::finished);
        QVERIFY(unpacker.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(unpacked.count(), 1);
        QCOMPARE(unpacked.first().first().toInt(), int(ks::archiver::Success));
        // The packed folder's own name, logs, is the top level inside the archive, so the file
        // comes out below it and not directly in the destination.
        QCOMPARE(readFile(m_destination + QStringLiteral("/logs/nested/b.log")), noise(100000));
    }

    void wildcardsPickEntries()
    {
        const QString archive = m_dir.path() + QStringLiteral("/package.zip");
        QVERIFY(writeArchive(archive,
            { { "docs/readme.txt", "read me", {}, {} }, { "docs/deep/more.txt", "more", {}, {} },
                { "bin/app", "binary", {}, {} } }));
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        QVERIFY(archiver.Extract(archive, m_destination, QStringLiteral("docs/*;bin/none")));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(listTree(m_destination), (QStringList { "docs/readme.txt", "keep.txt" }));
    }

    void refusesEntriesOutsideTheDestination_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<bool>("tar");
        // A harmless entry goes first in each row, so that there is something to take back when
        // the bad one is met.
        const Entry first { "first.txt", "written before the bad entry", {}, {} };
        QTest::newRow("parent folder")
            << QList<Entry> { first, { "../evil.txt", "x", {}, {} } } << false;
        QTest::newRow("parent inside a path")
            << QList<Entry> { first, { "a/../../evil.txt", "x", {}, {} } } << false;
        QTest::newRow("absolute path")
            << QList<Entry> { first, { "/tmp/evil.txt", "x", {}, {} } } << true;
        QTest::newRow("link upwards")
            << QList<Entry> { first, { "link", {}, "../../evil", {} } } << false;
        QTest::newRow("absolute link")
            << QList<Entry> { first, { "link", {}, "/etc", {} } } << false;
        // Judged by its text, "../evil" seen from here/ stays in the destination. But here is the
        // destination itself, so on disk the link would point to install/evil.
        QTest::newRow("file through a link")
            << QList<Entry> { first, { "here", {}, ".", {} }, { "here/up", {}, "../evil", {} } }
            << false;
        // sub/out leads back to the destination, so sub/out/up would really be created there, and
        // its "../evil" would mean install/evil instead of sub/evil.
        QTest::newRow("folder link then file") << QList<Entry> { first, { "sub/", {}, {}, {} },
            { "sub/out", {}, "..", {} }, { "sub/out/up", {}, "../evil", {} } }
                                               << false;
        // Each link alone stays inside; followed as the system follows them, one leads out.
        QTest::newRow("link through a link to the root")
            << QList<Entry> { first, { "root", {}, ".", {} }, { "out", {}, "root/../evil", {} } }
            << false;
        // When out is unpacked, later does not exist yet and nothing leads outside. The second
        // entry makes later the destination itself, and "later/../evil" becomes install/evil, so
        // checking a link just once, against the links before it, is not enough.
        QTest::newRow("link made to lead out by a later one")
            << QList<Entry> { first, { "out", {}, "later/../evil", {} }, { "later", {}, ".", {} } }
            << false;
        // From a/b/c, "../../.." is the destination. "up/../evil" reads like a/b/c/evil, but
        // followed on disk it is install/evil.
        QTest::newRow("link chain in folders") << QList<Entry> { first, { "a/b/c/", {}, {}, {} },
            { "a/b/c/up", {}, "../../..", {} }, { "a/b/c/out", {}, "up/../evil", {} } }
                                               << true;
        QTest::newRow("hard link upwards")
            << QList<Entry> { first, { "hard", {}, {}, "../../evil" } } << true;
    }

    void refusesEntriesOutsideTheDestination()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(bool, tar);
        // The name tells nothing about the format, which changes with the tar column, so the
        // reader has to recognise it from the content.
        const QString archive = m_dir.path() + QStringLiteral("/bad.pkg");
        QVERIFY(writeArchive(archive, entries, tar));
        // Listed after the archive is written, so that the archive itself is part of both
        // listings.
        const QStringList before = listTree(m_dir.path());
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);

        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::UnsafeEntry));
        // Nothing was left behind, inside the destination or beside it.
        QCOMPARE(listTree(m_dir.path()), before);
    }

    void unpackedSizeIsLimited_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<int>("result");
        const Entry half { "a.bin", noise(512), {}, {} };
        // 512 + 512 = 1024 bytes, exactly the limit that the test sets: the limit itself is still
        // allowed.
        QTest::newRow("at the limit")
            << QList<Entry> { half, { "b.bin", noise(512), {}, {} } } << int(ks::archiver::Success);
        // One more byte makes 1025, which is over the limit.
        QTest::newRow("one file more") << QList<Entry> { half, { "b.bin", noise(512), {}, {} },
            { "c.bin", "x", {}, {} } } << int(ks::archiver::TooLarge);
        // The hard link counts with the 512 bytes of its target: 512 + 512 + 4 = 1028. Without it
        // the sum would be 516 and the job would succeed.
        QTest::newRow("hard link copies count")
            << QList<Entry> { half, { "b.bin", {}, {}, "a.bin" }, { "c.bin", noise(4), {}, {} } }
            << int(ks::archiver::TooLarge);
    }

    void unpackedSizeIsLimited()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(int, result);
        const QString archive = m_dir.path() + QStringLiteral("/package.tar");
        QVERIFY(writeArchive(archive, entries, true));
        const QStringList before = listTree(m_dir.path());
        Archiver archiver;
        QCOMPARE(archiver.MaxUnpackedSize(), Archiver::DefaultMaxUnpackedSize);
        archiver.SetMaxUnpackedSize(1024);
        // The helper compares with the listing only for rows that expect a failure.
        extractEndsWith(archiver, archive, before, result);
    }

    void packedBombsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");
        // Zeros pack a thousand to one; the limit stays far above it.
        QTest::newRow("zeros") << QByteArray(16 * 1024 * 1024, '\0') << int(ks::archiver::TooLarge);
        QTest::newRow("ordinary data") << noise(2 * 1024 * 1024) << int(ks::archiver::Success);
    }

    void packedBombsAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        const QString archive = m_dir.path() + QStringLiteral("/bomb.zip");
        QVERIFY(writeArchive(archive, { { "big.bin", content, {}, {} } }));
        // Checks the test's own data: 16 MiB must pack into less than a hundredth, at most 167772
        // bytes, or the row would not show what it is for. The noise row is exempt, as it hardly
        // shrinks.
        if (result != ks::archiver::Success) // a bomb indeed
            QVERIFY(QFileInfo(archive).size() * 100 < content.size());
        const QStringList before = listTree(m_dir.path());
        Archiver archiver;
        extractEndsWith(archiver, archive, before, result);
    }

    // A reserve of 2^60 bytes leaves no room even for one entry of 4096 bytes, so the job must end
    // with NoSpace and an unchanged tree.
    void theDiskKeepsItsReserve()
    {
        const QString archive = m_dir.path() + QStringLiteral("/package.tar");
        QVERIFY(writeArchive(archive, { { "a.bin", noise(4096), {}, {} } }, true));
        const QStringList before = listTree(m_dir.path());
        Archiver archiver;
        QCOMPARE(archiver.FreeSpaceReserve(), Archiver::DefaultFreeSpaceReserve);
        // More than any disk of the test machine has free.
        archiver.SetFreeSpaceReserve(quint64(1) << 60);
        QSignalSpy finished(&archiver, &Archiver::finished);
        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::NoSpace));
        QCOMPARE(listTree(m_dir.path()), before);
    }

    void notAnArchiveFails()
    {
        const QString archive = m_dir.path() + QStringLiteral("/noise.zip");
        QVERIFY(writeFile(archive, noise(5000)));
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);
        // A missing file is refused by the return value. A file that exists but is no archive
        // starts a job, and the error comes through finished.
        QVERIFY(!archiver.Extract(
            m_dir.path() + QStringLiteral("/missing.zip"), m_destination, QString()));
        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::ArchiveReadError));
        QCOMPARE(listTree(m_destination), QStringList { "keep.txt" });
    }

    void entryThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("abortOnErrors");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("tree");
        // The tree column leaves out blocked/inner.txt, which must survive in both rows and is
        // added by the test.
        QTest::newRow("skipped") << false << int(ks::archiver::Success)
                                 << QStringList { "after.txt", "before.txt", "keep.txt" };
        QTest::newRow("aborts and removes what it wrote")
            << true << int(ks::archiver::EntryWriteError) << QStringList { "keep.txt" };
    }

    void entryThatCannotBeWritten()
    {
        QFETCH(bool, abortOnErrors);
        QFETCH(int, result);
        QFETCH(QStringList, tree);
        // A folder stands where the file should go.
        QVERIFY(writeFile(m_destination + QStringLiteral("/blocked/inner.txt"), "inside"));
        const QString archive = m_dir.path() + QStringLiteral("/package.zip");
        QVERIFY(writeArchive(archive,
            { { "before.txt", "1", {}, {} }, { "blocked", "2", {}, {} },
                { "after.txt", "3", {}, {} } }));
        Archiver archiver;
        archiver.SetAbortOnErrors(abortOnErrors);
        QSignalSpy skipped(&archiver, &Archiver::skip);
        QSignalSpy finished(&archiver, &Archiver::finished);

        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        // An entry passed over is reported by skip and the job goes on to after.txt; when
        // aborting, the error is reported by finished alone.
        QCOMPARE(skipped.count(), abortOnErrors ? 0 : 1);
        QStringList expected = tree;
        expected.append(QStringLiteral("blocked/inner.txt"));
        // The added path sits at the end of the list, so both lists are sorted to compare them
        // regardless of order.
        expected.sort();
        QStringList actual = listTree(m_destination);
        actual.sort();
        QCOMPARE(actual, expected);
    }

    void replacesALinkInsteadOfWritingThroughIt()
    {
        const QString victim = m_dir.path() + QStringLiteral("/victim.txt");
        QVERIFY(writeFile(victim, "must stay"));
        // The link stands in the destination and points to a file outside it. Opening config.txt
        // for writing would follow it and overwrite victim.txt.
        QVERIFY(QFile::link(victim, m_destination + QStringLiteral("/config.txt")));
        const QString archive = m_dir.path() + QStringLiteral("/package.zip");
        QVERIFY(writeArchive(archive, { { "config.txt", "new config", {}, {} } }));
        Archiver archiver;
        QSignalSpy finished(&archiver, &Archiver::finished);

        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), int(ks::archiver::Success));
        QCOMPARE(readFile(victim), QByteArray("must stay"));
        QVERIFY(!QFileInfo(m_destination + QStringLiteral("/config.txt")).isSymLink());
        QCOMPARE(readFile(m_destination + QStringLiteral("/config.txt")), QByteArray("new config"));
    }

    void deletingTheArchiverMidJobRemovesWhatItWrote()
    {
        // Six files of 6 MiB, 36 MiB of data that hardly compresses: the job has to be still
        // running when its first progress signal is noticed.
        QList<Entry> entries;
        for (int i = 0; i < 6; ++i)
            entries.append({ QStringLiteral("big%1.bin").arg(i), noise(6 << 20), {}, {} });
        const QString archive = m_dir.path() + QStringLiteral("/big.zip");
        QVERIFY(writeArchive(archive, entries));
        auto *archiver = new Archiver;
        QSignalSpy progress(archiver, &Archiver::progress);
        QVERIFY(archiver->Extract(archive, m_destination, QString()));
        QTRY_VERIFY(!progress.isEmpty());
        delete archiver;

        // With the archiver deleted no finished signal can be awaited, so the idle pool marks the
        // end of the job.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(listTree(m_destination), QStringList { "keep.txt" });
    }

private:
    /// Extracts `archive`; one that fails leaves the folder's tree as `before`.
    void extractEndsWith(
        Archiver &archiver, const QString &archive, const QStringList &before, int result)
    {
        // A failed check returns from this helper but not from its caller, so callers make it
        // their last step.
        QSignalSpy finished(&archiver, &Archiver::finished);
        QVERIFY(archiver.Extract(archive, m_destination, QString()));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        if (result != ks::archiver::Success)
            QCOMPARE(listTree(m_dir.path()), before);
    }

    // Lives for one run: cleanup removes it and puts a new one in its place.
    QTemporaryDir m_dir;
    QString m_destination;
};

// The jobs and the QTRY macros need an event loop but no display, which a QCoreApplication
// provides.
QTEST_GUILESS_MAIN(ExtractTest)
#include "tst_extract.moc"

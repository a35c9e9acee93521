// The file scanner: what a folder tree yields as records, on its worker thread.
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sys/stat.h>

#include "ksupdater/filescanner.h"
#include "updatertesting.h"

using updater::File;
using updater::FileList;
using updater::FileScanner;
using namespace updatertest;

namespace {

// Returns a pointer into the given list, or null if no record has exactly this name. It is valid
// only while that list lives unchanged, so the tests keep the result of Files() in a local
// variable.
const File *find(const FileList &files, const QString &name)
{
    for (const File &file : files) {
        if (file.Name() == name)
            return &file;
    }
    return nullptr;
}

} // namespace

// A scan runs on a worker and reports through succesed or failed, which arrive by way of the event
// loop. A test therefore creates its spies first, starts the scan, and reads Files() only after
// waiting.
class TestScanner : public QObject
{
    Q_OBJECT

private slots:
    void recordsOfATree();
    void linksAreNotFollowed();
    void missingRootIsEmpty();
    void specialFilesAreSkipped();
    void newScanReplacesRunningOne();
    void abortWaitsForTheWorker();
};

void TestScanner::recordsOfATree()
{
    QTemporaryDir dir;
    QVERIFY(makeTree(dir.path(), "1"));
    QVERIFY(writeFile(dir.filePath(QStringLiteral(".hidden")), "dot"));

    FileScanner scanner(dir.path());
    QSignalSpy done(&scanner, &FileScanner::succesed);
    QVERIFY(scanner.Scan());
    QVERIFY(done.wait());

    const FileList files = scanner.Files();
    QCOMPARE(files.size(), 6);
    const File *hidden = find(files, QStringLiteral(".hidden"));
    QVERIFY(hidden);
    QCOMPARE(hidden->MD5(), md5("dot"));
    QCOMPARE(hidden->Size(), quint64(3));
    QVERIFY(find(files, QStringLiteral(".config/defaults.ini")));
    QVERIFY(find(files, QStringLiteral("lib/libcore.so.1")));

    // A link is recorded with its target as written, hashed as text.
    const File *link = find(files, QStringLiteral("lib/libcore.so"));
    QVERIFY(link);
    QCOMPARE(link->SymlinkPath(), QStringLiteral("libcore.so.1"));
    QCOMPARE(link->MD5(), md5("libcore.so.1"));
    // The size of a link is the length of its target text: libcore.so.1 has 12 characters. The
    // file behind it plays no part, and the permissions stay empty.
    QCOMPARE(link->Size(), quint64(12));
    QVERIFY(link->PermissionsString().isEmpty());
}

void TestScanner::linksAreNotFollowed()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("versions/5/app")), "app"));
    // makeLink() takes the target first and the place of the link second.
    QVERIFY(makeLink(QStringLiteral("versions/5"), dir.filePath(QStringLiteral("current"))));
    QVERIFY(makeLink(QStringLiteral("missing"), dir.filePath(QStringLiteral("broken"))));
    QVERIFY(
        makeLink(dir.filePath(QStringLiteral("versions")), dir.filePath(QStringLiteral("abs"))));

    FileScanner scanner(dir.path());
    QSignalSpy done(&scanner, &FileScanner::succesed);
    scanner.Scan();
    QVERIFY(done.wait());
    const FileList files = scanner.Files();
    // The app file and three links make four; the folders versions and versions/5 get no records
    // of their own. The broken link counts too, since its target need not exist.
    QCOMPARE(files.size(), 4);
    QCOMPARE(find(files, QStringLiteral("current"))->SymlinkPath(), QStringLiteral("versions/5"));
    QCOMPARE(find(files, QStringLiteral("broken"))->SymlinkPath(), QStringLiteral("missing"));
    // An absolute target is kept in full and is not made relative to the scanned folder.
    QCOMPARE(find(files, QStringLiteral("abs"))->SymlinkPath(),
        dir.filePath(QStringLiteral("versions")));
    QVERIFY(!find(files, QStringLiteral("current/app")));
}

// A root that does not exist ends in succesed with no records, not in failed, so the result alone
// does not tell a missing folder from an empty one.
void TestScanner::missingRootIsEmpty()
{
    FileScanner scanner(QStringLiteral("/nonexistent/updater/root"));
    QSignalSpy done(&scanner, &FileScanner::succesed);
    scanner.Scan();
    QVERIFY(done.wait());
    QVERIFY(scanner.Files().isEmpty());
}

// A FIFO would block the reading worker forever; no package holds one.
void TestScanner::specialFilesAreSkipped()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "x"));
    // encodeName() turns the path into the bytes the system call expects. Its temporary array
    // lives until the call returns, which keeps constData() valid. A result of 0 means that the
    // pipe was really created.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);

    FileScanner scanner(dir.path());
    QSignalSpy done(&scanner, &FileScanner::succesed);
    scanner.Scan();
    QVERIFY(done.wait());
    QCOMPARE(scanner.Files().size(), 1);
}

// Starts a scan of 300 files and, without returning to the event loop, points the same scanner at
// another folder and scans again. Only the second outcome may be seen.
void TestScanner::newScanReplacesRunningOne()
{
    QTemporaryDir first;
    QTemporaryDir second;
    for (int i = 0; i < 300; ++i)
        QVERIFY(writeFile(first.filePath(QStringLiteral("f%1").arg(i)), QByteArray(4096, 'a')));
    QVERIFY(writeFile(second.filePath(QStringLiteral("only")), "only"));

    FileScanner scanner(first.path());
    QSignalSpy done(&scanner, &FileScanner::succesed);
    QSignalSpy failed(&scanner, &FileScanner::failed);
    scanner.Scan();
    scanner.SetPath(second.path());
    scanner.Scan();
    QVERIFY(done.wait());
    // The first scan's outcome, had it been queued already, came before the second's.
    QCOMPARE(done.size(), 1);
    // Replacing a scan is silent: the one given up must not report a failure, unlike one ended by
    // Abort().
    QCOMPARE(failed.size(), 0);
    QCOMPARE(scanner.Files().size(), 1);
    QCOMPARE(scanner.Files().first().Name(), QStringLiteral("only"));
}

void TestScanner::abortWaitsForTheWorker()
{
    QTemporaryDir dir;
    for (int i = 0; i < 300; ++i)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f%1").arg(i)), QByteArray(4096, 'b')));

    FileScanner scanner(dir.path());
    QSignalSpy done(&scanner, &FileScanner::succesed);
    QSignalSpy failed(&scanner, &FileScanner::failed);
    scanner.Scan();
    scanner.Abort();
    // The worker has ended; its outcome still arrives: the abort, or a scan that had
    // already finished.
    QTRY_COMPARE(done.size() + failed.size(), 1);
    if (!failed.isEmpty()) {
        // An aborted scan carries its own code, and its message names the scanned folder.
        QCOMPARE(failed.first().at(0).toInt(), 600303);
        QVERIFY(failed.first().at(1).toString().contains(dir.path()));
    }
}

QTEST_GUILESS_MAIN(TestScanner)
#include "tst_scanner.moc"

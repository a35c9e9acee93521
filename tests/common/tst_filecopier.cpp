/*
 * Queues files, folders and links on a FileCopier, runs Copy() and checks the resulting tree and
 * the reports that come back. The copying happens on a worker thread, and an Outcome gathers
 * success, failures and progress while the test's event loop runs. The abort, restart and
 * destruction tests use a Gate to hold the worker at a chosen log message, so that the next call
 * comes at a known point of the run. init() resets the scratch folder before each test and data
 * row.
 */
#include <QtTest/QtTest>

#include <optional>

#include "common/shell/filecopier.h"
#include "filetesting.h"
#include "support/filesizelimit.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace common_filecopier_test {

using common::FileCopier;
using filetest::HookLogger;

namespace {

using Outcome = filetest::Outcome<FileCopier>;

} // namespace

class TestFileCopier : public QObject, private filetest::Scratch
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(resetScratch()); }

    void copiesTreeWithDotfilesAndLinks()
    {
        QVERIFY(filetest::buildTree(path("src"), path("outside"), false));
        QVERIFY(filetest::writeFile(path("outside/file"), "outside"));
        FileCopier copier;
        Outcome outcome;
        // Attached before Copy(), since a signal sent earlier would be missed.
        outcome.watch(copier);
        copier.AddDirectory(path("src"), path("dst"));

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(outcome.failures.isEmpty());
        QVERIFY(!outcome.offThread);

        // Five files (dotfiles included) and four links; folders are not counted.
        QList<QPair<int, int>> expected;
        // One report for each entry, from {1, 9} to {9, 9}: the first number counts the entries
        // done and the second stays at the total.
        for (int i = 1; i <= 9; ++i)
            expected.append({ i, 9 });
        QCOMPARE(outcome.progress, expected);

        auto tree = filetest::listTree(path("src"));
        tree.remove(QStringLiteral("empty")); // only files and links are copied
        QCOMPARE(filetest::listTree(path("dst")), tree);
        // Links are re-created, never followed: the cycle points at the copy's root,
        // and a target outside the tree stays where it was instead of climbing out of dst.
        QCOMPARE(QFileInfo(path("dst/sub/loop")).symLinkTarget(), path("dst"));
        QCOMPARE(QFileInfo(path("dst/ext")).symLinkTarget(), path("outside"));
        // ext points here, so a copy that wrote through the link would change this folder; it
        // still holds its one file.
        QCOMPARE(filetest::listTree(path("outside")).size(), 1);
    }

    void copyWithNothingQueuedSucceeds()
    {
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        // An empty queue still brings one success report, so a caller that waits for an answer
        // gets it.
        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(outcome.progress.isEmpty());
    }

    void existingDestinationsAreReplaced()
    {
        QVERIFY(filetest::writeFile(path("src/f.txt"), "new"));
        QVERIFY(QFile::link(QStringLiteral("f.txt"), path("src/link")));
        // The old content has 14 bytes and the new one 3, so overwriting without truncation would
        // leave a tail. The file is also made read-only below, which a plain open for writing
        // would fail on.
        QVERIFY(filetest::writeFile(path("dst/f.txt"), "old and longer"));
        QVERIFY(QFile::setPermissions(path("dst/f.txt"), QFile::ReadOwner));
        // This link dangles, and QFile::exists() is false for such a link. A check made that way
        // would miss it, and the new link could not be created in its place.
        QVERIFY(QFile::link(QStringLiteral("elsewhere"), path("dst/link")));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        copier.AddDirectory(path("src"), path("dst"));
        // Neither new nor new/deeper exists yet, so the copier has to create both.
        copier.AddFile(path("src/f.txt"), path("new/deeper/f.txt"));

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(filetest::readFile(path("dst/f.txt")), QByteArray("new"));
        QCOMPARE(QFileInfo(path("dst/link")).symLinkTarget(), path("dst/f.txt"));
        QCOMPARE(filetest::readFile(path("new/deeper/f.txt")), QByteArray("new"));
    }

    void queuedLinkKeepsItsTargetRelativeToItsFolder()
    {
        QVERIFY(filetest::writeFile(path("pkg/lib/x"), "x"));
        QVERIFY(QDir().mkpath(path("pkg/bin")));
        // From pkg/bin the target ../lib/x means pkg/lib/x, which holds "x". The same text in
        // app/bin means app/lib/x, which holds "installed", so the content read at the end tells
        // whether the target was kept as written.
        QVERIFY(QFile::link(QStringLiteral("../lib/x"), path("pkg/bin/app")));
        QVERIFY(filetest::writeFile(path("app/lib/x"), "installed"));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        copier.AddSymlink(path("pkg/bin/app"), path("app/bin/app"));

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(QFileInfo(path("app/bin/app")).isSymLink());
        QCOMPARE(filetest::readFile(path("app/bin/app")), QByteArray("installed"));
    }

    void failuresReportTheirCode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("source folder missing") << "folder missing" << 700102;
        QTest::newRow("source file missing") << "file missing" << 700103;
        QTest::newRow("destination folder not creatable") << "folder blocked" << 700104;
        QTest::newRow("destination not removable") << "destination is a folder" << 700106;
        // 700107 covers three cases: a folder given to AddFile(), a plain file given to
        // AddSymlink(), and a write that fails partway.
        QTest::newRow("folder queued as a file") << "source is a folder" << 700107;
        QTest::newRow("file queued as a link") << "not a link" << 700107;
        QTest::newRow("destination full") << "full" << 700107;
    }

    void failuresReportTheirCode()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QVERIFY(filetest::writeFile(path("src/ok.txt"), "ok"));
        QVERIFY(filetest::writeFile(path("blocker"), "a file"));
        QVERIFY(filetest::writeFile(path("dst/busy/inner"), "keep"));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        // Queued first in each row, so the entry that fails comes after one that can succeed.
        copier.AddFile(path("src/ok.txt"), path("dst/ok.txt"));
        if (kind == "folder missing") {
            copier.AddDirectory(path("missing"), path("dst/missing"));
        } else if (kind == "file missing") {
            copier.AddFile(path("src/missing.txt"), path("dst/missing.txt"));
        } else if (kind == "folder blocked") {
            // blocker is a plain file, so the folder blocker/sub cannot be created.
            copier.AddFile(path("src/ok.txt"), path("blocker/sub/ok.txt"));
        } else if (kind == "destination is a folder") {
            // The destination is a folder with a file in it; it must not be cleared away to make
            // room for the copy.
            copier.AddFile(path("src/ok.txt"), path("dst/busy"));
        } else if (kind == "source is a folder") {
            copier.AddFile(path("dst/busy"), path("dst/busy-copy"));
        } else if (kind == "not a link") {
            copier.AddSymlink(path("src/ok.txt"), path("dst/link"));
        }
        // The destination fills up while the large file is copied over an older one.
        QVERIFY(filetest::writeFile(path("src/large.bin"), QByteArray(256 * 1024, 'x')));
        QVERIFY(filetest::writeFile(path("dst/large.bin"), "old"));
        std::optional<kstest::FileSizeLimit> full;
        if (kind == "full") {
            // Set after the 262144-byte source has been written, so that the 65536-byte limit
            // meets the copy and not the fixture.
            full.emplace(64 * 1024);
            QVERIFY(full->isSet());
            copier.AddFile(path("src/large.bin"), path("dst/large.bin"));
        }

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        // Lifted before the checks; in the other rows the optional is empty and this does nothing.
        full.reset();
        QCOMPARE(outcome.succeeded, 0);
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(outcome.failures[0].first, code);
        QCOMPARE(outcome.failures[0].second,
            QStringLiteral("Copying failed with error '%1'!").arg(code));
        // Entries before the failure stay copied (a scan failure stops before any copy),
        // and nothing at the failing destination was lost.
        QCOMPARE(QFileInfo::exists(path("dst/ok.txt")), code != 700102);
        QCOMPARE(filetest::readFile(path("dst/busy/inner")), QByteArray("keep"));
        QCOMPARE(filetest::readFile(path("dst/large.bin")), QByteArray("old"));
        // No half-written copy is left beside it.
        QStringList left { "busy", "large.bin" };
        // entryList() sorts by name, so ok.txt belongs at the end. Hidden entries are listed as
        // well, which would reveal a leftover temporary dotfile.
        if (code != 700102)
            left.append("ok.txt");
        QCOMPARE(
            QDir(path("dst")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            left);
        QVERIFY(!outcome.offThread);
    }

    void ownEntriesAreLeftIntact()
    {
        QVERIFY(filetest::writeFile(path("src/a.txt"), "alpha"));
        QVERIFY(filetest::writeFile(path("src/sub/.b"), "beta"));
        QVERIFY(QFile::link(QStringLiteral("a.txt"), path("src/link")));
        QVERIFY(QFile::link(QStringLiteral("src"), path("alias")));
        const auto before = filetest::listTree(path("src"));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        // Source and destination are the same in all three entries: by equal paths, through the
        // link alias, and through a path with .. in it. Replacing the destination as usual would
        // delete the only copy of the content, so a comparison of the path texts is not enough.
        copier.AddDirectory(path("src"), path("src"));
        copier.AddDirectory(path("src"), path("alias")); // same folder through a link
        copier.AddFile(path("src/a.txt"), path("src/../src/a.txt"));

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(filetest::listTree(path("src")), before);
    }

    void rootsAreCleanedBeforeUse()
    {
        QVERIFY(filetest::writeFile(path("src/a.txt"), "not this"));
        QVERIFY(filetest::writeFile(path("src2/b.txt"), "this"));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        // The paths mean src2 and dst2. Used uncleaned, the second one would need a folder dst to
        // step back from, and the last check makes sure that none was created. src/a.txt is there
        // to show up if the wrong source were taken.
        copier.AddDirectory(path("src/../src2"), path("dst/../dst2"));

        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(filetest::listTree(path("dst2")), filetest::listTree(path("src2")));
        QVERIFY(!filetest::present(path("dst")));
    }

    void specialFilesAreNeverRead()
    {
        QVERIFY(filetest::writeFile(path("src/a.txt"), "alpha"));
        // Opening a FIFO for reading blocks until something opens it for writing, so a copier that
        // tried to read this one would hang.
        if (QProcess::execute(QStringLiteral("mkfifo"), { path("src/pipe") }) != 0)
            QSKIP("mkfifo is not available");
        {
            FileCopier copier;
            Outcome outcome;
            outcome.watch(copier);
            copier.AddDirectory(path("src"), path("dst"));
            QVERIFY(filetest::reported(copier.Copy(), outcome));
            QCOMPARE(outcome.succeeded, 1);
            // Only a.txt is counted: a FIFO found while scanning a folder is left out of the total
            // and does not fail the run.
            QCOMPARE(outcome.progress.size(), 1);
            QVERIFY(!filetest::present(path("dst/pipe")));
        }
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        // Queued by name, the same FIFO is an error and is not passed over.
        copier.AddFile(path("src/pipe"), path("dst/pipe"));
        QVERIFY(filetest::reported(copier.Copy(), outcome));
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(outcome.failures[0].first, 700107);
    }

    void abortStopsAfterTheCurrentEntry_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("forced") << true;
        QTest::newRow("waiting for the end") << false;
    }

    void abortStopsAfterTheCurrentEntry()
    {
        QFETCH(bool, force);
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            QVERIFY(filetest::writeFile(path("src/") + name, name));
        HookLogger log;
        filetest::Gate gate;
        // The worker logs this text when an entry is done, so it is held with 1.txt copied and
        // 2.txt not yet begun.
        gate.install(log, QStringLiteral("Successfully copied from"));
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            copier.AddFile(path("src/") + name, path("dst/") + name);

        QVERIFY(copier.Copy());
        // Without this wait, Abort() could come before the first file is copied or after the last,
        // and the results below would depend on timing.
        QVERIFY(gate.waitReached());
        copier.Abort(force); // returns only once the worker has stopped
        QVERIFY(log.contains(QStringLiteral("Wait finished!")));
        // Abort() kept this thread waiting, so the report is handled only now, when QTRY runs the
        // event loop.
        QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 60000);

        // A forced abort ends the run at the next entry: 1.txt stays, 2.txt is never written, and
        // the run reports 700105. Without force, the remaining files are copied and the run counts
        // as a success.
        if (force) {
            QCOMPARE(outcome.failures.size(), 1);
            QCOMPARE(outcome.failures[0].first, 700105);
            QVERIFY(log.contains(QStringLiteral("user abort detected!")));
            QVERIFY(QFileInfo::exists(path("dst/1.txt")));
            QVERIFY(!QFileInfo::exists(path("dst/2.txt")));
        } else {
            QCOMPARE(outcome.succeeded, 1);
            QVERIFY(QFileInfo::exists(path("dst/3.txt")));
        }
    }

    void secondCopyReplacesTheFirst()
    {
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            QVERIFY(filetest::writeFile(path("src/") + name, name));
        HookLogger log;
        filetest::Gate gate;
        // Held after the second entry, so the first run's first report is already
        // queued when the second Copy comes.
        gate.install(log, QStringLiteral("Successfully copied from"), 2);
        FileCopier copier;
        Outcome outcome;
        outcome.watch(copier);
        copier.AddDirectory(path("src"), path("dst"));

        QVERIFY(copier.Copy());
        QVERIFY(gate.waitReached());
        QVERIFY(copier.Copy()); // stops the first run and starts over
        // The first run ended before the second started, so its queued reports
        // have all been handled by the time the second one reports.
        QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 60000);

        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(outcome.failures.isEmpty());
        // A late {1, 3} from the first run would appear here as an extra pair, so its queued
        // reports must have been dropped.
        QCOMPARE(outcome.progress, (QList<QPair<int, int>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));
        // The first run does end as aborted, but only the log shows it; the outcome has no
        // failure.
        QVERIFY(log.contains(QStringLiteral("Copying failed with error '700105'!")));
        QCOMPARE(filetest::listTree(path("dst")), filetest::listTree(path("src")));
    }

    void destroyingTheCopierStopsTheRun()
    {
        for (const char *name : { "1.txt", "2.txt" })
            QVERIFY(filetest::writeFile(path("src/") + name, name));
        HookLogger log;
        filetest::Gate gate;
        gate.install(log, QStringLiteral("Successfully copied from"));
        // Declared outside the block because it is read after the copier is gone. The log and the
        // gate also outlive the copier, whose worker still uses them while it is being stopped.
        Outcome outcome;
        {
            FileCopier copier;
            outcome.watch(copier);
            copier.AddDirectory(path("src"), path("dst"));
            QVERIFY(copier.Copy());
            QVERIFY(gate.waitReached());
        }
        // Shows that the destructor waited for the worker before it returned.
        QVERIFY(log.contains(QStringLiteral("Wait finished!")));
        // Delivers whatever is still queued for this thread; even then no report may arrive from a
        // destroyed copier.
        QCoreApplication::processEvents();
        QCOMPARE(outcome.reports(), 0);
    }
};

} // namespace common_filecopier_test

// The class needs its namespace here because this line stands outside it. The macro creates a
// QCoreApplication, which gives the queued reports their event loop without needing a display.
QTEST_GUILESS_MAIN(common_filecopier_test::TestFileCopier)
#include "tst_filecopier.moc"

/*
 * Runs FileRemover and FileHelper on real files in a scratch folder, then compares what is left on
 * disk with what was reported. The FileRemover cases attach an Outcome, queue paths, call Remove()
 * and wait for the report, because the work goes on after the call returns. The FileHelper cases
 * read their signal spies straight after the call, with no wait. HookLogger collects the log text,
 * which shows the order of removals, and a Gate installed on it holds a run at a chosen message so
 * that a test can step in at a known point. Message texts are therefore part of what is checked
 * here.
 */
#include <QtTest/QtTest>

#include "common/shell/filehelper.h"
#include "common/shell/fileremover.h"
#include "filetesting.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace common_fileremover_test {

using common::FileHelper;
using common::FileRemover;
using filetest::HookLogger;

namespace {

using Outcome = filetest::Outcome<FileRemover>;

// Builds the progress expected of a run with no gap, repeat or change of total: countTo(3) is
// (1,3), (2,3), (3,3). A total of 0 gives an empty list.
QList<QPair<int, int>> countTo(int total)
{
    QList<QPair<int, int>> steps;
    for (int i = 1; i <= total; ++i)
        steps.append({ i, total });
    return steps;
}

} // namespace

// QObject has to stay the first base, as moc requires when a class has several.
class TestFileRemover : public QObject, private filetest::Scratch
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. A failed check here skips
    // the test body, so no test starts in a folder that could not be reset.
    void init() { QVERIFY(resetScratch()); }

    void removesTreeWithDotfilesReadOnlyEntriesAndLinks()
    {
        // Has to exist before the tree is built and removed: the tree holds a link to this folder,
        // and the file's survival shows that the link went and not its target.
        QVERIFY(filetest::writeFile(path("outside/keep.txt"), "keep"));
        QVERIFY(filetest::buildTree(path("tree"), path("outside"), true));
        // Declared before the remover and so destroyed after it, which keeps the logger in place
        // for as long as the remover lives.
        HookLogger log;
        FileRemover remover;
        Outcome outcome;
        // Attached before Remove(), since a Qt signal emitted before its connection exists is not
        // delivered later.
        outcome.watch(remover);
        remover.AddDirectory(path("tree"));

        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QVERIFY(outcome.failures.isEmpty());
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(!outcome.offThread);
        // Files and links: a.txt .hidden .hdir/inner sub/deep/x.bin sub/..dots sub/toA
        // sub/loop ext broken ro/locked.txt; folders: .hdir sub sub/deep empty ro tree.
        QCOMPARE(outcome.progress, countTo(16));
        QVERIFY(!filetest::present(path("tree")));
        // Neither the cycle nor the outside link was followed.
        QCOMPARE(filetest::readFile(path("outside/keep.txt")), QByteArray("keep"));

        // Every file goes before any folder, every folder after its sub-folders,
        // and the queued folder itself last.
        const QStringList removed = log.texts(QStringLiteral("common.fileremove"))
                                        .filter(QStringLiteral("Successfully removed"));
        // 10 files and links plus 6 folders, so indexes 0 to 9 must be files and 10 to 15 folders.
        // The size is checked first because removed[i] on a shorter list would assert instead of
        // failing the test.
        QCOMPARE(removed.size(), 16);
        const QString prefix = QStringLiteral("Successfully removed directory '");
        for (int i = 0; i < 10; ++i)
            QVERIFY2(removed[i].startsWith(QStringLiteral("Successfully removed file")),
                qPrintable(removed[i]));
        // Compares whole messages, closing quote included, so asking for "tree/sub" cannot hit the
        // line of "tree/sub/deep". Gives -1 for a folder with no line.
        const auto indexOf = [&](const QString &folder) {
            return removed.indexOf(prefix + QDir::toNativeSeparators(path(folder)) + "'");
        };
        // Rules out -1 first; a missing line would otherwise pass the "comes before" check below.
        QVERIFY(indexOf("tree/sub/deep") >= 0);
        QVERIFY(indexOf("tree/sub/deep") < indexOf("tree/sub"));
        QCOMPARE(indexOf("tree"), 15);
    }

    // Two of the three queued paths do not exist, yet the total is 3 and the run succeeds: a
    // missing file and a missing folder each take one step, like the real file.
    void vanishedEntriesCountAsDone()
    {
        QVERIFY(filetest::writeFile(path("f.txt"), "f"));
        HookLogger log;
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        remover.AddFile(path("missing.txt"));
        remover.AddFile(path("f.txt"));
        remover.AddDirectory(path("missing"));

        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QCOMPARE(outcome.progress, countTo(3));
        QVERIFY(!filetest::present(path("f.txt")));
        QVERIFY(log.contains(QStringLiteral("Path '%1' doesn't exists!").arg(path("missing"))));
        QVERIFY(log.contains(QStringLiteral("File '%1' doesn't exist!").arg(path("missing.txt"))));
    }

    // An empty queue still ends in one success report, so a caller waiting for the end is not left
    // hanging; there is just no progress before it.
    void removeWithNothingQueuedSucceeds()
    {
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(outcome.progress.isEmpty());
    }

    // The last two rows share a code, so the code alone does not tell a failed listing from a
    // failed folder removal. The "scanned" column keeps them apart.
    void failuresReportTheirCode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("scanned"); // the failure comes after the scan, at the removal
        QTest::newRow("folder queued as a file") << "folder as file" << 700204 << true;
        QTest::newRow("file queued as a folder") << "file as folder" << 700203 << true;
        QTest::newRow("folder too deep to list") << "too deep" << 700203 << false;
    }

    void failuresReportTheirCode()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(bool, scanned);
        // Serves as a marker for how far the run got: it is queued first, so it is gone once
        // removal has begun and still there if the scan failed.
        QVERIFY(filetest::writeFile(path("first.txt"), "first"));
        QVERIFY(filetest::writeFile(path("folder/inner"), "inner"));
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        remover.AddFile(path("first.txt"));
        if (kind == "folder as file") {
            remover.AddFile(path("folder"));
        } else if (kind == "file as folder") {
            remover.AddDirectory(path("folder/inner"));
        } else {
            // Permission bits do not stop the superuser; a path too long to name does.
            QVERIFY(!filetest::makeUnnamablePath(path("deep")).isEmpty());
            remover.AddDirectory(path("deep"));
        }

        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QCOMPARE(outcome.succeeded, 0);
        // Exactly one report ends a failed run. The check also guards the failures[0] lookups that
        // follow.
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(outcome.failures[0].first, code);
        QCOMPARE(outcome.failures[0].second,
            QStringLiteral("Removing failed with error '%1'!").arg(code));
        // What went before stays removed; a tree that cannot be listed stops all at the scan.
        QCOMPARE(filetest::present(path("first.txt")), !scanned);
        QVERIFY(!outcome.offThread);
    }

    // Stops a run of three files while it is held at the message for the first one.
    void abortStopsAfterTheCurrentEntry()
    {
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            QVERIFY(filetest::writeFile(path("src/") + name, name));
        HookLogger log;
        filetest::Gate gate;
        // With no count given, the gate holds at the first matching message. The message says the
        // file is already removed, so 1.txt is gone when the test takes over.
        gate.install(log, QStringLiteral("Successfully removed file"));
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            remover.AddFile(path("src/") + name);

        // Not wrapped in reported(), because the test has to act in the middle of the run instead
        // of waiting for its end.
        QVERIFY(remover.Remove());
        QVERIFY(gate.waitReached());
        remover.Abort();
        // Keeps the event loop turning until the report arrives; the long limit costs time only
        // when the test fails.
        QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 60000);
        QCOMPARE(outcome.failures.size(), 1);
        QCOMPARE(outcome.failures[0].first, 700202);
        // The total stays 3 although only one entry was handled: an abort does not shrink it.
        QCOMPARE(outcome.progress, (QList<QPair<int, int>> { { 1, 3 } }));
        QVERIFY(!filetest::present(path("src/1.txt")));
        QVERIFY(filetest::present(path("src/2.txt")));
        QVERIFY(filetest::present(path("src/3.txt")));
    }

    void secondRemoveReplacesTheFirst()
    {
        for (const char *name : { "1.txt", "2.txt", "3.txt" })
            QVERIFY(filetest::writeFile(path("src/") + name, name));
        HookLogger log;
        filetest::Gate gate;
        // Held after the second file, so the first run's first report is already queued.
        gate.install(log, QStringLiteral("Successfully removed file"), 2);
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        remover.AddDirectory(path("src"));

        QVERIFY(remover.Remove());
        QVERIFY(gate.waitReached());
        // Called while the first run is held. That run counted 4 entries, three files and their
        // folder, so a progress pair with total 4 or a second end report would be a leftover of
        // it.
        QVERIFY(remover.Remove());
        QTRY_COMPARE_WITH_TIMEOUT(outcome.reports(), 1, 60000);
        QCOMPARE(outcome.succeeded, 1);
        // The second run scans afresh: the one file left and the folder.
        QCOMPARE(outcome.progress, countTo(2));
        // The first run did end with the abort code, but only the log shows it; the one report
        // that came through is the success of the second run.
        QVERIFY(log.contains(QStringLiteral("Removing failed with error '700202'!")));
        QVERIFY(!filetest::present(path("src")));
    }

    // A queued folder that is really a link loses the link alone; the folder it points to keeps
    // its contents.
    void queuedLinkToAFolderGoesAsALink()
    {
        QVERIFY(filetest::writeFile(path("real/keep.txt"), "keep"));
        QVERIFY(QFile::link(path("real"), path("alias")));
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        remover.AddDirectory(path("alias"));

        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(!filetest::present(path("alias")));
        QCOMPARE(filetest::readFile(path("real/keep.txt")), QByteArray("keep"));
    }

    void dotDotInARootIsResolvedBeforeRemoving()
    {
        // "keep/.." read by the system would mean the parent of far/away.
        QVERIFY(filetest::writeFile(path("far/away/x"), "x"));
        // Both readings of the queued path lead to an existing folder, far/gone through the link
        // and gone by text, so a wrong reading would delete this file and be noticed.
        QVERIFY(filetest::writeFile(path("far/gone/precious"), "precious"));
        QVERIFY(QFile::link(path("far/away"), path("keep")));
        QVERIFY(filetest::writeFile(path("gone/junk"), "junk"));
        FileRemover remover;
        Outcome outcome;
        outcome.watch(remover);
        remover.AddDirectory(path("keep/../gone"));

        QVERIFY(filetest::reported(remover.Remove(), outcome));
        QCOMPARE(outcome.succeeded, 1);
        QVERIFY(!filetest::present(path("gone")));
        QCOMPARE(filetest::readFile(path("far/gone/precious")), QByteArray("precious"));
        QVERIFY(filetest::present(path("far/away/x")));
    }

    void helperRemovesTreesAndFiles()
    {
        QVERIFY(filetest::writeFile(path("outside/keep.txt"), "keep"));
        QVERIFY(filetest::buildTree(path("tree"), path("outside"), true));
        QVERIFY(filetest::writeFile(path("single.txt"), "single"));
        FileHelper helper(path("tree"));
        // The two missing paths cause no failure and, unlike in FileRemover, are not counted: the
        // total below is 17, not 19.
        helper.AppendDir(path("missing"));
        helper.AppendFiles({ path("single.txt"), path("missing.txt") });
        QSignalSpy scans(&helper, &FileHelper::scan);
        QSignalSpy progress(&helper, &FileHelper::progress);
        QSignalSpy failures(&helper, &FileHelper::failed);

        QVERIFY(helper.Remove());
        QVERIFY(failures.isEmpty());
        QVERIFY(!filetest::present(path("tree")));
        QVERIFY(!filetest::present(path("single.txt")));
        QCOMPARE(filetest::readFile(path("outside/keep.txt")), QByteArray("keep"));

        // 10 files and links, 6 folders, 1 single file.
        QCOMPARE(scans.size(), 17);
        QCOMPARE(progress.size(), 17);
        QStringList order;
        for (int i = 0; i < progress.size(); ++i) {
            // Argument 0 is the path, 1 the running count and 2 the total. Counts start at 1,
            // hence i + 1.
            QCOMPARE(progress[i][1].toULongLong(), quint64(i + 1));
            QCOMPARE(progress[i][2].toULongLong(), quint64(17));
            QCOMPARE(scans[i][1].toULongLong(), quint64(i + 1));
            order << progress[i][0].toString();
        }
        // Contents go before their folder.
        QVERIFY(order.indexOf(path("tree/sub/deep/x.bin")) < order.indexOf(path("tree/sub/deep")));
        QVERIFY(order.indexOf(path("tree/sub/deep")) < order.indexOf(path("tree/sub")));
        // The tree's 10 files and links and its 5 sub-folders take indexes 0 to 14, its root 15,
        // and the single file the last place, 16.
        QCOMPARE(order.indexOf(path("tree")), 15);
        QCOMPARE(order.last(), path("single.txt"));
    }

    void helperNameFiltersLeaveTheRest()
    {
        QVERIFY(filetest::writeFile(path("root/a.log"), "a"));
        QVERIFY(filetest::writeFile(path("root/.b.log"), "b"));
        QVERIFY(filetest::writeFile(path("root/c.txt"), "c"));
        QVERIFY(filetest::writeFile(path("root/sub/d.log"), "d"));
        FileHelper helper(path("root"));
        helper.SetNameFilters({ QStringLiteral("*.log") });
        QCOMPARE(helper.NameFilters(), QStringList { QStringLiteral("*.log") });
        QSignalSpy failures(&helper, &FileHelper::failed);

        // Fails because c.txt and sub stay behind, so root is not empty and cannot be removed; the
        // one failure names root.
        QVERIFY(!helper.Remove());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures[0][0].toString(), path("root"));
        QVERIFY(!filetest::present(path("root/a.log")));
        QVERIFY(!filetest::present(path("root/.b.log")));
        QVERIFY(filetest::present(path("root/c.txt")));
        // Stays although its own name matches the filter: matching files directly in root does not
        // reach into sub.
        QVERIFY(filetest::present(path("root/sub/d.log")));

        // A second run finds the same entries again; those already gone are no failure.
        helper.SetNameFilters({});
        QVERIFY(helper.Remove());
        QVERIFY(!filetest::present(path("root")));
    }

    void helperCopyOnlyScans()
    {
        QVERIFY(filetest::writeFile(path("root/a.txt"), "a"));
        FileHelper helper(path("root"));
        QSignalSpy scans(&helper, &FileHelper::scan);
        QVERIFY(!helper.Copy(path("dst")));
        // One signal for a.txt and one for root itself.
        QCOMPARE(scans.size(), 2);
        QVERIFY(!filetest::present(path("dst")));
        QVERIFY(filetest::present(path("root/a.txt")));
    }
};

} // namespace common_fileremover_test

// The class name is qualified because the macro stands outside the namespace. The guiless variant
// creates a QCoreApplication, enough for an event loop without a display.
QTEST_GUILESS_MAIN(common_fileremover_test::TestFileRemover)
#include "tst_fileremover.moc"

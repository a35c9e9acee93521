/*
 * Runs the FileCommands operations on real files and checks their result, their log and what they
 * leave on disk. A failing operation must log one warning for each of five attempts and spare the
 * existing files, while a success logs nothing. Two further tests rename a folder onto another
 * file system, where its content has to be copied, and check that a failure keeps the source and
 * removes the partial copy. init() resets the scratch folder before each test and data row.
 */
#include <QtTest/QtTest>

#include <optional>

#include "common/shell/filecommands.h"
#include "filetesting.h"
#include "support/filesizelimit.h"

using common::FileCommands;
using filetest::HookLogger;

class TestFileCommands : public QObject, private filetest::Scratch
{
    Q_OBJECT

    enum Operation {
        CopyFile,
        CreateDirectory,
        CreateSymlink,
        RemoveDirectory,
        RemoveFile,
        RenameDirectory
    };

    // Gives the operations one signature, so that a table row can select one. CreateDirectory,
    // RemoveDirectory and RemoveFile ignore second. For CreateSymlink, first is the text stored in
    // the link and second is the place where the link is made.
    bool run(Operation operation, const QString &first, const QString &second)
    {
        switch (operation) {
        case CopyFile: {
            QFile file(first);
            return FileCommands::CopyFile(file, second);
        }
        case CreateDirectory: {
            QDir dir;
            return FileCommands::CreateDirectory(dir, first);
        }
        case CreateSymlink:
            return FileCommands::CreateSymlink(first, second);
        case RemoveDirectory: {
            QDir dir;
            return FileCommands::RemoveDirectory(dir, first);
        }
        case RemoveFile: {
            QFile file(first);
            return FileCommands::RemoveFile(file);
        }
        case RenameDirectory: {
            // Rooted in the scratch folder because the rename rows pass relative names such as
            // "full".
            QDir dir(root());
            return FileCommands::RenameDirectory(dir, first, second);
        }
        }
        // Reached only by a value outside the enum, since each case returns.
        return false;
    }

private slots:
    void init() { QVERIFY(resetScratch()); }

    void failingOperationMakesFiveAttempts_data()
    {
        // The enum travels as an int, which needs no metatype registration, and is cast back when
        // the row runs.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("warning");

        // Qt Test fills the table before it calls init() for a row, so these absolute paths hold
        // only as long as resetScratch() leaves root() unchanged.
        const QString base = root() + QLatin1Char('/');
        QTest::newRow("copy onto an existing file")
            << int(CopyFile) << base + "src.txt" << base + "taken.txt"
            << QStringLiteral("Failed to copy file '%1' to '%2'")
                   .arg(base + "src.txt", base + "taken.txt");
        // taken.txt is a plain file, so no folder can be created below it.
        QTest::newRow("create a folder under a file")
            << int(CreateDirectory) << base + "taken.txt/sub" << QString()
            << QStringLiteral("Failed to create directory '%1'").arg(base + "taken.txt/sub");
        // The message names the link first and its target second, the reverse of the argument
        // order.
        QTest::newRow("link over an existing file")
            << int(CreateSymlink) << QStringLiteral("src.txt") << base + "taken.txt"
            << QStringLiteral("Failed to create link '%1' --> 'src.txt'").arg(base + "taken.txt");
        // .dot is the only entry, so a listing that skips hidden names would take this folder for
        // an empty one.
        QTest::newRow("remove a folder that still holds a dotfile")
            << int(RemoveDirectory) << base + "full" << QString()
            << QStringLiteral("Failed to remove directory '%1'").arg(base + "full");
        QTest::newRow("remove a missing file")
            << int(RemoveFile) << base + "missing.txt" << QString()
            << QStringLiteral("Failed to remove file '%1'").arg(base + "missing.txt");
        QTest::newRow("rename a missing folder")
            << int(RenameDirectory) << QStringLiteral("missing") << QStringLiteral("renamed")
            << QStringLiteral("Failed to rename directory 'missing' to 'renamed'");
        // The target holds a subfolder because POSIX rename() would replace an empty folder
        // without an error.
        QTest::newRow("rename onto an existing folder")
            << int(RenameDirectory) << QStringLiteral("full") << QStringLiteral("other")
            << QStringLiteral("Failed to rename directory 'full' to 'other'");
    }

    void failingOperationMakesFiveAttempts()
    {
        QFETCH(int, operation);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, warning);
        // The fixtures are the same for every row, so the checks at the end also cover files that
        // the row's operation never named.
        QVERIFY(filetest::writeFile(path("src.txt"), "source"));
        QVERIFY(filetest::writeFile(path("taken.txt"), "taken"));
        QVERIFY(filetest::writeFile(path("full/.dot"), "x"));
        QVERIFY(QDir().mkpath(path("other/inner")));

        HookLogger log;
        QVERIFY(!run(Operation(operation), first, second));

        QStringList expected;
        for (int attempt = 1; attempt <= 5; ++attempt)
            expected << warning + QStringLiteral(", attempt '%1'").arg(attempt);
        // The whole list must match: attempts '1' to '5' in this order, with no sixth attempt and
        // no other message.
        QCOMPARE(log.texts(), expected);
        QCOMPARE(log.records().first().category, QStringLiteral("common.filecommands"));
        QCOMPARE(log.records().first().level, int(common::logger::Warning));
        // Nothing was damaged by the failed attempts.
        QCOMPARE(filetest::readFile(path("taken.txt")), QByteArray("taken"));
        QVERIFY(QFileInfo::exists(path("full/.dot")));
        QVERIFY(QFileInfo::exists(path("other/inner")));
    }

    void succeedingOperationsLogNothing()
    {
        QVERIFY(filetest::writeFile(path("src.txt"), "source"));
        HookLogger log;

        QVERIFY(run(CreateDirectory, path("a/b/c"), QString()));
        QVERIFY(QFileInfo(path("a/b/c")).isDir());
        QVERIFY(run(CreateDirectory, path("a/b/c"), QString())); // already there

        QVERIFY(run(CopyFile, path("src.txt"), path("a/copy.txt")));
        QCOMPARE(filetest::readFile(path("a/copy.txt")), QByteArray("source"));

        // The target is written as given, so relative links stay relative.
        QVERIFY(run(CreateSymlink, QStringLiteral("../src.txt"), path("a/link")));
        QCOMPARE(QFileInfo(path("a/link")).symLinkTarget(), path("src.txt"));

        // This has to delete the link itself and leave the file it points to.
        QVERIFY(run(RemoveFile, path("a/link"), QString()));
        QVERIFY(QFileInfo::exists(path("src.txt")));
        QVERIFY(run(RemoveDirectory, path("a/b/c"), QString()));
        QVERIFY(!QFileInfo::exists(path("a/b/c")));

        QVERIFY(filetest::writeFile(path("a/.hidden"), "dot"));
        QVERIFY(run(RenameDirectory, QStringLiteral("a"), QStringLiteral("renamed")));
        QCOMPARE(filetest::readFile(path("renamed/.hidden")), QByteArray("dot"));
        QVERIFY(!QFileInfo::exists(path("a")));

        QCOMPARE(log.records().size(), 0);
    }

    void renameAcrossFileSystemsMovesAVerifiedCopy()
    {
        // A plain rename cannot cross file systems, so the target must lie on another mount than
        // the scratch folder. Where /dev/shm does not provide one, the test is skipped.
        QTemporaryDir other(QStringLiteral("/dev/shm/ks-filecmd-XXXXXX"));
        if (!other.isValid() || !filetest::onDifferentMounts(root(), other.path()))
            QSKIP("no second file system to move to");
        QTemporaryDir outside;
        QVERIFY(filetest::buildTree(path("tree"), outside.path(), true));
        // The listing and the permissions are taken now because the source is gone after the move.
        const auto before = filetest::listTree(path("tree"));
        const auto roPermissions = QFile::permissions(path("tree/ro"));
        const auto lockedPermissions = QFile::permissions(path("tree/ro/locked.txt"));

        const QString target = other.path() + QStringLiteral("/moved");
        // "tree" is resolved against this folder, while the absolute target is used as it is.
        QDir dir(root());
        QVERIFY(FileCommands::RenameDirectory(dir, QStringLiteral("tree"), target));

        QVERIFY(!filetest::present(path("tree")));
        QCOMPARE(filetest::listTree(target), before);
        // The cycle is still a link back to the moved root, not a copy of it.
        QCOMPARE(QFileInfo(target + "/sub/loop").symLinkTarget(), target);
        QCOMPARE(QFile::permissions(target + "/ro"), roPermissions);
        QCOMPARE(QFile::permissions(target + "/ro/locked.txt"), lockedPermissions);
        // Must come before the temporary folder is destroyed: entries cannot be deleted from a
        // folder that lacks write permission.
        filetest::unlockTree(other.path());
    }

    void renameAcrossFileSystemsKeepsTheSourceOnFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        // Targets are relative to the second file system. blocker is a file there, so nothing can
        // be created below it, and existing already holds an entry.
        QTest::newRow("destination under a file") << "" << QStringLiteral("blocker/moved");
        QTest::newRow("destination exists") << "" << QStringLiteral("existing");
        // The move must fail as a whole; leaving the FIFO out would lose it along with the source.
        QTest::newRow("special file in the tree") << "fifo" << QStringLiteral("moved");
        QTest::newRow("destination full halfway") << "full" << QStringLiteral("moved");
    }

    void renameAcrossFileSystemsKeepsTheSourceOnFailure()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QTemporaryDir other(QStringLiteral("/dev/shm/ks-filecmd-XXXXXX"));
        if (!other.isValid() || !filetest::onDifferentMounts(root(), other.path()))
            QSKIP("no second file system to move to");
        QVERIFY(filetest::writeFile(other.path() + "/blocker", "file"));
        QVERIFY(filetest::writeFile(other.path() + "/existing/keep", "keep"));
        QTemporaryDir outside;
        QVERIFY(filetest::buildTree(path("tree"), outside.path(), false));
        if (kind == "fifo" &&
            QProcess::execute(QStringLiteral("mkfifo"), { path("tree/sub/pipe") }) != 0) {
            QSKIP("mkfifo is not available");
        }
        // Both sides are listed once the fixtures are in place, so a later difference can come
        // only from the rename.
        const auto before = filetest::listTree(path("tree"));
        const auto otherBefore = filetest::listTree(other.path());

        HookLogger log;
        QDir dir(root());
        {
            // The file system fills up at the larger file of the tree.
            std::optional<kstest::FileSizeLimit> full;
            // Only this row sets the limit of 65536 bytes. The optional ends with the block,
            // before the trees are listed again.
            if (kind == "full")
                QVERIFY(full.emplace(64 * 1024).isSet());
            QVERIFY(!FileCommands::RenameDirectory(
                dir, QStringLiteral("tree"), other.path() + QLatin1Char('/') + target));
        }
        QCOMPARE(filetest::listTree(path("tree")), before);
        // Nothing of a partial copy is left behind.
        QCOMPARE(filetest::listTree(other.path()), otherBefore);
    }
};

QTEST_GUILESS_MAIN(TestFileCommands)
#include "tst_filecommands.moc"

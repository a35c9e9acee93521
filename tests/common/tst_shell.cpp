#include <QtDBus/QtDBus>
#include <QtTest/QtTest>

#include "common/shell/shell.h"
#include "desktop/desktopentry.h"
#include "filetesting.h"
#include "support/capturinglogger.h"
#include "support/environmentoverride.h"
#include "support/filesizelimit.h"
#include "support/temphome.h"

using common::Shell;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the temporary folder somewhere inside the test's home for one scope.
class TempFolderOverride
{
public:
    explicit TempFolderOverride(const QString &path)
    {
        QDir().mkpath(path);
        m_environment.set("TMPDIR", path.toUtf8());
    }

private:
    kstest::EnvironmentOverride m_environment;
};

} // namespace

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public slots:
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        Q_UNUSED(startupId);
        shown += uris;
    }
};

class TestShell : public QObject
{
    Q_OBJECT

private:
    kstest::TempHome m_home;
    QString m_sleeper;

    QString home(const QString &relative) const
    {
        return m_home.path() + QLatin1Char('/') + relative;
    }

private slots:
    void initTestCase()
    {
        m_sleeper = home(QStringLiteral("bin/ks-shell-sleeper"));
        QVERIFY(QDir().mkpath(home(QStringLiteral("bin"))));
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), m_sleeper));
    }

    void tempPathMakesPrivateNumberedFolders()
    {
        TempFolderOverride temp(home(QStringLiteral("tmp")));
        const QStringList paths { Shell::TempPath(), Shell::TempPath(), Shell::TempPath() };
        static const QRegularExpression name(QStringLiteral("^ZAVEZ_\\d{14}_(\\d+)_.{6}$"));
        QList<int> numbers;
        for (const QString &path : paths) {
            const QFileInfo info(path);
            QVERIFY(info.isDir());
            QCOMPARE(info.absolutePath(), home(QStringLiteral("tmp")));
            QCOMPARE(
                info.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            const QRegularExpressionMatch match = name.match(info.fileName());
            QVERIFY2(match.hasMatch(), qPrintable(info.fileName()));
            numbers.append(match.captured(1).toInt());
        }
        QVERIFY(numbers[0] >= 100);
        QCOMPARE(numbers[1], numbers[0] + 1);
        QCOMPARE(numbers[2], numbers[0] + 2);
    }

    void foldersAndNames()
    {
        QCOMPARE(Shell::applicationDirPath(), QCoreApplication::applicationDirPath());
        QVERIFY(!Shell::LocaleName().isEmpty());
        QVERIFY(!Shell::LocaleName().contains(QLatin1Char('_')) ||
            QLocale::system().uiLanguages().isEmpty());
        QCOMPARE(Shell::AppPath(), m_home.dataHome());
        QCOMPARE(Shell::StartMenuPath(), m_home.dataHome() + QStringLiteral("/applications"));
        QVERIFY(QFileInfo(Shell::StartMenuPath()).isDir());
        QVERIFY(Shell::DesktopPath().startsWith(m_home.path()));
        QVERIFY(QFileInfo(Shell::DesktopPath()).isDir());
        QCOMPARE(Shell::QuickLaunchPath(),
            m_home.dataHome() + QStringLiteral("/Microsoft/Internet Explorer/Quick Launch"));
        QVERIFY(!Shell::IsQuickLaunchAvailable());
        QVERIFY(Shell::Is64BitSystem());
    }

    void copyOneFile()
    {
        const QString source = home(QStringLiteral("copy/source.txt"));
        const QString destination = home(QStringLiteral("copy/deep/er/destination.txt"));
        writeFile(source, "new");
        QVERIFY(Shell::Copy(source, destination, false));
        QCOMPARE(readFile(destination), QByteArray("new"));

        writeFile(destination, "old");
        kstest::CapturingLogger log;
        QVERIFY(!Shell::Copy(source, destination, false));
        QVERIFY(log.contains(QStringLiteral("Copy file '") + source + QStringLiteral("' to '") +
            destination + QStringLiteral("' failed!")));
        QCOMPARE(readFile(destination), QByteArray("old"));

        QVERIFY(Shell::Copy(source, destination, true));
        QCOMPARE(readFile(destination), QByteArray("new"));
    }

    void copyOverAFileKeepsItUntilTheCopyIsWhole()
    {
        const QString folder = home(QStringLiteral("over"));
        const QString destination = folder + QStringLiteral("/destination.txt");
        writeFile(destination, "old");
        writeFile(folder + QStringLiteral("/large.bin"), QByteArray(256 * 1024, 'x'));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/folder")));

        kstest::CapturingLogger log;
        QVERIFY(!Shell::Copy(folder + QStringLiteral("/missing.txt"), destination, true));
        QVERIFY(!Shell::Copy(folder + QStringLiteral("/folder"), destination, true));
        {
            kstest::FileSizeLimit full(64 * 1024);
            QVERIFY(full.isSet());
            QVERIFY(!Shell::Copy(folder + QStringLiteral("/large.bin"), destination, true));
        }
        QCOMPARE(readFile(destination), QByteArray("old"));
        // No half-written copy is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList { "destination.txt", "folder", "large.bin" }));

        QVERIFY(Shell::Copy(folder + QStringLiteral("/large.bin"), destination, true));
        QCOMPARE(readFile(destination), QByteArray(256 * 1024, 'x'));
    }

    void copyFileListKeepsPlaces()
    {
        const QString from = home(QStringLiteral("list/from"));
        const QString to = home(QStringLiteral("list/to"));
        writeFile(from + QStringLiteral("/a.txt"), "a");
        writeFile(from + QStringLiteral("/sub/b.txt"), "b");
        QVERIFY(
            Shell::Copy({ from + QStringLiteral("/a.txt"), from + QStringLiteral("/sub/b.txt") },
                from, to, false));
        QCOMPARE(readFile(to + QStringLiteral("/sub/b.txt")), QByteArray("b"));
        QVERIFY(Shell::Copy(QList<QString>(), from, to, false));
        QVERIFY(
            !Shell::Copy({ from + QStringLiteral("/missing.txt"), from + QStringLiteral("/a.txt") },
                from, home(QStringLiteral("list/other")), false));
        QVERIFY(!QFile::exists(home(QStringLiteral("list/other/a.txt"))));

        // A file that is not inside the source folder would land outside the destination.
        writeFile(home(QStringLiteral("list/secret.txt")), "s");
        const QString deeper = home(QStringLiteral("list/deeper/to"));
        QVERIFY(QDir().mkpath(deeper));
        QVERIFY(!Shell::Copy({ home(QStringLiteral("list/secret.txt")) }, from, deeper, false));
        QVERIFY(!Shell::Copy({ from + QStringLiteral("/../secret.txt") }, from, deeper, false));
        QVERIFY(!QFile::exists(home(QStringLiteral("list/deeper/secret.txt"))));
    }

    void copyDirCopiesTheTree()
    {
        const QString source = home(QStringLiteral("tree/source"));
        writeFile(source + QStringLiteral("/top.txt"), "top");
        writeFile(source + QStringLiteral("/one/two/deep.txt"), "deep");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/empty")));
        const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot;

        const QString destination = home(QStringLiteral("tree/destination"));
        QVERIFY(Shell::CopyDir(source, destination, folders, false));
        QCOMPARE(readFile(destination + QStringLiteral("/top.txt")), QByteArray("top"));
        QCOMPARE(readFile(destination + QStringLiteral("/one/two/deep.txt")), QByteArray("deep"));
        QVERIFY(QFileInfo(destination + QStringLiteral("/empty")).isDir());

        // A folder of files only, into a destination that does not exist yet.
        QVERIFY(Shell::CopyDir(source + QStringLiteral("/one/two"),
            home(QStringLiteral("tree/flat")), folders, false));
        QCOMPARE(readFile(home(QStringLiteral("tree/flat/deep.txt"))), QByteArray("deep"));

        // A file in the way fails the copy unless file errors are ignored; nothing is
        // overwritten either way.
        writeFile(home(QStringLiteral("tree/strict/top.txt")), "kept");
        QVERIFY(!Shell::CopyDir(source, home(QStringLiteral("tree/strict")), folders, false));
        QCOMPARE(readFile(home(QStringLiteral("tree/strict/top.txt"))), QByteArray("kept"));
        writeFile(home(QStringLiteral("tree/lenient/top.txt")), "kept");
        QVERIFY(Shell::CopyDir(source, home(QStringLiteral("tree/lenient")), folders, true));
        QCOMPARE(readFile(home(QStringLiteral("tree/lenient/top.txt"))), QByteArray("kept"));
        QCOMPARE(
            readFile(home(QStringLiteral("tree/lenient/one/two/deep.txt"))), QByteArray("deep"));
        QVERIFY(!Shell::CopyDir(home(QStringLiteral("tree/none")), destination, folders, false));
    }

    void copyDirKeepsHiddenEntriesAndLinks()
    {
        const QString source = home(QStringLiteral("whole/source"));
        const QString outside = home(QStringLiteral("whole/outside"));
        QVERIFY(filetest::writeFile(outside + QStringLiteral("/keep.txt"), "keep"));
        QVERIFY(filetest::buildTree(source, outside, false));
        QVERIFY(QFile::link(QStringLiteral("sub"), source + QStringLiteral("/.alias")));
        const auto before = filetest::listTree(source);

        const QString destination = home(QStringLiteral("whole/destination"));
        QVERIFY(Shell::CopyDir(source, destination, QDir::Dirs | QDir::NoDotAndDotDot, false));
        QCOMPARE(filetest::listTree(destination), before);
        // A link back to a parent is a link in the copy, not a nested copy of the tree.
        QVERIFY(QFileInfo(destination + QStringLiteral("/sub/loop")).isSymLink());
        QCOMPARE(QFileInfo(destination + QStringLiteral("/sub/loop")).symLinkTarget(), destination);
        QCOMPARE(QFileInfo(destination + QStringLiteral("/.alias")).symLinkTarget(),
            destination + QStringLiteral("/sub"));
        QCOMPARE(filetest::listTree(source), before);
    }

    void moveDirRenamesOnOneFileSystem()
    {
        const QString source = home(QStringLiteral("move/source"));
        writeFile(source + QStringLiteral("/file.txt"), "x");
        QVERIFY(Shell::MoveDir(source, home(QStringLiteral("move/target"))));
        QVERIFY(!QFile::exists(source));
        QCOMPARE(readFile(home(QStringLiteral("move/target/file.txt"))), QByteArray("x"));
    }

    void moveDirWithARelativePathLogsAndStillRenames()
    {
        writeFile(home(QStringLiteral("relative/source/file.txt")), "x");
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(home(QStringLiteral("relative"))));
        kstest::CapturingLogger log;
        const bool moved = Shell::MoveDir(QStringLiteral("source"), QStringLiteral("target"));
        QDir::setCurrent(saved);
        QVERIFY(moved);
        QVERIFY(log.contains(QStringLiteral(
            "MoveDir: source or destination dir is not absolute path: source target")));
        QVERIFY(QFile::exists(home(QStringLiteral("relative/target/file.txt"))));
    }

    void moveDirAcrossFileSystemsMovesAVerifiedCopy()
    {
        QTemporaryDir target(QStringLiteral("/dev/shm/ks-move-XXXXXX"));
        QVERIFY(target.isValid());
        QVERIFY(filetest::onDifferentMounts(m_home.path(), target.path()));
        const QString source = home(QStringLiteral("cross/source"));
        QVERIFY(filetest::buildTree(source, home(QStringLiteral("cross/outside")), false));
        const auto before = filetest::listTree(source);

        const QString moved = target.path() + QStringLiteral("/moved");
        QVERIFY(Shell::MoveDir(source, moved));
        QVERIFY(!filetest::present(source));
        QCOMPARE(filetest::listTree(moved), before);
        QCOMPARE(QFileInfo(moved + QStringLiteral("/sub/loop")).symLinkTarget(), moved);
    }

    void moveDirAcrossFileSystemsKeepsTheSourceOnFailure()
    {
        QTemporaryDir target(QStringLiteral("/dev/shm/ks-move-XXXXXX"));
        QVERIFY(target.isValid());
        const QString source = home(QStringLiteral("full/source"));
        QVERIFY(filetest::buildTree(source, home(QStringLiteral("full/outside")), false));
        const auto before = filetest::listTree(source);

        // The destination fills up at the larger file, half-way through the copy.
        const QString moved = target.path() + QStringLiteral("/moved");
        bool result = true;
        {
            kstest::FileSizeLimit full(64 * 1024);
            QVERIFY(full.isSet());
            result = Shell::MoveDir(source, moved);
        }
        QVERIFY(!result);
        QCOMPARE(filetest::listTree(source), before);
        QVERIFY(!filetest::present(moved));
    }

    void scanFilesFollowsFoldersOnce()
    {
        const QString root = home(QStringLiteral("scan"));
        writeFile(root + QStringLiteral("/a.dll"), "");
        writeFile(root + QStringLiteral("/b.txt"), "");
        writeFile(root + QStringLiteral("/sub/c.dll"), "");
        writeFile(root + QStringLiteral("/sub.dll/d.dll"), "");
        // A link back to the root must not send the scan round for ever.
        QVERIFY(QFile::link(root, root + QStringLiteral("/sub/loop")));

        QList<QString> all = Shell::ScanFiles(root, {});
        std::sort(all.begin(), all.end());
        QCOMPARE(all,
            (QList<QString> { root + QStringLiteral("/a.dll"), root + QStringLiteral("/b.txt"),
                root + QStringLiteral("/sub.dll/d.dll"), root + QStringLiteral("/sub/c.dll") }));
        // The filters apply to folders as well: "sub" is not entered.
        QList<QString> dlls = Shell::ScanFiles(root, { QStringLiteral("*.dll") });
        std::sort(dlls.begin(), dlls.end());
        QCOMPARE(dlls,
            (QList<QString> {
                root + QStringLiteral("/a.dll"), root + QStringLiteral("/sub.dll/d.dll") }));
        QVERIFY(Shell::ScanFiles(home(QStringLiteral("no-such")), {}).isEmpty());
    }

    void shortcutBecomesADesktopEntry()
    {
        const QString link = Shell::DesktopPath() + QStringLiteral("/Z.EROROV.lnk");
        const QString file = Shell::DesktopPath() + QStringLiteral("/Z.EROROV.desktop");
        QCOMPARE(Shell::ShortcutFilePath(link), file);
        QVERIFY(Shell::CreateShortcut(QStringLiteral("/opt/kavro app/kavro-solvek"),
            QStringLiteral("/opt/kavro app"), QStringLiteral("--autostart \"a b\""), link,
            QStringLiteral("Z.EROROV Solvek"), QStringLiteral("com.kavrotele.ksolvek.desktop")));
        QVERIFY(!QFile::exists(link));
        desktop::DesktopEntry entry;
        QVERIFY(entry.load(file));
        const QString group = desktop::DesktopEntry::MainGroup();
        QCOMPARE(entry.value(group, QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(group, QStringLiteral("Name")), QStringLiteral("Z.EROROV"));
        QCOMPARE(entry.value(group, QStringLiteral("Comment")), QStringLiteral("Z.EROROV Solvek"));
        QCOMPARE(entry.value(group, QStringLiteral("Exec")),
            QStringLiteral("\"/opt/kavro app/kavro-solvek\" --autostart \"a b\""));
        QCOMPARE(entry.value(group, QStringLiteral("Path")), QStringLiteral("/opt/kavro app"));
        QCOMPARE(entry.value(group, QStringLiteral("StartupWMClass")),
            QStringLiteral("com.kavrotele.ksolvek.desktop"));
        QVERIFY(QFileInfo(file).permissions() & QFile::ExeOwner);

        // Made again without an id, it is replaced whole.
        QVERIFY(Shell::CreateShortcut(
            QStringLiteral("/opt/app"), QString(), QString(), link, QString(), QString()));
        QVERIFY(entry.load(file));
        QCOMPARE(entry.value(group, QStringLiteral("Exec")), QStringLiteral("/opt/app"));
        QVERIFY(!entry.contains(group, QStringLiteral("StartupWMClass")));
        QVERIFY(!entry.contains(group, QStringLiteral("Comment")));
    }

    void shortcutFileNames_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("file");
        QTest::newRow("lnk") << QStringLiteral("/d/App.lnk") << QStringLiteral("/d/App.desktop");
        QTest::newRow("upper-case LNK")
            << QStringLiteral("/d/App.LNK") << QStringLiteral("/d/App.desktop");
        QTest::newRow("desktop") << QStringLiteral("/d/App.desktop")
                                 << QStringLiteral("/d/App.desktop");
        QTest::newRow("dotted name")
            << QStringLiteral("/d/Z.EROROV") << QStringLiteral("/d/Z.EROROV.desktop");
    }

    void shortcutFileNames()
    {
        QFETCH(QString, link);
        QFETCH(QString, file);
        QCOMPARE(Shell::ShortcutFilePath(link), file);
    }

    void showFileOfAMissingPathFails()
    {
        kstest::CapturingLogger log;
        QVERIFY(!Shell::ShowFile(home(QStringLiteral("no-such-file"))));
        QVERIFY(!Shell::ShowFile(QString()));
        QVERIFY(log.contains(QStringLiteral("does not exist")));
    }

    void showFileAsksTheFileManagerToSelectTheItem()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QProcess bus;
        bus.start(daemon,
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        QVERIFY(bus.waitForStarted());
        QTRY_VERIFY(bus.canReadLine());
        const QByteArray address = bus.readLine().trimmed();
        // The process's session bus connects on first use, which is the call below.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        FakeFileManager fileManager;
        {
            QDBusConnection fake = QDBusConnection::connectToBus(
                QString::fromUtf8(address), QStringLiteral("fake-file-manager"));
            QVERIFY(fake.isConnected());
            QVERIFY(fake.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                &fileManager, QDBusConnection::ExportAllSlots));
            QVERIFY(fake.registerService(QStringLiteral("org.freedesktop.FileManager1")));

            const QString folder = home(QStringLiteral("show/folder"));
            writeFile(home(QStringLiteral("show/file name.txt")), "");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(Shell::ShowFile(home(QStringLiteral("show/file name.txt"))));
            QVERIFY(Shell::ShowFile(folder));
            QTRY_COMPARE(fileManager.shown,
                (QStringList {
                    QUrl::fromLocalFile(home(QStringLiteral("show/file name.txt"))).toString(),
                    QUrl::fromLocalFile(folder).toString() }));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
        bus.kill();
        bus.waitForFinished();
    }

    void removeAfterExitTakesTheFolderAsAnArgument()
    {
        TempFolderOverride temp(home(QStringLiteral("rtmp")));
        QVERIFY(Shell::RemoveAfterExit(home(QStringLiteral("rtmp/does-not-exist"))));

        // A name that would run commands if it were spliced into a command line, inside a
        // folder the shell made.
        const QString made = Shell::TempPath();
        const QString victim = made + QStringLiteral("/victim \"; touch pwned; $(touch pwned2)");
        writeFile(victim + QStringLiteral("/inner/file.txt"), "x");
        QVERIFY(Shell::RemoveAfterExit(QDir::toNativeSeparators(victim)));
        QVERIFY(QFileInfo(victim).isDir()); // not before the pause
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(victim), 30000);
        QCOMPARE(QDir(made).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!QFile::exists(QStringLiteral("pwned")));

        QVERIFY(Shell::RemoveAfterExit(made));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(made), 30000);

        // Inside the program's own folder.
        QTemporaryDir inside(
            QCoreApplication::applicationDirPath() + QStringLiteral("/ks-rm-XXXXXX"));
        QVERIFY(inside.isValid());
        QVERIFY(Shell::RemoveAfterExit(inside.path()));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(inside.path()), 30000);
    }

    void removeAfterExitRefusesFoldersOutsideItsRoots()
    {
        TempFolderOverride temp(home(QStringLiteral("rtmp2")));
        const QString outside = home(QStringLiteral("outside"));
        writeFile(outside + QStringLiteral("/keep.txt"), "x");
        QVERIFY(QFile::link(outside, home(QStringLiteral("rtmp2/link-out"))));
        writeFile(home(QStringLiteral("rtmp2/file.txt")), "x");
        // In the temporary folder, but not made by the shell (a name alone proves nothing).
        writeFile(home(QStringLiteral("rtmp2/foreign/keep.txt")), "x");
        writeFile(home(QStringLiteral("rtmp2/ZAVEZ_foreign/keep.txt")), "x");
        // Beside the program's folder: for a program in ~/bin, the rest of the home folder.
        QTemporaryDir beside(
            QCoreApplication::applicationDirPath() + QStringLiteral("/../ks-beside-XXXXXX"));
        QVERIFY(beside.isValid());

        kstest::CapturingLogger log;
        const QStringList refused { outside, home(QStringLiteral("rtmp2/link-out")),
            home(QStringLiteral("rtmp2")), home(QStringLiteral("rtmp2/file.txt")),
            home(QStringLiteral("rtmp2/foreign")), home(QStringLiteral("rtmp2/ZAVEZ_foreign")),
            beside.path() };
        for (const QString &folder : refused)
            QVERIFY2(!Shell::RemoveAfterExit(folder), qPrintable(folder));
        QCOMPARE(log.find(QStringLiteral("RemoveAfterExit() - refusing")).size(), refused.size());
        QVERIFY(QFile::exists(outside + QStringLiteral("/keep.txt")));
        QVERIFY(QFile::exists(home(QStringLiteral("rtmp2/file.txt"))));
        QVERIFY(QFile::exists(home(QStringLiteral("rtmp2/foreign/keep.txt"))));
        QVERIFY(QFileInfo(beside.path()).isDir());
    }

    void processesAreFoundByFullPathWaitedForAndKilled()
    {
        QList<QProcess *> children;
        for (int i = 0; i < 3; ++i) {
            children.append(new QProcess(this));
            children.last()->start(m_sleeper, { QStringLiteral("300") });
            QVERIFY(children.last()->waitForStarted());
        }
        QVERIFY(Shell::ProcessExists(m_sleeper));
        kstest::CapturingLogger log;
        QVERIFY(!Shell::ProcessExists(QStringLiteral("ks-shell-sleeper")));
        QVERIFY(log.contains(QStringLiteral("Process lookup needs a full path")));
        QVERIFY(!Shell::ProcessExists(QCoreApplication::applicationFilePath()));
        QCOMPARE(Shell::ProcessWait(m_sleeper, 20), 1);

        QCOMPARE(Shell::ProcessKill(m_sleeper), 0);
        QCOMPARE(Shell::ProcessWait(m_sleeper, 30000), 0);
        for (QProcess *child : std::as_const(children)) {
            QTRY_COMPARE(child->state(), QProcess::NotRunning);
            QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        }
        qDeleteAll(children);
        QVERIFY(!Shell::ProcessExists(m_sleeper));
        QCOMPARE(Shell::ProcessKill(m_sleeper), 0);
        QCOMPARE(Shell::ProcessWait(home(QStringLiteral("bin/not-running")), -1), 0);
        QCOMPARE(Shell::ProcessWait(QString(), -1), 0);
    }

    void processModulesListLoadedFiles()
    {
        const QList<QString> modules = Shell::ProcessModules(QStringLiteral("libkscommon"));
        QVERIFY(!modules.isEmpty());
        for (const QString &module : modules)
            QVERIFY(module.contains(QLatin1String("libkscommon")));
        QVERIFY(Shell::ProcessModules(QStringLiteral("no-such-module-anywhere")).isEmpty());
        // The comparison is case-sensitive.
        QVERIFY(Shell::ProcessModules(QStringLiteral("LIBKSCOMMON")).isEmpty());
    }

    void startDetachedRunsInTheWorkingFolder()
    {
        const QString folder = home(QStringLiteral("detached"));
        QVERIFY(QDir().mkpath(folder));
        const QString output = home(QStringLiteral("detached-output.txt"));
        QVERIFY(Shell::ProcessStartDetached(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("pwd > \"$1\""), QStringLiteral("sh"), output },
            folder));
        QTRY_COMPARE(readFile(output).trimmed(), folder.toUtf8());
        QVERIFY(
            !Shell::ProcessStartDetached(home(QStringLiteral("bin/no-such-program")), {}, folder));
    }

    void componentsAreNeverLoaded()
    {
        kstest::CapturingLogger log;
        const QString library = QCoreApplication::applicationFilePath();
        QCOMPARE(Shell::RegisterComponent(library, false), 0x80004002u);
        QVERIFY(log.contains(QStringLiteral("Failed to resolve DllRegisterServer()")));
        QVERIFY(log.contains(
            QStringLiteral("Registering DLL: '") + library + QStringLiteral("' from user")));
        QCOMPARE(Shell::UnregisterComponent(library, true), 0x80004002u);
        QVERIFY(log.contains(QStringLiteral("Failed to resolve DllUnregisterServer()")));
        QVERIFY(log.contains(
            QStringLiteral("Unregistering DLL: '") + library + QStringLiteral("' from admin")));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"

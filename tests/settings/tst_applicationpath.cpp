/*
 * Builds ApplicationPath objects on different installation folders and checks which data, log,
 * cache and settings paths they report and create. A slot that may touch the user's folders
 * creates a TempHome first, then constructs the path object, compares the reported paths, and
 * calls makeDirectories when the disk itself is to be examined. Folder privacy is judged through
 * unixPermissions against one shared constant. Where messages matter, a CapturingLogger is created
 * just before the step that should log, so earlier output does not count.
 */
#include <QtTest/QtTest>

#include "settings/paths/applicationpath.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

namespace {

// Mode 0700: the owner may read, write and enter, and nobody else has any right.
const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A folder of mode 0700 gives exactly kOwnerOnly. One of mode 0755 keeps four more flags, read and
// enter for group and others, and the comparison fails.
QFile::Permissions unixPermissions(const QString &path)
{
    // Only the owner/group/other bits; the "user" bits Qt adds mirror the owner's.
    return QFileInfo(path).permissions() &
        (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
            QFile::ExeOther);
}

} // namespace

class TestApplicationPath : public QObject
{
    Q_OBJECT

private slots:
    // The data folder is expected beside the program folder, not inside it: for root/application
    // it is root/data.
    void writableInstallation()
    {
        kstest::TempHome home;
        const QString root = home.path() + QStringLiteral("/install");
        const QString program = root + QStringLiteral("/application");
        QVERIFY(QDir().mkpath(program));

        // Just the program folder exists at this point, so the choice of root/data rests on the
        // installation folder being writable.
        ApplicationPath path(program);
        QCOMPARE(path.data(), root + QStringLiteral("/data"));
        QCOMPARE(path.logs(), root + QStringLiteral("/data/logs"));
        QCOMPARE(path.cache(), root + QStringLiteral("/data/cache"));
        QCOMPARE(path.settings(), root + QStringLiteral("/data/settings"));
        QCOMPARE(path.globalSettingsFile(), root + QStringLiteral("/data/settings/settings.ini"));
        QCOMPARE(path.userConfigFile(), root + QStringLiteral("/data/settings/config.yml"));
        QCOMPARE(path.applicationRoot(), program);
        QCOMPARE(path.companionApplications(), program);
        QCOMPARE(path.applicationFolder(), program);
        QCOMPARE(path.property("data").toString(), path.data());

        // Created after the constructor, so the messages counted below come from makeDirectories
        // alone.
        kstest::CapturingLogger log;
        path.makeDirectories();
        // Logs, settings and caches are the user's alone, beside the program as elsewhere.
        for (const char *folder : { "data", "data/logs", "data/cache", "data/settings" }) {
            const QString made = root + QLatin1Char('/') + QLatin1String(folder);
            QVERIFY2(QFileInfo(made).isDir(), folder);
            QCOMPARE(unixPermissions(made), kOwnerOnly);
        }
        // Four messages for four folders: the parent data folder is reported as well as its three
        // subfolders.
        QCOMPARE(log.find(QStringLiteral("Make directory: ")).size(), 4);
        QVERIFY(log.contains(
            QStringLiteral("Make directory: logs ") + root + QStringLiteral("/data/logs")));
        // Nothing was left behind by the writability check.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList { "application", "data" }));

        // A repeated call finds the folders in place and must stay silent, so calling
        // makeDirectories again is harmless.
        log.clear();
        path.makeDirectories();
        QVERIFY(log.records().isEmpty());
    }

    void existingDataFolderIsKept()
    {
        kstest::TempHome home;
        const QString root = home.path() + QStringLiteral("/install");
        // The program folder is left out on purpose of the setup: an existing data folder is
        // enough for it to be chosen.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/data/settings")));
        ApplicationPath path(root + QStringLiteral("/application"));
        QCOMPARE(path.data(), root + QStringLiteral("/data"));
    }

    // Three ways to make root/data unusable; the kind column picks the branch that prepares the
    // disk.
    void readOnlyInstallation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("data is a file") << "file";
        QTest::newRow("installation folder is a file") << "root file";
        QTest::newRow("folder nobody can write") << "proc";
    }

    void readOnlyInstallation()
    {
        QFETCH(QString, kind);
        kstest::TempHome home;
        // Not const, because the process folder row replaces it and the later checks must follow
        // the new location.
        QString root = home.path() + QStringLiteral("/install");
        QVERIFY(QDir().mkpath(root + QStringLiteral("/application")));

        if (kind == QLatin1String("file")) {
            QFile file(root + QStringLiteral("/data"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("proc")) {
            // The kernel's process folder refuses new entries even to the superuser.
            root = QStringLiteral("/proc/ks-no-such-installation");
        } else {
            // The folder made above has to go first, since a file cannot be created under a name a
            // folder still holds.
            QVERIFY(QDir(root).removeRecursively());
            QFile file(root);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        // Installed ahead of the constructor, because the fallback message is expected before
        // makeDirectories is called.
        kstest::CapturingLogger log;
        ApplicationPath path(root + QStringLiteral("/application"));
        const QString user = home.dataHome() + QStringLiteral("/Kavro Telecom/Z.EROROV");
        QCOMPARE(ApplicationPath::userDataFolder(), user);
        QCOMPARE(path.data(), user);
        QCOMPARE(path.logs(), user + QStringLiteral("/logs"));
        QCOMPARE(path.userConfigFile(), user + QStringLiteral("/settings/config.yml"));
        // The fallback moves the data folders; the program folder is still reported inside the
        // installation.
        QCOMPARE(path.applicationFolder(), root + QStringLiteral("/application"));
        QVERIFY(log.contains(QStringLiteral("is not writable, using ") + user));

        path.makeDirectories();
        // The intermediate folder must be private too, not just the last one of the path.
        QCOMPARE(unixPermissions(home.dataHome() + QStringLiteral("/Kavro Telecom")), kOwnerOnly);
        QCOMPARE(unixPermissions(user), kOwnerOnly);
        for (const char *folder : { "logs", "cache", "settings" })
            QVERIFY2(QFileInfo(user + QLatin1Char('/') + QLatin1String(folder)).isDir(), folder);
        // Holds both when nothing exists there and when the plain file of the first row is still
        // in place.
        QVERIFY(!QFileInfo(root + QStringLiteral("/data")).isDir());
    }

    void missingXdgDataHomeIsCreatedPrivate()
    {
        kstest::TempHome home;
        const QString dataHome = home.path() + QStringLiteral("/fresh/share");
        // Set before the path object is constructed, so the fallback points below two levels,
        // fresh and share, that do not exist yet and must each be created private.
        qputenv("XDG_DATA_HOME", dataHome.toUtf8());
        ApplicationPath path(QStringLiteral("/proc/ks-no-such-installation/application"));
        QCOMPARE(path.data(), dataHome + QStringLiteral("/Kavro Telecom/Z.EROROV"));
        path.makeDirectories();
        QCOMPARE(unixPermissions(home.path() + QStringLiteral("/fresh")), kOwnerOnly);
        QCOMPARE(unixPermissions(dataHome), kOwnerOnly);
        QVERIFY(QFileInfo(path.settings()).isDir());
    }

    void profiles()
    {
        kstest::TempHome home;
        ApplicationPath path(home.path() + QStringLiteral("/install/application"));
        // The letters outside ASCII make the encoding count: the digest below is taken over the
        // UTF-8 bytes, and other bytes would name another folder.
        const QString id = QStringLiteral("профиль@example");
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex());
        QCOMPARE(path.profileFolder(id), path.cache() + QLatin1Char('/') + digest);
        QCOMPARE(path.profileSettingsFile(id),
            path.cache() + QLatin1Char('/') + digest + QStringLiteral("/settings.ini"));
        // An empty id shares the folder of this one fixed id, so the two must keep giving the same
        // path.
        QCOMPARE(path.profileFolder(QString()),
            path.profileFolder(QStringLiteral("{719F532D-B61F-4056-B854-BD09616DDBDF}")));
        QVERIFY(path.profileFolder(QStringLiteral("a")) != path.profileFolder(QStringLiteral("b")));
        // The folder name is a digest of the id, so dots and slashes in an id do not reach the
        // path and cannot lead out of the cache.
        QVERIFY(path.profileFolder(QStringLiteral("../../x")).startsWith(path.cache() + '/'));
    }

    void resourcesAndNames()
    {
        // Names are compared here and makeDirectories is not called, so the installation folder
        // need not exist.
        ApplicationPath path(QStringLiteral("/opt/x/application"));
        // No ":/assets" in this program's resources.
        QVERIFY(path.assets().isEmpty());
        QVERIFY(path.images().isEmpty());
        QVERIFY(path.icons().isEmpty());
        // With an empty assets folder, the result is the given name unchanged.
        QCOMPARE(path.asset(QStringLiteral("/a.png")), QStringLiteral("/a.png"));
        QCOMPARE(path.globalMigrationsFolder(), QStringLiteral(":/settings/migrations/global"));
        QCOMPARE(path.profileMigrationsFolder(), QStringLiteral(":/settings/migrations/profile"));
        // The path is cleaned as text: "./" is dropped and "bin/.." cancels out, which leaves the
        // relative name.
        QCOMPARE(path.companionApplication(QStringLiteral("./bin/../updater")),
            QStringLiteral("updater"));
    }

    void runningProgram()
    {
        // Without an argument the folder of the running program is taken as the program folder.
        ApplicationPath path;
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(path.applicationRoot(), program);
        // The build tree is writable, so the data folder lies beside the program folder.
        QCOMPARE(path.data(), QDir::cleanPath(program + QStringLiteral("/../data")));
    }
};

// Creates a QCoreApplication without a GUI; applicationDirPath in runningProgram needs that
// object.
QTEST_GUILESS_MAIN(TestApplicationPath)
#include "tst_applicationpath.moc"

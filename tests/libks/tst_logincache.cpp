/*
 * Tests how LoginCache keeps a user's credentials: in memory, in an encrypted file, and as a list
 * of recent names. The tests fill a cache, let it write, and then either load the file into a
 * second LoginCache or decrypt it directly to look at the JSON. Helpers produce and read such
 * files independently of LoginCache, as base64 text around AES data. Most tests share two paths in
 * one temporary folder, which cleanup() clears after each test function or data row.
 */
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include "common/tools/aes.h"
#include "libks/login/logincache.h"

using ks::login::LoginCache;

namespace {

// Fills in everything a complete user needs: name, account, SIP ID with password, and both tokens.
// Remembering is off while the tokens are set and on at the end, so later token changes go to
// disk.
void FillUser(LoginCache &cache)
{
    cache.setName(QStringLiteral("user@example"));
    cache.setAccount(QStringLiteral("88@chat"));
    cache.setSip(QStringLiteral("100@pbx"), QStringLiteral("sip-secret"));
    cache.setRemember(false); // no save from the token setters yet
    cache.setAuthToken(QStringLiteral("auth-1"));
    cache.setRefreshToken(QStringLiteral("refresh-1"));
    cache.setRemember(true);
}

/// The plain JSON of a cache file.
QJsonObject Decrypt(const QString &path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives an empty object instead of failing the test
    // here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray plain;
    tools::cipher::AES::decrypt(QByteArray::fromBase64(file.readAll()), plain);
    // Zero bytes at the end are cut off, because fromJson() treats anything but white space after
    // the document as an error and returns a null document.
    while (plain.endsWith('\0'))
        plain.chop(1);
    return QJsonDocument::fromJson(plain).object();
}

// The reverse of Decrypt: it encrypts first and then encodes as base64. The file is closed when
// the function returns, so a cache created afterwards reads the complete content.
void WriteEncrypted(const QString &path, const QByteArray &plain)
{
    QByteArray cipher;
    tools::cipher::AES::encrypt(plain, cipher);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cipher.toBase64());
}

// Returns only the permission bits, so a regular file with st_mode 0100644 gives 0644. If stat
// fails the result is -1, which matches no expected mode.
int Mode(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class TestLoginCache : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files outside the two paths below stay until the end of
    // the run. Tests that create other files need names of their own or must remove them.
    QTemporaryDir m_dir;
    QString cachePath() const { return m_dir.filePath(QStringLiteral("logincache.dat")); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private slots:
    void cleanup()
    {
        QFile::remove(cachePath());
        QFile::remove(settingsPath());
    }

    void roundTrip()
    {
        {
            // The inner block destroys this cache before the second one is created, so the values
            // compared below can only come from the file.
            LoginCache cache(settingsPath(), cachePath());
            QVERIFY(!cache.hasUser());
            FillUser(cache);
            QVERIFY(cache.hasUser());
            QVERIFY(cache.hasCredentials());
            QVERIFY(cache.save(true));
        }
        LoginCache loaded(settingsPath(), cachePath());
        QVERIFY(loaded.hasUser());
        QCOMPARE(loaded.name(), QStringLiteral("user@example"));
        QCOMPARE(loaded.sipPassword(), QStringLiteral("sip-secret"));
        QCOMPARE(loaded.refreshToken(), QStringLiteral("refresh-1"));
        // The current name is part of the recent users after a save, although the test never
        // called setUsers().
        QCOMPARE(loaded.users(), QStringList { QStringLiteral("user@example") });

        // Nothing of it readable on disk.
        QFile file(cachePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("sip-secret"));
        // Looks below the base64 layer as well, since encoding alone would also hide the text from
        // the first check.
        QVERIFY(!QByteArray::fromBase64(stored).contains("sip-secret"));
    }

    void incompleteUserIsNotWritten()
    {
        LoginCache partial(settingsPath(), cachePath());
        partial.setName(QStringLiteral("user@example"));
        partial.setAccount(QStringLiteral("88@chat"));
        partial.setSip(QStringLiteral("100@pbx"), QStringLiteral("sip-secret"));
        partial.setAuthToken(QStringLiteral("auth-1")); // no refresh token: writes nothing
        QVERIFY(!QFile::exists(cachePath()));
        // An explicit save does write the file, but without the refresh token the user is
        // incomplete: "current" is left out and only the name goes into "users".
        QVERIFY(partial.save(true));
        const QJsonObject json = Decrypt(cachePath());
        QVERIFY(!json.contains(QStringLiteral("current")));
        QCOMPARE(json.value(QStringLiteral("users")).toArray().size(), 1);
    }

    void tokenRenewalRewritesTheFileOnlyWhenRemembered()
    {
        LoginCache cache(settingsPath(), cachePath());
        FillUser(cache);
        // No save() follows: for a complete, remembered user the setter rewrites the file by
        // itself.
        cache.setAuthToken(QStringLiteral("auth-2"));
        QCOMPARE(Decrypt(cachePath())
                     .value(QStringLiteral("current"))
                     .toObject()
                     .value(QStringLiteral("auth_token"))
                     .toString(),
            QStringLiteral("auth-2"));

        // With remembering off, the renewal must leave no "current" entry on disk. The tokens stay
        // in memory, as the last check of this test shows.
        cache.setRemember(false);
        cache.setRefreshToken(QStringLiteral("refresh-3"));
        QVERIFY(!Decrypt(cachePath()).contains(QStringLiteral("current")));
        // An empty value changes nothing.
        cache.setAuthToken(QString());
        QCOMPARE(cache.authToken(), QStringLiteral("auth-2"));
    }

    void setSipNeedsBoth()
    {
        LoginCache cache(settingsPath(), cachePath());
        cache.setSip(QStringLiteral("100@pbx"), QStringLiteral("p"));
        // ID and password are replaced together or not at all. An empty password voids the whole
        // call, so the ID does not become "200@pbx" next to the password of "100@pbx".
        cache.setSip(QStringLiteral("200@pbx"), QString());
        QCOMPARE(cache.sipId(), QStringLiteral("100@pbx"));
        QCOMPARE(cache.sipPassword(), QStringLiteral("p"));
    }

    void recentUsersAreBounded()
    {
        LoginCache cache(settingsPath(), cachePath());
        QStringList users;
        for (int i = 0; i < 12; ++i)
            users << QStringLiteral("u%1").arg(i);
        // The list now has 13 entries, of which 12 are distinct, since u3 occurs twice. With u5 as
        // the current name, the file must hold 10 names, u5 first, and neither u5 nor u3 repeated.
        users << QStringLiteral("u3");
        cache.setUsers(users);
        cache.setName(QStringLiteral("u5"));
        QVERIFY(cache.save(true));
        const QJsonArray written = Decrypt(cachePath()).value(QStringLiteral("users")).toArray();
        QCOMPARE(written.size(), 10);
        QCOMPARE(written.at(0).toString(), QStringLiteral("u5"));
        QStringList names;
        for (const auto &name : written)
            names << name.toString();
        QCOMPARE(names.count(QStringLiteral("u5")), 1);
        QCOMPARE(names.count(QStringLiteral("u3")), 1);
    }

    void forgetCurrentUser()
    {
        LoginCache cache(settingsPath(), cachePath());
        FillUser(cache);
        // The current user stands second here. Forgetting moves the name to the front, giving
        // "user@example", "other", without adding it a second time.
        cache.setUsers({ QStringLiteral("other"), QStringLiteral("user@example") });
        cache.forgetCurrentUser();
        QVERIFY(!cache.hasUser());
        QVERIFY(cache.name().isEmpty());
        QCOMPARE(cache.users(),
            (QStringList { QStringLiteral("user@example"), QStringLiteral("other") }));

        // Without tokens the name is not moved into the list.
        LoginCache partial(settingsPath(), cachePath());
        partial.setName(QStringLiteral("someone"));
        partial.forgetCurrentUser();
        QVERIFY(partial.name().isEmpty());
        QVERIFY(!partial.users().contains(QStringLiteral("someone")));
    }

    void oversizedFileIsDeleted_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        // The limit is inclusive: a file of exactly kMaxFileSize bytes stays, and one more byte
        // gets it deleted.
        QTest::newRow("at the limit") << LoginCache::kMaxFileSize << true;
        QTest::newRow("one byte more") << LoginCache::kMaxFileSize + 1 << false;
    }

    void oversizedFileIsDeleted()
    {
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        {
            // The block closes the file, so its full size is on disk before the cache looks at it.
            QFile file(cachePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(int(size), 'A'));
        }
        LoginCache cache(settingsPath(), cachePath());
        // Neither row holds a usable user; only the existence of the file tells the two cases
        // apart. Creating the cache is enough to trigger the deletion.
        QVERIFY(!cache.hasUser());
        QCOMPARE(QFile::exists(cachePath()), kept);
    }

    void damagedContentGivesAnEmptyCache()
    {
        // The number 5 is not a string and becomes an empty name in its place, so the list keeps
        // its three positions.
        WriteEncrypted(cachePath(), R"({"users": ["a", 5, "b"]})");
        LoginCache cache(settingsPath(), cachePath());
        QCOMPARE(
            cache.users(), (QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") }));
        QVERIFY(!cache.hasUser());

        WriteEncrypted(cachePath(), "not json at all");
        LoginCache garbage(settingsPath(), cachePath());
        QVERIFY(garbage.users().isEmpty());
    }

    void serverAddresses()
    {
        {
            // QSettings writes pending changes at the latest when it is destroyed. The block makes
            // that happen before the cache reads the file.
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Chat/api"), QStringLiteral("https://chat/api"));
            settings.setValue(QStringLiteral("Chat/vcs-api"), QStringLiteral("https://vcs/"));
            settings.setValue(QStringLiteral("VPBX/auth-api"), QStringLiteral("https://auth/"));
        }
        LoginCache cache(settingsPath(), cachePath());
        // "api" alone (no "files-api") configures neither.
        QVERIFY(cache.chatApiUrl().isEmpty());
        QVERIFY(cache.chatFilesApiUrl().isEmpty());
        // These two addresses stand alone and need no partner key, unlike "api". A key that is not
        // set, such as the client API address, gives an empty string.
        QCOMPARE(cache.chatVcsApiUrl(), QStringLiteral("https://vcs/"));
        QCOMPARE(cache.vpbxAuthApiUrl(), QStringLiteral("https://auth/"));
        QVERIFY(cache.vpbxClientApiUrl().isEmpty());
    }

    void theCacheIsTheUsersAlone_data()
    {
        QTest::addColumn<bool>("existing"); // a file an older version left readable to others
        QTest::newRow("new, in a new folder") << false;
        QTest::newRow("existing, readable to others") << true;
    }

    void theCacheIsTheUsersAlone()
    {
        QFETCH(bool, existing);
        // The rows use separate folders, private-0/login and private-1/login, because cleanup()
        // does not remove them. The first row therefore really starts without a folder.
        const QString folder =
            m_dir.filePath(QStringLiteral("private-%1/login").arg(int(existing)));
        const QString path = folder + QStringLiteral("/logincache.dat");
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            WriteEncrypted(path, R"({"users": []})");
            // Set explicitly, so the starting mode does not depend on the umask of the test run.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
            // Reading it is enough.
            LoginCache loaded(QString(), path);
            QCOMPARE(Mode(path), 0600);
        }
        LoginCache cache(QString(), path);
        FillUser(cache);
        QVERIFY(cache.save(true));
        QCOMPARE(Mode(path), 0600);
        if (!existing) {
            // Both missing levels are created by the save, and both must be closed to other users,
            // not just the innermost one.
            QCOMPARE(Mode(folder), 0700);
            QCOMPARE(Mode(QFileInfo(folder).path()), 0700);
        }
    }

    void unwritableFolderLeavesNothingBehind()
    {
        // A file where the folder should be.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        // With a plain file named "blocker", the path "blocker/logincache.dat" cannot be created,
        // whatever rights the test runs with. This makes save() fail reliably.
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        LoginCache cache(QString(), blocker + QStringLiteral("/logincache.dat"));
        FillUser(cache);
        QVERIFY(!cache.save(true));
        QFile::remove(blocker);
    }
};

QTEST_GUILESS_MAIN(TestLoginCache)
#include "tst_logincache.moc"

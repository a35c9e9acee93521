#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "common/tools/aes.h"
#include "libks/app/config.h"

using ks::app::Config;
using tools::cipher::AES;

namespace {

QString Stored(const QString &file, const QString &key)
{
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(QStringLiteral("Data/") + key).toString();
}

// The cipher pads to its block size with zeros; the watchdog drops them as it reads.
QString Unpadded(QString text)
{
    return text.remove(QChar(0));
}

QString Read(const QString &file, const QString &key, const QString &name)
{
    return Unpadded(AES::decryptPair(name, Stored(file, key)));
}

} // namespace

class TestWatchdogData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void userAuthIsEncryptedUnderItsNames();
    void basicCredentials_data();
    void basicCredentials();
    void statusOnlyWhenPositive_data();
    void statusOnlyWhenPositive();
    void profileValuesAndCallInfo();
    void watchdogFileIsOwnerOnly();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsFolder;
};

void TestWatchdogData::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settingsFolder = m_dir->filePath(QStringLiteral("settings"));
}

void TestWatchdogData::userAuthIsEncryptedUnderItsNames()
{
    Config config(m_settingsFolder);
    config.SetUserAuth(QStringLiteral("A"), QStringLiteral("P-100"), QStringLiteral("4242"),
        QStringLiteral("alice"));
    const QString file = config.WatchdogFilePath();
    QCOMPARE(file, m_settingsFolder + QStringLiteral("/watchdog.ini"));
    QCOMPARE(Read(file, "d4", "auth"), QStringLiteral("A"));
    QCOMPARE(Read(file, "d5", "product_id"), QStringLiteral("P-100"));
    QCOMPARE(Read(file, "d7", "abonent_id"), QStringLiteral("4242"));
    QCOMPARE(Read(file, "d8", "user_id"), QStringLiteral("alice"));
    // Nothing is stored in the clear, and a value does not read under another name.
    QVERIFY(!Stored(file, "d5").contains(QStringLiteral("P-100")));
    QCOMPARE(Read(file, "d5", "auth"), QString());
}

void TestWatchdogData::basicCredentials_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("header");

    QTest::newRow("credentials") << "alice"
                                 << "pa:ss"
                                 << "Basic YWxpY2U6cGE6c3M=";
    QTest::newRow("utf-8") << "ёж"
                           << "x"
                           << "Basic 0ZHQtjp4";
}

void TestWatchdogData::basicCredentials()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, header);
    const QString auth = Config::BasicAuthorization(user, password);
    QVERIFY(!auth.contains(QStringLiteral("Basic")));
    QCOMPARE(Unpadded(AES::decrypt(auth)), header);

    // Stored twice encrypted, as the watchdog reads it.
    Config config(m_settingsFolder);
    config.SetUserAuth(auth, QString(), QString(), QString());
    QCOMPARE(Unpadded(AES::decrypt(Read(config.WatchdogFilePath(), "d4", "auth"))), header);
}

void TestWatchdogData::statusOnlyWhenPositive_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored");

    QTest::newRow("positive") << 1 << "200@sip";
    QTest::newRow("zero") << 0 << "100@sip";
    QTest::newRow("negative") << -1 << "100@sip";
}

void TestWatchdogData::statusOnlyWhenPositive()
{
    QFETCH(int, status);
    QFETCH(QString, stored);
    Config config(m_settingsFolder);
    config.SetUserStatus(QStringLiteral("100@sip"), 5);
    config.SetUserStatus(QStringLiteral("200@sip"), status);
    QCOMPARE(Read(config.WatchdogFilePath(), "d0", "sip_user_id"), stored);
}

void TestWatchdogData::profileValuesAndCallInfo()
{
    Config config(m_settingsFolder);
    const QString profile = m_dir->filePath(QStringLiteral("cache/abc"));
    config.SetUserEMail(profile, QStringLiteral("alice@example.invalid"));
    config.SetUserName(profile, QStringLiteral("Alice Archer"));
    config.SetCallInfo(QStringLiteral("call 7"));
    const QString file = profile + QStringLiteral("/settings.ini");
    QCOMPARE(Read(file, "d0", "email"), QStringLiteral("alice@example.invalid"));
    QCOMPARE(Read(file, "d1", "fio"), QStringLiteral("Alice Archer"));
    QCOMPARE(Read(config.WatchdogFilePath(), "d9", "call_info"), QStringLiteral("call 7"));
    config.SetCallInfo(QString());
    QCOMPARE(Read(config.WatchdogFilePath(), "d9", "call_info"), QString());
    QVERIFY(!Stored(config.WatchdogFilePath(), "d9").isEmpty());
}

void TestWatchdogData::watchdogFileIsOwnerOnly()
{
    Config config(m_settingsFolder);
    config.SetUserStatus(QStringLiteral("100@sip"), 1);
    config.SetUserAuth(QStringLiteral("A"), QString(), QString(), QString());
    const QFileDevice::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(config.WatchdogFilePath()) & others, QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(TestWatchdogData)
#include "tst_watchdogdata.moc"

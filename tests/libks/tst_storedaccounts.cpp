#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "common/tools/aes.h"
#include "libks/login/logincache.h"
#include "libks/login/settings.h"
#include "libks/login/storedaccounts.h"

using ks::login::LoginCache;
using ks::login::Settings;

namespace {

QString Item(const QString &id, const QString &password, const QString &account,
    const QList<std::pair<QString, QString>> &sips, const QString &defaultSip = QString())
{
    QString xml = QStringLiteral("<item><id>%1</id><password>%2</password><hash>h</hash>"
                                 "<attribute name=\"account\">%3</attribute>")
                      .arg(id, password, account);
    if (!defaultSip.isEmpty())
        xml += QStringLiteral("<attribute name=\"defaultSipId\">%1</attribute>").arg(defaultSip);
    xml += QStringLiteral("<authDataList>");
    for (const auto &sip : sips)
        xml += QStringLiteral("<authData><sipId>%1</sipId><password>%2</password></authData>")
                   .arg(sip.first, sip.second);
    return xml + QStringLiteral("</authDataList></item>");
}

void WriteOld(const QString &path, const QString &autoAttribute, const QStringList &items)
{
    const QString xml = QStringLiteral("<sip><login%1><recent>%2</recent></login></sip>")
                            .arg(autoAttribute, items.join(QString()));
    QByteArray cipher;
    tools::cipher::AES::encrypt(xml.toUtf8(), cipher);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cipher.toBase64());
}

} // namespace

class TestStoredAccounts : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString oldPath() const { return m_dir.filePath(QStringLiteral("sipcache.dat")); }
    QString cachePath() const { return m_dir.filePath(QStringLiteral("logincache.dat")); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }
    QString migrate() const
    {
        return ks::login::migrateStoredAccounts(oldPath(), cachePath(), settingsPath());
    }

private slots:
    void cleanup()
    {
        QFile::remove(oldPath());
        QFile::remove(cachePath());
    }

    void lastAccountIsCarriedOverOnce()
    {
        WriteOld(oldPath(), QStringLiteral(" auto=\"1\""),
            { Item(QStringLiteral("user@example"), QStringLiteral("pw"), QStringLiteral("88@chat"),
                  { { QStringLiteral("100@pbx"), QStringLiteral("s100") } }),
                Item(QStringLiteral("USER@example"), QStringLiteral("x"), QString(), {}),
                Item(QStringLiteral("other"), QStringLiteral("y"), QString(), {}) });
        QCOMPARE(migrate(), QStringLiteral("pw"));
        QVERIFY(!QFile::exists(oldPath()));

        const LoginCache cache(settingsPath(), cachePath());
        QVERIFY(cache.hasCredentials());
        QVERIFY(!cache.hasUser()); // no tokens yet
        QCOMPARE(cache.sipId(), QStringLiteral("100@pbx"));
        QCOMPARE(cache.sipPassword(), QStringLiteral("s100"));
        QCOMPARE(cache.account(), QStringLiteral("88@chat"));
        QCOMPARE(cache.users(),
            (QStringList { QStringLiteral("user@example"), QStringLiteral("other") }));

        // Nothing left to migrate.
        QCOMPARE(migrate(), QString());
    }

    void withoutAutoLoginOnlyTheNamesMove()
    {
        WriteOld(oldPath(), QString(),
            { Item(QStringLiteral("user@example"), QStringLiteral("pw"), QStringLiteral("88@chat"),
                { { QStringLiteral("100@pbx"), QStringLiteral("s100") } }) });
        QCOMPARE(migrate(), QString());
        const LoginCache cache(settingsPath(), cachePath());
        QVERIFY(!cache.hasCredentials());
        QCOMPARE(cache.users(), QStringList { QStringLiteral("user@example") });
    }

    void sipIdentityChoice_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("sipId");
        QTest::newRow("two entries, none chosen")
            << Item(QStringLiteral("u"), QStringLiteral("pw"), QStringLiteral("a"),
                   { { QStringLiteral("1@p"), QStringLiteral("s1") },
                       { QStringLiteral("2@p"), QStringLiteral("s2") } })
            << QString();
        QTest::newRow("two entries, one chosen")
            << Item(QStringLiteral("u"), QStringLiteral("pw"), QStringLiteral("a"),
                   { { QStringLiteral("1@p"), QStringLiteral("s1") },
                       { QStringLiteral("2@p"), QStringLiteral("s2") } },
                   QStringLiteral("2@p"))
            << QStringLiteral("2@p");
        QTest::newRow("provider identity as login name")
            << Item(QStringLiteral("100@") + Settings::providerSipDomain(), QStringLiteral("pw"),
                   QStringLiteral("a"), { { QStringLiteral("1@p"), QStringLiteral("s1") } })
            << QString();
    }

    void sipIdentityChoice()
    {
        QFETCH(QString, item);
        QFETCH(QString, sipId);
        WriteOld(oldPath(), QStringLiteral(" auto=\"1\""), { item });
        const QString password = migrate();
        const LoginCache cache(settingsPath(), cachePath());
        QCOMPARE(password.isEmpty(), sipId.isEmpty());
        QCOMPARE(cache.sipId(), sipId);
        QVERIFY(!cache.users().contains(QStringLiteral("100@") + Settings::providerSipDomain()));
    }

    void unreadableFileIsStillDeleted()
    {
        {
            QFile file(oldPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("garbage that is no cipher text");
        }
        QCOMPARE(migrate(), QString());
        QVERIFY(!QFile::exists(oldPath()));
        QVERIFY(LoginCache(settingsPath(), cachePath()).users().isEmpty());
    }

    void existingCacheWins()
    {
        WriteOld(oldPath(), QStringLiteral(" auto=\"1\""),
            { Item(QStringLiteral("u"), QStringLiteral("pw"), QStringLiteral("a"),
                { { QStringLiteral("1@p"), QStringLiteral("s1") } }) });
        LoginCache existing(settingsPath(), cachePath());
        existing.setName(QStringLiteral("kept"));
        QVERIFY(existing.save(true));
        QCOMPARE(migrate(), QString());
        QVERIFY(!QFile::exists(oldPath()));
        QCOMPARE(LoginCache(settingsPath(), cachePath()).users(),
            QStringList { QStringLiteral("kept") });
    }

    void atMostTenNames()
    {
        QStringList items;
        for (int i = 0; i < 12; ++i)
            items << Item(QStringLiteral("user%1").arg(i), QString(), QString(), {});
        WriteOld(oldPath(), QString(), items);
        const Settings old(oldPath(), settingsPath());
        QCOMPARE(old.accounts().size(), 12);
        QCOMPARE(old.logins().size(), 10);
        QCOMPARE(old.logins().last(), QStringLiteral("user9"));
    }
};

QTEST_GUILESS_MAIN(TestStoredAccounts)
#include "tst_storedaccounts.moc"

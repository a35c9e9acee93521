#include <QtTest/QtTest>

#include "support/slapdserver.h"
#include "vpbx/tools/ldapdirectory.h"
#include "vpbxtesting.h"

using namespace vpbxtesting;
using ks::vpbx::tools::LdapDirectory;

namespace {

const QString Suffix = QStringLiteral("dc=corp,dc=example");
const QString Guid = QStringLiteral("6f1c4a2e-8b3d-4c5e-9f70-1a2b3c4d5e6f");

/// The directory's form of the GUID: the first three groups little-endian.
QByteArray StoredGuid(const QString &text)
{
    QByteArray bytes = QUuid(text).toRfc4122();
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::reverse(bytes.begin() + 4, bytes.begin() + 6);
    std::reverse(bytes.begin() + 6, bytes.begin() + 8);
    return bytes;
}

} // namespace

class TestLdap : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kstest::SlapdServer> m_slapd;

    LdapDirectory::Options options(const QString &user = QStringLiteral("jdoe")) const
    {
        LdapDirectory::Options o;
        o.domain = QStringLiteral("Corp.Example.");
        o.host = QStringLiteral("127.0.0.1");
        o.port = m_slapd->port();
        o.sslPort = m_slapd->tlsPort();
        o.userName = user;
        o.caCertificateFile = m_slapd->authorityFile();
        o.networkTimeoutMs = 15000; // slapd answers slowly on a loaded machine
        return o;
    }

private slots:
    void initTestCase()
    {
        TrustTestServers();
        if (!kstest::SlapdServer::isInstalled())
            QSKIP("slapd is not installed (scripts/install-deps.sh installs it)");
        m_slapd = std::make_unique<kstest::SlapdServer>(Suffix);
        const QByteArray entries = m_slapd->userEntry(QStringLiteral("jdoe"), StoredGuid(Guid)) +
            m_slapd->userEntry(QStringLiteral("other"),
                StoredGuid(QStringLiteral("{AABBCCDD-0011-2233-4455-66778899AABB}")));
        QVERIFY2(m_slapd->start(entries), qPrintable(m_slapd->errorString()));
    }

    void cleanupTestCase() { m_slapd.reset(); }

    void findsTheUsersGuid_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("guid");
        QTest::newRow("account name") << "jdoe" << Guid;
        QTest::newRow("with the domain before") << "CORP\\jdoe" << Guid;
        QTest::newRow("with the realm after") << "jdoe@CORP.EXAMPLE" << Guid;
        QTest::newRow("upper-case digits come out lower case")
            << "other"
            << "aabbccdd-0011-2233-4455-66778899aabb";
        QTest::newRow("unknown") << "nobody" << QString();
        QTest::newRow("filter characters are escaped") << "*)(cn=*" << QString();
    }

    void findsTheUsersGuid()
    {
        QFETCH(QString, user);
        QFETCH(QString, guid);
        LdapDirectory directory(options(user));
        QCOMPARE(directory.LookUpCurrentUserObjectGuid(), guid);
        QCOMPARE(directory.Domain(), QStringLiteral("corp.example"));
    }

    void plainPortFirst()
    {
        kstest::CapturingLogger logger;
        LdapDirectory directory(options());
        QVERIFY(directory.IsConnectionAvailable(false));
        QVERIFY(directory.IsConnectionAvailable(true));
        logger.clear();
        QCOMPARE(directory.CurrentUserObjectGuid(), Guid);
        QVERIFY(logger.contains(QStringLiteral("available on port 389")));
        QVERIFY(!logger.contains(QStringLiteral("available on port 636")));
    }

    void tlsWhenThePlainPortIsClosed()
    {
        kstest::CapturingLogger logger;
        LdapDirectory::Options o = options();
        o.port = HttpServer::unusedPort();
        LdapDirectory directory(o);
        QVERIFY(!directory.IsConnectionAvailable(false));
        QCOMPARE(directory.CurrentUserObjectGuid(), Guid);
        QVERIFY(logger.contains(QStringLiteral("available on port 636")));

        // A server certificate nobody vouches for is refused.
        o.caCertificateFile.clear();
        LdapDirectory untrusted(o);
        QVERIFY(!untrusted.IsConnectionAvailable(true));
        QCOMPARE(untrusted.LookUpCurrentUserObjectGuid(), QString());
    }

    void nothingAnswers()
    {
        LdapDirectory::Options o = options();
        o.port = HttpServer::unusedPort();
        o.sslPort = HttpServer::unusedPort();
        LdapDirectory directory(o);
        QVERIFY(!directory.IsConnectionAvailable(false));
        QVERIFY(!directory.IsConnectionAvailable(true));
        QCOMPARE(directory.CurrentUserObjectGuid(), QString());
        // The answer is kept, an empty one too.
        QCOMPARE(directory.CurrentUserObjectGuid(), QString());
    }

    void domainSignInEndToEnd()
    {
        LdapDirectory::Options o = options();
        o.domain = QStringLiteral("localhost"); // the fake script's host belongs to it
        Session s(Options(QSharedPointer<LdapDirectory>::create(o)));
        QSignalSpy available(s.session.data(), &IVPBX::ldapAvailableChanged);
        QVERIFY(!s.session->IsLdapAvailable());
        QTRY_COMPARE_WITH_TIMEOUT(available.size(), 1, 30000);
        QVERIFY(available.first().first().toBool());
        QVERIFY(s.session->IsLdapAvailable());
        QVERIFY(
            QTest::qWaitFor([&s] { return s.state() == QLatin1String("UNREGISTERED"); }, 30000));
        s.session->LoginWithLdap();
        QTRY_COMPARE_WITH_TIMEOUT(s.state(), QStringLiteral("SUCCESSED"), 30000);
        QCOMPARE(s.sent(VpbxService::authPath("auth/win/init")).first().value("objectGuid"), Guid);
    }
};

QTEST_MAIN(TestLdap)
#include "tst_ldap.moc"

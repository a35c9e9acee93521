/*
 * Sets up and runs a slapd child process in a temporary folder. start() writes the configuration,
 * schema, certificates and root entry, appends the caller's LDIF, loads it all with slapadd and
 * then launches slapd, returning once both ports answer. Each step builds on the one before, and a
 * failing one leaves its reason in m_error and ends start(). userEntry() makes text that can be
 * joined and passed to start().
 */
#include "support/slapdserver.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QTcpSocket>

#include "support/httpcertificates.h"
#include "support/httpserver.h"

namespace kstest {

namespace {

const QString Slapd = QStringLiteral("/usr/sbin/slapd");
const QString Slapadd = QStringLiteral("/usr/sbin/slapadd");

// The attributes and class of a Windows domain's user objects, with their directory OIDs.
const char Schema[] =
    "attributetype ( 1.2.840.113556.1.4.148 NAME 'objectGUID'\n"
    "  EQUALITY octetStringMatch SYNTAX 1.3.6.1.4.1.1466.115.121.1.40 SINGLE-VALUE )\n"
    "attributetype ( 1.2.840.113556.1.4.221 NAME 'sAMAccountName'\n"
    "  EQUALITY caseIgnoreMatch SYNTAX 1.3.6.1.4.1.1466.115.121.1.15 SINGLE-VALUE )\n"
    "objectclass ( 1.2.840.113556.1.5.9 NAME 'user' SUP top STRUCTURAL\n"
    "  MUST cn MAY ( sAMAccountName $ objectGUID ) )\n";

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Comparing the count makes a partly written file a failure as well.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

SlapdServer::SlapdServer(const QString &suffix)
    : m_suffix(suffix)
{
}

SlapdServer::~SlapdServer()
{
    // The destructor body runs before the members go, so the server has been told to stop before
    // its database folder is removed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SlapdServer::isInstalled()
{
    // Both programs are needed: slapadd fills the database and slapd serves it.
    return QFileInfo(Slapd).isExecutable() && QFileInfo(Slapadd).isExecutable();
}

QString SlapdServer::authorityFile() const
{
    return m_dir.filePath(QStringLiteral("authority.pem"));
}

QByteArray SlapdServer::userEntry(const QString &accountName, const QByteArray &objectGuid) const
{
    // For the suffix "dc=corp,dc=example" and the account "alice" the entry starts "dn:
    // cn=alice,dc=corp,dc=example". The name goes in as it is, so it must hold no character that
    // is special in a DN or LDIF, such as a comma or line break. The double colon marks a base64
    // value, which the binary GUID needs, and the blank line at the end separates entries.
    return "dn: cn=" + accountName.toUtf8() + ',' + m_suffix.toUtf8() +
        "\nobjectClass: user\ncn: " + accountName.toUtf8() +
        "\nsAMAccountName: " + accountName.toUtf8() + "\nobjectGUID:: " + objectGuid.toBase64() +
        "\n\n";
}

bool SlapdServer::writeFiles()
{
    const QDir dir(m_dir.path());
    const HttpCertificates &certificates = HttpCertificates::instance();
    // The value of the first component: "dc=corp,dc=example" gives "dc=corp" and then "corp". The
    // root entry's dc attribute has to match its DN, so the suffix must begin with a dc component.
    const QString domainComponent =
        m_suffix.section(QLatin1Char(','), 0, 0).section(QLatin1Char('='), 1);
    // core.schema supplies the dcObject and organization classes of the root entry, ad.schema the
    // user class. The maxsize of 10485760 bytes caps the database at 10 MiB.
    const QByteArray config = "include /etc/ldap/schema/core.schema\n"
                              "include " +
        dir.filePath(QStringLiteral("ad.schema")).toUtf8() +
        "\n"
        "pidfile " +
        dir.filePath(QStringLiteral("slapd.pid")).toUtf8() +
        "\n"
        "modulepath /usr/lib/ldap\n"
        "moduleload back_mdb\n"
        "TLSCertificateFile " +
        dir.filePath(QStringLiteral("server.pem")).toUtf8() +
        "\n"
        "TLSCertificateKeyFile " +
        dir.filePath(QStringLiteral("server.key")).toUtf8() +
        "\n"
        "database mdb\n"
        "maxsize 10485760\n"
        "suffix \"" +
        m_suffix.toUtf8() +
        "\"\n"
        "rootdn \"cn=admin," +
        m_suffix.toUtf8() +
        "\"\n"
        "directory " +
        dir.filePath(QStringLiteral("db")).toUtf8() +
        "\n"
        "access to * by * read\n";
    // The entry for the suffix itself, the parent of those that userEntry() makes.
    const QByteArray root = "dn: " + m_suffix.toUtf8() +
        "\nobjectClass: dcObject\nobjectClass: organization\ndc: " + domainComponent.toUtf8() +
        "\no: " + domainComponent.toUtf8() + "\n\n";
    // The mdb backend does not create its directory, so db has to exist before slapadd runs. The
    // chain stops at the first failure.
    return dir.mkpath(QStringLiteral("db")) &&
        writeFile(dir.filePath(QStringLiteral("ad.schema")), Schema) &&
        writeFile(dir.filePath(QStringLiteral("slapd.conf")), config) &&
        writeFile(dir.filePath(QStringLiteral("root.ldif")), root) &&
        writeFile(dir.filePath(QStringLiteral("server.pem")),
            certificates.signedServer().certificate.toPem()) &&
        writeFile(
            dir.filePath(QStringLiteral("server.key")), certificates.signedServer().key.toPem()) &&
        writeFile(authorityFile(), certificates.authority().toPem());
}

bool SlapdServer::start(const QByteArray &ldif)
{
    if (!isInstalled()) {
        m_error = QStringLiteral("slapd is not installed");
        return false;
    }
    if (!m_dir.isValid() || !writeFiles()) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    const QDir dir(m_dir.path());
    QFile entries(dir.filePath(QStringLiteral("root.ldif")));
    // Appending puts the caller's entries after the root entry. An empty ldif passes and leaves
    // the root entry alone in the database.
    if (!entries.open(QIODevice::Append) || entries.write(ldif) != ldif.size()) {
        m_error = QStringLiteral("cannot write the entries");
        return false;
    }
    entries.close();

    QProcess load;
    // slapadd reports problems on standard error; merging the channels brings them into m_error.
    load.setProcessChannelMode(QProcess::MergedChannels);
    load.start(Slapadd,
        { QStringLiteral("-f"), dir.filePath(QStringLiteral("slapd.conf")), QStringLiteral("-l"),
            entries.fileName() });
    // slapadd writes the database files directly, so it has to be done before slapd opens them. A
    // false wait covers both a program that did not start and one that takes over 30 seconds.
    if (!load.waitForFinished(30000) || load.exitCode() != 0) {
        m_error = QStringLiteral("slapadd failed: ") + QString::fromLocal8Bit(load.readAll());
        return false;
    }

    m_port = HttpServer::unusedPort();
    m_tlsPort = HttpServer::unusedPort();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // With -d, even at level 0, slapd stays in the foreground, so m_process is the server itself
    // and its state and terminate() apply to it.
    m_process.start(Slapd,
        { QStringLiteral("-d"), QStringLiteral("0"), QStringLiteral("-f"),
            dir.filePath(QStringLiteral("slapd.conf")), QStringLiteral("-h"),
            QStringLiteral("ldap://127.0.0.1:%1/ ldaps://127.0.0.1:%2/")
                .arg(m_port)
                .arg(m_tlsPort) });
    // The two waits run in turn with 15 seconds each, and the second is skipped when the first
    // fails.
    if (!waitUntilListening(m_port) || !waitUntilListening(m_tlsPort)) {
        m_error =
            QStringLiteral("slapd did not start: ") + QString::fromLocal8Bit(m_process.readAll());
        return false;
    }
    return true;
}

bool SlapdServer::waitUntilListening(quint16 port)
{
    const QDeadlineTimer deadline(15000);
    // A refused connection just means not yet, so it probes anew until the deadline or until slapd
    // has exited.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(200))
            return true;
        m_process.waitForFinished(100); // a pause that also notices an early exit
    }
    return false;
}

} // namespace kstest

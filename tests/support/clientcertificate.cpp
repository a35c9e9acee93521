/*
 * Runs the openssl tool four times in one folder: for a self-signed authority, a client key with
 * its signing request, the client certificate signed by that authority, and a PKCS#12 bundle. The
 * later steps read files the earlier ones wrote, so the order matters and the first failure ends
 * the chain. The two certificates are then read back from their PEM files into the result.
 */
#include "support/clientcertificate.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

namespace kstest {

namespace {

// Waits at most 30 seconds. A tool that cannot start, takes longer or exits with a non-zero code
// gives false, and its output, with both channels merged, goes into the warning.
bool openssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(' ')),
            process.readAll().constData());
        return false;
    }
    return true;
}

// A file that cannot be opened gives a null certificate, which isValid() then turns into false.
QSslCertificate readPem(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QSslCertificate(file.readAll(), QSsl::Pem)
                                          : QSslCertificate();
}

} // namespace

ClientCertificate ClientCertificate::create(const QString &folder, const QString &passPhrase)
{
    // Shared by both key-making steps. "-nodes" leaves the private keys unencrypted, so no step
    // stops to ask for a pass phrase.
    const QStringList ecKey { QStringLiteral("-newkey"), QStringLiteral("ec"),
        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
        QStringLiteral("-nodes") };
    QFile extensions(QDir(folder).filePath(QStringLiteral("client.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return ClientCertificate();
    extensions.write("basicConstraints=critical,CA:FALSE\n"
                     "keyUsage=critical,digitalSignature\n"
                     "extendedKeyUsage=clientAuth\n");
    // Closed here so that the text is on disk before the signing step reads it, by its relative
    // name, from the tool's working directory.
    extensions.close();

    const bool made =
        openssl(folder,
            QStringList { QStringLiteral("req"), QStringLiteral("-x509") } + ecKey +
                QStringList { QStringLiteral("-keyout"), QStringLiteral("authority.key"),
                    QStringLiteral("-out"), QStringLiteral("authority.pem"),
                    QStringLiteral("-days"), QStringLiteral("7"), QStringLiteral("-subj"),
                    QStringLiteral("/O=kstest/CN=kstest client authority") }) &&
        openssl(folder,
            QStringList { QStringLiteral("req") } + ecKey +
                QStringList { QStringLiteral("-keyout"), QStringLiteral("client.key"),
                    QStringLiteral("-out"), QStringLiteral("client.csr"), QStringLiteral("-subj"),
                    QStringLiteral("/O=kstest/CN=kstest client") }) &&
        openssl(folder,
            { QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                QStringLiteral("client.csr"), QStringLiteral("-CA"),
                QStringLiteral("authority.pem"), QStringLiteral("-CAkey"),
                QStringLiteral("authority.key"), QStringLiteral("-CAcreateserial"),
                QStringLiteral("-days"), QStringLiteral("7"), QStringLiteral("-extfile"),
                QStringLiteral("client.ext"), QStringLiteral("-out"),
                QStringLiteral("client.pem") }) &&
        openssl(folder,
            { QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"),
                QStringLiteral("client.key"), QStringLiteral("-in"), QStringLiteral("client.pem"),
                QStringLiteral("-certfile"), QStringLiteral("authority.pem"),
                QStringLiteral("-passout"), QStringLiteral("pass:") + passPhrase,
                QStringLiteral("-out"), QStringLiteral("client.p12") });
    // A failed step may leave some files behind in the folder; the caller learns of the failure
    // from the null certificates.
    if (!made)
        return ClientCertificate();

    ClientCertificate result;
    result.bundlePath = QDir(folder).filePath(QStringLiteral("client.p12"));
    result.passPhrase = passPhrase;
    result.certificate = readPem(QDir(folder).filePath(QStringLiteral("client.pem")));
    result.authority = readPem(QDir(folder).filePath(QStringLiteral("authority.pem")));
    return result;
}

} // namespace kstest

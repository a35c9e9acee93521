/*
 * Keeps a TLS identity as three PEM files in one folder and gives it back on later calls for as
 * long as it can be used. LoadOrMakeIdentity reads all three first; when one is absent, unreadable
 * or close to expiry, it takes a whole set from HttpCertificates and replaces the files together.
 * Read turns a file that cannot be opened into empty data, which parses to a null certificate or
 * key, so a first run and a damaged folder take the same path.
 */
#include "standincertificates.h"

#include "support/httpcertificates.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace standin {

namespace {

QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString &path, const QByteArray &data, QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    // The permissions are set before any data is written, and the data appears under path only
    // with commit(); a failure on the way leaves the earlier file as it was.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(permissions) &&
        file.write(data) == data.size() && file.commit();
}

bool Usable(const QSslCertificate &certificate)
{
    // A certificate that expires in 20 hours is already refused, so one that is accepted has more
    // than a day left.
    return !certificate.isNull() &&
        certificate.expiryDate() > QDateTime::currentDateTimeUtc().addDays(1);
}

} // namespace

bool LoadOrMakeIdentity(const QString &folder, Identity &identity, QString &error)
{
    const QDir dir(folder);
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create ") + folder;
        return false;
    }
    identity.caFile = dir.filePath(QStringLiteral("ca.pem"));
    const QString certificateFile = dir.filePath(QStringLiteral("server.pem"));
    const QString keyFile = dir.filePath(QStringLiteral("server.key"));
    identity.authority = QSslCertificate(Read(identity.caFile));
    identity.certificate = QSslCertificate(Read(certificateFile));
    identity.key = QSslKey(Read(keyFile), QSsl::Ec);
    if (Usable(identity.authority) && Usable(identity.certificate) && !identity.key.isNull())
        return true;

    const kstest::HttpCertificates &made = kstest::HttpCertificates::instance();
    identity.authority = made.authority();
    identity.certificate = made.signedServer().certificate;
    identity.key = made.signedServer().key;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto everybody = owner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The first failed write ends the chain; identity already holds the new set by then, although
    // the result is false.
    if (!Write(identity.caFile, identity.authority.toPem(), everybody) ||
        !Write(certificateFile, identity.certificate.toPem(), everybody) ||
        !Write(keyFile, identity.key.toPem(), owner)) {
        error = QStringLiteral("cannot write the certificates into ") + folder;
        return false;
    }
    return true;
}

} // namespace standin

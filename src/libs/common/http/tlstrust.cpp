#include "common/http/tlstrust.h"

#include <QtCore/QMutex>
#include <QtCore/QSettings>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

namespace common::http {

namespace {

QMutex g_mutex;
QList<QSslCertificate> g_extra;

const QList<QSslCertificate> &systemCaCertificates()
{
    // Read once: the store is large, and setting any authority list turns off the
    // on-demand loading of the system's.
    static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    return system;
}

} // namespace

void TlsTrust::SetExtraCaCertificates(const QList<QSslCertificate> &certificates)
{
    QMutexLocker lock(&g_mutex);
    g_extra = certificates;
}

QList<QSslCertificate> TlsTrust::ExtraCaCertificates()
{
    QMutexLocker lock(&g_mutex);
    return g_extra;
}

bool TlsTrust::ReadTrustedAuthorities(
    const QString &settingsFile, QList<QSslCertificate> &authorities, QString &error)
{
    authorities.clear();
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QString file = settings.value(QStringLiteral("Network/TrustedCaFile")).toString();
    if (file.isEmpty())
        return true;
    authorities = QSslCertificate::fromPath(file, QSsl::Pem);
    if (authorities.isEmpty()) {
        error = QStringLiteral("No certificate in the trusted authorities file ") + file;
        return false;
    }
    return true;
}

void TlsTrust::Apply(
    QSslConfiguration &configuration, const QList<QSslCertificate> &requestCaCertificates)
{
    const QList<QSslCertificate> extra = ExtraCaCertificates() + requestCaCertificates;
    if (!extra.isEmpty())
        configuration.setCaCertificates(systemCaCertificates() + extra);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

} // namespace common::http

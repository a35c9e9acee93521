#include "common/http/tlstrust.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QSettings>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

#include <future>
#include <mutex>
#include <thread>

namespace common::http {

namespace {

QMutex g_mutex;
QList<QSslCertificate> g_extra;

std::once_flag g_systemOnce;
std::shared_future<QList<QSslCertificate>> g_system;
// Never destroyed: a program that ends without its application object's teardown must not
// end on a joinable thread's destructor.
std::thread *g_systemReader = nullptr;

// Read once: the store is large (a tenth of a second to read), and setting any authority list
// turns off the on-demand loading of the system's. It is read on a thread of its own from the
// moment extra authorities are set, so the first request rarely waits for it.
void startReadingSystemStore()
{
    std::call_once(g_systemOnce, [] {
        std::packaged_task<QList<QSslCertificate>()> read(
            [] { return QSslConfiguration::systemCaCertificates(); });
        g_system = read.get_future().share();
        g_systemReader = new std::thread(std::move(read));
        // A program that quits before its first request must not leave the read running
        // into its teardown: what it logs would reach loggers already gone. The thread is
        // joined, not only its result awaited: OpenSSL's cleanup at exit must not run while
        // the thread still ends, or its per-thread state is never freed.
        qAddPostRoutine([] {
            if (g_systemReader && g_systemReader->joinable())
                g_systemReader->join();
        });
    });
}

const QList<QSslCertificate> &systemCaCertificates()
{
    startReadingSystemStore();
    return g_system.get();
}

} // namespace

void TlsTrust::SetExtraCaCertificates(const QList<QSslCertificate> &certificates)
{
    {
        QMutexLocker lock(&g_mutex);
        g_extra = certificates;
    }
    if (!certificates.isEmpty())
        startReadingSystemStore();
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

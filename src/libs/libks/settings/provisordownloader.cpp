#include "libks/settings/provisordownloader.h"

#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"
#include "libks/settings/workstationaddress.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/config/build.h"

KS_LOG_CATEGORY("libks.autoprovision");

namespace ks::settings {

namespace {
constexpr int kTransferTimeoutMs = 5000;
}

ProvisorDownloader::Options ProvisorDownloader::DefaultOptions(const QString &configuredServer)
{
    Options options;
    options.allowedHosts = { QUrl(AutoProvisionSettings::defaultServerUrl()).host() };
    // The server the installation's settings name is the operator's own, as the other
    // service addresses there are; the files it serves may name no other host.
    const QString configured = QUrl(configuredServer).host();
    if (!configured.isEmpty() && !options.allowedHosts.contains(configured, Qt::CaseInsensitive))
        options.allowedHosts.append(configured);
    options.version = Build().version();
    options.macAddress = &WorkstationAddress::macAddress;
    return options;
}

ProvisorDownloader::ProvisorDownloader(
    QNetworkAccessManager *manager, Options options, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
    , m_options(std::move(options))
{
}

ProvisorDownloader::~ProvisorDownloader()
{
    // An aborted reply reports once more: not to a downloader that is going away.
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_replies)) {
        if (reply) {
            disconnect(reply, nullptr, this, nullptr);
            reply->deleteLater();
        }
    }
    emit stopped();
}

QString ProvisorDownloader::fileUrl(const QString &serverUrl) const
{
    const QString separator =
        serverUrl.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    const QString mac = m_options.macAddress ? m_options.macAddress() : QString();
    return QStringLiteral("%1%2%3.cfg").arg(serverUrl, separator, mac);
}

bool ProvisorDownloader::IsSecureAddress(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool ProvisorDownloader::isAllowed(const QUrl &url) const
{
    if (!IsSecureAddress(url))
        return false;
    for (const QString &host : m_options.allowedHosts) {
        if (url.host().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ProvisorDownloader::start(const QString &serverUrl)
{
    if (!m_manager)
        return false;
    if (!m_options.macAddress || m_options.macAddress().isEmpty()) {
        LOG_DEBUG() << "Autoprovision skipped: the workstation has no physical network address";
        return false;
    }
    return startImpl(fileUrl(serverUrl));
}

bool ProvisorDownloader::startWithTemplate(const QString &urlTemplate, const QString &activeServer)
{
    if (!m_manager)
        return false;
    if (urlTemplate.isEmpty()) {
        emit finished();
        return false;
    }
    QString address = urlTemplate;
    address.replace(QLatin1String("$active_url"), activeServer);
    if (address.contains(QLatin1String("$mac")))
        address.replace(
            QLatin1String("$mac"), m_options.macAddress ? m_options.macAddress() : QString());
    return startImpl(address);
}

bool ProvisorDownloader::startImpl(const QString &address)
{
    LOG_DEBUG() << "Autoprovision url requested: " << address;
    const QUrl url = QUrl::fromEncoded(address.toLocal8Bit());
    if (!isAllowed(url)) {
        LOG_DEBUG() << "Autoprovision url refused (HTTPS from an allowed host only): "
                    << url.toDisplayString();
        return false;
    }
    QNetworkRequest request(url);
    const QString mac = m_options.macAddress ? m_options.macAddress() : QString();
    request.setRawHeader("User-Agent",
        QStringLiteral("%1 %2 %3").arg(QStringLiteral("KSOLVEK"), m_options.version, mac).toUtf8());
    request.setTransferTimeout(kTransferTimeoutMs);
    // A redirect could lead anywhere: only the allowed address itself is read.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    common::http::TlsTrust::Apply(tls, {});
    request.setSslConfiguration(tls);

    QNetworkReply *reply = m_manager->get(request);
    m_replies.removeIf([](const QPointer<QNetworkReply> &entry) { return entry.isNull(); });
    m_replies.append(reply);
    connect(reply, &QNetworkReply::finished, this, &ProvisorDownloader::onFinished);
    connect(this, &ProvisorDownloader::stopped, reply, &QNetworkReply::abort);
    return true;
}

void ProvisorDownloader::onFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply) {
        emit finished();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        LOG_DEBUG() << "Autoprovision settings failed";
        reply->deleteLater();
        emit finished();
        return;
    }
    const QByteArray body = reply->readAll();
    LOG_DEBUG() << "Autoprovision settings arrived: " << body;
    emit done(body);
    reply->deleteLater();
    emit finished();
}

void ProvisorDownloader::onTimerExpired()
{
    LOG_DEBUG() << "Autoprovision download timer expired";
    emit finished();
}

} // namespace ks::settings

/*
 * Applies one HTTP proxy to an owned network manager and to the whole application, and probes a
 * URL to tell whether the service can be reached. The settings come from the caller or from the
 * source function given at construction; both ways end in the same overload, which builds the
 * proxy first and then installs it. The probe goes through the same manager, so its answer
 * reflects the proxy in force when it was started.
 */
#include "settings/network/network.h"

#include "common/http/tlstrust.h"
#include "common/logger/logger.h"

#include <QtCore/QDateTime>
#include <QtCore/QMetaEnum>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>

KS_LOG_CATEGORY("settings.network");

namespace {

// Dynamic property in which a reply carries its own start time, so checks that overlap are timed
// separately.
const char *const kTimeProperty = "time";

void networkLogCheckFailure(const QNetworkReply *reply, qint64 elapsed)
{
    // valueToKey() returns null for a value without an enumerator, hence the fallback text below.
    const char *error =
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    LOG_DEBUG() << "Network::checkConnection: HTTP code = "
                << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                << " process time ms = " << elapsed
                << " reply error = " << (error ? error : "unknown");
}

} // namespace

Network::Network(SettingsSource source)
    : m_manager(std::make_unique<QNetworkAccessManager>())
    , m_source(std::move(source))
    , m_checkUrl(defaultConnectionCheckUrl())
{
}

Network::~Network() = default;

QUrl Network::defaultConnectionCheckUrl()
{
    return QUrl(QStringLiteral("https://chat-api.kavro.example/time"));
}

void Network::applyProxySettings()
{
    // Calling an empty std::function would throw, so it is tested first; default settings are
    // disabled and lead to NoProxy.
    applyProxySettings(m_source ? m_source() : ProxySettings());
}

QNetworkProxy Network::proxyFor(const ProxySettings &settings)
{
    // NoProxy has to be named: a default-constructed QNetworkProxy is of type DefaultProxy and
    // would defer to the application-wide proxy.
    if (!settings.enabled)
        return QNetworkProxy(QNetworkProxy::NoProxy);

    QNetworkProxy proxy(QNetworkProxy::HttpProxy);
    proxy.setHostName(settings.host);
    if (settings.port >= 0)
        proxy.setPort(quint16(settings.port));
    if (settings.authentication) {
        proxy.setUser(settings.user);
        proxy.setPassword(settings.password);
    }
    return proxy;
}

void Network::applyProxySettings(const ProxySettings &settings)
{
    const QNetworkProxy proxy = proxyFor(settings);
    m_manager->setProxy(proxy);
    // Sockets and managers that do not go through ours use the same proxy.
    QNetworkProxy::setApplicationProxy(proxy);

    if (settings.enabled)
        LOG_INFO() << "Proxy " << proxy.hostName() << " " << proxy.port() << " authentication "
                   << (settings.authentication ? "true" : "false");
    else
        LOG_INFO() << "No proxy";
}

QtPromise::QPromise<bool> Network::checkConnection()
{
    QNetworkRequest request(m_checkUrl);
    request.setTransferTimeout(m_checkTimeoutMs);
    request.setRawHeader("X-Api-Version", "2");
    QSslConfiguration tls = request.sslConfiguration();
    common::http::TlsTrust::Apply(tls, {});
    request.setSslConfiguration(tls);

    QNetworkReply *reply = m_manager->get(request);
    reply->setProperty(kTimeProperty, QDateTime::currentMSecsSinceEpoch());

    // The promise runs this function at once, inside its constructor, so both connections exist
    // before the event loop can deliver the reply's end.
    return QtPromise::QPromise<bool>([reply](const QtPromise::QPromiseResolve<bool> &resolve) {
        QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [reply, resolve] {
                // HTTP error statuses count as failures too, because Qt reports them as reply
                // errors: a 404 arrives as ContentNotFoundError.
                if (reply->error() != QNetworkReply::NoError) {
                    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() -
                        reply->property(kTimeProperty).toLongLong();
                    networkLogCheckFailure(reply, elapsed);
                    resolve(false);
                } else {
                    resolve(true);
                }
                // Deleting the reply also fires the destroyed handler below; its resolve(false)
                // has no effect by then, as a promise settles only once.
                reply->deleteLater();
            },
            Qt::DirectConnection);
        // The manager may go away with the request in flight: that is no connection either.
        QObject::connect(reply, &QObject::destroyed, [resolve] { resolve(false); });
    });
}

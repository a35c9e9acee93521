#pragma once

#include <QtCore/QUrl>

#include <QtPromise/QtPromise>

#include <functional>
#include <memory>

#include "settings/network/proxysettings.h"

#include <settings/kssettings_export.h>

class QNetworkAccessManager;
class QNetworkProxy;

/// The process-wide network access: one manager that every request class and library
/// sends through, with the proxy of the global settings.
class KSSETTINGS_EXPORT Network
{
public:
    /// Where applyProxySettings() reads the proxy from (the global settings' Network group).
    using SettingsSource = std::function<ProxySettings()>;

    static constexpr int ConnectionCheckTimeoutMs = 10000;

    explicit Network(SettingsSource source = {});
    ~Network();
    Network(const Network &) = delete;
    Network &operator=(const Network &) = delete;

    /// The owned manager; never null.
    QNetworkAccessManager *networkAccessManager() const { return m_manager.get(); }

    /// Reads the proxy from the settings source (no proxy without one) and applies it.
    void applyProxySettings();
    /// Puts the proxy on the manager and makes it the application-wide proxy.
    void applyProxySettings(const ProxySettings &settings);
    /// The proxy that `settings` describe; the system's proxy configuration is never used.
    static QNetworkProxy proxyFor(const ProxySettings &settings);

    /// Probes the service's web API; resolves with whether it answered without a network
    /// error. Never rejects.
    QtPromise::QPromise<bool> checkConnection();

    static QUrl defaultConnectionCheckUrl();
    QUrl connectionCheckUrl() const { return m_checkUrl; }
    void setConnectionCheckUrl(const QUrl &url) { m_checkUrl = url; }
    /// Milliseconds without a transferred byte after which the check gives up.
    int connectionCheckTimeout() const { return m_checkTimeoutMs; }
    void setConnectionCheckTimeout(int milliseconds) { m_checkTimeoutMs = milliseconds; }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    SettingsSource m_source;
    QUrl m_checkUrl;
    int m_checkTimeoutMs = ConnectionCheckTimeoutMs;
};

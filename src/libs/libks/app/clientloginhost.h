#pragma once

#include <QtCore/QString>

#include <functional>

#include "libks/libks_export.h"
#include "libks/login/loginhost.h"

class AppSettings;
class ApplicationPath;

namespace ks::app {

class ReportConsent;

/// The login's host in the running client: the folders of the data folder and the global
/// settings. A log report the service asks for waits for the user's consent. Prompts the client
/// has no page for yet are logged and answered "no".
class LIBKS_EXPORT ClientLoginHost : public ks::login::ILoginHost
{
public:
    /// All outlive the host; without consent the service's log requests are dropped.
    ClientLoginHost(
        AppSettings *settings, const ApplicationPath *paths, ReportConsent *consent = nullptr);

    QString settingsFolder() const override;
    QString cacheFolder() const override;
    QString profileCachePath(const QString &account) const override;
    QString ssoProductUuid() const override;
    void setUseOidcLogin(bool on) override;
    QString alternativeDeviceId() const override;
    bool srtpEnabled() const override;
    void changeSrtp(bool on) override;
    void logsRequested(const QString &requestId) override;
    void setKsWebUrl(const QString &url) override;
    void loggedIn() override;
    bool chatAvailable() const override;
    bool smsMailingAvailable() const override;
    void storeServiceAvailability(bool chat, bool smsMailing) override;

    /// Who follows the meeting web site's address the login names; one set after the login
    /// named one gets it at once.
    void SetKsWebUrlReceiver(std::function<void(const QString &url)> receiver);
    /// Who asks the user to restart once the service changed the call encryption.
    void SetSrtpChangeReceiver(std::function<void()> receiver);

private:
    AppSettings *m_settings;
    const ApplicationPath *m_paths;
    ReportConsent *m_consent;
    QString m_ksWebUrl;
    std::function<void(const QString &)> m_ksWebUrlReceiver;
    std::function<void()> m_srtpChangeReceiver;
};

} // namespace ks::app

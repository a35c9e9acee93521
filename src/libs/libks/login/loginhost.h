#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

/// What the login needs of the application around it: its folders, a few global settings and
/// the prompts it raises. The service hub implements it; tests script it.
class LIBKS_EXPORT ILoginHost
{
public:
    virtual ~ILoginHost();

    /// The folder of settings.ini.
    virtual QString settingsFolder() const = 0;
    /// The folder of the login cache and of the earlier generation's accounts file.
    virtual QString cacheFolder() const = 0;
    /// The chat library's cache folder of an account.
    virtual QString profileCachePath(const QString &account) const = 0;
    /// The device identifier to report when the disk's serial number cannot be read
    /// ("AltDeviceId").
    virtual QString alternativeDeviceId() const = 0;
    /// The configured single-sign-on product, empty when none.
    virtual QString ssoProductUuid() const = 0;
    /// Stores the "UseOidcLogin" switch and writes that key to the settings file.
    virtual void setUseOidcLogin(bool on) = 0;
    virtual bool srtpEnabled() const = 0;
    /// Stores "Sip/SRTP", writes that key and asks the user to restart the client.
    virtual void changeSrtp(bool on) = 0;
    /// The service asked for the client's logs; the host sends them only with the user's
    /// consent.
    virtual void logsRequested(const QString &requestId) = 0;
    /// The address of the web client for video calls, from settings.ini.
    virtual void setKsWebUrl(const QString &url) = 0;
    /// The user got all services registered (usage tracking).
    virtual void loggedIn() = 0;
    /// The last chat and SMS-mailing rights the service gave ("Services" group).
    virtual bool chatAvailable() const = 0;
    virtual bool smsMailingAvailable() const = 0;
    /// Stores both and writes the "Services" group.
    virtual void storeServiceAvailability(bool chat, bool smsMailing) = 0;
};

} // namespace ks::login

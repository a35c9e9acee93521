/*
 * Answers the login code's questions from the application's settings and paths, and stores what
 * the login reports back. Setters change the settings object first and then commit it. The web
 * client address and an SRTP change are also passed to one receiver each, set from outside.
 */
#include "libks/app/clientloginhost.h"

#include <QtCore/QDir>

#include "common/logger/logger.h"
#include "libks/app/reportconsent.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/servicesglobalsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/paths/applicationpath.h"

KS_LOG_CATEGORY("libks.login");

namespace ks::app {

// The settings and the consent may be null, and their uses check for it; the paths are used
// unchecked and must be valid.
ClientLoginHost::ClientLoginHost(
    AppSettings *settings, const ApplicationPath *paths, ReportConsent *consent)
    : m_settings(settings)
    , m_paths(paths)
    , m_consent(consent)
{
}

QString ClientLoginHost::settingsFolder() const
{
    return m_paths->settings();
}

QString ClientLoginHost::cacheFolder() const
{
    return m_paths->cache();
}

QString ClientLoginHost::profileCachePath(const QString &account) const
{
    // Asking for the path also creates the folder with any missing parents; one that exists is
    // left as it is.
    const QString folder = m_paths->profileFolder(account);
    QDir().mkpath(folder);
    return folder;
}

QString ClientLoginHost::ssoProductUuid() const
{
    return m_settings ? m_settings->ssoProductUuid() : QString();
}

void ClientLoginHost::setUseOidcLogin(bool on)
{
    if (!m_settings)
        return;
    m_settings->setUseOidcLogin(on);
    m_settings->commitSpecificSettings({ QStringLiteral("UseOidcLogin") });
}

QString ClientLoginHost::alternativeDeviceId() const
{
    return m_settings ? m_settings->altDeviceId() : QString();
}

bool ClientLoginHost::srtpEnabled() const
{
    return m_settings && m_settings->sip()->srtp();
}

void ClientLoginHost::changeSrtp(bool on)
{
    if (!m_settings)
        return;
    m_settings->sip()->setSrtp(on);
    m_settings->commitSection(AppSettings::Sip);
    // The engine reads the switch when it starts: it takes effect at the next start.
    LOG_INFO() << "SRTP switched" << (on ? "on" : "off") << "by the service; restart to apply";
    // Called after the commit, so the receiver can read the new value from the settings. It is
    // called even if the value did not change, but not when there are no settings.
    if (m_srtpChangeReceiver)
        m_srtpChangeReceiver();
}

void ClientLoginHost::logsRequested(const QString &requestId)
{
    // Nothing leaves the machine without the user's consent.
    if (m_consent)
        m_consent->request(requestId);
    else
        LOG_INFO() << "The service asked for the logs (request" << requestId << "); not sent";
}

void ClientLoginHost::setKsWebUrl(const QString &url)
{
    LOG_DEBUG() << "Web client address:" << url;
    // Kept for a receiver that is set later, since the address may arrive before there is one.
    m_ksWebUrl = url;
    if (m_ksWebUrlReceiver)
        m_ksWebUrlReceiver(url);
}

void ClientLoginHost::SetKsWebUrlReceiver(std::function<void(const QString &)> receiver)
{
    // Replaces any earlier receiver; an empty function removes it. An address already known is
    // delivered at once, inside this call, so the receiver must be ready to run by then.
    m_ksWebUrlReceiver = std::move(receiver);
    if (m_ksWebUrlReceiver && !m_ksWebUrl.isEmpty())
        m_ksWebUrlReceiver(m_ksWebUrl);
}

void ClientLoginHost::SetSrtpChangeReceiver(std::function<void()> receiver)
{
    // Nothing is replayed here, unlike for the web address: a change made before the receiver is
    // set is not reported to it.
    m_srtpChangeReceiver = std::move(receiver);
}

void ClientLoginHost::loggedIn() { }

bool ClientLoginHost::chatAvailable() const
{
    // Without settings the service counts as available, whereas srtpEnabled answers false in that
    // case.
    return !m_settings || m_settings->services()->chatAvailable();
}

bool ClientLoginHost::smsMailingAvailable() const
{
    return !m_settings || m_settings->services()->smsMailingAvailable();
}

void ClientLoginHost::storeServiceAvailability(bool chat, bool smsMailing)
{
    if (!m_settings)
        return;
    // Both values are set before the single commit, so they are saved together; chatAvailable and
    // smsMailingAvailable read them back.
    m_settings->services()->setChatAvailable(chat);
    m_settings->services()->setSmsMailingAvailable(smsMailing);
    m_settings->commitSection(AppSettings::Services);
}

} // namespace ks::app

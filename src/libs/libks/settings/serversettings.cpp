/*
 * Synchronises the e-mail address and notification interval between the profile and the chat
 * service, and sets volumes by the user's chat status. Reports from the session either overwrite
 * the profile's copy or, after a local change, cause that copy to be sent again. m_adopt decides
 * which side wins, and m_sendPending carries a change made offline until the session returns. The
 * volume part shares only the session and services with the rest and keeps no state of its own.
 */
#include "libks/settings/serversettings.h"

#include "common/logger/logger.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/iuser.h"
#include "libks/settings/mediasettings.h"
#include "phone/core/icore.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.serversettings");

namespace ks::settings {

using ::settings::EmailNotification;

namespace {

/// The chat status in which the ringtone is silent and other programs keep their volume.
constexpr int kSilentStatus = 8;

// The switch has no default, so compilers that check enum switches can point out a new enumerator;
// until it is handled it reports "disable".
QString trackerAction(EmailNotification type)
{
    switch (type) {
    case EmailNotification::EveryDay:
        return QStringLiteral("enable_1day");
    case EmailNotification::EveryThreeDays:
        return QStringLiteral("enable_3day");
    case EmailNotification::EveryWeek:
        return QStringLiteral("enable_7day");
    case EmailNotification::TurnOff:
        break;
    }
    return QStringLiteral("disable");
}

} // namespace

ServerSettings::ServerSettings(
    QSharedPointer<ks::chat::ISession> session, Services services, QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_services(std::move(services))
{
    // Without a session nothing is connected, and the public methods that need one test for it
    // again.
    if (!m_session)
        return;
    auto *session_ = m_session.data();
    connect(session_, &ks::chat::ISession::emailNotificationUpdate, this,
        &ServerSettings::onEmailNotificationUpdate);
    connect(session_, &ks::chat::ISession::emailNotificationUpdateSuccessful, this,
        &ServerSettings::onEmailNotificationUpdateSuccessful);
    connect(session_, &ks::chat::ISession::emailNotificationUpdateFailed, this,
        &ServerSettings::onEmailNotificationUpdateFailed);
    connect(session_, &ks::chat::ISession::sessionRestored, this,
        &ServerSettings::onSessionRestoredOnline);
    connect(session_, &ks::chat::ISession::sessionOnline, this,
        &ServerSettings::onSessionRestoredOnline);
    connect(session_, &ks::chat::ISession::receivedEmailSettings, this,
        &ServerSettings::onEmailSettingsReceived);
    connect(session_, &ks::chat::ISession::getEmailSettingsFailed, this,
        &ServerSettings::onGetEmailSettingsFailed);
}

ServerSettings::~ServerSettings() = default;

// Only 0, 1, 3 and 7 days have a type. A report of 5 days becomes TurnOff with a warning, and so
// compares equal to a copy that is already off.
EmailNotification ServerSettings::dayIntervalToEmailNotificationType(int days)
{
    switch (days) {
    case 0:
        return EmailNotification::TurnOff;
    case 1:
        return EmailNotification::EveryDay;
    case 3:
        return EmailNotification::EveryThreeDays;
    case 7:
        return EmailNotification::EveryWeek;
    default:
        LOG_WARN() << Q_FUNC_INFO
                   << " converting day interval to EmailNotification. No conversion found "
                      "returning EmailNotification::TurnOff";
        return EmailNotification::TurnOff;
    }
}

int ServerSettings::emailNotificationToDayInterval(EmailNotification type)
{
    switch (type) {
    case EmailNotification::TurnOff:
        return 0;
    case EmailNotification::EveryDay:
        return 1;
    case EmailNotification::EveryThreeDays:
        return 3;
    case EmailNotification::EveryWeek:
        return 7;
    }
    // Reached only by a value outside the enumerators, for instance one cast from a number.
    LOG_WARN() << Q_FUNC_INFO
               << " converting EmailNotificationType day interval. No conversion found returning 0";
    return 0;
}

// Intervals are compared as types, after conversion. The address must match exactly, including
// case. Services::profile has to be set.
bool ServerSettings::matchesCopy(const QString &email, int days) const
{
    const ProfileSettings *profile = m_services.profile;
    return profile->email() == email &&
        profile->emailNotificationType() == dayIntervalToEmailNotificationType(days);
}

void ServerSettings::adopt(const QString &email, int days)
{
    // Equal values are not written, so repeated reports of the same state cause no commit.
    if (matchesCopy(email, days))
        return;
    ProfileSettings *profile = m_services.profile;
    profile->setEmail(email);
    profile->setEmailNotificationType(dayIntervalToEmailNotificationType(days));
    profile->commitSpecificSettings(
        { QStringLiteral("Email"), QStringLiteral("EmailNotificationType") });
}

void ServerSettings::onEmailNotificationUpdate(const QString &email, int days)
{
    LOG_DEBUG() << Q_FUNC_INFO << " Updating new email data";
    // A push of the service carries its older value while our own change is on its way.
    if (!m_adopt && !matchesCopy(email, days))
        return;
    // While m_adopt is clear, only values equal to the copy get here, and adopt then returns
    // without writing.
    adopt(email, days);
}

void ServerSettings::sendEmailNotification()
{
    if (!m_session)
        return;
    // The choice is the user's from now on: what the service reports before it has taken the
    // copy is older, also when the copy can only be sent once the session is back online.
    m_adopt = false;
    if (!m_session->IsOnline()) {
        // onSessionRestoredOnline picks this up. Only the flag is kept, not the values, so several
        // changes made offline lead to one send with the latest choice.
        m_sendPending = true;
        return;
    }
    m_sendPending = false;
    const ProfileSettings *profile = m_services.profile;
    const EmailNotification type = profile->emailNotificationType();
    m_session->UpdateEmailNotification(emailNotificationToDayInterval(type), profile->email());
    // Tracked only when the update is really handed to the session, so a change waiting offline is
    // not counted until it goes out.
    if (m_services.track)
        m_services.track(QStringLiteral("email"), trackerAction(type));
}

void ServerSettings::onEmailNotificationUpdateSuccessful()
{
    LOG_DEBUG() << Q_FUNC_INFO << " Wait for polling to save new email data";
    // The service has taken the copy, so its later reports are current again and may overwrite the
    // profile.
    m_adopt = true;
}

// m_adopt stays clear, so the next settings report that differs from the copy sends it again.
void ServerSettings::onEmailNotificationUpdateFailed(int errCode, const QString &errStr)
{
    LOG_WARN() << Q_FUNC_INFO << " Failed to set email notification error code: " << errCode
               << " error: " << errStr;
}

// Suppose the copy says three days and the service reports seven. With m_adopt set the copy
// becomes EveryWeek; with it clear the copy wins and three days are sent again.
void ServerSettings::onEmailSettingsReceived(const QString &email, int intervalDays)
{
    if (m_adopt) {
        adopt(email, intervalDays);
        return;
    }
    if (matchesCopy(email, intervalDays))
        return;
    LOG_DEBUG() << Q_FUNC_INFO << " Sync between email data in cache and on server!";
    sendEmailNotification();
}

void ServerSettings::onGetEmailSettingsFailed(int errCode, const QString &errStr)
{
    LOG_WARN() << Q_FUNC_INFO << " Failed to get settings error code: " << errCode
               << " error: " << errStr;
}

void ServerSettings::onSessionRestoredOnline()
{
    if (!m_session)
        return;
    // The waiting change goes out before the service is asked for its values. If the session is
    // still offline, sendEmailNotification just marks the change as pending again.
    if (m_sendPending)
        sendEmailNotification();
    m_session->RequestEmailSettings();
}

void ServerSettings::onUserStatusChanged()
{
    MediaSettings *media = m_services.media;
    // A missing session, profile or user is treated like any status other than the silent one.
    const auto profile = m_session ? m_session->GetProfile() : nullptr;
    const auto user = profile ? profile->GetUser() : nullptr;
    const auto core = m_services.core.GetCore();
    if (user && user->GetStatus() == kSilentStatus) {
        if (core)
            core->SetApplicationsVolume(100.0F);
        if (media)
            media->setAudioDeviceLevel(::settings::AudioDeviceType::RingtoneSpeaker, 0, false);
        return;
    }
    // Leaving the silent status needs no remembered levels, because the branch above changes no
    // profile values and both volumes are read from there again.
    const SoundSettings *sound = m_services.profile->sound();
    if (core)
        core->SetApplicationsVolume(static_cast<float>(sound->otherAppVolumeOnCall()));
    if (media)
        media->setAudioDeviceLevel(
            ::settings::AudioDeviceType::RingtoneSpeaker, sound->ringtoneVolume(), false);
}

} // namespace ks::settings

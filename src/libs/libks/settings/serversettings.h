#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"
#include "libks/settings/coreaccessor.h"
#include "settings/enums/settingsenums.h"

class ProfileSettings;

namespace ks::chat {
class ISession;
}

namespace ks::settings {

class MediaSettings;

/// The e-mail notification choice that the service keeps per user, kept in step with the
/// profile's copy through the chat session; also applies the user's chat status to the
/// volume of other applications and to the ringtone level.
class LIBKS_EXPORT ServerSettings : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        ProfileSettings *profile = nullptr;
        MediaSettings *media = nullptr;
        utils::CCoreAccessor core;
        /// A tracker event (category, action); may be empty.
        std::function<void(const QString &, const QString &)> track;
    };

    ServerSettings(
        QSharedPointer<ks::chat::ISession> session, Services services, QObject *parent = nullptr);
    ~ServerSettings() override;

    /// Sends the profile's copy; while the session is offline it is sent once it is back.
    void sendEmailNotification();

    static ::settings::EmailNotification dayIntervalToEmailNotificationType(int days);
    static int emailNotificationToDayInterval(::settings::EmailNotification type);

public slots:
    void onUserStatusChanged();
    /// Asks the service for its values (also when the settings page opens).
    void onSessionRestoredOnline();

private slots:
    void onEmailNotificationUpdate(const QString &email, int days);
    void onEmailNotificationUpdateSuccessful();
    void onEmailNotificationUpdateFailed(int errCode, const QString &errStr);
    void onEmailSettingsReceived(const QString &email, int intervalDays);
    void onGetEmailSettingsFailed(int errCode, const QString &errStr);

private:
    void adopt(const QString &email, int days);
    bool matchesCopy(const QString &email, int days) const;

    QSharedPointer<ks::chat::ISession> m_session;
    Services m_services;
    /// Set: the next report of the service overwrites the copy. Clear: the copy was changed
    /// here and the service must show it before its reports count again.
    bool m_adopt = true;
    /// A change made while offline, to send when the session is back.
    bool m_sendPending = false;
};

} // namespace ks::settings

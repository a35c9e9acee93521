#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::app {

/// Writes what the watchdog program needs to send reports for the user, also after a
/// crash: group "Data" of "watchdog.ini" in the settings folder and of the profile's
/// "settings.ini". Every value is stored encrypted together with its own name, so a value
/// copied under another key does not read back; the watchdog file is the owner's alone.
class LIBKS_EXPORT Config : public QObject
{
    Q_OBJECT

public:
    explicit Config(const QString &settingsFolder, QObject *parent = nullptr);

    QString WatchdogFilePath() const;

    /// The authorisation value stored as "auth": the Basic credentials, encrypted; an
    /// empty text without credentials.
    static QString BasicAuthorization(const QString &user, const QString &password);

public slots:
    /// Only a positive status records the SIP user.
    void SetUserStatus(const QString &user, int status);
    void SetUserEMail(const QString &userDataPath, const QString &email);
    void SetUserAuth(const QString &auth, const QString &productId, const QString &abonentId,
        const QString &userId);
    void SetUserName(const QString &userDataPath, const QString &name);
    void SetCallInfo(const QString &callInfo);

private:
    QString m_settingsFolder;
};

} // namespace ks::app

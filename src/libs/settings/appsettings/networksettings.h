#pragma once

#include <QtCore/QString>

#include "settings/network/proxysettings.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Network" group of the global settings: the proxy. The user name and the password
/// are stored encrypted under the machine key and read back decrypted.
class KSSETTINGS_EXPORT NetworkSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(bool ProxyEnabled READ proxyEnabled NOTIFY useProxyChanged)
    Q_PROPERTY(QString ProxyHost READ proxyHost NOTIFY proxyHostChanged)
    Q_PROPERTY(int ProxyPort READ proxyPort NOTIFY proxyPortChanged)
    Q_PROPERTY(bool Authentication READ authentication NOTIFY authenticationChanged)
    // The stored forms are cipher texts: the engine announces them through the private
    // signals, which pass the readable values on.
    Q_PROPERTY(QString ProxyUser READ proxyUser NOTIFY proxyUserStored)
    Q_PROPERTY(QString ProxyPassword READ proxyPassword NOTIFY proxyPasswordStored)

public:
    explicit NetworkSettings(QObject *parent = nullptr);

    bool proxyEnabled() const;
    QString proxyHost() const;
    int proxyPort() const;
    bool authentication() const;
    QString proxyUser() const;
    QString proxyPassword() const;

    Q_INVOKABLE void setEnableProxy(bool useProxy);
    Q_INVOKABLE void setProxyHost(const QString &proxyHost);
    Q_INVOKABLE void setProxyPort(int proxyPort);
    Q_INVOKABLE void setAuthentication(bool authentication);
    Q_INVOKABLE void setProxyUser(const QString &login);
    Q_INVOKABLE void setProxyPassword(const QString &password);

    /// The committed proxy values, for the network set-up.
    ProxySettings proxySettings() const;

signals:
    void useProxyChanged(bool useProxy);
    void proxyHostChanged(const QString &proxyHost);
    void proxyPortChanged(int proxyPort);
    void authenticationChanged(bool authentication);
    void proxyUserChanged(const QString &login);
    void passwordChanged(const QString &password);

    void proxyUserStored(QPrivateSignal);
    void proxyPasswordStored(QPrivateSignal);
};

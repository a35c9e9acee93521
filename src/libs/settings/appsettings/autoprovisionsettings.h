/*
 * Declares a section that QML reads through properties but changes only through the invokable
 * setters, since none of its properties has a WRITE function.
 */
#pragma once

#include <QtCore/QString>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Autoprovision" group of the global settings: automatic provisioning from the
/// operator's provisioning server.
class KSSETTINGS_EXPORT AutoProvisionSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(
        int AutoprovisionPowerOn READ autoprovisionPowerOn NOTIFY autoprovisionPowerOnChanged)
    Q_PROPERTY(int AutoprovisionRepeatMinutes READ autoprovisionRepeatMinutes NOTIFY
            autoprovisionRepeatMinutesChanged)
    Q_PROPERTY(QString AutoprovisionServerUrl READ autoprovisionServerUrl NOTIFY
            autoprovisionServerUrlChanged)
    Q_PROPERTY(int AutoprovisionByUser READ autoprovisionByUser NOTIFY autoprovisionByUserChanged)

public:
    // AppSettings passes itself as the parent and so owns the section.
    explicit AutoProvisionSettings(QObject *parent = nullptr);

    /// The operator's provisioning server, the base of the provisioning file addresses.
    static QString defaultServerUrl();

    // An int, not a bool; 0 when nothing is stored, and the same holds for autoprovisionByUser().
    int autoprovisionPowerOn() const;
    int autoprovisionRepeatMinutes() const;
    QString autoprovisionServerUrl() const;
    int autoprovisionByUser() const;

    // The setters spell "AutoProvision" with a capital P, while the getters and properties use
    // "Autoprovision". QML names are case-sensitive, so callers must keep the two apart.
    Q_INVOKABLE void setAutoProvisionPowerOn(int on);
    Q_INVOKABLE void setAutoProvisionRepeatMinutes(int minutes);
    Q_INVOKABLE void setAutoProvisionServerUrl(const QString &url);
    Q_INVOKABLE void setAutoProvisionByUser(int on);

signals:
    // The setters contain no emit of their own; they only hand the value to setValue().
    void autoprovisionPowerOnChanged(int AutoProvisionPowerOn);
    void autoprovisionRepeatMinutesChanged(int AutoProvisionRepeatMinutes);
    void autoprovisionServerUrlChanged(const QString &AutoProvisionServerUrl);
    void autoprovisionByUserChanged(int AutoprovisionByUser);
};

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "settings/appsettings/analyticssettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/appsettings/guisettings.h"
#include "settings/appsettings/launchsettings.h"
#include "settings/appsettings/networksettings.h"
#include "settings/appsettings/sentrysettings.h"
#include "settings/appsettings/servicesglobalsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/enums/settingsenums.h"
#include "settings/settings/settings.h"

#include <settings/kssettings_export.h>

namespace desktop {
class ColorSchemeWatcher;
}

/// The workstation-wide settings (the global settings.ini): what does not belong to a
/// signed-in user, in eight groups, plus a few keys of its own in the INI section
/// "General".
class KSSETTINGS_EXPORT AppSettings : public Settings
{
    Q_OBJECT
    Q_PROPERTY(NetworkSettings *Network READ network CONSTANT)
    Q_PROPERTY(GuiSettings *Gui READ gui CONSTANT)
    Q_PROPERTY(LaunchSettings *Launch READ launch CONSTANT)
    Q_PROPERTY(AutoProvisionSettings *Autoprovision READ autoprovision CONSTANT)
    Q_PROPERTY(SipGlobalSettings *Sip READ sip CONSTANT)
    Q_PROPERTY(ServicesGlobalSettings *Services READ services CONSTANT)
    Q_PROPERTY(AnalyticsSettings *Analytics READ analytics CONSTANT)
    Q_PROPERTY(SentrySettings *Sentry READ sentry CONSTANT)
    Q_PROPERTY(bool CallToEnabled READ callToEnabled NOTIFY callToEnabledChanged)
    // Stored as one text: the private signal passes the list on as callToProtocolsChanged.
    Q_PROPERTY(QStringList CallToProtocols READ callToProtocols NOTIFY callToProtocolsStored)
    Q_PROPERTY(QString Language READ language NOTIFY languageChanged)
    Q_PROPERTY(settings::ColorTheme ColorTheme READ colorTheme WRITE setColorTheme NOTIFY
            colorThemeChanged)
    Q_PROPERTY(bool IsDarkTheme READ isDarkTheme NOTIFY isDarkThemeChanged STORED false)
    Q_PROPERTY(QString PreviousVersion READ previousVersion NOTIFY previousVersionChanged)
    Q_PROPERTY(bool CallPresenceEnabled READ callPresenceEnabled NOTIFY callPresenceEnabledChanged)
    Q_PROPERTY(QString KSWebUrl READ ksWebUrl CONSTANT)
    Q_PROPERTY(QString SSOProductUuid READ ssoProductUuid NOTIFY ssoProductUuidChanged)
    Q_PROPERTY(QString AltDeviceId READ altDeviceId NOTIFY altDeviceIdChanged)
    Q_PROPERTY(bool UseOidcLogin READ useOidcLogin NOTIFY useOidcLoginChanged)

public:
    /// The groups that commitSection writes. Not known to the meta-object: QML looks an
    /// object's enum keys up before its properties, so AppSettings.Gui would read the key
    /// instead of the section.
    enum SettingsType {
        Gui = 0,
        Network = 1,
        Launch = 2,
        AutoProvision = 3,
        Sip = 4,
        Services = 5,
        Analytics = 6,
        Sentry = 7,
    };

    AppSettings(const QString &filePath, const QString &applicationName,
        const QString &organizationName, QObject *parent = nullptr);
    ~AppSettings() override;

    NetworkSettings *network() const { return m_network; }
    GuiSettings *gui() const { return m_gui; }
    LaunchSettings *launch() const { return m_launch; }
    AutoProvisionSettings *autoprovision() const { return m_autoprovision; }
    SipGlobalSettings *sip() const { return m_sip; }
    ServicesGlobalSettings *services() const { return m_services; }
    AnalyticsSettings *analytics() const { return m_analytics; }
    SentrySettings *sentry() const { return m_sentry; }

    QString applicationName() const { return m_applicationName; }
    QString organizationName() const { return m_organizationName; }

    bool callToEnabled() const;
    QStringList callToProtocols() const;
    QString language() const;
    settings::ColorTheme colorTheme() const;
    /// Dark for the dark theme, or for the system theme when the desktop is dark.
    bool isDarkTheme() const;
    QString previousVersion() const;
    bool callPresenceEnabled() const;
    QString ksWebUrl() const;
    QString ssoProductUuid() const;
    /// A new random identifier on every read until one is stored (the first load stores it).
    QString altDeviceId() const;
    bool useOidcLogin() const;

    Q_INVOKABLE void setCallToEnabled(bool enabled);
    Q_INVOKABLE void setCallToProtocols(const QStringList &protocols);
    /// Stores the locale name the argument denotes ("en-US" and "en_US" give "en_US").
    Q_INVOKABLE void setLanguage(const QString &language);
    Q_INVOKABLE void setColorTheme(settings::ColorTheme theme);
    Q_INVOKABLE void setPreviousVersion(const QString &version);
    Q_INVOKABLE void setCallPresenceEnabled(bool enabled);
    Q_INVOKABLE void setSSOProductUuid(const QString &productUuid);
    Q_INVOKABLE void setUseOidcLogin(bool use);

    /// Writes the pending changes of one group; false when the type names none or the
    /// file could not be written.
    Q_INVOKABLE bool commitSection(AppSettings::SettingsType type);

signals:
    void languageChanged(const QString &language);
    void colorThemeChanged();
    void isDarkThemeChanged();
    void callToEnabledChanged(bool enabled);
    void callToProtocolsChanged(const QStringList &protocols);
    void previousVersionChanged(const QString &version);
    void callPresenceEnabledChanged(bool enabled);
    void ssoProductUuidChanged(const QString &productUuid);
    void altDeviceIdChanged(const QString &altDeviceId);
    void useOidcLoginChanged(bool use);

    void callToProtocolsStored(QPrivateSignal);

private slots:
    void updateIsDarkTheme();

private:
    NetworkSettings *m_network;
    GuiSettings *m_gui;
    LaunchSettings *m_launch;
    AutoProvisionSettings *m_autoprovision;
    SipGlobalSettings *m_sip;
    ServicesGlobalSettings *m_services;
    AnalyticsSettings *m_analytics;
    SentrySettings *m_sentry;
    QString m_applicationName;
    QString m_organizationName;
    bool m_isDarkTheme = false;
    desktop::ColorSchemeWatcher *m_colorSchemeWatcher = nullptr;
};

#pragma once

#include <QtCore/QString>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Sentry" group of the global settings: the crash-report service configuration as
/// the chat back end last delivered it.
class KSSETTINGS_EXPORT SentrySettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QString Dsn READ dsn NOTIFY dsnChanged)
    Q_PROPERTY(QString DsnCrash READ dsnCrash NOTIFY dsnCrashChanged)
    Q_PROPERTY(bool OnlyFails READ onlyFails NOTIFY onlyFailsChanged)
    Q_PROPERTY(int PercentRate READ percentRate NOTIFY percentRateChanged)

public:
    explicit SentrySettings(QObject *parent = nullptr);

    /// The client's crash-report project address, the default of both addresses. It holds
    /// the project's key, so it comes from the build configuration, not from the code.
    static QString defaultDsn();

    QString dsn() const;
    QString dsnCrash() const;
    bool onlyFails() const;
    int percentRate() const;

    Q_INVOKABLE void setDsn(const QString &dsn);
    Q_INVOKABLE void setDsnCrash(const QString &dsn);
    Q_INVOKABLE void setOnlyFails(bool onlyFails);
    Q_INVOKABLE void setPercentRate(int percent);

signals:
    void dsnChanged();
    void dsnCrashChanged();
    void onlyFailsChanged();
    void percentRateChanged();
};

#pragma once

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Services" group of the global settings: which services the signed-in account may
/// use, as its access rights last said.
class KSSETTINGS_EXPORT ServicesGlobalSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(
        bool ChatAvailable READ chatAvailable WRITE setChatAvailable NOTIFY chatAvailabilityChanged)
    Q_PROPERTY(bool SMSMailingAvailable READ smsMailingAvailable WRITE setSmsMailingAvailable NOTIFY
            smsMailingAvailabilityChanged)

public:
    explicit ServicesGlobalSettings(QObject *parent = nullptr);

    bool chatAvailable() const;
    bool smsMailingAvailable() const;

    Q_INVOKABLE void setChatAvailable(bool available);
    Q_INVOKABLE void setSmsMailingAvailable(bool available);

signals:
    void chatAvailabilityChanged(bool available);
    void smsMailingAvailabilityChanged(bool available);
};

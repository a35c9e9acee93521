#pragma once

#include <QtCore/QString>

#include <settings/kssettings_export.h>

/// The proxy as the global settings' Network group describes it; the group fills it in,
/// so that the network set-up needs no settings tree.
struct KSSETTINGS_EXPORT ProxySettings
{
    bool enabled = false;
    QString host;
    int port = -1; // negative: not set
    bool authentication = false;
    QString user;
    QString password; // a secret: never logged
};

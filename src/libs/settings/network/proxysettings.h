#pragma once

#include <QtCore/QString>

/// The proxy as the global settings' Network group describes it; the group fills it in,
/// so that the network set-up needs no settings tree.
struct ProxySettings
{
    bool enabled = false;
    QString host;
    int port = -1; // negative: not set
    bool authentication = false;
    QString user;
    QString password; // a secret: never logged
};

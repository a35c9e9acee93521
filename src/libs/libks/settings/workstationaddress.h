#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::settings {

/// The workstation's address as the provisioning server and the SIP user agent know it:
/// the hardware address of its first physical network interface (not loop-back, not a
/// bridge, tunnel or other virtual one), lower-case hexadecimal without separators.
class LIBKS_EXPORT WorkstationAddress
{
public:
    struct Interface
    {
        QString name;
        QString hardwareAddress;
        bool loopBack = false;
    };

    /// The process-wide address, looked up once it is found; empty while none is found.
    static QString macAddress();

    /// The address among `interfaces` (in the system's order), with the sysfs tree at
    /// `sysfsRoot` telling physical interfaces (those backed by a device) from virtual ones.
    static QString choose(const QList<Interface> &interfaces, const QString &sysfsRoot);
};

} // namespace ks::settings

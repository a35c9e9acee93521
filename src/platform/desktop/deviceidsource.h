#pragma once

#include <memory>

#include <QtCore/QByteArray>

#include "desktop/desktop_export.h"

namespace desktop {

/// Where the device identity comes from: the serial number of the disk that holds the
/// current folder.
class KSDESKTOP_EXPORT IDeviceIdSource
{
public:
    virtual ~IDeviceIdSource() = default;
    /// Reads the serial number as the device reports it (up to its first zero byte).
    /// Returns 0 when the device answered, even without a serial number (then `serial` is
    /// empty), else a system error code.
    virtual int ReadSerialNumber(QByteArray *serial) = 0;
};

/// The source in use: the system's own unless a substitute was installed. Any thread.
KSDESKTOP_EXPORT std::shared_ptr<IDeviceIdSource> CurrentDeviceIdSource();
/// Installs a substitute (null puts the system's own back) and returns the previous one.
KSDESKTOP_EXPORT std::shared_ptr<IDeviceIdSource> SetDeviceIdSource(
    std::shared_ptr<IDeviceIdSource> source);

} // namespace desktop

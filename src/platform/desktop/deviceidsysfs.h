#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "desktop/desktop_export.h"
#include "desktop/deviceidsource.h"

namespace desktop {

/// Disk serial numbers from sysfs. The disk is the one under the file system of the current
/// folder, followed through partitions and mapped or RAID volumes to their first member; when
/// it cannot be found, the first disk in sysfs stands in. A disk without a serial number falls
/// back to an identity derived from the machine id.
class KSDESKTOP_EXPORT SysfsDeviceIdSource final : public IDeviceIdSource
{
public:
    struct Paths
    {
        QString sysfs = QStringLiteral("/sys");
        QString mountInfo = QStringLiteral("/proc/self/mountinfo");
        QString machineId = QStringLiteral("/etc/machine-id");
    };

    SysfsDeviceIdSource();
    explicit SysfsDeviceIdSource(Paths paths);

    int ReadSerialNumber(QByteArray *serial) override;

    /// Whole disk ("sda", "nvme0n1") holding the path, or empty when it cannot be told.
    QString DiskOfPath(const QString &path) const;
    /// Whole disk of a block device number, or empty.
    QString DiskOfDevice(quint32 major, quint32 minor) const;
    /// First disk backed by a device, in name order, or empty.
    QString FirstDisk() const;
    /// The disk's serial number; 0 when the disk exists (serial possibly empty), else ENOENT.
    int ReadDiskSerial(const QString &disk, QByteArray *serial) const;
    /// Application-specific identity derived from the machine id (32 hexadecimal digits), or
    /// empty. The machine id itself must not leave the machine.
    QByteArray MachineIdentity() const;

private:
    QString DiskOfBlockFolder(const QString &folder, int depth) const;
    QString DiskOfMountSource(const QString &canonicalPath) const;

    Paths m_paths;
};

} // namespace desktop

#include "desktop/deviceidsysfs.h"

#include <cctype>
#include <cerrno>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMessageAuthenticationCode>

namespace desktop {

namespace {

// Mapped volumes can stack (a crypt volume over a logical volume over RAID); bounded so that
// a looping tree cannot hang us.
constexpr int MaxVolumeDepth = 8;

// Hashed under the machine id so that the identity we hand out cannot be traced back to it.
const QByteArray ApplicationKey = QByteArray::fromHex("6e8b4df57c954c6889b9f119380e973c");

QByteArray readCappedFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

QByteArray upToZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// SCSI "unit serial number" page: 4-byte header (page code 0x80, big-endian length).
QByteArray serialFromVpdPage(const QByteArray &page)
{
    if (page.size() < 4 || static_cast<quint8>(page.at(1)) != 0x80)
        return {};
    const int length = (static_cast<quint8>(page.at(2)) << 8) | static_cast<quint8>(page.at(3));
    return upToZero(page.mid(4, length));
}

// Mount points escape blanks, tabs, newlines and backslashes as three octal digits.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && value < 256) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromLocal8Bit(out);
}

bool pathIsUnder(const QString &path, const QString &mountPoint)
{
    if (mountPoint == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

} // namespace

SysfsDeviceIdSource::SysfsDeviceIdSource() = default;

SysfsDeviceIdSource::SysfsDeviceIdSource(Paths paths)
    : m_paths(std::move(paths))
{
}

int SysfsDeviceIdSource::ReadSerialNumber(QByteArray *serial)
{
    serial->clear();
    QString disk = DiskOfPath(QDir::currentPath());
    if (disk.isEmpty())
        disk = FirstDisk();
    const int error = ReadDiskSerial(disk, serial);
    if (error == 0 && !serial->isEmpty())
        return 0;

    // Virtual and some removable disks report no serial number; the machine still has a
    // stable identity of its own.
    const QByteArray machine = MachineIdentity();
    if (!machine.isEmpty()) {
        *serial = machine;
        return 0;
    }
    return error;
}

QString SysfsDeviceIdSource::DiskOfPath(const QString &path) const
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(native.constData(), &info) == 0 && major(info.st_dev) != 0) {
        const QString disk = DiskOfDevice(major(info.st_dev), minor(info.st_dev));
        if (!disk.isEmpty())
            return disk;
    }
    // Btrfs, overlay and other file systems report a device number of their own; the mount
    // table still names the block device behind them.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : DiskOfMountSource(canonical);
}

QString SysfsDeviceIdSource::DiskOfDevice(quint32 major, quint32 minor) const
{
    const QString link = m_paths.sysfs + QStringLiteral("/dev/block/%1:%2").arg(major).arg(minor);
    const QString folder = QFileInfo(link).canonicalFilePath();
    return folder.isEmpty() ? QString() : DiskOfBlockFolder(folder, 0);
}

QString SysfsDeviceIdSource::DiskOfBlockFolder(const QString &folder, int depth) const
{
    QDir dir(folder);
    // A partition's folder sits inside its disk's folder.
    if (QFileInfo::exists(dir.filePath(QStringLiteral("partition"))))
        dir.cdUp();

    const QDir members(dir.filePath(QStringLiteral("slaves")));
    const QStringList names =
        members.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    if (!names.isEmpty() && depth < MaxVolumeDepth) {
        // A mapped or RAID volume: its first member holds its first extent.
        const QString member = QFileInfo(members.filePath(names.first())).canonicalFilePath();
        if (!member.isEmpty())
            return DiskOfBlockFolder(member, depth + 1);
    }
    return dir.dirName();
}

QString SysfsDeviceIdSource::DiskOfMountSource(const QString &canonicalPath) const
{
    QString bestMount;
    QByteArray bestDevice;
    QByteArray bestSource;
    const QList<QByteArray> lines = readCappedFile(m_paths.mountInfo).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || separator < 5 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = unescapeMountField(fields.at(4));
        // Later mounts hide earlier ones on the same point, so ties go to the later line.
        if (!pathIsUnder(canonicalPath, mountPoint) || mountPoint.size() < bestMount.size())
            continue;
        bestMount = mountPoint;
        bestDevice = fields.at(2);
        bestSource = fields.at(separator + 2);
    }
    if (bestMount.isEmpty())
        return {};

    const QList<QByteArray> numbers = bestDevice.split(':');
    if (numbers.size() == 2 && numbers.at(0).toUInt() != 0) {
        const QString disk = DiskOfDevice(numbers.at(0).toUInt(), numbers.at(1).toUInt());
        if (!disk.isEmpty())
            return disk;
    }
    const QString source = unescapeMountField(bestSource);
    if (!source.startsWith(QLatin1String("/dev/")))
        return {};
    // /dev/mapper and /dev/disk/by-* names are links to the kernel's device name.
    const QString resolved = QFileInfo(source).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? source : resolved).fileName();
    const QString folder =
        QFileInfo(m_paths.sysfs + QStringLiteral("/class/block/") + name).canonicalFilePath();
    return folder.isEmpty() ? QString() : DiskOfBlockFolder(folder, 0);
}

QString SysfsDeviceIdSource::FirstDisk() const
{
    const QDir blocks(m_paths.sysfs + QStringLiteral("/block"));
    const QStringList names =
        blocks.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString &name : names) {
        // Loop, RAM and mapped devices have no hardware device behind them.
        if (QFileInfo::exists(blocks.filePath(name + QStringLiteral("/device"))))
            return name;
    }
    return {};
}

int SysfsDeviceIdSource::ReadDiskSerial(const QString &disk, QByteArray *serial) const
{
    serial->clear();
    const QString base = m_paths.sysfs + QStringLiteral("/block/") + disk;
    if (disk.isEmpty() || disk.contains(QLatin1Char('/')) || !QFileInfo(base).isDir())
        return ENOENT;

    // NVMe and USB disks expose the serial on the device, virtio on the disk, SCSI and SATA
    // in the unit serial number page; the world-wide name is the last resort.
    for (const char *file : { "/device/serial", "/serial" }) {
        *serial = upToZero(readCappedFile(base + QLatin1String(file)));
        if (!serial->trimmed().isEmpty())
            return 0;
    }
    *serial = serialFromVpdPage(readCappedFile(base + QStringLiteral("/device/vpd_pg80")));
    if (!serial->trimmed().isEmpty())
        return 0;
    for (const char *file : { "/wwid", "/device/wwid" }) {
        *serial = upToZero(readCappedFile(base + QLatin1String(file)));
        if (!serial->trimmed().isEmpty())
            return 0;
    }
    serial->clear();
    return 0;
}

QByteArray SysfsDeviceIdSource::MachineIdentity() const
{
    const QByteArray text = readCappedFile(m_paths.machineId).trimmed();
    if (text.size() != 32)
        return {};
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    const QByteArray id = QByteArray::fromHex(text);
    if (id.count('\0') == id.size())
        return {};
    return QMessageAuthenticationCode::hash(ApplicationKey, id, QCryptographicHash::Sha256)
        .left(16)
        .toHex();
}

} // namespace desktop

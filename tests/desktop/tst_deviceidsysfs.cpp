// The sysfs source of the device identity: the disk of a folder through the mount table,
// each kind of disk serial, and the machine identity when no disk has one.
#include <QtTest/QtTest>

#include <cerrno>

#include <QtCore/QTemporaryDir>

#include "desktop/deviceidsysfs.h"

using desktop::SysfsDeviceIdSource;

// Named: the test class holds these types.
namespace deviceidsysfs_test {

// A small sysfs: an NVMe disk with a partition, a SATA disk behind a mapped volume, a virtio
// disk and a loop device. No driver uses these device numbers, so the real folders of the
// test never match them.
class FakeSysfs
{
public:
    FakeSysfs()
    {
        const QString nvme = dev("pci0/nvme0");
        write(nvme + "/serial", "  S4EWNX0N123456  \n");
        mkdir(nvme + "/nvme0n1");
        link(nvme, nvme + "/nvme0n1/device");
        write(nvme + "/nvme0n1/nvme0n1p2/partition", "2\n");
        addBlock("nvme0n1", nvme + "/nvme0n1", "3259:0");
        addBlock("nvme0n1p2", nvme + "/nvme0n1/nvme0n1p2", "3259:2");

        const QString sda = dev("ata1/host0/block/sda");
        write(sda + "/device/vpd_pg80", QByteArray::fromHex("00800008") + "ZA1234  ");
        write(sda + "/sda1/partition", "1\n");
        addBlock("sda", sda, "3008:0");
        addBlock("sda1", sda + "/sda1", "3008:1");
        const QString dm = dev("virtual/block/dm-0");
        mkdir(dm + "/slaves");
        link(sda + "/sda1", dm + "/slaves/sda1");
        addBlock("dm-0", dm, "3253:0");

        const QString vda = dev("virtio1/block/vda");
        mkdir(vda + "/device");
        write(vda + "/serial", "vd-serial-7");
        addBlock("vda", vda, "3252:0");

        const QString loop = dev("virtual/block/loop0");
        mkdir(loop);
        addBlock("loop0", loop, "3007:0");
    }

    QString root() const { return m_dir.path() + "/sys"; }
    QString file(const QString &name) const { return m_dir.path() + '/' + name; }

    SysfsDeviceIdSource::Paths paths() const
    {
        SysfsDeviceIdSource::Paths p;
        p.sysfs = root();
        p.mountInfo = file("mountinfo");
        p.machineId = file("machine-id");
        return p;
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private:
    QString dev(const QString &rel) const { return root() + "/devices/" + rel; }
    static void mkdir(const QString &path) { QVERIFY(QDir().mkpath(path)); }
    static void link(const QString &target, const QString &name)
    {
        QVERIFY(QDir().mkpath(QFileInfo(name).path()));
        QVERIFY(QFile::link(target, name));
    }
    void addBlock(const QString &name, const QString &folder, const QString &number)
    {
        link(folder, root() + "/class/block/" + name);
        link(folder, root() + "/dev/block/" + number);
        if (!QFileInfo::exists(folder + "/partition"))
            link(folder, root() + "/block/" + name);
    }

    QTemporaryDir m_dir;
};

} // namespace deviceidsysfs_test

using namespace deviceidsysfs_test;

class TestDeviceIdSysfs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_sys = std::make_unique<FakeSysfs>(); }

    void sysfsFindsTheDiskOfADevice_data()
    {
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<QString>("disk");

        QTest::newRow("partition") << 3259u << 2u << "nvme0n1";
        QTest::newRow("whole disk") << 3252u << 0u << "vda";
        QTest::newRow("mapped volume over a partition") << 3253u << 0u << "sda";
        QTest::newRow("unknown device") << 9u << 9u << "";
    }

    void sysfsFindsTheDiskOfADevice()
    {
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(QString, disk);
        const FakeSysfs &sys = *m_sys;
        QCOMPARE(SysfsDeviceIdSource(sys.paths()).DiskOfDevice(major, minor), disk);
    }

    void sysfsReadsEachKindOfSerial_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("serial");

        QTest::newRow("controller") << "nvme0n1" << 0 << QByteArray("  S4EWNX0N123456  \n");
        QTest::newRow("unit serial page") << "sda" << 0 << QByteArray("ZA1234  ");
        QTest::newRow("disk attribute") << "vda" << 0 << QByteArray("vd-serial-7");
        QTest::newRow("no serial") << "loop0" << 0 << QByteArray();
        QTest::newRow("no such disk") << "sdz" << ENOENT << QByteArray();
        QTest::newRow("not a disk name") << "../devices" << ENOENT << QByteArray();
        QTest::newRow("no disk at all") << "" << ENOENT << QByteArray();
    }

    void sysfsReadsEachKindOfSerial()
    {
        QFETCH(QString, disk);
        QFETCH(int, error);
        QFETCH(QByteArray, serial);
        const FakeSysfs &sys = *m_sys;
        QByteArray read = "junk";
        QCOMPARE(SysfsDeviceIdSource(sys.paths()).ReadDiskSerial(disk, &read), error);
        QCOMPARE(read, serial);
    }

    void sysfsFirstDiskStandsIn()
    {
        const FakeSysfs &sys = *m_sys;
        QCOMPARE(SysfsDeviceIdSource(sys.paths()).FirstDisk(), QStringLiteral("nvme0n1"));
    }

    void sysfsFollowsTheMountTable()
    {
        const FakeSysfs &sys = *m_sys;
        QTemporaryDir dir;
        const QString base = QFileInfo(dir.path()).canonicalFilePath();
        QVERIFY(QDir().mkpath(base + "/data/inner"));
        QVERIFY(QDir().mkpath(base + "/my disk"));
        FakeSysfs::write(sys.file("mountinfo"),
            "22 1 0:31 / / rw - btrfs /dev/nvme0n1p2 rw\n"
            "23 22 3253:0 / " +
                QFile::encodeName(base) +
                "/data rw - ext4 /dev/dm-0 rw\n"
                "24 22 3252:0 / " +
                QFile::encodeName(base) +
                "/my\\040disk rw - ext4 x rw\n"
                "25 22 0:40 / " +
                QFile::encodeName(base) + "/data/inner rw - overlay overlay rw\n");
        SysfsDeviceIdSource source(sys.paths());
        // The real device numbers of these folders are unknown to the fake sysfs, so only the
        // mount table can place them.
        QCOMPARE(source.DiskOfPath(base), QStringLiteral("nvme0n1"));
        QCOMPARE(source.DiskOfPath(base + "/data"), QStringLiteral("sda"));
        QCOMPARE(source.DiskOfPath(base + "/my disk"), QStringLiteral("vda"));
        QCOMPARE(source.DiskOfPath(base + "/data/inner"), QString());
        QCOMPARE(source.DiskOfPath(base + "/missing"), QString());
    }

    void sysfsFallsBackToTheMachineIdentity()
    {
        const FakeSysfs &sys = *m_sys;
        const QByteArray machineId = "3d1219c7c4c5404aaa1f6d2a48adfda4";
        FakeSysfs::write(sys.file("machine-id"), machineId + '\n');
        // The current folder sits on the loop device, which has no serial number.
        FakeSysfs::write(sys.file("mountinfo"), "22 1 0:31 / / rw - ext4 /dev/loop0 rw\n");
        SysfsDeviceIdSource source(sys.paths());

        QByteArray serial;
        QCOMPARE(source.ReadSerialNumber(&serial), 0);
        QCOMPARE(serial.size(), 32);
        QVERIFY(!serial.contains(machineId));
        const QByteArray again = serial;
        QCOMPARE(source.ReadSerialNumber(&serial), 0);
        QCOMPARE(serial, again);

        // Without a machine id the disk's own answer stands: no serial, no error.
        FakeSysfs::write(sys.file("machine-id"), "not-an-id\n");
        QCOMPARE(source.MachineIdentity(), QByteArray());
        QCOMPARE(source.ReadSerialNumber(&serial), 0);
        QVERIFY(serial.isEmpty());

        FakeSysfs::write(sys.file("machine-id"), QByteArray(32, '0'));
        QCOMPARE(source.MachineIdentity(), QByteArray());
    }

    void sysfsPrefersTheDiskSerial()
    {
        const FakeSysfs &sys = *m_sys;
        FakeSysfs::write(sys.file("machine-id"), "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
        FakeSysfs::write(sys.file("mountinfo"), "22 1 0:31 / / rw - btrfs /dev/nvme0n1p2 rw\n");
        QByteArray serial;
        QCOMPARE(SysfsDeviceIdSource(sys.paths()).ReadSerialNumber(&serial), 0);
        QCOMPARE(serial.trimmed(), QByteArray("S4EWNX0N123456"));
    }

    void sysfsWithoutAnyDiskGivesAnError()
    {
        QTemporaryDir empty;
        SysfsDeviceIdSource::Paths paths;
        paths.sysfs = empty.path();
        paths.mountInfo = empty.filePath("mountinfo");
        paths.machineId = empty.filePath("machine-id");
        QByteArray serial;
        QCOMPARE(SysfsDeviceIdSource(paths).ReadSerialNumber(&serial), ENOENT);
        QVERIFY(serial.isEmpty());
    }

private:
    std::unique_ptr<FakeSysfs> m_sys;
};

QTEST_GUILESS_MAIN(TestDeviceIdSysfs)
#include "tst_deviceidsysfs.moc"

/*
 * Runs the HID code against a headset made through /dev/uhid, so that reports travel through the
 * kernel and hidapi in both directions. The test creates the device, polls until its hidraw node
 * exists and the backend lists it, and only then starts the manager and feeds it audio device and
 * call events. What the manager writes is read back from the uhid descriptor, and what the test
 * writes there comes out as signals. Where no virtual device can be made, the test is skipped
 * rather than failed.
 */
#include <QtTest/QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <unistd.h>

#include "hidparser/testdescriptors.h"
#include "kshid/hidapibackend.h"
#include "kshid/hiddevicemanager.h"
#include "kshid/hidhotplug.h"
#include "support/capturinglogger.h"

using ks::hid::HidDeviceManager;

namespace {

constexpr quint16 VendorId = 0x1209;
constexpr quint16 ProductId = 0x0001;

/// A headset made by the kernel's user-space HID driver: what is written to it comes out
/// of /dev/uhid, and the reports the test sends come out of its hidraw node.
class VirtualHeadset
{
public:
    ~VirtualHeadset()
    {
        if (m_fd < 0)
            return;
        uhid_event event {};
        event.type = UHID_DESTROY;
        // A destructor has no way to report a failed write, and closing the descriptor follows
        // whatever the result.
        [[maybe_unused]] const ssize_t written = ::write(m_fd, &event, sizeof event);
        ::close(m_fd);
    }

    bool create(const QString &name, const QByteArray &descriptor, QString *error)
    {
        // Non-blocking mode lets outputs() drain the queue and return; a blocking read would hang
        // once no event is left.
        m_fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0) {
            *error = QStringLiteral("cannot open /dev/uhid: ") +
                QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        uhid_event event {};
        event.type = UHID_CREATE2;
        const QByteArray utf8 = name.toUtf8();
        // The last byte stays zero from the initialisation above, so the name is terminated even
        // when cut. A cut name would no longer match in hidrawNodeOf(), which compares the full
        // one.
        std::strncpy(reinterpret_cast<char *>(event.u.create2.name), utf8.constData(),
            sizeof event.u.create2.name - 1);
        std::memcpy(event.u.create2.rd_data, descriptor.constData(), size_t(descriptor.size()));
        event.u.create2.rd_size = quint16(descriptor.size());
        // hidapi lists USB devices only with a USB parent, which a virtual one lacks.
        event.u.create2.bus = BUS_BLUETOOTH;
        event.u.create2.vendor = VendorId;
        event.u.create2.product = ProductId;
        if (::write(m_fd, &event, sizeof event) != ssize_t(sizeof event)) {
            *error = QStringLiteral("the kernel refused the virtual headset: ") +
                QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // Success means the kernel took the request; the hidraw node may appear later, so the
        // caller has to poll for it.
        return true;
    }

    void sendInput(const QByteArray &report)
    {
        uhid_event event {};
        event.type = UHID_INPUT2;
        event.u.input2.size = quint16(report.size());
        std::memcpy(event.u.input2.data, report.constData(), size_t(report.size()));
        QCOMPARE(::write(m_fd, &event, sizeof event), ssize_t(sizeof event));
    }

    /// Every output report written to the headset so far, in hex.
    QStringList outputs()
    {
        uhid_event event {};
        // Each read takes one event off the queue. Other kinds, such as start and open notices,
        // are consumed and dropped, and the loop ends when the read fails on an empty queue.
        while (::read(m_fd, &event, sizeof event) == ssize_t(sizeof event)) {
            if (event.type == UHID_OUTPUT) {
                // The two bytes 0x00 0x24 are stored as "0024".
                m_outputs.append(QString::fromLatin1(QByteArray(
                    reinterpret_cast<const char *>(event.u.output.data), event.u.output.size)
                                                         .toHex()));
            }
        }
        return m_outputs;
    }

private:
    int m_fd = -1;
    // Kept between calls, because an event can be read only once while the polling checks compare
    // the whole history again and again.
    QStringList m_outputs;
};

/// The hidraw node the kernel made for a HID device name, or empty.
QString hidrawNodeOf(const QString &name)
{
    const QDir dir(QStringLiteral("/sys/class/hidraw"));
    for (const QString &node : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile uevent(dir.filePath(node + QStringLiteral("/device/uevent")));
        // The closing newline makes the name match to its end: "KS Test Headset 12" does not find
        // the node of "KS Test Headset 123".
        if (uevent.open(QIODevice::ReadOnly) &&
            uevent.readAll().contains("HID_NAME=" + name.toUtf8() + '\n'))
            return QStringLiteral("/dev/") + node;
    }
    return {};
}

} // namespace

class TestUhid : public QObject
{
    Q_OBJECT

private slots:
    void systemInterfaces()
    {
        hid::HidApiBackend backend;
        QVERIFY(!backend.open(QStringLiteral("/dev/hidraw-missing")));
        // An empty list passes too, so the test needs no HID hardware.
        for (const hid::HidInterfaceInfo &info : backend.enumerate())
            QVERIFY(!info.path.isEmpty());
    }

    void virtualHeadsetEndToEnd()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/uhid")))
            QSKIP("this machine offers no /dev/uhid (no uhid kernel module, or it is not "
                  "passed into the container), so no virtual headset can be made");
        // The process id keeps the name apart from devices of other runs going on at the same
        // time.
        const QString name =
            QStringLiteral("KS Test Headset %1").arg(QCoreApplication::applicationPid());
        // Declared before the backend and the manager, so it is destroyed after them, also when a
        // failed check leaves the function early.
        VirtualHeadset virtualHeadset;
        QString error;
        if (!virtualHeadset.create(name, kstest::descriptors::telephonyHeadset(), &error))
            QSKIP(qPrintable(error));
        QString node;
        // The assignment is part of the polled expression, so node holds the path found by the
        // last attempt.
        QTRY_VERIFY_WITH_TIMEOUT(!(node = hidrawNodeOf(name)).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(node), 10000);

        kstest::CapturingLogger logger;
        auto backend = std::make_shared<hid::HidApiBackend>();
        const auto listed = [&] {
            const QList<hid::HidInterfaceInfo> interfaces = backend->enumerate();
            return std::any_of(
                interfaces.cbegin(), interfaces.cend(), [&](const hid::HidInterfaceInfo &info) {
                    return info.productString == name && info.path == node &&
                        info.usagePage == 0x0B;
                });
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 10000);

        auto manager = std::make_unique<HidDeviceManager>(
            backend, [] { return QString(); }, std::make_unique<hid::HidHotplug>(true));
        // The vid and pid strings repeat VendorId and ProductId and must change together with
        // them.
        manager->InitHidDevices(QStringLiteral(
            R"({"configurations": {"Standart": {}}, "devices": [{"vid": "0x1209", "pid": "0x0001", "configuration": "Standart"}]})"));
        // The spies have to be attached before the audio device changes, as deviceShow is expected
        // by the time that call returns.
        QSignalSpy shown(manager.get(), &HidDeviceManager::deviceShow);
        QSignalSpy states(manager.get(), &HidDeviceManager::deviceStateEntered);
        QSignalSpy clicks(manager.get(), &HidDeviceManager::click);
        QSignalSpy rejects(manager.get(), &HidDeviceManager::clickReject);

        manager->onActiveAudioDeviceChanged(QStringLiteral("Headset Microphone (%1)").arg(name));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toString(), name);
        QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(virtualHeadset.outputs(), QStringList { "0000" }, 10000);

        manager->onCallIncome();
        QTRY_COMPARE_WITH_TIMEOUT(virtualHeadset.outputs(), QStringList({ "0000", "0024" }), 10000);
        QTRY_COMPARE(states.size(), 2);
        QCOMPARE(states.last().first().toString(), QStringLiteral("Incoming call"));

        // Hook Switch, then Drop: reports without an id byte, as the device declares none.
        virtualHeadset.sendInput(QByteArray::fromHex("01"));
        QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), 1, 10000);
        // 0x09 is 0x01 plus 0x08: the hook switch bit stays set and only the Drop bit is new, so
        // this report must give a reject.
        virtualHeadset.sendInput(QByteArray::fromHex("09"));
        QTRY_COMPARE_WITH_TIMEOUT(rejects.size(), 1, 10000);

        // The manager goes while the headset still exists, so the reader thread has to end by
        // request and not because its device vanished.
        manager.reset();
        QTRY_COMPARE_WITH_TIMEOUT(
            logger.find(QStringLiteral("hid::ReaderThread::~ReaderThread")).size(), 1, 10000);
    }
};

QTEST_GUILESS_MAIN(TestUhid)
#include "tst_uhid.moc"

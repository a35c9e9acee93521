/*
 * Runs a HidDevice against fake HID interfaces and compares, in order, the lines its signals leave
 * behind. A test offers an audio device name or reports an interface as added or removed; the
 * device picks an interface, and a reader thread opens it, sets its lights and reports its
 * buttons. Lines emitted inside the call itself are compared at once, while those that start on
 * the reader thread are waited for with the QTRY macros. At its end the rig waits until the reader
 * threads it started are gone.
 */
#include <QtTest/QtTest>

#include "fakeheadset.h"
#include "fakehidbackend.h"
#include "hidmodels.h"
#include "hidparser/testdescriptors.h"
#include "kshid/hiddevice.h"
#include "support/capturinglogger.h"

using hid::HidDevice;
namespace descriptors = kstest::descriptors;
namespace models = kstest::models;

namespace {

const QString Product = QStringLiteral("Jabra EVOLVE 65");
const QString Microphone = QStringLiteral("Headset Microphone (Jabra EVOLVE 65)");
const QString ConsumerPath = QStringLiteral("/dev/hidraw1");
const QString HeadsetPath = QStringLiteral("/dev/hidraw2");
const QString SecondPath = QStringLiteral("/dev/hidraw3");

/// A device over fake interfaces: a headset's consumer-control interface, its telephony
/// interface and a second telephony interface of the same name. What the device reports
/// arrives as lines: "show: <product>", "hide", "click", "state: <name>".
class DeviceRig
{
public:
    // The lambda reads preferred at the time of the call, so a test can set the default capture
    // device after the rig is built.
    DeviceRig()
        : headset(std::make_shared<kstest::FakeHeadset>(descriptors::telephonyHeadset()))
        , second(std::make_shared<kstest::FakeHeadset>(descriptors::telephonyHeadset()))
        , backend(std::make_shared<kstest::FakeHidBackend>())
        , device(std::make_unique<HidDevice>(backend, [this] { return preferred; }))
    {
        const auto [vid, pid] = models::Standart;
        // The first two paths lead to the same fake headset, so its writes cannot tell which of
        // them was opened; the logged page and usage can.
        backend->addInterface(
            kstest::interfaceInfo(ConsumerPath, vid, pid, Product, 0x0C, 0x01), headset);
        backend->addInterface(kstest::interfaceInfo(HeadsetPath, vid, pid, Product), headset);
        backend->addInterface(kstest::interfaceInfo(SecondPath, vid, pid, Product), second);
        QObject::connect(device.get(), &HidDevice::show, &m_receiver,
            [this](const QString &product) { events.append("show: " + product); });
        QObject::connect(device.get(), &HidDevice::hide, &m_receiver,
            [this] { events.append(QStringLiteral("hide")); });
        QObject::connect(device.get(), &HidDevice::stateChanged, &m_receiver,
            [this](const QString &state) { events.append("state: " + state); });
        QObject::connect(device.get(), &HidDevice::click, &m_receiver, [this] {
            events.append(QStringLiteral("click"));
            // With m_receiver as context object the slot runs on the thread that owns it, the
            // test's, whichever thread emitted the signal.
            clickThreads.append(QThread::currentThread());
        });
    }
    ~DeviceRig()
    {
        // Reset by hand, before the members go, so that the last hide still reaches events and the
        // logger is there for the count below.
        device.reset();
        // Every reader thread that was started ends and deletes itself.
        QTRY_COMPARE(logger.find(QStringLiteral("hid::ReaderThread::~ReaderThread")).size(),
            logger.find(QStringLiteral("HID DEVICE Hid reader thread started")).size());
    }

    // Declared first and therefore destroyed last, so it still takes what the other members log on
    // their way out.
    kstest::CapturingLogger logger;
    std::shared_ptr<kstest::FakeHeadset> headset;
    std::shared_ptr<kstest::FakeHeadset> second;
    std::shared_ptr<kstest::FakeHidBackend> backend;
    QString preferred;
    std::unique_ptr<HidDevice> device;
    QStringList events;
    QList<QThread *> clickThreads;

private:
    QObject m_receiver;
};

// The leading hide belongs to offering a device at all: it comes even when nothing was shown
// before, and stands alone when no headset matches.
const QStringList Served { QStringLiteral("hide"), QStringLiteral("show: Jabra EVOLVE 65"),
    QStringLiteral("state: Initial") };

} // namespace

class TestDevice : public QObject
{
    Q_OBJECT

private slots:
    void parentDeviceNames_data()
    {
        QTest::addColumn<QString>("audioName");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("expected");

        QTest::newRow("in parentheses") << Microphone << QString() << Product;
        // The leading "2- " is dropped along with the text outside the parentheses.
        QTest::newRow("numbered") << "Microphone (2- Plantronics C320-M)" << QString()
                                  << "Plantronics C320-M";
        QTest::newRow("no parentheses")
            << "Jabra EVOLVE 65 Mono" << QString() << "Jabra EVOLVE 65 Mono";
        QTest::newRow("not at the end") << "Mic (USB) front" << QString() << "Mic (USB) front";
        // The mapper's name is matched without regard to case and replaced by the preferred
        // device, whose name is then cut in the same way: parentheses, "3- " and trailing space
        // all go.
        QTest::newRow("wave mapper") << "wave MAPPER"
                                     << "Microphone (3- Jabra Link 360 )"
                                     << "Jabra Link 360";
        // With nothing preferred the parent name is empty, not "Wave mapper" itself.
        QTest::newRow("wave mapper unresolved") << "Wave mapper" << QString() << QString();
    }

    void parentDeviceNames()
    {
        QFETCH(QString, audioName);
        QFETCH(QString, preferred);
        QFETCH(QString, expected);
        DeviceRig rig;
        rig.preferred = preferred;
        QCOMPARE(rig.device->getParentDeviceName(audioName), expected);
        QVERIFY(rig.logger.contains(QStringLiteral("HID DEVICE Parent device is ") + expected));
    }

    void choosesTheTelephonyInterface()
    {
        DeviceRig rig;
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QCOMPARE(rig.device->audioDevice(), Microphone);
        QTRY_COMPARE(rig.events, Served);
        // The consumer-control interface is passed over, the first telephony one taken.
        QCOMPARE(rig.headset->writes(), QList<QByteArray> { QByteArray(2, '\0') });
        QVERIFY(rig.second->writes().isEmpty());
        // One open in all: interfaces are told apart by their listed page and usage, not by
        // opening each in turn.
        QCOMPARE(rig.backend->openCount(), 1);
        // The log prints decimal numbers: 2830 is 0x0B0E, 781 is 0x030D and page 11 is 0x0B.
        QVERIFY(rig.logger.contains(
            QStringLiteral("HID DEVICE Get codes for device (2830, 781): 11 5 11 8 explicit: 1")));
        QVERIFY(rig.logger.contains(QStringLiteral(
            "HID DEVICE Device found vid, pid, hid page, hid usage: 2830, 781, 11, 5")));
    }

    void soundServerNamesFindTheirHeadset_data()
    {
        QTest::addColumn<QString>("audioName");
        QTest::addColumn<bool>("found");

        QTest::newRow("profile after the name") << "Jabra EVOLVE 65 Mono" << true;
        // "Jabra EVOLVE 65" is a prefix of this name too, but a digit follows it where the row
        // above has a space.
        QTest::newRow("longer product") << "Jabra EVOLVE 650 Mono" << false;
        QTest::newRow("exact") << Product << true;
    }

    void soundServerNamesFindTheirHeadset()
    {
        QFETCH(QString, audioName);
        QFETCH(bool, found);
        DeviceRig rig;
        QCOMPARE(rig.device->setAudioDevice(audioName), found);
        if (found)
            QTRY_COMPARE(rig.events, Served);
        else
            QCOMPARE(rig.events, QStringList { "hide" });
    }

    void modelsOutsideTheTableAreNotChosen()
    {
        DeviceRig rig;
        rig.backend->addInterface(kstest::interfaceInfo(QStringLiteral("/dev/hidraw9"), 0x1234,
                                      0x0001, QStringLiteral("Generic Headset")),
            rig.headset);
        // The product name matches, so it is the lack of a table row for 0x1234 and 0x0001 that
        // rejects the headset, before anything is opened.
        QVERIFY(!rig.device->setAudioDevice(QStringLiteral("Microphone (Generic Headset)")));
        QCOMPARE(rig.events, QStringList { "hide" });
        QVERIFY(rig.device->audioDevice().isEmpty());
        QCOMPARE(rig.backend->openCount(), 0);
        QVERIFY(rig.logger.contains(QStringLiteral("HID DEVICE findDevice 0")));
    }

    void relaysCallStateAndButtons()
    {
        DeviceRig rig;
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QTRY_COMPARE(rig.events, Served);
        rig.device->onCallIncome();
        QTRY_COMPARE(rig.events.last(), QStringLiteral("state: Incoming call"));
        // The ringing lights are bits 0x20 and 0x04. They are written before the state is
        // reported, so this needs no wait.
        QCOMPARE(rig.headset->writes().last().toHex(), QByteArray("0024"));
        rig.headset->push(QByteArray::fromHex("01"));
        QTRY_COMPARE(rig.events.last(), QStringLiteral("click"));
        QCOMPARE(rig.clickThreads, QList<QThread *> { QThread::currentThread() });
    }

    void switchingToAnotherAudioDevice()
    {
        DeviceRig rig;
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QTRY_COMPARE(rig.events, Served);
        QVERIFY(!rig.device->setAudioDevice(QStringLiteral("Microphone (Realtek Audio)")));
        // The hide is emitted inside setAudioDevice and can be compared at once; the connection
        // closes on the reader's side, hence the wait below.
        QCOMPARE(rig.events, Served + QStringList { "hide" });
        QVERIFY(rig.device->audioDevice().isEmpty());
        QTRY_COMPARE(rig.headset->openConnections(), 0);
    }

    void failedOpenIsRetriedWhenPluggedIn()
    {
        DeviceRig rig;
        rig.backend->setOpenFails(true);
        // True means only that a matching interface was found. The open fails later, and shows as
        // the second hide.
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QTRY_COMPARE(rig.events, QStringList({ "hide", "show: Jabra EVOLVE 65", "hide" }));
        QCOMPARE(rig.device->audioDevice(), Microphone);

        rig.backend->setOpenFails(false);
        rig.device->onInterfaceAdded(HeadsetPath);
        // Five lines: the three from before, then show and state. Plugging in adds no hide, as the
        // failed open already gave one.
        QTRY_COMPARE(rig.events, QStringList({ "hide", "show: Jabra EVOLVE 65" }) + Served);
    }

    void headsetPluggedInLater()
    {
        DeviceRig rig;
        rig.backend->removeInterface(ConsumerPath);
        rig.backend->removeInterface(HeadsetPath);
        rig.backend->removeInterface(SecondPath);
        QVERIFY(!rig.device->setAudioDevice(Microphone));
        // A notice for a path that the backend does not list changes nothing.
        rig.device->onInterfaceAdded(QStringLiteral("/dev/hidraw7"));
        QCOMPARE(rig.events, QStringList { "hide" });

        const auto [vid, pid] = models::Standart;
        rig.backend->addInterface(
            kstest::interfaceInfo(HeadsetPath, vid, pid, Product), rig.headset);
        // The name offered while nothing matched has been kept, so this notice alone is enough to
        // serve the headset.
        rig.device->onInterfaceAdded(HeadsetPath);
        QTRY_COMPARE(rig.events, Served);
        QCOMPARE(rig.device->audioDevice(), Microphone);
    }

    void headsetUnpluggedAndBack()
    {
        DeviceRig rig;
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QTRY_COMPARE(rig.events, Served);
        // Only the interface in use counts; the headset's other one can go without a hide.
        rig.device->onInterfaceRemoved(ConsumerPath);
        QCOMPARE(rig.events, Served);

        rig.backend->removeInterface(HeadsetPath);
        rig.device->onInterfaceRemoved(HeadsetPath);
        // The second headset is still listed under the same product, yet losing the first brings
        // only the hide and no switch to the other.
        QCOMPARE(rig.events, Served + QStringList { "hide" });
        QTRY_COMPARE(rig.headset->openConnections(), 0);

        const auto [vid, pid] = models::Standart;
        rig.backend->addInterface(
            kstest::interfaceInfo(HeadsetPath, vid, pid, Product), rig.headset);
        rig.device->onInterfaceAdded(HeadsetPath);
        // mid(1) drops the leading hide, because coming back emits just show and state.
        QTRY_COMPARE(rig.events, Served + QStringList { "hide" } + Served.mid(1));
    }

    void offeringAnUnpluggedHeadset()
    {
        DeviceRig rig;
        rig.backend->removeInterface(HeadsetPath);
        rig.backend->removeInterface(SecondPath);
        // The consumer-control interface is still listed with the right name and ids, but it
        // cannot stand in for the telephony one.
        QVERIFY(!rig.device->setAudioDevice(Microphone));
        QCOMPARE(rig.events, QStringList { "hide" });
    }

    void waveMapperTakesTheDefaultCaptureDevice()
    {
        DeviceRig rig;
        rig.preferred = Microphone;
        QVERIFY(rig.device->setAudioDevice(QStringLiteral("WAVE mapper")));
        QTRY_COMPARE(rig.events, Served);

        DeviceRig unresolved;
        QVERIFY(!unresolved.device->setAudioDevice(QStringLiteral("Wave mapper")));
        QCOMPARE(unresolved.events, QStringList { "hide" });
    }

    void destroyingTheDeviceHidesTheHeadset()
    {
        DeviceRig rig;
        QVERIFY(rig.device->setAudioDevice(Microphone));
        QTRY_COMPARE(rig.events, Served);
        rig.device.reset();
        // The hide is there as soon as reset returns, so it is emitted during destruction and not
        // by a later event.
        QCOMPARE(rig.events, Served + QStringList { "hide" });
        QTRY_COMPARE(rig.headset->openConnections(), 0);
    }
};

// Provides a QCoreApplication without a GUI, which the queued signals and QTRY waits depend on.
// The moc output is included after it because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"

/*
 * Drives a HidDeviceManager from outside: audio device changes, call states and hot-plug notices
 * go in, and show, hide, state and button signals come out as lines in order. The same manager
 * also keeps a list of device names for each numeric type, which is tested on its own without any
 * headset being served. The rig hands it a fake backend and a watcher whose signals the test emits
 * itself. The last test leaves the rig aside and uses the process-wide instance, which it must
 * destroy again.
 */
#include <QtTest/QtTest>

#include "fakeheadset.h"
#include "fakehidbackend.h"
#include "hidmodels.h"
#include "hidparser/testdescriptors.h"
#include "kshid/hiddevicemanager.h"
#include "kshid/hidhotplug.h"
#include "support/capturinglogger.h"

using ks::hid::HidDeviceManager;
namespace descriptors = kstest::descriptors;
namespace models = kstest::models;

namespace {

const QString Product = QStringLiteral("Jabra EVOLVE 65");
const QString Microphone = QStringLiteral("Headset Microphone (Jabra EVOLVE 65)");
const QString HeadsetPath = QStringLiteral("/dev/hidraw2");

/// A manager over one fake headset; hot-plug notices are emitted by the test.
class ManagerRig
{
public:
    ManagerRig()
        : headset(std::make_shared<kstest::FakeHeadset>(descriptors::telephonyHeadset()))
        , backend(std::make_shared<kstest::FakeHidBackend>())
    {
        const auto [vid, pid] = models::Standart;
        backend->addInterface(kstest::interfaceInfo(HeadsetPath, vid, pid, Product), headset);
        auto watcher = std::make_unique<hid::HidHotplug>(false);
        // Taken before the move. The manager owns the watcher afterwards, so this pointer is valid
        // only as long as the manager lives.
        hotplug = watcher.get();
        manager = std::make_unique<HidDeviceManager>(
            backend, [] { return QString(); }, std::move(watcher));
        // Makes a slot that records a fixed line and the thread it ran on. The line is captured by
        // value because the slot outlives this call.
        const auto note = [this](const QString &line) {
            return [this, line] {
                events.append(line);
                threads.append(QThread::currentThread());
            };
        };
        // Show and state carry a text of their own, so they use separate slots and leave no entry
        // in threads.
        QObject::connect(manager.get(), &HidDeviceManager::deviceShow, &m_receiver,
            [this](const QString &product) { events.append("show: " + product); });
        QObject::connect(manager.get(), &HidDeviceManager::deviceHide, &m_receiver,
            note(QStringLiteral("hide")));
        QObject::connect(manager.get(), &HidDeviceManager::deviceStateEntered, &m_receiver,
            [this](const QString &state) { events.append("state: " + state); });
        QObject::connect(
            manager.get(), &HidDeviceManager::click, &m_receiver, note(QStringLiteral("click")));
        QObject::connect(
            manager.get(), &HidDeviceManager::clickMute, &m_receiver, note(QStringLiteral("mute")));
        QObject::connect(manager.get(), &HidDeviceManager::clickReject, &m_receiver,
            note(QStringLiteral("reject")));
    }
    ~ManagerRig()
    {
        // The manager goes first, while events and the receiver can still take its last hide; the
        // logger then has to show as many ended reader threads as started ones.
        manager.reset();
        QTRY_COMPARE(logger.find(QStringLiteral("hid::ReaderThread::~ReaderThread")).size(),
            logger.find(QStringLiteral("HID DEVICE Hid reader thread started")).size());
    }

    kstest::CapturingLogger logger;
    std::shared_ptr<kstest::FakeHeadset> headset;
    std::shared_ptr<kstest::FakeHidBackend> backend;
    hid::HidHotplug *hotplug = nullptr;
    std::unique_ptr<HidDeviceManager> manager;
    QStringList events;
    QList<QThread *> threads;

private:
    QObject m_receiver;
};

const QStringList Served { QStringLiteral("hide"), QStringLiteral("show: Jabra EVOLVE 65"),
    QStringLiteral("state: Initial") };

} // namespace

class TestManager : public QObject
{
    Q_OBJECT

private slots:
    void deviceLists()
    {
        ManagerRig rig;
        HidDeviceManager &m = *rig.manager;
        const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
        m.AddDevice(1, a);
        m.AddDevice(1, b);
        // Adding a listed name moves it to the end: A, B becomes B, A, which makes B the top.
        m.AddDevice(1, a);
        QCOMPARE(m.GetTopDevice(1), b);
        m.SetTopDevice(1, a);
        QCOMPARE(m.GetTopDevice(1), a);
        QVERIFY(m.RemoveDevice(1, a));
        QCOMPARE(m.GetTopDevice(1), b);
        // A name that is not listed yet is added by this, even for a type that had no list.
        m.SetTopDevice(2, c);
        QCOMPARE(m.GetTopDevice(2), c);

        // A name listed under two types leaves the first only.
        m.AddDevice(1, c);
        QCOMPARE(m.RemoveDevice(c), 1);
        QCOMPARE(m.GetTopDevice(2), c);
        QCOMPARE(m.RemoveDevice(c), 2);
        QCOMPARE(m.RemoveDevice(c), -1);
        QVERIFY(!m.RemoveDevice(5, a));
        // Names are compared with regard to case, so "a" does not find "A", and -1 means that no
        // type lists the name.
        QCOMPARE(m.RemoveDevice(QStringLiteral("a")), -1);
        QVERIFY(m.GetTopDevice(7).isEmpty());
        QVERIFY(m.GetTopDevice(5).isEmpty());

        // Duplicates are kept; adding removes only the first of them.
        m.SetDeviceList(1, { a, a, b });
        // A, A, B loses its first A and gains one at the end, giving A, B, A; removing an A then
        // leaves B on top.
        m.AddDevice(1, a);
        QCOMPARE(m.GetTopDevice(1), a);
        QVERIFY(m.RemoveDevice(1, a));
        QCOMPARE(m.GetTopDevice(1), b);
        QVERIFY(rig.logger.contains(QStringLiteral("HID MANAGER Add device A type is 1")));
        QVERIFY(rig.logger.contains(QStringLiteral("HID MANAGER Set devices list  type is 1")));
        QVERIFY(rig.logger.contains(QStringLiteral("HID MANAGER Set top device C type is 2")));
    }

    void headsetFollowsTheActiveAudioDevice()
    {
        ManagerRig rig;
        rig.manager->onActiveAudioDeviceChanged(Microphone);
        QTRY_COMPARE(rig.events, Served);
        // The same name again changes nothing but is still logged.
        rig.manager->onActiveAudioDeviceChanged(Microphone);
        // Compared at once, because an offer that was handled anew would emit its hide inside the
        // call.
        QCOMPARE(rig.events, Served);
        QCOMPARE(
            rig.logger
                .find(QStringLiteral("HID MANAGER Active audio device changed to ") + Microphone)
                .size(),
            2);

        rig.manager->onCallIncome();
        QTRY_COMPARE(rig.events.last(), QStringLiteral("state: Incoming call"));
        rig.manager->onCallUnmuted();
        QTRY_COMPARE(rig.events.last(), QStringLiteral("state: Talk"));
        // mid(1) skips the idle report from the start. From 0x24 to 0x21 the ringing bit 0x04 goes
        // out and the talk bit 0x01 comes on, while 0x20 stays for the whole call.
        QCOMPARE(rig.headset->writes().mid(1),
            QList<QByteArray>({ QByteArray::fromHex("0024"), QByteArray::fromHex("0021") }));

        rig.headset->push(QByteArray::fromHex("01"));
        QTRY_COMPARE(rig.events.last(), QStringLiteral("click"));
        // Earlier buttons stay held, so each report adds one bit: 0x11 is the hook with mute 0x10,
        // and 0x19 adds drop 0x08. The 300 sets the report apart from the previous burst.
        rig.headset->push(QByteArray::fromHex("11"), 300);
        QTRY_COMPARE(rig.events.last(), QStringLiteral("mute"));
        rig.headset->push(QByteArray::fromHex("19"), 300);
        QTRY_COMPARE(rig.events.last(), QStringLiteral("reject"));
        // Buttons are read on the reader's thread but must be reported on the manager's. as_const
        // keeps the loop from detaching the shared list.
        for (QThread *thread : std::as_const(rig.threads))
            QCOMPARE(thread, QThread::currentThread());

        rig.manager->onActiveAudioDeviceChanged(QStringLiteral("Microphone (Realtek Audio)"));
        QCOMPARE(rig.events.last(), QStringLiteral("hide"));
    }

    void hotPlugReachesTheHeadset()
    {
        ManagerRig rig;
        rig.backend->setOpenFails(true);
        rig.manager->onActiveAudioDeviceChanged(Microphone);
        QTRY_COMPARE(rig.events, QStringList({ "hide", "show: Jabra EVOLVE 65", "hide" }));
        // Offering the same device again does not retry; plugging the headset in does.
        rig.backend->setOpenFails(false);
        rig.manager->onActiveAudioDeviceChanged(Microphone);
        QCOMPARE(rig.events.size(), 3);
        // Emitted in the watcher's place, which Qt allows since signals are public functions.
        Q_EMIT rig.hotplug->interfaceAdded(HeadsetPath);
        QTRY_COMPARE(rig.events, QStringList({ "hide", "show: Jabra EVOLVE 65" }) + Served);

        Q_EMIT rig.hotplug->interfaceRemoved(HeadsetPath);
        // The backend still lists the interface here: the notice alone brings the hide, and does
        // so within the emit.
        QCOMPARE(rig.events.last(), QStringLiteral("hide"));
        QTRY_COMPARE(rig.headset->openConnections(), 0);
    }

    void destroyingTheManagerHidesTheHeadset()
    {
        ManagerRig rig;
        rig.manager->onActiveAudioDeviceChanged(Microphone);
        QTRY_COMPARE(rig.events, Served);
        rig.manager.reset();
        // This hide passes through the manager's own signal, so the manager has to let go of the
        // headset while it can still emit.
        QCOMPARE(rig.events, Served + QStringList { "hide" });
        QTRY_COMPARE(rig.headset->openConnections(), 0);
    }

    void processWideInstance()
    {
        HidDeviceManager &instance = HidDeviceManager::Instance();
        QCOMPARE(HidDeviceManager::GetInstance(), &instance);
        // Without a parent no other QObject deletes the instance, which leaves its end to
        // Destroy().
        QCOMPARE(instance.parent(), nullptr);
        instance.AddDevice(1, QStringLiteral("A"));
        QCOMPARE(HidDeviceManager::GetInstance()->GetTopDevice(1), QStringLiteral("A"));
        // The singleton part answers a type query by its name.
        void *part = instance.qt_metacast("common::CSingleton<HidDeviceManager>");
        // The inner cast selects the singleton base, whose address may differ from that of the
        // whole object, so comparing with the plain instance address could fail.
        QCOMPARE(part,
            static_cast<void *>(static_cast<common::CSingleton<HidDeviceManager> *>(&instance)));

        QSignalSpy hidden(&instance, &HidDeviceManager::deviceHide);
        // The instance reference dangles from here on; only the spy, an object of its own, is read
        // afterwards. It counts one hide although no headset was shown.
        HidDeviceManager::Destroy();
        QCOMPARE(hidden.size(), 1);
        // A later call makes a new one, with empty lists.
        QVERIFY(HidDeviceManager::GetInstance()->GetTopDevice(1).isEmpty());
        // Removes the instance made by the call just above, so that none is left when the
        // application object goes.
        HidDeviceManager::Destroy();
    }
};

// Runs the tests under a QCoreApplication, whose event loop the signals from the reader thread
// need to arrive.
QTEST_GUILESS_MAIN(TestManager)
#include "tst_manager.moc"

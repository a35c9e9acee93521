/*
 * Checks CDeviceManager against a fake phone engine: list order, lookups by name, notices about
 * attached and removed devices, and the guard against endless refreshes. All tests but the last
 * build their own Fixture, change the fake engine's devices or emit its signals, then read the
 * outcome from the manager, signal spies, recorded notices or the engine's call counters. Type 1
 * means an input and type 2 an output throughout. Tests address devices by the index they got when
 * the fixture added them, so the order of those calls matters.
 */
#include <QtTest/QtTest>

#include "fakeengine.h"
#include "libks/settings/devicemanager.h"
#include "libks/settings/devicenotices.h"

using namespace ks::settings;
using fakeengine::FakeDeviceManager;
using fakeengine::FakePhone;

namespace audiodevicestest {

// Keeps the warning texts in order, so a test can compare the whole list and so also catch a
// surplus notice.
class RecordingNotices final : public IDeviceNotices
{
public:
    QStringList shown;
    int hidden = 0;
    void ShowWarning(const QString &text) override { shown.append(text); }
    void HideAll() override { ++hidden; }
};

// The manager holds a pointer to the notices and a callback into this object, so it is declared
// last and destroyed first, and a fixture must not be copied or moved.
struct Fixture
{
    QSharedPointer<FakePhone> phone = QSharedPointer<FakePhone>::create();
    RecordingNotices notices;
    bool autoConnect = true;
    std::unique_ptr<CDeviceManager> manager;

    Fixture()
    {
        // Resulting indices: outputs 0 Speakers, 1 Default, 2 Headset; inputs 0 Microphone, 1
        // Default. The default is added after another device on purpose, so that a list starting
        // with it proves reordering.
        FakeDeviceManager &audio = *phone->audio;
        audio.Add(2, QStringLiteral("Speakers"));
        audio.Add(2, QStringLiteral("Default"), true);
        audio.Add(2, QStringLiteral("Headset (Hands-Free AG Audio)"));
        audio.Add(1, QStringLiteral("Microphone"));
        audio.Add(1, QStringLiteral("Default"), true);
        CDeviceManager::Services services;
        // Only a weak reference is handed over here; the fixture's own pointer is what keeps the
        // phone alive.
        services.core = utils::CCoreAccessor(phone.toWeakRef());
        services.notices = &notices;
        // Reads the member at each call, so a test can switch the setting after the manager has
        // been built.
        services.autoConnectDevice = [this] { return autoConnect; };
        manager = std::make_unique<CDeviceManager>(services);
        manager->Initialize();
    }
    QStringList names(int type) const
    {
        QStringList result;
        for (const auto &device : manager->GetAudioDeviceList(type))
            result.append(device->GetName());
        return result;
    }
};

} // namespace audiodevicestest

using audiodevicestest::Fixture;

class TestAudioDevices : public QObject
{
    Q_OBJECT

private slots:
    void listPutsTheDefaultFirst();
    void lookupsByName();
    void handsFreeIsNotCloned();
    void attachedDevicesAndTheAutoConnectSetting();
    void removedMicrophoneIsAnnouncedOnTheNextChoice();
    void choosingTheDeviceInUseCallsNoEngine();
    void failedSwitchShowsNoNotice();
    void refreshWithoutChangeDoesNotLoop();
    void helpers();
};

void TestAudioDevices::listPutsTheDefaultFirst()
{
    Fixture fixture;
    // Default was added second but is listed first; the other two keep their relative order.
    QCOMPARE(
        fixture.names(2), QStringList({ "Default", "Speakers", "Headset (Hands-Free AG Audio)" }));
    QCOMPARE(fixture.manager->GetDefaultAudioDevice(2)->GetName(), QStringLiteral("Default"));
}

void TestAudioDevices::lookupsByName()
{
    Fixture fixture;
    QCOMPARE(fixture.manager->GetAudioInputDeviceForName(QStringLiteral("Microphone"))->GetName(),
        QStringLiteral("Microphone"));
    // Names compare exactly: another case is not the device, so the default stands in.
    QCOMPARE(fixture.manager->GetAudioInputDeviceForName(QStringLiteral("microphone"))->GetName(),
        QStringLiteral("Default"));
    QCOMPARE(
        fixture.manager->GetAudioOutputDeviceForName(QStringLiteral("gone"))->IsDefault(), true);
    QVERIFY(!fixture.manager->GetAudioCodecForName(QStringLiteral("PCMA/8000/1")));
    fixture.phone->audio->codecNames = { QStringLiteral("PCMA/8000/1") };
    QVERIFY(fixture.manager->GetAudioCodecForName(QStringLiteral("PCMA/8000/1")));
}

void TestAudioDevices::handsFreeIsNotCloned()
{
    Fixture fixture;
    const auto &outputs = fixture.phone->audio->outputs;
    // The returned device is not checked; what counts is that the engine's clone counter for the
    // headset stays at 0, while Speakers below goes to 1.
    fixture.manager->GetAudioOutputDeviceCloneForName(
        QStringLiteral("Headset (Hands-Free AG Audio)"));
    QCOMPARE(outputs.at(2)->clones, 0);
    const auto clone =
        fixture.manager->GetAudioOutputDeviceCloneForName(QStringLiteral("Speakers"));
    QCOMPARE(clone->GetName(), QStringLiteral("Speakers"));
    QCOMPARE(outputs.at(0)->clones, 1);
}

void TestAudioDevices::attachedDevicesAndTheAutoConnectSetting()
{
    Fixture fixture;
    QSignalSpy changed(fixture.manager.get(), &CDeviceManager::audioDeviceListChanged);
    QSignalSpy attached(fixture.manager.get(), &CDeviceManager::audioDeviceAttached);
    auto &audio = *fixture.phone->audio;
    // Attaching the default device reports a changed list, but neither announces a device nor
    // shows a notice.
    emit audio.deviceAttached(FakeDeviceManager::Wrap(2, audio.outputs.at(1))); // the default
    QCOMPARE(changed.count(), 1);
    QCOMPARE(attached.count(), 0);
    QVERIFY(fixture.notices.shown.isEmpty());

    const auto usb = audio.Add(1, QStringLiteral("USB Mic"));
    emit audio.deviceAttached(FakeDeviceManager::Wrap(1, usb));
    QCOMPARE(attached.count(), 1);
    QCOMPARE(attached.first().at(0).toInt(), 1);
    QCOMPARE(attached.first().at(1).toString(), QStringLiteral("USB Mic"));
    // The word for the microphone at the end of the text follows from type 1.
    QCOMPARE(fixture.notices.shown,
        QStringList({ "Устройство USB Mic подключено и используется как микрофон" }));

    fixture.autoConnect = false;
    // With the setting off the same device is attached again, and both counts stay at the 1 left
    // by the first time.
    emit audio.deviceAttached(FakeDeviceManager::Wrap(1, usb));
    QCOMPARE(attached.count(), 1);
    QCOMPARE(fixture.notices.shown.size(), 1);
}

void TestAudioDevices::removedMicrophoneIsAnnouncedOnTheNextChoice()
{
    Fixture fixture;
    auto &audio = *fixture.phone->audio;
    // The microphone has to be chosen first, so that the removal below concerns the device in use.
    fixture.manager->SetAudioInputDevice(FakeDeviceManager::Wrap(1, audio.inputs.at(0)));
    QSignalSpy removed(fixture.manager.get(), &CDeviceManager::audioDeviceRemoved);
    emit audio.deviceRemoved(FakeDeviceManager::Wrap(1, audio.inputs.at(0)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(0).toInt(), 1);

    // The engine fell back to the default on its own: the person is still told.
    fixture.phone->input = FakeDeviceManager::Wrap(1, audio.inputs.at(1));
    fixture.manager->SetAudioInputDevice(FakeDeviceManager::Wrap(1, audio.inputs.at(1)));
    // The default device appears under a wording that names the platform, not as "Default", so
    // this expected text is bound to Linux.
    QCOMPARE(fixture.notices.shown,
        QStringList({ "Отключено устройство Microphone, текущее устройство: микрофон - "
                      "Устройство Linux по умолчанию" }));
    // The removal is announced once; a further choice adds no second notice.
    fixture.manager->SetAudioInputDevice(FakeDeviceManager::Wrap(1, audio.inputs.at(0)));
    QCOMPARE(fixture.notices.shown.size(), 1);
}

void TestAudioDevices::choosingTheDeviceInUseCallsNoEngine()
{
    Fixture fixture;
    auto &audio = *fixture.phone->audio;
    fixture.manager->SetAudioOutputDevice(FakeDeviceManager::Wrap(2, audio.outputs.at(0)));
    QCOMPARE(fixture.phone->outputSets, 1);
    // Choosing the same output again leaves the engine's counter at 1. The secondary output has a
    // counter of its own, which the next choice raises.
    fixture.manager->SetAudioOutputDevice(FakeDeviceManager::Wrap(2, audio.outputs.at(0)));
    QCOMPARE(fixture.phone->outputSets, 1);
    fixture.manager->SetSecondaryAudioOutputDevice(FakeDeviceManager::Wrap(2, audio.outputs.at(2)));
    QCOMPARE(fixture.phone->secondarySets, 1);
}

void TestAudioDevices::failedSwitchShowsNoNotice()
{
    Fixture fixture;
    auto &audio = *fixture.phone->audio;
    // The removal comes first because it is what gives a later choice something to announce, as in
    // the microphone test.
    emit audio.deviceRemoved(FakeDeviceManager::Wrap(2, audio.outputs.at(0)));
    // From here the fake engine refuses the switch, so its output stays null and the notice about
    // the new device must not appear.
    fixture.phone->deviceResult = 5;
    fixture.manager->SetAudioOutputDevice(FakeDeviceManager::Wrap(2, audio.outputs.at(2)));
    QVERIFY(fixture.notices.shown.isEmpty());
    QVERIFY(!fixture.phone->output);
}

void TestAudioDevices::refreshWithoutChangeDoesNotLoop()
{
    Fixture fixture;
    auto &audio = *fixture.phone->audio;
    // The fake engine now answers a rescan with a change notice of its own. A manager that took it
    // for a real change would rescan for ever.
    audio.echoOnRefresh = true;
    QSignalSpy refreshed(fixture.manager.get(), &CDeviceManager::deviceListRefreshed);
    QSignalSpy updated(fixture.manager.get(), &CDeviceManager::audioDeviceListUpdated);
    emit audio.deviceListChanged();
    // The signal only marks a refresh as pending; the work itself runs later from the event loop,
    // hence the waiting checks below.
    QVERIFY(fixture.manager->IsRefreshPending());
    QTRY_COMPARE(refreshed.count(), 1);
    QCOMPARE(updated.count(), 1);
    // The rescan's own notice has come back and been taken for what it is.
    QTRY_VERIFY(!fixture.manager->IsRefreshPending());
    // One more round of events gives a wrongly scheduled second refresh the chance to show itself
    // before the counter is compared with 1.
    QCoreApplication::processEvents();
    QVERIFY(!fixture.manager->IsRefreshPending());
    QCOMPARE(audio.refreshes, 1);

    // A real change afterwards is refreshed again.
    audio.Add(2, QStringLiteral("HDMI"));
    emit audio.deviceListChanged();
    QVERIFY(fixture.manager->IsRefreshPending());
    QTRY_COMPARE(refreshed.count(), 2);
}

void TestAudioDevices::helpers()
{
    auto info = fakeengine::DeviceInfoPtr::create();
    // One device record is renamed and wrapped again for each check, so the checks depend on the
    // order of these lines.
    info->name = QStringLiteral("null device");
    QVERIFY(IsNullDevice(FakeDeviceManager::Wrap(1, info)));
    QVERIFY(IsNullDevice({}));
    QCOMPARE(GetDeviceDisplayName({}), QStringLiteral("Нет"));
    // The additional closing bracket does not prevent the match, but the lower-case spelling below
    // does.
    info->name = QStringLiteral("BT (Hands-Free AG Audio))");
    QVERIFY(IsHandsFreeDevice(FakeDeviceManager::Wrap(2, info)));
    info->name = QStringLiteral("BT (hands-free ag audio)");
    QVERIFY(!IsHandsFreeDevice(FakeDeviceManager::Wrap(2, info)));
    // The type comes from the number given when wrapping, 2 or 1, and not from the name; a null
    // device gives 0.
    QCOMPARE(CDeviceManager::GetAudioDeviceType(FakeDeviceManager::Wrap(2, info)), 2);
    QCOMPARE(CDeviceManager::GetAudioDeviceType(FakeDeviceManager::Wrap(1, info)), 1);
    QCOMPARE(CDeviceManager::GetAudioDeviceType({}), 0);
}

QTEST_GUILESS_MAIN(TestAudioDevices)
#include "tst_audiodevices.moc"

#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "real/audio/deviceaudio.h"
#include "real/audio/soundselection.h"
#include "real/media/sounddevices.h"
#include "uafixture.h"
#include "useragent/callmanager/icallmanager.h"
#include "useragent/media/icodec.h"
#include "useragent/media/idevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"

namespace Real = KavroSIP::Real;

namespace {

constexpr int Input = 1;
constexpr int Output = 2;

/// The system's sound devices as a test lists them.
class FakeDevices final : public Real::ISoundDevices
{
public:
    std::vector<Real::SoundDevice> Inputs() override { return inputs; }
    std::vector<Real::SoundDevice> Outputs() override { return outputs; }

    std::vector<Real::SoundDevice> inputs;
    std::vector<Real::SoundDevice> outputs;
};

QStringList Names(const KUA::IDeviceList &devices)
{
    QStringList names;
    for (const KUA::IDevicePtr &device : devices)
        names << device->GetName();
    return names;
}

} // namespace

/// The adapter's device lists over the network back end are the system's sound devices
/// (on a machine without sound: only the pseudo-device of the system's defaults), the
/// devices chosen through the call manager are the ones the calls' sound uses, and the
/// codecs are the ones network calls speak.
class TestSoundDevices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheSystemsDevices();
    void choiceAndPlugAndPlay();
    void scriptedDevicesKeepTheSimulation();

private:
    bool StartCore();
    KUA::IDeviceManagerPtr AudioManager()
    {
        const KUA::IMediaAdapterPtr media = m_core->GetMediaAdapter();
        return media ? media->GetAudioDeviceManager() : KUA::IDeviceManagerPtr();
    }

    KUA::ICorePtr m_core;
};

void TestSoundDevices::init()
{
    uatest::Sim::Reset();
    Real::SoundSelection::Instance().Reset();
    QVERIFY(StartCore());
}

bool TestSoundDevices::StartCore()
{
    if (m_core)
        m_core->Shutdown();
    m_core = KUA::CoreCreateInstance();
    m_core->SetBackend(KUA::StackBackend::Network);
    m_core->SetSipPortRange(0, 0);
    return m_core->Initialize();
}

void TestSoundDevices::cleanup()
{
    m_core->Shutdown();
    m_core.reset();
    Real::SoundDevices::Replace(nullptr);
    Real::SoundSelection::Instance().Reset();
    KavroSIP::SetBackend(KavroSIP::Backend::Simulation);
    UA_VERIFY_NO_STACK_OBJECTS();
}

void TestSoundDevices::listsTheSystemsDevices()
{
    // Whatever this machine has (a CI machine: nothing), after the system's defaults.
    const KUA::IDeviceManagerPtr manager = AudioManager();
    QVERIFY(manager);
    QStringList inputs { QStringLiteral("Wave mapper") };
    for (const Real::SoundDevice &device : Real::DeviceAudio::Inputs())
        inputs << QString::fromStdString(device.name);
    QStringList outputs { QStringLiteral("Wave mapper") };
    for (const Real::SoundDevice &device : Real::DeviceAudio::Outputs())
        outputs << QString::fromStdString(device.name);
    QCOMPARE(Names(manager->GetDevices(Input)), inputs);
    QCOMPARE(Names(manager->GetDevices(Output)), outputs);

    // Nobody chose: the calls use the system's defaults.
    const KUA::IDevicePtr speaker = manager->GetDefaultDevice(Output);
    QVERIFY(speaker);
    QVERIFY(speaker->IsWaveMapper());
    QVERIFY(manager->GetDefaultDevice(Input)->IsWaveMapper());

    QStringList codecs;
    for (const KUA::ICodecPtr &codec : manager->GetCodecs(1))
        codecs << codec->GetName();
    QCOMPARE(codecs, (QStringList { "PCMU/8000/1", "PCMA/8000/1", "opus/48000/2" }));
    QVERIFY(manager->GetCodecs(0).isEmpty());
    // Video stays with the simulated media side.
    QVERIFY(m_core->GetMediaAdapter()->GetVideoDeviceManager());
}

void TestSoundDevices::choiceAndPlugAndPlay()
{
    FakeDevices devices;
    devices.inputs = { { "usb-in", "USB headset", false } };
    devices.outputs = { { "usb-out", "USB headset", false }, { "pci-out", "Speakers", true } };
    Real::SoundDevices::Replace(&devices);
    const KUA::IDeviceManagerPtr manager = AudioManager();
    QVERIFY(manager);
    const KUA::IDeviceList outputs = manager->GetDevices(Output);
    QCOMPARE(Names(outputs), (QStringList { "Wave mapper", "USB headset", "Speakers" }));

    // The call manager makes the chosen devices the ones calls use.
    const QSharedPointer<KUA::ICallManager> calls = m_core->CreateCallManager();
    QCOMPARE(calls->SetAudioOutputDevice(outputs.at(2)), 0);
    QCOMPARE(calls->SetAudioInputDevice(manager->GetDevices(Input).at(1)), 0);
    const Real::SoundSelection::Choice choice = Real::SoundSelection::Instance().Current();
    QCOMPARE(choice.output, std::string("pci-out"));
    QCOMPARE(choice.input, std::string("usb-in"));
    QCOMPARE(manager->GetDefaultDevice(Output)->GetName(), QStringLiteral("Speakers"));
    QCOMPARE(calls->SetSecondaryAudioOutputDevice(outputs.at(1)), 0);
    QCOMPARE(manager->GetSecondaryDevice(Output)->GetName(), QStringLiteral("USB headset"));

    // The headset is unplugged: the notice, then the differences on refresh.
    QSignalSpy changed(manager.data(), &KUA::IDeviceManager::deviceListChanged);
    QSignalSpy removed(manager.data(), &KUA::IDeviceManager::deviceRemoved);
    QSignalSpy attached(manager.data(), &KUA::IDeviceManager::deviceAttached);
    devices.inputs.clear();
    devices.outputs = { { "pci-out", "Speakers", true }, { "hdmi-out", "Monitor", false } };
    Real::SoundDevices::Changed();
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(removed.count(), 0);
    manager->Refresh();
    QCOMPARE(removed.count(), 2); // its input and its output
    QCOMPARE(
        removed.at(0).at(0).value<KUA::IDevicePtr>()->GetName(), QStringLiteral("USB headset"));
    QCOMPARE(attached.count(), 1);
    QCOMPARE(attached.at(0).at(0).value<KUA::IDevicePtr>()->GetName(), QStringLiteral("Monitor"));
    QVERIFY(!manager->GetSecondaryDevice(Output)); // the ringtone's device went
}

void TestSoundDevices::scriptedDevicesKeepTheSimulation()
{
    // A test that scripts the simulated devices keeps them over the network back end.
    uatest::Sim::SetDevices(uatest::Sim::Medium::Audio,
        { { "mic", "Desk microphone", true, false }, { "spk", "Desk speakers", false, true } });
    QVERIFY(StartCore());
    const KUA::IDeviceManagerPtr manager = AudioManager();
    QVERIFY(manager);
    QCOMPARE(Names(manager->GetDevices(Output)), QStringList { "Desk speakers" });
}

QTEST_GUILESS_MAIN(TestSoundDevices)
#include "tst_sounddevices.moc"

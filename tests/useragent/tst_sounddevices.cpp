#include <QtTest/QtTest>

#include <cmath>

#include <QtCore/QTemporaryDir>

#include "KavroSIP/audioio.h"
#include "KavroSIP/backend.h"
#include "KavroSIP/test.h"
#include "real/audio/deviceaudio.h"
#include "real/audio/soundselection.h"
#include "real/audio/wavfile.h"
#include "real/media/sounddevices.h"
#include "uafixture.h"
#include "useragent/callmanager/icallmanager.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"
#include "useragent/media/icodec.h"
#include "useragent/media/idevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/ipeekmeter.h"
#include "useragent/media/iplayer.h"
#include "useragent/media/itonegenerator.h"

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
    void soundsOnTheChosenDevicesThemselves();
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
    KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Network);
    m_core->SetSipPortRange(0, 0);
    return m_core->Initialize();
}

void TestSoundDevices::cleanup()
{
    m_core->Shutdown();
    m_core.reset();
    Real::SoundDevices::Replace(nullptr);
    Real::SoundSelection::Instance().Reset();
    KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Simulation);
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

void TestSoundDevices::soundsOnTheChosenDevicesThemselves()
{
    // No sound device here: the file device stands in, sounds on devices go to its third file.
    QTemporaryDir dir;
    const QString local = dir.filePath("local.wav");
    const QString ringFile = dir.filePath("ring.wav");
    QVERIFY(KavroSIP::SetAudioDevice(qPrintable("file:" + ringFile + ",," + local)));
    auto restore = qScopeGuard([] { KavroSIP::SetAudioDevice(""); });
    std::vector<int16_t> ring(1000);
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = int16_t((i * 7919) % 16000) - 8000;
    Real::WavWriter writer(ringFile.toStdString(), 8000);
    writer.Write(ring.data(), ring.size());
    QVERIFY(writer.Finish());

    // The ringtone plays, repeated, on the secondary output the call manager chose.
    const KUA::IDeviceManagerPtr manager = AudioManager();
    QVERIFY(manager);
    const QSharedPointer<KUA::ICallManager> calls = m_core->CreateCallManager();
    QCOMPARE(calls->SetSecondaryAudioOutputDevice(manager->GetDevices(Output).at(0)), 0);
    const auto output =
        qSharedPointerDynamicCast<KUA::IAudioOutputDevice>(manager->GetSecondaryDevice(Output));
    QVERIFY(output);
    const KUA::IPeekMeterPtr meter = output->GetPeekMeter();
    QVERIFY(meter);
    QSignalSpy levels(meter.data(), &KUA::IPeekMeter::changed);
    const KUA::PlayOptions ringing { 0, 1 };
    KUA::IPlayerPtr player = output->StartPlaying(ringFile, &ringing);
    QVERIFY(player);
    QTRY_VERIFY(!levels.isEmpty() && levels.last().at(0).toInt() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(local + ".part").size() > qint64(44 + 6 * ring.size()), 15000);
    player.reset(); // releasing the ringtone player stops the ringtone
    QTRY_VERIFY(QFileInfo::exists(local));
    const std::vector<int16_t> played = Real::ReadWav(local.toStdString());
    QVERIFY(played.size() >= 3 * ring.size());
    for (size_t i = 0; i < played.size(); ++i)
        QVERIFY2(played[i] == ring[i % ring.size()], qPrintable(QString::number(i)));
    QTRY_COMPARE(levels.last().at(0).toInt(), 0);

    // The call manager's tone generator sounds on the same kind of device.
    const KUA::IToneGeneratorPtr tones = output->CreateToneGenerator();
    QVERIFY(tones);
    QCOMPARE(tones->PlayDTMF(QStringLiteral("0000000")), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local + ".part").size() > 44 + 2 * 800, 15000);
    QCOMPARE(tones->Stop(), 0);
    const std::vector<int16_t> digits = Real::ReadWav(local.toStdString());
    QVERIFY(digits.size() >= 800);
    const auto power = [&digits](double frequency) { // Goertzel over the first digit
        const double coefficient = 2 * std::cos(2 * M_PI * frequency / 8000);
        double previous = 0, beforePrevious = 0;
        for (size_t i = 0; i < 800; ++i) {
            const double current = digits[i] + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        return previous * previous + beforePrevious * beforePrevious -
            coefficient * previous * beforePrevious;
    };
    QVERIFY(power(941) > 100 * power(1000));
    QVERIFY(power(1336) > 100 * power(1000));

    // An input's level meter keeps the microphone (here the ring file) open and shows it.
    const auto input =
        qSharedPointerDynamicCast<KUA::IAudioInputDevice>(manager->GetDefaultDevice(Input));
    QVERIFY(input);
    KUA::IPeekMeterPtr inputMeter = input->GetPeekMeter();
    QSignalSpy heard(inputMeter.data(), &KUA::IPeekMeter::changed);
    QTRY_VERIFY(!heard.isEmpty() && heard.last().at(0).toInt() > 0);
    inputMeter.reset();
    QTRY_COMPARE(input->GetLevel(), 0);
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

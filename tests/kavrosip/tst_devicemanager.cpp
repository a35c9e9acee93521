#include <memory>

#include <QtTest/QtTest>

#include "KavroSIP/audioio.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "KavroSIP/test.h"
#include "real/audio/audiochoice.h"
#include "real/audio/deviceaudio.h"
#include "real/audio/soundselection.h"
#include "real/media/codecs.h"
#include "real/media/realdevicemanager.h"
#include "real/media/realmediaengine.h"
#include "real/media/sounddevices.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_devicemanager_test {

using namespace KavroSIP;
using Real::SoundDevice;
using Real::SoundSelection;
using Ref = CSmartReference<IReference>;

// Named: the test class holds these types.
namespace devicemanager_test {

/// The system's sound devices as a test lists them.
class FakeDevices final : public Real::ISoundDevices
{
public:
    std::vector<SoundDevice> Inputs() override { return inputs; }
    std::vector<SoundDevice> Outputs() override { return outputs; }

    std::vector<SoundDevice> inputs;
    std::vector<SoundDevice> outputs;
};

class CountingHandler final : public IDeviceManager::IPlugAndPlayHandler
{
public:
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }
    void OnDeviceListChanged() override { ++notices; }

    int notices = 0;
};

IAudioDevice *Audio(const Ref &device)
{
    return static_cast<IAudioDevice *>(device.Get());
}

/// The device's interface of a role ("" plain, "in", "out"), or none.
Ref Facet(const Ref &device, const char *role)
{
    const char *iid = QByteArray(role) == "in" ? Iid::AudioInputDevice
        : QByteArray(role) == "out"            ? Iid::AudioOutputDevice
                                               : Iid::AudioDevice;
    return Ref::Adopt(device->QueryInterface(iid));
}

QString Name(const Ref &device)
{
    return QString::fromUtf8(Audio(device)->GetName());
}

} // namespace devicemanager_test

using namespace devicemanager_test;

/// The network back end's audio device manager: the system's sound devices (here a test's
/// list in their place) after the pseudo-device of the system's defaults, the user's choice
/// of devices reaching the running sound device, plug-and-play notices and our codecs.
class TestDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheMapperThenInputsThenOutputs_data();
    void listsTheMapperThenInputsThenOutputs();
    void defaultsFollowTheUsersChoice();
    void choiceReachesTheSoundDevice();
    void noticesAndRescan();
    void codecsSetTheCallsPriorities();
    void engineWithoutSimulatedSide();

private:
    Ref Device(int index) { return Ref::Adopt(m_manager->GetDevice(index)); }

    FakeDevices m_devices;
    Real::RealDeviceManager *m_manager = nullptr;
};

void TestDeviceManager::init()
{
    m_devices = FakeDevices();
    m_devices.inputs = { { "alsa_input.usb", "USB headset microphone", false } };
    m_devices.outputs = { { "alsa_output.usb", "USB headset earpiece", false },
        { "alsa_output.pci", "Built-in speakers", true } };
    Real::SoundDevices::Replace(&m_devices);
    SoundSelection::Instance().Reset();
    m_manager = new Real::RealDeviceManager();
}

void TestDeviceManager::cleanup()
{
    m_manager->ReleaseObject();
    m_manager = nullptr;
    Real::SoundDevices::Replace(nullptr);
    SoundSelection::Instance().Reset();
    QVERIFY2(Test::LiveObjects() == 0, Test::LiveObjectReport().c_str());
}

void TestDeviceManager::listsTheMapperThenInputsThenOutputs_data()
{
    QTest::addColumn<bool>("soundless");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("kinds"); // per device: i input, o output, b both
    QTest::newRow("machine without sound") << true << QStringList { "Wave mapper" } << "b";
    QTest::newRow("headset and speakers") << false
                                          << QStringList { "Wave mapper", "USB headset microphone",
                                                 "USB headset earpiece", "Built-in speakers" }
                                          << "bioo";
}

void TestDeviceManager::listsTheMapperThenInputsThenOutputs()
{
    QFETCH(bool, soundless);
    QFETCH(QStringList, names);
    QFETCH(QString, kinds);
    if (soundless) {
        m_devices = FakeDevices();
        QCOMPARE(m_manager->Rescan(), Result::Ok);
    }
    QCOMPARE(m_manager->GetDeviceCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const Ref device = Device(i);
        QVERIFY(device);
        QCOMPARE(Name(device), names.at(i));
        QCOMPARE(Audio(device)->GetIndex(), i);
        const QChar kind = kinds.at(i);
        // The adapter lists inputs and outputs by these interfaces.
        QCOMPARE(bool(Facet(device, "in")), kind != QLatin1Char('o'));
        QCOMPARE(bool(Facet(device, "out")), kind != QLatin1Char('i'));
        QVERIFY(Facet(device, ""));
    }
    QCOMPARE(QByteArray(Audio(Device(0))->GetId()), QByteArray("default"));
    if (!soundless)
        QCOMPARE(QByteArray(Audio(Device(3))->GetId()), QByteArray("alsa_output.pci"));
    QVERIFY(!Device(-1));
    QVERIFY(!Device(names.size()));
    // The manager answers the audio manager's interface; nothing else.
    QVERIFY(Ref::Adopt(m_manager->QueryInterface(Iid::AudioDeviceManager)));
    QVERIFY(!Ref::Adopt(m_manager->QueryInterface(Iid::Device)));
}

void TestDeviceManager::defaultsFollowTheUsersChoice()
{
    const Ref mapper = Device(0), microphone = Device(1), earpiece = Device(2);
    // Nobody chose: the system's defaults, the mapper, serve both ways.
    QVERIFY(Audio(mapper)->IsDefault());
    QVERIFY(Audio(Facet(mapper, "in"))->IsDefault());
    QVERIFY(!Audio(microphone)->IsDefault());

    QCOMPARE(Audio(Facet(microphone, "in"))->SetDefault(), Result::Ok);
    QCOMPARE(SoundSelection::Instance().Current().input, std::string("alsa_input.usb"));
    QVERIFY(Audio(Facet(microphone, "in"))->IsDefault());
    QVERIFY(!Audio(Facet(mapper, "in"))->IsDefault());
    QVERIFY(Audio(Facet(mapper, "out"))->IsDefault());

    QCOMPARE(Audio(Facet(earpiece, "out"))->SetDefault(), Result::Ok);
    QCOMPARE(SoundSelection::Instance().Current().output, std::string("alsa_output.usb"));
    QVERIFY(!Audio(mapper)->IsDefault());

    // The plain mapper takes both directions back to the system's defaults.
    QCOMPARE(Audio(mapper)->SetDefault(), Result::Ok);
    QCOMPARE(SoundSelection::Instance().Current().input, std::string());
    QCOMPARE(SoundSelection::Instance().Current().output, std::string());

    // The secondary output (sounds apart from the call) is an output only.
    // Nobody chose: the system's default output; a chosen one that went: none.
    QCOMPARE(Audio(Facet(microphone, "in"))->SetSecondaryDefault(), Result::NotSupported);
    QCOMPARE(
        Name(Ref::Adopt(m_manager->GetSecondaryOutputDevice())), QStringLiteral("Wave mapper"));
    SoundSelection::Instance().SetSecondaryOutput("gone");
    QVERIFY(!Ref::Adopt(m_manager->GetSecondaryOutputDevice()));
    QCOMPARE(Audio(Facet(earpiece, "out"))->SetSecondaryDefault(), Result::Ok);
    const Ref secondary = Ref::Adopt(m_manager->GetSecondaryOutputDevice());
    QVERIFY(secondary);
    QCOMPARE(Name(secondary), QStringLiteral("USB headset earpiece"));
    QVERIFY(Audio(secondary)->IsSecondaryDefault());
    QVERIFY(!Ref::Adopt(m_manager->GetSecondaryInputDevice()));

    // Volumes belong to the device, whichever object sets them; they stay within 0 to 1.
    Audio(Facet(earpiece, "out"))->SetVolume(0.25);
    QCOMPARE(Audio(Device(2))->GetVolume(), 0.25);
    Audio(earpiece)->SetVolume(1.5);
    QCOMPARE(Audio(earpiece)->GetVolume(), 1.0);
    QCOMPARE(Audio(microphone)->GetVolume(), 1.0);
}

void TestDeviceManager::choiceReachesTheSoundDevice()
{
    // A running sound device follows the user's choice from the devices' interfaces.
    Real::DeviceAudio running("", "");
    using Pair = std::pair<std::string, std::string>;
    QCOMPARE(running.Requested(), Pair());
    QCOMPARE(Audio(Facet(Device(3), "out"))->SetDefault(), Result::Ok);
    QCOMPARE(running.Requested(), Pair("", "alsa_output.pci"));
    QCOMPARE(Audio(Facet(Device(1), "in"))->SetDefault(), Result::Ok);
    QCOMPARE(running.Requested(), Pair("alsa_input.usb", "alsa_output.pci"));

    // A core started later opens the chosen devices from the start.
    QVERIFY(SetAudioDevice("sound"));
    const std::unique_ptr<IAudioIo> later = Real::MakeAudioDevice();
    SetAudioDevice("null");
    const auto *device = dynamic_cast<Real::DeviceAudio *>(later.get());
    QVERIFY(device);
    QCOMPARE(device->Requested(), Pair("alsa_input.usb", "alsa_output.pci"));

    // Back to the system's defaults.
    QCOMPARE(Audio(Device(0))->SetDefault(), Result::Ok);
    QCOMPARE(running.Requested(), Pair());
    QCOMPARE(device->Requested(), Pair());
}

void TestDeviceManager::noticesAndRescan()
{
    CountingHandler handler, other;
    QCOMPARE(m_manager->AddPlugAndPlayHandler(nullptr), Result::InvalidArgument);
    QCOMPARE(m_manager->AddPlugAndPlayHandler(&handler), Result::Ok);
    QCOMPARE(m_manager->AddPlugAndPlayHandler(&other), Result::Ok);
    IReference *mapperBefore = m_manager->GetDevice(0);
    IReference *earpieceBefore = m_manager->GetDevice(2);

    // The headset is unplugged and the speakers renamed: every manager hears of it, and
    // its list changes at the next rescan only.
    m_devices.inputs.clear();
    m_devices.outputs = { { "alsa_output.pci", "Speakers", true } };
    Real::SoundDevices::Changed();
    QCOMPARE(handler.notices, 1);
    QCOMPARE(other.notices, 1);
    QCOMPARE(m_manager->GetDeviceCount(), 4);
    QCOMPARE(m_manager->Rescan(), Result::Ok);
    QCOMPARE(m_manager->GetDeviceCount(), 2);
    IReference *mapperAfter = m_manager->GetDevice(0);
    // An unchanged device keeps its object; a renamed one is a new device.
    QCOMPARE(mapperAfter, mapperBefore);
    QCOMPARE(Name(Device(1)), QStringLiteral("Speakers"));
    mapperBefore->Release();
    mapperAfter->Release();
    // An object handed out earlier lives on.
    QCOMPARE(QByteArray(static_cast<IAudioDevice *>(earpieceBefore)->GetName()),
        QByteArray("USB headset earpiece"));
    earpieceBefore->Release();

    QCOMPARE(m_manager->RemovePlugAndPlayHandler(&other), Result::Ok);
    QCOMPARE(m_manager->RemovePlugAndPlayHandler(&other), Result::InvalidArgument);
    Real::SoundDevices::Changed();
    QCOMPARE(handler.notices, 2);
    QCOMPARE(other.notices, 1);
    QCOMPARE(m_manager->RemovePlugAndPlayHandler(&handler), Result::Ok);
}

void TestDeviceManager::codecsSetTheCallsPriorities()
{
    const int pcmu = Real::Codecs::Priority(Real::Codec::Pcmu);
    const int opus = Real::Codecs::Priority(Real::Codec::Opus);
    const auto restore = qScopeGuard([&] {
        Real::Codecs::SetPriority(Real::Codec::Pcmu, pcmu);
        Real::Codecs::SetPriority(Real::Codec::Opus, opus);
    });
    QStringList names;
    for (int i = 0; i < m_manager->GetCodecCount(); ++i) {
        const auto codec = CSmartReference<ICodec>::Adopt(m_manager->GetCodec(i));
        QCOMPARE(codec->GetType(), 1);
        names << QString::fromLatin1(codec->GetName());
    }
    QCOMPARE(names, (QStringList { "PCMU/8000/1", "PCMA/8000/1", "opus/48000/2" }));
    QVERIFY(!m_manager->GetCodec(3));

    // What the client sets is what the next call offers first; 0 leaves a codec out.
    const auto opusCodec = CSmartReference<ICodec>::Adopt(m_manager->GetCodec(2));
    QCOMPARE(opusCodec->SetPriority(50), Result::Ok);
    QCOMPARE(opusCodec->GetValue(), 50);
    QCOMPARE(QByteArray(Real::Codecs::Offered().front()->name), QByteArray("opus/48000/2"));
    const auto pcmuCodec = CSmartReference<ICodec>::Adopt(m_manager->GetCodec(0));
    QCOMPARE(pcmuCodec->SetPriority(0), Result::Ok);
    for (const Real::CodecInfo *offered : Real::Codecs::Offered())
        QVERIFY(offered->codec != Real::Codec::Pcmu);
    QCOMPARE(pcmuCodec->SetPriority(-1), Result::InvalidArgument);
}

void TestDeviceManager::engineWithoutSimulatedSide()
{
    // Without the simulated side (as in the client), the engine still lists the sound
    // devices, lists no video devices and keeps the switches the settings set.
    auto engine = CSmartReference<IMediaEngine>::Adopt(new Real::RealMediaEngine(nullptr, 101));
    const auto audio = CSmartReference<IDeviceManager>::Adopt(engine->GetAudioDeviceManager());
    QVERIFY(audio);
    QCOMPARE(audio->GetDeviceCount(), 4);
    const auto video = CSmartReference<IDeviceManager>::Adopt(engine->GetVideoDeviceManager());
    QVERIFY(video);
    QCOMPARE(video->GetDeviceCount(), 0);

    const auto settings = QueryRef<IMediaSettings>(engine.Get());
    QVERIFY(settings);
    QCOMPARE(engine->SwitchOn(-1), Result::Ok);
    QCOMPARE(settings->GetEchoCancellation(), uint8_t(1));
    QCOMPARE(engine->SwitchOff(), Result::Ok);
    QCOMPARE(settings->GetEchoCancellation(), uint8_t(0));
    const auto more = QueryRef<IMediaSettings2>(engine.Get());
    QVERIFY(more);
    QCOMPARE(more->SetDtmfPayloadType(96), Result::Ok);
    QCOMPARE(more->GetDtmfPayloadType(), uint8_t(96));
    QCOMPARE(more->SetDtmfPayloadType(8), Result::InvalidArgument);
    QCOMPARE(more->SetJitterBuffer(-1), Result::Ok);
    QCOMPARE(more->GetJitterBuffer(), -1);
    QVERIFY(QueryRef<IVolumeControl>(engine.Get()));
}

} // namespace kavrosip_devicemanager_test

QTEST_GUILESS_MAIN(kavrosip_devicemanager_test::TestDeviceManager)
#include "tst_devicemanager.moc"

/*
 * Starts cores on the simulated stack and checks the media side: the engine a core hands out, the
 * provider behind it, the device lists and their interfaces, and the notice of a changed list.
 * Tests reach devices by going from core to engine to device manager, and alter the simulated
 * world through Sim. init() resets that world, and cleanup() fails a test that leaves an object
 * alive, which is why returned references are adopted by smart references at once.
 */
#include <QtTest/QtTest>

#include "KavroSIP/kavrosip.h"
#include "KavroSIP/media.h"
#include "KavroSIP/mediaseam.h"
#include "KavroSIP/test.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_media_test {

namespace Sim = KavroSIP::Test;
using namespace KavroSIP;

namespace {

CSmartReference<ICore> StartCore()
{
    void *out = nullptr;
    // Anything but 0 is a failure and gives an empty reference. On success the factory is released
    // on return, while the core lives on with the caller.
    if (kvsip_get_interface(Iid::Factory, &out) != 0)
        return {};
    auto factory = CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
    CoreSettings settings {};
    settings.size = sizeof settings;
    settings.sipPort = 5080;
    return CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
}

// The core must not be null, but its engine may be: the reference is then empty, which tests use
// to show that there is no engine.
CSmartReference<IMediaEngine> Engine(ICore *core)
{
    return CSmartReference<IMediaEngine>::Adopt(
        static_cast<IMediaEngine *>(core->GetMediaEngine()));
}

/// A plug-and-play handler that counts notices and the threads they came on.
class Handler final : public IDeviceManager::IPlugAndPlayHandler
{
public:
    // Not counted: the handler is a local of its test, which has to remove it before it goes out
    // of scope.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *) override { return nullptr; }
    void OnDeviceListChanged() override
    {
        ++notices;
        onStackThread = Sim::OnStackThread();
    }
    std::atomic<int> notices { 0 };
    std::atomic<bool> onStackThread { false };
};

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Sim::SetDelivery(Sim::Delivery::Inline);
        Sim::Reset();
    }
    void cleanup()
    {
        // A test may have left delivery on the thread; it is set back before the objects are
        // counted. The test's own references are gone by now, so whatever is still alive was
        // leaked.
        Sim::SetDelivery(Sim::Delivery::Inline);
        QVERIFY2(Sim::LiveObjects() == 0, Sim::LiveObjectReport().c_str());
    }

    void runningCoreHasOneEngine();
    void providerCanBeReplaced();
    void deviceInterfacesExtendEachOther();
    void rescanKeepsUnchangedDevices();
    void noticeComesFromTheStackThread();
    void resetRestoresBuiltInWorld();
};

void TestMedia::runningCoreHasOneEngine()
{
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IMediaEngine> engine = Engine(core.Get());
    QVERIFY(engine);
    // Asking twice gives the same object, not a second engine.
    QCOMPARE(Engine(core.Get()).Get(), engine.Get());
    QCOMPARE(Sim::Media().engines, 1);
    QCOMPARE(core->Shutdown(), 0);
    QVERIFY(!Engine(core.Get()));
    // The engine lives on while someone holds it.
    auto audio = CSmartReference<IDeviceManager>::Adopt(engine->GetAudioDeviceManager());
    QVERIFY(audio->GetDeviceCount() > 0);
}

void TestMedia::providerCanBeReplaced()
{
    // Setting a provider returns the one before it, which is kept here to be put back; null leaves
    // cores without an engine.
    IMediaProvider *own = SetMediaProvider(nullptr);
    QVERIFY(own);
    {
        // The block ends this core before the provider is restored, so the next one starts afresh.
        CSmartReference<ICore> core = StartCore();
        QVERIFY(!Engine(core.Get()));
    }
    SetMediaProvider(own);
    CSmartReference<ICore> core = StartCore();
    QVERIFY(Engine(core.Get()));
}

void TestMedia::deviceInterfacesExtendEachOther()
{
    CSmartReference<ICore> core = StartCore();
    auto audio =
        CSmartReference<IDeviceManager>::Adopt(Engine(core.Get())->GetAudioDeviceManager());
    // The headset: both input and output.
    auto plain = CSmartReference<IReference>::Adopt(audio->GetDevice(3));
    auto input = CSmartReference<IAudioDevice>::Adopt(
        static_cast<IAudioDevice *>(plain->QueryInterface(Iid::AudioInputDevice)));
    QVERIFY(input);
    QCOMPARE(QByteArray(input->GetName()), QByteArray("Headset (Sim Audio)"));
    // The plain interface of an input is the input itself, so a clone stays an input.
    auto again = CSmartReference<IReference>::Adopt(input->QueryInterface(Iid::Device));
    QCOMPARE(static_cast<IReference *>(input.Get()), again.Get());
    auto recorder = CSmartReference<IReference>::Adopt(input->QueryInterface(Iid::Recorder));
    QVERIFY(recorder);
    // The headset plays too, but its input side offers no player. The result is not adopted
    // because null is expected.
    QVERIFY(!input->QueryInterface(Iid::Player));

    // The speakers record nothing.
    plain = CSmartReference<IReference>::Adopt(audio->GetDevice(2));
    QVERIFY(!plain->QueryInterface(Iid::AudioInputDevice));
}

void TestMedia::rescanKeepsUnchangedDevices()
{
    CSmartReference<ICore> core = StartCore();
    auto video =
        CSmartReference<IDeviceManager>::Adopt(Engine(core.Get())->GetVideoDeviceManager());
    // Both are held across the rescan. A new object therefore cannot reuse an old one's address,
    // and comparing the pointers below is conclusive.
    auto camera = CSmartReference<IReference>::Adopt(video->GetDevice(0));
    auto renderer = CSmartReference<IReference>::Adopt(video->GetDevice(1));
    QVERIFY(Sim::RenameDevice("video.renderer", "Other Renderer"));
    QCOMPARE(video->Rescan(), 0);
    auto cameraAgain = CSmartReference<IReference>::Adopt(video->GetDevice(0));
    auto rendererAgain = CSmartReference<IReference>::Adopt(video->GetDevice(1));
    QCOMPARE(cameraAgain.Get(), camera.Get());
    QVERIFY(rendererAgain.Get() != renderer.Get());
    // The replaced object stays usable for its holder and keeps the name it had.
    QCOMPARE(
        QByteArray(static_cast<IDevice *>(renderer.Get())->GetName()), QByteArray("Sim Renderer"));
    QCOMPARE(video->GetCodecCount(), 1);
    // With one codec, index 1 is just past the end and gives null.
    QVERIFY(!video->GetCodec(1));
}

void TestMedia::noticeComesFromTheStackThread()
{
    // Set before the core starts; inline delivery, as init() leaves it, would not show which
    // thread a notice comes on.
    Sim::SetDelivery(Sim::Delivery::Thread);
    CSmartReference<ICore> core = StartCore();
    auto audio =
        CSmartReference<IDeviceManager>::Adopt(Engine(core.Get())->GetAudioDeviceManager());
    Handler handler;
    QCOMPARE(audio->AddPlugAndPlayHandler(&handler), 0);
    QVERIFY(Sim::UnplugDevice("audio.headset"));
    // The notice is delivered on another thread, so the count is read after the stack has nothing
    // left to do.
    Sim::WaitIdle();
    QCOMPARE(handler.notices.load(), 1);
    QVERIFY(handler.onStackThread);
    QCOMPARE(audio->RemovePlugAndPlayHandler(&handler), 0);
    // Removing a handler that is no longer registered is refused.
    QCOMPARE(audio->RemovePlugAndPlayHandler(&handler), Result::InvalidArgument);
    Sim::NotifyDeviceListChanged();
    Sim::WaitIdle();
    // Still 1: the second change was announced after the handler had been removed.
    QCOMPARE(handler.notices.load(), 1);
    // The headset is already gone, so there is nothing to unplug.
    QVERIFY(!Sim::UnplugDevice("audio.headset"));
}

void TestMedia::resetRestoresBuiltInWorld()
{
    // Empties the list of audio devices and takes the engine away; the reset has to undo both, as
    // the four devices and the new core's engine show.
    Sim::SetDevices(Sim::Medium::Audio, {});
    Sim::SetMediaEngineAvailable(false);
    Sim::Reset();
    QCOMPARE(Sim::Devices(Sim::Medium::Audio).size(), size_t(4));
    QVERIFY(Sim::Device("audio.mapper").defaultOutput);
    QCOMPARE(Sim::Media().dtmfPayloadType, quint8(101));
    CSmartReference<ICore> core = StartCore();
    QVERIFY(Engine(core.Get()));
}

} // namespace kavrosip_media_test

QTEST_GUILESS_MAIN(kavrosip_media_test::TestMedia)
#include "tst_media.moc"

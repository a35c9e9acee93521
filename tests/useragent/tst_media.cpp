#include <QtTest/QtTest>

#include "KavroSIP/ids.h"
#include "support/temphome.h"
#include "uafixture.h"
#include "useragent/media/ccodec.h"
#include "useragent/media/cmediaadapter.h"
#include "useragent/media/icodec.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/ivolumecontrol.h"

using namespace uatest;

namespace {

constexpr int NoMedia = KavroSIP::Result::NoMediaObject;

// The engine switches, by row.
enum Switch { Vad, ComfortNoise, GainControl, Jitter, PayloadType, EchoCancellation };

/// Sets a switch through the adapter; answers the adapter's result.
int SetSwitch(KUA::IMediaAdapter *media, int which, int value)
{
    switch (which) {
    case Vad:
        return media->SetVoiceActivityDetectionFlag(value != 0);
    case ComfortNoise:
        return media->SetComfortNoiseFlag(value != 0);
    case GainControl:
        return media->SetAutomaticGainControlFlag(value != 0);
    case Jitter:
        return media->SetJitterBufferValue(value);
    case PayloadType:
        return media->SetDtmfPayloadTypeValue(static_cast<quint8>(value));
    default:
        return media->EnableEchoCancellation(value != 0);
    }
}

int ReadSwitch(KUA::IMediaAdapter *media, int which)
{
    switch (which) {
    case Vad:
        return media->GetVoiceActivityDetectionFlag();
    case ComfortNoise:
        return media->GetComfortNoiseFlag();
    case GainControl:
        return media->GetAutomaticGainControlFlag();
    case Jitter:
        return media->GetJitterBufferValue();
    case PayloadType:
        return media->GetDtmfPayloadTypeValue();
    default:
        return media->IsEchoCancellationEnabled();
    }
}

/// What the simulated engine holds for a switch.
int StackSwitch(int which)
{
    const Sim::MediaSnapshot s = Sim::Media();
    switch (which) {
    case Vad:
        return s.voiceActivityDetection;
    case ComfortNoise:
        return s.comfortNoise;
    case GainControl:
        return s.gainControl;
    case Jitter:
        return s.jitterBuffer;
    case PayloadType:
        return s.dtmfPayloadType;
    default:
        return s.echoCancellation;
    }
}

} // namespace

class TestMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    void init();
    void cleanup();

    void adapterFollowsTheCore();
    void switchesReachTheEngine_data();
    void switchesReachTheEngine();
    void switchesWithoutEngine_data();
    void switchesWithoutEngine();
    void switchesWithoutSettingsInterface();
    void echoCancellationSwitchesTheEngine();
    void volumeControl();
    void codecsByType_data();
    void codecsByType();
    void codecPriorities();
    void codecWithoutStackObject();
    void coreSettingsThroughTheSimulatedEngine();

private:
    kstest::TempHome m_home;
    KUA::ICorePtr m_core;
    KUA::IMediaAdapterPtr m_media;
};

void TestMedia::init()
{
    UA_REQUIRE_SCRIPTED_WORLD();
    StartWorld();
    m_core = KUA::CoreCreateInstance();
    QVERIFY(m_core->Initialize());
    m_media = m_core->GetMediaAdapter();
    QVERIFY(m_media);
}

void TestMedia::cleanup()
{
    m_media.reset();
    m_core.reset();
    UA_VERIFY_NO_STACK_OBJECTS();
}

void TestMedia::adapterFollowsTheCore()
{
    // A new adapter on every request, all over the core's one engine.
    KUA::IMediaAdapterPtr second = m_core->GetMediaAdapter();
    QVERIFY(second && second != m_media);
    QCOMPARE(Sim::Media().engines, 1);
    QVERIFY(qobject_cast<KUA::CMediaAdapter *>(second.data()));

    // The managers outlive the core's shutdown: they hold their own references.
    KUA::IDeviceManagerPtr audio = m_media->GetAudioDeviceManager();
    QVERIFY(audio);
    m_core->Shutdown();
    QVERIFY(!m_core->GetMediaAdapter());
    QVERIFY(!audio->GetDevices(0).isEmpty());
    second.reset();
    audio.reset();
    m_media.reset();
    UA_VERIFY_NO_STACK_OBJECTS();

    // A stack without media engine gives no adapter.
    Sim::SetMediaEngineAvailable(false);
    QVERIFY(m_core->Initialize());
    QVERIFY(!m_core->GetMediaAdapter());
}

void TestMedia::switchesReachTheEngine_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::newRow("voice activity off") << int(Vad) << 0;
    QTest::newRow("comfort noise off") << int(ComfortNoise) << 0;
    QTest::newRow("gain control off") << int(GainControl) << 0;
    QTest::newRow("jitter buffer") << int(Jitter) << 120;
    QTest::newRow("adaptive jitter buffer") << int(Jitter) << -1;
    QTest::newRow("payload type above 100") << int(PayloadType) << 121;
    QTest::newRow("echo cancellation on") << int(EchoCancellation) << 1;
}

void TestMedia::switchesReachTheEngine()
{
    QFETCH(int, which);
    QFETCH(int, value);
    QVERIFY(StackSwitch(which) != value);
    QCOMPARE(SetSwitch(m_media.data(), which, value), 0);
    QCOMPARE(StackSwitch(which), value);
    QCOMPARE(ReadSwitch(m_media.data(), which), value);

    // A refusal of the stack comes back unchanged and changes nothing.
    Sim::FailNext(which == EchoCancellation ? "media.switch" : "media.settings", 200031);
    const int other = which == Jitter ? 30 : (which == PayloadType ? 100 : !value);
    QCOMPARE(SetSwitch(m_media.data(), which, other), 200031);
    QCOMPARE(StackSwitch(which), value);
}

void TestMedia::switchesWithoutEngine_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("unset");
    QTest::newRow("voice activity") << int(Vad) << 0;
    QTest::newRow("comfort noise") << int(ComfortNoise) << 0;
    QTest::newRow("gain control") << int(GainControl) << 0;
    QTest::newRow("jitter buffer") << int(Jitter) << -1;
    QTest::newRow("payload type") << int(PayloadType) << 96;
    QTest::newRow("echo cancellation") << int(EchoCancellation) << 0;
}

void TestMedia::switchesWithoutEngine()
{
    QFETCH(int, which);
    QFETCH(int, unset);
    KUA::CMediaAdapter empty(nullptr);
    QCOMPARE(SetSwitch(&empty, which, 1), NoMedia);
    QCOMPARE(ReadSwitch(&empty, which), unset);
    empty.SetMediaOptionFlag(true); // nothing to reach, nothing happens
    QVERIFY(!empty.GetAudioDeviceManager());
    QVERIFY(!empty.GetVideoDeviceManager());
    QVERIFY(!empty.GetVolumeControl());
}

void TestMedia::switchesWithoutSettingsInterface()
{
    // The engine itself is there; only the settings interfaces are missing.
    Sim::HideInterface(KavroSIP::Iid::MediaSettings);
    Sim::HideInterface(KavroSIP::Iid::MediaSettings2);
    QCOMPARE(m_media->SetVoiceActivityDetectionFlag(false), NoMedia);
    QCOMPARE(m_media->SetComfortNoiseFlag(false), NoMedia);
    QCOMPARE(m_media->GetJitterBufferValue(), -1);
    QCOMPARE(m_media->GetDtmfPayloadTypeValue(), quint8(96));
    m_media->SetMediaOptionFlag(true);
    QVERIFY(!Sim::Media().mediaOption);
    QVERIFY(Sim::Media().voiceActivityDetection);
    Sim::HideInterface(KavroSIP::Iid::MediaSettings2, false);
    m_media->SetMediaOptionFlag(true);
    QVERIFY(Sim::Media().mediaOption);
}

void TestMedia::echoCancellationSwitchesTheEngine()
{
    QCOMPARE(m_media->EnableEchoCancellation(true), 0);
    QCOMPARE(Sim::Media().echoMode, -1); // the engine picks the mode
    QVERIFY(m_media->IsEchoCancellationEnabled());
    QCOMPARE(m_media->EnableEchoCancellation(false), 0);
    QVERIFY(!m_media->IsEchoCancellationEnabled());
    QCOMPARE(Sim::Media().echoSwitches, 2);
}

void TestMedia::volumeControl()
{
    KUA::IVolumeControlPtr volume = m_media->GetVolumeControl();
    QVERIFY(volume);
    QCOMPARE(volume->SetOtherVolumesDecreaseLevel(0.4f), 0);
    QCOMPARE(Sim::Media().decreaseLevel, 0.4f);
    QCOMPARE(volume->DecreaseOtherVolumes(), 0);
    QCOMPARE(volume->RestoreOtherVolumes(), 0);
    QCOMPARE(volume->VolumeControlCall(), 0);
    const Sim::MediaSnapshot s = Sim::Media();
    QCOMPARE(s.decreases, 1);
    QCOMPARE(s.restores, 1);
    QCOMPARE(s.volumeCalls, 1);

    // Stack refusals pass through unchanged.
    QCOMPARE(volume->SetOtherVolumesDecreaseLevel(1.5f), KavroSIP::Result::InvalidArgument);
    Sim::FailNext("media.volume", 200040);
    QCOMPARE(volume->DecreaseOtherVolumes(), 200040);

    Sim::HideInterface(KavroSIP::Iid::VolumeControl);
    QVERIFY(!m_media->GetVolumeControl());
    volume.reset();
}

void TestMedia::codecsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    const QString pcmu = QStringLiteral("PCMU/8000/1"), pcma = QStringLiteral("PCMA/8000/1"),
                  g729 = QStringLiteral("G729/8000/1"), opus = QStringLiteral("opus/48000/2"),
                  events = QStringLiteral("telephone-event/8000/1");
    QTest::newRow("every codec") << 3 << QStringList { pcmu, pcma, g729, opus, events };
    QTest::newRow("audio codecs") << 1 << QStringList { pcmu, pcma, g729, opus };
    QTest::newRow("type 0 only") << 0 << QStringList { events };
    QTest::newRow("no such type") << 7 << QStringList {};
}

void TestMedia::codecsByType()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    KUA::IDeviceManagerPtr audio = m_media->GetAudioDeviceManager();
    QStringList listed;
    for (const KUA::ICodecPtr &codec : audio->GetCodecs(type)) {
        listed.append(codec->GetName());
        if (type != 3)
            QCOMPARE(codec->GetType(), type);
    }
    QCOMPARE(listed, names);

    // Video codecs belong to the video manager.
    const auto video = m_media->GetVideoDeviceManager()->GetCodecs(3);
    QCOMPARE(video.size(), 1);
    QCOMPARE(video.first()->GetName(), QStringLiteral("H264/90000/1"));
    QCOMPARE(video.first()->GetDescription(), QStringLiteral("H.264"));
}

void TestMedia::codecPriorities()
{
    Sim::SetCodecs({ { "PCMA/8000/1", "A-law", 1, 0 }, { "PCMU/8000/1", "u-law", 1, 0 },
        { "G722/16000/1", "wide band", 1, 5 } });
    // A fresh core sees the new codec list.
    m_media.reset();
    m_core->Shutdown();
    QVERIFY(m_core->Initialize());
    m_media = m_core->GetMediaAdapter();

    // As the phone sets them: A-law first, u-law second, the rest last.
    for (const KUA::ICodecPtr &codec : m_media->GetAudioDeviceManager()->GetCodecs(1)) {
        const QString name = codec->GetName();
        const int priority = name.contains(QLatin1String("PCMA/"))
            ? 128
            : (name.contains(QLatin1String("PCMU/")) ? 127 : 0);
        QCOMPARE(codec->SetPriority(priority), 0);
        QCOMPARE(codec->GetCodecValue(), priority);
    }
    const std::vector<Sim::MediaCodec> codecs = Sim::Codecs();
    QCOMPARE(codecs.at(0).priority, 128);
    QCOMPARE(codecs.at(1).priority, 127);
    QCOMPARE(codecs.at(2).priority, 0);
}

void TestMedia::codecWithoutStackObject()
{
    KUA::CCodec codec(nullptr);
    QCOMPARE(codec.GetName(), QStringLiteral("Unknown codec"));
    QCOMPARE(codec.GetDescription(), QStringLiteral("Invalid interface"));
    QCOMPARE(codec.GetType(), 0);
    QCOMPARE(codec.SetPriority(10), 0);
    QCOMPARE(codec.CodecCallB(), NoMedia);
    QCOMPARE(codec.CodecCallB(3), NoMedia);
    QVERIFY(!codec.QueryCodecFlag());
}

void TestMedia::coreSettingsThroughTheSimulatedEngine()
{
    // The core reaches the engine through this library's own adapter.
    QVERIFY(m_core->SetDtmfPayloadType(110));
    QCOMPARE(Sim::Media().dtmfPayloadType, quint8(110));
    QCOMPARE(m_core->GetDtmfPayloadType(), quint8(110));
    QVERIFY(!m_core->SetDtmfPayloadType(20)); // the stack wants a dynamic type
    QCOMPARE(m_core->GetDtmfPayloadType(), quint8(110));
    QVERIFY(m_core->SetEchoCancellation(true));
    QVERIFY(Sim::Media().echoCancellation);
    QVERIFY(m_core->SetVolumeDecreaseLevel(0.25f));
    QCOMPARE(Sim::Media().decreaseLevel, 0.25f);
    QVERIFY(m_core->ApplyVolumeDecrease());
    QVERIFY(m_core->RestoreVolume());
    QCOMPARE(Sim::Media().decreases, 1);
    QCOMPARE(Sim::Media().restores, 1);
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"

#include <QtTest/QtTest>

#include <atomic>
#include <thread>

#include "KavroSIP/ids.h"
#include "support/temphome.h"
#include "uafixture.h"
#include "useragent/media/cplayer.h"
#include "useragent/media/crecorder.h"
#include "useragent/media/ctonegenerator.h"
#include "useragent/media/cvideocapturedevice.h"
#include "useragent/media/iaudioinputdevice.h"
#include "useragent/media/iaudiooutputdevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/ipeekmeter.h"
#include "useragent/media/itonegenerator.h"
#include "useragent/media/ivideorenderdevice.h"
#include "useragent/media/iwindow.h"

using namespace uatest;

namespace {

const QString Ring = QStringLiteral(":/sounds/ring.wav");

/// Counts a signal as a receiver on this thread gets it, and how often it was emitted on
/// another thread.
class Counter : public QObject
{
public:
    template<class Sender, class Signal>
    Counter(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { ++count; });
        QThread *owner = QThread::currentThread();
        connect(
            sender, signal, this,
            [this, owner] {
                if (QThread::currentThread() != owner)
                    ++foreignEmissions;
            },
            Qt::DirectConnection);
    }
    int count = 0;
    std::atomic_int foreignEmissions { 0 };
};

std::vector<std::string> Files(std::initializer_list<const char *> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

} // namespace

class TestMediaPlay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data() { DeliveryRows(); }
    void init();
    void cleanup();

    void playerStartRecord_data();
    void playerStartRecord();
    void playerRefusesEmptyList();
    void playerCopiesResources();
    void playFinishedComesFromTheStack();
    void finishNoticesOfAForeignThreadComeOnTheOwnersThread();
    void failedStartDropsThePlayer();
    void recorderStartRecord_data();
    void recorderStartRecord();
    void toneGenerator();
    void levelMeterOnOutput();
    void levelMeterOnInput();
    void levelMeterOutlivesDevice();
    void callMediaObjects();
    void objectsWithoutStackObject();

private:
    KUA::IAudioOutputDevice *Output() const
    {
        return qobject_cast<KUA::IAudioOutputDevice *>(m_output.data());
    }
    KUA::IAudioInputDevice *Input() const
    {
        return qobject_cast<KUA::IAudioInputDevice *>(m_input.data());
    }

    kstest::TempHome m_home;
    Session m_session;
    KUA::IMediaAdapterPtr m_media;
    KUA::IDeviceManagerPtr m_audio;
    KUA::IDevicePtr m_output; // the speakers
    KUA::IDevicePtr m_input; // the microphone
};

void TestMediaPlay::init()
{
    UA_REQUIRE_SCRIPTED_WORLD();
    StartWorld();
    QVERIFY(m_session.Start());
    m_media = m_session.core->GetMediaAdapter();
    QVERIFY(m_media);
    m_audio = m_media->GetAudioDeviceManager();
    m_output = m_audio->GetDevices(2).at(1);
    m_input = m_audio->GetDevices(1).at(1);
    QVERIFY(Output() && Input());
}

void TestMediaPlay::cleanup()
{
    m_output.reset();
    m_input.reset();
    m_audio.reset();
    m_media.reset();
    m_session.Stop();
    UA_VERIFY_NO_STACK_OBJECTS();
}

void TestMediaPlay::playerStartRecord_data()
{
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("no options") << false << false << false;
    QTest::newRow("first flag") << true << true << false;
    QTest::newRow("ringing") << true << false << true;
}

void TestMediaPlay::playerStartRecord()
{
    QFETCH(bool, withOptions);
    QFETCH(bool, first);
    QFETCH(bool, second);
    KUA::PlayOptions options;
    options.firstFlag = first;
    options.secondFlag = second;
    const QStringList files { QStringLiteral("/tmp/a.wav"), QStringLiteral("/tmp/b.wav") };
    KUA::IPlayerPtr player = Output()->StartPlaying(files, withOptions ? &options : nullptr);
    QVERIFY(player);
    const Sim::PlayerSnapshot s = Sim::Player(Sim::LastPlayer());
    QCOMPARE(s.owner, std::string("audio.speakers"));
    QCOMPARE(s.starts.size(), size_t(1));
    QCOMPARE(s.starts.front(), Files({ "/tmp/a.wav", "/tmp/b.wav" }));
    QCOMPARE(s.recordSize, quint64(24));
    QVERIFY(s.handler);
    QCOMPARE(s.firstFlag, quint8(first));
    QCOMPARE(s.secondFlag, quint8(second));
    QVERIFY(player->QueryPlayerFlagA()); // playing
}

void TestMediaPlay::playerRefusesEmptyList()
{
    KUA::IPlayerPtr player = Output()->CreatePlayer();
    QVERIFY(player);
    QCOMPARE(player->Start(QStringList(), nullptr), KavroSIP::Result::InvalidObject);
    QVERIFY(Sim::Player(Sim::LastPlayer()).starts.empty());
    QVERIFY(!Output()->StartPlaying(QStringList(), nullptr));
}

void TestMediaPlay::playerCopiesResources()
{
    KUA::IPlayerPtr player = Output()->CreatePlayer();
    QTest::ignoreMessage(QtCriticalMsg, "CPlayer: Failed to open resource file ':/missing.wav'.");
    QCOMPARE(player->Start(QStringList { Ring, QStringLiteral(":/missing.wav"),
                               QStringLiteral("/plain/path.wav") },
                 nullptr),
        0);
    QCOMPARE(player->Start(Ring, nullptr), 0);
    const Sim::PlayerSnapshot s = Sim::Player(Sim::LastPlayer());
    QCOMPARE(s.starts.size(), size_t(2));
    const QString firstCopy = QString::fromStdString(s.starts.at(0).at(0));
    const QString secondCopy = QString::fromStdString(s.starts.at(1).at(0));
    // The missing resource and the plain path go on unchanged.
    QCOMPARE(s.starts.at(0).at(1), std::string(":/missing.wav"));
    QCOMPARE(s.starts.at(0).at(2), std::string("/plain/path.wav"));

    // Each start made a temporary file holding the whole resource.
    QVERIFY(firstCopy != secondCopy);
    QFile resource(Ring);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray content = resource.readAll();
    for (const QString &copy : { firstCopy, secondCopy }) {
        QVERIFY(!copy.startsWith(QLatin1String(":/")));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    // They go with the player.
    player.reset();
    QVERIFY(!QFile::exists(firstCopy));
    QVERIFY(!QFile::exists(secondCopy));
}

void TestMediaPlay::playFinishedComesFromTheStack()
{
    KUA::IPlayerPtr player = Output()->StartPlaying(QStringLiteral("/tmp/ring.wav"), nullptr);
    KUA::IRecorderPtr recorder = Input()->StartRecording(QStringLiteral("/tmp/rec.wav"), nullptr);
    QVERIFY(player && recorder);
    Counter played(player.data(), &KUA::IPlayer::playFinished);
    Counter recorded(recorder.data(), &KUA::IRecorder::recordFinished);
    QVERIFY(Sim::FinishPlayer(Sim::LastPlayer()));
    QVERIFY(Sim::FinishRecorder(Sim::LastRecorder()));
    QTRY_COMPARE(played.count, 1);
    QTRY_COMPARE(recorded.count, 1);
    // Emitted on the owner's thread whichever thread the stack called back on.
    QCOMPARE(played.foreignEmissions.load(), 0);
    QCOMPARE(recorded.foreignEmissions.load(), 0);
    QVERIFY(!player->QueryPlayerFlagA());
    QVERIFY(!recorder->QueryRecorderFlagA());

    // A player that is gone hears nothing and breaks nothing.
    const quint64 id = Sim::LastPlayer();
    player.reset();
    QVERIFY(!Sim::FinishPlayer(id));
}

void TestMediaPlay::finishNoticesOfAForeignThreadComeOnTheOwnersThread()
{
    KUA::IPlayerPtr player = Output()->CreatePlayer();
    KUA::IRecorderPtr recorder = Input()->CreateRecorder();
    auto *playerHandler = dynamic_cast<KavroSIP::IPlayer::IEventHandler *>(player.data());
    auto *recorderHandler = dynamic_cast<KavroSIP::IRecorder::IEventHandler *>(recorder.data());
    QVERIFY(playerHandler && recorderHandler);
    Counter played(player.data(), &KUA::IPlayer::playFinished);
    Counter recorded(recorder.data(), &KUA::IRecorder::recordFinished);

    std::thread foreign([&] {
        playerHandler->OnPlayFinished();
        recorderHandler->OnRecordFinished();
    });
    foreign.join();
    QTRY_COMPARE(played.count, 1);
    QTRY_COMPARE(recorded.count, 1);
    QCOMPARE(played.foreignEmissions.load(), 0);
    QCOMPARE(recorded.foreignEmissions.load(), 0);
}

void TestMediaPlay::failedStartDropsThePlayer()
{
    Sim::FailNext("media.player", 200060);
    QVERIFY(!Output()->StartPlaying(QStringLiteral("/tmp/ring.wav"), nullptr));
    QVERIFY(Sim::Players().empty());
    KUA::IPlayerPtr player = Output()->CreatePlayer();
    Sim::FailNext("media.player", 200061);
    QCOMPARE(player->Start(QStringLiteral("/tmp/ring.wav"), nullptr), 200061);
    Sim::FailNext("media.recorder", 200062);
    QVERIFY(!Input()->StartRecording(QStringLiteral("/tmp/rec.wav"), nullptr));
    QVERIFY(Sim::Recorders().empty());

    // Only outputs play and only inputs record.
    KUA::IDevicePtr mapperIn = m_audio->GetDevices(1).first();
    QVERIFY(qobject_cast<KUA::IAudioInputDevice *>(mapperIn.data())->CreateRecorder());
    Sim::HideInterface(KavroSIP::Iid::AudioOutputDevice);
    QVERIFY(!Output()->CreatePlayer());
    QVERIFY(!Output()->CreateToneGenerator());
}

void TestMediaPlay::recorderStartRecord_data()
{
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<int>("first");
    QTest::addColumn<quint64>("firstSent");
    QTest::newRow("no options") << false << 0 << quint64(0);
    QTest::newRow("options") << true << 720 << quint64(720);
    QTest::newRow("negative first value, zero-extended") << true << -1 << quint64(0xFFFFFFFFu);
}

void TestMediaPlay::recorderStartRecord()
{
    QFETCH(bool, withOptions);
    QFETCH(int, first);
    QFETCH(quint64, firstSent);
    KUA::RecordOptions options;
    options.firstValue = first;
    options.flag = 1;
    options.thirdValue = 77;
    KUA::IRecorderPtr recorder =
        Input()->StartRecording(QStringLiteral("/tmp/rec.wav"), withOptions ? &options : nullptr);
    QVERIFY(recorder);
    const Sim::RecorderSnapshot s = Sim::Recorder(Sim::LastRecorder());
    QCOMPARE(s.owner, std::string("audio.mic"));
    QCOMPARE(s.starts, Files({ "/tmp/rec.wav" }));
    QCOMPARE(s.recordSize, quint64(56));
    QVERIFY(s.handler);
    QCOMPARE(s.firstValue, firstSent);
    QCOMPARE(s.flag, quint8(withOptions ? 1 : 0));
    QCOMPARE(s.thirdValue, quint64(withOptions ? 77 : 0));
}

void TestMediaPlay::toneGenerator()
{
    KUA::IToneGeneratorPtr tones = Output()->CreateToneGenerator();
    QVERIFY(tones);
    QCOMPARE(tones->PlayTone(3), 0);
    QCOMPARE(tones->PlayDTMF(QStringLiteral("  12#  ")), 0);
    QCOMPARE(tones->Stop(), 0);
    Sim::FailNext("media.tone", 200070);
    QCOMPARE(tones->PlayTone(4), 200070);
    const Sim::ToneSnapshot s = Sim::ToneGenerator(Sim::LastToneGenerator());
    QCOMPARE(s.owner, std::string("audio.speakers"));
    QCOMPARE(s.tones, std::vector<int> { 3 });
    QCOMPARE(s.digits, Files({ "12#" }));
    QCOMPARE(s.stops, 1);
}

void TestMediaPlay::levelMeterOnOutput()
{
    KUA::IPeekMeterPtr meter = Output()->GetPeekMeter();
    QVERIFY(meter);
    QVERIFY(Sim::Recorders().empty()); // an output needs no recording
    QSignalSpy changed(meter.data(), &KUA::IPeekMeter::changed);
    QVERIFY(Sim::SetDeviceLevel("audio.speakers", 17));
    QVERIFY(changed.wait());
    QCOMPARE(changed.first().first().toInt(), 17);
    QCOMPARE(meter->GetLevel(), 17);
    QVERIFY(Sim::SetDeviceLevel("audio.speakers", 4));
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toInt(), 4);
}

void TestMediaPlay::levelMeterOnInput()
{
    KUA::IPeekMeterPtr meter = Input()->GetPeekMeter();
    const std::vector<uint64_t> recorders = Sim::Recorders();
    QCOMPARE(recorders.size(), size_t(1));
    const Sim::RecorderSnapshot s = Sim::Recorder(recorders.front());
    QCOMPARE(s.owner, std::string("audio.mic"));
    QCOMPARE(s.starts, Files({ "" })); // no file
    QCOMPARE(s.firstValue, quint64(720));
    QCOMPARE(s.flag, quint8(0));
    QVERIFY(s.thirdValue != 0);

    // The recording ends with the meter.
    meter.reset();
    QVERIFY(Sim::Recorders().empty());
}

void TestMediaPlay::levelMeterOutlivesDevice()
{
    KUA::IPeekMeterPtr meter = Output()->GetPeekMeter();
    QSignalSpy changed(meter.data(), &KUA::IPeekMeter::changed);
    QVERIFY(Sim::SetDeviceLevel("audio.speakers", 9));
    QVERIFY(changed.wait());
    m_output.reset();
    QVERIFY(Sim::SetDeviceLevel("audio.speakers", 30));
    // Polls after the device is gone keep the last level.
    QVERIFY(QMetaObject::invokeMethod(meter.data(), "OnTimer"));
    QVERIFY(QMetaObject::invokeMethod(meter.data(), "OnTimer"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(meter->GetLevel(), 9);
}

void TestMediaPlay::callMediaObjects()
{
    QVERIFY(m_session.Register());
    KUA::ICallPtr call = m_session.account->MakeCall(QStringLiteral("2002"), false, true);
    QVERIFY(call);
    const quint64 id = Sim::LastCall();
    const std::string owner = "call:" + std::to_string(id);

    KUA::IPlayerPtr player = call->StartPlaying(QStringLiteral("/tmp/hold.wav"), nullptr);
    QVERIFY(player);
    QCOMPARE(Sim::Player(Sim::LastPlayer()).owner, owner);
    KUA::IRecorderPtr recorder = call->StartRecording(QStringLiteral("/tmp/call.wav"), nullptr);
    QVERIFY(recorder);
    QCOMPARE(Sim::Recorder(Sim::LastRecorder()).owner, owner);
    KUA::IToneGeneratorPtr tones = call->CreateToneGenerator();
    QCOMPARE(tones->PlayDTMF(QStringLiteral("5")), 0);
    QCOMPARE(Sim::ToneGenerator(Sim::LastToneGenerator()).owner, owner);

    const KUA::IWindowPtr window = call->GetVideoWindow();
    QVERIFY(window);
    QCOMPARE(window->GetRenderDevice()->GetName(), QStringLiteral("Remote video"));

    // The call takes a capture device of the video manager and hands it back wrapped anew.
    const KUA::IDevicePtr camera = m_media->GetVideoDeviceManager()->GetDevices(1).first();
    QCOMPARE(call->SetVideoCaptureDevice(camera), 0);
    QVERIFY(Sim::Call(id).videoCaptureDevice);
    const KUA::IDevicePtr capture = call->GetVideoCaptureDevice();
    QVERIFY(qobject_cast<KUA::CVideoCaptureDevice *>(capture.data()));
    QCOMPARE(capture->GetName(), QStringLiteral("Sim Camera"));
    QCOMPARE(call->SetVideoCaptureDevice(m_output), KavroSIP::Result::InvalidObject);

    Sim::FailNext("media.player", 200080);
    QVERIFY(!call->StartPlaying(QStringList { QStringLiteral("/tmp/a.wav") }, nullptr));
    call.reset();
}

void TestMediaPlay::objectsWithoutStackObject()
{
    KUA::CPlayer player(nullptr);
    QCOMPARE(player.Start(QStringList(), nullptr), KavroSIP::Result::NoMediaObject);
    QCOMPARE(player.Start(QStringLiteral("/tmp/a.wav"), nullptr), KavroSIP::Result::NoMediaObject);
    QCOMPARE(player.PlayerCall(), KavroSIP::Result::NoMediaObject);
    QVERIFY(!player.QueryPlayerFlagA());
    QCOMPARE(player.PrepareFile(QStringLiteral("/plain.wav")), QStringLiteral("/plain.wav"));
    KUA::CRecorder recorder(nullptr);
    QCOMPARE(recorder.Start(QString(), nullptr), KavroSIP::Result::NoMediaObject);
    QCOMPARE(recorder.RecorderCall(), KavroSIP::Result::NoMediaObject);
    KUA::CToneGenerator tones(nullptr);
    QCOMPARE(tones.PlayTone(1), KavroSIP::Result::NoMediaObject);
    QCOMPARE(tones.PlayDTMF(QStringLiteral("1")), KavroSIP::Result::NoMediaObject);
    QCOMPARE(tones.Stop(), KavroSIP::Result::NoMediaObject);
}

QTEST_GUILESS_MAIN(TestMediaPlay)
#include "tst_mediaplay.moc"

/*
 * Device choices and levels are followed from the media settings into a fake phone engine and the
 * stored profile, and for system levels into a sound server. The fixture fills the engine with
 * devices and stores the user's choices before it builds the settings object, and leaves
 * initialize() to the tests. A test then calls the settings and reads the engine's own fields, so
 * a value that stops halfway is noticed. The system level tests build a second settings object
 * with a sound server client, because the fixture's own has none.
 */
#include <QtTest/QtTest>

#include "libks/settings/mediasettings.h"
#include "settingsfixture.h"
#include "soundserver/soundserver.h"
#include "support/capturinglogger.h"
#include "support/pulseserver.h"

using namespace ks::settings;
using fakeengine::FakeDeviceManager;
using settings::AudioDeviceType;
using settingstest::SettingsFixture;

namespace mediatest {

// Tests address devices by the order they are added in: outputs are 0 Default, 1 Speakers and 2
// the hands-free one, inputs are 0 Default and 1 Microphone. Type 2 is an output and type 1 an
// input. A new device therefore belongs at the end of its list.
struct MediaFixture : SettingsFixture
{
    std::unique_ptr<MediaSettings> media;

    MediaFixture()
    {
        auto &audio = *phone->audio;
        audio.Add(2, QStringLiteral("Default"), true);
        audio.Add(2, QStringLiteral("Speakers"));
        audio.Add(2, QStringLiteral("BT (Hands-Free AG Audio)"));
        audio.Add(1, QStringLiteral("Default"), true);
        audio.Add(1, QStringLiteral("Microphone"));
        profile->sound()->setSpeaker(QStringLiteral("Speakers"));
        profile->sound()->setMic(QStringLiteral("Microphone"));
        profile->sound()->setVolume(70);
        profile->commit();
        // The manager has to know the devices before the settings look up the stored names in it.
        devices->Get()->Initialize();
        media = std::make_unique<MediaSettings>(profile.get(), devices.get());
    }
    // The settings hold plain pointers to the profile and the devices of the base fixture, so they
    // go first.
    ~MediaFixture() { media.reset(); }

    // Gives the engine's output in the form setAudioDevice takes. The index must exist, since at()
    // asserts on one that is out of range.
    QSharedPointer<ks::phone::IAudioDevice> output(int index)
    {
        return qSharedPointerDynamicCast<ks::phone::IAudioDevice>(
            FakeDeviceManager::Wrap(2, phone->audio->outputs.at(index)));
    }
};

} // namespace mediatest

using mediatest::MediaFixture;

class TestMediaSettings : public QObject
{
    Q_OBJECT

private slots:
    void initializeChoosesTheStoredDevices();
    void levels();
    void handsFreeRingtoneGoesThroughTheOverride();
    void removedDevices();
    void monitorAndClear();
    void aDeviceManagerIsMadeWhenThereIsNone();
    void systemLevelsAreTheSoundServers();
    void systemLevelsWithoutASoundServer();
};

void TestMediaSettings::initializeChoosesTheStoredDevices()
{
    MediaFixture fixture;
    QSignalSpy listChanged(fixture.media.get(), &MediaSettings::audioDeviceListChanged);
    fixture.media->initialize();
    QCOMPARE(fixture.media->audioDevice(AudioDeviceType::Speaker)->GetName(),
        QStringLiteral("Speakers"));
    QCOMPARE(fixture.media->audioDevice(AudioDeviceType::Microphone)->GetName(),
        QStringLiteral("Microphone"));
    // No ringtone speaker stored: the default output plays it.
    QCOMPARE(fixture.media->audioDevice(AudioDeviceType::RingtoneSpeaker)->GetName(),
        QStringLiteral("Default"));
    // The choice must reach the phone as well, not just the settings object's own answer.
    QCOMPARE(fixture.phone->output->GetName(), QStringLiteral("Speakers"));
    // The stored 70 is a percentage and the engine works from 0 to 1, so 70 / 100 gives 0.7.
    QCOMPARE(fixture.phone->audio->outputs.at(1)->volume, 0.7);
    QCOMPARE(listChanged.count(), 1);
    // The fallback is also written to the profile, which had no ringtone speaker until now.
    QCOMPARE(fixture.profile->sound()->ringtoneSpeaker(), QStringLiteral("Default"));
}

void TestMediaSettings::levels()
{
    MediaFixture fixture;
    fixture.media->initialize();
    // 150 is over the top of the range and is held at 100, so the engine gets 1.0 and the profile
    // 100. The last argument asks for the level to be stored.
    fixture.media->setAudioDeviceLevel(AudioDeviceType::Speaker, 150, true);
    QCOMPARE(fixture.phone->audio->outputs.at(1)->volume, 1.0);
    QCOMPARE(fixture.profile->sound()->volume(), 100);

    QSignalSpy ringtone(fixture.media.get(), &MediaSettings::ringtoneVolumeChanged);
    const int stored = fixture.profile->sound()->ringtoneVolume();
    // Without storing, 40 still reaches the engine as 0.4 and is signalled, while the profile
    // keeps its value. It lands on output 0 because the ringtone fell back to Default.
    fixture.media->setAudioDeviceLevel(AudioDeviceType::RingtoneSpeaker, 40, false);
    QCOMPARE(fixture.phone->audio->outputs.at(0)->volume, 0.4);
    QCOMPARE(fixture.profile->sound()->ringtoneVolume(), stored);
    QCOMPARE(ringtone.count(), 1);
    QCOMPARE(ringtone.first().first().value<short>(), short(40));
}

void TestMediaSettings::handsFreeRingtoneGoesThroughTheOverride()
{
    MediaFixture fixture;
    // The hands-free output is reached by overriding the device of the tones, and the phone's
    // secondary device stays untouched.
    fixture.media->setAudioDevice(AudioDeviceType::RingtoneSpeaker, fixture.output(2));
    QVERIFY(fixture.phone->tones->overrideDevice);
    QCOMPARE(fixture.phone->secondarySets, 0);
    // An ordinary output must also lift the override, or the ringtone would stay on the hands-free
    // device.
    fixture.media->setAudioDevice(AudioDeviceType::RingtoneSpeaker, fixture.output(1));
    QVERIFY(!fixture.phone->tones->overrideDevice);
    QCOMPARE(fixture.phone->secondarySets, 1);

    // A microphone cannot be a speaker.
    kstest::CapturingLogger log;
    fixture.media->setAudioDevice(AudioDeviceType::Microphone, fixture.output(1));
    QVERIFY(log.contains(
        QStringLiteral("MediaSettings: failed to set audio device for type Microphone")));
}

void TestMediaSettings::removedDevices()
{
    MediaFixture fixture;
    fixture.media->initialize();
    auto &audio = *fixture.phone->audio;
    QSignalSpy deviceChanged(fixture.media.get(), &MediaSettings::audioDeviceChanged);
    QSignalSpy listChanged(fixture.media.get(), &MediaSettings::audioDeviceListChanged);

    const auto bluetooth = audio.outputs.at(2);
    // No type uses this device, so its removal changes the list but no choice. The test fixes no
    // exact number of list signals, only that there is one.
    emit audio.deviceRemoved(FakeDeviceManager::Wrap(2, bluetooth));
    QCOMPARE(deviceChanged.count(), 0);
    QVERIFY(listChanged.count() >= 1);

    // The device leaves the engine's list before the signal, as the settings could otherwise find
    // it again while looking for a replacement.
    const auto speakers = audio.outputs.takeAt(1);
    emit audio.deviceRemoved(FakeDeviceManager::Wrap(2, speakers));
    QCOMPARE(
        fixture.media->audioDevice(AudioDeviceType::Speaker)->GetName(), QStringLiteral("Default"));
    QCOMPARE(deviceChanged.count(), 1);
    // The second argument names the device that was lost, not the one that replaced it.
    QCOMPARE(deviceChanged.first().at(1).toString(), QStringLiteral("Speakers"));
    // The profile follows the fallback, so Speakers is no longer the stored choice.
    QCOMPARE(fixture.profile->sound()->speaker(), QStringLiteral("Default"));
}

void TestMediaSettings::aDeviceManagerIsMadeWhenThereIsNone()
{
    MediaFixture fixture;
    // The phone stopped: nothing holds a manager until someone asks for the devices.
    fixture.devices->Reset();
    QVERIFY(!fixture.devices->Current());
    // Asking for the manager creates it and leaves it in the shared holder, so Current() and the
    // next call give the same pointer instead of a second manager.
    CDeviceManager *manager = fixture.media->deviceManager();
    QVERIFY(manager);
    QCOMPARE(fixture.devices->Current(), manager);
    QCOMPARE(fixture.media->deviceManager(), manager);
    // The test initializes the new manager itself before it reads the outputs.
    manager->Initialize();
    QVERIFY(!manager->GetAudioDeviceList(2).isEmpty());
}

void TestMediaSettings::monitorAndClear()
{
    MediaFixture fixture;
    fixture.media->initialize();
    // With no sound server client, the system volume is the level the engine reports for the
    // chosen speaker, here output 1.
    fixture.phone->audio->outputs.at(1)->level = 33;
    QCOMPARE(fixture.media->systemVolume(), 33.0F);
    QSignalSpy monitor(fixture.media.get(), &MediaSettings::monitorSystemVolumeChanged);
    fixture.media->setMonitorSystemVolume(true);
    // Repeating the same value must not signal again, hence the count of one below.
    fixture.media->setMonitorSystemVolume(true);
    QCOMPARE(monitor.count(), 1);
    QSignalSpy volume(fixture.media.get(), &MediaSettings::systemVolumeChanged);
    // Nobody sets a level here: while monitoring is on, the signal comes from the event loop by
    // itself.
    QVERIFY(volume.wait());
    fixture.media->setMonitorSystemVolume(false);
    QCOMPARE(monitor.count(), 2);

    // Clearing drops the chosen devices, so the volume reads 0 although the engine's output still
    // has 33.
    fixture.media->clear();
    QCOMPARE(fixture.media->systemVolume(), 0.0F);
    QVERIFY(!fixture.media->audioDevice(AudioDeviceType::Speaker));
    kstest::CapturingLogger log;
    // With no speaker chosen the call is refused before anything is stored: the profile keeps 70
    // even though storing 50 was asked for.
    fixture.media->setAudioDeviceLevel(AudioDeviceType::Speaker, 50, true);
    QVERIFY(log.contains(QStringLiteral("failed to set audio device level for type Speaker")));
    QCOMPARE(fixture.profile->sound()->volume(), 70);
}

void TestMediaSettings::systemLevelsAreTheSoundServers()
{
    using Direction = soundserver::SoundServer::Direction;
    // Declared before the clients, so the server is running when they are made and is still there
    // when they are destroyed.
    kstest::PulseServer pulse;
    // A machine that cannot start the server skips the test instead of failing it.
    if (!pulse.start())
        QSKIP(qPrintable(pulse.errorString()));
    MediaFixture fixture;
    // The engine's ids of these devices are the server's names of them.
    fixture.phone->audio->outputs.at(1)->id = QLatin1String(kstest::PulseServer::Speaker);
    fixture.phone->audio->inputs.at(1)->id = QLatin1String(kstest::PulseServer::Microphone);
    soundserver::SoundServer server;
    soundserver::SoundServer elsewhere; // what another program sees
    // Shares the profile and devices with the fixture's own settings object; the third argument is
    // what ties the system levels to the server.
    MediaSettings media(fixture.profile.get(), fixture.devices.get(), &server);
    media.initialize();
    // Client and server talk asynchronously, so each change that has to cross between them is
    // waited for, with a generous limit for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(media.systemLevelsAvailable(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        elsewhere.has(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)), 20000);

    QSignalSpy changed(&media, &MediaSettings::systemVolumeChanged);
    // The fraction is cut off, not rounded: 42.7 becomes 42, both for the other client and when
    // read back.
    media.setSystemVolume(42.7F);
    QTRY_COMPARE_WITH_TIMEOUT(
        qRound(
            100 * elsewhere.level(Direction::Output, QLatin1String(kstest::PulseServer::Speaker))),
        42, 20000);
    QCOMPARE(media.systemVolume(), 42.0F);
    QTRY_VERIFY(changed.count() > 0);

    media.setSystemMicLevel(60);
    // The boost goes on top of the level. The other client sees more than 0.65 for a microphone
    // set to 60, while these settings still report 60 and 5 apart.
    media.setMicBoost(5);
    QCOMPARE(media.maxMicBoost(), 11.0F);
    QCOMPARE(media.micBoostStep(), 1.0F);
    QTRY_VERIFY_WITH_TIMEOUT(
        elsewhere.level(Direction::Input, QLatin1String(kstest::PulseServer::Microphone)) > 0.65,
        20000);
    QCOMPARE(media.systemMicLevel(), 60.0F);
    QCOMPARE(media.micBoost(), 5.0F);

    // A level another program sets is the one read.
    elsewhere.setLevel(Direction::Output, QLatin1String(kstest::PulseServer::Speaker), 0.9);
    QTRY_COMPARE_WITH_TIMEOUT(media.systemVolume(), 90.0F, 20000);

    media.clear();
    QCOMPARE(media.systemVolume(), 0.0F);
    // After clear() no microphone is chosen, so this must not reach the server. The empty wait
    // runs pending events first, and the boost is still 5 afterwards.
    media.setMicBoost(0);
    QTest::qWait(0);
    QCOMPARE(server.boost(QLatin1String(kstest::PulseServer::Microphone)), 5.0);
}

void TestMediaSettings::systemLevelsWithoutASoundServer()
{
    kstest::PulseServer pulse; // not started: only gives PULSE_SERVER back
    const QByteArray before = qgetenv("PULSE_SERVER");
    // The address has to be in the environment before the client is made, as the client would
    // otherwise look for the machine's own server.
    qputenv("PULSE_SERVER", pulse.nowhere());
    MediaFixture fixture;
    soundserver::SoundServer server;
    MediaSettings media(fixture.profile.get(), fixture.devices.get(), &server);
    QSignalSpy available(&media, &MediaSettings::systemLevelsAvailableChanged);
    media.initialize();
    // The client learns from the event loop that there is no server, so the state is waited for
    // before the levels are tried.
    QTRY_COMPARE_WITH_TIMEOUT(server.state(), soundserver::SoundServer::State::Unavailable, 20000);
    QVERIFY(!media.systemLevelsAvailable());
    // Levels set with no server are dropped, not kept for later: both read 0 below, not 50 and 3.
    media.setSystemVolume(50);
    media.setMicBoost(3);
    QCOMPARE(media.systemVolume(), 0.0F);
    QCOMPARE(media.micBoost(), 0.0F);
    // Nor does a client made without one.
    QVERIFY(!fixture.media->systemLevelsAvailable());
    // Setting an empty value can leave the variable defined but empty, so one that was unset
    // before is removed again.
    qputenv("PULSE_SERVER", before);
    if (before.isEmpty())
        qunsetenv("PULSE_SERVER");
}

QTEST_GUILESS_MAIN(TestMediaSettings)
#include "tst_mediasettings.moc"

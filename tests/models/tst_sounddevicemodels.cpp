// The device check's device lists: the choice follows the media settings, a pick or a level
// is applied and stored, the microphone's meter runs only while shown, and the speakers'
// test sound plays on the chosen device.

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "libks/settings/mediasettings.h"
#include "libks/settingsfixture.h"
#include "models/onboarding/microphonemodel.h"
#include "models/onboarding/otherappvolumeoncallhandler.h"
#include "models/onboarding/ringtonespeakermodel.h"
#include "models/onboarding/speakermodel.h"
#include "settings/profilesettings/soundsettings.h"

using ::settings::AudioDeviceType;

namespace {

// Puts fake devices and stored choices under real media settings, so a test can follow one model
// call to the fake device, the media settings and the profile. Models made here call back into the
// fixture, so it has to be declared before them and outlive them.
struct SoundModelsFixture : settingstest::SettingsFixture
{
    // Built on raw pointers to `profile` and `devices`, which come from the base; as a member of
    // the derived struct it is destroyed before them.
    std::unique_ptr<ks::settings::MediaSettings> media;
    QStringList errors;

    /// Outputs and inputs by name; `speaker` and `mic` are the stored choices.
    SoundModelsFixture(const QStringList &outputs, const QStringList &inputs,
        const QString &speaker = {}, const QString &mic = {})
    {
        // The order matters: devices and stored names are put in place first, so that both are
        // there when the media settings initialize. The first argument of `Add` is 2 for an output
        // and 1 for an input.
        for (const QString &name : outputs)
            phone->audio->Add(2, name);
        for (const QString &name : inputs)
            phone->audio->Add(1, name);
        profile->sound()->setSpeaker(speaker);
        profile->sound()->setMic(mic);
        profile->commit();
        devices->Get()->Initialize();
        media = std::make_unique<ks::settings::MediaSettings>(profile.get(), devices.get());
        media->initialize();
    }

    // Hands out getters that capture `this`, so the pointers are looked up at each call; the
    // fixture must not be moved or destroyed while a model holds them.
    Models::SoundDeviceModel::Sources Sources()
    {
        Models::SoundDeviceModel::Sources sources;
        sources.media = [this] { return media.get(); };
        sources.devices = [this] { return devices->Current(); };
        sources.profile = [this] { return profile.get(); };
        sources.showError = [this](const QString &text) { errors.append(text); };
        return sources;
    }

    // The model comes back attached but not populated, which leaves the test room to set up spies
    // or take counts before it calls `populate()`.
    template<typename Model>
    std::unique_ptr<Model> Make()
    {
        auto model = std::make_unique<Model>();
        model->attach(Sources());
        return model;
    }

    // Asks the media settings and not the model, so a match shows that the model's choice really
    // reached them. No device gives an empty string.
    QString Chosen(AudioDeviceType type) const
    {
        const auto device = media->audioDevice(type);
        return device ? device->GetName() : QString();
    }

    // Returns the first output of that name, or null. Callers dereference the result unchecked, so
    // they must pass a name the fixture was built with. The entry is shared with the fake, so
    // setting `playable` on it affects what the model meets.
    fakeengine::DeviceInfoPtr Output(const QString &name) const
    {
        for (const auto &info : phone->audio->outputs) {
            if (info->name == name)
                return info;
        }
        return {};
    }
};

QStringList SoundModelRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, 0).data(Models::SoundDeviceModel::NameRole).toString());
    return rows;
}

} // namespace

// QtTest runs each private slot as a test, except that a `_data` slot supplies the rows for the
// slot it is named after. Fixtures and models are locals, so no test depends on another having
// run.
class TestSoundDeviceModels : public QObject
{
    Q_OBJECT

private slots:
    void populateTakesTheChosenDevice_data();
    void populateTakesTheChosenDevice();
    void levelIsTruncatedAppliedAndStored();
    void pickingARowAppliesAndStoresIt();
    void aReloadedListKeepsOrReplacesTheCurrentDevice();
    void theMeterRunsOnlyWhileShown();
    void theTestSoundToggles();
    void aFailedTestSoundIsToldNotShownAsPlaying();
    void theRingtoneListsClonesAndFallsBackToTheDefaultTone();
    void otherApplicationsVolumeIsTruncated();
    void otherApplicationsVolumeIsReadAgainOnceAttached();
    void withoutMediaSettingsNothingIsUsable();
};

void TestSoundDeviceModels::populateTakesTheChosenDevice_data()
{
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("applied");

    QTest::newRow("the stored one") << QStringList { "A", "B", "C" } << "B" << 1 << "B";
    // The stored name fits rows 1 and 2 alike; the expected index 2 pins down which of them wins.
    QTest::newRow("two of that name: the later")
        << QStringList { "A", "B", "B" } << "B" << 2 << "B";
    // No row matches "Gone", so row 0 becomes current, and "A" must also be chosen in the media
    // settings rather than merely shown.
    QTest::newRow("one not listed: the first, applied")
        << QStringList { "A", "B" } << "Gone" << 0 << "A";
}

void TestSoundDeviceModels::populateTakesTheChosenDevice()
{
    QFETCH(QStringList, outputs);
    QFETCH(QString, stored);
    QFETCH(int, current);
    QFETCH(QString, applied);

    SoundModelsFixture fixture(outputs, { "Mic" }, stored, "Mic");
    auto model = fixture.Make<Models::SpeakerModel>();
    // Checks the model's signals and indexes against the item model rules as they happen, and
    // reports a breach as a test failure.
    QAbstractItemModelTester tester(
        model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy populated(model.get(), &Models::SoundDeviceModel::populatedChanged);
    // The second call must leave no trace: the rows are not doubled and `populatedChanged` still
    // counts 1.
    model->populate();
    model->populate();

    QCOMPARE(SoundModelRows(*model), outputs);
    QCOMPARE(model->currentDeviceIndex(), current);
    QCOMPARE(fixture.Chosen(AudioDeviceType::Speaker), applied);
    QVERIFY(!model->nullDevice());
    QCOMPARE(populated.count(), 1);
    // Taking the stored choice is no change of the user's.
    QVERIFY(!model->soundSettingsAltered());
    QCOMPARE(model->roleNames().value(Models::SoundDeviceModel::NameRole), QByteArray("name"));
}

void TestSoundDeviceModels::levelIsTruncatedAppliedAndStored()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" }, "A", "Mic");
    auto model = fixture.Make<Models::SpeakerModel>();
    model->populate();
    QSignalSpy level(model.get(), &Models::SoundDeviceModel::deviceLevelChanged);
    QSignalSpy altered(model.get(), &Models::SoundDeviceModel::soundSettingsAlteredChanged);

    // The fraction is cut off, not rounded: 37.9 becomes 37, and the device gets 37 / 100 = 0.37.
    model->setDeviceLevel(37.9);
    QCOMPARE(model->deviceLevel(), 37.0);
    QCOMPARE(fixture.Output("A")->volume, 0.37);
    // A second settings object reads the file anew, which proves the level was written out and not
    // just held in the fixture's profile.
    ProfileSettings reread(fixture.folder.filePath(QStringLiteral("profile.ini")));
    reread.loadValues();
    QCOMPARE(reread.sound()->audioDeviceLevel(AudioDeviceType::Speaker), 37);
    QVERIFY(model->soundSettingsAltered());

    // 37.9 differs from the stored 37; 37 does not.
    model->setDeviceLevel(37.9);
    model->setDeviceLevel(37);
    // The comparison comes before the truncation: the first 37.9 signals, the second signals again
    // although the level stays 37, and the plain 37 is silent. That makes 2, while the altered
    // flag turns true only once.
    QCOMPARE(level.count(), 2);
    QCOMPARE(altered.count(), 1);
}

void TestSoundDeviceModels::pickingARowAppliesAndStoresIt()
{
    SoundModelsFixture fixture({ "A" }, { "Mic 1", "Mic 2" }, "A", "Mic 1");
    auto model = fixture.Make<Models::MicrophoneModel>();
    model->populate();
    model->updateDeviceCurrentIndex(1);
    QCOMPARE(model->currentDeviceIndex(), 1);
    QCOMPARE(fixture.Chosen(AudioDeviceType::Microphone), QStringLiteral("Mic 2"));
    QCOMPARE(fixture.profile->sound()->mic(), QStringLiteral("Mic 2"));
    QVERIFY(model->soundSettingsAltered());
    // A microphone pick must leave the speaker choice alone.
    QCOMPARE(fixture.Chosen(AudioDeviceType::Speaker), QStringLiteral("A"));
}

void TestSoundDeviceModels::aReloadedListKeepsOrReplacesTheCurrentDevice()
{
    SoundModelsFixture fixture({ "A", "B" }, { "Mic" }, "B", "Mic");
    auto model = fixture.Make<Models::SpeakerModel>();
    QAbstractItemModelTester tester(
        model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->populate();
    QCOMPARE(model->currentDeviceIndex(), 1);

    // "B" goes: the first row becomes current and is applied.
    fixture.phone->audio->outputs.removeLast();
    // The fake list is edited directly, so the test emits the signal itself to make the model
    // reload.
    emit fixture.media->audioDeviceListChanged();
    QCOMPARE(SoundModelRows(*model), QStringList { "A" });
    QCOMPARE(model->currentDeviceIndex(), 0);
    QCOMPARE(fixture.Chosen(AudioDeviceType::Speaker), QStringLiteral("A"));
    QVERIFY(!model->nullDevice());

    // Nothing left: no device, and none usable.
    fixture.phone->audio->outputs.clear();
    emit fixture.media->audioDeviceListChanged();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->currentDeviceIndex(), -1);
    QVERIFY(model->nullDevice());
}

void TestSoundDeviceModels::theMeterRunsOnlyWhileShown()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" }, "A", "Mic");
    auto model = fixture.Make<Models::MicrophoneModel>();
    model->populate();
    const auto info = fixture.phone->audio->inputs.first();
    // Populating alone must not start a meter; only showing the model does.
    QVERIFY(!info->meter);

    model->setVisible(true);
    QVERIFY(info->meter);
    emit info->meter->changed(40);
    QCOMPARE(model->meterMicLevel(), 40);

    // Hidden: the meter is let go and reads 0.
    model->setVisible(false);
    // The wait runs the event loop, so the meter's release may come later than the call that hides
    // the model.
    QTRY_VERIFY(!info->meter);
    QCOMPARE(model->meterMicLevel(), 0);

    // Cleared: the level keeps its last value, nothing more arrives.
    model->updateMicDeviceMeter(true);
    // This meter was started by `updateMicDeviceMeter(true)` while the model was still hidden.
    // Unlike hiding, clearing leaves the 70 in place.
    emit info->meter->changed(70);
    model->clearMicDeviceMeter();
    QTRY_VERIFY(!info->meter);
    QCOMPARE(model->meterMicLevel(), 70);
}

void TestSoundDeviceModels::theTestSoundToggles()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" }, "A", "Mic");
    fixture.Output("A")->playable = true;
    auto model = fixture.Make<Models::SpeakerModel>();
    model->populate();
    QSignalSpy playing(model.get(), &Models::SpeakerModel::playingChanged);

    model->handleTestSound();
    QVERIFY(model->playing());
    // The `QPointer` turns null when the player is destroyed, so the later check shows that
    // stopping deletes the player at once, without a turn of the event loop.
    QPointer<fakeengine::FakePlayer> player = fixture.Output("A")->player;
    QVERIFY(player);
    QCOMPARE(player->started, QStringList { ":/sounds/speech.wav" });
    // `started` tells only which path was asked for; this makes sure that the resource is really
    // built into the test.
    QVERIFY(QFile::exists(QStringLiteral(":/sounds/speech.wav")));
    model->handleTestSound();
    QVERIFY(!model->playing());
    QVERIFY(!player);

    // The end of the sound ends playing by itself.
    model->handleTestSound();
    emit fixture.Output("A")->player->playFinished();
    QVERIFY(!model->playing());
    // Start, stop, start and the natural end each change the state once, which gives 4.
    QCOMPARE(playing.count(), 4);
    QVERIFY(fixture.errors.isEmpty());
}

void TestSoundDeviceModels::aFailedTestSoundIsToldNotShownAsPlaying()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" }, "A", "Mic");
    const auto info = fixture.Output("A");
    auto model = fixture.Make<Models::SpeakerModel>();
    model->populate();
    // No player, then a player that does not start.
    for (bool playable : { false, true }) {
        info->playable = playable;
        // Matters only in the second round, where a player is made but reports failure; it must
        // then be dropped as well.
        info->playResult = -1;
        model->handleTestSound();
        QVERIFY(!model->playing());
        QVERIFY(!info->player);
    }
    // One message for each failed attempt.
    QCOMPARE(fixture.errors.size(), 2);
}

void TestSoundDeviceModels::theRingtoneListsClonesAndFallsBackToTheDefaultTone()
{
    SoundModelsFixture fixture({ "A", "Headset (Hands-Free AG Audio)" }, { "Mic" }, "A", "Mic");
    const auto ordinary = fixture.Output("A");
    const auto handsFree = fixture.Output("Headset (Hands-Free AG Audio)");
    ordinary->playable = true;
    // No file is created at this path, so the stored ringtone cannot be played and the default
    // tone has to step in.
    fixture.profile->sound()->setRingtone(fixture.folder.filePath(QStringLiteral("gone.wav")));
    auto model = fixture.Make<Models::RingtoneSpeakerModel>();
    // Counted after the fixture and the model are set up, so that only clones made by `populate()`
    // show in the difference.
    const int ordinaryClones = ordinary->clones;
    const int handsFreeClones = handsFree->clones;
    model->populate();

    QCOMPARE(SoundModelRows(*model), QStringList({ "A", "Headset (Hands-Free AG Audio)" }));
    QVERIFY(ordinary->clones > ordinaryClones);
    // The hands-free device is listed like the other, yet populating must not clone it.
    QCOMPARE(handsFree->clones, handsFreeClones);
    model->updateDeviceCurrentIndex(0);
    model->handleTestSound();
    QVERIFY(model->playing());
    QCOMPARE(ordinary->player->started, QStringList { ":/ringtones/Ringtone Default.wav" });
}

void TestSoundDeviceModels::otherApplicationsVolumeIsTruncated()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" });
    Models::OtherAppVolumeOnCallHandler handler;
    handler.attach([&fixture] { return fixture.profile.get(); });
    QSignalSpy changed(&handler, &Models::OtherAppVolumeOnCallHandler::volumeChanged);
    handler.setVolume(49.5);
    handler.setVolume(49);
    QCOMPARE(handler.volume(), 49.0);
    // 49.5 is stored as 49 and signals; the following 49 equals the stored value and does not.
    QCOMPARE(changed.count(), 1);
    QVERIFY(handler.visible());
}

// A page binds the level before QML hands the handler its profile: the stored level must
// then reach the page.
void TestSoundDeviceModels::otherApplicationsVolumeIsReadAgainOnceAttached()
{
    SoundModelsFixture fixture({ "A" }, { "Mic" });
    fixture.profile->sound()->setOtherAppVolumeOnCall(30);
    fixture.profile->commit();
    Models::OtherAppVolumeOnCallHandler handler;
    // Stands for the page's early read: without a profile the level is 0, so `attach` must signal
    // or the page would keep showing that.
    QCOMPARE(handler.volume(), 0.0);
    QSignalSpy changed(&handler, &Models::OtherAppVolumeOnCallHandler::volumeChanged);
    handler.attach([&fixture] { return fixture.profile.get(); });
    QCOMPARE(changed.count(), 1);
    QCOMPARE(handler.volume(), 30.0);
    // Only the first profile is taken.
    handler.attach([] { return static_cast<ProfileSettings *>(nullptr); });
    // The second getter would yield a null profile; had it been taken, the level could not be
    // trusted to stay 30.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(handler.volume(), 30.0);
}

void TestSoundDeviceModels::withoutMediaSettingsNothingIsUsable()
{
    // Neither model is attached, so each call below has to cope with having no sources at all.
    Models::SpeakerModel speaker;
    Models::MicrophoneModel microphone;
    QAbstractItemModelTester tester(
        &speaker, QAbstractItemModelTester::FailureReportingMode::QtTest);
    speaker.populate();
    microphone.populate();
    microphone.setVisible(true);
    speaker.handleTestSound();
    speaker.setDeviceLevel(50);
    QCOMPARE(speaker.rowCount(), 0);
    QVERIFY(speaker.nullDevice() && microphone.nullDevice());
    QVERIFY(!speaker.playing());
    // The level is kept in the model itself even with no device to apply it to.
    QCOMPARE(speaker.deviceLevel(), 50.0);
}

// Supplies `main` with an application object. The include after it is needed because the
// `Q_OBJECT` class is defined in a source file, so its generated code must be compiled in here.
QTEST_MAIN(TestSoundDeviceModels)
#include "tst_sounddevicemodels.moc"

// The call's audio devices: speakers before microphones, the one in use marked, and a pick
// that switches only when it changes the device.

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include "libks/settings/mediasettings.h"
#include "libks/settingsfixture.h"
#include "models/calls/audiodevicemodel.h"

using Models::AudioDeviceModel;
using ::settings::AudioDeviceType;

namespace {

// Fills the device list, saves a speaker and a microphone as the profile's choice, then builds the
// media settings and the model on top, so a test starts from four rows with two of them marked.
struct DeviceListFixture : settingstest::SettingsFixture
{
    std::unique_ptr<ks::settings::MediaSettings> media;
    std::unique_ptr<AudioDeviceModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;

    DeviceListFixture()
    {
        auto &audio = *phone->audio;
        // The first argument is the device type that Rows() prints back: 2 for a speaker, 1 for a
        // microphone.
        audio.Add(2, QStringLiteral("Default"), true);
        audio.Add(2, QStringLiteral("Speakers"));
        audio.Add(1, QStringLiteral("Default"), true);
        audio.Add(1, QStringLiteral("Microphone"));
        profile->sound()->setSpeaker(QStringLiteral("Speakers"));
        profile->sound()->setMic(QStringLiteral("Microphone"));
        profile->commit();
        devices->Get()->Initialize();
        media = std::make_unique<ks::settings::MediaSettings>(profile.get(), devices.get());
        media->initialize();
        AudioDeviceModel::Sources sources;
        // Both sources are looked up at the time of the call and capture this, so the model must
        // not outlive the fixture.
        sources.media = [this] { return media.get(); };
        sources.devices = [this] { return devices->Current(); };
        model = std::make_unique<AudioDeviceModel>(std::move(sources));
        // Attached before the first fill, so the tester also checks the signals that
        // updateDeviceList() sends.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->updateDeviceList();
    }
    ~DeviceListFixture()
    {
        // Users go before what they use: the tester watches the model, and the model reaches the
        // media settings through its source.
        tester.reset();
        model.reset();
        media.reset();
    }

    // Flattens a row to its type, its name and a star if it is in use, such as "2 Speakers *", so
    // a whole list compares in one step.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row);
            rows.append(QStringLiteral("%1 %2%3")
                            .arg(at.data(AudioDeviceModel::DeviceTypeRole).toInt())
                            .arg(at.data(AudioDeviceModel::DeviceNameRole).toString())
                            .arg(at.data(AudioDeviceModel::IsCurrentRole).toBool() ? " *" : ""));
        }
        return rows;
    }
};

} // namespace

class TestAudioDeviceModel : public QObject
{
    Q_OBJECT

private slots:
    void speakersComeFirstAndTheChosenAreMarked();
    void pickingAnotherDeviceSwitchesOnlyItsKind();
    void pickingTheCurrentDeviceChangesNothing();
    void withoutDevicesTheListIsEmpty();
};

void TestAudioDeviceModel::speakersComeFirstAndTheChosenAreMarked()
{
    DeviceListFixture fixture;
    // The default entry is shown under a display name, not as the raw "Default", so the expected
    // text is computed.
    const QString systemDefault = ks::settings::GetDeviceDisplayName(
        fixture.devices->Current()->GetAudioDeviceList(2).first());
    QCOMPARE(fixture.Rows(),
        QStringList(
            { "2 " + systemDefault, "2 Speakers *", "1 " + systemDefault, "1 Microphone *" }));
    QCOMPARE(fixture.model->roleNames().value(AudioDeviceModel::DeviceNameRole),
        QByteArray("deviceName"));
    // The model answers through its own roles; the standard display role yields nothing.
    QVERIFY(!fixture.model->index(0).data(Qt::DisplayRole).isValid());
}

void TestAudioDeviceModel::pickingAnotherDeviceSwitchesOnlyItsKind()
{
    DeviceListFixture fixture;
    // Row 0 is the default speaker, while the fixture chose row 1.
    fixture.model->setAudioDeviceByIndex(0);
    QCOMPARE(
        fixture.media->audioDevice(AudioDeviceType::Speaker)->GetName(), QStringLiteral("Default"));
    const QStringList rows = fixture.Rows();
    QVERIFY(rows.at(0).endsWith(" *"));
    QVERIFY(!rows.at(1).endsWith(" *"));
    QCOMPARE(rows.at(3), QStringLiteral("1 Microphone *"));
}

void TestAudioDeviceModel::pickingTheCurrentDeviceChangesNothing()
{
    DeviceListFixture fixture;
    // The spies start after the fixture's own fill, whose signals would otherwise count.
    QSignalSpy reset(fixture.model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(fixture.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy chosen(fixture.media.get(), &ks::settings::MediaSettings::audioDeviceChanged);
    // Row 1 is the speaker already in use; 7 and -1 lie outside the four rows.
    fixture.model->setAudioDeviceByIndex(1);
    fixture.model->setAudioDeviceByIndex(7);
    fixture.model->setAudioDeviceByIndex(-1);
    QCOMPARE(reset.count() + changed.count() + chosen.count(), 0);
}

void TestAudioDeviceModel::withoutDevicesTheListIsEmpty()
{
    // Built without sources, so both calls below must cope with having neither settings nor
    // devices.
    AudioDeviceModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateDeviceList();
    model.setAudioDeviceByIndex(0);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestAudioDeviceModel)
#include "tst_audiodevicemodel.moc"
